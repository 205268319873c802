/*
 * Checks how deep links become router locations: which links map to a route, which are logged as
 * ignored, and when a repeated or early link opens nothing. Each test feeds link strings to a
 * handler wired to a real router and parser and a hand-moved clock, then reads the depth of the
 * router's stack.
 */
#include <gtest/gtest.h>

#include "router/app_router.h"
#include "services/links/invite_link_parser.h"
#include "ui/shell/deep_link_handler.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"

using namespace quillmere;

namespace {

// The handler comes last because it is built from the three members above it, and so it is also
// destroyed first.
struct Links {
    AppRouter router{QStringLiteral("/")};
    InviteLinkParser parser{QStringLiteral("quillmere.app")};
    ManualClock clock{1'000'000};
    DeepLinkHandler handler{router, parser, clock};

    // A fresh router already holds one location, so a depth of 1 means no link was opened.
    int depth() const { return int(router.stack().size()); }
};

} // namespace

TEST(DeepLinks, SameLinkWithinThreeSecondsOpensOnce)
{
    Links l;
    l.handler.handle(QStringLiteral("quillmere://s/AbC123"));
    l.clock.advanceMs(2999);
    l.handler.handle(QStringLiteral("quillmere://s/AbC123"));
    EXPECT_EQ(l.depth(), 2);
    // Exactly 3000 ms after the first opening the link opens again. The repeat turned away at 2999
    // ms did not restart the wait, or only 1 ms would have passed.
    l.clock.advanceMs(1);
    l.handler.handle(QStringLiteral("quillmere://s/AbC123"));
    EXPECT_EQ(l.depth(), 3);
    // A different link is not held back by the one just opened.
    l.handler.handle(QStringLiteral("quillmere://family/join/ab12cd34"));
    EXPECT_EQ(l.depth(), 4);
    EXPECT_EQ(l.router.currentLocation(), QStringLiteral("/family/join/ab12cd34"));
}

TEST(DeepLinks, GroceryCallbackKeepsItsQuery)
{
    Links l;
    // The part after the scheme becomes the first path segment, and a query is carried over
    // unchanged.
    EXPECT_EQ(l.handler.routeFor(QStringLiteral("quillmere://kroger-callback")), QStringLiteral("/kroger-callback"));
    EXPECT_EQ(l.handler.routeFor(QStringLiteral("quillmere://kroger-callback?code=abc&state=xyz")),
        QStringLiteral("/kroger-callback?code=abc&state=xyz"));
    EXPECT_EQ(l.handler.routeFor(QStringLiteral("https://quillmere.app/community/pub9")), QStringLiteral("/community/pub9"));
}

// The settings screen lists the allergy and nutrition pages, so links to them are no longer
// opened on their own: they are ignored like any other link the app does not know.
TEST(DeepLinks, SettingsPageLinksAreLoggedAsIgnoredAndOpenNothing)
{
    for (const char* link : {"quillmere://settings/allergies", "quillmere://settings/nutrition", "quillmere://settings/trash",
             "quillmere://settings/nutrition/extra"}) {
        SCOPED_TRACE(link);
        // A new handler per link, so no link is judged by what came before it.
        Links l;
        QStringList lines;
        DiagnosticsSinkGuard sink([&](const QString& line) { lines.append(line); });
        EXPECT_EQ(l.handler.routeFor(QString::fromLatin1(link)), std::nullopt);
        l.handler.handle(QString::fromLatin1(link));
        EXPECT_EQ(l.depth(), 1);
        EXPECT_TRUE(lines.contains(QStringLiteral("[DeepLink] ignored ") + QString::fromLatin1(link))) << lines.join('\n').toStdString();
    }
}

TEST(DeepLinks, UnknownLinksAreLoggedAndOpenNothing)
{
    Links l;
    QStringList lines;
    DiagnosticsSinkGuard sink([&](const QString& line) { lines.append(line); });
    l.handler.handle(QStringLiteral("https://other.example/s/AbC123"));
    EXPECT_EQ(l.depth(), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("[DeepLink] ignored https://other.example/s/AbC123")));
}

TEST(DeepLinks, WhileTheSplashShowsOnlyTheLastLinkIsHeld)
{
    Links l;
    l.handler.setSplashShowing(true);
    l.handler.handle(QStringLiteral("quillmere://s/first"));
    l.handler.handle(QStringLiteral("quillmere://s/second"));
    EXPECT_EQ(l.depth(), 1);
    EXPECT_EQ(l.handler.takeHeldRoute(), QStringLiteral("/s/second"));
    // Taking the route empties the slot, so a held link can be opened only once.
    EXPECT_FALSE(l.handler.takeHeldRoute());
}
