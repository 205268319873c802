/*
 * Holds the Italian, Portuguese and Dutch catalogues against the English one, key by key. A small
 * recursive scanner reduces each raw pattern to the names it inserts and the plural forms it
 * offers, without calling the formatter. scanText and scanPlaceholder call each other and share
 * one position and one result, both passed by reference. Each language is a row in a table that
 * also lists the keys allowed to read as in English, and the three tests run once per row.
 */
#include "l10n/app_localizations_delegate.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <set>

namespace quillmere {
namespace {

std::shared_ptr<const AppLocalizations> catalogue(const QString& code)
{
    return lookupAppLocalizations(AppLocale::fromName(code));
}

// What a pattern inserts: every placeholder name, and for each plural selection its count and
// the categories of its forms. `ok` is false when the braces do not form a valid message.
struct PatternShape {
    // Starts true and only ever turns false. What was gathered before a fault stays in the other
    // members, so they are complete only while this is true.
    bool ok = true;
    // Includes the names that plural selections count with. Being a set, it ignores order and
    // repeats.
    QSet<QString> names;
    // One entry per selection, added when its closing brace is reached, so a nested selection
    // comes before the one around it.
    QList<QPair<QString, QStringList>> plurals;
};

void scanText(QStringView text, qsizetype& pos, int depth, PatternShape& shape);

// Expects pos on the opening brace and, if the placeholder is well formed, leaves it just past the
// matching closing one. After a failure pos may be anywhere, and ok is what tells the callers.
void scanPlaceholder(QStringView text, qsizetype& pos, int depth, PatternShape& shape)
{
    ++pos; // '{'
    const qsizetype end = text.indexOf(u'}', pos);
    const qsizetype comma = text.indexOf(u',', pos);
    if (end < 0) {
        shape.ok = false;
        return;
    }
    // A comma counts only if it comes before the first closing brace. In "{a}, {b}" pos is 1, end
    // 2 and comma 3, so the comma belongs to the text after the placeholder and a is a plain name.
    if (comma < 0 || comma > end) {
        shape.names.insert(text.mid(pos, end - pos).trimmed().toString());
        pos = end + 1;
        return;
    }
    const QString name = text.mid(pos, comma - pos).trimmed().toString();
    shape.names.insert(name);
    // Plural is the only kind of selection accepted. For "{n, plural, one{x} other{y}}" comma is 2
    // and second is 10; the part between trims to "plural", and reading of the forms starts at 11.
    const qsizetype second = text.indexOf(u',', comma + 1);
    if (second < 0 || text.mid(comma + 1, second - comma - 1).trimmed() != u"plural") {
        shape.ok = false;
        return;
    }
    pos = second + 1;
    QStringList categories;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
        // The brace that closes the selection. A selection without forms also ends here, with an
        // empty list, which the plural test then rejects for lacking one and other.
        if (pos < text.size() && text[pos] == u'}') {
            ++pos;
            shape.plurals.append({name, categories});
            return;
        }
        const qsizetype open = text.indexOf(u'{', pos);
        if (open < 0) break;
        // Taken without trimming: a space between a form's name and its brace would stay in the
        // name, and the plural test would not find "one".
        categories.append(text.mid(pos, open - pos).toString());
        pos = open + 1;
        // scanText stops on the brace that closes the form and leaves it unread, so it is checked
        // and stepped over here; any other stop means the form is malformed.
        scanText(text, pos, depth + 1, shape);
        if (pos >= text.size() || text[pos] != u'}') break;
        ++pos;
    }
    shape.ok = false;
}

void scanText(QStringView text, qsizetype& pos, int depth, PatternShape& shape)
{
    while (pos < text.size() && shape.ok) {
        // At depth 0 a closing brace has no partner, so the pattern is invalid; deeper down it
        // ends the form being read, and the caller consumes it.
        if (text[pos] == u'}') {
            if (depth == 0) shape.ok = false;
            return;
        }
        if (text[pos] == u'{')
            scanPlaceholder(text, pos, depth, shape);
        else
            ++pos;
    }
}

PatternShape shapeOf(const QString& pattern)
{
    PatternShape shape;
    qsizetype pos = 0;
    scanText(pattern, pos, 0, shape);
    return shape;
}

struct LanguageCase {
    const char* name;
    const char* code;
    // Keys whose English text is also right in this language (names, loanwords, texts the
    // language keeps in English on purpose).
    std::set<std::string> keptEnglish;
};

const LanguageCase kLanguages[] = {
    {"Italian", "it", {
            "no", "splashQuillmere", "appTitle", "navHome", "accountTitle",
            "menuDrawerApp", "shortcutsEditor", "keyEsc", "keyCtrl", "nutrientCal",
            "minutesAbbrev", "shareLink", "shareAsFile", "shareDocument",
            "importGuideTime1Min", "importGuideTime2To5Min", "importGuideWebButton",
            "cravingCatPasta", "nutrientManganese", "communitySection", "navCommunity",
            "themeQuillmere", "themeMatcha", "aboutCommunity", "allergenAvocado",
            "allergenBanana", "allergenKiwi", "unitFluidOunceAbbrev",
            "unitMilliliterAbbrev", "unitOunceAbbrev", "unitPoundAbbrev",
            "unitGramAbbrev", "unitKilogramAbbrev", "unitCentimeterAbbrev",
            "unitMillimeterAbbrev", "unitCentiliterAbbrev", "unitDeciliterAbbrev", "convertMetricToImperialDesc", "durationMinutes",
            "categoryPasta", "categoryPizza", "courseBrunch", "okLabel", "cookbookSize",
            "communityStepDuration", "importFileOption", "shoppingConflictInRecipe"}},
    {"Portuguese", "pt", {
            "splashQuillmere", "appTitle", "menuDrawerDownloads", "menuDrawerApp",
            "shortcutsEditor", "keyShift", "keyDelete", "keyEsc", "keyCtrl", "keyEnter",
            "allergenContains", "scaleOriginal", "nutrientCal", "minutesAbbrev",
            "shareLink", "shareDocument", "recipeFieldTags", "parseRecipe",
            "importGuideTagPopular", "importGuideTime1Min", "importGuideTime2To5Min",
            "importGuideWebButton", "communityPublishTags", "creatorStatDownloads",
            "usUnits", "metricUnits", "themeQuillmere", "imagePlaceholders",
            "quickAccessSubtitle", "exportTags", "allergenBanana", "allergenKiwi",
            "unitFluidOunceAbbrev", "unitMilliliterAbbrev", "unitOunceAbbrev",
            "unitPoundAbbrev", "unitGramAbbrev", "unitKilogramAbbrev",
            "unitCentimeterAbbrev", "unitMillimeterAbbrev", "unitCentiliterAbbrev", "unitDeciliterAbbrev", "unitEnvelope", "unitEnvelopes",
            "convertMetricToImperialDesc", "durationMinutes", "categoryPizza",
            "courseBrunch", "shoppingPet", "tagPickerTitle", "okLabel",
            "communityEditTags", "publicationEditTags", "communityTagsSummary",
            "cookbookSize", "communityStatTotal", "communityStepDuration"}},
    {"Dutch", "nl", {
            "mealTypeLunch", "splashQuillmere", "appTitle", "navPlanner",
            "accountTitle", "helpTitle", "menuDrawerDownloads", "menuImportSubtitle",
            "menuDrawerApp", "shortcutsEditor", "keyShift", "keyDelete", "keyEsc", "keyCtrl",
            "keyEnter", "paletteSectionRecent", "quickAccessRecent", "importAiOption", "shoppingConflictInRecipe", "allergenContains", "nutrientCal",
            "minutesAbbrev", "shareLink", "shareDocument", "tabDetails",
            "searchFilters", "recipeFieldTags", "parseRecipe",
            "importGuideCategoryWebsites", "importGuideTime15Sec",
            "importGuideTime30Sec", "importGuideTime1Min", "importGuideTime2To5Min",
            "importGuideWebButton", "plannerWeek", "mealTypeDessert", "cravingCatLunch",
            "cravingCatPasta", "pantryItemCount", "nutrientCalcium",
            "nutrientMagnesium", "nutrientSelenium", "nutrientCholine", "chartDonut",
            "paletteWarm", "nutritionCholesterol", "nutritionCalcium",
            "communitySection", "navCommunity", "communityPublishTags",
            "communitySortRecent", "communityTrending", "creatorStatDownloads",
            "usUnits", "metricUnits", "themeQuillmere", "themeAlchemist", "themeMatcha",
            "imagePlaceholders", "quickAccessSubtitle", "aboutWebsite",
            "aboutCommunity", "customThemeAccent", "exportTags", "allergenGluten",
            "allergenAlcohol", "allergenAvocado", "allergenKiwi",
            "unitFluidOunceAbbrev", "unitPint", "unitQuart", "unitGallon",
            "unitMilliliterAbbrev", "unitOunceAbbrev", "unitPoundAbbrev",
            "unitGramAbbrev", "unitKilogramAbbrev", "unitInch", "unitCentimeterAbbrev",
            "unitMillimeterAbbrev", "unitCentiliterAbbrev", "unitDeciliterAbbrev", "convertMetricToImperialDesc", "durationMinutes",
            "categoryFruit", "categoryPasta", "categoryPizza", "courseBrunch",
            "courseDessert", "shoppingSnacks", "shoppingBaby", "tagPickerTitle",
            "okLabel", "cravingCatDessert", "nutrientCholesterol", "courseLunch",
            "categoryDessert", "communityEditTags", "publicationEditTags",
            "suggestionDetails", "communityTagsSummary", "publicationStateLive",
            "cookbookSize", "communityStepDuration"}},
};

class Translation : public testing::TestWithParam<LanguageCase> {};

TEST_P(Translation, EveryKeyHasATextOfItsOwnUnlessItIsTheSameEverywhere)
{
    const auto en = catalogue(QStringLiteral("en"));
    const auto l10n = catalogue(QString::fromUtf8(GetParam().code));
    for (int key = 0; key < kMessageKeyCount; ++key) {
        const std::string name = messageKeyName(MessageKey(key));
        SCOPED_TRACE(name);
        // Patterns are compared raw, placeholders included. The list of kept keys binds both ways:
        // a key not listed must differ from English and a listed one must match it, so translating
        // a listed text means taking its key off the list.
        const bool english = l10n->messagePattern(key) == en->messagePattern(key);
        if (messageKeyIsSameInAllLanguages(MessageKey(key)))
            EXPECT_TRUE(english);
        else
            EXPECT_EQ(english, GetParam().keptEnglish.count(name) == 1);
    }
}

TEST_P(Translation, EveryMessageParsesAndInsertsTheParametersOfItsKey)
{
    const auto en = catalogue(QStringLiteral("en"));
    const auto l10n = catalogue(QString::fromUtf8(GetParam().code));
    for (int key = 0; key < kMessageKeyCount; ++key) {
        SCOPED_TRACE(messageKeyName(MessageKey(key)));
        const PatternShape english = shapeOf(en->messagePattern(key));
        const PatternShape own = shapeOf(l10n->messagePattern(key));
        // Ends the test for this language if the English pattern does not scan, since its names
        // would then be no measure. A faulty translation is only recorded, and the loop goes on to
        // the next key.
        ASSERT_TRUE(english.ok);
        EXPECT_TRUE(own.ok) << l10n->messagePattern(key).toStdString();
        EXPECT_EQ(own.names, english.names) << l10n->messagePattern(key).toStdString();
    }
}

// One and other are the categories these languages give integers (Portuguese also puts 0 in
// one); a zero form may stand for 0, but few and many never occur.
TEST_P(Translation, PluralMessagesHaveTheFormsTheLanguageNeeds)
{
    const auto en = catalogue(QStringLiteral("en"));
    const auto l10n = catalogue(QString::fromUtf8(GetParam().code));
    for (int key = 0; key < kMessageKeyCount; ++key) {
        SCOPED_TRACE(messageKeyName(MessageKey(key)));
        const PatternShape own = shapeOf(l10n->messagePattern(key));
        // The closing check asks whether ownCounts is a subset of englishCounts: a translation
        // with no selection passes, while one that selects on a value English merely inserts
        // fails.
        QSet<QString> englishCounts, ownCounts;
        for (const auto& [count, forms] : shapeOf(en->messagePattern(key)).plurals)
            englishCounts.insert(count);
        for (const auto& [count, forms] : own.plurals) {
            ownCounts.insert(count);
            EXPECT_TRUE(forms.contains(u"one"_qs)) << count.toStdString();
            EXPECT_TRUE(forms.contains(u"other"_qs)) << count.toStdString();
            EXPECT_FALSE(forms.contains(u"few"_qs) || forms.contains(u"many"_qs));
        }
        // A language may use one wording for every count where English chooses a form, but it
        // never selects on a value that English does not count with.
        EXPECT_TRUE(englishCounts.contains(ownCounts));
    }
}

// A row added to kLanguages joins all three tests, but the plural test suits only languages whose
// integers fall in one and other; the few and many forms of Polish, for example, would fail it.
INSTANTIATE_TEST_SUITE_P(Languages, Translation, testing::ValuesIn(kLanguages),
    test::ParamName());

} // namespace
} // namespace quillmere
