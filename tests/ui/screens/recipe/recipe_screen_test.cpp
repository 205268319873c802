// The recipe page: its load, the layouts by width, the collapsing header and the tabs.
#include <gtest/gtest.h>

#include "recipe_screen_fixture.h"
#include "support/log_capture.h"
#include "support/param_name.h"
#include "l10n/context_catalogue.h"
#include "ui/screens/recipe/cook_bar.h"
#include "ui/screens/recipe/recipe_action_bar.h"
#include "ui/widgets/elided_label.h"
#include "ui/screens/recipe/recipe_header.h"
#include "ui/screens/recipe/recipe_info_block.h"
#include "ui/screens/recipe/recipe_meta_info_card.h"
#include "ui/screens/recipe/recipe_screen_metrics.h"
#include "ui/screens/shopping/shopping_list_generator_screen.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/recipe_share_sheet/recipe_share_sheet.h"
#include "ui/widgets/nutrition/nutrition_widget.h"
#include "ui/widgets/recipe_tags_display.h"
#include "database/tags_dao.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_screen_test {

// Runs the real recipe page inside the shell, over the small library that buildLibrary() writes
// for each test. Most tests open a page through the router with open(), which returns after the
// first load has finished, then act on the screen and wait on loadsFinished() or on the visible
// state. Changes made behind the page's back go through the DAO or a second database handle. The
// two RecipeScreenMetrics tests need none of this and check the plain arithmetic of offsets and
// widths.
class RecipeScreen : public RecipeScreenTest {
protected:
    void SetUp() override
    {
        RecipeScreenTest::SetUp();
        buildLibrary();
    }

    QStringList names(const QList<Ingredient>& rows) const
    {
        QStringList list;
        for (const Ingredient& row : rows)
            list.append(row.name);
        return list;
    }
};

TEST_F(RecipeScreen, OpensFromItsRouteWithTheRecipeItsLinesAndItsLiveLinks)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->shown(), quillmere::RecipeScreen::Shown::recipe);
    const RecipeScreenContent& content = *screen->content();
    EXPECT_EQ(content.recipe.title, QStringLiteral("Crème brûlée (Großmutter's)"));
    // Headings are stored as rows of their own, so the 8 ingredients are 6 lines and 2 headings,
    // and the 6 steps are 4 instructions and 2 headings.
    EXPECT_EQ(content.ingredients.size(), 8);
    EXPECT_EQ(content.steps.size(), 6);
    // The trashed sub-recipe's link is not read; the live one is.
    EXPECT_EQ(content.links.keys(), QStringList{QStringLiteral("main_i6")});
    // The linked line first, then the rest in stored order with their headings.
    EXPECT_EQ(names(content.displayIngredients()),
        (QStringList{QStringLiteral("Caramel sauce"), QStringLiteral("Für die Creme"), QStringLiteral("500 ml cream"),
            QStringLiteral("5 egg yolks"), QStringLiteral("100 g sugar"), QStringLiteral("Topping"),
            QStringLiteral("brown sugar"), QStringLiteral("Old glaze")}));
    EXPECT_EQ(screen->infoBlock()->titleLabel()->text(), QStringLiteral("Crème brûlée (Großmutter's)"));
    // Opening marks it viewed, and only that.
    ASSERT_TRUE(waitUntil([&] {
        return rawDatabase()
            ->scalar(QStringLiteral("SELECT last_viewed_at FROM recipes WHERE id = 'main'"))
            .isValid();
    }));
}

TEST_F(RecipeScreen, AMissingOrTrashedRecipePopsItsPage)
{
    // The first id has no row at all, while the second has one that lies in the trash. The page
    // must treat both alike.
    for (const char* id : {"nothing_here", "gone"}) {
        SCOPED_TRACE(id);
        m_router.go(QStringLiteral("/"));
        settle();
        // Pushed directly and not through open(), which expects a recipe page to be there
        // afterwards and would fail once this one has popped.
        m_router.push(QStringLiteral("/recipe/") + QString::fromLatin1(id));
        ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == QStringLiteral("/"); }));
        EXPECT_EQ(m_router.stack().size(), 1);
    }
}

