/*
 * Exercises the snackbar toasts: static AppSnackbar calls put a toast into a window, and the tests
 * read the newest one back through AppSnackbar::current(). No test waits for real time: slides are
 * moved by setting the animation's time, life timers are inspected or their signal is emitted by
 * hand, and drags carry made-up timestamps. The current toast is static state shared by the tests,
 * so the fixture dismisses it after each one. Toasts are deleted later, not at once, which is why
 * deferred deletes are sent before a test checks that a toast is gone.
 */
#include "ui/widgets/app_snackbar.h"

#include "support/themed_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>

namespace quillmere {
namespace {

using Phase = SnackbarToast::Phase;

// Jumps the slide-in to its end, which takes the toast to Shown within the call. Call it before
// testing how a toast slides out, because one replaced while still entering is removed without a
// slide. The ASSERT returns from this helper only, so after a failure the calling test still runs
// on.
void finishEntering(SnackbarToast* toast)
{
    toast->animation()->setCurrentTime(toast->animation()->duration());
    ASSERT_EQ(toast->phase(), Phase::Shown);
}

struct SnackbarFixture : ::testing::Test {
    std::unique_ptr<QWidget> window = test::themedWindow();
    // The body runs before the window member is destroyed, so the toast is dismissed while its
    // parent still exists.
    ~SnackbarFixture() override
    {
        AppSnackbar::dismiss();
        // Objects given to deleteLater() wait for the event loop, which does not run between
        // tests; the null receiver covers all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

using Snackbar = SnackbarFixture;

TEST_F(Snackbar, EachVariantShowsForItsOwnTimeInItsColour)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> show;
        int durationMs; // 0: stays until dismissed
        // The loading case holds 0 here because the accent is compared only for toasts with a life
        // timer.
        QRgb accent;
    };
    const auto noop = [] {};
    const std::vector<Case> cases{
        {"info", [](QWidget* w) { AppSnackbar::info(w, "m"); }, 3000, 0xFF1565C0},
        {"success", [](QWidget* w) { AppSnackbar::success(w, "m"); }, 3000, 0xFF2E7D32},
        {"warning", [](QWidget* w) { AppSnackbar::warning(w, "m"); }, 3000, 0xFFE65100},
        {"error", [](QWidget* w) { AppSnackbar::error(w, "m"); }, 3000, 0xFFC62828},
        {"successWithAction",
            [noop](QWidget* w) { AppSnackbar::successWithAction(w, "m", "Undo", noop); }, 6000,
            0xFF2E7D32},
        {"errorWithAction",
            [noop](QWidget* w) { AppSnackbar::errorWithAction(w, "m", "Retry", noop); }, 6000,
            0xFFC62828},
        {"loading", [](QWidget* w) { AppSnackbar::loading(w, "m"); }, 0, 0},
    };
    // Nothing is dismissed between rounds, so each case after the first also replaces a toast that
    // is still sliding in.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(window.get());
        SnackbarToast* toast = AppSnackbar::current();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->parentWidget(), window.get());
        // A toast without a time limit has no timer at all, not one with an interval of 0, so
        // lifeTimer() must be tested for null before use.
        if (c.durationMs == 0) {
            EXPECT_EQ(toast->lifeTimer(), nullptr);
            EXPECT_TRUE(toast->isLoading());
        } else {
            ASSERT_NE(toast->lifeTimer(), nullptr);
            EXPECT_EQ(toast->lifeTimer()->interval(), c.durationMs);
            EXPECT_TRUE(toast->lifeTimer()->isActive());
            EXPECT_EQ(toast->accent().rgba(), c.accent);
        }
    }
}

TEST_F(Snackbar, ASecondToastRemovesTheFirstAtOnceWhileItIsStillSlidingIn)
{
    AppSnackbar::info(window.get(), "first");
    // QPointer turns null when the toast is destroyed, so its deletion can be checked without
    // touching freed memory.
    QPointer<SnackbarToast> first = AppSnackbar::current();
    AppSnackbar::success(window.get(), "second");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), "second");
}

