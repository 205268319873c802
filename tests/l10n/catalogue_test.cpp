/*
 * Checks the finished catalogue from the caller's side: a locale name goes in, an instance for its
 * language comes out, and its methods return the texts compared here. The first tests walk the
 * shipped languages and their message keys, and table-driven ones take locale names and counts
 * from case lists. One test reads the key list and the English data from the source tree, so those
 * files must be present when it runs. The last ones compare keys that share a text and check that
 * function objects keep their instance alive.
 */
#include "l10n/app_localizations_delegate.h"
#include "l10n/language_codes.h"
#include "support/data_paths.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace quillmere {
namespace {

// The result is a shared pointer, so a chained call on it holds the instance until the full
// expression ends. Keep it in a variable when a raw pointer taken from it has to last longer.
std::shared_ptr<const AppLocalizations> catalogue(const char* name)
{
    return lookupAppLocalizations(AppLocale::fromName(QString::fromUtf8(name)));
}

using test::kLanguageCodes;

TEST(CatalogueCompleteness, EveryKeyAnswersWithATextInEveryLanguage)
{
    for (const char* code : kLanguageCodes) {
        const auto l10n = catalogue(code);
        // The cast below relies on the keys being numbered from 0 to kMessageKeyCount - 1 without
        // gaps.
        for (int key = 0; key < kMessageKeyCount; ++key) {
            SCOPED_TRACE(std::string(code) + " " + messageKeyName(MessageKey(key)));
            const QString pattern = l10n->messagePattern(key);
            // Trimming first makes a text of nothing but spaces fail as well.
            EXPECT_FALSE(pattern.trimmed().isEmpty());
            // Build-time markers must never reach a screen.
            EXPECT_FALSE(pattern.contains(u"%DOWNLOAD_URL%"));
        }
    }
}

// The keys used here must stay untranslated: once allergenContains gets a Portuguese text of its
// own, or parseRecipe a Korean one, this test fails and needs other keys.
TEST(CatalogueCompleteness, LanguagesWithoutATranslationShowTheEnglishText)
{
    const auto en = catalogue("en");
    const auto pt = catalogue("pt");
    EXPECT_EQ(pt->allergenContains(), en->allergenContains());
    EXPECT_EQ(catalogue("ko")->parseRecipe(), QStringLiteral("Parse Recipe"));
}

TEST(CatalogueCompleteness, InviteMessageEndsWithTheDownloadAddress)
{
    // \S+ followed by $ lets nothing come after the address, so a further word behind a space
    // makes the match fail.
    static const QRegularExpression address(QStringLiteral("https?://\\S+$"));
    const QString en = catalogue("en")->menuShareMessage();
    EXPECT_TRUE(en.startsWith(u"Check out Quillmere - the best recipe app! https")) << en.toStdString();
    const QString zh = catalogue("zh")->menuShareMessage();
    // In Chinese the address follows the full-width exclamation mark directly, while the English
    // text has a space there.
    EXPECT_TRUE(zh.contains(QStringLiteral("应用！http"))) << zh.toStdString();
    EXPECT_TRUE(address.match(zh).hasMatch());
}

// Locale lookup -------------------------------------------------------------------------------

// A locale name and what the catalogue makes of it: the catalogue locale it loads, or the
// name under which it is refused.
struct LocaleCase {
    // GoogleTest accepts only letters, digits and underscores in a parameter's test name, and each
    // name once per instantiation, so the case names are single words.
    const char* name;
    const char* locale;
    const char* expected;
};

// The plain TESTs of the same name do not use this fixture. They form the suite LocaleLookup,
// while the instantiated one is called Locales/LocaleLookup, so the two do not clash.
class LocaleLookup : public testing::TestWithParam<LocaleCase> { };

TEST_P(LocaleLookup, ChoosesTheLanguageByItsCodeAlone)
{
    const auto l10n = catalogue(GetParam().locale);
    EXPECT_EQ(l10n->catalogueLocale(), QString::fromUtf8(GetParam().expected));
}

// Script and region are dropped, so pt_BR and pt_PT both load pt, and zh_Hant_TW loads zh. A
// hyphen separates the parts as well as an underscore does.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleLookup,
    testing::Values(LocaleCase{"German", "de", "de"}, LocaleCase{"BrazilianPortuguese", "pt_BR", "pt"},
        LocaleCase{"EuropeanPortuguese", "pt_PT", "pt"}, LocaleCase{"BritishEnglish", "en_GB", "en"},
        LocaleCase{"TraditionalChineseScript", "zh_Hant", "zh"},
        LocaleCase{"TaiwanChinese", "zh_Hant_TW", "zh"}, LocaleCase{"HyphenatedName", "pt-BR", "pt"}),
    test::ParamName());

