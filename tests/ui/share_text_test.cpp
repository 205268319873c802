/*
 * Checks text sharing at three levels: the desktop handler that answers the channel call, the
 * client that turns a channel reply into a ShareOutcome, and the shareText function that tells the
 * user about the outcome with a snackbar. The tests put either the real desktop handler or a
 * canned reply behind a ShareRegistry, so the outcomes can be produced without a platform share
 * sheet. The clipboard and the current snackbar are shared by the whole process, so tests set or
 * clear them before they check them.
 */
#include "ui/widgets/share_text.h"

#include "platform/plugin_registry.h"
#include "platform/share_sheet_client.h"
#include "ui/platform_plugins/share_sheet_plugin.h"
#include "ui/widgets/app_snackbar.h"
#include "support/themed_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <qcoro/qcorotask.h>

namespace quillmere {
namespace {

// A registry whose share channel answers with the handler given, or has no channel at all.
struct ShareRegistry {
    explicit ShareRegistry(MethodChannel::SyncHandler handler = {})
    {
        // An empty handler registers nothing, which is how the "no channel" case gets a registry
        // without the share channel.
        if (handler)
            registry.ensureChannel(QStringLiteral("quillmere/share_sheet")).setHandler(std::move(handler));
    }
    PluginRegistry registry;
};

TEST(ShareSheet, TheDesktopFormPutsTheTextOnTheClipboardAndSaysSo)
{
    // A known text is put there first, so a match afterwards can only come from the share.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    ShareRegistry r(handleShareSheet);
    const ShareSheetClient client(r.registry);
    // waitFor runs an event loop until the coroutine has finished, which lets a plain test
    // function use its result.
    const ShareOutcome outcome = QCoro::waitFor(client.shareText(QStringLiteral("Try this app https://x/get"), QStringLiteral("Quillmere")));
    EXPECT_EQ(outcome, ShareOutcome::copied);
    // The message alone: a subject line would only get in the way of pasting.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Try this app https://x/get"));
}

TEST(ShareSheet, EmptyTextAndUnknownMethodsAreRefusedAndTouchNothing)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // The two refusals differ in status, and the client keeps them apart: an error becomes failed,
    // while a method not implemented becomes unavailable.
    EXPECT_EQ(handleShareSheet(QStringLiteral("shareText"), QVariantMap{{"text", ""}}).status, ChannelReply::Status::Error);
    EXPECT_EQ(handleShareSheet(QStringLiteral("shareFiles"), QVariantMap{{"text", "x"}}).status,
        ChannelReply::Status::NotImplemented);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST(ShareSheet, TheClientReadsEveryAnswerOfThePlatform)
{
    struct Case {
        const char* name;
        MethodChannel::SyncHandler handler;
        ShareOutcome expected;
    };
    // Makes a handler that gives the same reply to any call. The reply is captured by value
    // because the parameter r is gone by the time the handler runs.
    const auto reply = [](ChannelReply r) { return [r](const QString&, const QVariant&) { return r; }; };
    const std::vector<Case> cases{
        {"no channel", {}, ShareOutcome::unavailable},
        {"no desktop form", reply(ChannelReply::unavailable()), ShareOutcome::unavailable},
        {"method unknown", reply(ChannelReply::notImplemented(QStringLiteral("shareText"))), ShareOutcome::unavailable},
        {"error", reply(ChannelReply::error(QStringLiteral("io"))), ShareOutcome::failed},
        {"shared", reply(ChannelReply::success(QStringLiteral("shared"))), ShareOutcome::shared},
        {"plain success", reply(ChannelReply::success()), ShareOutcome::shared},
        {"dismissed", reply(ChannelReply::success(QStringLiteral("dismissed"))), ShareOutcome::dismissed},
        {"copied", reply(ChannelReply::success(QStringLiteral("copied"))), ShareOutcome::copied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new registry for each case keeps the handler of one case from answering the next.
        ShareRegistry r(c.handler);
        EXPECT_EQ(QCoro::waitFor(ShareSheetClient(r.registry).shareText(QStringLiteral("t"), QStringLiteral("s"))),
            c.expected);
    }
}

TEST(ShareSheet, TheClientHandsOverTheTextAndTheSubject)
{
    // Declared before the registry because the handler writes to it by reference.
    QVariantMap seen;
    ShareRegistry r([&seen](const QString& method, const QVariant& arguments) {
        seen = arguments.toMap();
        // Added after the assignment above, which replaces the whole map and would drop the method
        // name.
        seen.insert(QStringLiteral("method"), method);
        return ChannelReply::success(QStringLiteral("shared"));
    });
    QCoro::waitFor(ShareSheetClient(r.registry).shareText(QStringLiteral("the text"), QStringLiteral("the subject")));
    EXPECT_EQ(seen.value("method").toString(), QStringLiteral("shareText"));
    EXPECT_EQ(seen.value("text").toString(), QStringLiteral("the text"));
    EXPECT_EQ(seen.value("subject").toString(), QStringLiteral("the subject"));
}

struct ShareToast : ::testing::Test {
    std::unique_ptr<QWidget> window = test::themedWindow();
    // The destructor body runs before the members are destroyed, so the snackbar is dismissed and
    // deferred deletions are carried out while the window still exists.
    ~ShareToast() override
    {
        AppSnackbar::dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ShareToast, TellsTheUserWhatBecameOfTheShare)
{
    struct Case {
        const char* name;
        ChannelReply reply;
        QString toast; // empty: no toast
    };
    const std::vector<Case> cases{
        {"copied", ChannelReply::success(QStringLiteral("copied")), QStringLiteral("Copied to clipboard")},
        {"failed", ChannelReply::error(QStringLiteral("io")), QStringLiteral("Something went wrong")},
        {"unavailable", ChannelReply::unavailable(), QStringLiteral("Something went wrong")},
        {"dismissed", ChannelReply::success(QStringLiteral("dismissed")), QString()},
        {"shared", ChannelReply::success(QStringLiteral("shared")), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the toast of the case before. Without this, the "Something went wrong" left by
        // "unavailable" could still be current when "dismissed" expects none.
        AppSnackbar::dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShareRegistry r([reply = c.reply](const QString&, const QVariant&) { return reply; });
        const ShareSheetClient client(r.registry);
        QCoro::waitFor(shareText(QPointer<QWidget>(window.get()), client, QStringLiteral("t"), QStringLiteral("s")));
        if (c.toast.isEmpty()) {
            EXPECT_EQ(AppSnackbar::current(), nullptr);
        } else {
            // Stops the test here if there is no toast, since the next line dereferences it.
            ASSERT_NE(AppSnackbar::current(), nullptr);
            EXPECT_EQ(AppSnackbar::current()->message(), c.toast);
        }
    }
}

TEST_F(ShareToast, AViewClosedBeforeTheAnswerGetsNoToast)
{
    // The real desktop handler answers with copied, which does bring a toast when the view is
    // alive, so the missing toast below is due to the closed view.
    ShareRegistry r(handleShareSheet);
    const ShareSheetClient client(r.registry);
    QPointer<QWidget> gone;
    {
        // The view is destroyed at the end of this block, which sets the QPointer to null before
        // shareText gets it.
        QWidget view(window.get());
        gone = &view;
    }
    QCoro::waitFor(shareText(gone, client, QStringLiteral("t"), QStringLiteral("s")));
    EXPECT_EQ(AppSnackbar::current(), nullptr);
}

} // namespace
} // namespace quillmere
