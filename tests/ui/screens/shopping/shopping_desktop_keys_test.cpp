// The wide shopping view's keyboard over a real library file: the key table against every
// cursor state (none, first, middle, last, the only row, a pending tick, a cursor whose item is
// gone), what each key writes, and which keys reach the parent; the cursor across rebuilds.
#include <gtest/gtest.h>

#include "shopping_desktop_fixture.h"

#include <QStackedWidget>

using namespace quillmere;
using namespace quillmere::test;

namespace shopping_desktop_keys_test {

// Counts the key presses that reach a widget.
class KeyCounter final : public QObject {
public:
    int presses = 0;

protected:
    // Counts and passes the event on, so watching a widget changes nothing about how it handles
    // the key.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return QObject::eventFilter(watched, event);
    }
};

class ShoppingDesktopKeys : public ShoppingDesktopTest {};

// Where the cursor stands before the key. "gone" is an id that no row has, which differs from
// "none", an empty id.
enum class At { none, first, middle, last, gone };
// Where the cursor must stand after the key, in terms of the navigation order taken before it.
enum class Then { none, first, before, same, after, last };

struct KeyCase {
    const char* name;
    At cursor;
    int key;
    Then expected;
    // False for keys the list must leave to its parent widget.
    bool consumed = true;
    // The cursor's item must leave the file and come back through the toast's undo.
    bool deletes = false;
    bool pendingFirst = false; // the cursor item's tick waits
    // Runs the case on the one-item list, where a delete leaves no neighbour to move to.
    bool onlyRow = false;
};