TEST(LocaleLookup, ChineseOfAnyScriptShowsSimplifiedCharacters)
{
    // 个 is the simplified character, so this text shows that asking for the Hant script does not
    // change the writing.
    EXPECT_EQ(catalogue("zh_Hant_TW")->countRecipes(2), QStringLiteral("2个食谱"));
}

TEST(LocaleLookup, GivesTheClassOfTheLanguage)
{
    // The cast gives null for an instance of another class, so comparing with nullptr checks the
    // dynamic type. The temporary shared pointer outlives the cast.
    EXPECT_NE(dynamic_cast<const AppLocalizationsDe*>(catalogue("de").get()), nullptr);
    EXPECT_NE(dynamic_cast<const AppLocalizationsPt*>(catalogue("pt_BR").get()), nullptr);
    EXPECT_NE(dynamic_cast<const AppLocalizationsZh*>(catalogue("zh_Hant").get()), nullptr);
}

// In these cases expected holds the name the error message must quote, not a catalogue locale.
class UnsupportedLocale : public testing::TestWithParam<LocaleCase> { };

TEST_P(UnsupportedLocale, IsRefusedWithAnErrorNamingIt)
{
    const AppLocale locale = AppLocale::fromName(QString::fromUtf8(GetParam().locale));
    // isSupported and load must agree: a locale refused by the first has to make the second throw.
    EXPECT_FALSE(AppLocalizationsDelegate().isSupported(locale));
    try {
        AppLocalizationsDelegate().load(locale);
        // Reached only if load returns normally. An exception of another type passes the handler
        // below and is reported by GoogleTest as a failure.
        FAIL() << "no error";
    } catch (const UnsupportedLocaleError& error) {
        // The quotes are part of the search. A bare he would also be found inside "the languages",
        // and a bare sv inside sv_SE.
        const std::string quoted = std::string("\"") + GetParam().expected + "\"";
        EXPECT_NE(std::string(error.what()).find(quoted), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("unsupported locale"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("the languages de, en, es, fr, it, ja, ko, nl, pl, pt, ru and zh."),
            std::string::npos)
            << error.what();
    }
}

// The name in the error is the one AppLocale ends up with: iw is reported as he, while sv_SE keeps
// its region. DE stays in upper case and is refused although de is supported, so codes are
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(Locales, UnsupportedLocale,
    testing::Values(LocaleCase{"Swedish", "sv", "sv"},
        LocaleCase{"RetiredHebrewCode", "iw", "he"},
        LocaleCase{"UpperCaseGerman", "DE", "DE"},
        LocaleCase{"SwedishWithRegion", "sv_SE", "sv_SE"}),
    test::ParamName());

TEST(LocalizationsDelegate, OffersTheTwelveLanguagesInOrder)
{
    QStringList codes;
    for (const AppLocale& locale : AppLocalizationsDelegate::supportedLocales())
        codes << locale.toString();
    // Joining the codes checks their number, spelling and order in one comparison. The order is
    // the one the refusal message lists.
    EXPECT_EQ(codes.join(u','), QStringLiteral("de,en,es,fr,it,ja,ko,nl,pl,pt,ru,zh"));
}

TEST(LocalizationsDelegate, MakesANewInstancePerLoadAndNeverReloads)
{
    const AppLocalizationsDelegate delegate;
    // Both instances are held at once, so different addresses really mean different objects. If
    // the first were released early, its address could be used again.
    const auto first = delegate.load(AppLocale(QStringLiteral("fr")));
    const auto second = delegate.load(AppLocale(QStringLiteral("fr")));
    EXPECT_NE(first.get(), second.get());
    EXPECT_FALSE(delegate.shouldReload(AppLocalizationsDelegate()));
}

// Plurals and insertion -----------------------------------------------------------------------

using CountMember = QString (AppLocalizations::*)(qint64) const;

struct TextCase {
    const char* name;
    const char* locale;
    qint64 count;
    const char* expected;
};

// One count of one message. The name is repeated outside text so that it sits at the top level, as
// in the other case structs given to test::ParamName.
struct PluralCase {
    const char* name;
    CountMember member;
    TextCase text;
};

class PluralCount : public testing::TestWithParam<PluralCase> { };

TEST_P(PluralCount, PicksTheFormOfTheLanguage)
{
    const TextCase& text = GetParam().text;
    // std::shared_ptr has no ->* operator, hence get(). The outer parentheses are needed because a
    // call binds tighter than ->*.
    EXPECT_EQ((catalogue(text.locale).get()->*GetParam().member)(text.count).toStdString(),
        text.expected);
}

// Pairs one method with its list of texts. The array behind the initializer list is temporary, so
// the cases are copied into a vector. The character pointers stay valid because they point at
// string literals.
std::vector<PluralCase> casesOf(CountMember member, std::initializer_list<TextCase> texts)
{
    std::vector<PluralCase> out;
    for (const TextCase& text : texts) out.push_back({text.name, member, text});
    return out;
}

// A zero form wins over the plural class: French 0 belongs to the one class, yet the text is
// "Aucune recette", not "0 recette". Japanese, Korean and Chinese show the 0 in their other form.
// Polish and Russian part at 21, which is many in Polish (21 przepisów) but one in Russian (21
// рецепт). 22 is few in both, while 12 is many in both in spite of its last digit.
INSTANTIATE_TEST_SUITE_P(CountRecipes, PluralCount,
    testing::ValuesIn(casesOf(&AppLocalizations::countRecipes, {TextCase{"EnglishZero", "en", 0, "No recipes"}, TextCase{"EnglishOne", "en", 1, "1 recipe"}, TextCase{"EnglishMany", "en", 7, "7 recipes"}, TextCase{"GermanZero", "de", 0, "Keine Rezepte"}, TextCase{"SpanishZero", "es", 0, "Sin recetas"}, TextCase{"FrenchZeroTakesZeroForm", "fr", 0, "Aucune recette"}, TextCase{"ItalianZero", "it", 0, "Nessuna ricetta"}, TextCase{"DutchZero", "nl", 0, "Geen recepten"}, TextCase{"PortugueseZeroTakesZeroForm", "pt", 0, "Nenhuma receita"}, TextCase{"JapaneseZeroUsesOther", "ja", 0, "0件のレシピ"}, TextCase{"KoreanZeroUsesOther", "ko", 0, "0개의 레시피"}, TextCase{"ChineseZeroUsesOther", "zh", 0, "0个食谱"}, TextCase{"PolishZero", "pl", 0, "Brak przepisów"}, TextCase{"PolishOne", "pl", 1, "1 przepis"}, TextCase{"PolishTwo", "pl", 2, "2 przepisy"}, TextCase{"PolishThree", "pl", 3, "3 przepisy"}, TextCase{"PolishFour", "pl", 4, "4 przepisy"}, TextCase{"PolishTwentyTwo", "pl", 22, "22 przepisy"}, TextCase{"PolishFive", "pl", 5, "5 przepisów"}, TextCase{"PolishTwelve", "pl", 12, "12 przepisów"}, TextCase{"PolishThirteen", "pl", 13, "13 przepisów"}, TextCase{"PolishTwentyOne", "pl", 21, "21 przepisów"}, TextCase{"RussianZero", "ru", 0, "Нет рецептов"}, TextCase{"RussianOne", "ru", 1, "1 рецепт"}, TextCase{"RussianTwentyOneShowsItsCount", "ru", 21, "21 рецепт"}, TextCase{"RussianThree", "ru", 3, "3 рецепта"}, TextCase{"RussianTwentyTwo", "ru", 22, "22 рецепта"}, TextCase{"RussianFive", "ru", 5, "5 рецептов"}, TextCase{"RussianEleven", "ru", 11, "11 рецептов"}, TextCase{"RussianTwelve", "ru", 12, "12 рецептов"}})),
    test::ParamName());

// Polish and Russian counts through a message without a zero form, in the order of the rule
// table: one, few, many, and a one form written with 1 standing for other counts of its class.
INSTANTIATE_TEST_SUITE_P(StepCount, PluralCount,
    testing::ValuesIn(casesOf(&AppLocalizations::stepCount, {TextCase{"Polish1", "pl", 1, "1 krok"}, TextCase{"Polish2", "pl", 2, "2 kroki"}, TextCase{"Polish5", "pl", 5, "5 kroków"}, TextCase{"Polish12", "pl", 12, "12 kroków"}, TextCase{"Polish21", "pl", 21, "21 kroków"}, TextCase{"Polish22", "pl", 22, "22 kroki"}, TextCase{"Polish112", "pl", 112, "112 kroków"}, TextCase{"Russian1", "ru", 1, "1 шаг"}, TextCase{"Russian2", "ru", 2, "2 шага"}, TextCase{"Russian5", "ru", 5, "5 шагов"}, TextCase{"Russian11", "ru", 11, "11 шагов"}, TextCase{"Russian21", "ru", 21, "21 шаг"}, TextCase{"Russian22", "ru", 22, "22 шага"}, TextCase{"Russian111", "ru", 111, "111 шагов"}})),
    test::ParamName());

// French and Portuguese put 0 in the one class; without a zero form 0 shows in place of the 1.
INSTANTIATE_TEST_SUITE_P(CountPhotos, PluralCount,
    testing::ValuesIn(casesOf(&AppLocalizations::countPhotos, {TextCase{"FrenchZero", "fr", 0, "0 photo"}, TextCase{"FrenchOne", "fr", 1, "1 photo"}, TextCase{"FrenchTwo", "fr", 2, "2 photos"}, TextCase{"FrenchMillionIsOther", "fr", 1000000, "1000000 photos"}, TextCase{"PortugueseZero", "pt", 0, "0 foto"}, TextCase{"PortugueseOne", "pt", 1, "1 foto"}, TextCase{"PortugueseTwo", "pt", 2, "2 fotos"}, TextCase{"PortugueseMillionIsOther", "pt", 1000000, "1000000 fotos"}, TextCase{"EnglishZeroIsOther", "en", 0, "0 photos"}})),
    test::ParamName());

// "1 allergens selected": a count beside a noun must choose the noun's form.
INSTANTIATE_TEST_SUITE_P(AllergySelectedCount, PluralCount,
    testing::ValuesIn(casesOf(&AppLocalizations::allergySelectedCount, {TextCase{"EnglishOne", "en", 1, "1 allergen selected"}, TextCase{"EnglishTwo", "en", 2, "2 allergens selected"}, TextCase{"GermanOne", "de", 1, "1 Allergen ausgewählt"}, TextCase{"FrenchZero", "fr", 0, "0 allergène sélectionné"}, TextCase{"SpanishOne", "es", 1, "1 alérgeno seleccionado"}, TextCase{"RussianTwentyOne", "ru", 21, "Выбрано аллергенов: 21"}})),
    test::ParamName());

// The count may stand first or in the middle, as "1 recept verwijderen?" and "Eliminare 1
// ricetta?" show, so these cases compare whole sentences.
INSTANTIATE_TEST_SUITE_P(BulkDeleteConfirm, PluralCount,
    testing::ValuesIn(casesOf(&AppLocalizations::deleteRecipesConfirm, {TextCase{"EnglishOne", "en", 1, "Delete 1 recipe?"}, TextCase{"EnglishTwo", "en", 2, "Delete 2 recipes?"}, TextCase{"DutchOne", "nl", 1, "1 recept verwijderen?"}, TextCase{"ItalianOne", "it", 1, "Eliminare 1 ricetta?"}})),
    test::ParamName());

// The text without its plural selections, whose forms may name the count beside a noun.
QString withoutSelections(const QString& text)
{
    static const QRegularExpression opening(QStringLiteral(R"(\{\w+, plural,)"));
    QString out = text;
    // Each pass removes one selection and searches the shortened text from its start, so the loop
    // ends when none is left. "{count} {count, plural, one{recipe} other{recipes}} by" becomes
    // "{count}  by", with both spaces kept.
    for (QRegularExpressionMatch m = opening.match(out); m.hasMatch(); m = opening.match(out)) {
        qsizetype depth = 0;
        qsizetype end = m.capturedStart();
        // Starts on the selection's own opening brace, so depth is 1 after the first step and
        // returns to 0 only at the matching brace. Braces of the forms and of placeholders inside
        // them are skipped that way.
        for (; end < out.size(); ++end) {
            if (out[end] == u'{')
                ++depth;
            else if (out[end] == u'}' && --depth == 0)
                break;
        }
        // The extra 1 takes in the closing brace. For an unclosed selection end equals the size,
        // and QString::remove cuts the excess, so the rest of the text goes.
        out.remove(m.capturedStart(), end - m.capturedStart() + 1);
    }
    return out;
}

// Every English text that puts a count before a noun chooses the noun's form by the count, so a
// new "{count} recipes" cannot slip in; the words after a count that never change are listed.
TEST(PluralSelection, EveryEnglishCountBeforeANounChoosesItsForm)
{
    QFile keysFile(test::sourceDir() + QStringLiteral("/app/l10n/data/keys.txt"));
    QFile english(test::sourceDir() + QStringLiteral("/app/l10n/data/en.msg"));
    ASSERT_TRUE(keysFile.open(QIODevice::ReadOnly | QIODevice::Text));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly | QIODevice::Text));
    // Maps a key to the names of its integer parameters: a line "items count:integer" yields items
    // with the one entry count.
    QHash<QString, QStringList> counts;
    static const QRegularExpression integerParameter(QStringLiteral(R"((\w+):integer)"));
    for (const QString& line : QString::fromUtf8(keysFile.readAll()).split(u'\n')) {
        if (line.startsWith(u'#') || line.trimmed().isEmpty())
            continue;
        for (auto match = integerParameter.globalMatch(line); match.hasNext();)
            counts[line.section(u' ', 0, 0)].append(match.next().captured(1));
    }
    // Without this the test would pass with nothing checked if the key list changed its notation
    // and no integer parameter were found.
    ASSERT_FALSE(counts.isEmpty());
    // Entries must be in lower case, because the word found is lowered before the lookup. Adding a
    // noun here switches the check off for that noun in every English text.
    static const QSet<QString> unchanging{QStringLiteral("selected"), QStringLiteral("of"),
        QStringLiteral("available"), QStringLiteral("currently"), QStringLiteral("found"), QStringLiteral("imported"),
        QStringLiteral("failed"), QStringLiteral("pushed"), QStringLiteral("pulled"), QStringLiteral("min"),
        QStringLiteral("kcal"), QStringLiteral("added"), QStringLiteral("matched"), QStringLiteral("h"),
        QStringLiteral("hr"), QStringLiteral("more"), QStringLiteral("manually")};
    // The pattern contains a parenthesis followed by a quote, which would end a plain raw string,
    // hence the re delimiter. A label line such as @copy does not match, since \w excludes the @.
    static const QRegularExpression entry(QStringLiteral(R"re(^(\w+) = "(.*)"$)re"));
    QStringList unchosen;
    for (const QString& line : QString::fromUtf8(english.readAll()).split(u'\n')) {
        const QRegularExpressionMatch m = entry.match(line);
        if (!m.hasMatch())
            continue;
        // A key without integer parameters gives an empty list, so its text is passed over.
        for (const QString& parameter : counts.value(m.captured(1))) {
            // For count this looks for "{count}", one space and a word. "{count} recipes" left
            // outside a selection reports its key, while "{count} selected" passes because the
            // word is listed.
            const QRegularExpression beforeWord(QStringLiteral(R"(\{%1\} ([A-Za-z]+))").arg(parameter));
            for (auto word = beforeWord.globalMatch(withoutSelections(m.captured(2))); word.hasNext();) {
                if (!unchanging.contains(word.next().captured(1).toLower()))
                    unchosen << m.captured(1);
            }
        }
    }
    // Prints all offending keys together. A key is repeated if more than one count in its text
    // fails.
    EXPECT_TRUE(unchosen.isEmpty()) << unchosen.join(u' ').toStdString();
}

