/*
 * Exercises the navigation stack, the question an open editor can put before the user leaves it,
 * and the view that turns stack entries into widgets. The first tests drive the router directly.
 * The guard tests go through coroutines, which QCoro::waitFor runs to completion on a local event
 * loop before the stack is checked. The view tests change the router and then look at which widget
 * the view shows. Pages that leave are deleted later rather than at once, so those tests deliver
 * the pending deletions before they look at a QPointer.
 */
#include <gtest/gtest.h>

#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/page_factory.h"
#include "router/router_view.h"
#include "ui/shell/shell_navigation.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

using namespace quillmere;

namespace {

// Bottom of the stack first, so the last element is the current location.
QStringList locations(const AppRouter& router)
{
    QStringList list;
    for (const RouterEntry& entry : router.stack())
        list.append(entry.location);
    return list;
}

// A question that answers after a moment, the way a dialog would.
NavigationGuard::Question answerLater(bool answer, int* asked)
{
    // The captures live in the closure, not in the coroutine frame, so the stored question has to
    // outlive its own wait: answer is read only after the timer fires. asked points at a local of
    // the test.
    return [answer, asked]() -> QCoro::Task<bool> {
        ++*asked;
        QTimer timer;
        timer.setSingleShot(true);
        // The timer must run before co_await, since QCoro does not suspend on an inactive one. The
        // short wait makes callers handle an answer that is not ready at once.
        timer.start(5);
        co_await timer;
        co_return answer;
    };
}

} // namespace

TEST(AppRouter, StartsAtHomeAndGoReplacesWhilePushStacks)
{
    AppRouter router;
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/"));
    // Going to the current location leaves a single "/" entry, as the three-element list below
    // shows.
    router.go(QStringLiteral("/"));
    router.push(QStringLiteral("/recipe/r1"));
    router.push(QStringLiteral("/recipe/r1/edit"));
    EXPECT_EQ(locations(router), (QStringList{"/", "/recipe/r1", "/recipe/r1/edit"}));
    EXPECT_TRUE(router.back());
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/recipe/r1"));
    // Two entries, "/" and "/recipe/r1", are on the stack here; go drops both, so nothing is left
    // to go back to.
    router.go(QStringLiteral("/shopping"));
    EXPECT_EQ(locations(router), QStringList{"/shopping"});
    EXPECT_FALSE(router.canGoBack());
    EXPECT_FALSE(router.back());
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/shopping"));
}

TEST(AppRouter, UnknownLocationIsKeptWithoutAMatch)
{
    AppRouter router;
    // The router already holds "/", so the unmatched entry is the second one and back has
    // somewhere to return to.
    router.push(QStringLiteral("/no/such/page"));
    EXPECT_FALSE(router.current().match.has_value());
    EXPECT_TRUE(router.back());
}

TEST(NavigationGuard, ProceedsAtOnceWithoutAnEditor)
{
    AppRouter router;
    NavigationGuard guard;
    QCoro::waitFor(guardedGo(router, guard, QStringLiteral("/planner")));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/planner"));
}

TEST(NavigationGuard, EditorAnswerDecidesAndClosedEditorIsNoLongerAsked)
{
    AppRouter router;
    router.go(QStringLiteral("/recipe/r1/edit"));
    NavigationGuard guard;
    int asked = 0;
    // The token names this one registration, so clear can tell it from a later one.
    const quint64 token = guard.set(answerLater(false, &asked));

    QCoro::waitFor(goToDestination(router, guard, ShellDestination::Shopping));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/recipe/r1/edit"));

    guard.set(answerLater(true, &asked));
    // The first editor's late withdrawal must not remove the second one's question.
    guard.clear(token);
    EXPECT_TRUE(guard.hasGuard());
    // Both questions count into the same variable, so 2 means one call each and no second call to
    // the replaced question.
    QCoro::waitFor(goToDestination(router, guard, ShellDestination::Shopping));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/shopping"));
}

TEST(NavigationGuard, BackFromAnEditorAsksToo)
{
    AppRouter router;
    router.go(QStringLiteral("/recipe/r1"));
    router.push(QStringLiteral("/recipe/r1/edit"));
    NavigationGuard guard;
    int asked = 0;
    const quint64 token = guard.set(answerLater(false, &asked));
    QCoro::waitFor(guardedBack(router, guard));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/recipe/r1/edit"));
    guard.clear(token);
    // With the question withdrawn, back happens without asking, which is why the count stays at 1.
    QCoro::waitFor(guardedBack(router, guard));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/recipe/r1"));
    EXPECT_EQ(asked, 1);
}