// All cases share one view, so each one switches the list, places the cursor, sends a single key,
// checks cursor, file, editor and toast, and then puts back what it changed for the next case.
TEST_F(ShoppingDesktopKeys, TheKeyTableMovesTheCursorWritesAndConsumesAsItSays)
{
    const QString solo = QStringLiteral("list_solo");
    addList(solo, QStringLiteral("Solo"));
    addItem(QStringLiteral("s1"), solo, QStringLiteral("Bread"), std::optional(QStringLiteral("bakery")), 1);
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    int edited = 0;
    QString editedId;
    // Stands in for the item editor, so Enter is counted and no sheet opens over the list.
    m_screen->setItemEditor([&](QWidget*, const ShoppingListItem& item) {
        ++edited;
        editedId = item.id;
    });
    const std::vector<KeyCase> cases{
        {"down without a cursor", At::none, Qt::Key_Down, Then::first},
        {"up without a cursor", At::none, Qt::Key_Up, Then::first},
        {"down in the middle", At::middle, Qt::Key_Down, Then::after},
        {"up in the middle", At::middle, Qt::Key_Up, Then::before},
        {"up on the first", At::first, Qt::Key_Up, Then::first},
        {"down on the last", At::last, Qt::Key_Down, Then::last},
        {"down with a gone item", At::gone, Qt::Key_Down, Then::first},
        {"space without a cursor", At::none, Qt::Key_Space, Then::none},
        {"space ticks", At::first, Qt::Key_Space, Then::same},
        {"space on a pending tick", At::first, Qt::Key_Space, Then::same, true, false, true},
        {"enter edits", At::middle, Qt::Key_Return, Then::same},
        {"numpad enter edits", At::middle, Qt::Key_Enter, Then::same},
        {"delete without a cursor", At::none, Qt::Key_Delete, Then::none},
        {"delete in the middle", At::middle, Qt::Key_Delete, Then::after, true, true},
        {"backspace on the last", At::last, Qt::Key_Backspace, Then::before, true, true},
        {"delete on the only row", At::first, Qt::Key_Delete, Then::none, true, true, false, true},
        {"escape", At::middle, Qt::Key_Escape, Then::none},
        {"a letter passes on", At::middle, Qt::Key_P, Then::same, false},
        {"home passes on", At::middle, Qt::Key_Home, Then::same, false},
        {"end passes on", At::middle, Qt::Key_End, Then::same, false},
        {"page down passes on", At::middle, Qt::Key_PageDown, Then::same, false},
    };
    KeyCounter counter;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString listId = c.onlyRow ? solo : kDefault;
        m_screen->controller().setCurrentList(listId, c.name);
        // The rows arrive some time after the switch. Waiting for an id of the wanted list keeps
        // the case from reading the order of the list shown before.
        ASSERT_TRUE(waitUntil([&] { return !view->navigationOrder().isEmpty() && view->model().rowOf(c.onlyRow ? QStringLiteral("s1") : QStringLiteral("i1")) >= 0; }));
        settle();
        const QStringList order = view->navigationOrder();
        const qsizetype n = order.size();
        qsizetype at = -1;
        switch (c.cursor) {
        case At::none:
            view->setCursor({});
            break;
        case At::gone:
            view->setCursor(QStringLiteral("no_such_item"));
            break;
        case At::first:
            at = 0;
            break;
        case At::middle:
            // Rounds down: the nine seeded items give index 4, with neighbours at 3 and 5 for the
            // "before" and "after" cases.
            at = n / 2;
            break;
        case At::last:
            at = n - 1;
            break;
        }
        if (at >= 0)
            view->setCursor(order.at(at));
        const QString cursorItem = at >= 0 ? order.at(at) : QString();
        // Starts the tick ahead of the key, so the space that follows finds it waiting and has to
        // take it back.
        if (c.pendingFirst)
            m_screen->controller().onItemChecked(cursorItem);
        // Escape must drop both the selection and the cursor, so there has to be a selection to
        // drop.
        if (c.key == Qt::Key_Escape)
            selection().add(order.front());
        settle();
        const QStringList idsBefore = itemIdsOf(listId);
        edited = 0;
        // A toast left from an earlier case would otherwise satisfy the check of the toast text
        // below.
        AppSnackbar::dismiss();
        view->itemList()->setFocus();
        // Qt hands a key press that a widget ignores to its parent. The filter sits on the parent,
        // so it sees only the presses that the list let through.
        view->itemList()->parentWidget()->installEventFilter(&counter);
        counter.presses = 0;
        QTest::keyClick(view->itemList(), Qt::Key(c.key));
        view->itemList()->parentWidget()->removeEventFilter(&counter);
        settle();

        EXPECT_EQ(counter.presses == 0, c.consumed);
        QString expected;
        switch (c.expected) {
        case Then::none:
            break;
        case Then::first:
            expected = order.front();
            break;
        case Then::before:
            // The order was read before the key. Backspace on the last of nine rows deletes index
            // 8 and must leave the cursor on the item at index 7.
            expected = order.at(at - 1);
            break;
        case Then::same:
            expected = c.cursor == At::gone ? QStringLiteral("no_such_item") : cursorItem;
            break;
        case Then::after:
            expected = order.at(at + 1);
            break;
        case Then::last:
            expected = order.back();
            break;
        }
        EXPECT_EQ(view->cursor(), expected);

        if (c.deletes) {
            ASSERT_TRUE(waitUntil([&] { return !itemIdsOf(listId).contains(cursorItem); }));
            EXPECT_EQ(toastText(), u"Item removed");
        } else {
            // Compares ids in order, so a key that deletes nothing must not reorder the list
            // either.
            EXPECT_EQ(itemIdsOf(listId), idsBefore);
        }
        const bool enter = c.key == Qt::Key_Return || c.key == Qt::Key_Enter;
        EXPECT_EQ(edited, enter ? 1 : 0);
        if (enter)
            EXPECT_EQ(editedId, cursorItem);
        if (c.key == Qt::Key_Space && c.cursor != At::none) {
            // A tick waits for its 2 s; taking back a waiting one writes nothing.
            EXPECT_EQ(m_screen->controller().pendingTicks().contains(cursorItem), !c.pendingFirst);
            // Holds in both space cases: a fresh tick has not been written yet, and one taken back
            // never will be.
            EXPECT_FALSE(isCheckedInFile(cursorItem));
        }
        if (c.key == Qt::Key_Escape)
            EXPECT_TRUE(selection().isEmpty());
        // A tick left waiting would reach the file during a later case and change its rows.
        for (const QString& id : m_screen->controller().pendingTicks())
            m_screen->controller().onItemUnchecked(id);
        // Put deleted items back for the next case.
        if (c.deletes && AppSnackbar::current()) {
            // The action button is the undo. Waiting for the id to return gives the next case the
            // full list again.
            AppSnackbar::current()->actionButton()->click();
            ASSERT_TRUE(waitUntil([&] { return itemIdsOf(listId).contains(cursorItem); }));
        }
        selection().clear();
    }
}

