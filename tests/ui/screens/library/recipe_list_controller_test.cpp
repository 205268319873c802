// The recipe list's state over a real library file: which watch a narrowing reads, the
// category and course match, the text and tag filters, the sorts, the selection model, and the
// model fed by diff through live writes.
#include "recipe_list_fixture.h"

#include "support/param_name.h"
#include "database/summary_rows_watch.h"
#include "l10n/app_locale.h"
#include "l10n/localization_scope.h"
#include "services/search/search_corpus_cache.h"
#include "services/search/search_ranking.h"
#include "ui/screens/library/recipe_tag_sheet.h"

#include <QCheckBox>
#include <QPushButton>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace quillmere::test::recipe_list_controller {

// A null pointer gives no value, while "" gives a present but empty string. The narrowing cases
// need that difference: a null category means no category narrowing, but "" asks for the empty
// entry of "soup,,pasta".
std::optional<QString> opt(const char* text)
{
    return text ? std::optional(QString::fromUtf8(text)) : std::nullopt;
}

// One list opening and what it must give. A null course or category leaves that narrowing out, and
// the ids may stand in any order because both sides are sorted before they are compared.
struct NarrowingCase {
    const char* name;
    const char* course;
    const char* category;
    RecipeListSource source;
    QStringList ids;
};

class RecipeListNarrowing : public LibraryListTest, public ::testing::WithParamInterface<NarrowingCase> {};

// The source and the ids are checked together, because the right rows read through another watch
// would still be wrong here. open() has already waited for the list, so both can be read at once.
TEST_P(RecipeListNarrowing, ReadsTheWatchOfItsNarrowingAndMatchesCoursesAndCategoryLists)
{
    const NarrowingCase& c = GetParam();
    open({QStringLiteral("kitchen"), opt(c.course), opt(c.category), QStringLiteral("Recipes")});
    EXPECT_EQ(m_controller->source(), c.source);
    EXPECT_EQ(sortedIds(shown()), sortedIds(c.ids));
}

// The rows are picked so that a looser match would fail. As an SQL LIKE pattern, "a_b" would also
// take "axb" of k_eclair and "a%" would take both of them. A plain substring search for "pasta"
// would take "pastas" of k_zeta. "soup" must leave out k_trash, which is in the trash, and
// b_bread, which is in another cookbook. "Pasta,Dinner" answers to "pasta", so entries are
// compared without regard to case.
INSTANTIATE_TEST_SUITE_P(RecipeListController, RecipeListNarrowing, ::testing::Values(
    NarrowingCase{"WholeCookbookLeavesOutTrashAndOtherCookbooks", nullptr, nullptr, RecipeListSource::forCookbook,
        {"k_soup", "k_eclair", "k_pie", "k_100%", "k_a_b", "k_pasta", "k_salad", "k_apple", "k_zeta"}},
    NarrowingCase{"CourseIgnoresCase", "DINNER", nullptr, RecipeListSource::byCourse, {"k_soup", "k_pasta"}},
    NarrowingCase{"CategoryAsFirstOrLastEntry", nullptr, "soup", RecipeListSource::byCategory, {"k_soup", "k_salad"}},
    NarrowingCase{"CategoryAfterAnEmptyEntry", nullptr, "pasta", RecipeListSource::byCategory, {"k_soup", "k_pasta"}},
    NarrowingCase{"EmptyCategoryMatchesAnEmptyEntry", nullptr, "", RecipeListSource::byCategory, {"k_soup"}},
    NarrowingCase{"CategoryWithLeadingSpace", nullptr, " pie", RecipeListSource::byCategory, {"k_pie"}},
    NarrowingCase{"CategoryWithoutTheSpaceMisses", nullptr, "pie", RecipeListSource::byCategory, {}},
    NarrowingCase{"CategoryIsNoPrefixOfALongerEntry", nullptr, "past", RecipeListSource::byCategory, {}},
    NarrowingCase{"PercentIsPlainText", nullptr, "100%", RecipeListSource::byCategory, {"k_100%"}},
    NarrowingCase{"PercentIsNoWildcard", nullptr, "a%", RecipeListSource::byCategory, {}},
    NarrowingCase{"UnderscoreIsNoWildcard", nullptr, "a_b", RecipeListSource::byCategory, {"k_a_b"}},
    NarrowingCase{"CourseAndCategoryTogether", "dinner", "soup", RecipeListSource::filtered, {"k_soup"}}),
    ParamName());

// A query and the ids it must leave, given in any order.
struct QueryCase {
    const char* name;
    const char* text;
    QStringList ids;
};

class RecipeListQuery : public LibraryListTest, public ::testing::WithParamInterface<QueryCase> {};

