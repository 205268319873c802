// The shopping categories page over a real library file: the aisles' list with its reorder,
// add, rename and delete, the ingredient mappings with their picker, and what a failed write
// leaves.
#include "../../shell_fixture.h"

#include "database/shopping_dao.h"
#include "database/user_ingredient_mappings_dao.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "support/journal_rows.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/settings/ingredient_mapping_delegate.h"
#include "ui/screens/settings/ingredient_mapping_dialog.h"
#include "ui/screens/settings/ingredient_mappings_model.h"
#include "ui/screens/settings/ingredient_mappings_tab.h"
#include "ui/screens/settings/manage_shopping_categories_screen.h"
#include "ui/screens/settings/shopping_categories_model.h"
#include "ui/screens/settings/shopping_categories_tab.h"
#include "ui/screens/settings/shopping_category_delegate.h"
#include "ui/widgets/name_dialog.h"
#include "ui/screens/settings/shopping_category_picker_sheet.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/dialog_footer.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/clickable.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace manage_shopping_categories_test {

using Screen = quillmere::ManageShoppingCategoriesScreen;

// The fixture has the same name as the screen it tests and hides it inside this namespace, which
// is why the tests write Screen for the widget. Every test works on the library file behind
// m_context, so results can be checked both in the models and in the stored rows.
class ManageShoppingCategoriesScreen : public ShellTest {
protected:
    // registerScreens uses the context, so the base set-up goes first. The pages must be
    // registered before open() pushes the route, or there would be no screen to find.
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
    }

    // The snackbar is reached through static functions and so is shared between tests. It is
    // dismissed while the window still stands, and a message from one test cannot show up in the
    // next.
    void TearDown() override
    {
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    // Can return null after recording a failure: gtest's ASSERT macros need a function returning
    // void, so this one uses EXPECT and leaves the stopping to the caller.
    Screen* open(int windowWidth = 1200, int windowHeight = 800)
    {
        m_window->resize(windowWidth, windowHeight);
        m_router.push(routeLocation(Route::ManageShoppingCategories));
        settle();
        auto* screen = m_window->findChild<Screen*>();
        EXPECT_NE(screen, nullptr);
        // Both tabs load after the page appears. Without this wait the row counts could be read
        // from models that are still empty.
        if (screen)
            EXPECT_TRUE(waitUntil([&] { return !screen->categoriesTab()->isLoading() && screen->mappingsTab()->hasLoaded(); }));
        return screen;
    }

    // Gives the first visible sheet, whatever it holds. Null is the tests' sign that no dialog is
    // open; a hidden sheet still in the widget tree does not count.
    AdaptiveSheet* sheet() const
    {
        for (AdaptiveSheet* shown : m_window->findChildren<AdaptiveSheet*>()) {
            if (shown->isVisible())
                return shown;
        }
        return nullptr;
    }

    // The content of any sheet on screen: a sheet opened from a dialog stands beside it.
    template <typename Content>
    Content* sheetContent() const
    {
        for (AdaptiveSheet* shown : m_window->findChildren<AdaptiveSheet*>()) {
            // A hidden sheet gives null here, as does a visible one without this content, and the
            // search goes on to the next sheet.
            if (Content* content = shown->isVisible() ? shown->findChild<Content*>() : nullptr)
                return content;
        }
        return nullptr;
    }

    // The badge, pill and delete button are areas inside a list row and not widgets, so a test
    // cannot click them directly. The caller's function turns the row's rectangle into the area
    // wanted, and the click goes to that area's centre.
    void clickIn(QListView* list, int row, const std::function<QRect(const QRect&)>& where)
    {
        list->scrollTo(list->model()->index(row, 0));
        settle();
        // The rectangle is in viewport coordinates and changes with scrolling, so it is read only
        // after the scroll has settled.
        const QRect rowRect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where(rowRect).center());
        settle();
    }

    // Waits for the tab to read the aisles again after a write.
    static bool reloaded(ShoppingCategoriesTab* tab, int before)
    {
        // The caller must read the counter before starting the write. With a count from before, a
        // load that finishes early is still noticed; a count taken after the write could already
        // include it, and the wait would run out.
        return waitUntil([&] { return tab->loadsFinished() > before; });
    }

    QList<QVariantList> storedOrders()
    {
        // The id settles ties, so two readings of the same data give the same list even where
        // positions are equal.
        return rawRows(QStringLiteral("SELECT id, sort_order FROM shopping_categories ORDER BY sort_order, id"));
    }

    // Reads the library by its file path and not through the DAOs, so the checks see what was
    // stored and not what a model believes.
    QList<QVariantList> rawRows(const QString& sql) { return RawSqlite(m_context->database().database().filePath()).rows(sql); }

    // These are the stored names. The text a row displays can differ: a seeded aisle stored as
    // "Canned Goods" reads "Canned Goods & Soups".
    static QStringList names(const ShoppingCategoriesModel* model)
    {
        QStringList list;
        for (const ShoppingCategory& category : model->categories())
            list.append(category.name);
        return list;
    }
};