TEST(PluralSelection, RussianOneFormShowsTwentyOne)
{
    EXPECT_EQ(catalogue("ru")->countIngredients(21), QStringLiteral("21 ингредиент"));
}

// Japanese messages with a one form keep it for the count 1 alone.
TEST(PluralSelection, JapaneseOneFormServesOneOnly)
{
    const auto ja = catalogue("ja");
    EXPECT_EQ(ja->backupReminderDaysAgo(1), QStringLiteral("前回のバックアップは1日前です"));
    // The expected text is built from the count, so a 1 written in the one form must not show for
    // these values.
    for (qint64 days : {0, 2, 21}) {
        SCOPED_TRACE(days);
        EXPECT_EQ(ja->backupReminderDaysAgo(days),
            QStringLiteral("前回のバックアップは%1日前です").arg(days));
    }
}

TEST(PluralSelection, AOneFormWithoutTheCountIsShownAsWritten)
{
    // French counts 0 as singular, so the noun stays "recette" while the number shown is 0.
    EXPECT_EQ(catalogue("fr")->recipeCount(0), QStringLiteral("0 recette"));
    EXPECT_EQ(catalogue("de")->recipeCount(1), QStringLiteral("1 Rezept"));
    EXPECT_EQ(catalogue("de")->recipeCount(3), QStringLiteral("3 Rezepte"));
}

