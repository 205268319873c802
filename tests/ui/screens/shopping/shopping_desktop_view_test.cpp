// The wide shopping view over a real library file: the switch by window width that keeps the
// list, the ticks and the selection; the lists pane with its icons, badges and menus; the page
// header; recipe groups by title from the library's recipes; the row-click rule; the item menu;
// delete with an undo that puts the whole row back; the item model under Qt's model tester; and
// screenshots at 1280 and 1920 in both themes.
#include <gtest/gtest.h>

#include "shopping_desktop_fixture.h"

#include "services/ingredients/ingredient_suggestion_service.h"
#include "support/screenshot.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/screens/shopping/quick_add_panel.h"
#include "ui/screens/shopping/shopping_avatar_stack.h"
#include "ui/screens/shopping/shopping_desktop_item_delegate.h"
#include "ui/screens/shopping/shopping_desktop_list_row.h"
#include "ui/screens/shopping/shopping_desktop_lists_pane.h"
#include "ui/screens/shopping/shopping_desktop_quick_add.h"
#include "ui/screens/shopping/shopping_quick_add_popup.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/notice_box.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVariantAnimation>

using namespace quillmere;
using namespace quillmere::test;

namespace shopping_desktop_view_test {

// Shares its name with the view class under test, which is why the tests write that one as
// quillmere::ShoppingDesktopView.
class ShoppingDesktopView : public ShoppingDesktopTest {
public:
    // A click on the middle of an item's name, with the given modifiers.
    void clickRow(quillmere::ShoppingDesktopView* view, const QString& id, Qt::KeyboardModifiers modifiers = {})
    {
        ShoppingDesktopItemList* list = view->itemList();
        const QRect rect = list->rowRect(id);
        // An empty rect means the list has no such row, and a click computed from it would land on
        // something else.
        ASSERT_FALSE(rect.isEmpty()) << id.toStdString();
        // 200 px in from the left is past the check circle, so the click counts as one on the row
        // and does not tick the item.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, QPoint(rect.left() + 200, rect.top() + 19));
        settle();
    }
};

// Starts narrow with a waiting tick and a selected item, then crosses the limit in both
// directions. Neither may be lost, since the two layouts have models of their own that must show
// the same state.
TEST_F(ShoppingDesktopView, TheLayoutFollowsTheWindowAcross900KeepingTheListTicksAndSelection)
{
    ShoppingScreen* screen = openShopping(700);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->desktopView(), nullptr);
    screen->controller().setCurrentList(kDefault, QStringLiteral("Shopping List"));
    screen->tapTick(QStringLiteral("i1"));
    selection().add(QStringLiteral("i2"));
    settle();
    // 899 and 900 pin the limit to the pixel: at 899 the column shows and desktopView() is null,
    // at 900 it is the other way round.
    for (const int width : {1280, 899, 900, 700}) {
        SCOPED_TRACE(width);
        m_window->resize(width, 800);
        settle();
        // Fetched again after each resize, because the view is there only while the window is wide
        // enough.
        quillmere::ShoppingDesktopView* view = screen->desktopView();
        EXPECT_EQ(view != nullptr, width >= 900);
        EXPECT_EQ(screen->column()->isVisibleTo(screen), width < 900);
        const ShoppingItemModel& model = view ? view->model() : screen->model();
        const ShoppingItemRow* ticked = model.rowAt(model.rowOf(QStringLiteral("i1")));
        ASSERT_NE(ticked, nullptr);
        EXPECT_TRUE(ticked->pending);
        EXPECT_TRUE(model.isSelected(QStringLiteral("i2")));
        EXPECT_EQ(screen->controller().currentListId(), kDefault);
    }
    selection().clear();
    // The side panel stands beside the column from 600 to 899 px only.
    screen->openQuickAdd();
    settle();
    EXPECT_NE(screen->quickAddPanel(), nullptr);
    // The panel is opened once and must be remembered: it goes at 599, returns at 600, gives way
    // to the two-pane view at 900 and returns at 899 without another call.
    for (const auto& [width, panel] : std::vector<std::pair<int, bool>>{{599, false}, {600, true}, {900, false}, {899, true}}) {
        SCOPED_TRACE(width);
        m_window->resize(width, 800);
        settle();
        EXPECT_EQ(screen->quickAddPanel() != nullptr, panel);
    }
}

