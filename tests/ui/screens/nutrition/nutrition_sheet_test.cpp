// The nutrition sheet, its ingredient match dialog and its linked recipe picker, offscreen over a
// real library file and the loopback food server, driven by clicks; with screenshots in light
// and dark.
#include <gtest/gtest.h>

#include "../../theme_fixture.h"
#include "database/app_database.h"
#include "router/navigator_scope.h"
#include "services/nutrition/nutrition_calculator.h"
#include "support/await_task.h"
#include "support/food_service_harness.h"
#include "support/manual_debounce_timer.h"
#include "support/screenshot.h"
#include "ui/screens/nutrition/custom_scale_entry.h"
#include "ui/screens/nutrition/ingredient_match_dialog.h"
#include "ui/screens/nutrition/linked_recipe_picker.h"
#include "ui/screens/nutrition/nutrition_calculation_sheet.h"
#include "ui/screens/nutrition/nutrition_tips_dialog.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/nutrition/ingredient_breakdown_row.h"
#include "ui/widgets/nutrition/nutrition_results_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace quillmere {
namespace nutrition_sheet_test {

using test::await;
using test::FoodServiceHarness;
using test::HttpFailure;
using test::HttpResponse;
using test::ManualDebounceTimer;
using test::saveScreenshot;
using test::ThemedTest;
using Field = NutritionSheetSession::Field;

// Runs the event loop until the condition holds or the time is up. It returns nothing and does not
// fail on a timeout, so a caller has to check the condition again afterwards. A condition that
// stays false turns it into a plain delay that still handles events.
void waitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Adds the mode to the screenshot's name, so that the light and dark passes do not overwrite each
// other's files.
QString themed(const char* name, ThemeMode mode)
{
    return QString::fromLatin1(name) + (mode == ThemeMode::dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
}

// A null amount or unit leaves the field unset, which differs from an empty string. The recipe id
// is "pizza" even where a test opens the sheet without a recipe.
Ingredient row(const char* id, const char* name, const char* amount = nullptr, const char* unit = nullptr)
{
    Ingredient line;
    line.id = QString::fromUtf8(id);
    line.recipeId = QStringLiteral("pizza");
    line.name = QString::fromUtf8(name);
    if (amount)
        line.amount = QString::fromUtf8(amount);
    if (unit)
        line.unit = QString::fromUtf8(unit);
    return line;
}

// Builds a recipe in memory for the picker tests. SheetFixture::addRecipe writes one to the
// database instead. In both, an absent servings count or nutrition stays unset.
Recipe recipe(const char* id, const char* title, std::optional<const char*> servings, std::optional<const char*> nutrition)
{
    Recipe r;
    r.id = QString::fromUtf8(id);
    r.title = QString::fromUtf8(title);
    if (servings)
        r.servings = QString::fromUtf8(*servings);
    if (nutrition)
        r.nutritionJson = QString::fromUtf8(*nutrition);
    return r;
}

// Holds the food server, the library database and the window that the sheet and both dialogs are
// tested over. Derived fixtures open their widget through connect(), and a test then waits on
// m_finished to learn how it was closed.
class SheetFixture : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        apply(AppColorTheme::quillmere, ThemeMode::light);
        await(m_food.service().initialize());
        // The canned reply holds a single food. Tests that need a hanging server replace it, and
        // have to put it back if they go on to further searches.
        m_food.answer(HttpResponse::json(FoodServiceHarness::foods(
            {FoodServiceHarness::food(910001, "Zqx, root", 120, ",\"foodCategory\":\"Vegetables\"")})));
        addRecipe("pizza", "Pizza", "4", std::nullopt);
        // Dough has servings and nutrition and flatbread has neither, which gives one linked
        // recipe that can be counted and one that can just be opened.
        addRecipe("dough", "Pizza Dough", "4", R"({"calories":800,"protein":40,"fat":12,"carbohydrates":150})");
        addRecipe("flatbread", "Flatbread", std::nullopt, std::nullopt);
        // The stored rows hold no amount or unit; the sheet receives those through its inputs,
        // from the same lines().
        for (const Ingredient& line : lines())
            await(db().insert(IngredientsCompanion::insert(line.id, line.recipeId, 0, line.name)));
        RecipeDao recipes(db());
        // Both recipes are linked to i0, dough first. The picker test relies on this order: dough
        // is preselected and flatbread is the second card.
        await(recipes.addIngredientRecipeLink(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("dough")));
        await(recipes.addIngredientRecipeLink(QStringLiteral("pizza"), QStringLiteral("i0"), QStringLiteral("flatbread")));
    }
    void TearDown() override
    {
        AppSnackbar::dismiss();
        // Destroys the window, and the sheets under it, while m_finished is still alive. Their
        // finished handler writes to that member, which is the first to go when the fixture itself
        // is destroyed.
        m_window.reset();
        ThemedTest::TearDown();
    }
    AppDatabase& db() { return m_food.database().db(); }
    void addRecipe(const char* id, const char* title, std::optional<const char*> servings,
        std::optional<const char*> nutrition)
    {
        auto r = RecipesCompanion::insert(QString::fromUtf8(id), QStringLiteral("starter"), QString::fromUtf8(title));
        if (servings)
            r.servings = std::optional(QString::fromUtf8(*servings));
        if (nutrition)
            r.nutritionJson = std::optional(QString::fromUtf8(*nutrition));
        await(db().insert(r));
    }
    // Row 0 is the one with linked recipes, and openRow(0) counts on that.
    static QList<Ingredient> lines()
    {
        return {row("i0", "dough"), row("i1", "butter", "200", "g"), row("i2", "sugar", "150", "g"),
            row("i3", "zqx root", "100", "g"), row("i4", "salt", "1", "tsp")};
    }
    NutritionSheetServices services() { return {m_calculator, m_food.service(), RecipeDao(db())}; }
    // Replaces the window of an earlier call and destroys it with everything beneath it, so sheet,
    // dialog and picker pointers obtained over the old window must not be used afterwards. The new
    // one is shown and given time to be exposed before anything is opened over it.
    QWidget* window(int width = 1000, int height = 800)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(width, height);
        m_window->show();
        (void)QTest::qWaitForWindowExposed(m_window.get());
        return m_window.get();
    }
    AdaptiveSheet* openSheet(QWidget* over, NutritionSheetSession::Inputs inputs)
    {
        AdaptiveSheet* sheet = NutritionCalculationSheet::open(over, services(), std::move(inputs));
        connect(sheet);
        return sheet;
    }
    // Clears the last outcome first, or a second sheet in the same test would seem finished at
    // once. The sheet is also the connection's context, so the handler goes away with it.
    void connect(AdaptiveSheet* sheet)
    {
        m_finished.reset();
        QObject::connect(sheet, &AdaptiveSheet::finished, sheet, [this](const QVariant& value) { m_finished = value; });
    }
    NutritionSheetSession::Inputs pizza() { return {std::nullopt, lines(), QStringLiteral("pizza"), QStringLiteral("4")}; }

    FoodServiceHarness m_food;
    // Built from m_food's service, so m_food has to stay declared above it: members are
    // initialised in the order of declaration.
    NutritionCalculator m_calculator{m_food.service()};
    std::unique_ptr<QWidget> m_window;
    // Empty while the sheet is open. Once it has closed this holds a value in either case: a
    // record if one was saved, or an invalid QVariant if it was closed without one. Tests
    // therefore check has_value() first and then the variant.
    std::optional<QVariant> m_finished;
};

