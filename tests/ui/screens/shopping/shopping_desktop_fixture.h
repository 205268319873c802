/*
 * Opens the shopping screen over the seeded library at a width that gives the two-pane view, and
 * reads rows and menus back as plain strings. SetUp seeds before any screen exists; a test then
 * calls openDesktop(), which stores the screen in m_screen and returns the view. m_screen stays
 * null until that succeeds, so tests check the returned view before they use it.
 */
#pragma once

#include "shopping_fixture.h"

#include "ui/screens/shopping/shopping_desktop_item_list.h"
#include "ui/screens/shopping/shopping_desktop_view.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/context_menu_entry.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QLabel>
#include <QPushButton>

#include <QTest>

namespace quillmere::test {

// The shopping screen at 1280 px, where it shows the two-pane view, over the seeded library of
// ShoppingTest.
class ShoppingDesktopTest : public ShoppingTest {
public:
    void SetUp() override
    {
        ShoppingTest::SetUp();
        seedLibrary();
    }

    ShoppingDesktopView* openDesktop(int width = 1280)
    {
        ShoppingScreen* screen = openShopping(width);
        if (!screen)
            return nullptr;
        m_screen = screen;
        ShoppingDesktopView* view = screen->desktopView();
        EXPECT_NE(view, nullptr);
        return view;
    }

    // The labels and item ids of the rows, labels as "[key]".
    static QStringList layout(const ShoppingItemModel& model)
    {
        QStringList out;
        for (const ShoppingItemRow& row : model.rows())
            out.append(row.isLabel() ? QStringLiteral("[") + row.key + u']' : row.key);
        return out;
    }

    AppContextMenu* openMenu() const { return m_window->findChild<AppContextMenu*>(); }
    QStringList menuLabels() const
    {
        QStringList out;
        if (AppContextMenu* menu = openMenu()) {
            for (ContextMenuEntry* entry : menu->entries())
                out.append(entry->text());
        }
        return out;
    }
    void closeMenu()
    {
        if (AppContextMenu* menu = openMenu())
            QTest::keyClick(menu, Qt::Key_Escape);
        settle();
        // A deferred delete waits for the event loop, so it is forced here. Otherwise openMenu(),
        // which takes the first menu found under the window, could return the closed one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ShoppingScreen* m_screen = nullptr;
};

} // namespace quillmere::test