TEST_F(ShoppingDesktopView, TheListsPaneShowsEachListWithItsIconAndBadgeAndSwitchesOnAClick)
{
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    ShoppingDesktopListsPane* pane = view->listsPane();
    EXPECT_EQ(pane->width(), ShoppingDesktopListsPane::kWidth);
    // The pane fills from a stream, so its rows may not be there as soon as the screen is open.
    ASSERT_TRUE(waitUntil([&] { return pane->rows().size() == 3; }));
    QStringList seen;
    for (ShoppingDesktopListRow* row : pane->rows()) {
        const ShoppingDesktopListRow::State& state = row->state();
        // Packs each row into name, kind, open count and a star for the selected one, so that one
        // comparison covers order and content. "Shopping List 2 8 *" is the selected default list
        // with eight of its nine items open.
        seen.append(QStringLiteral("%1 %2 %3%4").arg(state.name).arg(int(state.kind)).arg(state.openCount).arg(state.selected ? " *" : ""));
    }
    // The lists stream's order; 0 plain, 2 default; the badge is the unchecked count.
    EXPECT_EQ(seen, (QStringList{"Flat share 0 2", "Office 0 1", "Shopping List 2 8 *"}));
    EXPECT_EQ(pane->rowOf(kDefault)->iconPath(), u":/icons/star.svg");
    EXPECT_EQ(pane->rowOf(kRead)->iconPath(), u":/icons/list.svg");

    // A list with shares draws people, filled while selected.
    const QList<ShoppingList> lists = await(dao().getAllLists());
    // Feeds the pane by hand: no open counts, two shares on kCheck, and kCheck selected. The
    // controller's own list stays as it was. With no count given, the badge of kRead falls from 1
    // to 0.
    pane->setState(lists, {}, {{kCheck, 2}}, kCheck);
    EXPECT_EQ(pane->rowOf(kCheck)->state().kind, ShoppingDesktopListRow::Kind::shared);
    EXPECT_EQ(pane->rowOf(kCheck)->iconPath(), u":/icons/people.svg");
    EXPECT_EQ(pane->rowOf(kRead)->state().openCount, 0);

    // A selection belongs to the list it was made on, so the click on another list must clear it.
    selection().add(QStringLiteral("i1"));
    pane->rowOf(kRead)->click();
    settle();
    EXPECT_EQ(m_screen->controller().currentListId(), kRead);
    EXPECT_TRUE(selection().isEmpty());
    EXPECT_TRUE(pane->rowOf(kRead)->state().selected);
    EXPECT_EQ(view->header()->titleLabel()->text(), u"Office");
}

TEST_F(ShoppingDesktopView, TheJoinButtonOpensTheJoinDialogForShoppingLists)
{
    AppContextScope::attach(m_window.get(), *m_context);
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    ToolbarIconButton* join = view->listsPane()->joinButton();
    EXPECT_TRUE(join->isEnabled());
    EXPECT_EQ(join->toolTip(), u"Join a shared list");
    QTest::mouseClick(join, Qt::LeftButton);
    // The dialog is looked up under the window, where it need not exist yet when the click
    // returns.
    EXPECT_TRUE(waitUntil([&] { return m_window->findChild<JoinLinkDialog*>() != nullptr; }));
}