// Takes the widget's name for the sake of the test suite and hides it from here on, hence the
// fully qualified alias below. The class has to stay below SheetFixture, whose openSheet() uses
// the plain name and must still find the widget.
class NutritionCalculationSheet : public SheetFixture {};
using Sheet = ::quillmere::NutritionCalculationSheet;

TEST_F(NutritionCalculationSheet, IsABottomSheetBelow900AndADialogFrom900)
{
    // 899 and 900 are the two widths next to the breakpoint, so a bound moved by one pixel, or a
    // wrong comparison, fails here.
    for (const auto& [width, form] : {std::pair{899, SheetForm::BottomSheet}, std::pair{900, SheetForm::Dialog}}) {
        SCOPED_TRACE(width);
        AdaptiveSheet* sheet = openSheet(window(width, 800), pizza());
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->form(), form);
        Sheet* content = Sheet::in(sheet);
        ASSERT_TRUE(content);
        // The calculation runs asynchronously, so the results view is there to be asked for only
        // after the switch. The check is repeated below because a timeout passes silently.
        waitUntil([&] { return content->autoView() == Sheet::AutoView::results; });
        EXPECT_EQ(content->autoView(), Sheet::AutoView::results);
        ASSERT_TRUE(content->resultsView());
        EXPECT_EQ(content->resultsView()->rows().size(), 5);
        sheet->finish();
    }
}

