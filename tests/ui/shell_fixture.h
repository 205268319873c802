#pragma once

#include "l10n/app_locale.h"
#include "l10n/localization_scope.h"
#include "providers/app_context.h"
#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "router/page_factory.h"
#include "router/router_view.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/test_database.h"
#include "theme_fixture.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/shell_bar_motion.h"

#include <QCoreApplication>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <memory>

namespace quillmere::test {

// The whole shell as the root view builds it, over a real database file and preference file in
// a temporary folder, in an English window (or the language a test gives) shown offscreen.
class ShellTest : public ThemedTest {
protected:
    static constexpr qint64 kNowMs = 1'765'800'000'000; // 15 Dec 2025, 12:00 UTC

    void SetUp() override
    {
        ThemedTest::SetUp();
        makeContext();
        m_window = std::make_unique<QWidget>();
        auto* scope = new LocalizationScope(m_window.get());
        scope->setLocale(AppLocale(language()));
        Navigator::attach(m_window.get(), m_router, m_guard, &m_pages);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_routerView = new RouterView(m_router, m_pages, m_window.get());
        m_shell = new AppShell(*m_context, m_router, m_guard, m_routerView, m_window.get());
        layout->addWidget(m_shell);
        m_window->resize(1200, 800);
        m_window->show();
        settle();
    }

    void TearDown() override
    {
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_context.reset();
        ThemedTest::TearDown();
    }

    // The window's language; a test of another language overrides it.
    virtual QString language() const { return QStringLiteral("en"); }

    // A test over another context (a fake service, say) makes its own.
    virtual void makeContext()
    {
        m_context = makeTestContext(m_dir, kNowMs);
    }

    void go(const QString& location)
    {
        m_router.go(location);
        settle();
    }

    // Runs every bar that is still moving to the end of its run.
    void finishBarMotion()
    {
        for (QWidget* bar : m_shell->barMotion()->bars()) {
            QVariantAnimation* run = m_shell->barMotion()->animation(bar);
            if (run && run->state() == QAbstractAnimation::Running)
                run->setCurrentTime(run->duration());
        }
    }

    TempDir m_dir;
    std::unique_ptr<AppContext> m_context;
    AppRouter m_router{QStringLiteral("/")};
    NavigationGuard m_guard;
    PageFactory m_pages;
    std::unique_ptr<QWidget> m_window;
    RouterView* m_routerView = nullptr;
    AppShell* m_shell = nullptr;
};

} // namespace quillmere::test