TEST_F(ManageShoppingCategoriesScreen, ListsTheSeededAislesInSortOrderWithinTheContentWidth)
{
    Screen* screen = open(1400);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->tabBar()->tabText(Screen::Categories), QStringLiteral("Categories"));
    EXPECT_EQ(screen->tabBar()->tabText(Screen::Mappings), QStringLiteral("Ingredient Mappings"));
    const ShoppingCategoriesModel* model = screen->categoriesTab()->model();
    // With 23 aisles the last index is 22, so pantry at 21 comes directly before other.
    ASSERT_EQ(model->rowCount(), 23);
    EXPECT_EQ(model->categories().first().id, QStringLiteral("produce"));
    EXPECT_EQ(model->categories().at(21).id, QStringLiteral("pantry"));
    EXPECT_EQ(model->categories().last().id, QStringLiteral("other"));
    // A seeded aisle under its seeded name reads as the catalogue words it.
    EXPECT_EQ(model->categories().at(9).name, QStringLiteral("Canned Goods"));
    EXPECT_EQ(model->index(9).data().toString(), QStringLiteral("Canned Goods & Soups"));
    // The window is 1400 wide, well over the limit, so the tab has to be held back to pass.
    EXPECT_LE(screen->categoriesTab()->width(), 820);
    screen->tabBar()->setCurrentIndex(Screen::Mappings);
    settle();
    // The tab is made current first so that it has been laid out when measured. The lower bound
    // below rules out a width that passes only because it is tiny.
    EXPECT_LE(screen->mappingsTab()->width(), 820);
    EXPECT_GT(screen->mappingsTab()->width(), 600);
}

TEST_F(ManageShoppingCategoriesScreen, TheCategoriesModelPassesTheItemModelTesterThroughMoves)
{
    Screen* screen = open();
    // A separate model with a copy of the aisles. Its signal goes only to the handler below, so
    // the moves in this test write nothing to the library.
    ShoppingCategoriesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setCategories(screen->categoriesTab()->model()->categories());
    QStringList reported;
    QObject::connect(&model, &ShoppingCategoriesModel::reordered, [&](const QStringList& ids) { reported = ids; });
    // A move from a down to b lands at b - 1; a move onto itself or just below is refused.
    ASSERT_TRUE(model.moveRow({}, 0, {}, 3));
    // The target counts gaps in the list before the move. Taking row 0 to gap 3 puts produce at
    // index 2, behind bakery and deli and ahead of dairy.
    EXPECT_EQ(model.ids().mid(0, 4), (QStringList{"bakery", "deli", "produce", "dairy"}));
    EXPECT_EQ(reported, model.ids());
    // Upwards nothing shifts in front of the target, so row 5 lands exactly at index 1.
    ASSERT_TRUE(model.moveRow({}, 5, {}, 1));
    EXPECT_EQ(model.ids().at(1), QStringLiteral("seafood"));
    EXPECT_FALSE(model.moveRow({}, 2, {}, 3));
    EXPECT_FALSE(model.moveRow({}, 2, {}, 2));
    // With 23 rows the gaps run from 0 to 23, so 24 lies past the end.
    EXPECT_FALSE(model.moveRow({}, 0, {}, 24));
    // Only the empty root index takes drops. A dragged row can therefore land between two rows but
    // not on top of one.
    EXPECT_EQ(model.flags({}) & Qt::ItemIsDropEnabled, Qt::ItemIsDropEnabled);
    EXPECT_FALSE(model.flags(model.index(0)) & Qt::ItemIsDropEnabled);
}

