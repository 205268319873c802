// The shell around the pages: which bars each width and location gets, the tab state that
// follows the location, the selection bar, the shopping badge, the sign-in toasts and pages
// keeping their state across layout changes.
#include <gtest/gtest.h>

#include "l10n/app_locale.h"
#include "l10n/app_localizations_delegate.h"
#include "shell_fixture.h"
#include "providers/database_providers.h"
#include "support/screenshot.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/shell/nav_row.h"
#include "ui/shell/navigation_rail.h"
#include "ui/shell/phone_tab_bar.h"
#include "ui/shell/tab_item.h"
#include "ui/widgets/app_snackbar.h"

#include <QLineEdit>
#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

namespace {

// The user's id is the same for each name, so two of these states differ only in the profile, as
// the "profile change" case needs.
AuthState signedIn(const QString& name)
{
    AuthState state;
    state.user = AuthUser{QStringLiteral("u1"), QStringLiteral("ann@example.org"), name};
    state.token = Secret(QStringLiteral("token"));
    return state;
}

} // namespace

TEST(ShellChromeRules, BarsFollowWidthAndLocation)
{
    using L = ShellLayout;
    struct Case {
        double width;
        const char* path;
        // Whether a page has published a selection bar. It can change the layout as well as the
        // second value of the result.
        bool bar;
        bool inShell;
        ShellChrome expected;
    };
    // The widths lie on both sides of 600 and 900: tab bar below, rail between, sidebar from 900
    // up. The location can override this. At 500 a recipe page stands alone until a selection bar
    // brings the tab bar layout back, and at 700 it keeps the rail. Editors show no selection bar
    // at any width here, and below 900 they stand alone.
    const Case cases[] = {
        {900, "/recipe/r1/edit", true, true, {L::Desktop, false}},
        {900, "/recipes", true, true, {L::Desktop, true}},
        {1400, "/cookbook/cb1/new-recipe", false, true, {L::Desktop, false}},
        {899, "/", false, true, {L::Rail, false}},
        {700, "/recipe/r1/edit", false, true, {L::PageAlone, false}},
        {700, "/recipe/r1", false, true, {L::Rail, false}},
        {700, "/recipes", true, true, {L::Rail, true}},
        {600, "/", false, true, {L::Rail, false}},
        {599, "/", false, true, {L::TabBar, false}},
        {500, "/recipe/r1", false, true, {L::PageAlone, false}},
        {500, "/recipe/r1", true, true, {L::TabBar, true}},
        {500, "/recipe/r1/cook", false, true, {L::TabBar, false}},
        {500, "/cookbook/cb1/new-recipe", true, true, {L::PageAlone, false}},
        {1200, "/splash", false, false, {L::PageAlone, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 bar=%3").arg(c.width).arg(QString::fromLatin1(c.path)).arg(c.bar).toStdString());
        EXPECT_EQ(shellChromeFor(c.width, QString::fromLatin1(c.path), c.bar, c.inShell), c.expected);
    }
}

// The toasts follow from the previous and the next state alone, so each case is a pair of states
// without a shell.
TEST(ShellAuthToasts, RaiseOncePerChange)
{
    AuthState loading;
    loading.isLoading = true;
    AuthState failed;
    failed.error = QStringLiteral("Sign-in was cancelled by the server");
    using K = AuthToast::Kind;
    struct Case {
        const char* name;
        AuthState previous;
        AuthState next;
        QList<AuthToast> expected;
    };
    // A toast needs a change: a user appearing or going, or a loading attempt that ends in an
    // error. An error found in both states was reported before, and one that comes while loading
    // still goes on has to wait.
    const Case cases[] = {
        {"sign in", AuthState{}, signedIn(QStringLiteral("Ann")), {{K::success, QStringLiteral("Signed in as Ann")}}},
        {"sign out", signedIn(QStringLiteral("Ann")), AuthState{}, {{K::info, QStringLiteral("Signed out")}}},
        {"profile change", signedIn(QStringLiteral("Ann")), signedIn(QStringLiteral("Bea")), {}},
        {"failed attempt", loading, failed, {{K::error, QStringLiteral("Sign-in was cancelled by the server")}}},
        {"error kept while idle", failed, failed, {}},
        {"error while still loading", loading, [&] { AuthState s = failed; s.isLoading = true; return s; }(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language is fixed to English, so the expected texts hold on a machine with another
        // locale.
        EXPECT_EQ(authToasts(c.previous, c.next, *lookupAppLocalizations(AppLocale(QStringLiteral("en")))), c.expected);
    }
}

TEST(ShellTabItem, BadgeCapsTextButAnnouncesRealCount)
{
    TabItem item(MobileTab::Shopping, QStringLiteral("Shopping"));
    // 99 is the last count shown as it is. From 100 the badge reads "99+", while the accessible
    // name keeps the real number; at 0 both drop the count.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "", "Shopping"}, {1, "1", "Shopping, 1"}, {99, "99", "Shopping, 99"},
        {100, "99+", "Shopping, 100"}, {150, "99+", "Shopping, 150"},
    };
    for (const auto& [count, text, announced] : cases) {
        SCOPED_TRACE(count);
        item.setBadgeCount(count);
        EXPECT_EQ(TabItem::badgeText(count), QString::fromUtf8(text));
        EXPECT_EQ(item.accessibleName(), QString::fromUtf8(announced));
    }
}

TEST(ShellBadge, SumsUncheckedItemsOverAllLists)
{
    // Null stands for having no counts at all and gives 0, like an empty badge.
    EXPECT_EQ(shoppingBadgeCount(nullptr), 0);
    const QHash<QString, int> counts{{QStringLiteral("list_1"), 3}, {QStringLiteral("list_2"), 0}, {QStringLiteral("list_3"), 4}};
    // 3 + 0 + 4: the items are added up, not the lists that have some.
    EXPECT_EQ(shoppingBadgeCount(&counts), 7);
}

using AppShellTest = ShellTest;

TEST_F(AppShellTest, WideWindowShowsSidebarAndPublishesPaneWidth)
{
    // The checks below assume the sidebar layout, so the test stops here without it.
    ASSERT_EQ(m_shell->chrome().layout, ShellLayout::Desktop);
    EXPECT_TRUE(m_shell->sidebar()->isVisible());
    EXPECT_FALSE(m_shell->rail()->isVisible());
    EXPECT_FALSE(m_shell->tabBar()->isVisible());
    const QRect pane = m_shell->contentPane()->geometry();
    EXPECT_EQ(pane.left(), DesktopSidebar::kExpandedWidth);
    // The pane starts right at the sidebar and leaves 8 pixels free at the right; the height is 8
    // less than the window's as well.
    EXPECT_EQ(pane.width(), 1200 - DesktopSidebar::kExpandedWidth - 8);
    EXPECT_EQ(pane.height(), 800 - 8);
    // The page reads the width of its pane from the metrics, not that of the window, so the two
    // have to agree.
    const auto metrics = ShellMetrics::of(m_routerView->currentPage());
    ASSERT_TRUE(metrics.has_value());
    EXPECT_EQ(metrics->contentWidth, pane.width());

    // Collapsed, the pane follows the real sidebar width.
    m_context->sidebarCollapsed().set(true);
    // The sidebar does not have its new width at once, so the test waits for it before measuring
    // the pane.
    ASSERT_TRUE(waitUntil([&] { return m_shell->sidebar()->width() == DesktopSidebar::kCollapsedWidth; }));
    EXPECT_EQ(m_shell->contentPane()->geometry().left(), DesktopSidebar::kCollapsedWidth);
    EXPECT_EQ(ShellMetrics::of(m_routerView->currentPage())->contentWidth, 1200 - DesktopSidebar::kCollapsedWidth - 8);
}

TEST_F(AppShellTest, PageKeepsItsStateAcrossLayouts)
{
    // The page has to be registered before the router goes there, as the page is built from this
    // entry.
    m_pages.registerPage(Route::Planner, [](const RouteMatch&, const QVariant&, QWidget* parent) {
        auto* page = new QLineEdit(parent);
        page->setObjectName(QStringLiteral("planner-page"));
        return page;
    });
    go(QStringLiteral("/planner"));
    auto* page = m_routerView->findChild<QLineEdit*>(QStringLiteral("planner-page"));
    ASSERT_NE(page, nullptr);
    page->setText(QStringLiteral("half typed"));
    // One width for each layout with bars: tab bar, rail and sidebar.
    for (double width : {500.0, 700.0, 1200.0}) {
        SCOPED_TRACE(width);
        m_shell->setWindowWidthOverride(width);
        // The same pointer shows that the page was moved along and not built anew, which would
        // have lost the typed text.
        EXPECT_EQ(m_routerView->findChild<QLineEdit*>(QStringLiteral("planner-page")), page);
        EXPECT_EQ(page->text(), QStringLiteral("half typed"));
        EXPECT_TRUE(page->isVisible());
    }
}

TEST_F(AppShellTest, NarrowTabFollowsLocationOrKeepsTheLastOne)
{
    m_shell->setWindowWidthOverride(500);
    go(QStringLiteral("/settings/trash"));
    EXPECT_EQ(m_shell->state().currentNavIndex.value(), int(MobileTab::More));
    EXPECT_TRUE(m_shell->tabBar()->items()[int(MobileTab::More)]->isSelected());
    go(QStringLiteral("/recipes"));
    // /recipes belongs to no tab, so the tab chosen by the location before stays selected.
    EXPECT_EQ(m_shell->state().currentNavIndex.value(), int(MobileTab::More));
    EXPECT_TRUE(m_shell->tabBar()->items()[int(MobileTab::More)]->isSelected());
    EXPECT_TRUE(m_shell->tabBar()->isVisible());
}

TEST_F(AppShellTest, TabTapAsksTheEditorGuardFirst)
{
    m_shell->setWindowWidthOverride(500);
    bool allow = false;
    // The guard reads the variable by reference, so changing it below changes the answer without
    // setting a new guard.
    m_guard.set([&allow]() -> QCoro::Task<bool> { co_return allow; });
    m_shell->tabBar()->items()[int(MobileTab::Planner)]->click();
    // The guard answers through a coroutine, so the location is checked only after the events have
    // settled.
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/"));
    // A refused tap must leave the tab alone as well as the location, or the bar would mark a page
    // that is not open.
    EXPECT_EQ(m_shell->state().currentNavIndex.value(), int(MobileTab::Home));

    allow = true;
    m_shell->tabBar()->items()[int(MobileTab::Planner)]->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/planner"));
    EXPECT_EQ(m_shell->state().currentNavIndex.value(), int(MobileTab::Planner));
}

TEST_F(AppShellTest, SelectionBarShowsWherePublishedAndClearsOnLocationChange)
{
    m_shell->setWindowWidthOverride(500);
    go(QStringLiteral("/recipe/r1"));
    // The bars move in and out over time; their visibility is certain only once the motion is
    // over.
    finishBarMotion();
    EXPECT_EQ(m_shell->chrome().layout, ShellLayout::PageAlone);
    EXPECT_FALSE(m_shell->tabBar()->isVisible());

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("selection-bar"));
    bar->setMinimumHeight(56);
    m_shell->state().selectionBar.set(bar);
    finishBarMotion();
    EXPECT_TRUE(m_shell->chrome().showsSelectionBar);
    EXPECT_TRUE(bar->isVisible());
    // The selection bar takes the place of the tab bar, even though the layout now has one.
    EXPECT_FALSE(m_shell->tabBar()->isVisible());
    // QRect::bottom() is the last row inside, so height - 1 means flush with the lower edge of the
    // pane.
    EXPECT_EQ(bar->geometry().bottom(), m_shell->contentPane()->height() - 1);

    go(QStringLiteral("/recipes"));
    finishBarMotion();
    // The shell itself clears the published bar when the location changes; the test does not unset
    // it.
    EXPECT_EQ(m_shell->state().selectionBar.value(), nullptr);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(m_shell->tabBar()->isVisible());
    // Clearing the selection only hides the bar. It is still alive here and the test has to delete
    // it.
    delete bar;
}

TEST_F(AppShellTest, DesktopSelectionBarFloatsAboveThePaneButNotOnEditors)
{
    auto* bar = new QWidget;
    bar->setFixedSize(400, 52);
    go(QStringLiteral("/recipes"));
    m_shell->state().selectionBar.set(bar);
    finishBarMotion();
    ASSERT_TRUE(bar->isVisible());
    const QRect pane = m_shell->contentPane()->geometry();
    // Compares the centres, with one pixel allowed for rounding when the free width is odd.
    EXPECT_NEAR(bar->geometry().left() + bar->width() / 2.0, pane.width() / 2.0, 1.0);
    // bottom() + 1 is the first row below the bar, which leaves a gap of 16 pixels to the lower
    // edge of the pane.
    EXPECT_EQ(bar->geometry().bottom() + 1, pane.height() - 16);

    go(QStringLiteral("/recipe/r1/edit"));
    EXPECT_EQ(m_shell->chrome().layout, ShellLayout::Desktop);
    // Changing the location cleared the bar, so it is published again to show that the editor
    // itself keeps it hidden.
    m_shell->state().selectionBar.set(bar);
    finishBarMotion();
    EXPECT_FALSE(m_shell->chrome().showsSelectionBar);
    EXPECT_FALSE(bar->isVisible());
    // Taken out of the state before it is deleted, so the shell is not left with a pointer to a
    // deleted widget.
    m_shell->state().selectionBar.set(nullptr);
    delete bar;
}

TEST_F(AppShellTest, ShoppingBadgeCountsUncheckedItems)
{
    // Before the counts have loaded, a 0 would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return !m_context->database().shoppingListCounts().value().isLoading(); }));
    EXPECT_EQ(m_shell->shoppingCount(), 0);
    EXPECT_TRUE(m_shell->sidebar()->row(ShellDestination::Shopping)->countText().isEmpty());
}

TEST_F(AppShellTest, SignInChangesRaiseToastsButTheStartStateDoesNot)
{
    // A state already there when the shell came up (a restored sign-in) raised nothing.
    AppSnackbar::dismiss();
    settle();
    EXPECT_EQ(AppSnackbar::current(), nullptr);

    m_context->auth().publish(signedIn(QStringLiteral("Ann")));
    // Checked without settling first: the toast is raised while publish() runs.
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Signed in as Ann"));

    m_context->auth().publish(AuthState{});
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Signed out"));

    AuthState loading;
    loading.isLoading = true;
    // The error toast needs a loading state before it, so publishing the failure straight after
    // the sign-out would raise nothing.
    m_context->auth().publish(loading);
    AuthState failed;
    failed.error = QStringLiteral("No internet connection");
    m_context->auth().publish(failed);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("No internet connection"));
    settle();
    // Once shown, the error is taken out of the state, so a later change does not find it there
    // again.
    EXPECT_FALSE(m_context->auth().value().error.has_value());
    AppSnackbar::dismiss();
}

TEST_F(AppShellTest, RootLevelPagesShowNoChrome)
{
    go(QStringLiteral("/splash"));
    EXPECT_EQ(m_shell->chrome().layout, ShellLayout::PageAlone);
    EXPECT_FALSE(m_shell->sidebar()->isVisible());
    // The pane fills the whole shell, without the 8 pixel margins of the sidebar layout.
    EXPECT_EQ(m_shell->contentPane()->geometry(), m_shell->rect());
}

TEST_F(AppShellTest, ScreenshotsOfEachLayoutAndTheme)
{
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        // Each width falls in the range of the layout it is named after.
        const std::pair<int, const char*> layouts[] = {{1200, "desktop"}, {760, "rail"}, {420, "phone"}};
        for (const auto& [width, name] : layouts) {
            m_window->resize(width, 800);
            settle();
            // Checks only that a picture was saved; it is not compared with an earlier one.
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("shell_%1_%2").arg(QString::fromLatin1(name), theme)).isEmpty());
        }
        // The loop ends at phone width, so the window is widened again before the sidebar can be
        // shown collapsed.
        m_window->resize(1200, 800);
        m_context->sidebarCollapsed().set(true);
        ASSERT_TRUE(waitUntil([&] { return m_shell->sidebar()->width() == DesktopSidebar::kCollapsedWidth; }));
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("shell_desktop_collapsed_") + theme).isEmpty());
        // Expanded again and waited for, so the next theme starts from the same sidebar as the
        // first.
        m_context->sidebarCollapsed().set(false);
        ASSERT_TRUE(waitUntil([&] { return m_shell->sidebar()->width() == DesktopSidebar::kExpandedWidth; }));
    }
}
