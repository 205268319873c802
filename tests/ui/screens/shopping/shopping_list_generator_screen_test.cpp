// The shopping-list wizard in the shell over a real library file: the launch and its overlay,
// a caller that leaves, a failing resolution, the pages and their progress, the exit question,
// the selection page's ticks, scales, pantry marks and links, the review and its add in one
// write, a failed add, and screenshots of each state in both themes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "database/shopping_dao.h"
#include "platform/preference_store.h"
#include "providers/database_providers.h"
#include "services/shopping/pantry_service.h"
#include "ui/shell_fixture.h"
#include "support/screenshot.h"
#include "support/wizard_library.h"
#include "ui/screens/shopping/generator_loading_overlay.h"
#include "ui/screens/shopping/shopping_list_generator_launch.h"
#include "ui/screens/shopping/shopping_list_generator_screen.h"
#include "ui/screens/shopping/wizard_bottom_bar.h"
#include "ui/screens/shopping/wizard_conflict_card.h"
#include "ui/screens/shopping/wizard_conflict_page.h"
#include "ui/screens/shopping/wizard_ingredient_row.h"
#include "ui/screens/shopping/wizard_linked_row.h"
#include "ui/screens/shopping/wizard_list_destination_picker.h"
#include "ui/screens/shopping/wizard_meal_plan_card.h"
#include "ui/screens/shopping/wizard_recipe_card.h"
#include "ui/screens/shopping/wizard_review_page.h"
#include "ui/screens/shopping/wizard_scale_selector.h"
#include "ui/screens/shopping/wizard_selection_page.h"
#include "ui/screens/shopping/wizard_tap_row.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/screens/screen_registry.h"

using namespace quillmere;
using namespace quillmere::test;