TEST(PluralSelection, TwoSelectionsInOneMessageChooseIndependently)
{
    // Each noun follows its own number. In Russian 21 takes the one form and 5 the many form, so
    // one shared choice would get a noun wrong.
    EXPECT_EQ(catalogue("en")->stepsSectionsCount(1, 3), QStringLiteral("1 step · 3 sections"));
    EXPECT_EQ(catalogue("ru")->stepsSectionsCount(21, 5),
        QStringLiteral("21 шаг · 5 разделов"));
}

TEST(Insertion, IntegersHaveNoGroupingSeparator)
{
    // Formatting by locale would give "1,000" in English and "1.000" in German. Zero and negative
    // numbers are inserted just as plainly.
    EXPECT_EQ(catalogue("en")->selectedCount(1000), QStringLiteral("1000 selected"));
    EXPECT_EQ(catalogue("en")->selectedCount(0), QStringLiteral("0 selected"));
    EXPECT_EQ(catalogue("de")->selectedCount(-3), QStringLiteral("-3 ausgewählt"));
    EXPECT_EQ(catalogue("de")->selectedCount(1000), QStringLiteral("1000 ausgewählt"));
    EXPECT_EQ(catalogue("ja")->selectedCount(1000), QStringLiteral("1000件選択中"));
    EXPECT_EQ(catalogue("zh")->selectedCount(12), QStringLiteral("已选12个"));
}

