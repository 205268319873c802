// The course and category browser over a real library file: its counts of the stored values,
// the order of the entries, the unfiled tiles agreeing with the triage lists they open, the
// links, the empty cookbook, a change of cookbook, both layouts and pictures of them.
#include "taxonomy_screens_fixture.h"

#include "support/screenshot.h"
#include "ui/screens/library/browse_all_recipes_card.h"
#include "ui/screens/library/browse_tile.h"
#include "ui/screens/library/browse_tile_grid.h"
#include "ui/screens/library/categories_browse_screen.h"
#include "ui/screens/library/recipe_list_controller.h"
#include "ui/screens/library/recipe_list_screen.h"
#include "ui/screens/library/uncategorized_recipes_screen.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/touch_row.h"

#include <QScrollArea>

namespace categories_browse_screen_test {

using namespace quillmere;
using namespace quillmere::test;

// Fixture that puts a browser page on the router view and turns its tiles into plain values the
// tests can compare. It shares its name with the screen under test and hides it inside this
// namespace, so the screen is written with its full quillmere:: qualification throughout.
class CategoriesBrowseScreen : public TaxonomyScreensTest {
protected:
    // Returns null when the route does not yield this screen, so callers assert on the result
    // before using it. A wait that runs out fails the test but still returns the screen, because
    // the function has a return value and gtest's ASSERT macros only work in void functions.
    quillmere::CategoriesBrowseScreen* browse(const char* route = "/categories", int width = 1280, bool push = false)
    {
        auto* screen = open<quillmere::CategoriesBrowseScreen>(QString::fromLatin1(route), width, push);
        // The list and the custom entries are waited for separately. With only the first in place,
        // counts could be right while custom tiles such as course_Brunch2 were still absent.
        if (screen)
            EXPECT_TRUE(waitUntil([&] { return screen->hasList() && screen->hasCustomEntries(); }));
        // Settling comes after the data has arrived, since some tests read positions and sizes
        // straight from the returned screen.
        settle();
        return screen;
    }

    // Keys are the tiles' object names, which hold the stored id rather than the shown name.
    // Reading an absent id with value() gives 0, the same as a tile without recipes, so tests that
    // care about presence use size() or contains().
    static QMap<QString, int> tileCounts(const quillmere::CategoriesBrowseScreen& screen, TaxonomyKind kind)
    {
        QMap<QString, int> counts;
        for (const BrowseTile* tile : screen.tiles(kind))
            counts.insert(tile->objectName(), tile->parts().count);
        return counts;
    }