TEST_F(NutritionCalculationSheet, SaveHandsBackTheTotalWithTheServingsCount)
{
    AdaptiveSheet* sheet = openSheet(window(), pizza());
    Sheet* content = Sheet::in(sheet);
    // Holds right after opening, since the run needs the event loop to get any further.
    EXPECT_EQ(content->autoView(), Sheet::AutoView::loading);
    waitUntil([&] { return content->autoView() == Sheet::AutoView::results; });
    // A copy taken before the save, because the session belongs to a sheet that is about to close.
    const NutritionData total = content->session().result()->nutrition;
    QTest::mouseClick(content->saveButton(), Qt::LeftButton);
    waitUntil([&] { return m_finished.has_value(); });
    ASSERT_TRUE(m_finished && m_finished->canConvert<NutritionData>());
    const NutritionData saved = m_finished->value<NutritionData>();
    EXPECT_EQ(saved.calories, total.calories);
    // The servings were passed in as the text "4" and come back as a number in the saved record.
    EXPECT_EQ(saved.calculatedServings, 4);
    EXPECT_EQ(saved.isEstimated, true);
}

TEST_F(NutritionCalculationSheet, ManualSaveNeedsAMainValueAndOnlyATabClickSwitchesTheMode)
{
    AdaptiveSheet* sheet = openSheet(window(), pizza());
    Sheet* content = Sheet::in(sheet);
    waitUntil([&] { return content->autoView() == Sheet::AutoView::results; });
    content->tabs()->setCurrentIndex(1);
    EXPECT_FALSE(content->session().isManualMode()) << "only a click sets the mode";
    // Goes back to the first tab, so that the click below is a real change of tab and not a click
    // on the one already shown.
    content->tabs()->setCurrentIndex(0);
    // The position is given because a plain click would land in the middle of the tab bar, which
    // need not be inside the second tab.
    QTest::mouseClick(content->tabs(), Qt::LeftButton, {}, content->tabs()->tabRect(1).center());
    ASSERT_TRUE(content->session().isManualMode());
    EXPECT_FALSE(content->recalculateButton()->isVisible());
    // The manual tab filled the empty fields from the result; clear the main ones again.
    for (Field f : {Field::calories, Field::protein, Field::carbohydrates, Field::fat, Field::fiber, Field::sugar,
             Field::sodium}) {
        // Selects and deletes by key, so the fields change the way they do under a user's hands
        // and not by a direct call.
        content->field(f)->selectAll();
        QTest::keyClick(content->field(f), Qt::Key_Backspace);
    }
    // Sodium does not count as a main value. With it as the sole entry the save has to be refused
    // with a message and the sheet has to stay open.
    QTest::keyClicks(content->field(Field::sodium), QStringLiteral("4x00"));
    EXPECT_EQ(content->field(Field::sodium)->text(), QStringLiteral("400")) << "the letter is dropped";
    QTest::mouseClick(content->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(AppSnackbar::current());
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Enter at least calories or one macro nutrient"));
    EXPECT_FALSE(m_finished);
    QTest::keyClicks(content->field(Field::protein), QStringLiteral("12.5"));
    QTest::mouseClick(content->saveButton(), Qt::LeftButton);
    waitUntil([&] { return m_finished.has_value(); });
    ASSERT_TRUE(m_finished && m_finished->canConvert<NutritionData>());
    EXPECT_EQ(m_finished->value<NutritionData>().protein, 12.5);
    EXPECT_EQ(m_finished->value<NutritionData>().calculatedServings, 4);
}

TEST_F(NutritionCalculationSheet, AFailedRunShowsTheErrorAndRetryRecovers)
{
    // Renaming the table makes the run's query for links fail for real, with no need for a fake
    // calculator. Its name has to be restored before the retry, or that would fail in the same
    // way.
    m_food.raw().exec(QStringLiteral("ALTER TABLE recipe_links RENAME TO recipe_links_away"));
    AdaptiveSheet* sheet = openSheet(window(), pizza());
    Sheet* content = Sheet::in(sheet);
    waitUntil([&] { return content->autoView() == Sheet::AutoView::error; });
    ASSERT_EQ(content->autoView(), Sheet::AutoView::error);
    EXPECT_FALSE(content->errorText()->text().isEmpty());
    QTest::mouseClick(content->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(m_finished) << "nothing to save yet";
    m_food.raw().exec(QStringLiteral("ALTER TABLE recipe_links_away RENAME TO recipe_links"));
    QTest::mouseClick(content->retryButton(), Qt::LeftButton);
    waitUntil([&] { return content->autoView() == Sheet::AutoView::results; });
    EXPECT_EQ(content->autoView(), Sheet::AutoView::results);
}

TEST_F(NutritionCalculationSheet, ClosingGivesNoRecordAndStopsTheRun)
{
    // A stalled server keeps the run waiting on its first request, so the sheet is certain to be
    // closed in the middle of a calculation.
    m_food.answer(HttpResponse::failing(HttpFailure::Stall));
    // The second ingredient gives the run something left to look up. With just one, the count of
    // requests could not show whether the run had stopped.
    AdaptiveSheet* sheet = openSheet(window(), {std::nullopt, {row("a", "zqx root", "1", "cup"), row("b", "zqx leaf")},
                                                   std::nullopt, QStringLiteral("2")});
    ASSERT_TRUE(m_food.server().waitForRequests(1));
    QTest::mouseClick(Sheet::in(sheet)->closeButton(), Qt::LeftButton);
    waitUntil([&] { return m_finished.has_value(); });
    ASSERT_TRUE(m_finished);
    EXPECT_FALSE(m_finished->isValid());
    // The condition stays false, so this handles events for 300 ms and leaves a run that went on
    // the time to send its next request.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(m_food.server().requests().size(), 1);
}

TEST_F(NutritionCalculationSheet, OpeningALinkedRecipeClosesPickerAndSheetAndPushesItsPage)
{
    QWidget* over = window();
    AppRouter router(QStringLiteral("/home"));
    NavigationGuard guard;
    // The navigator is attached to the window before the sheet opens over it, so that the picker's
    // button has a router to push to.
    Navigator::attach(over, router, guard);
    AdaptiveSheet* sheet = openSheet(over, pizza());
    Sheet* content = Sheet::in(sheet);
    waitUntil([&] { return content->autoView() == Sheet::AutoView::results; });
    content->openRow(0);
    auto* picker = over->findChild<LinkedRecipePicker*>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->selectedId(), QStringLiteral("dough"));
    // The second card is flatbread. It has no nutrition, which is what makes the open button
    // appear.
    QTest::mouseClick(picker->cards()[1], Qt::LeftButton);
    ASSERT_TRUE(picker->openRecipeButton()->isVisibleTo(picker));
    QTest::mouseClick(picker->openRecipeButton(), Qt::LeftButton);
    waitUntil([&] { return m_finished.has_value(); });
    ASSERT_TRUE(m_finished);
    // Leaving for the recipe counts as closing without a record, so nothing is saved. The stack
    // then holds the home page and the recipe's page.
    EXPECT_FALSE(m_finished->isValid());
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/recipe/flatbread"));
    EXPECT_EQ(router.stack().size(), 2);
}

TEST_F(NutritionCalculationSheet, ScreenshotsOfEachState)
{
    // Each block opens its own window, which disposes of the one before. A block that changes the
    // server's answer or the table's name undoes it at its end, because the following blocks and
    // the dark pass need both intact.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        {
            // With no reply the sheet stays in its loading state for as long as the picture takes.
            m_food.answer(HttpResponse::failing(HttpFailure::Stall));
            QWidget* over = window(1000, 820);
            AdaptiveSheet* sheet = openSheet(over, {std::nullopt, {row("a", "zqx leaf", "1", "cup")}, std::nullopt,
                                                       QStringLiteral("2")});
            // A short wait with the event loop running, so that pending layout and painting are
            // done before the picture is taken.
            QTest::qWait(60);
            saveScreenshot(over, themed("nutrition_sheet_loading", mode));
            sheet->finish();
            m_food.answer(HttpResponse::json(FoodServiceHarness::foods(
                {FoodServiceHarness::food(910001, "Zqx, root", 120, ",\"foodCategory\":\"Vegetables\"")})));
        }
        {
            QWidget* over = window(1000, 820);
            AdaptiveSheet* sheet = openSheet(over, pizza());
            Sheet* content = Sheet::in(sheet);
            waitUntil([&] { return content->autoView() == Sheet::AutoView::results; });
            QTest::qWait(60);
            saveScreenshot(over, themed("nutrition_sheet_results", mode));
            QTest::mouseClick(content->tabs(), Qt::LeftButton, {}, content->tabs()->tabRect(1).center());
            QTest::qWait(60);
            saveScreenshot(over, themed("nutrition_sheet_manual", mode));
            sheet->finish();
        }
        {
            // At 700 wide this is the bottom sheet form, while the other sheet states are taken at
            // 1000 as a dialog. The large amounts of butter and sugar are there to set off
            // warnings, which the expectation below confirms before the picture.
            QWidget* over = window(700, 820);
            AdaptiveSheet* sheet = openSheet(over, {std::nullopt,
                                                       {row("a", "butter", "400", "g"), row("b", "sugar", "300", "g"),
                                                           row("c", "flour", "100", "g")},
                                                       std::nullopt, QStringLiteral("8")});
            Sheet* content = Sheet::in(sheet);
            waitUntil([&] { return content->autoView() == Sheet::AutoView::results; });
            EXPECT_FALSE(content->resultsView()->warnings().isEmpty());
            QTest::qWait(60);
            saveScreenshot(over, themed("nutrition_sheet_warnings", mode));
            sheet->finish();
        }
        {
            m_food.raw().exec(QStringLiteral("ALTER TABLE recipe_links RENAME TO recipe_links_away"));
            QWidget* over = window(1000, 820);
            AdaptiveSheet* sheet = openSheet(over, pizza());
            Sheet* content = Sheet::in(sheet);
            waitUntil([&] { return content->autoView() == Sheet::AutoView::error; });
            QTest::qWait(60);
            saveScreenshot(over, themed("nutrition_sheet_error", mode));
            sheet->finish();
            m_food.raw().exec(QStringLiteral("ALTER TABLE recipe_links_away RENAME TO recipe_links"));
        }
        {
            QWidget* over = window(1000, 820);
            showNutritionTips(over);
            QTest::qWait(60);
            saveScreenshot(over, themed("nutrition_tips", mode));
        }
    }
}