TEST(Insertion, TextsGoInUnchangedAndEmptyTextsLeaveNothing)
{
    const auto en = catalogue("en");
    // A null text leaves only the pattern's own words, including the space after "synced".
    EXPECT_EQ(en->lastSynced(QString()), QStringLiteral("Last synced "));
    // Braces in an inserted text are not read as a placeholder, and its markup and outer spaces
    // stay. Of the two spaces after "synced", the second comes from the argument.
    EXPECT_EQ(en->lastSynced(QStringLiteral(" <b>{date}</b> ")),
        QStringLiteral("Last synced  <b>{date}</b> "));
}

// Members that repeat other keys --------------------------------------------------------------

TEST(RepeatedTexts, TitleFieldsFollowTheKeysTheirLanguagesName)
{
    for (const char* code : kLanguageCodes) {
        SCOPED_TRACE(code);
        const auto l10n = catalogue(code);
        const std::string lang = code;
        // Korean and Chinese take the ingredient header, Russian the shopping category name, and
        // the other languages the recipe title field. A change to these repeats in the key list
        // must be made here too. Holding the code as std::string makes == compare characters, not
        // addresses.
        const QString expected = lang == "ko" || lang == "zh" ? l10n->ingredientHeader()
            : lang == "ru"                                    ? l10n->shoppingCategoryName()
                                                              : l10n->recipeFieldTitle();
        EXPECT_EQ(l10n->communityEditTitle(), expected);
        EXPECT_EQ(l10n->communityPublishTitleLabel(), expected);
    }
}