namespace generator_screen_test {

using Screen = quillmere::ShoppingListGeneratorScreen;

// Fixture for the wizard tests. Inside this namespace its name hides the product class of the same
// name, which is why the tests reach the widget through the Screen alias. A test fills the library
// through m_lib, launches from m_caller, then drives the pages by clicking their widgets and reads
// results from the model, the toast or the database.
class ShoppingListGeneratorScreen : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
        // One awaited round trip proves that the database answers queries before WizardLibrary is
        // built on it.
        await(db().customSelect(QStringLiteral("SELECT 1")));
        // The window owns the caller. A test may still delete it early, because a destroyed
        // QObject removes itself from its parent.
        m_caller = new QWidget(m_window.get());
        m_lib = std::make_unique<WizardLibrary>(db());
    }
    // The toast goes first and pending events run while the window and context still exist; the
    // base class takes its turn last.
    void TearDown() override
    {
        AppSnackbar::dismiss();
        settle();
        ShellTest::TearDown();
    }

    AppDatabase& db() { return m_context->database().database(); }

    // Pasta with a sauce that links to two recipes, and a plain salad.
    void addConflictLibrary()
    {
        // The position in this list is the line index that link() and lineId() take: sauce is 0,
        // spaghetti 1, salt 2. A nullptr stands for a line without a unit.
        m_lib->addRecipe(QStringLiteral("pasta"), QStringLiteral("Pasta Night"),
            {{"1", nullptr, "sauce"}, {"1", "lb", "spaghetti"}, {"1", "tsp", "salt"}});
        m_lib->addRecipe(QStringLiteral("red"), QStringLiteral("Red Sauce"), {{"2", "cup", "tomatoes"}, {"2", "clove", "garlic"}});
        m_lib->addRecipe(QStringLiteral("green"), QStringLiteral("Pesto"), {{"1", "cup", "basil"}, {"2", "tbsp", "olive oil"}});
        m_lib->link(QStringLiteral("pasta"), 0, QStringLiteral("red"));
        m_lib->link(QStringLiteral("pasta"), 0, QStringLiteral("green"), 1.5);
    }
    // A pie whose crust is a linked recipe, and a plain salad.
    void addPieLibrary()
    {
        m_lib->addRecipe(QStringLiteral("pie"), QStringLiteral("Apple Pie"),
            {{"1", nullptr, "crust"}, {"6", nullptr, "apples"}, {"1", "cup", "sugar"}, {"1", "tsp", "salt"}});
        m_lib->addRecipe(QStringLiteral("crust"), QStringLiteral("Butter Crust"),
            {{"2", "cup", "flour"}, {"1", "cup", "butter"}, {"1", "pinch", "salt"}});
        m_lib->link(QStringLiteral("pie"), 0, QStringLiteral("crust"));
    }

    // Runs a launch to its end and returns the wizard, or nullptr when the launch opened nothing,
    // so callers check the result before using it.
    Screen* launchOne(const QString& id, double scale = 1.0)
    {
        auto task = launchShoppingListGenerator(m_caller, *m_context, id, scale);
        await(std::move(task));
        settle();
        return screen();
    }
    // Takes the first wizard found in the window. A test that launches more than once has to
    // delete the old one first, or it could get that one back.
    Screen* screen() const { return m_window->findChild<Screen*>(); }

    // Keeps the database worker busy, so a read started now waits for it.
    QCoro::Task<void> holdDatabase(int ms)
    {
        // The sleep runs inside the database job, not on the test's thread, so the window keeps
        // handling events meanwhile. It has to be started before the launch it should delay.
        return db().run([ms](SqliteConnection&) { QThread::msleep(ulong(ms)); });
    }

    // Returns the visible sheet, or nullptr when none is showing. Hidden sheets are passed over,
    // so one that was closed but not yet destroyed does not count as open.
    AdaptiveSheet* dialog() const
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }
    // Clicks a button of the open dialog, found by its object name. A failed ASSERT here leaves
    // only this helper, not the calling test, which carries on with the failure recorded.
    void answer(const char* button)
    {
        AdaptiveSheet* sheet = dialog();
        ASSERT_NE(sheet, nullptr);
        auto* target = sheet->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(target, nullptr);
        target->click();
        settle();
    }
    // Gives an empty string when no toast is up, so an isEmpty() check means that nothing was
    // announced.
    QString toastText() const
    {
        SnackbarToast* toast = AppSnackbar::current();
        return toast ? toast->message() : QString();
    }
    int progress(Screen* s) const { return s->progressBar()->value(); }
    // A click() on a disabled button does nothing, so the enabled check turns a silent no-op into
    // a failure at the right place.
    void clickBottom(WizardBottomBar* bar)
    {
        ASSERT_TRUE(bar->button()->isEnabled());
        bar->button()->click();
        settle();
    }
    // Takes one picture per theme, each from a newly launched wizard, so what prepare does in the
    // light theme does not carry over to the dark one. The library callback runs on every call and
    // must cope with being called again on the same database.
    void shoot(const QString& name, const std::function<void(Screen*)>& prepare,
        const std::function<void()>& library)
    {
        library();
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            // The theme is set before the launch, so the wizard is built under it rather than
            // recoloured afterwards.
            apply(AppColorTheme::quillmere, mode);
            settle();
            Screen* s = launchOne(m_shotRecipe, m_shotScale);
            ASSERT_NE(s, nullptr);
            // Lists load separately from the launch. Without this wait a review picture could be
            // taken before the destinations are known.
            waitUntil([&] { return s->model().lists().has_value(); });
            prepare(s);
            settle();
            // The tick marks fade for 200 ms.
            QTest::qWait(260);
            const QString path = saveScreenshot(m_window.get(),
                QStringLiteral("shopping_wizard_%1_%2").arg(name, mode == ThemeMode::light ? u"light" : u"dark"));
            EXPECT_FALSE(path.isEmpty());
            // The wizard is closed by hand instead of through its exit question: the closer is
            // cleared, the widget deleted, and then the router is sent home. The next launchOne
            // then finds only the new screen.
            s->setCloser({});
            delete s;
            m_router.go(QStringLiteral("/"));
            settle();
        }
    }

    std::unique_ptr<WizardLibrary> m_lib;
    QWidget* m_caller = nullptr;
    // shoot() reads these two at each launch, so a test changes them between calls to photograph
    // another recipe or scale.
    QString m_shotRecipe = QStringLiteral("pasta");
    double m_shotScale = 1.0;
};