TEST_F(RecipeScreen, AFirstLoadThatFailsSaysSoAndRetryLoads)
{
    // Scenario: the steps table cannot be read when the page opens.
    rawDatabase()->exec(QStringLiteral("ALTER TABLE steps RENAME TO steps_away"));
    // open() waits for loadsFinished() to rise above zero, so this relies on a failed load being
    // counted as finished too.
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->shown(), quillmere::RecipeScreen::Shown::error);
    EXPECT_EQ(screen->errorLabel()->text(), QStringLiteral("Something went wrong"));
    EXPECT_EQ(screen->retryButton()->text(), QStringLiteral("Retry"));

    rawDatabase()->exec(QStringLiteral("ALTER TABLE steps_away RENAME TO steps"));
    QTest::mouseClick(screen->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->shown() == quillmere::RecipeScreen::Shown::recipe; }));
    EXPECT_EQ(screen->content()->steps.size(), 6);
}

TEST_F(RecipeScreen, AReloadThatFailsKeepsTheRecipeAndShowsAnErrorToast)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    rawDatabase()->exec(QStringLiteral("ALTER TABLE ingredients RENAME TO ingredients_away"));
    screen->reload();
    // The count is 2 because the load on opening was the first and the failed reload is the
    // second.
    ASSERT_TRUE(waitUntil([&] { return screen->loadsFinished() == 2; }));
    EXPECT_EQ(screen->shown(), quillmere::RecipeScreen::Shown::recipe);
    // These are the 8 rows of the first load. A failed reload must not empty or replace what is
    // already on show.
    EXPECT_EQ(screen->content()->ingredients.size(), 8);
    EXPECT_EQ(toastText(), QStringLiteral("Something went wrong"));
}

TEST_F(RecipeScreen, TheLastReloadToFinishWinsAndAResultAfterTheScreenIsGoneIsDropped)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    await(dao().toggleFavorite(QStringLiteral("main"), true));
    // The second reload is asked for without waiting for the first, so the two can overlap. Both
    // are counted, which makes 3 with the load on opening.
    screen->reload();
    screen->reload();
    ASSERT_TRUE(waitUntil([&] { return screen->loadsFinished() == 3; }));
    EXPECT_TRUE(screen->content()->recipe.isFavorite);

    auto* orphan = new quillmere::RecipeScreen(*m_context, QStringLiteral("main"), {}, m_window.get());
    // Deleted straight after construction, before the event loop gets a turn. The settle() that
    // follows gives a late result the chance to arrive, and it must neither reach the deleted
    // screen nor disturb the page on show.
    delete orphan;
    settle();
    EXPECT_EQ(current(), screen);
}

TEST_F(RecipeScreen, StoredNutritionThatIsNotJsonOpensWithTheEmptyNutritionPanel)
{
    // Has to exist before the page opens, since the stored text is parsed during the load and the
    // message is logged then.
    LogCapture log;
    quillmere::RecipeScreen* screen = open(QStringLiteral("junk"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->shown(), quillmere::RecipeScreen::Shown::recipe);
    EXPECT_FALSE(screen->content()->nutrition.has_value());
    // The panel is still built when there is nothing to show; it just receives no nutrition.
    ASSERT_NE(screen->nutritionWidget(), nullptr);
    EXPECT_FALSE(screen->nutritionWidget()->inputs().nutrition.has_value());
    EXPECT_TRUE(log.contains(u"Failed to parse nutrition JSON: "));
}

// One window and page arrangement with the layout, cook bar and header form expected from it.
struct LayoutCase {
    const char* name;
    int windowWidth;
    int paneWidth; // 0: the page of the route
    quillmere::RecipeScreen::Layout layout;
    bool cookBar;
    RecipeHeader::Form header;
};

// The base is already a gtest fixture, so the parameter is mixed in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RecipeScreenLayouts : public RecipeScreenTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    void SetUp() override
    {
        RecipeScreenTest::SetUp();
        buildLibrary();
    }
};