// Hides the dialog of the same name, so the tests reach the real one through the Dialog alias.
class IngredientMatchDialog : public SheetFixture {
protected:
    using Dialog = ::quillmere::IngredientMatchDialog;
    // The debounce timer is handed over to the dialog, so the pointer returned through the last
    // parameter is borrowed and valid only as long as its new owner keeps the timer. It has to be
    // read before the move, which leaves the local pointer empty.
    Dialog* openDialog(QWidget* over, Dialog::Inputs inputs, ManualDebounceTimer** timer = nullptr)
    {
        auto debounce = std::make_unique<ManualDebounceTimer>();
        if (timer)
            *timer = debounce.get();
        AdaptiveSheet* sheet = Dialog::open(over, std::move(inputs), m_food.service(), std::move(debounce));
        connect(sheet);
        return sheet->findChild<Dialog*>();
    }
};

TEST_F(IngredientMatchDialog, ABlankNameShowsNoResultsAndAsksNothing)
{
    Dialog* dialog = openDialog(window(), {QStringLiteral("   "), QStringLiteral("   "), std::nullopt});
    ASSERT_TRUE(dialog);
    // Gives a search that was merely queued the chance to run, so that the empty request list
    // below means something.
    QApplication::processEvents();
    EXPECT_TRUE(dialog->results().isEmpty());
    EXPECT_FALSE(dialog->isSearching());
    EXPECT_FALSE(dialog->emptyLabel()->text().isEmpty());
    EXPECT_TRUE(m_food.server().requests().isEmpty());
}