// The first move must leave positions that run from 0 without gaps or repeats. From then on a move
// needs to write only the rows whose position changes.
TEST_F(ManageShoppingCategoriesScreen, AReorderStoresEveryPositionOnceAndThenOnlyTheRowsThatMoved)
{
    Screen* screen = open();
    ShoppingCategoriesTab* tab = screen->categoriesTab();
    int loads = tab->loadsFinished();
    ASSERT_TRUE(tab->model()->moveRow({}, 0, {}, 3));
    ASSERT_TRUE(reloaded(tab, loads));
    // The rows come back sorted by position, so each position must equal its index in this list.
    const QList<QVariantList> first = storedOrders();
    for (qsizetype i = 0; i < first.size(); ++i)
        EXPECT_EQ(first.at(i).at(1).toLongLong(), i) << first.at(i).at(0).toString().toStdString();
    EXPECT_EQ(tab->model()->ids().mid(0, 3), (QStringList{"bakery", "deli", "produce"}));

    // Clears the marks left by the first move, so that what the table holds later comes from the
    // second move alone.
    RawSqlite(m_context->database().database().filePath()).exec(QStringLiteral("DELETE FROM sync_touched"));
    loads = tab->loadsFinished();
    ASSERT_TRUE(tab->model()->moveRow({}, 0, {}, 3));
    ASSERT_TRUE(reloaded(tab, loads));
    EXPECT_EQ(tab->model()->ids().mid(0, 3), (QStringList{"deli", "produce", "bakery"}));
    // Moving the first row to gap 3 changes three positions: deli from 1 to 0, produce from 2 to 1
    // and bakery from 0 to 2. Dairy stays at 3, as does everything after it, and leaves no mark.
    EXPECT_EQ(rawRows(QStringLiteral("SELECT entity_id FROM sync_touched ORDER BY entity_id")),
        (QList<QVariantList>{{"bakery"}, {"deli"}, {"produce"}}));
}