// The default list must stay both present and default, so its menu leaves out the two entries that
// the other list gets.
TEST_F(ShoppingDesktopView, TheDefaultListsMenuOffersNeitherDefaultNorDelete)
{
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return view->listsPane()->rows().size() == 3; }));
    struct Case {
        QString listId;
        QStringList labels;
    };
    const std::vector<Case> cases{
        {kDefault, {"Rename", "Share"}},
        {kRead, {"Rename", "Share", "Default", "Delete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listId.toStdString());
        ShoppingDesktopListRow* row = view->listsPane()->rowOf(c.listId);
        ASSERT_NE(row, nullptr);
        // Sent straight to the row as an event. It carries the centre twice, in the row's own
        // coordinates and in global ones.
        QContextMenuEvent event(QContextMenuEvent::Mouse, row->rect().center(), row->mapToGlobal(row->rect().center()));
        QCoreApplication::sendEvent(row, &event);
        settle();
        EXPECT_EQ(menuLabels(), c.labels);
        // Must come before the next case, whose labels are read from the first menu found under
        // the window.
        closeMenu();
    }
}

// Walks through an own list, a tick-only one, a read-only one and an empty one, since title,
// count, banner and add field all have to change with the current list.
TEST_F(ShoppingDesktopView, TheHeaderCountsOpenItemsWithPendingTicksAndTheBannerAndAddFieldFollowThePermission)
{
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->header()->titleLabel()->text(), u"Shopping List");
    EXPECT_EQ(view->header()->subtitleLabel()->text(), u"8 items to buy");
    m_screen->tapTick(QStringLiteral("i1"));
    settle();
    // Pending: still open, still counted, drawn as done in its group.
    EXPECT_EQ(view->header()->subtitleLabel()->text(), u"8 items to buy");
    // A ticked item stays above the "checked" label while its tick waits; it may not jump to the
    // checked section yet.
    EXPECT_LT(view->model().rowOf(QStringLiteral("i1")), view->model().rowOf(QStringLiteral("checked")));
    EXPECT_FALSE(view->avatars()->isVisibleTo(view));
    EXPECT_TRUE(view->quickAdd()->isVisibleTo(view));
    EXPECT_EQ(view->banner(), nullptr);
    // Takes the tick back before the list changes, so it is not written while the other lists are
    // being checked.
    m_screen->controller().onItemUnchecked(QStringLiteral("i1"));

    m_screen->controller().setCurrentList(kCheck, QStringLiteral("Flat share"));
    ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(QStringLiteral("c1")) >= 0; }));
    // Ticking is allowed here but adding is not, so the add field goes and a banner gives the
    // reason.
    EXPECT_FALSE(view->quickAdd()->isVisibleTo(view));
    ASSERT_NE(view->banner(), nullptr);
    EXPECT_EQ(view->banner()->textLabel()->text(), u"Shared list · you can tick items off, but not add or remove them");
    m_screen->controller().setCurrentList(kRead, QStringLiteral("Office"));
    ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(QStringLiteral("d1")) >= 0; }));
    ASSERT_NE(view->banner(), nullptr);
    EXPECT_EQ(view->banner()->textLabel()->text(), u"Shared list · view only");

    const QString empty = QStringLiteral("list_empty");
    addList(empty, QStringLiteral("Empty"));
    m_screen->controller().setCurrentList(empty, QStringLiteral("Empty"));
    ASSERT_TRUE(waitUntil([&] { return m_screen->controller().items().has_value(); }));
    settle();
    EXPECT_TRUE(view->emptyState()->isVisibleTo(view));
    // The empty state takes the place of the list; the two are not shown together.
    EXPECT_FALSE(view->itemList()->isVisibleTo(view));
    EXPECT_EQ(view->header()->subtitleLabel()->text(), u"0 items to buy");
}