TEST_F(IngredientMatchDialog, TypingQuicklyRunsOneSearchForTheWholeWordAfterThePause)
{
    ManualDebounceTimer* timer = nullptr;
    Dialog* dialog = openDialog(window(), {QStringLiteral("zqx root"), QStringLiteral("100 g zqx root"), std::nullopt}, &timer);
    // The search for the given name runs on opening without waiting for the timer. It has to be
    // over before the requests are cleared, or it would be counted with the typed ones.
    waitUntil([&] { return !dialog->isSearching(); });
    ASSERT_EQ(dialog->results().size(), 1);
    EXPECT_EQ(dialog->countLabel()->text(), QStringLiteral("1 results found"));
    m_food.server().clearRequests();
    dialog->searchField()->clear();
    QTest::keyClicks(dialog->searchField(), QStringLiteral("zqxleaf"));
    // Seven keystrokes and no request yet: nothing is sent until the test lets the timer elapse,
    // and then a single search goes out with the complete word.
    EXPECT_TRUE(m_food.server().requests().isEmpty());
    timer->elapse();
    ASSERT_TRUE(m_food.server().waitForRequests(1));
    waitUntil([&] { return !dialog->isSearching(); });
    ASSERT_EQ(m_food.server().requests().size(), 1);
    EXPECT_EQ(m_food.server().requests()[0].queryItem(u"query"), QStringLiteral("zqxleaf"));
    EXPECT_EQ(m_food.server().requests()[0].queryItem(u"limit"), QStringLiteral("20"));
    // Checked straight after the click with no wait, so clearing has to empty the results at once.
    QTest::mouseClick(dialog->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->results().isEmpty());
    EXPECT_FALSE(dialog->emptyLabel()->text().isEmpty()) << "the no-results text, not a spinner";
}