TEST_P(RecipeScreenLayouts, ChoosesColumnsFromItsOwnWidthAndTheCookBarOnlyOnANarrowPage)
{
    const LayoutCase& c = GetParam();
    quillmere::RecipeScreen* screen = nullptr;
    // Owns the pane's screen through the parent link and is destroyed when the test body ends,
    // before TearDown() closes the library.
    std::unique_ptr<QWidget> paneWindow;
    if (c.paneWidth == 0) {
        screen = open(QStringLiteral("main"), c.windowWidth);
    } else {
        paneWindow = std::make_unique<QWidget>();
        paneWindow->resize(c.windowWidth, 800);
        screen = new quillmere::RecipeScreen(*m_context, QStringLiteral("main"), {true, [] {}}, paneWindow.get());
        screen->setGeometry(c.windowWidth - c.paneWidth, 0, c.paneWidth, 800);
        paneWindow->show();
        // TearDown() waits only for screens inside the shell window, so a load in this separate
        // window has to be finished here.
        ASSERT_TRUE(waitUntil([&] { return screen->loadsFinished() > 0; }));
        settle();
    }
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->layout(), c.layout);
    EXPECT_EQ(screen->cookBar() != nullptr, c.cookBar);
    ASSERT_NE(screen->header(), nullptr);
    EXPECT_EQ(screen->header()->form(), c.header);
    // The tab bar exists in the tabs layout and in no other, so its presence is derived from the
    // expected layout.
    EXPECT_EQ(screen->tabBar() != nullptr, c.layout == quillmere::RecipeScreen::Layout::tabs);
}

using Layout = quillmere::RecipeScreen::Layout;
using Form = RecipeHeader::Form;
// The limits depend on the window as well as on the page. A window of 900 or more has the sidebar,
// and then 640 is enough for two columns, which is why the 999 pane gets them. The 899 window has
// no sidebar, so the limit is 1000 and its pane keeps tabs. That pane also shows that being narrow
// is not enough for a cook bar or the touch header, as only the routed page at 899 has them.
INSTANTIATE_TEST_SUITE_P(RecipeScreen, RecipeScreenLayouts,
    ::testing::Values(LayoutCase{"Page899", 899, 0, Layout::tabs, true, Form::touch},
        LayoutCase{"Page1000", 1000, 0, Layout::twoColumns, false, Form::desktop},
        LayoutCase{"Page1280", 1280, 0, Layout::twoColumns, false, Form::desktop},
        LayoutCase{"Pane639In1000", 1000, 639, Layout::tabs, false, Form::desktop},
        LayoutCase{"Pane640In1000", 1000, 640, Layout::twoColumns, false, Form::desktop},
        LayoutCase{"Pane899In899", 899, 899, Layout::tabs, false, Form::desktop},
        LayoutCase{"Pane999In999", 999, 999, Layout::twoColumns, false, Form::desktop}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(RecipeScreen, TheHeaderCollapsesToTheToolbarAndTheTabBarPinsUnderIt)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"), 899, 700);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->layout(), quillmere::RecipeScreen::Layout::tabs);
    RecipeHeader* header = screen->header();
    const double expanded = header->expandedHeight();
    EXPECT_EQ(expanded, RecipeScreenMetrics::touchExpandedHeight(screen->width()));
    // The expanded height is a double and the widget's height a whole number, so the fraction is
    // cut off before comparing.
    EXPECT_EQ(header->height(), int(expanded));

    const int pin = screen->pinOffset();
    ASSERT_GT(pin, 0);
    // The content must be long enough to scroll as far as the pin, or the collapsed state could
    // not be reached.
    ASSERT_GE(screen->maxScrollOffset(), pin);
    screen->setScrollOffset(pin);
    EXPECT_EQ(header->height(), 56);
    // The strip starts exactly where the collapsed header ends, so the two leave no gap and do not
    // overlap.
    EXPECT_EQ(screen->tabStrip()->y(), 56);
    EXPECT_DOUBLE_EQ(header->solidFraction(), 1.0);

    screen->setScrollOffset(20);
    // Before the pin the header gives up one pixel for each pixel scrolled, so an offset of 20
    // makes it 20 lower.
    EXPECT_EQ(header->height(), int(expanded) - 20);
    EXPECT_GT(screen->tabStrip()->y(), 56);
}

TEST_F(RecipeScreen, SwitchingTabsKeepsTheHeaderAsItWas)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"), 899, 700);
    ASSERT_NE(screen, nullptr);
    const int pin = screen->pinOffset();
    // Covers the header fully open, half collapsed and just collapsed. Each round goes back to the
    // ingredients tab first, so the switch under test runs in the same direction.
    for (const int offset : {0, pin / 2, pin}) {
        SCOPED_TRACE(offset);
        screen->setCurrentTab(quillmere::RecipeScreen::Tab::ingredients);
        screen->setScrollOffset(offset);
        screen->setCurrentTab(quillmere::RecipeScreen::Tab::instructions);
        EXPECT_EQ(screen->currentTab(), quillmere::RecipeScreen::Tab::instructions);
        EXPECT_EQ(screen->scrollOffset(), offset);
        EXPECT_EQ(screen->header()->height(), int(RecipeScreenMetrics::headerHeight(screen->header()->expandedHeight(), offset)));
    }
}