TEST(RepeatedTexts, IsbnStaysIsbnWhileTheWordsAroundItAreTranslated)
{
    const auto english = catalogue("en");
    for (const char* code : kLanguageCodes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(catalogue(code)->isbnTypeLabel(), QStringLiteral("ISBN"));
        // English would be compared with itself, so it is left out. For the others a missing
        // translation falls back to the English text and fails here.
        if (QLatin1String(code) != QLatin1String("en")) {
            EXPECT_NE(catalogue(code)->isbnLookUp(), english->isbnLookUp());
            EXPECT_NE(catalogue(code)->isbnTitleLabel(), english->isbnTitleLabel());
        }
    }
}

TEST(RepeatedTexts, InsertTheirParameterAsTheRepeatedKeyDoes)
{
    for (const char* code : kLanguageCodes) {
        SCOPED_TRACE(code);
        const auto l10n = catalogue(code);
        EXPECT_EQ(l10n->desktopSelectedCount(42), l10n->selectedCount(42));
        EXPECT_EQ(l10n->plannerMovedTo(QStringLiteral("Mon 3")),
            l10n->shoppingMovedToList(QStringLiteral("Mon 3")));
    }
    // The loop only shows that two keys agree. This fixed text shows that the parameter really
    // reaches its place.
    EXPECT_EQ(catalogue("en")->plannerMovedTo(QStringLiteral("May 2")), QStringLiteral("Moved to May 2"));
}