TEST_F(ManageShoppingCategoriesScreen, AltUpAndDownMoveTheCurrentRowAndItStaysCurrent)
{
    Screen* screen = open();
    ShoppingCategoriesTab* tab = screen->categoriesTab();
    // The keys are sent to the list, and they act on its current row, so both the focus and the
    // current index are set first.
    tab->list()->setFocus();
    tab->list()->setCurrentIndex(tab->model()->index(1));
    int loads = tab->loadsFinished();
    QTest::keyClick(tab->list(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(reloaded(tab, loads));
    EXPECT_EQ(tab->model()->ids().mid(0, 3), (QStringList{"produce", "deli", "bakery"}));
    // The row has moved from 1 to 2 and the aisles have been read again since. The current index
    // must follow bakery through both, or a second key press would move another aisle.
    EXPECT_EQ(tab->list()->currentIndex().row(), 2);
    loads = tab->loadsFinished();
    QTest::keyClick(tab->list(), Qt::Key_Up, Qt::AltModifier);
    ASSERT_TRUE(reloaded(tab, loads));
    EXPECT_EQ(tab->model()->ids().mid(0, 3), (QStringList{"produce", "bakery", "deli"}));
    // The stored position is checked as well, since the model's order alone would not show that
    // the second move was written.
    EXPECT_EQ(rawRows(QStringLiteral("SELECT sort_order FROM shopping_categories WHERE id = 'bakery'")), (QList<QVariantList>{{1}}));
}

// A move shows in the model before it is stored. When the write fails, the tab has to load again
// to bring the stored order back.
TEST_F(ManageShoppingCategoriesScreen, AReorderTheLibraryRefusesSaysSoAndShowsTheStoredOrderAgain)
{
    Screen* screen = open();
    ShoppingCategoriesTab* tab = screen->categoriesTab();
    const QList<QVariantList> before = storedOrders();
    // The trigger aborts any update of dairy. Dairy keeps its place in this move, but the first
    // reorder of a seeded library stores every position, so its row is written too.
    RawSqlite(m_context->database().database().filePath())
        .exec(QStringLiteral("CREATE TRIGGER refuse_order BEFORE UPDATE ON shopping_categories WHEN OLD.id = 'dairy' "
                             "BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    const int loads = tab->loadsFinished();
    ASSERT_TRUE(tab->model()->moveRow({}, 0, {}, 3));
    // A refused write also ends in a load, and the wait depends on that.
    ASSERT_TRUE(reloaded(tab, loads));
    // Nothing may have changed, not even rows updated before dairy's turn: the positions are
    // stored all together or not at all.
    EXPECT_EQ(storedOrders(), before);
    EXPECT_EQ(tab->model()->ids().first(), QStringLiteral("produce"));
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_FALSE(AppSnackbar::current()->message().isEmpty());
}

TEST_F(ManageShoppingCategoriesScreen, AddRefusesABlankNameAndListsTheNewAisleBeforeOther)
{
    Screen* screen = open();
    ShoppingCategoriesTab* tab = screen->categoriesTab();
    tab->addButton()->click();
    settle();
    auto* dialog = sheetContent<NameDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(QStringLiteral("   "));
    dialog->footer()->confirmButton()->click();
    settle();
    // The same dialog object must still be there. A new dialog in its place would fail this check.
    ASSERT_EQ(sheetContent<NameDialog>(), dialog) << "a blank name keeps the dialog open";

    const int loads = tab->loadsFinished();
    dialog->field()->setText(QStringLiteral("  Garden  "));
    dialog->footer()->confirmButton()->click();
    ASSERT_TRUE(reloaded(tab, loads));
    EXPECT_EQ(sheet(), nullptr);
    // The new id is "shop_" followed by the test clock's milliseconds. The name is stored without
    // its outer spaces, and the position is 23, the number of seeded aisles, which run from 0 to
    // 22 when counted by index.
    EXPECT_EQ(rawRows(QStringLiteral("SELECT id, name, sort_order, is_default FROM shopping_categories WHERE is_default = 0")),
        (QList<QVariantList>{{QStringLiteral("shop_%1").arg(kNowMs), "Garden", 23, 0}}));
    ASSERT_EQ(tab->model()->rowCount(), 24);
    // The new aisle takes index 22 and Other moves down to 23, so Other still closes the list.
    EXPECT_EQ(names(tab->model()).mid(21), (QStringList{"Pantry", "Garden", "Other"}));
}

TEST_F(ManageShoppingCategoriesScreen, ATapOnARowRenamesItAndABlankNameIsRefused)
{
    Screen* screen = open();
    ShoppingCategoriesTab* tab = screen->categoriesTab();
    // The badge belongs to the row's tap area, so a tap there opens the rename dialog with the
    // present name filled in.
    clickIn(tab->list(), 1, [](const QRect& row) { return ShoppingCategoryDelegate::badgeRect(row); });
    auto* dialog = sheetContent<NameDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("Bakery"));
    dialog->field()->clear();
    dialog->footer()->confirmButton()->click();
    settle();
    ASSERT_EQ(sheetContent<NameDialog>(), dialog);
    const int loads = tab->loadsFinished();
    dialog->field()->setText(QStringLiteral(" Breads "));
    dialog->footer()->confirmButton()->click();
    ASSERT_TRUE(reloaded(tab, loads));
    // Only the name changes. The row is still found under the id bakery, so items and mappings
    // that refer to the id keep their aisle.
    EXPECT_EQ(rawRows(QStringLiteral("SELECT name FROM shopping_categories WHERE id = 'bakery'")), (QList<QVariantList>{{"Breads"}}));
    EXPECT_EQ(names(tab->model()).at(1), QStringLiteral("Breads"));
    // The catalogue wording applies only while a seeded aisle has its seeded name. Once renamed,
    // it displays what the user typed.
    EXPECT_EQ(tab->model()->index(1).data().toString(), QStringLiteral("Breads"));
}

// One aisle, one item and one mapping that both point to it are stored before the page opens, so
// the first load includes them. The delete is then checked for what it does to each of the three.
TEST_F(ManageShoppingCategoriesScreen, OnlyAUsersOwnAisleCanBeDeletedAndItsItemsAndMappingsLetGoOfIt)
{
    ShoppingDao& dao = m_context->database().shoppingDao();
    // isDefault is not set here, and the aisle still counts as the user's own: the delete button
    // works on it further down.
    auto mine = ShoppingCategoriesCompanion::insert(QStringLiteral("shop_42"), QStringLiteral("Garden"));
    mine.sortOrder = 23;
    await(dao.insertShoppingCategory(mine));
    auto item = ShoppingListItemsCompanion::insert(QStringLiteral("i1"), QStringLiteral("list_default"), QStringLiteral("kale"));
    item.shoppingCategoryId = std::optional(QStringLiteral("shop_42"));
    await(dao.insertItem(item));
    await(m_context->database().userIngredientMappingsDao().setMapping(QStringLiteral("kale"), QStringLiteral("shop_42")));

    Screen* screen = open();
    ShoppingCategoriesTab* tab = screen->categoriesTab();
    // Position 23 places it after pantry and before other, at index 22. The clicks below rely on
    // that index.
    ASSERT_EQ(tab->model()->ids().at(22), QStringLiteral("shop_42"));
    // A seeded aisle has no delete button: its place is a tap that renames.
    clickIn(tab->list(), 0, [](const QRect& row) { return ShoppingCategoryDelegate::deleteButtonRect(row); });
    ASSERT_NE(sheetContent<NameDialog>(), nullptr);
    sheetContent<NameDialog>()->footer()->cancelButton()->click();
    settle();

    clickIn(tab->list(), 22, [](const QRect& row) { return ShoppingCategoryDelegate::deleteButtonRect(row); });
    ASSERT_NE(sheet(), nullptr);
    auto* message = sheet()->findChild<QLabel*>(QStringLiteral("choiceDialogMessage"));
    if (message)
        EXPECT_EQ(message->text(), QStringLiteral("Delete \"Garden\"? Items in this category will become uncategorized."));
    // Declining must leave all 24 rows. It also closes the dialog, so the delete has to be asked
    // for again.
    sheet()->findChild<QPushButton*>(QStringLiteral("choiceDialogDecline"))->click();
    settle();
    EXPECT_EQ(tab->model()->rowCount(), 24);

    clickIn(tab->list(), 22, [](const QRect& row) { return ShoppingCategoryDelegate::deleteButtonRect(row); });
    // Read after the dialog opens but before the confirming click, which is what starts the write.
    const int loads = tab->loadsFinished();
    sheet()->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm"))->click();
    ASSERT_TRUE(reloaded(tab, loads));
    EXPECT_EQ(tab->model()->rowCount(), 23);
    EXPECT_FALSE(tab->model()->ids().contains(QStringLiteral("shop_42")));
    // The item itself stays in the shopping list, and only its aisle becomes null. The mapping is
    // different: without its aisle it has no meaning, so its row is removed.
    EXPECT_EQ(rawRows(QStringLiteral("SELECT shopping_category_id FROM shopping_list_items")), (QList<QVariantList>{{QVariant()}}));
    EXPECT_EQ(rawRows(QStringLiteral("SELECT COUNT(*) FROM user_ingredient_mappings")), (QList<QVariantList>{{0}}));
    // The tombstone records the deletion for sync. Exactly one is expected, for the aisle;
    // removing the mapping adds none.
    EXPECT_EQ(rawRows(QStringLiteral("SELECT entity, entity_id FROM sync_tombstones")),
        (QList<QVariantList>{{"shoppingCategories", "shop_42"}}));
}

// Each swipe is a press and a release with no move event between them, so the distance must be
// judged from those two points.
TEST_F(ManageShoppingCategoriesScreen, ASidewaysSwipeTurnsTheTabAndIsNoTap)
{
    Screen* screen = open();
    QWidget* viewport = screen->categoriesTab()->list()->viewport();
    const QPoint start(viewport->width() / 2 + 60, 30);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    // The swipe is 20 pixels longer than the threshold. Going left leads to the next tab, and
    // going right further down leads back.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start - QPoint(Screen::kSwipeDistance + 20, 0));
    settle();
    EXPECT_EQ(screen->tabBar()->currentIndex(), Screen::Mappings);
    EXPECT_EQ(sheet(), nullptr) << "the swipe opened no rename dialog";
    QWidget* mappings = screen->mappingsTab()->list()->viewport();
    QTest::mousePress(mappings, Qt::LeftButton, {}, QPoint(40, 30));
    // The release is 4 pixels lower than the press, so a swipe need not be perfectly level.
    QTest::mouseRelease(mappings, Qt::LeftButton, {}, QPoint(40 + Screen::kSwipeDistance + 20, 34));
    settle();
    EXPECT_EQ(screen->tabBar()->currentIndex(), Screen::Categories);
}

// --- Ingredient mappings ---

QList<IngredientMappingRow> rowsFor(const IngredientMappingsModel* model, const QString& ingredient)
{
    QList<IngredientMappingRow> found;
    for (const IngredientMappingRow& row : model->rows()) {
        if (row.ingredient == ingredient)
            found.append(row);
    }
    return found;
}

// Gives the first match, or -1 when the ingredient is missing or hidden by the search.
int rowOf(const IngredientMappingsModel* model, const QString& ingredient)
{
    for (int i = 0; i < model->rowCount(); ++i) {
        if (model->rows().at(i).ingredient == ingredient)
            return i;
    }
    return -1;
}

TEST_F(ManageShoppingCategoriesScreen, MappingsShowTheStoredOverridesAndSearchIngredientsAndCategoryIds)
{
    UserIngredientMappingsDao& mappings = m_context->database().userIngredientMappingsDao();
    await(mappings.setMapping(QStringLiteral("milk"), QStringLiteral("beverages")));
    await(mappings.setMapping(QStringLiteral("dragon fruit"), QStringLiteral("produce")));
    Screen* screen = open();
    IngredientMappingsTab* tab = screen->mappingsTab();
    // The full count, kept so that clearing the search can be shown to bring every row back.
    const int all = tab->model()->rowCount();
    EXPECT_EQ(tab->infoLabel()->text(),
        QStringLiteral("Tap the category to change where an ingredient goes. (%1 mappings)").arg(all));
    // The last field tells whether the mapping is a default. It is false here because the stored
    // choice has taken over.
    EXPECT_EQ(rowsFor(tab->model(), QStringLiteral("milk")), (QList<IngredientMappingRow>{{"milk", "beverages", false}}));
    EXPECT_EQ(rowsFor(tab->model(), QStringLiteral("dragon fruit")),
        (QList<IngredientMappingRow>{{"dragon fruit", "produce", false}}));

    // The capital letter is deliberate: category ids are lower case, so the search has to ignore
    // case to find any.
    tab->searchField()->setText(QStringLiteral("Dairy"));
    settle();
    ASSERT_GT(tab->model()->rowCount(), 0);
    // A row may match through either field, so an ingredient with dairy in its name counts even
    // under another aisle.
    for (const IngredientMappingRow& row : tab->model()->rows())
        EXPECT_TRUE(row.categoryId.contains(u"dairy") || row.ingredient.contains(u"dairy")) << row.ingredient.toStdString();
    EXPECT_TRUE(rowsFor(tab->model(), QStringLiteral("milk")).isEmpty()) << "milk was moved to beverages";
    // The label counts the rows that the search leaves, not all mappings.
    EXPECT_EQ(tab->infoLabel()->text(),
        QStringLiteral("Tap the category to change where an ingredient goes. (%1 mappings)").arg(tab->model()->rowCount()));
    tab->searchField()->clear();
    settle();
    EXPECT_EQ(tab->model()->rowCount(), all);
}

TEST_F(ManageShoppingCategoriesScreen, ThePickerChangesAKeywordsAisleAndResetGivesItBack)
{
    Screen* screen = open();
    screen->tabBar()->setCurrentIndex(Screen::Mappings);
    settle();
    IngredientMappingsTab* tab = screen->mappingsTab();
    // The search leaves buttermilk at row 0, and it stays in place for the whole test, so both
    // clicks can use that row.
    tab->searchField()->setText(QStringLiteral("buttermilk"));
    settle();
    ASSERT_EQ(rowOf(tab->model(), QStringLiteral("buttermilk")), 0);
    auto* delegate = qobject_cast<IngredientMappingDelegate*>(tab->list()->itemDelegate());
    // The pill's area depends on the category it shows, so the current one has to be passed: dairy
    // for this click, beverages for the second.
    clickIn(tab->list(), 0, [&](const QRect& row) { return delegate->pillRect(tab->list(), row, QStringLiteral("dairy")); });
    auto* picker = sheetContent<ShoppingCategoryPickerSheet>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->titleLabel()->text(), QStringLiteral("Category for \"buttermilk\""));
    EXPECT_EQ(picker->resetButton(), nullptr) << "a default mapping has nothing to reset";
    EXPECT_EQ(picker->rows().size(), IngredientMappingRows::pickerCategoryIds().size());
    Clickable* beverages = picker->findChild<Clickable*>(QStringLiteral("category_beverages"));
    ASSERT_NE(beverages, nullptr);
    QTest::mouseClick(beverages, Qt::LeftButton);
    // The choice is stored and read back after the click returns, so the test waits for the row to
    // stop being a default.
    ASSERT_TRUE(waitUntil([&] { return !rowsFor(tab->model(), QStringLiteral("buttermilk")).value(0).isDefault; }));
    EXPECT_EQ(rowsFor(tab->model(), QStringLiteral("buttermilk")),
        (QList<IngredientMappingRow>{{"buttermilk", "beverages", false}}));
    // Only the changed ingredient has a stored row. The defaults are not in this table.
    EXPECT_EQ(rawRows(QStringLiteral("SELECT ingredient, shopping_category_id FROM user_ingredient_mappings")),
        (QList<QVariantList>{{"buttermilk", "beverages"}}));

    clickIn(tab->list(), 0, [&](const QRect& row) { return delegate->pillRect(tab->list(), row, QStringLiteral("beverages")); });
    picker = sheetContent<ShoppingCategoryPickerSheet>();
    ASSERT_NE(picker, nullptr);
    // The button was null for the default mapping above and exists now that there is an override
    // to take away.
    ASSERT_NE(picker->resetButton(), nullptr);
    picker->resetButton()->click();
    ASSERT_TRUE(waitUntil([&] { return rowsFor(tab->model(), QStringLiteral("buttermilk")).value(0).isDefault; }));
    EXPECT_EQ(rowsFor(tab->model(), QStringLiteral("buttermilk")), (QList<IngredientMappingRow>{{"buttermilk", "dairy", true}}));
    // Reset deletes the override and does not store dairy in its place, so the default shows
    // through again.
    EXPECT_TRUE(rawRows(QStringLiteral("SELECT * FROM user_ingredient_mappings")).isEmpty());
}

// Adds two ingredients, one with the category left as it is and one with a category chosen in the
// picker, to show which category is stored in each case.
TEST_F(ManageShoppingCategoriesScreen, AnAddedIngredientIsStoredTrimmedAndLowerCasedUnderOtherUnlessAnotherIsChosen)
{
    Screen* screen = open();
    IngredientMappingsTab* tab = screen->mappingsTab();
    screen->tabBar()->setCurrentIndex(Screen::Mappings);
    settle();
    tab->addButton()->click();
    settle();
    auto* dialog = sheetContent<IngredientMappingDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->categoryId(), QStringLiteral("other"));
    dialog->footer()->confirmButton()->click();
    settle();
    ASSERT_EQ(sheetContent<IngredientMappingDialog>(), dialog) << "a blank name keeps the dialog open";
    // The outer spaces and capitals are there to be removed. The key becomes "chicken breast", the
    // form in which the overrides and the stored row are looked up below.
    dialog->field()->setText(QStringLiteral(" Chicken Breast "));
    dialog->footer()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return tab->overrides().contains(QStringLiteral("chicken breast")); }));
    EXPECT_EQ(rawRows(QStringLiteral("SELECT ingredient, shopping_category_id FROM user_ingredient_mappings")),
        (QList<QVariantList>{{"chicken breast", "other"}}));
    EXPECT_EQ(rowsFor(tab->model(), QStringLiteral("chicken breast")),
        (QList<IngredientMappingRow>{{"chicken breast", "other", false}}));

    // The category field opens the sheet; closing it without a choice keeps the category.
    tab->addButton()->click();
    settle();
    dialog = sheetContent<IngredientMappingDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->categoryField()->click();
    settle();
    // The picker opens while the dialog is still on screen, so two sheets are visible. The search
    // by content finds the right one.
    auto* picker = sheetContent<ShoppingCategoryPickerSheet>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->titleLabel()->text(), QStringLiteral("Select category"));
    QTest::mouseClick(picker->findChild<Clickable*>(QStringLiteral("category_seafood")), Qt::LeftButton);
    settle();
    // The dialog object from before the picker opened is still in use, so the choice reached it
    // without the dialog being built anew.
    EXPECT_EQ(dialog->categoryId(), QStringLiteral("seafood"));
    EXPECT_TRUE(dialog->categoryField()->text().contains(QStringLiteral("Seafood")));
    dialog->field()->setText(QStringLiteral("Surimi"));
    dialog->footer()->confirmButton()->click();
    // A missing key gives an empty string, so this waits for both the ingredient and the right
    // category.
    ASSERT_TRUE(waitUntil([&] { return tab->overrides().value(QStringLiteral("surimi")) == u"seafood"; }));
}

