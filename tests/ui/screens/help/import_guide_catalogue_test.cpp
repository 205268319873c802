/*
 * Compares the import guides built from the app's localized texts with a fixed English table, then
 * checks their pictures, translations and search behaviour. catalogue() looks up the texts for a
 * language code, buildCategories() turns them into categories, and allGuides() flattens those into
 * one list. Position in that flat list matters, because it is matched row by row against
 * guideTable() and some tests address guides by index. The search cases normalise the query first
 * and then ask guideMatchesQuery() about each guide. Each test builds its own guides, so the tests
 * can run in any order.
 */
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "support/param_name.h"
#include "ui/screens/help/import_guide_catalogue.h"

#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::import_guides;

namespace import_guide_catalogue_test {

// Callers dereference the returned pointer in place, so their share of it ends with that
// statement. What they build from it has to be usable after that.
std::shared_ptr<const AppLocalizations> catalogue(const char* code)
{
    return lookupAppLocalizations(AppLocale(QString::fromLatin1(code)));
}

// Keeps category order and, within it, guide order, which fixes the indexes used below: 1 + 4 + 1
// + 3 guides come before the last category, so "other-apps" is at 9 and "paprika" at 10. The
// guides are copied, so the result stays valid when the argument was a temporary.
std::vector<ImportGuide> allGuides(const std::vector<GuideCategory>& categories)
{
    std::vector<ImportGuide> guides;
    for (const GuideCategory& category : categories)
        guides.insert(guides.end(), category.guides.begin(), category.guides.end());
    return guides;
}

// One guide as the catalogue defines it, in English.
struct GuideRow {
    // Also the expected web slug, and the name under which a mismatch is reported.
    const char* id;
    const char* title;
    const char* tag; // "" for none
    const char* difficulty;
    // Read as UTF-8, unlike the tag and difficulty, because values such as "2–5 min" contain an en
    // dash.
    const char* time;
    // Laid out as 0xAARRGGBB like QColor::rgba(), so the leading FF is the opaque alpha and must
    // be written out for the comparison to hold.
    quint32 argb;
    int steps;
    bool pictures; // every step has one; else none has
    std::vector<int> tips; // 1-based steps with a tip
};

// Rows stand in the flat order of allGuides() and are matched by index, not by id. A guide that is
// added or moved needs its row at the same position, and its steps change the total checked at the
// end of the table test.
const std::vector<GuideRow>& guideTable()
{
    static const std::vector<GuideRow> rows{
        {"ai", "AI (ChatGPT, Claude, etc.)", "New", "Easy", "1 min", 0xFF7C3AED, 5, true, {}},
        {"instagram", "Instagram", "Popular", "Easy", "30 sec", 0xFFE1306C, 5, true, {3}},
        {"tiktok", "TikTok", "Popular", "Easy", "30 sec", 0xFF000000, 5, true, {3}},
        {"youtube", "YouTube", "", "Easy", "30 sec", 0xFFFF0000, 4, true, {3}},
        {"pinterest", "Pinterest", "", "Easy", "30 sec", 0xFFE60023, 4, true, {2}},
        {"website", "Any Recipe Website", "Easiest", "Easy", "15 sec", 0xFF2196F3, 5, true, {5}},
        {"photo", "Photo / Camera", "", "Easy", "30 sec", 0xFF9C27B0, 4, true, {1, 4}},
        {"pdf", "PDF Document", "", "Easy", "30 sec", 0xFFFF5722, 4, false, {}},
        {"text", "Text / Paste", "", "Easy", "30 sec", 0xFF607D8B, 4, true, {3}},
        {"other-apps", "Other Recipe Apps", "", "Medium", "2–5 min", 0xFF4CAF50, 4, true, {1}},
        {"paprika", "Paprika 3", "POPULAR", "Easy", "1 min", 0xFFE64A19, 4, false, {2}},
        {"mela", "Mela", "", "Easy", "1 min", 0xFFFF6F00, 4, false, {2}},
        {"crouton", "Crouton", "", "Easy", "1 min", 0xFF8D6E63, 4, false, {}},
        {"recipe-keeper", "Recipe Keeper", "POPULAR", "Easy", "2–5 min", 0xFF43A047, 4, false, {2}},
        {"copy-me-that", "CopyMeThat", "", "Easy", "2–5 min", 0xFF1976D2, 4, false, {}},
        {"mealie", "Mealie", "", "Easy", "2–5 min", 0xFF00897B, 4, false, {2}},
        {"tandoor", "Tandoor", "", "Easy", "2–5 min", 0xFFD84315, 4, false, {}},
        {"cookmate", "Cookmate (My CookBook)", "", "Easy", "1 min", 0xFF5C6BC0, 4, false, {}},
        {"plan-to-eat", "Plan to Eat", "", "Easy", "2–5 min", 0xFF7CB342, 4, false, {}},
        {"mastercook", "MasterCook", "", "Easy", "1 min", 0xFF6D4C41, 4, false, {}},
        {"meal-master", "Meal-Master", "", "Easy", "1 min", 0xFF455A64, 3, false, {2}},
        {"cooklang", "Cooklang", "", "Easy", "1 min", 0xFF78909C, 3, false, {2}},
        {"living-cookbook", "Living Cookbook", "", "Easy", "1 min", 0xFF8E24AA, 4, false, {}},
        {"samsung-food", "Samsung Food / Whisk", "", "Medium", "2–5 min", 0xFF1565C0, 4, false, {2}},
        {"device-transfer", "Device Transfer", "", "Easy", "1 min", 0xFF795548, 4, false, {}},
    };
    return rows;
}

} // namespace import_guide_catalogue_test