TEST_F(IngredientMatchDialog, PickingAFoodHandsItBack)
{
    Dialog* dialog = openDialog(window(), {QStringLiteral("zqx root"), QStringLiteral("zqx root"), std::nullopt});
    waitUntil([&] { return !dialog->resultCards().isEmpty(); });
    ASSERT_EQ(dialog->resultCards().size(), 1);
    EXPECT_TRUE(dialog->resultCards()[0]->text().contains(QStringLiteral("Vegetables · 120 cal per 100 g")));
    QTest::mouseClick(dialog->resultCards()[0], Qt::LeftButton);
    waitUntil([&] { return m_finished.has_value(); });
    ASSERT_TRUE(m_finished && m_finished->canConvert<IngredientEditResult>());
    const IngredientEditResult result = m_finished->value<IngredientEditResult>();
    EXPECT_FALSE(result.isManual);
    EXPECT_EQ(result.food->fdcId, 910001);
}

TEST_F(IngredientMatchDialog, ManualValuesNeedAMainNutrientAndHoldOnlyWhatWasTyped)
{
    Dialog* dialog = openDialog(window(), {QStringLiteral("zqx root"), QStringLiteral("zqx root"),
                                              NutritionData{.calories = 80.4, .protein = 7.5}});
    // The prefilled values are rounded to whole numbers, 80.4 to 80 and 7.5 to 8.
    EXPECT_EQ(dialog->manualField(0)->text(), QStringLiteral("80"));
    EXPECT_EQ(dialog->manualField(1)->text(), QStringLiteral("8"));
    dialog->tabs()->setCurrentIndex(1);
    dialog->manualField(0)->clear();
    dialog->manualField(1)->clear();
    // Fields 4 and 5 are not among the main nutrients, so values in these two alone are refused.
    QTest::keyClicks(dialog->manualField(4), QStringLiteral("3"));
    QTest::keyClicks(dialog->manualField(5), QStringLiteral("2"));
    QTest::mouseClick(dialog->applyManualButton(), Qt::LeftButton);
    ASSERT_TRUE(AppSnackbar::current());
    EXPECT_EQ(AppSnackbar::current()->message(),
        QStringLiteral("Enter calories or at least one of protein, carbohydrates and fat"));
    EXPECT_FALSE(m_finished);
    dialog->manualField(4)->clear();
    dialog->manualField(5)->clear();
    // Typed key by key: 1, then the a is dropped, 5, a point, 5, the second point is dropped, 1.
    // That leaves 15.51.
    QTest::keyClicks(dialog->manualField(0), QStringLiteral("1a5.5.1"));
    EXPECT_EQ(dialog->manualField(0)->text(), QStringLiteral("15.51")) << "the letter and second point are dropped";
    QTest::mouseClick(dialog->applyManualButton(), Qt::LeftButton);
    waitUntil([&] { return m_finished.has_value(); });
    ASSERT_TRUE(m_finished && m_finished->canConvert<IngredientEditResult>());
    // Compares the complete record, so a protein of 7.5 left over from the given nutrition, or a
    // zero in place of an empty field, would fail.
    EXPECT_EQ(m_finished->value<IngredientEditResult>().nutrition, (NutritionData{.calories = 15.51}));
}