TEST(RecipeScreenMetrics, EachTabGetsItsOwnOffsetBackOnlyOnceTheHeaderIsCollapsed)
{
    struct Case {
        const char* name;
        double current, pin, saved, max, expected;
    };
    // Below the pin the current offset is kept, so 100 stays 100. From the pin on, the result is
    // the pin plus the saved offset, limited to the maximum: 300 + 500 gives 800, and 300 + 900
    // would be 1200 but is held at 700. A tab with nothing saved returns to the pin, which leaves
    // the header collapsed.
    for (const Case& c : {Case{"header half open: shared offset", 100, 300, 500, 2000, 100},
             Case{"collapsed: the tab's own offset", 300, 300, 500, 2000, 800},
             Case{"collapsed, tab never scrolled", 900, 300, 0, 2000, 300},
             Case{"kept within a short tab", 300, 300, 900, 700, 700}}) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(RecipeScreenMetrics::restoredOffset(c.current, c.pin, c.saved, c.max), c.expected);
    }
    // The inner offset is the distance scrolled beyond the pin and never goes negative: 450 - 300
    // gives 150, while 250 has not reached the pin and gives 0.
    EXPECT_DOUBLE_EQ(RecipeScreenMetrics::innerOffset(250, 300), 0);
    EXPECT_DOUBLE_EQ(RecipeScreenMetrics::innerOffset(450, 300), 150);
}

TEST(RecipeScreenMetrics, TwoColumnsFrom640WithTheSidebarAndFrom1000Without)
{
    struct Case {
        double width;
        bool sidebar;
        bool columns;
    };
    // Each pair stands one pixel below a limit and right on it, so the limits themselves already
    // count as wide enough.
    for (const Case& c : {Case{639, true, false}, Case{640, true, true}, Case{999, false, false}, Case{1000, false, true}}) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(RecipeScreenMetrics::usesTwoColumns(c.width, c.sidebar), c.columns);
    }
}

TEST_F(RecipeScreen, OpeningAgainStartsAtScaleOneAndTheConversionOfTheMeasurementSetting)
{
    // Set before opening, because the page takes its starting conversion from this setting.
    ASSERT_TRUE(m_context->settings().setMeasurementSystem(MeasurementSystem::metric).ok);
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->conversion(), UnitConversion::toMetric);
    screen->setScale(2.0);
    screen->setConversion(UnitConversion::none);
    // The first page holds scale 2 and no conversion at this point. Neither may reach the page
    // opened next, which has to follow the new setting instead.
    ASSERT_TRUE(m_context->settings().setMeasurementSystem(MeasurementSystem::us).ok);

    screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    EXPECT_DOUBLE_EQ(screen->scale(), 1.0);
    EXPECT_EQ(screen->conversion(), UnitConversion::toImperial);
}

