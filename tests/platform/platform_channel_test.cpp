/*
 * Tests the channel that links the program to its platform plugins, and two pieces around opening
 * links. The channel passes a call to its handler and checks the values going in and coming out,
 * and it sends events to listeners whose lifetime is tied to an owner object. The launcher tests
 * check which addresses may be opened outside the program. The handoff tests let a second launch
 * give its links to the first and check which arguments count as links.
 */
#include <gtest/gtest.h>

#include "platform/link_handoff.h"
#include "platform/platform_channel.h"
#include "ui/platform_plugins/device_plugins.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QSignalSpy>
#include <QVariantMap>

#include <memory>

using namespace quillmere;

TEST(MethodChannel, CarriesPlainValuesOnlyAndReportsMissingHandlers)
{
    MethodChannel channel(QStringLiteral("test"));
    // No handler has been set yet. The caller gets a reply it can test for, not a crash or an
    // error code from a handler.
    EXPECT_EQ(channel.invokeNow(QStringLiteral("x")).status, ChannelReply::Status::NotImplemented);

    channel.setHandler([](const QString& method, const QVariant& args) {
        if (method == QLatin1String("echo"))
            return ChannelReply::success(args);
        // Any method other than "echo" returns an object pointer. Even a null one is refused,
        // because the type held by the variant counts and not its value.
        return ChannelReply::success(QVariant::fromValue<QObject*>(nullptr));
    });
    // Nests a list with mixed types in a map, so the check has to accept plain values at every
    // depth.
    const QVariantMap plain{{"list", QVariantList{1, 2.5, "x", QByteArray("b")}}, {"flag", true}};
    EXPECT_EQ(channel.invokeNow(QStringLiteral("echo"), plain).value, QVariant(plain));
    // An object is no plain value, in either direction.
    EXPECT_EQ(channel.invokeNow(QStringLiteral("echo"), QVariant::fromValue<QObject*>(&channel == nullptr ? nullptr : qApp)).errorCode,
        QStringLiteral("invalid_arguments"));
    EXPECT_EQ(channel.invokeNow(QStringLiteral("object")).errorCode, QStringLiteral("invalid_reply"));
}

TEST(MethodChannel, AListenerWhoseOwnerIsDestroyedIsNeverCalled)
{
    MethodChannel channel(QStringLiteral("test"));
    int kept = 0;
    int dropped = 0;
    QObject keeper;
    auto owner = std::make_unique<QObject>();
    // Holds a reference to the counter outside, so the count can still be read after this state
    // has been destroyed.
    struct Owned {
        int& calls;
    };
    auto state = std::make_unique<Owned>(Owned{dropped});
    // The listener reaches into state its owner holds; after the owner is gone that state is too.
    channel.addEventListener(owner.get(), [s = state.get()](const QVariant&) { ++s->calls; });
    channel.addEventListener(&keeper, [&kept](const QVariant&) { ++kept; });

    channel.sendEvent(QStringLiteral("first"));
    // The owner goes before the state its listener uses. The second event would otherwise reach
    // through a dangling pointer.
    owner.reset();
    state.reset();
    channel.sendEvent(QStringLiteral("second"));
    // The dropped listener saw only the first event, while the kept one saw both.
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(kept, 2);
}

TEST(MethodChannel, AListenerThatDestroysTheNextOwnerStopsItsCall)
{
    MethodChannel channel(QStringLiteral("test"));
    auto second = std::make_unique<QObject>();
    QObject first;
    int secondCalls = 0;
    // Registered first, so it runs first and destroys the owner of the next listener while the
    // same event is still being sent.
    channel.addEventListener(&first, [&second](const QVariant&) { second.reset(); });
    channel.addEventListener(second.get(), [&secondCalls](const QVariant&) { ++secondCalls; });
    channel.sendEvent(QStringLiteral("closing"));
    // The owner has to be checked right before each call; a check made once at the start of
    // sending would still have found it alive.
    EXPECT_EQ(secondCalls, 0);
}

TEST(UrlLauncher, OpensOnlyWebAndMailLinks)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/a", true}, {"http://example.org", true}, {"mailto:help@example.org", true},
        {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"quillmere://s/x", false},
        {"https://", false}, {"not a url", false}, {"", false}};
    for (const auto& [url, ok] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(isLaunchableUrl(QString::fromUtf8(url)), ok);
    }
    // The launch call applies the same rule itself, so a caller that skips the check still gets a
    // refusal.
    EXPECT_EQ(handleUrlLauncher(QStringLiteral("launch"), QVariantMap{{"url", "file:///etc/passwd"}}).errorCode,
        QStringLiteral("refused"));
}

TEST(LinkHandoff, ASecondLaunchHandsItsLinksToTheFirst)
{
    // The process id makes the name unique, so test runs at the same time do not become each
    // other's primary.
    const QString name = QStringLiteral("quillmere-test-%1").arg(QCoreApplication::applicationPid());
    LinkHandoff primary(name);
    ASSERT_EQ(primary.start({}), LinkHandoff::Role::Primary);
    // The spy is attached before the second launch, so no link can arrive unnoticed.
    QSignalSpy received(&primary, &LinkHandoff::linkReceived);

    LinkHandoff second(name);
    EXPECT_EQ(second.start({QStringLiteral("quillmere://s/AbC123"), QStringLiteral("https://quillmere.app/s/x")}),
        LinkHandoff::Role::HandedOff);
    QElapsedTimer timer;
    timer.start();
    // Both links may arrive in one wait or in two, so the loop goes by the count and gives up
    // after five seconds. The exact count is asserted afterwards.
    while (received.count() < 2 && timer.elapsed() < 5000)
        received.wait(100);
    ASSERT_EQ(received.count(), 2);
    // The links arrive one signal each and in the order they were given.
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("quillmere://s/AbC123"));
    EXPECT_EQ(received.at(1).at(0).toString(), QStringLiteral("https://quillmere.app/s/x"));
}

TEST(LinkHandoff, TakesOnlyLinksFromTheCommandLine)
{
    // The program name, the option and the file path are dropped, and the remaining links keep
    // their order.
    EXPECT_EQ(linksFromArguments({"quillmere", "--verbose", "quillmere://s/a", "/tmp/file", "https://x.org/s/b"}),
        (QStringList{"quillmere://s/a", "https://x.org/s/b"}));
}
