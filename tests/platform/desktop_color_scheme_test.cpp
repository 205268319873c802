// The desktop's light/dark preference, read from a settings portal on the private session bus.
#include <gtest/gtest.h>

#include "platform/desktop_color_scheme.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/test_database.h"
#include "theme/color_math.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/appearance_screen.h"
#include "ui/screens/settings/theme_preview_card.h"
#include "ui/shell/theme_follower.h"

#include <QApplication>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>

using namespace quillmere;

namespace {

// Test programs share one session bus and run side by side, so each owns a name of its own.
const QString kService = QStringLiteral("org.quillmere.test.Portal.p%1").arg(QCoreApplication::applicationPid());
// Used both to register the object and to send its signal; the two must match for a listener on
// this path to hear the change.
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

// A settings portal of our own on the test's session bus, answering as the real one does:
// the value wrapped in a variant inside a variant.
class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Absent makes Read answer with an error, as if the desktop did not know the setting.
    std::optional<uint> colorScheme = 0;

public slots:
    // Must stay scriptable, because startPortal exports only scriptable slots.
    Q_SCRIPTABLE QDBusVariant Read(const QString& nameSpace, const QString& key)
    {
        if (nameSpace != QLatin1String("org.freedesktop.appearance")
            || key != QLatin1String("color-scheme") || !colorScheme) {
            // Sending the error also tells Qt not to send a normal reply, so the empty value
            // returned below never reaches the caller.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                QStringLiteral("Requested setting not found"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*colorScheme)));
    }

public:
    // Sent from the connection that owns the portal's name, as the portal itself does.
    void announce(uint value)
    {
        // Only the signal carries the new value; colorScheme is left alone, so a later Read still
        // gives the old answer.
        QDBusMessage signal = QDBusMessage::createSignal(
            kPath, QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
               << QVariant::fromValue(QDBusVariant(value));
        QDBusConnection::sessionBus().send(signal);
    }
};

class DesktopColorSchemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here keeps the test body from running, but TearDown still runs, which is why it
        // checks m_started.
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus (run through scripts/run-tests)";
    }

    void startPortal()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The object goes up before the name, so a client that sees the name can already call
        // Read.
        ASSERT_TRUE(bus.registerObject(kPath, &m_portal, QDBusConnection::ExportScriptableSlots));
        ASSERT_TRUE(bus.registerService(kService));
        m_started = true;
    }

    void TearDown() override
    {
        if (!m_started)
            return;
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Gives the name back between tests, since the test without a portal needs it to be free.
        bus.unregisterService(kService);
        bus.unregisterObject(kPath);
    }

    FakeSettingsPortal m_portal;
    bool m_started = false;
};

TEST_F(DesktopColorSchemeTest, ReadsEachValueOfThePortalSetting)
{
    startPortal();
    // The value is what the portal holds; nullopt stands for a setting it does not have.
    struct Case {
        const char* name;
        std::optional<uint> value;
        DesktopColorPreference expected;
    };
    for (const Case& c : {Case{"dark", 1u, DesktopColorPreference::dark},
             Case{"light", 2u, DesktopColorPreference::light},
             Case{"no preference", 0u, DesktopColorPreference::noPreference},
             Case{"unknown value", 7u, DesktopColorPreference::noPreference},
             Case{"setting missing", std::nullopt, DesktopColorPreference::noPreference}}) {
        SCOPED_TRACE(c.name);
        m_portal.colorScheme = c.value;
        // A new reader for each case shows that the setting is read on construction. The service
        // name points it at the fake portal and not at the user's own.
        DesktopColorScheme scheme(nullptr, kService);
        EXPECT_EQ(scheme.preference(), c.expected);
        EXPECT_EQ(scheme.prefersDark(), c.expected == DesktopColorPreference::dark);
    }
}

TEST_F(DesktopColorSchemeTest, WithoutAPortalTheAnswerIsNoPreference)
{
    // Makes sure no earlier test left the name registered, which would make the result
    // meaningless.
    ASSERT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value());
    DesktopColorScheme scheme(nullptr, kService);
    EXPECT_EQ(scheme.preference(), DesktopColorPreference::noPreference);
    EXPECT_FALSE(scheme.prefersDark());
}