// Either part may be missing and leaves no separator behind; with neither the text is empty.
// Energy of 52.5 is rounded to 53.
TEST_F(IngredientMatchDialog, FoodDetailsShowCategoryAndEnergyPer100Grams)
{
    UsdaFoodResult food;
    food.description = QStringLiteral("Zqx");
    EXPECT_EQ(Dialog::foodDetails(food), QString());
    food.nutrients = {{UsdaFoodResult::kEnergyKcal, 52.5}};
    EXPECT_EQ(Dialog::foodDetails(food), QStringLiteral("53 cal per 100 g"));
    food.foodCategory = QStringLiteral("Fruits");
    food.nutrients.clear();
    EXPECT_EQ(Dialog::foodDetails(food), QStringLiteral("Fruits"));
}

TEST_F(IngredientMatchDialog, Screenshots)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        QWidget* over = window(1000, 820);
        Dialog* dialog = openDialog(over, {QStringLiteral("zqx root"), QStringLiteral("100 g zqx root"),
                                              NutritionData{.calories = 120, .protein = 3}});
        waitUntil([&] { return !dialog->resultCards().isEmpty(); });
        QTest::qWait(60);
        saveScreenshot(over, themed("ingredient_match_search", mode));
        dialog->tabs()->setCurrentIndex(1);
        QTest::qWait(60);
        saveScreenshot(over, themed("ingredient_match_manual", mode));
    }
}

class LinkedRecipePicker : public SheetFixture {
protected:
    using Picker = ::quillmere::LinkedRecipePicker;
    Picker* openPicker(QWidget* over, QList<RecipeLinkInfo> links, std::optional<QString> selected, double scale)
    {
        // The apply callback records what it was given for the test to check. The one for opening
        // a recipe does nothing, since that path is tested through the sheet.
        Picker::Inputs inputs{QStringLiteral("dough"), std::move(links), std::move(selected), scale,
            [this](std::optional<QString> id, double s) { m_applied = std::pair(id, s); }, [](QString) {}};
        AdaptiveSheet* sheet = Picker::open(over, std::move(inputs));
        connect(sheet);
        return sheet->findChild<Picker*>();
    }
    // Three different kinds of link: one with its own scale of 0.5, one whose nutrition is not
    // valid JSON, and one whose servings text is more than a number.
    static QList<RecipeLinkInfo> links()
    {
        return {{recipe("dough", "Pizza Dough", "4", R"({"calories":812.4,"protein":40})"), 0.5},
            {recipe("flatbread", "Flatbread", std::nullopt, "{broken"), 1.0},
            {recipe("focaccia", "Focaccia", "2 loaves", R"({"calories":1500})"), 1.0}};
    }
    // The outer optional tells whether apply was called at all; the inner one is the chosen
    // recipe, which may itself be absent.
    std::optional<std::pair<std::optional<QString>, double>> m_applied;
};

TEST_F(LinkedRecipePicker, ChipsFollowPresetAndCustomScales)
{
    Picker* preset = openPicker(window(), links(), QStringLiteral("dough"), 0.5);
    // The chip at index 1 stands for 0.5 and the one at index 3 for 2.0, while the last is the
    // custom chip. The tests depend on that order.
    EXPECT_TRUE(preset->chips()[1]->isChecked());
    EXPECT_EQ(preset->chips().back()->text(), QStringLiteral("Custom"));
    EXPECT_FALSE(preset->chips().back()->isChecked());

    // The call to window() destroys the first picker, so preset must not be used from here on. 1.5
    // matches no preset, so the custom chip is checked and shows the scale instead of its usual
    // word.
    Picker* custom = openPicker(window(), links(), QStringLiteral("dough"), 1.5);
    EXPECT_TRUE(custom->isCustomScale());
    EXPECT_TRUE(custom->chips().back()->isChecked());
    EXPECT_EQ(custom->chips().back()->text(), QStringLiteral("1.5x"));
    AdaptiveSheet* entry = custom->openCustomScaleDialog();
    ASSERT_TRUE(entry);
    auto* field = entry->findChild<CustomScaleEntry*>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->field()->text(), QStringLiteral("1.5"));
    // A lone point is not a number and zero would wipe out the recipe's share. Both are refused
    // and leave the scale at 1.5, through the button here and through the direct call below.
    for (const char* refused : {".", "0"}) {
        field->field()->setText(QString::fromLatin1(refused));
        QTest::mouseClick(field->setButton(), Qt::LeftButton);
        EXPECT_EQ(custom->scale(), 1.5) << refused;
    }
    EXPECT_FALSE(custom->setCustomScaleText(QStringLiteral(".")));
    EXPECT_FALSE(custom->setCustomScaleText(QStringLiteral("0")));
    entry->finish();
    // Choosing a preset gives up the custom scale, and the last chip goes back to its plain label.
    QTest::mouseClick(custom->chips()[3], Qt::LeftButton);
    EXPECT_FALSE(custom->isCustomScale());
    EXPECT_EQ(custom->scale(), 2.0);
    EXPECT_EQ(custom->chips().back()->text(), QStringLiteral("Custom"));
}

