/*
 * Gives tests a complete window to drive and takes it apart in a fixed order. SetUp() builds
 * context, plugins, language and root view, each needing the ones before it. Tests then act
 * through the press helpers or m_root and call settle() before they look at the result. Derived
 * fixtures call the base SetUp() first and the base TearDown() last.
 */
#pragma once

#include "plugin_registration.h"

#include "l10n/app_locale.h"
#include "l10n/localization_scope.h"
#include "platform/plugin_registry.h"
#include "platform/window_manager_client.h"
#include "providers/app_context.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "ui/shell/app_root_view.h"
#include "ui/theme_fixture.h"
#include "utils/build_settings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace quillmere::test {

// The whole window as start-up builds it (title bar, shell, overlays, shortcuts) over a real
// database and preference file in a temporary folder, shown offscreen and active, so key
// presses reach the shortcuts as they do on a desktop.
class RootViewTest : public ThemedTest {
protected:
    // A constant time for the test context, so runs do not depend on the day they happen.
    static constexpr qint64 kNowMs = 1'765'800'000'000;

    void SetUp() override
    {
        ThemedTest::SetUp();
        m_context = makeTestContext(m_dir, kNowMs);
        m_window = std::make_unique<QWidget>();
        // Registered before the window manager client and the root view, which are both built over
        // this registry.
        registerGeneratedPlugins(m_registry, m_window.get(), m_context->preferences(), m_context->secureStore());
        m_windowManager = std::make_unique<WindowManagerClient>(m_registry);
        // Owned by the window as its child. The locale is set before the root view exists, so its
        // widgets are created in the right language.
        auto* scope = new LocalizationScope(m_window.get());
        (void)scope->setLocale(AppLocale(language()));
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_root = new AppRootView(*m_context, BuildSettings{}, m_registry, *m_windowManager, m_window.get());
        layout->addWidget(m_root);
        m_window->resize(1200, 800);
        m_window->show();
        m_window->activateWindow();
        // Shortcuts need an active window. A failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        settle();
    }

    void TearDown() override
    {
        // The window goes before the context its root view uses, and deferred deletions run in
        // between, while that context is still alive.
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_context.reset();
        ThemedTest::TearDown();
    }

    // Read once, during SetUp(); an override must be able to answer by then.
    virtual QString language() const { return QStringLiteral("en"); }

    // processEvents() alone may leave deleteLater() objects standing, so they are flushed
    // explicitly. Handlers and destructors can post more events, hence several rounds. It does not
    // wait for timers or slow work; waitUntil() is for that.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // A key with Ctrl, pressed where the keyboard focus is.
    void pressCtrl(Qt::Key key)
    {
        // With no focused widget the key goes to the window itself.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
        QTest::keyClick(target, key, Qt::ControlModifier);
        settle();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
        QTest::keyClick(target, key, modifiers);
        settle();
    }

    TempDir m_dir;
    std::unique_ptr<AppContext> m_context;
    PluginRegistry m_registry;
    std::unique_ptr<WindowManagerClient> m_windowManager;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window, so it is valid only until TearDown() resets the window.
    AppRootView* m_root = nullptr;
};

} // namespace quillmere::test