TEST_F(Snackbar, AFullyShownToastSlidesOutWhileTheNextSlidesIn)
{
    AppSnackbar::info(window.get(), "first");
    QPointer<SnackbarToast> first = AppSnackbar::current();
    finishEntering(first);
    EXPECT_EQ(first->geometry(), first->restingGeometry());
    EXPECT_LE(first->width(), 480);
    EXPECT_EQ(first->geometry().center().x(), window->rect().center().x());

    AppSnackbar::success(window.get(), "second");
    // It has to outlive its replacement in order to slide out, although current() already returns
    // the second toast.
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->phase(), Phase::Leaving);
    EXPECT_EQ(first->animation()->state(), QAbstractAnimation::Running);
    // The life timer stops on leaving, so it cannot ask for a second dismissal halfway through the
    // slide.
    EXPECT_FALSE(first->lifeTimer()->isActive());
    first->animation()->setCurrentTime(0); // the reverse run ends at the start
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(AppSnackbar::current()->message(), "second");
}

TEST_F(Snackbar, TheReplacedToastsTimerLeavesTheNewToastInPlace)
{
    AppSnackbar::info(window.get(), "first");
    QPointer<SnackbarToast> first = AppSnackbar::current();
    finishEntering(first);
    AppSnackbar::success(window.get(), "second");
    // The first toast still exists here because it is sliding out. Its late request must count for
    // itself only; if it dismissed whatever is current, "second" would vanish.
    emit first->dismissRequested(); // what its timer does when it fires
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), "second");
}

TEST_F(Snackbar, ALoadingToastStaysUntilDismissedThenTheOutcomeShows)
{
    AppSnackbar::loading(window.get(), "Importing…");
    QPointer<SnackbarToast> loading = AppSnackbar::current();
    finishEntering(loading);
    EXPECT_EQ(loading->lifeTimer(), nullptr);
    AppSnackbar::dismiss();
    // dismiss() only starts the slide-out, so the toast can still be read here and the outcome
    // appears while it leaves.
    EXPECT_EQ(loading->phase(), Phase::Leaving);
    AppSnackbar::success(window.get(), "Imported");
    EXPECT_EQ(AppSnackbar::current()->message(), "Imported");
    EXPECT_EQ(AppSnackbar::current()->lifeTimer()->interval(), 3000);
}

TEST_F(Snackbar, AnActionNeedsBothLabelAndCallbackAndRunsAfterTheToastLeaves)
{
    // An empty callback costs the toast its button, but the message is still shown.
    AppSnackbar::successWithAction(window.get(), "Saved", "Undo", {});
    EXPECT_EQ(AppSnackbar::current()->actionButton(), nullptr);

    bool ranAfterDismiss = false;
    bool ran = false;
    AppSnackbar::errorWithAction(window.get(), "Failed", "Retry", [&] {
        ran = true;
        // Looks at current() from inside the action: null means the toast had already been
        // dismissed, so an action may show a toast of its own without losing it to that dismissal.
        ranAfterDismiss = AppSnackbar::current() == nullptr;
    });
    QPushButton* button = AppSnackbar::current()->actionButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Retry");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(ranAfterDismiss);
}

// An Undo toast that ran out while the pointer travelled to its button left the user nothing.
TEST_F(Snackbar, AnActionToastWaitsWhileThePointerIsOverItAndAPlainOneDoesNot)
{
    AppSnackbar::successWithAction(window.get(), "2 recipes moved to trash", "Undo", [] {});
    SnackbarToast* toast = AppSnackbar::current();
    finishEntering(toast);
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), toast->mapToGlobal(QPointF(4, 4)));
    QCoreApplication::sendEvent(toast, &enter);
    EXPECT_FALSE(toast->lifeTimer()->isActive()) << "the time stands while the pointer rests on it";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(toast, &leave);
    ASSERT_TRUE(toast->lifeTimer()->isActive());
    // A coarse timer may fire up to 5 % early.
    EXPECT_GE(toast->lifeTimer()->remainingTime(), AppSnackbar::kActionMs * 9 / 10) << "leaving gives it its whole time again";

    AppSnackbar::info(window.get(), "Saved");
    SnackbarToast* plain = AppSnackbar::current();
    finishEntering(plain);
    QCoreApplication::sendEvent(plain, &enter);
    EXPECT_TRUE(plain->lifeTimer()->isActive());
}