TEST_F(ShoppingDesktopView, RecipeGroupsSortByTitleInCodeUnitOrderAVanishedRecipeFirstAndHandAddedLast)
{
    addRecipe(QStringLiteral("r_apple"), QStringLiteral("apple pie"));
    addRecipe(QStringLiteral("r_banana"), QStringLiteral("[Party] Banana Bread"));
    // Wraps a literal as the optional that addItem() takes for an aisle or a recipe id.
    const auto id = [](const char* text) { return std::optional(QString::fromLatin1(text)); };
    addItem(QStringLiteral("a1"), kDefault, QStringLiteral("4 apples"), id("produce"), 10, {}, id("r_apple"));
    addItem(QStringLiteral("b1"), kDefault, QStringLiteral("3 bananas"), id("produce"), 11, {}, id("r_banana"));
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    m_screen->controller().setGroupMode(ShoppingGroupMode::recipe);
    // Titles come separately from the items. Until this one is there, the group of r_banana has no
    // title to sort by.
    ASSERT_TRUE(waitUntil([&] { return view->recipeTitles().contains(QStringLiteral("r_banana")); }));
    settle();
    // "" (the trashed stew) < "Banana Bread" < "Lemon Cake" < "Tomato Soup" < "apple pie".
    EXPECT_EQ(layout(view->model()), (QStringList{"[recipe:r_old]", "i7", "[recipe:r_banana]", "b1", "[recipe:r_cake]",
                                         "i8", "[recipe:r_soup]", "i2", "i4", "[recipe:r_apple]", "a1", "[recipe:]", "i1",
                                         "i3", "i5", "i6", "[checked]", "i9"}));
    const ShoppingItemModel& model = view->model();
    // The bracketed prefix is dropped before sorting as well as for display. With it, the title
    // would sort after "Tomato Soup", since '[' comes after 'T'.
    EXPECT_EQ(model.rowAt(model.rowOf(QStringLiteral("recipe:r_banana")))->label, u"Banana Bread");
    // The row key still names the trashed recipe, but without a recipe id the group has nothing to
    // open.
    EXPECT_FALSE(model.rowAt(model.rowOf(QStringLiteral("recipe:r_old")))->recipeId.has_value());
    EXPECT_EQ(model.rowAt(model.rowOf(QStringLiteral("recipe:r_soup")))->recipeId, QStringLiteral("r_soup"));
    // The navigation order is the open items in group order, then the checked ones.
    EXPECT_EQ(view->navigationOrder(), (QStringList{"i7", "b1", "i8", "i2", "i4", "a1", "i1", "i3", "i5", "i6", "i9"}));
    // A recipe group's open button opens the recipe.
    ShoppingDesktopItemList* list = view->itemList();
    const QRect header = list->rowRect(QStringLiteral("recipe:r_soup"));
    // The right end of the delegate's content span, from which the open button is placed, and not
    // the edge of the viewport.
    const int right = ShoppingDesktopItemDelegate::span(list->viewport()->width()).second;
    // Aims 14 px inside that end and 17 px above the bottom of the header row, measuring from the
    // bottom because that is where the button is anchored.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(right - 14, header.bottom() - 33 + 16));
    settle();
    EXPECT_EQ(m_router.currentLocation(), u"/recipe/r_soup");
    // The model reference taken above is used again below, so the view has to survive the trip to
    // the recipe and back.
    m_router.back();
    settle();
    // Contributing recipes under the name, joined.
    EXPECT_EQ(ShoppingDesktopItemDelegate::sourceNames(*model.rowAt(model.rowOf(QStringLiteral("i4")))),
        u"Tomato Soup · Lemon Cake · Friend's chili");
}

// The titles may be rebuilt when the recipes change but not when an item does, as every tick would
// otherwise pay for going through the whole library again.
TEST_F(ShoppingDesktopView, TitlesComeFromOneMapPerEmissionOfTheRecipesAndATickLeavesItAlone)
{
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    m_screen->controller().setGroupMode(ShoppingGroupMode::recipe);
    ASSERT_TRUE(waitUntil([&] { return view->recipeTitles().contains(QStringLiteral("r_cake")); }));
    settle();
    // A copied QHash shares its data with the source until one of them changes. Keeping the copies
    // lets the test tell an untouched map from one rebuilt with equal content.
    const QHash<QString, QString> before = view->recipeTitles();
    const QHash<QString, QString> shownBefore = view->shownTitles();
    // The two are r_soup and r_cake. The trashed r_old has a group on the list but no title.
    EXPECT_EQ(shownBefore.size(), 2) << "only the live recipes the list's groups name";
    // One tick that only waits and one that is written to the file: the two ways in which an item
    // changes its state.
    m_screen->tapTick(QStringLiteral("i8"));
    static_cast<void>(await(dao().toggleItemChecked(QStringLiteral("i2"), true)));
    settle();
    // Neither the library's titles nor the shown ones were made again.
    EXPECT_TRUE(before.isSharedWith(view->recipeTitles()));
    EXPECT_TRUE(shownBefore.isSharedWith(view->shownTitles()));

    RecipesCompanion rename;
    // Only the title is set in the companion, so the update concerns that field alone.
    rename.title = QStringLiteral("Lemon Tart");
    await(m_context->database().recipeDao().updateRecipeFields(QStringLiteral("r_cake"), rename));
    const ShoppingItemModel& model = view->model();
    EXPECT_TRUE(waitUntil([&] {
        const ShoppingItemRow* label = model.rowAt(model.rowOf(QStringLiteral("recipe:r_cake")));
        // The label row may be missing for a moment while the groups are rebuilt, so the pointer
        // is checked before use.
        return label && label->label == u"Lemon Tart";
    }));
    m_screen->controller().onItemUnchecked(QStringLiteral("i8"));
}

