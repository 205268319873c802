/*
 * Pins the exact wording the catalogues return for chosen keys, then sweeps the catalogues for
 * wording rules. Each table case joins a locale, a call on the catalogue and the text expected
 * back; one parameterised body looks the catalogue up, makes the call and compares. The plain
 * tests loop over locales or message keys instead, some reading finished texts through the
 * getters, others the raw patterns with their placeholders still in braces. No test leaves state
 * for another.
 */
#include "l10n/app_localizations_delegate.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillmere {
namespace {

// Texts of the screen sections that exercise how the catalogue is put together: repeats of
// other keys, English for missing translations, plural forms a message lacks, and insertion.
struct SectionCase {
    const char* name;
    const char* locale;
    // Holding the call in a function lets one table cover getters with different parameters: the
    // lambda supplies the arguments itself, as in familySeatsLeft(21), and the test body passes in
    // only the catalogue.
    std::function<QString(const AppLocalizations&)> read;
    const char* expected;
};

// Serves both instantiations below, which differ only in prefix and cases. The plain TESTs named
// SectionText share the name but not this fixture, so GetParam() is not available in them.
class SectionText : public testing::TestWithParam<SectionCase> { };

TEST_P(SectionText, ReadsAsWritten)
{
    const auto l10n = lookupAppLocalizations(AppLocale::fromName(QString::fromUtf8(GetParam().locale)));
    EXPECT_EQ(GetParam().read(*l10n).toStdString(), GetParam().expected);
}

using L = const AppLocalizations&;

// The plural cases sit at the borders of the CLDR classes. Russian 21 ends in 1 but not in 11, so
// it is one; Polish 22 ends in 2 but not in 12, so it is few, while 5 is many; French puts 0 in
// one. Japanese counts all fall in other, so a one form there is reached only by matching the
// number 1 itself.
INSTANTIATE_TEST_SUITE_P(Catalogue, SectionText,
    testing::Values(
        SectionCase{"RepeatFollowsItsTargetInGerman", "de", [](L l) { return l.settingsThemeModeLight(); }, "Hell"},
        SectionCase{"SecondGuideRepeatsTheFirstInFrench", "fr",
            [](L l) { return l.faqAddSublinkedStep6Title(); }, "Terminé !"},
        SectionCase{"JapaneseImportingUsesImportProgress", "ja",
            [](L l) { return l.importingRecipes(); }, "レシピをインポート中..."},
        SectionCase{"AllLanguagesTextInGerman", "de", [](L l) { return l.discord(); }, "Discord"},
        SectionCase{"AllLanguagesTextInJapanese", "ja",
            [](L l) { return l.importGuideInstagramTitle(); }, "Instagram"},
        SectionCase{"GermanConfirmationWord", "de", [](L l) { return l.typeDeleteHint(); }, "LÖSCHEN"},
        SectionCase{"JapaneseConfirmationWordIsDelete", "ja", [](L l) { return l.typeDeleteHint(); }, "削除"},
        SectionCase{"EmptyTextKeepsChineseLabel", "zh",
            [](L l) { return l.adminReportedBy(QString()); }, "举报人："},
        SectionCase{"EmptyErrorKeepsColonAndSpace", "en",
            [](L l) { return l.failedToImport(QString()); }, "Failed to import: "},
        SectionCase{"RussianTwentyOneTakesTheOneForm", "ru", [](L l) { return l.familySeatsLeft(21); },
            "Осталось 21 место"},
        SectionCase{"PolishTwentyTwoTakesTheFewForm", "pl", [](L l) { return l.familySeatsLeft(22); },
            "Zostały 22 miejsca"},
        SectionCase{"JapaneseExactOneTakesOneForm", "ja", [](L l) { return l.backupReminderDaysAgo(1); },
            "前回のバックアップは1日前です"},
        SectionCase{"FrenchZeroInOneClass", "fr", [](L l) { return l.cookbooksCount(0); }, "0 livre de cuisine"},
        SectionCase{"PolishFiveTakesTheManyForm", "pl", [](L l) { return l.cookbooksCount(5); },
            "5 książek kucharskich"},
        SectionCase{"FrenchZeroWithoutZeroForm", "fr", [](L l) { return l.homeToBuy(0); }, "0 article à acheter"},
        SectionCase{"GermanNumberWithoutGrouping", "de",
            [](L l) { return l.nutritionKcalPerServing(1250); }, "1250 kcal pro Portion"},
        SectionCase{"RussianOneFormInsideASentence", "ru",
            [](L l) { return l.subRecipeUsedInOthers(21); }, "Используется в 21 другом рецепте"},
        SectionCase{"EnglishCloseLabel", "en", [](L l) { return l.closeLabel(); }, "Close"},
        SectionCase{"GermanCloseIsTheDismissLabel", "de", [](L l) { return l.closeLabel(); }, "Schließen"},
        SectionCase{"SpanishCloseIsTheDismissLabel", "es", [](L l) { return l.closeLabel(); }, "Descartar"},
        SectionCase{"VersionFollowsTheLetterV", "en", [](L l) { return l.menuAppVersion(QStringLiteral("1.2")); },
            "Quillmere v1.2"},
        SectionCase{"ScopeInsertedUnchanged", "en",
            [](L l) { return l.permanentlyDeleteWarning(l.resetScopeLocal()); },
            "This will permanently delete local data. This cannot be undone."},
        SectionCase{"RussianWordsDoNotFollowTheCount", "ru", [](L l) { return l.trashDaysLeft(1); },
            "Осталось 1 дней"},
        SectionCase{"JapaneseTotalComesFirst", "ja", [](L l) { return l.nutritionMatchedCount(7, 9); },
            "9件中7件照合済み"},
        SectionCase{"ParagraphsSeparatedByAnEmptyLine", "en",
            [](L l) { return l.cookbookDeleteWithRecipes(1, QString()); },
            "This cookbook contains 1 recipe. They will be moved to trash.\n\n"
            "Are you sure you want to delete \"\"?"}),
    test::ParamName());

// Wording of single texts that review found off in one language.
INSTANTIATE_TEST_SUITE_P(Wording, SectionText,
    testing::Values(
        SectionCase{"RussianGuideWebButtonIsWeb", "ru", [](L l) { return l.importGuideWebButton(); }, "Web"},
        SectionCase{"RussianSubRecipeIsOneWord", "ru", [](L l) { return l.communitySubRecipe(); }, "Подрецепт"},
        SectionCase{"PolishSubRecipeIsOneWord", "pl", [](L l) { return l.communitySubRecipe(); }, "Podprzepis"},
        SectionCase{"GermanStaplesNameThePantryOnce", "de", [](L l) { return l.pantryAddedStaples(3); },
            "3 Basisartikel zum Vorrat hinzugefügt"},
        SectionCase{"RussianQuotesANameWithGuillemets", "ru",
            [](L l) { return l.shareNamedCookbook(QStringLiteral("Супы")); }, "Поделиться «Супы»"},
        SectionCase{"PolishQuotesANameWithLowAndHighMarks", "pl",
            [](L l) { return l.trashRestoredMessage(QStringLiteral("Zupa")); }, "Przywrócono „Zupa”"},
        SectionCase{"GermanTransferCodeLastsAnHour", "de", [](L l) { return l.transferCodeExpires(); },
            "Dieser Code läuft in 1 Stunde ab"},
        SectionCase{"JapaneseTransferCodeLastsAnHour", "ja", [](L l) { return l.transferCodeExpires(); },
            "このコードは1時間で期限切れになります"}),
    test::ParamName());

// The server keeps a transfer code for one hour; the screen and the guide say so everywhere.
TEST(SectionText, EveryLanguageGivesTheTransferCodeOneHour)
{
    for (const AppLocale& locale : AppLocalizationsDelegate::supportedLocales()) {
        // Names the locale in any failure below; the checks are EXPECTs, so the loop goes on and
        // reports each language that is off.
        SCOPED_TRACE(locale.toString().toStdString());
        const auto l10n = lookupAppLocalizations(locale);
        for (const QString& text : {l10n->transferCodeExpires(), l10n->importGuideDeviceTransferStep2Desc()}) {
            // Both checks are needed: a text saying 15 would satisfy the search for the digit 1,
            // so it is ruled out by a check of its own. The hour must be written as a digit; a
            // text that spells the number out fails.
            EXPECT_FALSE(text.contains(QStringLiteral("15"))) << text.toStdString();
            EXPECT_TRUE(text.contains(u'1')) << text.toStdString();
        }
    }
}

// Russian and Polish quote every inserted value with their own marks, never straight quotes;
// only the texts that are English in every language keep theirs.
TEST(SectionText, RussianAndPolishQuoteInsertedValuesWithTheirOwnMarks)
{
    for (const char* code : {"ru", "pl"}) {
        SCOPED_TRACE(code);
        const auto l10n = lookupAppLocalizations(AppLocale::fromName(QString::fromLatin1(code)));
        for (int key = 0; key < kMessageKeyCount; ++key) {
            if (messageKeyIsSameInAllLanguages(MessageKey(key)))
                continue;
            const QString pattern = l10n->messagePattern(key);
            // The raw pattern still shows its placeholders, so a straight quote directly before a
            // brace marks a quoted value: "{name}" fails, „{name}” passes. Straight quotes around
            // fixed words are not matched.
            EXPECT_FALSE(pattern.contains(QStringLiteral("\"{"))) << messageKeyName(MessageKey(key));
        }
    }
}

// A sub-recipe is one word in every Russian and Polish text that names it.
TEST(SectionText, RussianAndPolishWriteSubRecipeAsOneWord)
{
    // std::pair deduces const char* for both members, which gives the two entries one type despite
    // their different string lengths; the braced list needs that. The second member is Cyrillic
    // for Russian, hence fromUtf8 below, while the language code can use fromLatin1.
    for (const auto& [code, hyphenated] : {std::pair{"ru", "суб-рецепт"}, std::pair{"pl", "pod-przepis"}}) {
        SCOPED_TRACE(code);
        const auto l10n = lookupAppLocalizations(AppLocale::fromName(QString::fromLatin1(code)));
        for (int key = 0; key < kMessageKeyCount; ++key) {
            // Searching for the stem without regard to case also finds capitalised and inflected
            // forms, such as "Суб-рецепты". No key is skipped, not even those whose text is the
            // same in all languages.
            EXPECT_FALSE(l10n->messagePattern(key).contains(QString::fromUtf8(hyphenated), Qt::CaseInsensitive))
                << messageKeyName(MessageKey(key));
        }
    }
}

TEST(SectionText, PasteButtonsAgreeInEveryLanguage)
{
    for (const AppLocale& locale : AppLocalizationsDelegate::supportedLocales()) {
        SCOPED_TRACE(locale.toString().toStdString());
        const auto l10n = lookupAppLocalizations(locale);
        // Two keys share one wording, so a change to either text has to be made to both. Equality
        // alone would accept two empty texts, hence the second check.
        EXPECT_EQ(l10n->pasteFromClipboard(), l10n->paste());
        EXPECT_FALSE(l10n->paste().isEmpty());
    }
}

} // namespace
} // namespace quillmere