TEST(NavigationGuard, RouterGoneWhileAskingIsNotTouched)
{
    // On the heap so that the test can end the router's life while the guard is still waiting.
    auto* router = new AppRouter;
    NavigationGuard guard;
    int asked = 0;
    guard.set(answerLater(true, &asked));
    // A QCoro task starts running when it is called, so the question is already asked and waiting
    // on its timer when this line returns.
    auto task = guardedGo(*router, guard, QStringLiteral("/"));
    delete router;
    // The answer is yes, so the coroutine would navigate if it did not notice the deletion. It
    // must finish before guard and asked go out of scope.
    QCoro::waitFor(std::move(task));
    EXPECT_EQ(asked, 1);
}

TEST(RouterView, KeepsPagesBelowTheTopAndDeletesPagesThatLeave)
{
    AppRouter router(QStringLiteral("/"));
    PageFactory pages;
    // Only Home gets a builder; a matched route without one shows the notBuiltPage placeholder
    // instead.
    pages.registerPage(Route::Home, [](const RouteMatch&, const QVariant&, QWidget* parent) {
        auto* label = new QLabel(QStringLiteral("home"), parent);
        label->setObjectName(QStringLiteral("homePage"));
        return label;
    });
    RouterView view(router, pages);
    QPointer<QWidget> home = view.currentPage();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->objectName(), QStringLiteral("homePage"));

    router.push(QStringLiteral("/recipe/r1"));
    EXPECT_EQ(view.currentPage()->objectName(), QStringLiteral("notBuiltPage"));
    QPointer<QWidget> detail = view.currentPage();

    router.back();
    EXPECT_EQ(view.currentPage(), home.data()); // the same page, state kept
    // deleteLater takes effect only when its event is delivered, and no event loop runs here;
    // nullptr means every receiver.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(detail);

    // %zz is no valid escape, so nothing matches and the view shows a different page than for a
    // route without a builder.
    router.push(QStringLiteral("/%zz"));
    EXPECT_EQ(view.currentPage()->objectName(), QStringLiteral("notFoundPage"));
    router.go(QStringLiteral("/"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(home); // go builds the page afresh
    EXPECT_EQ(view.count(), 1);
}

TEST(RouterView, PagePushedWithoutARouteShowsItsOwnWidgetOutsideTheShellAndClosesByKey)
{
    AppRouter router(QStringLiteral("/recipe/r1"));
    PageFactory pages;
    RouterView view(router, pages);
    QPointer<QWidget> below = view.currentPage();

    int built = 0;
    const quint64 key = router.pushPage([&built](QWidget* parent) {
        ++built;
        auto* label = new QLabel(QStringLiteral("preview"), parent);
        label->setObjectName(QStringLiteral("previewPage"));
        return label;
    });
    QPointer<QWidget> preview = view.currentPage();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->objectName(), QStringLiteral("previewPage"));
    // A page pushed by builder has no location of its own; the router goes on reporting the one
    // below it.
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/recipe/r1"));
    EXPECT_FALSE(router.current().match); // no route, so no shell around it
    EXPECT_TRUE(router.canGoBack());

    // A page pushed on top and then closed leaves the preview as it was, built once.
    router.push(QStringLiteral("/settings"));
    ASSERT_TRUE(router.back());
    EXPECT_EQ(view.currentPage(), preview.data());
    EXPECT_EQ(built, 1);

    // Closing it by key from below the top works too; a stale key changes nothing.
    router.push(QStringLiteral("/settings"));
    EXPECT_TRUE(router.closePage(key));
    EXPECT_FALSE(router.closePage(key));
    // The stack was recipe, preview, settings; removing the middle entry keeps the order of the
    // others.
    EXPECT_EQ(locations(router), (QStringList{"/recipe/r1", "/settings"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(preview);
    ASSERT_TRUE(router.back());
    EXPECT_EQ(view.currentPage(), below.data());
    EXPECT_FALSE(router.closePage(router.current().key)); // the only page stays
}