TEST_F(ShoppingListGeneratorScreen, LaunchDimsTheWindowWhileResolvingThenOpensTheWizardAtTheScale)
{
    addPieLibrary();
    // The resolver's reads queue behind this 400 ms job, which keeps the overlay up long enough to
    // be examined after settle(). The hold has to come before the launch.
    auto hold = holdDatabase(400);
    auto task = launchShoppingListGenerator(m_caller, *m_context, QStringLiteral("pie"), 2.0);
    settle();
    auto* overlay = m_window->findChild<GeneratorLoadingOverlay*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->geometry(), m_window->rect());
    EXPECT_EQ(GeneratorLoadingOverlay::kScrim, 0x42000000u);
    EXPECT_TRUE(overlay->findChildren<QLabel*>().isEmpty());
    // Whatever lies under a point of the window, the layer takes its clicks.
    for (const QPoint point : {QPoint(20, 20), QPoint(600, 400), QPoint(1180, 780)}) {
        // childAt() gives the deepest widget at the point, so a hit on something inside the
        // overlay counts as well. A null hit fails the check.
        QWidget* hit = m_window->childAt(point);
        EXPECT_TRUE(hit == overlay || overlay->isAncestorOf(hit)) << point.x();
    }
    await(std::move(task));
    settle();
    EXPECT_EQ(m_window->findChild<GeneratorLoadingOverlay*>(), nullptr);
    Screen* s = screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pages()->currentWidget(), s->selectionPage());
    // The pie has no conflict, so the wizard has two pages and the first one stands at half of
    // 1000.
    EXPECT_EQ(progress(s), 500);
    WizardRecipeCard* card = s->selectionPage()->card(0);
    EXPECT_TRUE(card->countLine()->text().contains(u"2.0x"));
    // Rows count only the plain lines. The crust is a linked line, so apples are row 0 and sugar
    // is row 1: 1 cup at 2.0 reads 2 cup.
    EXPECT_EQ(card->ingredientRow(1)->amountText(), u"2 cup");
}

TEST_F(ShoppingListGeneratorScreen, CallerThatLeftWhileResolvingGetsNothing)
{
    addPieLibrary();
    auto hold = holdDatabase(300);
    const qsizetype pages = m_router.stack().size();
    auto task = launchShoppingListGenerator(m_caller, *m_context, QStringLiteral("pie"), 1.0);
    // The caller dies while the resolver is still waiting on the held database. The launch then
    // has to finish without touching it, and must push no page, leave no overlay and show no
    // toast.
    delete m_caller;
    await(std::move(task));
    settle();
    EXPECT_EQ(m_router.stack().size(), pages);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(m_window->findChild<GeneratorLoadingOverlay*>(), nullptr);
    EXPECT_TRUE(toastText().isEmpty());
}

TEST_F(ShoppingListGeneratorScreen, ResolverFailureSaysSoAndOpensNothing)
{
    addPieLibrary();
    // With the database closed the resolver's read fails. The awaited launch still ends normally,
    // having removed its overlay and reported the failure in a toast.
    db().close();
    auto task = launchShoppingListGenerator(m_caller, *m_context, QStringLiteral("pie"), 1.0);
    await(std::move(task));
    settle();
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(m_window->findChild<GeneratorLoadingOverlay*>(), nullptr);
    EXPECT_EQ(toastText(), u"Your library is no longer open. Restart Quillmere and try again.");
}