// shown() is read straight after setQuery with no wait, so title and description matches have to
// be in place when the call returns.
TEST_P(RecipeListQuery, KeepsRecipesWhoseTitleOrDescriptionHoldsTheUntrimmedQuery)
{
    open({QStringLiteral("kitchen"), {}, {}, QStringLiteral("Recipes")});
    m_controller->setQuery(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(sortedIds(shown()), sortedIds(GetParam().ids));
}

// " apple" tells a trimmed query from an untrimmed one: k_pie is titled " Apple pie" and holds the
// space, while k_apple is just "apple" and drops out. "soup" reaches k_salad through its
// description, and "ÉCLAIR" needs lower-casing that goes beyond ASCII.
INSTANTIATE_TEST_SUITE_P(RecipeListController, RecipeListQuery, ::testing::Values(
    QueryCase{"TitleOrDescription", "soup", {"k_soup", "k_salad"}},
    QueryCase{"UpperCaseQueryMatchesLowerCaseTitle", "SOUP", {"k_soup", "k_salad"}},
    QueryCase{"AccentedTitle", "ÉCLAIR", {"k_eclair"}},
    QueryCase{"WordAnywhere", "apple", {"k_pie", "k_apple"}},
    QueryCase{"LeadingSpaceIsKept", " apple", {"k_pie"}},
    QueryCase{"DescriptionOnly", "choux", {"k_eclair"}},
    QueryCase{"NothingMatches", "zzz", {}},
    QueryCase{"EmptyShowsAll", "",
        {"k_soup", "k_eclair", "k_pie", "k_100%", "k_a_b", "k_pasta", "k_salad", "k_apple", "k_zeta"}}),
    ParamName());

// The tags ticked together and the ids that must stay. Tags narrow the list, so a longer tag list
// can never bring more recipes.
struct TagCase {
    const char* name;
    QStringList tags;
    QStringList ids;
};

class RecipeListTags : public LibraryListTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(RecipeListTags, KeepsRecipesCarryingEverySelectedTag)
{
    open({QStringLiteral("kitchen"), {}, {}, QStringLiteral("Recipes")});
    // The tags are set one after another, and the wait comes after the last, so what is compared
    // is the list under the whole set and not under the first tag alone.
    for (const QString& tag : GetParam().tags)
        m_controller->setTagSelected(tag, true);
    settleList();
    EXPECT_EQ(sortedIds(shown()), sortedIds(GetParam().ids));
}

// In the kitchen, k_pasta has A and B, k_salad has A, and k_apple has A, B and C, so A gives
// three, A with B two, and all three tags one. b_bread has A and k_trash has all three, yet
// neither belongs to this list.
INSTANTIATE_TEST_SUITE_P(RecipeListController, RecipeListTags, ::testing::Values(
    TagCase{"OneTag", {"tag_a"}, {"k_pasta", "k_salad", "k_apple"}},
    TagCase{"TwoTagsHideRecipesWithOnlyOne", {"tag_a", "tag_b"}, {"k_pasta", "k_apple"}},
    TagCase{"ThreeTags", {"tag_a", "tag_b", "tag_c"}, {"k_apple"}},
    TagCase{"UnknownTag", {"tag_x"}, {}}),
    ParamName());

// Here the order of the ids is the result itself, so unlike the cases above they are compared
// unsorted.
struct SortCase {
    const char* name;
    RecipeSortMode mode;
    QStringList ids;
};

// Builds a summary with an id and a title, then lets edit fill in whatever the sort or search
// looks at. The check before the call is needed because calling an empty std::function throws.
RecipeSummary summary(const char* id, const char* title, std::function<void(RecipeSummary&)> edit = {})
{
    RecipeSummary r;
    r.id = QString::fromUtf8(id);
    r.title = QString::fromUtf8(title);
    if (edit)
        edit(r);
    return r;
}

// Works on the pipeline alone, with no library file, so the sort keys can be set freely.
class RecipeListSorts : public ::testing::TestWithParam<SortCase> {};

TEST_P(RecipeListSorts, OrdersOnLowerCasedTitlesByCodeUnitAndTheModesKeys)
{
    // The quickest mode adds both times and counts an unset one as nothing: zeta 0, banana 5,
    // eclair 10 + 10 = 20, Apple 40. The rows go in as banana, Apple, eclair, zeta, which is none
    // of the expected orders, so a mode that left them unsorted would fail.
    RecipeListPipeline pipeline;
    pipeline.setRecipes({
        summary("banana", "banana", [](RecipeSummary& r) { r.isFavorite = true; r.prepTimeMinutes = 5;
            r.createdAt = QDateTime::fromSecsSinceEpoch(30); r.rating = 1; }),
        summary("Apple", "Apple", [](RecipeSummary& r) { r.cookTimeMinutes = 40;
            r.createdAt = QDateTime::fromSecsSinceEpoch(10); }),
        summary("eclair", "Éclair", [](RecipeSummary& r) { r.prepTimeMinutes = 10; r.cookTimeMinutes = 10;
            r.createdAt = QDateTime::fromSecsSinceEpoch(20); r.rating = 5; }),
        summary("zeta", "zeta", [](RecipeSummary& r) { r.createdAt = QDateTime::fromSecsSinceEpoch(40); r.rating = 3; }),
    });
    // All arguments but the mode are empty, so the four recipes all come through and nothing but
    // their order can differ.
    EXPECT_EQ(idsOf(pipeline.run({}, nullptr, {}, {}, GetParam().mode)), GetParam().ids);
}

// "é" (U+00E9) sorts after "z" by code unit, where a collation would put it beside "e".
INSTANTIATE_TEST_SUITE_P(RecipeListController, RecipeListSorts, ::testing::Values(
    SortCase{"AToZ", RecipeSortMode::aToZ, {"Apple", "banana", "zeta", "eclair"}},
    SortCase{"ZToA", RecipeSortMode::zToA, {"eclair", "zeta", "banana", "Apple"}},
    SortCase{"Newest", RecipeSortMode::newest, {"zeta", "banana", "eclair", "Apple"}},
    SortCase{"Oldest", RecipeSortMode::oldest, {"Apple", "eclair", "banana", "zeta"}},
    SortCase{"RatingPutsUnratedLast", RecipeSortMode::rating, {"eclair", "zeta", "banana", "Apple"}},
    SortCase{"QuickestPutsNoTimesFirst", RecipeSortMode::quickest, {"zeta", "banana", "eclair", "Apple"}},
    SortCase{"FavoritesFirstThenTitleIgnoringCase", RecipeSortMode::favorites, {"banana", "Apple", "zeta", "eclair"}}),
    ParamName());

// A later emission reuses the lowered texts it already has; an edited text, a recipe in
// another place and a new recipe must still be searched by what they say now.
TEST(RecipeListPipelineRerun, SearchesTheTextsOfTheLatestEmission)
{
    // The inner lambda keeps a copy of the pointer, not of the text. That holds because the
    // callers pass string literals, which live as long as the program.
    const auto described = [](const char* text) {
        return [text](RecipeSummary& r) { r.description = QString::fromUtf8(text); };
    };
    RecipeListPipeline pipeline;
    // The second list puts a new recipe in front, so every old one moves down a place: "a" goes
    // from 0 to 1 unchanged, "b" from 1 to 2 with another description, "c" from 2 to 3 with
    // another title. Lowered texts reused by position, or by id without comparing the text, would
    // give wrong hits below.
    pipeline.setRecipes({summary("a", "Apple"), summary("b", "Banana", described("Yellow")), summary("c", "Cherry")});
    pipeline.setRecipes({summary("n", "New Fig"), summary("a", "Apple"), summary("b", "Banana", described("Green")),
        summary("c", "Crumble")});
    // Holds the pipeline by reference, so each search runs over the list set last, including the
    // one set further down.
    const auto found = [&pipeline](const char* query) {
        return idsOf(pipeline.run(QString::fromUtf8(query), nullptr, {}, {}, RecipeSortMode::aToZ));
    };
    EXPECT_EQ(found("fig"), QStringList{QStringLiteral("n")});
    EXPECT_EQ(found("apple"), QStringList{QStringLiteral("a")});
    EXPECT_EQ(found("green"), QStringList{QStringLiteral("b")});
    // The replaced texts must be gone as well. Finding only the new ones would not show that the
    // old ones had been dropped.
    EXPECT_TRUE(found("yellow").isEmpty());
    EXPECT_TRUE(found("cherry").isEmpty());
    EXPECT_EQ(found("crumble"), QStringList{QStringLiteral("c")});

    // The recipe "b" keeps its id and title and loses just its description, so comparing titles
    // alone would keep "green" findable.
    pipeline.setRecipes({summary("a", "Apple"), summary("b", "Banana"), summary("c", "Crumble")});
    EXPECT_TRUE(found("green").isEmpty()) << "a description taken away";
    // The title still has to be searched after the description is gone: "a" is in "Apple" and
    // "Banana" but not in "Crumble".
    EXPECT_EQ(found("a"), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// A stored tag colour and the dot it must give, written as QRgb in the order alpha, red, green,
// blue.
struct DotCase {
    const char* name;
    std::optional<QString> stored;
    QRgb rgba;
};

class RecipeListTagDots : public ::testing::TestWithParam<DotCase> {};

TEST_P(RecipeListTagDots, StoredColourReadsAsOpaqueRgbAndAnUnreadableOneAsThePrimary)
{
    // The primary differs from the stored colours, so a result of 0xFF123456 can come from nothing
    // but the fallback.
    const QColor primary(0x12, 0x34, 0x56);
    EXPECT_EQ(RecipeTagSheet::dotColor(GetParam().stored, primary).rgba(), GetParam().rgba);
}

// "#4CAF50" has no alpha digits and must come out with alpha FF. "green" is a name QColor itself
// can read, yet the dot falls back to the primary, so the stored text has to be a hash with
// digits. Five digits are turned down rather than padded.
INSTANTIATE_TEST_SUITE_P(RecipeListController, RecipeListTagDots, ::testing::Values(
    DotCase{"HashAndSixDigits", QStringLiteral("#4CAF50"), 0xFF4CAF50},
    DotCase{"NoColour", std::nullopt, 0xFF123456},
    DotCase{"AName", QStringLiteral("green"), 0xFF123456},
    DotCase{"FiveDigits", QStringLiteral("#4CAF5"), 0xFF123456}),
    ParamName());

} // namespace quillmere::test::recipe_list_controller

namespace recipe_list_controller_test {

// The suite over the library file; the state class itself is quillmere::RecipeListController.
class RecipeListController : public quillmere::test::LibraryListTest {};

using namespace quillmere::test;
using quillmere::RecipeDao;
using quillmere::RecipeListFeed;
using quillmere::RecipesCompanion;
using quillmere::RecipeSortMode;
using Phase = quillmere::RecipeListController::Phase;

// Two kinds of empty list are told apart here: one where filters hide rows that exist, and one
// where there are no rows to hide.
TEST_F(RecipeListController, ClearingTheTagsOrTheQueryShowsEveryRecipeAgainAndMarksTheEmptyStateFiltered)
{
    open({QStringLiteral("kitchen"), {}, {}, QStringLiteral("Recipes")});
    // Kept in shown order, so the comparison after clearing covers the order as well as the rows.
    const QStringList all = shown();
    m_controller->setTagSelected(QStringLiteral("tag_c"), true);
    m_controller->setQuery(QStringLiteral("zzz"));
    settleList();
    EXPECT_EQ(m_controller->phase(), Phase::filteredEmpty);
    // No wait follows, so taking the filters away must bring the rows back at once, from what is
    // already held.
    m_controller->clearTags();
    m_controller->setQuery(QString());
    EXPECT_EQ(shown(), all);
    // The fixture writes no cookbook with this id, so the read ends with no rows. With no filter
    // set, that has to be reported as plain empty.
    open({QStringLiteral("empty_cookbook"), {}, {}, QStringLiteral("Recipes")});
    EXPECT_EQ(m_controller->phase(), Phase::empty);
}

// "garlic" found 4 recipes in the list's box and 11 through Ctrl+F: the box ignored ingredients.
TEST_F(RecipeListController, TheSearchBoxFindsWhatTheSearchFindsIngredientsAndAccentsIncluded)
{
    // No title or description in the library holds "garlic", so a hit on k_zeta can come only from
    // this ingredient. It is written before the list opens and before the corpus is asked for.
    await(m_context->database().database().insert(quillmere::IngredientsCompanion::insert(
        QStringLiteral("k_zeta_ing"), QStringLiteral("k_zeta"), 0, QStringLiteral("Garlic"))));
    open({QStringLiteral("kitchen"), {}, {}, QStringLiteral("Recipes")});
    quillmere::SearchCorpusCache& corpora = m_context->search().corpora();
    // The three queries cover an ingredient, a title typed without its accent, and a description
    // in another letter case.
    for (const char* query : {"garlic", "eclair", "FRESH"}) {
        SCOPED_TRACE(query);
        const QString text = QString::fromUtf8(query);
        // The expected ids come from the search's own corpus and ranking and not from a fixed
        // list, so the box is held to whatever the search finds.
        const quillmere::SearchCorpusRead read = await(corpora.corpus(QStringLiteral("kitchen")));
        ASSERT_TRUE(read.corpus);
        const QStringList searched = sortedIds(
            idsOf(quillmere::SearchRanking::rank(*read.corpus, quillmere::SearchRanking::searchKey(text))));
        // Without this, an empty search result and an empty list would agree and the case would
        // prove nothing.
        ASSERT_FALSE(searched.isEmpty());
        m_controller->setQuery(text);
        // Ids are compared sorted, since the search ranks its hits and the list keeps its own
        // order. The wait leaves room for matches that are not there yet when setQuery returns.
        EXPECT_TRUE(waitUntil([&] { return sortedIds(shown()) == searched; })) << shown().join(u' ').toStdString();
    }
}

TEST_F(RecipeListController, TagReadOfAnOlderGenerationIsDropped)
{
    open({QStringLiteral("kitchen"), {}, {}, QStringLiteral("Recipes")});
    m_controller->setTagSelected(QStringLiteral("tag_a"), true);
    settleList();
    // The generation is a ticket for a tag read: restartTags makes this one out of date, and an
    // answer that carries it must change nothing, so the list goes on loading.
    const int stale = m_controller->tagGeneration();
    m_controller->restartTags();
    m_controller->setTagIds(stale, {{QStringLiteral("k_zeta"), {QStringLiteral("tag_a")}}});
    EXPECT_EQ(m_controller->phase(), Phase::loading);
    // In the library k_zeta has no tags. That it is now the one recipe shown proves that the
    // filter uses the map handed in with the current generation.
    m_controller->setTagIds(m_controller->tagGeneration(), {{QStringLiteral("k_zeta"), {QStringLiteral("tag_a")}}});
    EXPECT_EQ(shown(), QStringList{QStringLiteral("k_zeta")});
}

TEST_F(RecipeListController, EmptyCookbookFollowsTheSelectedCookbookAndStarterStandsForNone)
{
    // An empty cookbook id in the parameters means the list follows the selected cookbook. Until
    // one is selected, "starter" stands in.
    quillmere::RecipeListController controller({QString(), {}, {}, QString()});
    EXPECT_EQ(controller.effectiveCookbookId(), QStringLiteral("starter"));
    controller.setSelectedCookbookId(QStringLiteral("bakery"));
    EXPECT_EQ(controller.effectiveCookbookId(), QStringLiteral("bakery"));
    // Declared after the controller it refers to, so it is destroyed first.
    RecipeListFeed feed(m_context->database().database(), m_context->database().tagsDao(),
        m_context->search().corpora(), controller);
    // Selecting a cookbook is followed by a sync here and below: the controller holds the choice,
    // and the feed turns it into a read.
    feed.sync();
    ASSERT_TRUE(waitUntil([&] { return controller.shown().size() == 3; }));
    // Starts after bakery's three rows are in, so it counts the change of cookbook alone. That
    // change is expected as one reset and not as row by row edits.
    QSignalSpy resets(&controller.model(), &QAbstractItemModel::modelReset);
    controller.setSelectedCookbookId(QStringLiteral("garden"));
    feed.sync();
    ASSERT_TRUE(waitUntil([&] { return idsOf(controller.shown()) == QStringList{"g_kale", "g_leek"}; }));
    EXPECT_EQ(resets.size(), 1);

    // An id given in the parameters wins over any later selection.
    quillmere::RecipeListController given({QStringLiteral("kitchen"), {}, {}, QString()});
    given.setSelectedCookbookId(QStringLiteral("garden"));
    EXPECT_EQ(given.effectiveCookbookId(), QStringLiteral("kitchen"));
}

TEST_F(RecipeListController, SelectionSurvivesFiltersAndEndsWithTheLastToggle)
{
    open({QStringLiteral("kitchen"), {}, {}, QStringLiteral("Recipes")});
    QSignalSpy selection(m_controller.get(), &quillmere::RecipeListController::selectionChanged);
    // k_soup is selected first and then hidden by the query, so the Select all that follows sees
    // k_pie and k_apple alone. It must add those two to the selection and not replace it.
    m_controller->enterSelection(QStringLiteral("k_soup"));
    m_controller->setQuery(QStringLiteral("apple"));
    m_controller->selectAll();
    // Compared unsorted, so the order counts too: the recipe entered first, then the two added by
    // Select all.
    EXPECT_EQ(m_controller->selectedIds(), (QStringList{"k_soup", "k_pie", "k_apple"}));
    // A new order and a cleared query both rebuild the rows, and neither may touch the three
    // selected ids.
    m_controller->setSortMode(RecipeSortMode::zToA);
    m_controller->setQuery(QString());
    EXPECT_EQ(m_controller->selectedIds().size(), 3);
    for (const char* id : {"k_soup", "k_pie"})
        m_controller->toggleSelection(QString::fromUtf8(id));
    EXPECT_TRUE(m_controller->isSelecting());
    // Taking out the last id ends selection mode itself, without a separate call to leave it.
    m_controller->toggleSelection(QStringLiteral("k_apple"));
    EXPECT_FALSE(m_controller->isSelecting());
    ASSERT_FALSE(selection.isEmpty());
    // The last signal carries the mode and the count, so a listener learns from it that selecting
    // is over.
    EXPECT_EQ(selection.last(), (QVariantList{false, 0}));
}

TEST_F(RecipeListController, ModelFollowsLiveWritesByDiffUnderTheModelTester)
{
    open({QStringLiteral("kitchen"), {}, {}, QStringLiteral("Recipes")});
    // Checks the model's signals and indexes at every change and aborts on a wrong one, so a bad
    // diff fails even where the final rows look right.
    QAbstractItemModelTester tester(&m_controller->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&m_controller->model(), &QAbstractItemModel::modelReset);
    QSignalSpy edits(&m_controller->model(), &QAbstractItemModel::dataChanged);
    RecipeDao& dao = m_context->database().recipeDao();
    // The spies are already listening, so this change of order also has to do without a reset.
    m_controller->setSortMode(RecipeSortMode::favorites);

    await(dao.toggleFavorite(QStringLiteral("k_zeta"), true));
    // Favourites come first, then titles. k_zeta starts at row 7, behind the two favourites and
    // five lower titles, and lands at row 2 after "banana bread" and "tomato soup".
    ASSERT_TRUE(waitUntil([&] { return shown().indexOf("k_zeta") < 3; }));
    await(dao.insertRecipe(RecipesCompanion::insert(QStringLiteral("k_new"), QStringLiteral("kitchen"),
        QStringLiteral("Aardvark stew"))));
    ASSERT_TRUE(waitUntil([&] { return shown().contains("k_new"); }));
    await(dao.moveToTrash(QStringLiteral("k_soup")));
    ASSERT_TRUE(waitUntil([&] { return !shown().contains("k_soup"); }));
    // A rating plays no part in the favourites order, so the row stays where it is and the edit
    // shows up as dataChanged alone.
    await(dao.updateRecipeFields(QStringLiteral("k_pie"), [] {
        RecipesCompanion c;
        c.rating = std::optional<qint64>(5);
        return c;
    }()));
    const int before = int(edits.size());
    ASSERT_TRUE(waitUntil([&] { return edits.size() > before; }));
    EXPECT_EQ(resets.size(), 0);
    // With k_soup in the trash the favourites are k_a_b and k_zeta, and "banana bread" comes
    // before "zeta".
    EXPECT_EQ(shown().first(), QStringLiteral("k_a_b"));
}

TEST_F(RecipeListController, TagSheetTicksFilterTheListAndClearEmptiesTheFilter)
{
    open({QStringLiteral("kitchen"), {}, {}, QStringLiteral("Recipes")});
    // The parent of both the localization scope and the sheet, which are created with new and
    // deleted along with it.
    QWidget window;
    (new quillmere::LocalizationScope(&window))->setLocale(quillmere::AppLocale(QStringLiteral("en")));
    auto& sheet = *new quillmere::RecipeTagSheet(m_context->database().tagsDao(), *m_controller, &window);
    // The sheet's boxes appear once the tags have been read, so there is none to tick before that.
    ASSERT_TRUE(waitUntil([&] { return sheet.checkBoxOf(QStringLiteral("tag_b")) != nullptr; }));
    // The window is never shown, so isVisible() would be false for all its children. isHidden()
    // tells whether the button itself was hidden.
    EXPECT_TRUE(sheet.clearButton()->isHidden());
    sheet.checkBoxOf(QStringLiteral("tag_b"))->setChecked(true);
    settleList();
    EXPECT_EQ(sortedIds(shown()), (QStringList{"k_apple", "k_pasta"}));
    EXPECT_FALSE(sheet.clearButton()->isHidden());
    // Clear has to reach both sides: the controller's filter and the tick in the sheet. All nine
    // recipes are back without a wait.
    sheet.clearButton()->click();
    EXPECT_TRUE(m_controller->selectedTags().isEmpty());
    EXPECT_FALSE(sheet.checkBoxOf(QStringLiteral("tag_b"))->isChecked());
    EXPECT_EQ(shown().size(), 9);
}

} // namespace recipe_list_controller_test

namespace recipe_list_controller_test {

// After the first read the list reads only what a write changed: a favourite toggle one row,
// told to the view as that row alone; a recipe deleted for good or the library emptied none,
// their rows leaving by what was read before.
TEST_F(RecipeListController, AWriteReadsOnlyTheRowsItChanged)
{
    open({QStringLiteral("kitchen"), {}, {}, QStringLiteral("Recipes")});
    const QStringList before = shown();
    ASSERT_GE(before.size(), 3);
    QSignalSpy edits(&m_controller->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy moves(&m_controller->model(), &QAbstractItemModel::layoutChanged);
    RecipeDao& dao = m_context->database().recipeDao();

    // rowsRead keeps adding up, so the cost of one write is the difference from a count taken just
    // before it.
    const qint64 read = m_feed->rowsRead();
    const QString toggled = before.at(1);
    // The opposite of the stored flag, so that the write really changes the row and an edit must
    // follow.
    const bool favorite = !m_controller->shown().at(1).isFavorite;
    await(dao.toggleFavorite(toggled, favorite));
    ASSERT_TRUE(waitUntil([&] { return !edits.isEmpty(); }));
    EXPECT_EQ(m_feed->rowsRead() - read, 1);
    ASSERT_EQ(edits.size(), 1);
    // The first two arguments of dataChanged are the corners of the changed block. Both at row 1
    // means that just this row is repainted.
    EXPECT_EQ(edits.first().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(edits.first().at(1).toModelIndex().row(), 1);
    EXPECT_EQ(m_controller->shown().at(1).isFavorite, favorite);
    EXPECT_EQ(shown(), before);
    // A changed flag leaves the title order alone, so announcing a new layout would be needless
    // work for the view.
    EXPECT_TRUE(moves.isEmpty());

    const qint64 beforeDelete = m_feed->rowsRead();
    await(dao.permanentlyDeleteRecipe(before.first()));
    ASSERT_TRUE(waitUntil([&] { return !shown().contains(before.first()); }));
    // A deleted recipe has no row left to read. The list drops it by its id, and the count stays
    // put.
    EXPECT_EQ(m_feed->rowsRead(), beforeDelete);
    EXPECT_EQ(shown(), before.mid(1));

    await(m_context->database().database().deleteLocalRecipeData());
    ASSERT_TRUE(waitUntil([&] { return shown().isEmpty(); }));
    // Still the count from before the delete: emptying the library must not cost a read of the
    // whole list either.
    EXPECT_EQ(m_feed->rowsRead(), beforeDelete);
}

} // namespace recipe_list_controller_test

namespace recipe_list_controller_test {

// The first page is the head of the list the title orders show, not of the stored (binary)
// title order: "apple" stands after "Zeta" in the index but second in the list.
TEST_F(RecipeListController, AFirstPageIsTheHeadOfTheTitleOrderAndTheWholeListFollows)
{
    // Both title orders are tried because the page is cut from opposite ends of the list.
    for (const RecipeSortMode mode : {RecipeSortMode::aToZ, RecipeSortMode::zToA}) {
        SCOPED_TRACE(int(mode));
        auto watch = quillmere::watchSummaryRowsFiltered(m_context->database().database(), QStringLiteral("kitchen"),
            std::nullopt, std::nullopt);
        QList<quillmere::SummaryRowsWatch::Update> updates;
        // Asks for three rows ahead of the full read, from the end of the titles when the flag is
        // true.
        watch->listen([&](const quillmere::SummaryRowsWatch::Update& update) { updates.append(update); }, {},
            quillmere::SummaryRowsWatch::FirstPage{3, mode == RecipeSortMode::zToA});
        ASSERT_TRUE(waitUntil([&] { return updates.size() == 2; }));
        ASSERT_TRUE(updates[0].whole && updates[0].firstPage);
        ASSERT_TRUE(updates[1].whole && !updates[1].firstPage);
        quillmere::RecipeListPipeline pipeline;
        pipeline.setRecipes(updates[1].recipes);
        // The whole list put in order by the pipeline is the yardstick, since that is the order
        // the user sees.
        const QStringList listed = idsOf(pipeline.run(QString(), nullptr, {}, {}, mode));
        ASSERT_EQ(listed.size(), 9);
        pipeline.setRecipes(updates[0].recipes);
        EXPECT_EQ(idsOf(pipeline.run(QString(), nullptr, {}, {}, mode)), listed.mid(0, 3));
        // In binary title order capitals come before small letters, so the first three would be
        // k_pie, k_a_b and k_100%. Lower-cased they are " apple pie", "apple", "banana bread".
        // From the other end they are "éclair", "zeta", "tomato soup".
        EXPECT_EQ(listed.mid(0, 3), mode == RecipeSortMode::aToZ ? (QStringList{"k_pie", "k_apple", "k_a_b"})
                                                                  : (QStringList{"k_eclair", "k_zeta", "k_soup"}));
        // Three rows for the page and then all nine: the full read does not leave out the rows the
        // page already had.
        EXPECT_EQ(watch->rowsRead(), 3 + 9);
    }
}

TEST_F(RecipeListController, AListNoLongerThanItsFirstPageIsReadOnce)
{
    // The bakery holds exactly three recipes, as many as the page takes, which is the edge where a
    // second read would bring nothing new.
    auto watch = quillmere::watchSummaryRowsFiltered(m_context->database().database(), QStringLiteral("bakery"),
        std::nullopt, std::nullopt);
    QList<quillmere::SummaryRowsWatch::Update> updates;
    watch->listen([&](const quillmere::SummaryRowsWatch::Update& update) { updates.append(update); }, {},
        quillmere::SummaryRowsWatch::FirstPage{3, false});
    ASSERT_TRUE(waitUntil([&] { return !updates.isEmpty(); }));
    // This write is a marker. Its update must be the second one, so no repeated whole list can
    // have come in between.
    await(m_context->database().recipeDao().toggleFavorite(QStringLiteral("b_bun"), true));
    ASSERT_TRUE(waitUntil([&] { return updates.size() == 2; }));
    EXPECT_TRUE(updates[0].whole && !updates[0].firstPage);
    EXPECT_EQ(idsOf(updates[0].recipes), (QStringList{"b_bread", "b_bun", "b_roll"}));
    // Not whole means that the update lists changed rows and the rest still stand. Taking it for a
    // full list would wipe b_bread and b_roll.
    EXPECT_FALSE(updates[1].whole);
    EXPECT_EQ(idsOf(updates[1].recipes), QStringList{"b_bun"});
}

// The rest of the list comes in below the page: no reset or move, the selection made meanwhile
// kept, a Select all meanwhile taking in the rows that came after it.
TEST_F(RecipeListController, TheWholeListAfterAFirstPageAddsTheRestBelowIt)
{
    open({QStringLiteral("kitchen"), {}, {}, QStringLiteral("Recipes")});
    const QList<quillmere::RecipeSummary> whole = m_controller->shown();
    // This controller has no feed, so the page and the full list arrive exactly when the test
    // hands them over.
    quillmere::RecipeListController controller({QStringLiteral("kitchen"), {}, {}, QString()});
    QAbstractItemModelTester tester(&controller.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    controller.setFirstPage(whole.mid(0, 3), RecipeSortMode::aToZ);
    EXPECT_TRUE(controller.isFirstPage());
    EXPECT_EQ(controller.phase(), Phase::list);
    EXPECT_EQ(idsOf(controller.shown()), idsOf(whole.mid(0, 3)));
    // Rows 0, 1 and 2 are selected after Select all, and the toggle takes row 0 out again. When
    // the rest arrives, rows 3 to 8 must join the selection while row 0 stays out, which leaves
    // eight.
    controller.enterSelection(whole[1].id);
    controller.selectAll();
    controller.toggleSelection(whole[0].id);
    QSignalSpy resets(&controller.model(), &QAbstractItemModel::modelReset);
    QSignalSpy moves(&controller.model(), &QAbstractItemModel::layoutChanged);
    QSignalSpy inserts(&controller.model(), &QAbstractItemModel::rowsInserted);
    controller.setRecipes(whole);
    EXPECT_FALSE(controller.isFirstPage());
    EXPECT_EQ(idsOf(controller.shown()), idsOf(whole));
    EXPECT_TRUE(resets.isEmpty());
    EXPECT_TRUE(moves.isEmpty());
    ASSERT_EQ(inserts.size(), 1);
    // The second argument of rowsInserted is the first new row: 3, directly below the page, and
    // all in one insert.
    EXPECT_EQ(inserts.first().at(1).toInt(), 3);
    QStringList selected = idsOf(whole.mid(1));
    EXPECT_EQ(sortedIds(controller.selectedIds()), sortedIds(selected));

    // A page ranked for an order the list left, or a query typed before it came, is not shown.
    quillmere::RecipeListController sorted({QStringLiteral("kitchen"), {}, {}, QString()});
    // The page is for A to Z while the list now wants Z to A, so it is refused and the list stays
    // loading until the full rows come.
    sorted.setSortMode(RecipeSortMode::zToA);
    sorted.setFirstPage(whole.mid(0, 3), RecipeSortMode::aToZ);
    EXPECT_EQ(sorted.phase(), Phase::loading);
    quillmere::RecipeListController typed({QStringLiteral("kitchen"), {}, {}, QString()});
    typed.setFirstPage(whole.mid(0, 3), RecipeSortMode::aToZ);
    // The page is not filtered by the query, as matches may lie in rows not read yet. The query
    // takes hold when the whole list is set.
    typed.setQuery(QStringLiteral("zeta"));
    EXPECT_EQ(idsOf(typed.shown()), idsOf(whole.mid(0, 3)));
    typed.setRecipes(whole);
    EXPECT_EQ(idsOf(typed.shown()), QStringList{"k_zeta"});
}

} // namespace recipe_list_controller_test