TEST_F(ShoppingDesktopKeys, WithoutItemsNoKeyIsTakenAndTheEmptyStateShows)
{
    const QString empty = QStringLiteral("list_empty");
    addList(empty, QStringLiteral("Empty"));
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    m_screen->controller().setCurrentList(empty, QStringLiteral("Empty"));
    // An empty navigation order alone could also mean that the items are not loaded yet; items()
    // having a value rules that out.
    ASSERT_TRUE(waitUntil([&] { return m_screen->controller().items().has_value() && view->navigationOrder().isEmpty(); }));
    settle();
    KeyCounter counter;
    view->itemList()->parentWidget()->installEventFilter(&counter);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The handler is asked directly, since its return value says whether the view took the key.
    EXPECT_FALSE(view->handleKey(&down));
    view->itemList()->parentWidget()->removeEventFilter(&counter);
    EXPECT_TRUE(view->emptyState()->isVisibleTo(view));
}

TEST_F(ShoppingDesktopKeys, TheCursorOutlivesRebuildsAndAListSwitchWhileItsGoneItemMeansNoCursor)
{
    quillmere::ShoppingDesktopView* view = openDesktop();
    ASSERT_NE(view, nullptr);
    view->setCursor(QStringLiteral("i3"));
    // Sort order 0 places the new row ahead of others, so row numbers shift while the cursor, held
    // as an id, must not.
    addItem(QStringLiteral("n1"), kDefault, QStringLiteral("bananas"), std::optional(QStringLiteral("produce")), 0);
    ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(QStringLiteral("n1")) >= 0; }));
    EXPECT_EQ(view->cursor(), u"i3");

    // Another list clears the selection, not the cursor id; no row there matches it.
    selection().add(QStringLiteral("i2"));
    m_screen->controller().setCurrentList(kCheck, QStringLiteral("Flat share"));
    ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(QStringLiteral("c1")) >= 0; }));
    EXPECT_TRUE(selection().isEmpty());
    EXPECT_EQ(view->cursor(), u"i3");
    view->itemList()->setFocus();
    // The cursor id i3 has no row on this list, so Up acts as it does without a cursor and goes to
    // the first item.
    QTest::keyClick(view->itemList(), Qt::Key_Up);
    EXPECT_EQ(view->cursor(), view->navigationOrder().front());

    m_screen->controller().setCurrentList(kDefault, QStringLiteral("Shopping List"));
    ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(QStringLiteral("i3")) >= 0; }));
    view->setCursor(QStringLiteral("i3"));
    // Deleted through the DAO and not by a key, so the view gets no chance to move the cursor to a
    // neighbour first.
    static_cast<void>(await(dao().deleteItems({QStringLiteral("i3")})));
    ASSERT_TRUE(waitUntil([&] { return view->model().rowOf(QStringLiteral("i3")) < 0; }));
    // The cursor still names i3, yet with no row behind it space must not start a tick for the
    // deleted item.
    QTest::keyClick(view->itemList(), Qt::Key_Space);
    EXPECT_TRUE(m_screen->controller().pendingTicks().isEmpty());
    QTest::keyClick(view->itemList(), Qt::Key_Down);
    EXPECT_EQ(view->cursor(), view->navigationOrder().front());
}

} // namespace shopping_desktop_keys_test