    // Keeps the screen's own order and any duplicates, which the map above loses.
    static QStringList tileNames(const quillmere::CategoriesBrowseScreen& screen, TaxonomyKind kind)
    {
        QStringList names;
        for (const BrowseTile* tile : screen.tiles(kind))
            names.append(tile->parts().name);
        return names;
    }
};

TEST_F(CategoriesBrowseScreen, CountsTheStoredValuesExactlyAsTheyStand)
{
    fillValues();
    quillmere::CategoriesBrowseScreen* screen = browse();
    ASSERT_NE(screen, nullptr);
    // Each comma-separated element is matched whole and the empty ones are skipped. The values
    // "soup,pasta", "soup,,pasta" and "pasta" therefore give pasta 3 and soup 2, while " pasta"
    // with its leading space adds nothing.
    const QMap<QString, int> categories = tileCounts(*screen, TaxonomyKind::Category);
    EXPECT_EQ(categories.value("pasta"), 3) << "soup,pasta and soup,,pasta and pasta; not \" pasta\"";
    EXPECT_EQ(categories.value("soup"), 2);
    EXPECT_EQ(categories.value("dessert"), 1) << "dessert,,xyz";
    EXPECT_EQ(categories.value("cat_Zest"), 1) << "only the stored case";
    // One more than the 17 entries of an empty cookbook. Entries without recipes keep their tiles,
    // so this number does not depend on how many categories are in use.
    EXPECT_EQ(categories.size(), 18);
    const QMap<QString, int> courses = tileCounts(*screen, TaxonomyKind::Course);
    EXPECT_EQ(courses.value("main"), 1) << "Main Dish and main dish are names, not the id";
    EXPECT_EQ(courses.value("dessert"), 1);
    EXPECT_EQ(courses.value("course_Brunch2"), 1);
    EXPECT_EQ(courses.size(), 10);
    EXPECT_EQ(screen->allRecipesTotal(), QStringLiteral("11 recipes total"));
    // Higher counts come first and ties go by name: Pasta 3, Soup 2, then Dessert and Zesty with 1
    // each. The courses below follow the same rule, with three entries at 1 in name order ahead of
    // the unused ones, again by name.
    EXPECT_EQ(tileNames(*screen, TaxonomyKind::Category).mid(0, 5),
        (QStringList{"Pasta", "Soup", "Dessert", "Zesty", "Bean"}));
    EXPECT_EQ(tileNames(*screen, TaxonomyKind::Course),
        (QStringList{"Dessert", "Late Brunch", "Main Dish", "Appetizer", "Beverage", "Breakfast", "Brunch", "Sauce",
            "Side Dish", "Snack"}));
}

// Regression: the "No Course" tile counted only empty courses, and opened a list that shows
// unknown ones too; each tile now counts what its list shows.
TEST_F(CategoriesBrowseScreen, EachUnfiledTileCountsWhatTheListItOpensShows)
{
    fillValues();
    for (const TaxonomyKind kind : {TaxonomyKind::Course, TaxonomyKind::Category}) {
        SCOPED_TRACE(int(kind));
        // Opened anew on each pass, because the previous pass ends with the triage list on top.
        quillmere::CategoriesBrowseScreen* screen = browse("/courses");
        ASSERT_NE(screen, nullptr);
        TouchRow* row = screen->unfiledRow(kind);
        ASSERT_NE(row, nullptr);
        const int shown = kind == TaxonomyKind::Course ? screen->sections().withoutCourse : screen->sections().uncategorized;
        EXPECT_EQ(row->subtitleLabel()->text(), QStringLiteral("%1 recipes").arg(shown));
        // The fixed numbers matter: without them the tile and the list could agree on the same
        // wrong count.
        EXPECT_EQ(shown, kind == TaxonomyKind::Course ? 6 : 5);
        row->click();
        settle();
        auto* list = qobject_cast<UncategorizedRecipesScreen*>(m_routerView->currentPage());
        ASSERT_NE(list, nullptr);
        // The browser is still read here after the click, which relies on the pushed list leaving
        // the page beneath it alive.
        EXPECT_EQ(m_router.currentLocation(), screen->unfiledLocation(kind));
        EXPECT_TRUE(m_router.canGoBack()) << "pushed on top";
        // The list loads its recipes and the custom ids on its own, and its size means nothing
        // until both are there. Without the custom ids it could not tell a recipe filed under a
        // custom entry from an unknown one.
        ASSERT_TRUE(waitUntil([&] { return !list->isLoading() && list->hasCustomIds(); }));
        EXPECT_EQ(list->mode(), kind == TaxonomyKind::Course ? TriageMode::course : TriageMode::category);
        EXPECT_EQ(list->listed().size(), shown);
    }
}

TEST_F(CategoriesBrowseScreen, TheModeDecidesTheTitleAndWhichSectionComesFirst)
{
    for (const bool desktop : {true, false}) {
        SCOPED_TRACE(desktop);
        quillmere::CategoriesBrowseScreen* courses = browse("/courses", desktop ? 1280 : 390);
        ASSERT_NE(courses, nullptr);
        EXPECT_EQ(courses->title(), QStringLiteral("Courses"));
        EXPECT_EQ(courses->sectionOrder(), (QList<TaxonomyKind>{TaxonomyKind::Course, TaxonomyKind::Category}));
        EXPECT_EQ(courses->isDesktop(), desktop);
        quillmere::CategoriesBrowseScreen* categories = browse("/categories", desktop ? 1280 : 390);
        ASSERT_NE(categories, nullptr);
        EXPECT_EQ(categories->title(), QStringLiteral("Categories"));
        EXPECT_EQ(categories->sectionOrder(), (QList<TaxonomyKind>{TaxonomyKind::Category, TaxonomyKind::Course}));
        // The grids stand in the page in that order.
        EXPECT_LT(categories->grid(TaxonomyKind::Category)->y(), categories->grid(TaxonomyKind::Course)->y());
        // The page header is looked up only in the wide layout; the narrow one is checked through
        // title() alone.
        if (desktop) {
            auto* header = categories->findChild<PageHeader*>();
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->titleLabel()->text(), QStringLiteral("Categories"));
        }
    }
}