// Both groupings have to end in the same three rows, because checked items leave their groups and
// a group without open items gets no header.
TEST_F(ShoppingDesktopView, AListOfOnlyCheckedItemsShowsNoGroupHeadersOnlyTheCheckedSection)
{
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    for (const ShoppingGroupMode mode : {ShoppingGroupMode::section, ShoppingGroupMode::recipe}) {
        m_screen->controller().setGroupMode(mode);
        m_screen->controller().setCurrentList(kCheck, QStringLiteral("Flat share"));
        // Written through the DAO, as the view has to follow changes that did not start in it. In
        // the second round all items are checked already.
        static_cast<void>(await(dao().checkAllItems(kCheck)));
        ASSERT_TRUE(waitUntil([&] { return layout(view->model()) == QStringList{"[checked]", "c1", "c2"}; }))
            << layout(view->model()).join(u' ').toStdString();
    }
}

// A click either changes the selection or moves the cursor, not both. The user's right to edit
// decides first: on a tick-only list Ctrl and an open selection count for nothing, and the cursor
// moves.
TEST_F(ShoppingDesktopView, TheRowClickRuleSelectsOnlyWithCtrlOrAnOpenSelectionOnAListTheUserMayEdit)
{
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* name;
        QString listId;
        QString itemId;
        Qt::KeyboardModifiers modifiers;
        QStringList selectedBefore;
        // Compared in order, and ids are appended as they are added: i2 clicked while i3 is
        // selected gives i3, i2.
        QStringList selectedAfter;
        QString cursorAfter;
    };
    const std::vector<Case> cases{
        {"plain click", kDefault, QStringLiteral("i2"), {}, {}, {}, QStringLiteral("i2")},
        {"ctrl click", kDefault, QStringLiteral("i2"), Qt::ControlModifier, {}, {"i2"}, {}},
        {"ctrl click on a selected row", kDefault, QStringLiteral("i2"), Qt::ControlModifier, {"i2", "i3"}, {"i3"}, {}},
        {"plain click while selecting", kDefault, QStringLiteral("i2"), {}, {"i3"}, {"i3", "i2"}, {}},
        {"ctrl click on a tick-only list", kCheck, QStringLiteral("c1"), Qt::ControlModifier, {}, {}, QStringLiteral("c1")},
        {"plain click on a tick-only list while selecting", kCheck, QStringLiteral("c1"), {}, {"c2"}, {"c2"}, QStringLiteral("c1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_screen->controller().setCurrentList(c.listId, c.name);
        ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(c.itemId) >= 0; }));
        // The cursor id outlives a list switch, so without this a case could pass on the cursor of
        // the one before.
        view->setCursor({});
        // Has to follow the switch above, since changing the list clears the selection.
        for (const QString& id : c.selectedBefore)
            selection().add(id);
        // Moves the focus away from the list first, so the check after the click shows that the
        // click brought it back.
        view->quickAdd()->field()->setFocus();
        settle();
        clickRow(view, c.itemId, c.modifiers);
        EXPECT_EQ(selection().ids(), c.selectedAfter);
        EXPECT_EQ(view->cursor(), c.cursorAfter);
        EXPECT_TRUE(view->itemList()->hasFocus());
        selection().clear();
    }
}

// The tooltip has to name what a click would do now, so a waiting tick must already read like a
// stored one.
TEST_F(ShoppingDesktopView, TheCheckCircleSaysWhatAClickDoesAndADoubleClickEditsOnAnEditableListOnly)
{
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    int edited = 0;
    // Counts the calls in place of opening the editor, so no sheet covers the rows that are
    // clicked next.
    m_screen->setItemEditor([&edited](QWidget*, const ShoppingListItem&) { ++edited; });
    ShoppingDesktopItemList* list = view->itemList();
    const auto tooltipOf = [&](const QString& id) {
        const QRect rect = list->rowRect(id);
        // The check circle sits 20 px right of the content's left margin and 19 px below the top
        // of the row.
        const QPoint at(rect.left() + ShoppingDesktopItemDelegate::kLeft + 20, rect.top() + 19);
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &help);
        return QToolTip::text();
    };
    // Read before the click, while i1 is open; the same row must answer differently once its tick
    // waits.
    EXPECT_EQ(tooltipOf(QStringLiteral("i1")), u"Mark as bought");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
        list->rowRect(QStringLiteral("i1")).topLeft() + QPoint(ShoppingDesktopItemDelegate::kLeft + 20, 19));
    settle();
    EXPECT_TRUE(m_screen->controller().pendingTicks().contains(QStringLiteral("i1")));
    EXPECT_EQ(tooltipOf(QStringLiteral("i1")), u"Put back on the list");
    // i9 is checked in the file and not just waiting, and the text must be the same.
    EXPECT_EQ(tooltipOf(QStringLiteral("i9")), u"Put back on the list");
    QToolTip::hideText();

    const QRect row = list->rowRect(QStringLiteral("i3"));
    // 200 px in lands on the name, since a double click on the circle would tick instead of edit.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 200, row.top() + 19));
    settle();
    EXPECT_EQ(edited, 1);
    m_screen->controller().setCurrentList(kCheck, QStringLiteral("Flat share"));
    ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(QStringLiteral("c1")) >= 0; }));
    settle();
    const QRect other = list->rowRect(QStringLiteral("c1"));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(other.left() + 200, other.top() + 19));
    settle();
    // Still the one call from the editable list: the double click on the tick-only list added
    // none.
    EXPECT_EQ(edited, 1);
}