using namespace import_guide_catalogue_test;

// Pins category titles, their order and the order of guides inside them, since QStringList
// equality is sensitive to order. The expected lists hold 1, 4, 1, 3 and 16 ids, together the 25
// rows of the table.
TEST(ImportGuidesScreenCatalogue, CatalogueHoldsFiveCategoriesInOrder)
{
    const std::vector<GuideCategory> categories = buildCategories(*catalogue("en"));
    const std::vector<std::pair<QString, QStringList>> expected{
        {QStringLiteral("AI Import"), {QStringLiteral("ai")}},
        {QStringLiteral("Social Media"), {"instagram", "tiktok", "youtube", "pinterest"}},
        {QStringLiteral("Websites"), {QStringLiteral("website")}},
        {QStringLiteral("Photos & Files"), {"photo", "pdf", "text"}},
        {QStringLiteral("Other Recipe Apps"), {"other-apps", "paprika", "mela", "crouton", "recipe-keeper", "copy-me-that",
            "mealie", "tandoor", "cookmate", "plan-to-eat", "mastercook", "meal-master", "cooklang", "living-cookbook",
            "samsung-food", "device-transfer"}},
    };
    // Has to stop the test on a mismatch, because the loop indexes categories by the length of the
    // expected list.
    ASSERT_EQ(categories.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first.toStdString());
        EXPECT_EQ(categories[i].title, expected[i].first);
        QStringList ids;
        for (const ImportGuide& guide : categories[i].guides)
            ids << guide.id;
        EXPECT_EQ(ids, expected[i].second);
    }
}