TEST_F(CategoriesBrowseScreen, AnEmptyCookbookShowsEveryEntryAtZeroByNameAndNoUnfiledTiles)
{
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        quillmere::CategoriesBrowseScreen* screen = browse("/categories", width);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->allRecipesTotal(), QStringLiteral("0 recipes total"));
        EXPECT_EQ(screen->unfiledRow(TaxonomyKind::Course), nullptr);
        EXPECT_EQ(screen->unfiledRow(TaxonomyKind::Category), nullptr);
        // With every count at 0 the whole list is one tie, so the order must be purely by name.
        QStringList names = tileNames(*screen, TaxonomyKind::Category);
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(names, sorted);
        EXPECT_EQ(names.size(), 17);
        for (const BrowseTile* tile : screen->tiles(TaxonomyKind::Course)) {
            EXPECT_EQ(tile->parts().count, 0);
            // An unused entry reads "No recipes" and is dimmed in the narrow layout, but shows a
            // plain "0" at full strength in the wide one.
            EXPECT_EQ(tile->countText(), width < 900 ? QStringLiteral("No recipes") : QStringLiteral("0"));
            EXPECT_EQ(tile->isDimmed(), width < 900);
        }
    }
}

TEST_F(CategoriesBrowseScreen, ACustomCategoryNamedWithSpacesAndAmpersandReachesTheListWhole)
{
    // The id holds characters that have a meaning in a link. Left unescaped, the query value would
    // end at the first & and arrive as "cat_a", and the # would start a fragment.
    addCustomCategory(QStringLiteral("cat_a&b=c#d%"), QStringLiteral("Fish & Chips Night"));
    add(QStringLiteral("fish"), std::nullopt, QStringLiteral("soup,cat_a&b=c#d%"));
    // Shares "soup" with the first recipe, so a list filtered by the wrong category, or not at
    // all, would show two recipes instead of one.
    add(QStringLiteral("other"), std::nullopt, QStringLiteral("soup"));
    quillmere::CategoriesBrowseScreen* screen = browse("/categories");
    ASSERT_NE(screen, nullptr);
    BrowseTile* tile = screen->findChild<BrowseTile*>(QStringLiteral("cat_a&b=c#d%"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->parts().count, 1);
    tile->click();
    settle();
    auto* list = qobject_cast<RecipeListScreen*>(m_routerView->currentPage());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QStringLiteral("Fish & Chips Night"));
    EXPECT_EQ(list->controller().params().categoryId, std::optional(QStringLiteral("cat_a&b=c#d%")));
    ASSERT_TRUE(waitUntil([&] { return list->controller().shown().size() == 1; }));
    EXPECT_EQ(list->controller().shown().first().id, QStringLiteral("fish"));
}

TEST_F(CategoriesBrowseScreen, TheAllRecipesCardAndACourseTileOpenTheCookbooksLists)
{
    fillValues();
    quillmere::CategoriesBrowseScreen* screen = browse("/courses");
    ASSERT_NE(screen, nullptr);
    auto* card = qobject_cast<BrowseAllRecipesCard*>(screen->allRecipesView());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->total(), QStringLiteral("11 recipes total"));
    card->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/recipes/all?cookbook=kitchen"));
    ASSERT_TRUE(m_router.back());
    settle();
    // The page is fetched from the view again after going back, rather than trusting the pointer
    // taken before the navigation.
    screen = qobject_cast<quillmere::CategoriesBrowseScreen*>(m_routerView->currentPage());
    ASSERT_NE(screen, nullptr);
    screen->findChild<BrowseTile*>(QStringLiteral("main"))->click();
    settle();
    // The id does the filtering and the name travels along as the title, with its space escaped.
    // The whole string is compared, so the order of the parameters counts too.
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/recipes?cookbook=kitchen&course=main&title=Main%20Dish"));
}

