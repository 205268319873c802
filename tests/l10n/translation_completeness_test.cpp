#include "l10n/app_localizations_delegate.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace quillmere {
namespace {

// A translated language and the keys whose own text is spelt as the English one (a word the
// language borrows, a unit, a brand); every other key must differ from its English text.
struct LanguageCase {
    const char* name;
    const char* code;
    std::vector<const char*> sameAsEnglish;
    // The forms every plural selection of the language needs; a zero form may stand beside them.
    std::vector<const char*> pluralForms{"one", "other"};
};

class TranslatedLanguage : public testing::TestWithParam<LanguageCase> {
protected:
    std::shared_ptr<const AppLocalizations> l10n() const
    {
        return lookupAppLocalizations(AppLocale::fromName(QString::fromUtf8(GetParam().code)));
    }
    static std::shared_ptr<const AppLocalizations> english()
    {
        return lookupAppLocalizations(AppLocale::fromName(QStringLiteral("en")));
    }
};

// The names of the placeholders a pattern inserts or selects on; a brace right after a form
// name opens that form's text instead.
QSet<QString> placeholderNames(const QString& pattern)
{
    static const QRegularExpression placeholder(
        QStringLiteral("(?<!zero|one|two|few|many|other)\\{\\s*([A-Za-z][A-Za-z0-9]*)\\s*[},]"));
    QSet<QString> names;
    for (const auto& match : placeholder.globalMatch(pattern))
        names.insert(match.captured(1));
    return names;
}

QSet<QString> pluralNames(const QString& pattern)
{
    static const QRegularExpression plural(QStringLiteral("\\{\\s*([A-Za-z][A-Za-z0-9]*)\\s*,\\s*plural\\s*,"));
    QSet<QString> names;
    for (const auto& match : plural.globalMatch(pattern))
        names.insert(match.captured(1));
    return names;
}

// The form names of every plural selection in the pattern, one list per selection.
std::vector<QSet<QString>> pluralForms(const QString& pattern)
{
    std::vector<QSet<QString>> selections;
    static const QRegularExpression start(QStringLiteral("\\{\\s*[A-Za-z][A-Za-z0-9]*\\s*,\\s*plural\\s*,"));
    static const QRegularExpression form(QStringLiteral("\\G\\s*([a-z]+)\\{"));
    for (const auto& match : start.globalMatch(pattern)) {
        QSet<QString> forms;
        qsizetype at = match.capturedEnd();
        for (;;) {
            const auto head = form.match(pattern, at);
            if (!head.hasMatch())
                break;
            forms.insert(head.captured(1));
            int depth = 1;
            at = head.capturedEnd();
            while (at < pattern.size() && depth > 0) {
                depth += pattern[at] == u'{' ? 1 : pattern[at] == u'}' ? -1 : 0;
                ++at;
            }
        }
        selections.push_back(forms);
    }
    return selections;
}

// A language whose translation is finished: every key has a text of its own.
class CompleteLanguage : public TranslatedLanguage { };

QString keyName(int key) { return QString::fromUtf8(messageKeyName(MessageKey(key))); }

std::string listed(const QSet<QString>& names)
{
    QStringList sorted = names.values();
    sorted.sort();
    return sorted.join(u' ').toStdString();
}

TEST_P(CompleteLanguage, EveryKeyHasATextOfItsOwnUnlessTheSameEverywhere)
{
    const auto l10n = this->l10n();
    const auto en = english();
    QSet<QString> allowed;
    for (const char* name : GetParam().sameAsEnglish)
        allowed.insert(QString::fromUtf8(name));
    QStringList untranslated;
    for (int key = 0; key < kMessageKeyCount; ++key) {
        const bool same = l10n->messagePattern(key) == en->messagePattern(key);
        if (messageKeyIsSameInAllLanguages(MessageKey(key))) {
            EXPECT_TRUE(same) << keyName(key).toStdString() << " must stay as in English";
        } else if (same && !allowed.contains(keyName(key))) {
            untranslated << keyName(key);
        }
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.size() << " keys show English: "
                                        << untranslated.join(u' ').toStdString();
}

TEST_P(CompleteLanguage, BorrowedWordsListNoKeyThatIsTranslatedOrSameEverywhere)
{
    const auto l10n = this->l10n();
    const auto en = english();
    for (const char* name : GetParam().sameAsEnglish) {
        SCOPED_TRACE(name);
        int found = -1;
        for (int key = 0; key < kMessageKeyCount && found < 0; ++key)
            found = keyName(key) == QString::fromUtf8(name) ? key : -1;
        ASSERT_GE(found, 0) << "no such key";
        EXPECT_FALSE(messageKeyIsSameInAllLanguages(MessageKey(found)));
        EXPECT_EQ(l10n->messagePattern(found), en->messagePattern(found));
    }
}

TEST_P(TranslatedLanguage, EveryMessageUsesExactlyItsKeysParameters)
{
    const auto l10n = this->l10n();
    const auto en = english();
    for (int key = 0; key < kMessageKeyCount; ++key) {
        SCOPED_TRACE(keyName(key).toStdString());
        const QString pattern = l10n->messagePattern(key);
        EXPECT_EQ(listed(placeholderNames(pattern)), listed(placeholderNames(en->messagePattern(key))));
    }
}

// Formats every message with each parameter bound (selections to counts across the plural
// categories, the rest to a marker): a parsed message leaves no brace behind and shows every
// inserted value.
TEST_P(TranslatedLanguage, EveryMessageFormatsWithoutLeftoverNotation)
{
    const auto l10n = this->l10n();
    const QString code = QString::fromUtf8(GetParam().code);
    for (int key = 0; key < kMessageKeyCount; ++key) {
        SCOPED_TRACE(keyName(key).toStdString());
        const QString pattern = l10n->messagePattern(key);
        const QSet<QString> plurals = pluralNames(pattern);
        const QStringList names = placeholderNames(pattern).values();
        for (const qint64 count : {0, 1, 2, 5, 21, 1000000}) {
            std::vector<QString> markers;
            markers.reserve(names.size());
            std::vector<MessageArg> args;
            for (const QString& name : names) {
                if (plurals.contains(name)) {
                    args.emplace_back(name, count);
                } else {
                    markers.push_back(QStringLiteral("<%1>").arg(name));
                    args.emplace_back(name, markers.back());
                }
            }
            const QString text = formatMessage(pattern, args, code);
            EXPECT_FALSE(text.contains(u'{') || text.contains(u'}')) << text.toStdString();
            for (const QString& marker : markers)
                EXPECT_TRUE(text.contains(marker)) << marker.toStdString() << " missing";
        }
    }
}

// German, Spanish and French counts fall in one or other (their "many" counts take other), so
// each selection needs both; Polish and Russian counts also fall in few and many. A zero form may
// stand beside them. Japanese, Korean and Chinese counts all fall in other; their selections may
// add a one form, which serves the count 1 alone.
TEST_P(TranslatedLanguage, PluralSelectionsHaveTheFormsTheLanguageNeeds)
{
    const auto l10n = this->l10n();
    QSet<QString> needed;
    for (const char* form : GetParam().pluralForms)
        needed.insert(QString::fromUtf8(form));
    const QSet<QString> allowed = needed + QSet<QString>{QStringLiteral("zero"), QStringLiteral("one")};
    for (int key = 0; key < kMessageKeyCount; ++key) {
        if (messageKeyIsSameInAllLanguages(MessageKey(key)))
            continue;
        SCOPED_TRACE(keyName(key).toStdString());
        for (const QSet<QString>& forms : pluralForms(l10n->messagePattern(key))) {
            EXPECT_TRUE((needed - forms).isEmpty()) << listed(forms);
            EXPECT_TRUE((forms - allowed).isEmpty()) << listed(forms);
        }
    }
}

// Words German spells as English does: the product's name, loanwords, units and brands.
const LanguageCase kGerman{"German", "de",
    {"splashQuillmere", "appTitle", "themeQuillmere", "mealTypeSnack", "cravingCatSnack",
        "shoppingSnacks", "menuDrawerApp", "scaleOriginal", "scaleOriginalLabel", "shareLink",
        "tabDetails", "recipeFieldTags", "communityPublishTags", "exportTags", "importGuideWebButton",
        "shareAsText", "shoppingCategoryName", "nutrientMagnesium", "nutrientVitaminA",
        "nutrientVitaminC", "nutrientVitaminD", "nutrientVitaminE", "nutrientVitaminK",
        "nutrientThiaminB1", "nutrientRiboflavinB2", "nutrientNiacinB3", "nutrientVitaminB6",
        "nutrientVitaminB12", "nutritionVitaminA", "nutritionVitaminC", "nutritionVitaminD",
        "paletteWarm", "communitySection", "navCommunity", "creatorStatDownloads", "settingsVersion",
        "settingsThemeModeSystem", "settingsSystemLanguage", "languageNameSystem", "themeFrost", "themeAlchemist",
        "themeMatcha", "tagVegan", "allergenGluten", "allergenAvocado", "allergenKiwi",
        "unitFluidOunceAbbrev", "unitMilliliterAbbrev", "unitOunceAbbrev", "unitPoundAbbrev",
        "unitGramAbbrev", "unitKilogramAbbrev", "unitCentimeterAbbrev", "unitMillimeterAbbrev", "unitCentiliterAbbrev", "unitDeciliterAbbrev",
        "convertMetricToImperialDesc", "categoryBurritoTaco", "categoryPizza", "categorySandwich",
        "courseBrunch", "shoppingBaby", "cookbookSize",
        // Repeats of another key whose German text is spelt as in English.
        "aboutCommunity", "tagPickerTitle", "okLabel", "courseSnack", "communityEditTags",
        "publicationEditTags", "suggestionDetails",
        // Key caps and headings German spells as English does, and "in" before a recipe's name.
        "shortcutsNavigation", "shortcutsEditor", "keyEsc", "shoppingConflictInRecipe"}};

// Words Spanish spells as English does: the product's name, loanwords, units and brands.
const LanguageCase kSpanish{"Spanish", "es",
    {"no", "splashQuillmere", "appTitle", "themeQuillmere", "keyCtrl", "menuDrawerApp", "scaleOriginal",
        "minutesAbbrev", "color", "importGuideTagPopular", "importGuideTime1Min",
        "importGuideTime2To5Min", "importGuideWebButton", "importGuideOtherAppsSubtitle",
        "cravingCatPasta", "categoryPasta", "categoryPizza", "courseBrunch", "nutrientZinc",
        "previewError", "errorWithMessage", "themeMatcha", "allergenGluten", "allergenAlcohol",
        "allergenKiwi", "unitMilliliterAbbrev", "unitOunceAbbrev", "unitPoundAbbrev",
        "unitGramAbbrev", "unitKilogramAbbrev", "unitCentimeterAbbrev", "unitMillimeterAbbrev", "unitCentiliterAbbrev", "unitDeciliterAbbrev",
        "durationMinutes", "communityStepDuration", "cookbookSize", "communityStatTotal",
        // A repeat of another key whose Spanish text is spelt as in English.
        "tagColorLabel",
        // Headings and the Esc key cap Spanish spells as English does.
        "shortcutsGeneral", "shortcutsEditor", "keyEsc"}};
// Words French spells as English does: the product's name, loanwords, units and brands.
const LanguageCase kFrench{"French", "fr",
    {"splashQuillmere", "appTitle", "themeQuillmere", "keyCtrl", "nutritionTitle", "minutesAbbrev",
        "shareDocument", "sectionLabel", "recipeFieldTags", "communityPublishTags", "exportTags",
        "communityTagsSummary", "importGuideTime1Min", "importGuideTime2To5Min",
        "importGuideWebButton", "importGuideOtherAppsSubtitle", "printLabelPage",
        "mealTypeDessert", "courseDessert", "cravingCatSauce", "courseSauce", "categoryPizza",
        "categorySandwich", "courseBrunch", "nutrientCalcium", "nutrientZinc", "nutrientCholine",
        "nutritionCalories", "nutritionSodium", "nutritionCalcium", "nutritionPotassium",
        "settingsAllergies", "settingsNotifications", "settingsVersion", "themeRose",
        "themeMatcha", "customThemeAccent", "allergenLupin", "allergenSulfites", "allergenGluten",
        "allergenKiwi", "allergenSalicylates", "unitQuart", "unitGallon", "unitMilliliterAbbrev",
        "unitOunceAbbrev", "unitPoundAbbrev", "unitGramAbbrev", "unitKilogramAbbrev",
        "unitCentimeterAbbrev", "unitMillimeterAbbrev", "unitCentiliterAbbrev", "unitDeciliterAbbrev", "unitSachet", "unitSachets", "durationMinutes", "communityStepDuration",
        "communityStatTotal", "countPhotos",
        // Repeats of another key whose French text is spelt as in English.
        "tagPickerTitle", "okLabel", "cravingCatDessert", "categoryDessert", "nutrientCalories",
        "nutrientSodium", "nutrientPotassium", "communityEditTags", "publicationEditTags",
        // Headings and counts French spells as English does.
        "shortcutsNavigation", "paletteSectionActions", "isbnPages", "linkedRecipeCalories"}};

// Words Polish spells as English does: the product's name, texts kept in English on purpose,
// loanwords, units and brands.
const LanguageCase kPolish{"Polish", "pl",
    {"splashQuillmere", "appTitle", "themeQuillmere", "keyCtrl", "allergenContains", "shareDocument", "parseRecipe",
        "usUnits", "metricUnits", "imagePlaceholders", "quickAccessSubtitle", "importGuideWebButton",
        "shareLink", "nutritionCholesterol", "themeOcean", "themeMatcha", "allergenGluten", "allergenKiwi",
        "categoryBurritoTaco", "categoryPizza", "courseBrunch", "minutesAbbrev", "durationMinutes",
        "communityStepDuration", "importGuideTime1Min", "importGuideTime2To5Min", "cookbookSize",
        "unitFluidOunceAbbrev", "unitMilliliterAbbrev", "unitOunceAbbrev", "unitPoundAbbrev",
        "unitGramAbbrev", "unitKilogramAbbrev", "unitCentimeterAbbrev", "unitMillimeterAbbrev", "unitCentiliterAbbrev", "unitDeciliterAbbrev",
        "convertMetricToImperialDesc",
        // Repeats of another key whose Polish text is spelt as in English.
        "okLabel", "nutrientCholesterol",
        // Key caps as Polish keyboards print them, and the "AI" option.
        "keyShift", "keyDelete", "keyEsc", "keyEnter", "importAiOption"},
    {"one", "few", "many", "other"}};

// Russian keeps in English only the product's name, the texts kept in English on purpose and the
// guide's "Web" button, which is "Web" in every language but Chinese.
const LanguageCase kRussian{"Russian", "ru",
    {"splashQuillmere", "appTitle", "themeQuillmere", "keyCtrl", "allergenContains", "shareDocument", "parseRecipe",
        "usUnits", "metricUnits", "imagePlaceholders", "quickAccessSubtitle", "importGuideWebButton",
        // Key caps as Russian keyboards print them.
        "keyShift", "keyDelete", "keyEsc", "keyEnter"},
    {"one", "few", "many", "other"}};

// Japanese, Korean and Chinese keep the product's name, the metric unit signs and the platform's
// labels as English spells them, and the few texts that these languages show in English.
const LanguageCase kJapanese{"Japanese", "ja",
    {"splashQuillmere", "appTitle", "themeQuillmere", "keyCtrl", "allergenContains", "shareDocument",
        "parseRecipe", "importGuideWebButton", "settingsAbout", "usUnits", "metricUnits",
        "imagePlaceholders", "quickAccessSubtitle", "unitMilliliterAbbrev", "unitLiterAbbrev",
        "unitGramAbbrev", "unitKilogramAbbrev", "unitCentimeterAbbrev", "unitMillimeterAbbrev", "unitCentiliterAbbrev", "unitDeciliterAbbrev",
        "cookbookSize",
        // A repeat of the platform's OK label, which Japanese spells as English does.
        "okLabel",
        // Key caps as the keyboards print them, and the "AI" option.
        "keyShift", "keyDelete", "keyEsc", "keyEnter", "importAiOption"},
    {"other"}};
const LanguageCase kKorean{"Korean", "ko",
    {"splashQuillmere", "appTitle", "themeQuillmere", "keyCtrl", "allergenContains", "shareDocument",
        "parseRecipe", "importGuideWebButton", "usUnits", "metricUnits", "imagePlaceholders",
        "quickAccessSubtitle", "unitMilliliterAbbrev", "unitLiterAbbrev", "unitGramAbbrev",
        "unitKilogramAbbrev", "unitCentimeterAbbrev", "unitMillimeterAbbrev", "unitCentiliterAbbrev", "unitDeciliterAbbrev", "cookbookSize",
        "keyShift", "keyDelete", "keyEsc", "keyEnter", "importAiOption"},
    {"other"}};
const LanguageCase kChinese{"Chinese", "zh",
    {"splashQuillmere", "appTitle", "themeQuillmere", "keyCtrl", "allergenContains", "shareDocument",
        "parseRecipe", "usUnits", "metricUnits", "imagePlaceholders", "quickAccessSubtitle",
        "unitMilliliterAbbrev", "unitLiterAbbrev", "unitGramAbbrev", "unitKilogramAbbrev",
        "unitCentimeterAbbrev", "unitMillimeterAbbrev", "unitCentiliterAbbrev", "unitDeciliterAbbrev", "cookbookSize",
        "keyShift", "keyDelete", "keyEsc", "importAiOption"},
    {"other"}};

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedLanguage,
    testing::Values(kGerman, kSpanish, kFrench, kPolish, kRussian, kJapanese, kKorean, kChinese),
    test::ParamName());
INSTANTIATE_TEST_SUITE_P(Languages, CompleteLanguage,
    testing::Values(kGerman, kSpanish, kFrench, kPolish, kRussian, kJapanese, kKorean, kChinese),
    test::ParamName());

} // namespace
} // namespace quillmere