TEST(ImportGuidesScreenCatalogue, EveryGuideMatchesItsCatalogueEntry)
{
    const std::vector<ImportGuide> guides = allGuides(buildCategories(*catalogue("en")));
    // Fatal because the loop uses one index for both the guides and the table rows.
    ASSERT_EQ(guides.size(), guideTable().size());
    std::size_t steps = 0;
    for (std::size_t i = 0; i < guides.size(); ++i) {
        const GuideRow& row = guideTable()[i];
        const ImportGuide& guide = guides[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(guide.id, QString::fromLatin1(row.id));
        // In English and for every guide, the slug is the same text as the id.
        EXPECT_EQ(guide.webSlug, guide.id);
        EXPECT_EQ(guide.title, QString::fromUtf8(row.title));
        // A missing tag becomes an empty string here, so "" in the table accepts a guide without a
        // tag.
        EXPECT_EQ(guide.tag.value_or(QString()), QString::fromLatin1(row.tag));
        EXPECT_EQ(guide.difficulty, QString::fromLatin1(row.difficulty));
        EXPECT_EQ(guide.timeEstimate, QString::fromUtf8(row.time));
        EXPECT_EQ(guide.color.rgba(), row.argb);
        // Fatal, so one wrong step count ends the whole test and the sum below is reached just
        // when each guide has its expected number.
        ASSERT_EQ(int(guide.steps.size()), row.steps);
        steps += guide.steps.size();
        for (std::size_t s = 0; s < guide.steps.size(); ++s) {
            SCOPED_TRACE(s + 1);
            const GuideStep& step = guide.steps[s];
            EXPECT_FALSE(step.title.isEmpty());
            EXPECT_FALSE(step.description.isEmpty());
            // Pictures are all or nothing for a guide: each step of "photo" must have one, and no
            // step of "pdf" may.
            EXPECT_EQ(step.asset.has_value(), row.pictures);
            if (step.asset) {
                EXPECT_EQ(step.asset->type, AssetType::screenshot);
                EXPECT_TRUE(step.asset->fileName.endsWith(QLatin1String(".jpg")));
                EXPECT_FALSE(step.asset->description.isEmpty());
            }
            // The table counts steps from 1 while s starts at 0. For "photo" with {1, 4}, tips are
            // required at s = 0 and s = 3 and forbidden at s = 1 and s = 2.
            const bool tipped = std::find(row.tips.begin(), row.tips.end(), int(s + 1)) != row.tips.end();
            EXPECT_EQ(step.tip.has_value(), tipped);
        }
    }
    // The first nine guides give 40 steps and the sixteen in the last category 62, as
    // "meal-master" and "cooklang" have three each and the other fourteen have four.
    EXPECT_EQ(steps, 102u);
}

TEST(ImportGuidesScreenCatalogue, PicturesCarryTheirShippedFileNames)
{
    const std::vector<ImportGuide> guides = allGuides(buildCategories(*catalogue("en")));
    // Maps a file name to the steps that show it. Entries are appended while walking the flat
    // list, so each value is in catalogue order and can be compared as a list.
    QHash<QString, QStringList> usedBy;
    QSet<QString> files;
    for (const ImportGuide& guide : guides) {
        for (std::size_t s = 0; s < guide.steps.size(); ++s) {
            if (const auto& asset = guide.steps[s].asset) {
                // The step number is 1-based and joined to the id without a separator, so the
                // second Instagram step is "instagram2".
                usedBy[asset->fileName] << guide.id + QString::number(s + 1);
                files.insert(asset->fileName);
            }
        }
    }
    // The nine guides with pictures have 40 steps. "final_share.jpg" serves three of them and
    // "import_preview.jpg" five, which saves 2 + 4 files, and 40 - 6 = 34 means that no other
    // picture is shared.
    EXPECT_EQ(files.size(), 34);
    // The Instagram share picture is spelt with one t, as the file ships.
    EXPECT_EQ(usedBy.value(QStringLiteral("ig_share_buton.jpg")), QStringList{QStringLiteral("instagram2")});
    EXPECT_EQ(usedBy.value(QStringLiteral("final_share.jpg")), (QStringList{"instagram4", "tiktok4", "website4"}));
    EXPECT_EQ(usedBy.value(QStringLiteral("import_preview.jpg")),
        (QStringList{"instagram5", "tiktok5", "youtube4", "pinterest4", "website5"}));
}

// Builds the same catalogue in English and German and compares it position by position. Texts must
// differ while the structure, meaning guide count, step count and which steps have tips, must
// agree.
TEST(ImportGuidesScreenCatalogue, EveryGuideFollowsTheLanguageWhileOtherAppsKeepTheirNames)
{
    const std::vector<ImportGuide> english = allGuides(buildCategories(*catalogue("en")));
    const std::vector<GuideCategory> germanCategories = buildCategories(*catalogue("de"));
    const std::vector<ImportGuide> german = allGuides(germanCategories);
    ASSERT_EQ(english.size(), german.size());
    // Guides titled with an app's own name. "other-apps" and "device-transfer" belong to the same
    // category but are left out, as their titles are ordinary words and not names.
    const QSet<QString> perApp{"paprika", "mela", "crouton", "recipe-keeper", "copy-me-that", "mealie", "tandoor",
        "cookmate", "plan-to-eat", "mastercook", "meal-master", "cooklang", "living-cookbook", "samsung-food"};
    for (std::size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(english[i].id.toStdString());
        const ImportGuide& en = english[i];
        const ImportGuide& de = german[i];
        // An app's name is its title everywhere.
        if (perApp.contains(en.id))
            EXPECT_EQ(de.title, en.title);
        EXPECT_NE(de.subtitle, en.subtitle);
        ASSERT_EQ(de.steps.size(), en.steps.size());
        for (std::size_t s = 0; s < en.steps.size(); ++s) {
            SCOPED_TRACE(s);
            EXPECT_NE(de.steps[s].title, en.steps[s].title);
            EXPECT_NE(de.steps[s].description, en.steps[s].description);
            // Tips must be present in both languages or in neither, which is what lets the next
            // check dereference both after testing the English one.
            EXPECT_EQ(de.steps[s].tip.has_value(), en.steps[s].tip.has_value());
            if (en.steps[s].tip)
                EXPECT_NE(*de.steps[s].tip, *en.steps[s].tip);
        }
    }
    // Index 10 is "paprika", whose English tag is written in capitals, and the German tag keeps
    // that style.
    EXPECT_EQ(english[10].tag.value_or(QString()), QStringLiteral("POPULAR"));
    EXPECT_EQ(german[10].tag.value_or(QString()), QStringLiteral("BELIEBT"));
    EXPECT_NE(german[1].tag.value_or(QString()), QStringLiteral("Popular")); // the instagram tag is translated
    EXPECT_NE(germanCategories[4].title, QStringLiteral("Other Recipe Apps"));
    // Index 0 is "ai", taken as a sample to show that difficulty is translated too.
    EXPECT_NE(german[0].difficulty, english[0].difficulty);
}

// The file kinds and app names the per-app texts name are kept as written.
TEST(ImportGuidesScreenCatalogue, PerAppTextsKeepTheFileKindsAndNamesTheyInsert)
{
    for (const char* code : {"de", "ja"}) {
        SCOPED_TRACE(code);
        const std::vector<ImportGuide> guides = allGuides(buildCategories(*catalogue(code)));
        // Returns a copy of the guide. The id must exist in the catalogue, because the search
        // result is dereferenced directly.
        const auto find = [&](const char* id) {
            return *std::find_if(guides.begin(), guides.end(), [id](const ImportGuide& g) { return g.id == QLatin1String(id); });
        };
        EXPECT_TRUE(find("mela").steps[0].title.contains(QLatin1String("Mela")));
        EXPECT_TRUE(find("mela").steps[2].description.contains(QLatin1String(".melarecipes")));
        EXPECT_TRUE(find("cookmate").subtitle.contains(QLatin1String(".mcb")));
        EXPECT_TRUE(find("living-cookbook").subtitle.contains(QLatin1String("Living Cookbook")));
        EXPECT_TRUE(find("tandoor").subtitle.contains(QLatin1String("Tandoor Recipes")));
        EXPECT_TRUE(find("plan-to-eat").steps[1].title.contains(QLatin1String("CSV")));
    }
}

TEST(ImportGuidesScreenCatalogue, ServiceSitesAreNamedInTheFirstStepsOfCopyMeThatAndPlanToEat)
{
    const std::vector<ImportGuide> guides = allGuides(buildCategories(*catalogue("en")));
    for (const ImportGuide& guide : guides) {
        if (guide.id == QLatin1String("copy-me-that")) {
            EXPECT_TRUE(guide.steps[0].title.contains(QLatin1String("copymethat.com")));
            EXPECT_TRUE(guide.steps[0].description.contains(QLatin1String("copymethat.com")));
        }
        if (guide.id == QLatin1String("plan-to-eat")) {
            EXPECT_TRUE(guide.steps[0].title.contains(QLatin1String("plantoeat.com")));
            EXPECT_EQ(guide.steps[0].description, QStringLiteral("Log in to your Plan to Eat account on a computer."));
        }
    }
}

// One search and its outcome. The name becomes part of the test's name, where GoogleTest accepts
// letters, digits and underscores, so it is written without spaces or hyphens.
struct QueryCase {
    const char* name;
    const char* query;
    // In catalogue order, as matches are collected in that order; empty when nothing may match.
    QStringList ids;
};

class ImportGuidesScreenQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(ImportGuidesScreenQuery, FindsOnlyGuidesWhoseShownTextsHoldTheQuery)
{
    const std::vector<ImportGuide> guides = allGuides(buildCategories(*catalogue("en")));
    // Done once, ahead of the loop, since guideMatchesQuery() is given an already normalised
    // query. "  tiktok \t" must then find the same guide as "tiktok".
    const QString normalized = normalizeQuery(QString::fromUtf8(GetParam().query));
    QStringList found;
    for (const ImportGuide& guide : guides) {
        // A query of spaces normalises to nothing and selects no guide here, without asking
        // guideMatchesQuery() about an empty string.
        if (!normalized.isEmpty() && guideMatchesQuery(guide, normalized))
            found << guide.id;
    }
    EXPECT_EQ(found, GetParam().ids);
}

// Matches may come from titles, step texts and tips. Tags, difficulty, time, category titles, ids
// and picture texts must not count: "medium" is the difficulty of two guides yet finds none.
// Hyphens are kept, so "two-column" is found in a text while "recipe-keeper" does not match the
// title "Recipe Keeper".
INSTANTIATE_TEST_SUITE_P(Queries, ImportGuidesScreenQuery,
    ::testing::Values(
        QueryCase{"Title", "tiktok", {"tiktok"}},
        QueryCase{"Capitals", "TIKTOK", {"tiktok"}},
        QueryCase{"SurroundingSpaces", "  tiktok \t", {"tiktok"}},
        QueryCase{"StepTexts", "transfer", {"other-apps", "device-transfer"}},
        QueryCase{"FixedEnglishTitle", "paprika", {"paprika"}},
        QueryCase{"OnlyInATip", "hundreds", {"meal-master"}},
        QueryCase{"OnlyInAnotherTip", "desktop", {"paprika"}},
        QueryCase{"Punctuation", "two-column", {"meal-master"}},
        QueryCase{"TagOnly", "popular", {}},
        QueryCase{"TagOnlyEasiest", "easiest", {}},
        QueryCase{"DifficultyOnly", "medium", {}},
        QueryCase{"TimeOnly", "15 sec", {}},
        QueryCase{"CategoryTitleOnly", "social media", {}},
        QueryCase{"IdAndSlugOnly", "recipe-keeper", {}},
        QueryCase{"AssetDescriptionOnly", "circled", {}},
        QueryCase{"FileNameOnly", "ig_share_buton", {}},
        QueryCase{"NotInTheGuides", "usda", {}},
        QueryCase{"FaqTipText", "two lines", {}},
        QueryCase{"SpacesOnly", "   ", {}}),
    quillmere::test::ParamName());