TEST_F(CategoriesBrowseScreen, FollowsEditsAndTheSelectedCookbook)
{
    fillValues();
    // Belongs to the bakery cookbook, so it must stay out of sight until that one is selected.
    addCustomCourse(QStringLiteral("course_bread"), QStringLiteral("Bread Course"), QStringLiteral("bakery"));
    quillmere::CategoriesBrowseScreen* screen = browse("/courses");
    ASSERT_NE(screen, nullptr);
    RecipesCompanion edit;
    edit.courseId = std::optional(QStringLiteral("main"));
    await(db().recipeDao().updateRecipeFields(QStringLiteral("j_unknown"), edit));
    // The open screen has to pick up the edit by itself. The recipe moves from the unfiled ones to
    // main, taking main from 1 to 2 and the unfiled count from 6 to 5.
    ASSERT_TRUE(waitUntil([&] { return tileCounts(*screen, TaxonomyKind::Course).value("main") == 2; }));
    EXPECT_EQ(screen->sections().withoutCourse, 5);
    EXPECT_EQ(screen->unfiledRow(TaxonomyKind::Course)->subtitleLabel()->text(), QStringLiteral("5 recipes"));

    // Another cookbook: its own recipes and its own custom entries, and links to it.
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("bakery"));
    // The total is part of the condition because the kitchen's entries are already loaded and
    // hasCustomEntries() alone could pass at once. A total of 1 instead of 11 shows that the
    // bakery's recipes have arrived.
    ASSERT_TRUE(waitUntil([&] { return screen->hasCustomEntries() && screen->sections().total == 1; }));
    EXPECT_EQ(screen->cookbookId(), QStringLiteral("bakery"));
    EXPECT_TRUE(tileCounts(*screen, TaxonomyKind::Course).contains("course_bread"));
    EXPECT_FALSE(tileCounts(*screen, TaxonomyKind::Course).contains("course_Brunch2"));
    EXPECT_TRUE(screen->unfiledLocation(TaxonomyKind::Course).contains(QStringLiteral("cookbook=bakery")));
}

TEST_F(CategoriesBrowseScreen, GridsTakeTheHeightOfTheirTilesAndNeverScroll)
{
    fillValues();
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        quillmere::CategoriesBrowseScreen* screen = browse("/categories", width);
        ASSERT_NE(screen, nullptr);
        BrowseTileGrid* grid = screen->grid(TaxonomyKind::Category);
        ASSERT_NE(grid, nullptr);
        // The grid must be exactly as tall as its tiles need at this width, since it has no scroll
        // area of its own to reach the rest.
        EXPECT_EQ(grid->height(), grid->heightForWidth(grid->width()));
        EXPECT_EQ(grid->findChild<QScrollArea*>(), nullptr);
        const BrowseTile* first = grid->tiles().first();
        EXPECT_LE(first->width(), width < 900 ? 250 : 240);
        // Narrow tiles have a fixed height, while wide ones keep a ratio of 1.8. The tolerance
        // absorbs whole-pixel rounding: 234 by 130 is exactly 1.8, and 234 by 131 is about 1.79.
        if (width < 900)
            EXPECT_EQ(first->height(), 60);
        else
            EXPECT_NEAR(first->width() / double(first->height()), 1.8, 0.05);
        // The last tile lies inside the grid: all of it is on the page.
        EXPECT_LE(grid->tiles().last()->geometry().bottom(), grid->height());
    }
    // Column counts are checked on a bare grid at the exact widths where they change. The limits
    // fit tiles of at most 240 with gaps of 12: two columns reach 2 * 240 + 12 = 492, so 493 needs
    // a third.
    const BrowseTileGrid desktop(BrowseTileGrid::desktopShape(), {});
    EXPECT_EQ(desktop.columnsFor(240), 1);
    EXPECT_EQ(desktop.columnsFor(241), 2);
    EXPECT_EQ(desktop.columnsFor(492), 2);
    EXPECT_EQ(desktop.columnsFor(493), 3);
}

TEST_F(CategoriesBrowseScreen, ScreenshotsOfBothModesInBothLayouts)
{
    fillValues();
    // Too long for a tile, so the pictures also show how a name is cut short.
    addCustomCategory(QStringLiteral("cat_long"), QStringLiteral("A very long custom category name that will not fit"));
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        for (const char* route : {"courses", "categories"}) {
            // Two themes, two routes and five widths make 20 pictures. They are only checked for
            // having been saved, not compared with a reference.
            for (int width : {940, 1280, 1920, 390, 700}) {
                // The temporary byte array lives until the end of this full statement, and
                // browse() copies the text into a QString before that, so the raw pointer stays
                // valid for as long as it is used.
                quillmere::CategoriesBrowseScreen* screen = browse((QStringLiteral("/") + route).toLatin1().constData(), width);
                ASSERT_NE(screen, nullptr);
                // Route, width and theme together keep the names distinct, as in
                // browse_courses_940_light; dropping one would give several pictures the same
                // name.
                const QString name = QStringLiteral("browse_%1_%2_%3").arg(QString::fromLatin1(route)).arg(width).arg(theme);
                EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
            }
        }
    }
}

} // namespace categories_browse_screen_test