TEST_F(ShoppingListGeneratorScreen, MealPlanLaunchListsASharedSubRecipeUnderEachRecipe)
{
    addPieLibrary();
    m_lib->addRecipe(QStringLiteral("tart"), QStringLiteral("Pear Tart"), {{"1", nullptr, "crust"}, {"3", nullptr, "pears"}});
    m_lib->link(QStringLiteral("tart"), 0, QStringLiteral("crust"));
    auto task = launchShoppingListGeneratorFromMealPlan(m_caller, *m_context, {QStringLiteral("pie"), QStringLiteral("tart")});
    await(std::move(task));
    settle();
    Screen* s = screen();
    ASSERT_NE(s, nullptr);
    // The cards are pie 0, tart 1, the pie's crust 2 and the tart's crust 3. Ingredients count
    // plain lines only: 3 for the pie, 1 for the tart and 3 for each crust, which makes 10.
    ASSERT_EQ(s->selectionPage()->cardCount(), 4);
    EXPECT_EQ(s->selectionPage()->countLine()->text(), u"4 recipes • 10 ingredients selected");
    // Unticking the crust's flour under the pie leaves the tart's crust as it was.
    s->model().expand(2);
    s->selectionPage()->refresh();
    settle();
    QTest::mouseClick(s->selectionPage()->card(2)->ingredientRow(0), Qt::LeftButton);
    EXPECT_FALSE(s->selectionPage()->card(2)->ingredientRow(0)->isTicked());
    // Both crusts share the same line ids, so a selection is kept by card index and line id
    // together. The line id alone would untick both.
    EXPECT_TRUE(s->model().isSelected(3, WizardLibrary::lineId(QStringLiteral("crust"), 0)));
}

TEST_F(ShoppingListGeneratorScreen, ConflictPageLeadsToSelectionWithTheProgressBarFollowing)
{
    addConflictLibrary();
    Screen* s = launchOne(QStringLiteral("pasta"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pages()->currentWidget(), s->conflictPage());
    EXPECT_EQ(progress(s), 333);
    WizardBottomBar* bar = s->conflictPage()->bottomBar();
    EXPECT_EQ(bar->text(), u"Select recipes for all ingredients");
    EXPECT_FALSE(bar->button()->isEnabled());
    // Both candidates are ticked, and one choice does not replace the other: the selection page
    // then has three cards, for the pasta and its two sauces.
    QTest::mouseClick(s->conflictPage()->card(0)->tile(0), Qt::LeftButton);
    QTest::mouseClick(s->conflictPage()->card(0)->tile(1), Qt::LeftButton);
    EXPECT_EQ(bar->text(), u"Continue");
    clickBottom(bar);
    // Leaving the conflict page is waited for, whereas the step to the review page is checked
    // straight after the click.
    ASSERT_TRUE(waitUntil([&] { return s->pages()->currentWidget() == s->selectionPage(); }));
    // On the conflict page the bar stood at 333, the first of three pages. Once the conflicts are
    // settled two pages remain, so selection reads 500 and review 1000.
    EXPECT_EQ(progress(s), 500);
    EXPECT_EQ(s->selectionPage()->cardCount(), 3);
    clickBottom(s->selectionPage()->bottomBar());
    EXPECT_EQ(s->pages()->currentWidget(), s->reviewPage());
    EXPECT_EQ(progress(s), 1000);
    // After the conflicts the selection page is the first: back from it asks to exit.
    s->closeButton()->click();
    settle();
    EXPECT_EQ(s->pages()->currentWidget(), s->selectionPage());
    EXPECT_EQ(dialog(), nullptr);
    s->closeButton()->click();
    settle();
    EXPECT_NE(dialog(), nullptr);
    answer("choiceDialogDecline");
}

TEST_F(ShoppingListGeneratorScreen, ExitQuestionKeepsTheWizardUnlessExitIsChosen)
{
    addPieLibrary();
    Screen* s = launchOne(QStringLiteral("pie"));
    ASSERT_NE(s, nullptr);
    // A QPointer turns null when the screen is destroyed, so the test can ask whether the wizard
    // survived without touching a dead object.
    QPointer<Screen> alive(s);
    s->closeButton()->click();
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->findChild<QLabel*>(QStringLiteral("choiceDialogTitle"))->text(), u"Exit Shopping List Generator?");
    answer("choiceDialogDecline");
    EXPECT_TRUE(alive);
    s->closeButton()->click();
    settle();
    // A click in the sheet's corner, away from both buttons, dismisses the question and counts as
    // staying.
    QTest::mouseClick(dialog(), Qt::LeftButton, {}, QPoint(4, 4));
    settle();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(alive);
    s->closeButton()->click();
    settle();
    answer("choiceDialogConfirm");
    settle();
    EXPECT_FALSE(alive);
    // Leaving through the question writes nothing to the default list.
    EXPECT_TRUE(await(ShoppingDao(db()).getItemsForList(QStringLiteral("list_default"))).isEmpty());
}