TEST_F(DesktopColorSchemeTest, FollowsThePortalsChangeSignal)
{
    startPortal();
    m_portal.colorScheme = 2;
    DesktopColorScheme scheme(nullptr, kService);
    ASSERT_EQ(scheme.preference(), DesktopColorPreference::light);
    QSignalSpy changes(&scheme, &DesktopColorScheme::preferenceChanged);

    // The portal's stored value is still 2, so dark can only have come from the signal's own
    // argument and not from a second read.
    m_portal.announce(1);
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(scheme.preference(), DesktopColorPreference::dark);
    EXPECT_EQ(changes.takeFirst().at(0).value<DesktopColorPreference>(), DesktopColorPreference::dark);
}

TEST_F(DesktopColorSchemeTest, RefreshAsksAgain)
{
    startPortal();
    m_portal.colorScheme = 2;
    DesktopColorScheme scheme(nullptr, kService);
    // Changed without a signal, so only asking again can bring the new value.
    m_portal.colorScheme = 1;
    EXPECT_EQ(scheme.refresh(), DesktopColorPreference::dark);
}

// The whole road from the portal to the screen, as start-up lays it: the portal's answer feeds the
// context's watched value, the theme follows it while the mode is system, and the page repaints.
TEST_F(DesktopColorSchemeTest, APortalThatTurnsDarkRepaintsTheAppearancePageDark)
{
    startPortal();
    m_portal.colorScheme = 2;
    // The applier changes the whole application, which other tests in this program share, so its
    // look is saved here and put back at the end.
    const QPalette palette = QApplication::palette();
    const QString styleSheet = qApp->styleSheet();
    {
        test::TempDir dir;
        std::unique_ptr<AppContext> context = test::makeTestContext(dir, 1'765'800'000'000);
        // In any other mode the theme would not follow the desktop, and the rest of the test would
        // prove nothing.
        ASSERT_EQ(context->settings().value().themeMode, ThemeMode::system);
        DesktopColorScheme scheme(nullptr, kService);
        ThemeApplier applier(*qApp);
        // Links the chain in two steps: the reader's preference goes into the context, and the
        // applier takes its theme from there. The window is made after both, so it starts with the
        // current theme.
        followDesktopColorScheme(*context, scheme);
        applyThemeFromContext(*context, applier);
        QWidget window;
        window.resize(600, 1200);
        // The window owns the page and deletes it when the block ends.
        auto* page = new AppearanceScreen(*context, &window);
        page->resize(window.size());
        window.show();
        test::settle();
        ASSERT_FALSE(context->desktopPrefersDark().value());
        // Takes a fresh picture on each call and reads one pixel, halfway across and 4 logical
        // pixels down. The grab is in device pixels, so at a ratio of 2 that is row 8.
        const auto previewStrip = [page] {
            const QImage shot = page->preview()->grab().toImage();
            return shot.pixelColor(int(shot.width() / 2), int(4 * shot.devicePixelRatio()));
        };
        EXPECT_GT(color::luminance(previewStrip()), 0.5);

        m_portal.announce(1);
        // The portal's signal crosses the bus: on a loaded machine it may take a while.
        ASSERT_TRUE(test::waitUntil([&] { return context->desktopPrefersDark().value(); }));
        // The context has its new value by now, but the repaint may still be queued, so pending
        // events are handled before the colours are checked.
        test::settle();
        EXPECT_EQ(applier.current().brightness, Brightness::dark);
        EXPECT_EQ(page->preview()->swatchColors().first(), applier.current().colorScheme.primary);
        // The limits lie far apart, above 0.5 for light and below 0.1 for dark, so small changes
        // to the palette don't break the test.
        EXPECT_LT(color::luminance(previewStrip()), 0.1);
        // Done while the context and the applier still exist, since both are destroyed at the end
        // of this block.
        detachTheme(qApp);
    }
    // Comes after the block, when the page and the applier are gone.
    qApp->setStyleSheet(styleSheet);
    QApplication::setPalette(palette);
}

#include "desktop_color_scheme_test.moc"

} // namespace