// The entries depend on what the user may do with the list, and the first one also on whether the
// item is checked in the file.
TEST_F(ShoppingDesktopView, TheItemMenuFollowsThePermissionAndTheStoredFlag)
{
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* name;
        QString listId;
        QString itemId;
        QStringList labels;
    };
    const std::vector<Case> cases{
        {"own unchecked", kDefault, QStringLiteral("i1"), {"Mark as bought", "Edit", "Select", "Delete"}},
        {"own checked", kDefault, QStringLiteral("i9"), {"Put back on the list", "Edit", "Select", "Delete"}},
        {"tick only", kCheck, QStringLiteral("c1"), {"Mark as bought"}},
        {"read only", kRead, QStringLiteral("d1"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_screen->controller().setCurrentList(c.listId, c.name);
        ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(c.itemId) >= 0; }));
        settle();
        const QRect rect = view->itemList()->rowRect(c.itemId);
        // Goes to the viewport, because row rects are in its coordinates and it receives the
        // list's mouse events.
        QContextMenuEvent event(QContextMenuEvent::Mouse, rect.center(), view->itemList()->viewport()->mapToGlobal(rect.center()));
        QCoreApplication::sendEvent(view->itemList()->viewport(), &event);
        settle();
        EXPECT_EQ(menuLabels(), c.labels);
        closeMenu();
    }
    // "Select" adds the item to the selection; the first entry ticks it.
    m_screen->controller().setCurrentList(kDefault, QStringLiteral("Shopping List"));
    ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(QStringLiteral("i1")) >= 0; }));
    view->showItemMenu(QStringLiteral("i1"), m_window->mapToGlobal(QPoint(500, 300)));
    settle();
    ASSERT_NE(openMenu(), nullptr);
    // Entries are chosen by position: 2 is "Select" in the four labels an own item gets, and 0 is
    // the tick.
    openMenu()->choose(2);
    settle();
    EXPECT_EQ(selection().ids(), QStringList{"i1"});
    // Starts the second menu from a clean state, so the tick below is made without an open
    // selection.
    selection().clear();
    view->showItemMenu(QStringLiteral("i1"), m_window->mapToGlobal(QPoint(500, 300)));
    settle();
    openMenu()->choose(0);
    settle();
    EXPECT_TRUE(m_screen->controller().pendingTicks().contains(QStringLiteral("i1")));
}