TEST_F(ShoppingListGeneratorScreen, TheCloseGlyphIsDrawnInTheThemesInkInLightAndDark)
{
    addPieLibrary();
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        SCOPED_TRACE(mode == ThemeMode::light ? "light" : "dark");
        apply(AppColorTheme::quillmere, mode);
        settle();
        Screen* s = launchOne(QStringLiteral("pie"));
        ASSERT_NE(s, nullptr);
        const QImage glyph = s->closeButton()->icon().pixmap(22).toImage();
        // The most opaque pixel of the glyph carries its colour.
        QColor ink(0, 0, 0, 0);
        // Edge pixels are blended and only partly opaque, so their colour is unreliable. The
        // search starts from a fully transparent ink, which the first visible pixel replaces.
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                if (const QColor c = glyph.pixelColor(x, y); c.alpha() > ink.alpha())
                    ink = c;
        const QColor expected = appColors(s).ink;
        // Only lightness is compared, on a scale of 0 to 255, with some room for rendering
        // differences. A glyph in the other theme's ink would be far outside it if the two inks
        // are light and dark opposites.
        EXPECT_LT(std::abs(ink.lightness() - expected.lightness()), 24) << ink.name().toStdString();
        EXPECT_EQ(s->closeButton()->accessibleName(), u"Close");
        s->setCloser({});
        delete s;
        m_router.go(QStringLiteral("/"));
        settle();
    }
}