TEST(RepeatedTexts, FrenchUndoAndCancelDiffer)
{
    const auto fr = catalogue("fr");
    EXPECT_EQ(fr->actionCancel(), QStringLiteral("Annuler"));
    EXPECT_EQ(fr->actionUndo(), QStringLiteral("Annuler l'action"));
    EXPECT_EQ(fr->dialogCancel(), fr->actionCancel());
}

// Holding the catalogue -----------------------------------------------------------------------

TEST(FunctionValues, KeepTheirInstanceAliveAndAnswerAsTheMethod)
{
    std::function<QString(qint64)> photos;
    std::function<QString(const QString&)> saveError;
    QString direct;
    {
        // The inner block ends the life of ru, and the English instance loses its only holder here
        // at the end of its statement. The calls after the block therefore work only if the
        // function objects own their instances.
        const auto ru = catalogue("ru");
        photos = ru->countPhotosFunction();
        saveError = catalogue("en")->errorSavingRecipeFunction();
        direct = ru->countPhotos(3);
    }
    EXPECT_EQ(photos(3), direct);
    EXPECT_EQ(saveError(QStringLiteral("disk full")), QStringLiteral("Error saving recipe: disk full"));
    const auto en = catalogue("en");
    // The same check on one held instance, at the counts 0 and 1, where the choice of form matters
    // most.
    EXPECT_EQ(en->countIngredientsFunction()(0), en->countIngredients(0));
    EXPECT_EQ(en->countSavesFunction()(1), en->countSaves(1));
}

} // namespace
} // namespace quillmere