// Regression: the undo of a delete used to insert a partial row (quantity, unit, favourite and
// use count lost) while the item's tombstone still waited to go out.
TEST_F(ShoppingDesktopView, DeleteFromTheRowTheKeyOrTheMenuAndUndoPutTheWholeRowBackWithoutItsTombstone)
{
    // Three ways to delete lead to the same toast and undo, and i4 is put back after each, so
    // every round also shows that the restored row can be deleted again.
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    // Taken from the file's schema, so a column added to the table later is compared as well
    // without a change here.
    const QStringList columns = raw().columnNames(QStringLiteral("shopping_list_items"));
    const QList<QVariantList> before = raw().rows(QStringLiteral("SELECT * FROM shopping_list_items WHERE id = 'i4'"));
    ASSERT_EQ(before.size(), 1);
    const std::vector<std::pair<const char*, std::function<void()>>> ways{
        {"row button", [&] { emit view->itemList()->deleteClicked(QStringLiteral("i4")); }},
        {"Delete key", [&] {
             view->setCursor(QStringLiteral("i4"));
             QTest::keyClick(view->itemList(), Qt::Key_Delete);
         }},
        {"item menu", [&] {
             view->showItemMenu(QStringLiteral("i4"), m_window->mapToGlobal(QPoint(500, 300)));
             settle();
             // Confirms that the last entry is the delete before it is chosen by its index.
             ASSERT_EQ(menuLabels().last(), u"Delete");
             openMenu()->choose(3);
         }},
    };
    for (const auto& [name, remove] : ways) {
        SCOPED_TRACE(name);
        // The wait below accepts any toast, so the one from the round before must be gone first.
        AppSnackbar::dismiss();
        settle();
        // After an undo the file has the row before the view does, and the key and the menu need
        // it in the view.
        ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(QStringLiteral("i4")) >= 0; }));
        remove();
        ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() != nullptr && !itemIdsOf(kDefault).contains(u"i4"); }));
        EXPECT_EQ(toastText(), u"Item removed");
        // The delete leaves exactly one tombstone for sync. Once the undo has put the row back it
        // must be gone, or sync would still carry the deletion of an item that exists.
        EXPECT_EQ(raw().count(QStringLiteral("sync_tombstones")), 1);
        AppSnackbar::current()->actionButton()->click();
        ASSERT_TRUE(waitUntil([&] { return itemIdsOf(kDefault).contains(u"i4"); }));
        const QList<QVariantList> after = raw().rows(QStringLiteral("SELECT * FROM shopping_list_items WHERE id = 'i4'"));
        ASSERT_EQ(after.size(), 1);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // The time of the last change is the one column that may differ; a restore is itself a
            // change.
            if (columns[i] != u"updated_at")
                EXPECT_EQ(after[0][i], before[0][i]) << columns[i].toStdString();
        }
        EXPECT_EQ(raw().count(QStringLiteral("sync_tombstones")), 0);
    }
}

// Goes by the flag in the file: a waiting tick does not make an item checked, and on a list the
// user may not edit nothing is deleted.
TEST_F(ShoppingDesktopView, DeleteCheckedDeletesTheCheckedItemsAtOnceAndOnlyWhereTheUserMayEdit)
{
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    m_screen->tapTick(QStringLiteral("i1"));
    emit view->itemList()->deleteCheckedClicked();
    ASSERT_TRUE(waitUntil([&] { return !itemIdsOf(kDefault).contains(u"i9"); }));
    // i1 is drawn as done but its tick still waits, so it must survive the delete that takes i9.
    EXPECT_TRUE(itemIdsOf(kDefault).contains(u"i1"));
    // Gives the tick-only list a checked item, as otherwise there would be nothing to delete and
    // the last check would hold by itself.
    raw().exec(QStringLiteral("UPDATE shopping_list_items SET is_checked = 1 WHERE id = 'c2'"));
    m_screen->controller().setCurrentList(kCheck, QStringLiteral("Flat share"));
    ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(QStringLiteral("c1")) >= 0; }));
    emit view->itemList()->deleteCheckedClicked();
    // No change is expected here that could be waited for, so pending work is run to its end
    // before looking.
    settle();
    EXPECT_TRUE(itemIdsOf(kCheck).contains(u"c2"));
}

// Takes the model through an insert, a move, removals, regrouping and a selection change. Each has
// to arrive as row changes, since a reset makes every persistent index invalid.
TEST_F(ShoppingDesktopView, TheModelPassesTheModelTesterThroughLiveWritesWithoutAReset)
{
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    // Fatal mode ends the run at the first broken model rule, at the very change that broke it.
    QAbstractItemModelTester tester(&view->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    int resets = 0;
    QObject::connect(&view->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    addItem(QStringLiteral("n1"), kDefault, QStringLiteral("bananas"), std::optional(QStringLiteral("produce")), 0);
    ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(QStringLiteral("n1")) >= 0; }));
    static_cast<void>(await(dao().toggleItemChecked(QStringLiteral("i2"), true)));
    // The checked row has to move below the "checked" label, not just change in place.
    ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(QStringLiteral("i2")) > view->model().rowOf(QStringLiteral("checked")); }));
    static_cast<void>(await(dao().deleteItems({QStringLiteral("i3"), QStringLiteral("i5")})));
    // i3 and i5 are the last open items of that aisle, so its label must go together with them.
    ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(QStringLiteral("section:pantry")) < 0; }));
    m_screen->controller().setGroupMode(ShoppingGroupMode::recipe);
    settle();
    // Goes back without waiting for a particular layout: whatever the two switches produce, they
    // may not reset the model.
    m_screen->controller().setGroupMode(ShoppingGroupMode::section);
    selection().add(QStringLiteral("i1"));
    settle();
    EXPECT_TRUE(view->model().isSelected(QStringLiteral("i1")));
    selection().clear();
    settle();
    EXPECT_EQ(resets, 0);
}