// --- Screenshots ---

struct ShotCase {
    const char* name;
    ThemeMode mode;
    int width;
};

class ManageShoppingCategoriesShots : public ManageShoppingCategoriesScreen,
                                      public ::testing::WithParamInterface<ShotCase> {};

// The aisle and the mapping are stored before the page opens, so both tabs show a user's entry
// among the defaults in the pictures.
TEST_P(ManageShoppingCategoriesShots, BothTabsAndThePicker)
{
    // The theme is set before the page is opened, so the page is built with its colours from the
    // start.
    apply(AppColorTheme::quillmere, GetParam().mode);
    ShoppingDao& dao = m_context->database().shoppingDao();
    auto mine = ShoppingCategoriesCompanion::insert(QStringLiteral("shop_42"), QStringLiteral("Farmers Market"));
    mine.sortOrder = 0;
    mine.isDefault = false;
    await(dao.insertShoppingCategory(mine));
    await(m_context->database().userIngredientMappingsDao().setMapping(QStringLiteral("apple"), QStringLiteral("snacks")));
    // Width and theme together keep the files of the four cases apart, as in 390_dark and
    // 1280_light.
    const QString suffix = QString::number(GetParam().width) + (GetParam().mode == ThemeMode::dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
    Screen* screen = open(GetParam().width, 800);
    ASSERT_NE(screen, nullptr);
    // An empty result would mean that no picture was written.
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("shopping_categories_") + suffix).isEmpty());
    screen->tabBar()->setCurrentIndex(Screen::Mappings);
    settle();
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("shopping_mappings_") + suffix).isEmpty());
    // Opens the picker for the row directly, without scrolling to it or hitting its pill, so this
    // step works the same at both widths.
    screen->mappingsTab()->chooseCategory(rowOf(screen->mappingsTab()->model(), QStringLiteral("apple")));
    settle();
    EXPECT_NE(sheetContent<ShoppingCategoryPickerSheet>(), nullptr);
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("shopping_mapping_picker_") + suffix).isEmpty());
}

// Each theme is taken at a narrow and a wide window, 390 and 1280, with the height fixed at 800.
INSTANTIATE_TEST_SUITE_P(Themes, ManageShoppingCategoriesShots,
    ::testing::Values(ShotCase{"Light390", ThemeMode::light, 390}, ShotCase{"Dark390", ThemeMode::dark, 390},
        ShotCase{"Light1280", ThemeMode::light, 1280}, ShotCase{"Dark1280", ThemeMode::dark, 1280}),
    ParamName());

} // namespace manage_shopping_categories_test