TEST_F(ShoppingListGeneratorScreen, SelectionShowsPantryScalesAndLinks)
{
    addPieLibrary();
    // The pantry is filled before the launch, so the match is there for the wizard to find when it
    // opens.
    ASSERT_TRUE(m_context->pantry().addItem(QStringLiteral("salt")).ok);
    Screen* s = launchOne(QStringLiteral("pie"));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(waitUntil([&] { return s->model().isPantryMatch(WizardLibrary::lineId(QStringLiteral("pie"), 3)); }));
    settle();
    WizardRecipeCard* pie = s->selectionPage()->card(0);
    WizardIngredientRow* salt = pie->ingredientRow(2);
    EXPECT_EQ(salt->nameText(), u"salt");
    EXPECT_FALSE(salt->isTicked());
    EXPECT_TRUE(salt->showsPantryBadge());
    // A pantry match is unticked by the wizard, not by the user, so it gets a badge instead of the
    // strike.
    EXPECT_FALSE(salt->isStruckThrough());
    EXPECT_EQ(pie->countLine()->text().contains(u"2/3 ingredients"), true);

    // An unticked plain row is struck; "All" ticks the pantry match too.
    QTest::mouseClick(pie->ingredientRow(0), Qt::LeftButton);
    EXPECT_TRUE(pie->ingredientRow(0)->isStruckThrough());
    pie->allButton()->click();
    EXPECT_TRUE(salt->isTicked());
    // All three plain lines of the pie are ticked again, while the crust has flour and butter
    // ticked and its salt left out as a pantry match: 3 + 2 = 5.
    EXPECT_EQ(s->selectionPage()->bottomBar()->text(), u"Review & Add (5 items)");

    // Half the pie: 1 cup of sugar reads ½ cup; the crust keeps 1×.
    pie->scaleSelector()->chip(0)->click();
    EXPECT_EQ(pie->scaleSelector()->selectedChip(), 0);
    EXPECT_EQ(pie->ingredientRow(1)->amountText(), u"½ cup");
    WizardRecipeCard* crust = s->selectionPage()->card(1);
    EXPECT_EQ(crust->scaleSelector()->selectedChip(), 1);
    EXPECT_TRUE(crust->countLine()->text().contains(u"linked"));
    EXPECT_TRUE(crust->body()->isHidden());

    // The crust's link opens its card.
    QTest::mouseClick(pie->linkedRow(0)->linkLine(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(s->model().isExpanded(1));
    EXPECT_FALSE(crust->body()->isHidden());

    // The button counts ticks across all cards, so both cards must be cleared before it is
    // disabled.
    pie->noneButton()->click();
    crust->noneButton()->click();
    EXPECT_FALSE(s->selectionPage()->bottomBar()->button()->isEnabled());
}

TEST_F(ShoppingListGeneratorScreen, ReviewWithoutListsNeedsANameAndAddsInOneWrite)
{
    addPieLibrary();
    // The default list is removed before the launch so that the wizard loads an empty set of
    // lists.
    await(ShoppingDao(db()).deleteList(QStringLiteral("list_default")));
    Screen* s = launchOne(QStringLiteral("pie"));
    ASSERT_NE(s, nullptr);
    // lists() is an optional: without a value it is still loading, while an empty value means
    // there are none. The test needs the second case.
    ASSERT_TRUE(waitUntil([&] { return s->model().lists().has_value(); }));
    // Clearing the crust leaves the pie's three plain lines, and a recipe with nothing ticked
    // drops out of the review's recipe count.
    s->selectionPage()->card(1)->noneButton()->click();
    clickBottom(s->selectionPage()->bottomBar());
    WizardReviewPage* review = s->reviewPage();
    EXPECT_EQ(review->countLine()->text(), u"3 items from 1 recipe");
    EXPECT_TRUE(review->destinationPicker()->listChips().isEmpty());
    EXPECT_EQ(review->destinationPicker()->newListChip()->text(), u"Create new list");
    EXPECT_FALSE(review->bottomBar()->button()->isEnabled());
    review->destinationPicker()->newListChip()->click();
    settle();
    ASSERT_FALSE(review->destinationPicker()->nameField()->isHidden());
    // The spaces around the name are deliberate: the stored list name is checked below as plain
    // "Party".
    QTest::keyClicks(review->destinationPicker()->nameField(), QStringLiteral("  Party  "));
    EXPECT_TRUE(review->bottomBar()->button()->isEnabled());
    EXPECT_EQ(review->bottomBar()->text(), u"Add 3 items to list");
    EXPECT_EQ(review->mealPlanCard()->dateText(), u"Today");
    // The planner shows the meal, so the choice is on and open.
    EXPECT_TRUE(review->mealPlanCard()->toggle()->isChecked());
    EXPECT_TRUE(review->mealPlanCard()->toggle()->isEnabled());
    EXPECT_TRUE(review->mealPlanCard()->toolTip().isEmpty());
    QPointer<Screen> alive(s);
    clickBottom(review->bottomBar());
    // A successful add closes the wizard by itself, so the vanished screen is the sign that the
    // write is done.
    ASSERT_TRUE(waitUntil([&] { return !alive; }));
    EXPECT_EQ(toastText(), u"Added 3 items to your shopping list \u00b7 Added 1 recipe to meal plan");
    // The toast leads to the shopping screen.
    ASSERT_NE(AppSnackbar::current()->actionButton(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->actionButton()->text(), u"View List");
    // RawSqlite opens the library by its file path, so these checks see what reached the file, not
    // what the wizard's model believes.
    RawSqlite raw(db().filePath());
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT name FROM shopping_lists")).toString(), u"Party");
    EXPECT_EQ(raw.count(QStringLiteral("shopping_list_items")), 3);
    EXPECT_EQ(raw.count(QStringLiteral("meal_plans")), 1);
    // The wizard is already gone at this point, so the toast's action has to work without it.
    AppSnackbar::current()->actionButton()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), u"/shopping");
}

TEST_F(ShoppingListGeneratorScreen, FailedAddKeepsEveryChoiceAndSaysWhy)
{
    addPieLibrary();
    Screen* s = launchOne(QStringLiteral("pie"));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(waitUntil([&] { return s->model().lists().has_value(); }));
    // Chip 2 is the 2.0 scale. A value other than the default shows at the end that the choice
    // outlived the failure.
    s->selectionPage()->card(0)->scaleSelector()->chip(2)->click();
    clickBottom(s->selectionPage()->bottomBar());
    RawSqlite raw(db().filePath());
    // The trigger aborts each insert into the items table, so the add fails inside the database,
    // after the wizard has accepted the request.
    raw.exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON shopping_list_items BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    clickBottom(s->reviewPage()->bottomBar());
    ASSERT_TRUE(waitUntil([&] { return !s->model().isAdding(); }));
    settle();
    EXPECT_EQ(toastText(), u"Something went wrong: This change was refused, so nothing was saved.")
        << "the trigger's own words stay in the log";
    EXPECT_EQ(raw.count(QStringLiteral("shopping_list_items")), 0);
    EXPECT_EQ(s->pages()->currentWidget(), s->reviewPage());
    EXPECT_EQ(s->model().wizardScale(0), 2.0);
    // An enabled button means the same add can be tried again.
    EXPECT_TRUE(s->reviewPage()->bottomBar()->button()->isEnabled());
}

TEST_F(ShoppingListGeneratorScreen, Screenshots)
{
    // shoot() calls the library callback each time, so this flag keeps the recipes from being
    // added twice under the same ids.
    bool once = false;
    auto library = [&] {
        if (!once) {
            addConflictLibrary();
            addPieLibrary();
            for (int i = 0; i < 40; ++i)
                m_lib->addRecipe(QStringLiteral("many%1").arg(i), QStringLiteral("Weeknight Dish %1").arg(i + 1),
                    {{"1", "cup", "rice"}, {"2", nullptr, "carrots"}});
            once = true;
        }
    };
    m_window->resize(1000, 760);
    shoot(QStringLiteral("conflicts"), [](Screen* s) {
        QTest::mouseClick(s->conflictPage()->card(0)->tile(1), Qt::LeftButton);
    }, library);
    m_shotRecipe = QStringLiteral("pie");
    // Added after the conflict pictures, so only the shots from here on can show a pantry mark.
    ASSERT_TRUE(m_context->pantry().addItem(QStringLiteral("salt")).ok);
    shoot(QStringLiteral("selection"), [&](Screen* s) {
        waitUntil([&] { return s->model().isPantryMatch(WizardLibrary::lineId(QStringLiteral("pie"), 3)); });
        s->selectionPage()->card(0)->ingredientRow(1)->refresh();
        QTest::mouseClick(s->selectionPage()->card(0)->ingredientRow(0), Qt::LeftButton);
        s->selectionPage()->card(0)->scaleSelector()->chip(2)->click();
    }, library);
    shoot(QStringLiteral("review"), [&](Screen* s) { clickBottom(s->selectionPage()->bottomBar()); },
        library);
    shoot(QStringLiteral("review_new_list"), [&](Screen* s) {
        clickBottom(s->selectionPage()->bottomBar());
        s->reviewPage()->destinationPicker()->newListChip()->click();
        QTest::keyClicks(s->reviewPage()->destinationPicker()->nameField(), QStringLiteral("Weekend Party"));
    }, library);
    shoot(QStringLiteral("adding"), [&](Screen* s) {
        clickBottom(s->selectionPage()->bottomBar());
        // The adding state is set by hand, with no write started, so it stays still for the
        // picture. The refresh() after it makes the page show it.
        s->model().setAdding(true);
        s->reviewPage()->refresh();
    }, library);
    // Forty recipes are passed against a limit of 30, so the wizard has to cut the list and show
    // its notice. They exist because the earlier shoot() calls filled the library.
    auto many = [&] {
        QStringList ids;
        for (int i = 0; i < 40; ++i)
            ids.append(QStringLiteral("many%1").arg(i));
        return ids;
    };
    // shoot() launches a single recipe, so the meal plan launch needs a loop of its own with the
    // same closing steps.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        auto task = launchShoppingListGeneratorFromMealPlan(m_caller, *m_context, many());
        await(std::move(task));
        settle();
        Screen* s = screen();
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->selectionPage()->notice()->isHidden());
        EXPECT_TRUE(s->selectionPage()->notice()->text().contains(u"Reached maximum of 30 recipes"));
        QTest::qWait(260);
        EXPECT_FALSE(saveScreenshot(m_window.get(),
            QStringLiteral("shopping_wizard_selection_limit_%1").arg(mode == ThemeMode::light ? u"light" : u"dark"))
                         .isEmpty());
        s->setCloser({});
        delete s;
        m_router.go(QStringLiteral("/"));
        settle();
    }
}

} // namespace generator_screen_test