TEST_F(RecipeScreen, TheCookBarScalesTheScreen)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"), 899, 700);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->cookBar(), nullptr);
    // One press raises 4 servings to 5, and 5 / 4 is a scale of 1.25.
    QTest::mouseClick(screen->cookBar()->plusButton(), Qt::LeftButton);
    // 4 servings step by whole servings.
    EXPECT_DOUBLE_EQ(screen->scale(), 1.25);
    // The bar is asked for again after the click, so the check does not depend on the old widget
    // having survived the change of scale.
    ASSERT_NE(screen->cookBar(), nullptr);
    EXPECT_DOUBLE_EQ(screen->cookBar()->scale(), 1.25);
}

TEST_F(RecipeScreen, TheFactsCardAndStarsShowOnlyWhatTheRecipeHas)
{
    struct Case {
        const char* id;
        bool facts;
        int stars;
    };
    addRecipe(QStringLiteral("servings_only"), QStringLiteral("Servings only"), QStringLiteral("starter"),
        [](RecipesCompanion& row) { row.servings = std::optional<QString>(QStringLiteral("4")); });
    // A stored zero must look the same as nothing stored, so this recipe is expected to match
    // "plain", with no card and no stars.
    addRecipe(QStringLiteral("zero_times"), QStringLiteral("Zero times"), QStringLiteral("starter"), [](RecipesCompanion& row) {
        row.prepTimeMinutes = std::optional<qint64>(0);
        row.rating = std::optional<qint64>(0);
    });
    for (const Case& c : {Case{"main", true, 3}, Case{"servings_only", true, 0}, Case{"zero_times", false, 0},
             Case{"plain", false, 0}}) {
        SCOPED_TRACE(c.id);
        quillmere::RecipeScreen* screen = open(QString::fromLatin1(c.id));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->infoBlock()->metaInfoCard() != nullptr, c.facts);
        EXPECT_EQ(screen->infoBlock()->filledStars(), c.stars);
        // A rated recipe shows a row of 5 stars with the rating filled in, so 3 of 5 for "main".
        // Without a rating there is no row at all.
        EXPECT_EQ(screen->infoBlock()->starCount(), c.stars > 0 ? 5 : 0);
    }
}

TEST_F(RecipeScreen, TheTagsComeWithTheRecipeAndFollowAReload)
{
    TagsDao& tags = m_context->database().tagsDao();
    for (const auto& [id, name] : {std::pair{"t_sweet", "Süß"}, std::pair{"t_quick", "Quick"}}) {
        // The tag name holds characters outside ASCII, so the literals are decoded as UTF-8.
        const TagsCompanion tag = TagsCompanion::insert(QString::fromUtf8(id), QString::fromUtf8(name));
        static_cast<void>(await(tags.insertTag(tag)));
    }
    await(tags.setTagsForRecipe(QStringLiteral("main"), {QStringLiteral("t_sweet")}));
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    // Read with the recipe: the chips are there with the page, no second question pending.
    const RecipeTagsDisplay* shown = screen->infoBlock()->tags();
    EXPECT_FALSE(shown->isAsking());
    EXPECT_EQ(shown->chips().size(), 1);
    EXPECT_TRUE(shown->isVisibleTo(screen));

    // The list given here is the complete new set, so the tag that stays has to be named again,
    // and an empty list further down removes both.
    await(tags.setTagsForRecipe(QStringLiteral("main"), {QStringLiteral("t_sweet"), QStringLiteral("t_quick")}));
    screen->reload();
    ASSERT_TRUE(waitUntil([&] { return screen->loadsFinished() == 2; }));
    // Fetched anew from the screen, since a reload may have put another tags widget in place of
    // the one held in `shown`.
    EXPECT_EQ(screen->infoBlock()->tags()->chips().size(), 2);

    await(tags.setTagsForRecipe(QStringLiteral("main"), {}));
    screen->reload();
    ASSERT_TRUE(waitUntil([&] { return screen->loadsFinished() == 3; }));
    EXPECT_TRUE(screen->infoBlock()->tags()->chips().isEmpty());
    // With no tags left the widget is hidden as well as empty, so it takes no room on the page.
    EXPECT_FALSE(screen->infoBlock()->tags()->isVisibleTo(screen));
}

