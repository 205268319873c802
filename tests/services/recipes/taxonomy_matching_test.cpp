// The library's three readings of a recipe's course id and category list, side by side: the
// narrowed list's SQL match, the browser's counts and the triage's known-entry test; the
// browser's order of entries; and the triage's listing rule. The pure mirror of the list's SQL
// is held against the real statement on a real file.
#include "database/app_database.h"
#include "database/cookbook_dao.h"
#include "database/recipe_dao.h"
#include "services/recipes/browse_entries.h"
#include "services/recipes/taxonomy_matching.h"
#include "services/recipes/taxonomy_translator.h"
#include "support/await_task.h"
#include "support/param_name.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <optional>

namespace taxonomy_matching_test {

using namespace quillmere;
using namespace quillmere::test;

// Mixed case on purpose: the readings below also store these ids in other cases, where the list
// still matches but the counts and the triage do not.
const QSet<QString> kCustomCourses{QStringLiteral("course_Brunch2")};
const QSet<QString> kCustomCategories{QStringLiteral("cat_Zest")};

// One stored value read by the three rules: does the list narrowed to `wanted` show it, how
// many times does the browser count it under `wanted`, does the triage know it.
struct Reading {
    const char* name;
    TaxonomyKind kind;
    std::optional<QString> value;
    // The id the list is narrowed to and the browser counts under. The triage does not use it, as
    // it only asks whether the value is known at all.
    QString wanted;
    bool listShows;
    // A count and not a flag, because one recipe can name the same category twice and then counts
    // twice.
    int browserCount;
    bool triageKnows;
};

const std::optional<QString> kNull;

// Always holds a value, so text("") is an empty stored string and differs from kNull.
std::optional<QString> text(const char* value)
{
    return QString::fromUtf8(value);
}

// In short, the list compares whole pieces and ignores ASCII case, the browser wants the exact id,
// and the triage also accepts built-in names. One known piece is enough for the triage:
// "dessert,,xyz" is known through "dessert". Names must be unique, since they become the ids of
// the stored recipes.
const Reading kReadings[] = {
    {"CourseId", TaxonomyKind::Course, text("main"), "main", true, 1, true},
    {"CourseIdInCapitals", TaxonomyKind::Course, text("MAIN"), "main", true, 0, true},
    {"CourseNameAsStored", TaxonomyKind::Course, text("Main Dish"), "main", false, 0, true},
    {"CourseNameLowerCased", TaxonomyKind::Course, text("main dish"), "main", false, 0, true},
    {"CourseWithLeadingSpace", TaxonomyKind::Course, text(" main"), "main", false, 0, false},
    {"UnknownCourse", TaxonomyKind::Course, text("lunch"), "lunch", true, 1, false},
    {"EmptyCourse", TaxonomyKind::Course, text(""), "main", false, 0, false},
    {"NoCourse", TaxonomyKind::Course, kNull, "main", false, 0, false},
    {"CustomCourseAsStored", TaxonomyKind::Course, text("course_Brunch2"), "course_Brunch2", true, 1, true},
    {"CustomCourseInOtherCase", TaxonomyKind::Course, text("course_brunch2"), "course_Brunch2", true, 0, false},
    {"TwoCategories", TaxonomyKind::Category, text("soup,pasta"), "pasta", true, 1, true},
    {"EmptyPartBetween", TaxonomyKind::Category, text("soup,,pasta"), "pasta", true, 1, true},
    {"PartWithLeadingSpace", TaxonomyKind::Category, text(" pasta"), "pasta", false, 0, false},
    {"CategoryInCapitals", TaxonomyKind::Category, text("Pasta"), "pasta", true, 0, true},
    {"CategoryTwiceInOneRecipe", TaxonomyKind::Category, text("pasta,pasta"), "pasta", true, 2, true},
    {"KnownBesideUnknown", TaxonomyKind::Category, text("dessert,,xyz"), "xyz", true, 1, true},
    {"OnlyCommas", TaxonomyKind::Category, text(",,"), "pasta", false, 0, false},
    {"EmptyCategory", TaxonomyKind::Category, text(""), "pasta", false, 0, false},
    {"NoCategory", TaxonomyKind::Category, kNull, "pasta", false, 0, false},
    {"CategoryName", TaxonomyKind::Category, text("Chicken/Steak/Meat"), "chicken-steak-meat", false, 0, true},
    {"CustomCategoryAsStored", TaxonomyKind::Category, text("cat_Zest,xyz"), "cat_Zest", true, 1, true},
    {"CustomCategoryInOtherCase", TaxonomyKind::Category, text("cat_zest"), "cat_Zest", true, 0, false},
    // SQLite folds A-Z only, so the list does not find "É" under "é"; neither do the others.
    {"NonAsciiCaseIsNotFolded", TaxonomyKind::Category, text("Éclair"), "éclair", false, 0, false},
};

// Sets only the field that belongs to the reading's kind; the other stays null.
Recipe recipeWith(const Reading& reading)
{
    Recipe recipe;
    recipe.id = QString::fromLatin1(reading.name);
    (reading.kind == TaxonomyKind::Course ? recipe.courseId : recipe.categoryId) = reading.value;
    return recipe;
}

class ThreeReadings : public ::testing::TestWithParam<Reading> {};

TEST_P(ThreeReadings, EachRuleReadsTheValueItsOwnWay)
{
    const Reading& r = GetParam();
    const Recipe recipe = recipeWith(r);
    EXPECT_EQ(narrowedListMatches(r.kind, r.value, r.wanted), r.listShows) << "narrowed list";
    // A tally of this one recipe, so "pasta,pasta" gives 2 and a value in another case gives 0
    // under the wanted id.
    const TaxonomyTally tally = tallyTaxonomy({recipe});
    EXPECT_EQ(r.kind == TaxonomyKind::Course ? tally.course(r.wanted) : tally.category(r.wanted), r.browserCount)
        << "browser count";
    const bool known = r.kind == TaxonomyKind::Course ? matchesCourse(r.value, kCustomCourses)
                                                      : matchesCategory(r.value, kCustomCategories);
    EXPECT_EQ(known, r.triageKnows) << "triage";
}

INSTANTIATE_TEST_SUITE_P(TaxonomyMatching, ThreeReadings, ::testing::ValuesIn(kReadings), ParamName());

// Without this test the mirror function could drift away from the SQL while the table above still
// passed. Every reading is stored as a recipe, then the list is narrowed to each wanted id in turn
// and compared for all the stored recipes.
TEST(TaxonomyMatching, TheListsSqlAgreesWithItsMirrorOnARealFile)
{
    TestDatabase database;
    CookbookDao cookbooks(database.db());
    RecipeDao recipes(database.db());
    await(cookbooks.insertCookbook(CookbooksCompanion::insert(QStringLiteral("kitchen"), QStringLiteral("Kitchen"))));
    for (const Reading& r : kReadings) {
        // The reading's name serves as both id and title, so a mismatch reported below points
        // straight at its row in the table.
        auto row = RecipesCompanion::insert(QString::fromLatin1(r.name), QStringLiteral("kitchen"), QString::fromLatin1(r.name));
        if (r.kind == TaxonomyKind::Course)
            row.courseId = r.value;
        else
            row.categoryId = r.value;
        await(recipes.insertRecipe(row));
    }
    const QList<Recipe> stored = await(recipes.getRecipesForCookbook(QStringLiteral("kitchen")));
    // Guards against a recipe that was not read back, which the comparison below would never look
    // at.
    ASSERT_EQ(stored.size(), qsizetype(std::size(kReadings)));
    for (const Reading& r : kReadings) {
        SCOPED_TRACE(r.name);
        const bool course = r.kind == TaxonomyKind::Course;
        // The category filter comes before the course filter. Exactly one of them is set, and the
        // null one does not narrow the list.
        auto stream = recipes.watchSummariesFiltered(QStringLiteral("kitchen"),
            course ? std::nullopt : std::optional(r.wanted), course ? std::optional(r.wanted) : std::nullopt);
        // Stays empty until the first delivery, which keeps "nothing delivered yet" apart from a
        // delivered list without rows, as expected when narrowing to "éclair".
        std::optional<QStringList> shown;
        stream->listen([&](const QList<RecipeSummary>& rows) {
            QStringList ids;
            for (const RecipeSummary& summary : rows)
                ids.append(summary.id);
            shown = ids;
        });
        // Has to be an assertion that ends the test, because the loop below dereferences shown.
        ASSERT_TRUE(waitUntil([&] { return shown.has_value(); }));
        for (const Recipe& recipe : stored) {
            const std::optional<QString>& value = course ? recipe.courseId : recipe.categoryId;
            // Compares every stored recipe with this filter, not just the reading's own, so a row
            // that is shown wrongly fails as well as one that is missing.
            EXPECT_EQ(shown->contains(recipe.id), narrowedListMatches(r.kind, value, r.wanted)) << recipe.id.toStdString();
        }
    }
    // The stored values come back as written, so the tally of the file is the tally of the table.
    const TaxonomyTally tally = tallyTaxonomy(stored);
    // "soup,pasta" and "soup,,pasta" give one each and "pasta,pasta" gives two, which makes 4.
    // "Pasta" is another key, and " pasta" is counted separately below.
    EXPECT_EQ(tally.category(QStringLiteral("pasta")), 4);
    EXPECT_EQ(tally.category(QStringLiteral(" pasta")), 1);
    EXPECT_EQ(tally.course(QStringLiteral("main")), 1);
}

struct Listing {
    const char* name;
    std::optional<QString> course;
    std::optional<QString> category;
    bool listedInCourseMode;
    bool listedInCategoryMode;
};

class TriageListing : public ::testing::TestWithParam<Listing> {};

// Course mode lists a recipe whose course is not known, whatever its category. Category mode lists
// it only if neither the course nor any category piece is known, so a known course alone keeps it
// out.
TEST_P(TriageListing, ListsWhatHasNoKnownPlace)
{
    const Listing& l = GetParam();
    Recipe recipe;
    recipe.courseId = l.course;
    recipe.categoryId = l.category;
    EXPECT_EQ(isListedForTriage(recipe, TriageMode::course, kCustomCourses, kCustomCategories), l.listedInCourseMode);
    EXPECT_EQ(isListedForTriage(recipe, TriageMode::category, kCustomCourses, kCustomCategories),
        l.listedInCategoryMode);
    // The same recipe passed twice counts as 2: the function counts rows and does not look for
    // repeats.
    EXPECT_EQ(countUnfiled({recipe, recipe}, TriageMode::course, kCustomCourses, kCustomCategories),
        l.listedInCourseMode ? 2 : 0);
}

// An unknown course is treated like a missing one: "lunch" with no category is listed in both
// modes, and with "dessert,,xyz" in course mode only. A custom id in another case is unknown too.
INSTANTIATE_TEST_SUITE_P(TaxonomyMatching, TriageListing,
    ::testing::Values(Listing{"KnownCourseNoCategory", text("main"), kNull, false, false},
        Listing{"KnownCourseUnknownCategory", text("main"), text("xyz"), false, false},
        Listing{"CategoryButNoCourse", kNull, text("pasta"), true, false},
        Listing{"CourseByItsName", text("Main Dish"), kNull, false, false},
        Listing{"UnknownCourseId", text("lunch"), kNull, true, true},
        Listing{"UnknownCourseKnownCategory", text("lunch"), text("dessert,,xyz"), true, false},
        Listing{"CustomCourseInOtherCase", text("course_brunch2"), text("cat_Zest"), true, false},
        Listing{"NothingAtAll", text(""), text(",,"), true, true},
        Listing{"NoValues", kNull, kNull, true, true}),
    ParamName());

struct Ordering {
    const char* name;
    // Given out of the expected order, so the sort has to do real work.
    QList<std::pair<const char*, int>> entries; // name (also the id) and count, in table order
    QStringList expected;
};

class BrowseOrder : public ::testing::TestWithParam<Ordering> {};

TEST_P(BrowseOrder, SortsByCountThenByCodeUnits)
{
    const Ordering& o = GetParam();
    QList<BrowseEntry> entries;
    QHash<QString, int> counts;
    for (const auto& [name, count] : o.entries) {
        entries.append({QString::fromUtf8(name), QString::fromUtf8(name), QString(), true});
        // Entries with a zero are left out of the hash, so the sort has to read a missing id as 0.
        if (count > 0)
            counts.insert(QString::fromUtf8(name), count);
    }
    sortBrowseEntries(entries, counts);
    QStringList names;
    for (const BrowseEntry& entry : entries)
        names.append(entry.name);
    EXPECT_EQ(names, o.expected);
}

// Higher counts come first, then names by UTF-16 code unit: "Z" lies before "a", and "É" after all
// the ASCII letters. That is why "Zest" precedes "Éclair", which a sort by locale would turn
// round.
INSTANTIATE_TEST_SUITE_P(TaxonomyMatching, BrowseOrder,
    ::testing::Values(Ordering{"WithRecipesBeforeWithout", {{"Apple", 0}, {"Bean", 3}}, {"Bean", "Apple"}},
        Ordering{"MoreRecipesFirst", {{"Five", 5}, {"Twelve", 12}}, {"Twelve", "Five"}},
        Ordering{"CapitalsBeforeSmallLetters", {{"apple", 0}, {"Zucchini", 0}}, {"Zucchini", "apple"}},
        Ordering{"EqualCountsByName", {{"b", 2}, {"a", 2}, {"C", 2}}, {"C", "a", "b"}},
        Ordering{"CodeUnitsNotLocale", {{"Éclair", 0}, {"Zest", 0}, {"éclair", 0}}, {"Zest", "Éclair", "éclair"}},
        Ordering{"MixedCountsAndZeros", {{"z", 0}, {"y", 1}, {"x", 0}, {"w", 4}, {"v", 1}}, {"w", "v", "y", "x", "z"}}),
    ParamName());

// Name and count are the same for both, so only a stable sort keeps the built-in entry before the
// custom one.
TEST(TaxonomyMatching, EqualEntriesKeepTheirOrder)
{
    QList<BrowseEntry> entries{{QStringLiteral("main"), QStringLiteral("Same"), QString(), true},
        {QStringLiteral("custom_main"), QStringLiteral("Same"), QString(), false}};
    sortBrowseEntries(entries, {});
    EXPECT_EQ(entries[0].id, QStringLiteral("main"));
    EXPECT_EQ(entries[1].id, QStringLiteral("custom_main"));
}

TEST(TaxonomyMatching, SectionsHoldBuiltInsThenCustomSortedWithTheUnfiledCounts)
{
    CustomCategory fancy;
    fancy.id = QStringLiteral("cat_Fancy");
    fancy.name = QStringLiteral("Fancy & Fast");
    fancy.emoji = QStringLiteral("✨");
    CustomCourse zucchini;
    zucchini.id = QStringLiteral("course_z");
    zucchini.name = QStringLiteral("Zucchini");
    CustomCourse apple;
    apple.id = QStringLiteral("course_a");
    apple.name = QStringLiteral("apple");
    // Each recipe covers one path: an unknown course, a known course with two categories, a
    // category in the wrong case, and a course stored by its name.
    QList<Recipe> recipes(4);
    recipes[0].courseId = QStringLiteral("lunch"); // unknown: no course for the tile and the triage
    recipes[1].courseId = QStringLiteral("main");
    recipes[1].categoryId = QStringLiteral("cat_Fancy,soup");
    recipes[2].categoryId = QStringLiteral("cat_fancy");
    recipes[3].courseId = QStringLiteral("Main Dish"); // known to the triage, counted nowhere
    const TaxonomyTranslator translator = TaxonomyTranslator::of(nullptr);
    const BrowseSections sections = browseSections(recipes, {zucchini, apple}, {fancy}, translator);
    EXPECT_EQ(sections.total, 4);
    // Two of the eleven are the custom courses, so entries without recipes are included. Adding a
    // built-in course or category changes these sizes.
    ASSERT_EQ(sections.courses.size(), 11);
    // The only course entry with a count, so it leads: "lunch" has no entry, and "Main Dish" is
    // not the id "main".
    EXPECT_EQ(sections.courses[0].id, QStringLiteral("main"));
    EXPECT_EQ(sections.tally.course(QStringLiteral("main")), 1);
    // Zeros by name: "Zucchini" sorts before "apple" and after the capitalised built-ins.
    EXPECT_LT(sections.courses.indexOf(BrowseEntry{QStringLiteral("course_z"), QStringLiteral("Zucchini"), QString(), false}),
        sections.courses.indexOf(BrowseEntry{QStringLiteral("course_a"), QStringLiteral("apple"), QString(), false}));
    EXPECT_EQ(sections.courses.last().name, QStringLiteral("apple"));
    ASSERT_EQ(sections.categories.size(), 18);
    // Both the custom category and soup count 1, so the name decides. The recipe with "cat_fancy"
    // adds nothing, as ids are compared with their case.
    EXPECT_EQ(sections.categories[0].name, QStringLiteral("Fancy & Fast"));
    EXPECT_EQ(sections.categories[1].id, QStringLiteral("soup"));
    // The first and third recipes. The fourth is not among them, because the triage recognises
    // "Main Dish" by name.
    EXPECT_EQ(sections.withoutCourse, 2) << "no course and the unknown course";
    // Again the first and third: neither has a known course or a known category, while a known
    // course keeps the other two out.
    EXPECT_EQ(sections.uncategorized, 2) << "the unknown course, and a custom category in another case";
}

} // namespace taxonomy_matching_test
