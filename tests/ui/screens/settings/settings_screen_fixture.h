/*
 * Opens the settings screen inside the test shell and gives tests the means to read and drive it.
 * SetUp() registers the pages, open() sizes the window and pushes the settings route, and the
 * helpers then work on the screen it returns. Those that read rows or type a query first ask which
 * layout is in use, so a test can call them unchanged before and after a resize. Tests that need
 * their own flows fill m_flows before calling open().
 */
#pragma once

#include "../../shell_fixture.h"

#include "router/route_table.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/settings/settings_entry_table.h"
#include "ui/screens/settings/settings_flows.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/screens/settings/settings_touch_layout.h"
#include "ui/screens/settings/settings_two_pane.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/toolbar_search_field.h"
#include "ui/widgets/touch_search_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <vector>

namespace quillmere::test {

// Every entry of the settings list, in page order.
inline std::vector<SettingsEntryId> allSettingsEntries()
{
    // Flattens the sections in table order; tests compare whole vectors against this order.
    std::vector<SettingsEntryId> ids;
    for (const SettingsSection& section : settingsSections()) {
        for (const SettingsEntry& entry : section.entries)
            ids.push_back(entry.id);
    }
    return ids;
}

// The shell with every built screen, the settings screen registered over the test's own flows,
// opened from home at a given window width.
class SettingsScreenTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Comes before the settings registration below, so that the version with the test's flows
        // is the one in effect.
        registerScreens(m_pages, *m_context);
        m_pages.registerPage(Route::Settings, [this](const RouteMatch&, const QVariant&, QWidget* parent) {
            return new SettingsScreen(*m_context, m_pages, m_flows, parent);
        });
    }

    void TearDown() override
    {
        // The snackbar is reached through a static call and not through the fixture, so it is
        // dismissed while the shell still exists.
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    SettingsScreen* open(int windowWidth = 1280, int windowHeight = 800)
    {
        // Resized and settled before the push, so the screen is built at its final width and
        // starts in the layout meant.
        m_window->resize(windowWidth, windowHeight);
        settle();
        m_router.push(routeLocation(Route::Settings));
        settle();
        auto* screen = m_window->findChild<SettingsScreen*>();
        // An ASSERT cannot be used in a function that returns a value, so a caller may still
        // receive null after this failure.
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // The entries whose rows the layout on screen shows.
    static std::vector<SettingsEntryId> shownEntries(const SettingsScreen* screen)
    {
        std::vector<SettingsEntryId> shown;
        const QWidget* layout = screen->isWide() ? static_cast<QWidget*>(screen->twoPane()) : screen->touchLayout();
        for (SettingsEntryId id : allSettingsEntries()) {
            QWidget* row = screen->row(id);
            // isVisibleTo() looks only at what is hidden between the row and the layout. The
            // window check also drops a row that belongs to another window.
            if (row && row->isVisibleTo(layout) && row->window() == layout->window())
                shown.push_back(id);
        }
        return shown;
    }

    void typeQuery(SettingsScreen* screen, const QString& text)
    {
        QLineEdit* field = screen->isWide() ? static_cast<QLineEdit*>(screen->twoPane()->searchField())
                                            : static_cast<QLineEdit*>(screen->touchLayout()->searchField());
        field->setFocus();
        // With everything selected, the first key replaces the old query. An empty text has no key
        // to send, so Backspace clears the field instead.
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        for (const QChar ch : text) {
            // Key events with their text: QTest's own clicks take ASCII only.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field, &press);
            QApplication::sendEvent(field, &release);
        }
        settle();
    }

    // The sheet on screen; a finished one is hidden until it is deleted.
    AdaptiveSheet* openSheet() const
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        // Null is a normal answer: tests use it to show that a click opened no sheet.
        return nullptr;
    }

    QString preferenceFile() const { return m_dir.filePath(QStringLiteral("preferences.ini")); }

    // Its hooks are unset unless a test fills them, which leaves the rows that depend on them
    // disabled.
    SettingsFlows m_flows;
};

} // namespace quillmere::test