TEST_F(RecipeScreen, TheFavouriteButtonWritesTheFlagAndReloads)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->infoBlock()->favoriteButton(), Qt::LeftButton);
    // The flag is read from the loaded content, so it turns true only once the page has taken in
    // the written value. The query below then confirms that it was stored.
    ASSERT_TRUE(waitUntil([&] { return screen->content()->recipe.isFavorite; }));
    EXPECT_EQ(rawDatabase()->scalar(QStringLiteral("SELECT is_favorite FROM recipes WHERE id = 'main'")).toInt(), 1);
}

TEST_F(RecipeScreen, ReturningFromTheEditorReloadsButAChangeFromElsewhereDoesNot)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    RecipesCompanion renamed;
    renamed.title = QStringLiteral("Renamed elsewhere");
    // Only the title is set in the companion, so the update leaves the other columns alone.
    await(dao().updateRecipeFields(QStringLiteral("main"), renamed));
    settle();
    // The old title must still be there after settling, as the page does not follow database
    // changes by itself.
    EXPECT_EQ(screen->content()->recipe.title, QStringLiteral("Crème brûlée (Großmutter's)"));

    screen->navigateToEdit();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/recipe/main/edit"));
    m_router.back();
    // Coming back triggers the reload that finally picks up the new title. The page is looked up
    // on each try and may be null while the router is still changing pages.
    ASSERT_TRUE(waitUntil([&] { return current() && current()->content()->recipe.title == QStringLiteral("Renamed elsewhere"); }));
}

TEST_F(RecipeScreen, TheNutritionCalculationNeedsAnIngredientThatIsNoHeading)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("heads"));
    ASSERT_NE(screen, nullptr);
    // "heads" holds two headings and no real ingredient, so the call has nothing to calculate and
    // must end without opening a sheet.
    screen->showNutritionCalculation();
    settle();
    EXPECT_EQ(m_window->findChild<AdaptiveSheet*>(), nullptr);
}

TEST_F(RecipeScreen, TheShareButtonOpensTheShareSheetOfTheRecipe)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    RecipeInfoBlock* info = screen->infoBlock();
    ASSERT_TRUE(info->shareButton()->isEnabled());
    info->shareButton()->click();
    settle();
    auto* sheet = m_window->findChild<RecipeShareSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<ElidedLabel*>(QStringLiteral("shareSheetTitle"))->text(), screen->content()->recipe.title);
    // Closes the sheet that holds the share content, so that the buttons can be checked once
    // sharing is over.
    AdaptiveSheet::of(sheet)->finish();
    settle();
    EXPECT_TRUE(info->actionBar()->buttons().at(0)->isEnabled());
}

TEST_F(RecipeScreen, GroceriesOpensTheShoppingListWizard)
{
    quillmere::RecipeScreen* screen = open(QStringLiteral("main"));
    ASSERT_NE(screen, nullptr);
    // Groceries is found by its position in the action bar, so a new order of the buttons has to
    // be followed here.
    QAbstractButton* groceries = screen->infoBlock()->actionBar()->buttons().at(1);
    ASSERT_TRUE(groceries->isEnabled());
    groceries->click();
    EXPECT_TRUE(waitUntil([&] { return m_window->findChild<ShoppingListGeneratorScreen*>() != nullptr; }));
}

TEST_F(RecipeScreen, ThePrintoutTakesTheCataloguesLabels)
{
    // The function is static and needs only a catalogue, so no recipe page is opened.
    const QHash<QString, QString> labels = quillmere::RecipeScreen::printLabels(*contextCatalogue(m_window.get()));
    // The count guards the set of labels: one that is added or dropped fails here even if its text
    // is not checked below.
    EXPECT_EQ(labels.size(), 8);
    EXPECT_EQ(labels.value(QStringLiteral("cook")), QStringLiteral("Cook"));
    EXPECT_EQ(labels.value(QStringLiteral("footer")), QStringLiteral("Printed from Quillmere"));
    EXPECT_EQ(labels.value(QStringLiteral("of")), QStringLiteral("of"));
    EXPECT_EQ(labels.value(QStringLiteral("ingredients")), QStringLiteral("Ingredients"));
}

} // namespace recipe_screen_test