TEST_F(LinkedRecipePicker, PreviewScalesTheTotalAndOffersToOpenARecipeWithoutNutrition)
{
    Picker* picker = openPicker(window(), links(), QStringLiteral("dough"), 0.5);
    ASSERT_TRUE(picker->countLabel());
    EXPECT_EQ(picker->countLabel()->text(), QStringLiteral("3 recipes linked"));
    ASSERT_EQ(picker->previewRows().size(), 4);
    // 812.4 * 0.5 = 406.2, shown as 406. The stored record holds just calories and protein, yet
    // the preview has four rows.
    EXPECT_EQ(picker->previewRows()[0], QStringLiteral("Calories 406 kcal"));
    EXPECT_FALSE(picker->openRecipeButton()->isVisibleTo(picker));
    // Flatbread's nutrition cannot be parsed and is treated like a missing one: a warning and the
    // open button take the place of the preview rows.
    QTest::mouseClick(picker->cards()[1], Qt::LeftButton);
    EXPECT_TRUE(picker->previewWarning()->isVisibleTo(picker));
    EXPECT_TRUE(picker->previewRows().isEmpty());
    EXPECT_TRUE(picker->openRecipeButton()->isVisibleTo(picker));
    EXPECT_EQ(picker->openRecipeButton()->text(), QStringLiteral("Open Flatbread"));
}

TEST_F(LinkedRecipePicker, ApplyingUnchangedHandsBackTheGivenChoice)
{
    // Both inputs differ from the defaults: focaccia is the last link, not the first, and 0.25 is
    // not the 1.0 stored with it. A picker that fell back on either would hand back something
    // else.
    Picker* picker = openPicker(window(), links(), QStringLiteral("focaccia"), 0.25);
    QTest::mouseClick(picker->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(m_applied);
    EXPECT_EQ(m_applied->first, QStringLiteral("focaccia"));
    EXPECT_EQ(m_applied->second, 0.25);
}

TEST_F(LinkedRecipePicker, OneLinkShowsNoCountAndOpensLower)
{
    // With nothing selected the first link is taken. The narrow window gives the draggable sheet
    // form, whose starting height the last check reads: 0.65 for one link, against 0.85 for three.
    Picker* picker = openPicker(window(600, 800), {links().front()}, std::nullopt, 1.0);
    EXPECT_FALSE(picker->countLabel());
    EXPECT_EQ(picker->selectedId(), QStringLiteral("dough"));
    EXPECT_EQ(Picker::initialExtent(1), 0.65);
    EXPECT_EQ(Picker::initialExtent(3), 0.85);
    auto* draggable = picker->window()->findChild<AdaptiveDraggableSheet*>();
    ASSERT_TRUE(draggable);
    EXPECT_DOUBLE_EQ(draggable->extent(), 0.65);
}

TEST_F(LinkedRecipePicker, Screenshots)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        QWidget* over = window(1000, 820);
        // The picker that is returned is not needed here. The later calls to window() in this pass
        // dispose of it along with its window.
        openPicker(over, {links().front()}, std::nullopt, 1.0);
        QTest::qWait(60);
        saveScreenshot(over, themed("linked_recipe_picker_one", mode));
        over = window(1000, 820);
        openPicker(over, links(), QStringLiteral("dough"), 0.5);
        QTest::qWait(60);
        saveScreenshot(over, themed("linked_recipe_picker_several", mode));
        over = window(1000, 820);
        // Flatbread is preselected with a scale that is no preset, so the picture shows the custom
        // scale entry above a picker whose recipe has no usable nutrition.
        Picker* custom = openPicker(over, links(), QStringLiteral("flatbread"), 1.5);
        custom->openCustomScaleDialog();
        QTest::qWait(60);
        saveScreenshot(over, themed("linked_recipe_picker_custom", mode));
    }
}

} // namespace nutrition_sheet_test
} // namespace quillmere