// Sends a press, one move and a release over the toast with the given vertical travel and time.
void drag(SnackbarToast* toast, int dy, int ms)
{
    const QPointF start = toast->rect().center();
    const QPointF end = start + QPointF(0, dy);
    auto send = [toast](QEvent::Type type, QPointF pos, Qt::MouseButtons buttons, quint64 stamp) {
        QMouseEvent event(type, pos, toast->mapToGlobal(pos), Qt::LeftButton, buttons,
            Qt::NoModifier);
        event.setTimestamp(stamp);
        QCoreApplication::sendEvent(toast, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, 1000);
    // The move and the release share position and time, so the whole travel lies between the press
    // and the move.
    send(QEvent::MouseMove, end, Qt::LeftButton, 1000 + quint64(ms));
    send(QEvent::MouseButtonRelease, end, Qt::NoButton, 1000 + quint64(ms));
}

TEST_F(Snackbar, OnlyAFastUpwardFlingOrATapDismisses)
{
    struct Case {
        const char* name;
        int dy; // 0: a tap
        int ms;
        bool dismisses;
    };
    // The downward case moves at 800 px/s, twice the speed of the accepted fling, so only its
    // direction can reject it. The slow drag goes the right way at just 50 px/s.
    for (const Case& c : {Case{"fast upward fling", -40, 100, true},
             Case{"downward fling", 40, 50, false}, Case{"slow upward drag", -20, 400, false},
             Case{"tap", 0, 10, true}}) {
        SCOPED_TRACE(c.name);
        AppSnackbar::info(window.get(), c.name);
        SnackbarToast* toast = AppSnackbar::current();
        finishEntering(toast);
        drag(toast, c.dy, c.ms);
        EXPECT_EQ(AppSnackbar::current() == nullptr, c.dismisses);
    }
}

TEST_F(Snackbar, APersistentActionToastHasNoTimerAndLeavesEachWayTheUserEndsIt)
{
    struct Case {
        const char* name;
        std::function<void(SnackbarToast*)> end;
        bool actionRuns;
    };
    QWidget* host = window.get();
    const std::vector<Case> cases{
        {"tap", [](SnackbarToast* toast) { drag(toast, 0, 10); }, false},
        {"upward fling", [](SnackbarToast* toast) { drag(toast, -40, 100); }, false},
        {"its action", [](SnackbarToast* toast) { QTest::mouseClick(toast->actionButton(), Qt::LeftButton); }, true},
        {"dismiss", [](SnackbarToast*) { AppSnackbar::dismiss(); }, false},
        {"the next toast", [host](SnackbarToast*) { AppSnackbar::info(host, "next"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        AppSnackbar::persistentWithAction(host, "Removed from favorites", "Undo", [&runs] { ++runs; });
        // Guarded, because ending the toast may lead to its deletion.
        QPointer<SnackbarToast> toast = AppSnackbar::current();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->lifeTimer(), nullptr);
        EXPECT_FALSE(toast->isLoading());
        ASSERT_NE(toast->actionButton(), nullptr);
        EXPECT_EQ(toast->actionButton()->text(), "Undo");
        finishEntering(toast);
        c.end(toast);
        // The last case leaves a new toast as the current one, so the check is for a different
        // toast and not for none.
        EXPECT_NE(AppSnackbar::current(), toast.data());
        EXPECT_EQ(runs, c.actionRuns ? 1 : 0);
        // Clears the toast that the last case leaves behind; after the others there is nothing
        // left to dismiss.
        AppSnackbar::dismiss();
    }
}

TEST_F(Snackbar, NoWindowMeansNoToast)
{
    // Without a window there is no parent to put the toast in, so the call has to return without
    // creating one.
    AppSnackbar::info(nullptr, "nowhere");
    EXPECT_EQ(AppSnackbar::current(), nullptr);
}

} // namespace
} // namespace quillmere