TEST_F(ShoppingDesktopView, ScreenshotsOfGroupingsSelectionCursorMenusAndPopUpInBothThemesAndTheSidePanel)
{
    // Loads the suggestion index up front, so the pop-up has something to offer for the typed
    // text.
    await(m_context->ingredientSuggestions().load());
    for (const bool dark : {false, true}) {
        apply(AppColorTheme::quillmere, dark ? ThemeMode::dark : ThemeMode::light);
        settle();
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const int width : {1280, 1920}) {
            quillmere::ShoppingDesktopView* view = openDesktop(width);
            ASSERT_NE(view, nullptr);
            const auto shot = [&](const char* name) {
                settle();
                // The name joins state, width and theme, as in
                // shopping_desktop_section_1280_light, so no picture overwrites another.
                saveScreenshot(m_window.get(), QStringLiteral("shopping_desktop_%1_%2_%3").arg(QLatin1String(name)).arg(width).arg(theme));
            };
            m_screen->controller().setGroupMode(ShoppingGroupMode::section);
            m_screen->tapTick(QStringLiteral("i2"));
            shot("section");
            // Takes the tick back before it is written, as the later pictures and the next width
            // use the same file.
            m_screen->controller().onItemUnchecked(QStringLiteral("i2"));
            m_screen->controller().setGroupMode(ShoppingGroupMode::recipe);
            // Without the titles the picture could show recipe groups that are not yet named or
            // sorted.
            waitUntil([&] { return view->recipeTitles().contains(QStringLiteral("r_cake")); });
            shot("recipe");
            m_screen->controller().setGroupMode(ShoppingGroupMode::section);
            view->itemList()->setFocus();
            // The first Down puts the cursor on the first item and the second moves it on, so the
            // picture shows it on the second.
            QTest::keyClick(view->itemList(), Qt::Key_Down);
            QTest::keyClick(view->itemList(), Qt::Key_Down);
            shot("cursor");
            selection().add(QStringLiteral("i2"));
            selection().add(QStringLiteral("i4"));
            shot("selection");
            selection().clear();
            settle();
            const QRect row = view->itemList()->rowRect(QStringLiteral("i4"));
            view->showItemMenu(QStringLiteral("i4"), view->itemList()->viewport()->mapToGlobal(row.center()));
            shot("item_menu");
            closeMenu();
            ShoppingDesktopListRow* office = view->listsPane()->rowOf(kRead);
            if (office)
                view->showListMenu({kRead, QStringLiteral("Office")}, office->mapToGlobal(office->rect().center()));
            shot("list_menu");
            closeMenu();
            view->quickAdd()->field()->setFocus();
            // Typed key by key, so the pop-up opens as it does for a user, here on an amount, a
            // unit and the start of a name.
            QTest::keyClicks(view->quickAdd()->field(), QStringLiteral("2 cups flo"));
            shot("popup");
            // Empties the field and moves the focus away, so neither the text nor the pop-up
            // carries over to the next round.
            view->quickAdd()->field()->clear();
            view->itemList()->setFocus();
            go(QStringLiteral("/"));
        }
        // The side panel beside the single column.
        ShoppingScreen* screen = openShopping(700);
        ASSERT_NE(screen, nullptr);
        screen->openQuickAdd();
        settle();
        QuickAddPanel* panel = screen->quickAddPanel();
        ASSERT_NE(panel, nullptr);
        for (const char* item : {"Oat milk", "3 eggs"}) {
            panel->addName(QString::fromUtf8(item));
            // Adding runs in the background; each item is stored before the next one is added,
            // which keeps their order fixed.
            waitUntil([&] { return panel->pendingWrites() == 0; });
        }
        // Jumps running animations to their end, so the picture does not depend on how far they
        // happened to be.
        for (QVariantAnimation* animation : m_window->findChildren<QVariantAnimation*>())
            animation->setCurrentTime(animation->duration());
        settle();
        saveScreenshot(m_window.get(), QStringLiteral("shopping_side_panel_700_%1").arg(theme));
        go(QStringLiteral("/"));
    }
}

} // namespace shopping_desktop_view_test
