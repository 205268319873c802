/*
 * Drives the recipe import sheet through its real widgets and checks what the user would see:
 * toasts, badge, overlay, recorded previews, router location and shopping rows. Tests fill a
 * fixture's services first and then call open(), because the sheet is built from those services at
 * that point. Input then goes in by link field, tile, picked file or scanner answer, and the tests
 * wait on the event loop until the sheet stops loading, closes, records a preview or shows a
 * toast. LinkRoad adds a loopback HTTP server, ShoppingSheet a database and ScanOverSheet a real
 * scan screen, while AppWindow opens the sheet through the app's own entry points. Toasts and the
 * application proxy are process-wide state, so the fixtures clear or restore them when they end.
 */
#include "ui/screens/import/import_recipe_sheet.h"

#include "database/shopping_dao.h"
#include "l10n/localization_scope.h"
#include "platform/haptics_recorder.h"
#include "platform/plugin_registry.h"
#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "router/page_factory.h"
#include "router/router_view.h"
#include "services/net/http_client.h"
#include "support/event_loop_gap_meter.h"
#include "support/file_dialog_driver.h"
#include "support/format_fixtures.h"
#include "support/loopback_http_server.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "support/slowdown.h"
#include "support/test_barcode_source.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "support/web_link_test_server.h"
#include "support/zip_builder.h"
#include "ui/platform_plugins/file_dialog_plugin.h"
#include "ui/platform_plugins/simple_plugin.h"
#include "ui/screens/import/barcode_camera_view.h"
#include "ui/screens/import/barcode_scanner_launch.h"
#include "ui/screens/import/import_badge_slot.h"
#include "ui/screens/import/import_busy_overlay.h"
#include "ui/screens/import/import_mini_link.h"
#include "ui/screens/import/import_option_tile.h"
#include "ui/screens/import/import_preview_screen.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/new_recipe_dialog/new_recipe_chooser.h"
#include "ui/widgets/new_recipe_dialog/option_card.h"
#include "ui/widgets/platform_brand/platform_badge.h"
#include "ui/widgets/platform_brand/platform_logo.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

#include <atomic>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>

namespace quillmere {
namespace import_recipe_sheet_test {

using test::settle;
using test::TempDir;
using test::waitUntil;

// Compared as a whole string, so the curly apostrophe and quotation marks count. One wording
// answers both a malformed link and a link to a local or private address.
const QString kNotALink =
    QStringLiteral("That doesn’t look like a recipe link. Paste a link starting with https://, or use “Paste text” below.");
// The server's status code is part of the text, so this wording fits only a handler that answers
// 503.
const QString kSiteTrouble503 =
    QStringLiteral("That site is having trouble right now (error 503). Try again later.");
// The first line is what the preview must show as the title. The same text is typed into the
// field, written to files with and without an extension, and picked through the file dialog.
const QString kRecipeText = QStringLiteral(
    "Lentil Soup\n\nIngredients\n1 cup lentils\n2 carrots\n\nInstructions\n1. Rinse the lentils.\n2. Simmer for 30 minutes.\n");

// A toast that is already animating out counts as gone. An empty result therefore means that no
// toast is up or that the last one is leaving, and tests use it to assert silence.
QString toastText()
{
    SnackbarToast* toast = AppSnackbar::current();
    return toast && toast->phase() != SnackbarToast::Phase::Leaving ? toast->message() : QString();
}

// A reader that answers after `ms`, as a slow recognition would.
PdfTextReader delayedResult(OcrResult result, int ms)
{
    // The lambda is itself a coroutine, so its captures live in the lambda object and not in the
    // coroutine frame. Whoever holds the reader has to keep it alive until the task has finished.
    return [result, ms](QString, OcrService::ProgressCallback) -> QCoro::Task<OcrResult> {
        co_await delay(ms);
        co_return result;
    };
}

// The sheet over a window whose router stands on the recipe list, with what it opens recorded.
struct Sheet {
    // The callbacks capture this and write into the members below, so a Sheet has to stay where it
    // was built. The default size is the wide layout; the guides and screenshot tests pass a
    // narrow one.
    explicit Sheet(Brightness brightness = Brightness::light, QSize size = {1000, 700})
        : window(test::themedWindow(size, brightness))
    {
        // The current toast is reached through a static call, so one left by an earlier test would
        // otherwise be read as this test's result.
        AppSnackbar::dismiss();
        Navigator::attach(window.get(), router, guard);
        services.router = &router;
        services.haptics = &haptics;
        // Records the inputs instead of opening a page. A non-empty list is how the tests notice
        // that an import succeeded.
        services.openPreview = [this](ImportPreviewInputs inputs) { previews << inputs; };
        services.openAssistant = [this] { ++assistantOpened; };
        services.openGuidesPage = [this] { ++guidesPagesOpened; };
        // By default a PDF yields an empty result, which the sheet reports as no text found. Tests
        // that need other text or a delay replace this reader before open().
        services.pdfText = [](QString, OcrService::ProgressCallback) -> QCoro::Task<OcrResult> { co_return OcrResult(); };
    }
    // The destructor body runs before the members are destroyed, so the toast is dismissed while
    // the window still exists.
    ~Sheet() { AppSnackbar::dismiss(); }

    // Shows the sheet for cookbook cb_1 and remembers both the host and the sheet. It returns null
    // when no sheet was found, so callers assert on the result before they touch s.sheet.
    ImportRecipeSheet* open()
    {
        AdaptiveSheet* host = showAdaptiveSheet(window.get(), [this](QWidget* parent) {
            return new ImportRecipeSheet(services, QStringLiteral("cb_1"), parent);
        });
        settle();
        adaptive = host;
        // The host's content may be the sheet itself or a widget around it. The cast gives null in
        // the second case, and the search through the children then finds the sheet.
        sheet = qobject_cast<ImportRecipeSheet*>(host ? host->content() : nullptr);
        if (!sheet && host)
            sheet = host->findChild<ImportRecipeSheet*>();
        return sheet;
    }
    // Counts a deleted host as well as a hidden one. It is also true before open() and while a
    // scan screen covers the sheet, so it cannot tell a dismissed sheet from one that is waiting
    // underneath.
    bool closed() const { return !adaptive || adaptive->isHidden(); }
    // Replaces the whole field in one step, without key events, and then lets the reactions to the
    // change run. Needs a successful open() first.
    void type(const QString& text)
    {
        sheet->linkField()->setText(text);
        settle();
    }
    // Clicks without settling afterwards, so that a test can look at the busy state immediately
    // after the press.
    void press()
    {
        QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
    }

    // Members are destroyed in reverse order. The window, with the sheet inside it, goes before
    // the services, haptics, guard and router that it was given, so keep those declared above it.
    AppRouter router{QStringLiteral("/recipes")};
    NavigationGuard guard;
    HapticsRecorder haptics;
    ImportSheetServices services;
    std::unique_ptr<QWidget> window;
    // Guarded pointers turn null when Qt deletes the widgets. closed() relies on this after the
    // sheet has gone.
    QPointer<AdaptiveSheet> adaptive;
    QPointer<ImportRecipeSheet> sheet;
    QList<ImportPreviewInputs> previews;
    int assistantOpened = 0;
    int guidesPagesOpened = 0;
};

// Pins the starting state with an empty field. The import button is enabled even then; the
// EmptyField row below shows that pressing it brings a toast and not an import.
TEST(ImportSheet, IdleOffersEveryWayWithTheImportButtonEnabled)
{
    Sheet s;
    ASSERT_NE(s.open(), nullptr);
    EXPECT_FALSE(s.sheet->isLoading());
    EXPECT_FALSE(s.sheet->overlay()->isVisible());
    EXPECT_TRUE(s.sheet->importButton()->isEnabled());
    EXPECT_EQ(s.sheet->importButton()->text(), "Import recipe");
    EXPECT_EQ(s.sheet->importButton()->accessibleName(), "Import recipe from link");
    EXPECT_EQ(s.sheet->pasteButton()->accessibleName(), "Paste link from clipboard");
    EXPECT_EQ(s.sheet->linkField()->placeholderText(), "Paste a recipe link…");
    EXPECT_EQ(s.sheet->badgeSlot()->badge(), nullptr);
    QStringList tiles;
    for (const ImportOptionTile* tile : s.sheet->tiles()) {
        tiles << tile->label();
        EXPECT_EQ(tile->accessibleName(), tile->label());
        // The English labels all fit the standard width. The Japanese test that follows covers the
        // case where one does not.
        EXPECT_EQ(tile->width(), ImportOptionTile::kWidth);
    }
    // The order matters to the rest of the tests, which reach the tiles by index: 0 is paste, 1 is
    // file and 2 is AI.
    EXPECT_EQ(tiles, (QStringList{"Paste text", "File", "AI"}));
    EXPECT_EQ(s.sheet->guidesLink()->label(), "How to import");
    EXPECT_EQ(s.sheet->typeItInLink()->label(), "Type it in");
    EXPECT_EQ(s.sheet->guidesLink()->width(), s.sheet->typeItInLink()->width());
}

TEST(ImportSheet, ALongerTranslatedWayWidensItsTileInsteadOfCuttingItsLabel)
{
    Sheet s;
    // The locale is set before open(), so the sheet's first layout already has the translated
    // labels.
    auto* scope = new LocalizationScope(s.window.get());
    ASSERT_TRUE(scope->setLocale(AppLocale(QStringLiteral("ja"))));
    ASSERT_NE(s.open(), nullptr);
    const QList<ImportOptionTile*>& tiles = s.sheet->tiles();
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles[0]->label(), QStringLiteral("テキストを貼り付け"));
    EXPECT_GT(tiles[0]->width(), ImportOptionTile::kWidth);
    // The second tile keeps the standard width, which shows that widening is decided per tile and
    // does not spread over the row.
    EXPECT_EQ(tiles[1]->width(), ImportOptionTile::kWidth);
    // The row still holds all three side by side, inside the sheet.
    EXPECT_EQ(tiles[0]->y(), tiles[2]->y());
    // Takes the right edge of the last tile, a point at x = width in the tile's own coordinates,
    // and maps it into the sheet. A row grown too wide would put that point beyond the sheet's
    // width.
    EXPECT_LE(tiles[2]->mapTo(s.sheet, QPoint(tiles[2]->width(), 0)).x(), s.sheet->width());
}

// One row of the badge table: the link to type and the three texts that must follow from it.
struct BadgeCase {
    const char* name;
    QString link;
    const char* badge; // empty: no badge
    const char* button;
    // Kept apart from the visible text because the two can differ: a link to another site and an
    // empty field both show "Import recipe", but are announced as "Import from the web" and
    // "Import recipe from link".
    const char* accessible;
};

class ImportSheetBadges : public ::testing::TestWithParam<BadgeCase> {};

// Types the row's link and compares badge, button text and accessible name. The button has to stay
// enabled for the rows with and without a badge.
TEST_P(ImportSheetBadges, FollowTheLinkFieldAndNameTheImportButton)
{
    Sheet s;
    ASSERT_NE(s.open(), nullptr);
    s.type(GetParam().link);
    PlatformBadge* badge = s.sheet->badgeSlot()->badge();
    // Tests the first character, so the empty string in the table means that no badge may exist.
    if (*GetParam().badge) {
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->text(), QString::fromUtf8(GetParam().badge));
        EXPECT_EQ(s.sheet->badgeSlot()->animation()->duration(), ImportBadgeSlot::kSwitchMs);
        // Pins the constant itself, since the line above would still pass if the constant and the
        // animation changed together.
        EXPECT_EQ(ImportBadgeSlot::kSwitchMs, 220);
    } else {
        EXPECT_EQ(badge, nullptr);
    }
    EXPECT_EQ(s.sheet->importButton()->text(), QString::fromUtf8(GetParam().button));
    EXPECT_EQ(s.sheet->importButton()->accessibleName(), QString::fromUtf8(GetParam().accessible));
    EXPECT_TRUE(s.sheet->importButton()->isEnabled());
}

// The rows cover links to known platforms, a link to another site, which still gets a badge, and
// an empty field, which gets none. gtest needs the generated row names to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, ImportSheetBadges, ::testing::Values(
    BadgeCase{"Instagram", "https://www.instagram.com/reel/abc/", "Instagram link", "Import from Instagram", "Import from Instagram"},
    BadgeCase{"TikTok", "https://www.tiktok.com/@chef/video/1", "TikTok link", "Import from TikTok", "Import from TikTok"},
    BadgeCase{"YouTube", "https://www.youtube.com/watch?v=abc", "YouTube link", "Import from YouTube", "Import from YouTube"},
    BadgeCase{"Pinterest", "https://www.pinterest.com/pin/123/", "Pinterest link", "Import from Pinterest", "Import from Pinterest"},
    BadgeCase{"Facebook", "https://www.facebook.com/watch/?v=1", "Facebook link", "Import from Facebook", "Import from Facebook"},
    BadgeCase{"AnyOtherSite", "https://example.com/soup", "the web link", "Import recipe", "Import from the web"},
    BadgeCase{"Nothing", "", "", "Import recipe", "Import recipe from link"}),
    test::ParamName());

// The badge object belongs to a platform, not to a link: a second Instagram link must keep the
// same pointer with no new animation, while a TikTok link must start one.
TEST(ImportSheet, AChangeOfPlatformIsANewBadgeThatGrowsIn)
{
    Sheet s;
    ASSERT_NE(s.open(), nullptr);
    // Sets the text directly and not through type(), so no event processing comes between the
    // change and the look at the running animation.
    s.sheet->linkField()->setText(QStringLiteral("https://www.instagram.com/p/1"));
    PlatformBadge* first = s.sheet->badgeSlot()->badge();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(s.sheet->badgeSlot()->animation()->state(), QAbstractAnimation::Running);
    // The first animation must have ended, or a Running state after the later change could be a
    // leftover and prove nothing.
    ASSERT_TRUE(waitUntil([&] { return s.sheet->badgeSlot()->animation()->state() == QAbstractAnimation::Stopped; }));
    s.sheet->linkField()->setText(QStringLiteral("https://www.instagram.com/p/2"));
    EXPECT_EQ(s.sheet->badgeSlot()->badge(), first) << "the same platform keeps its badge";
    EXPECT_EQ(s.sheet->badgeSlot()->animation()->state(), QAbstractAnimation::Stopped);
    s.sheet->linkField()->setText(QStringLiteral("https://www.tiktok.com/@a/video/2"));
    ASSERT_NE(s.sheet->badgeSlot()->badge(), nullptr);
    EXPECT_EQ(s.sheet->badgeSlot()->badge()->platform(), RecipePlatform::tiktok);
    EXPECT_EQ(s.sheet->badgeSlot()->animation()->state(), QAbstractAnimation::Running);
}

// Goes through a blank clipboard, an empty one and a link with blanks around it. The first two
// must leave the field alone, and the last must fill it without starting an import.
TEST(ImportSheet, PastingTakesTheTrimmedClipboardWithoutImporting)
{
    Sheet s;
    ASSERT_NE(s.open(), nullptr);
    // Text that is no link, so that a refused paste which cleared or overwrote the field would
    // show.
    s.type(QStringLiteral("kept"));
    QApplication::clipboard()->setText(QStringLiteral("   "));
    QTest::mouseClick(s.sheet->pasteButton(), Qt::LeftButton);
    EXPECT_EQ(toastText(), "Nothing to paste, copy a recipe link first.");
    EXPECT_EQ(s.sheet->linkField()->text(), "kept");
    QApplication::clipboard()->clear();
    s.sheet->pasteUrl();
    EXPECT_EQ(toastText(), "Nothing to paste, copy a recipe link first.");
    // Removes the refusal toast before the successful paste, so it is not carried into the next
    // step.
    AppSnackbar::dismiss();
    QApplication::clipboard()->setText(QStringLiteral("  https://www.youtube.com/watch?v=abc \n"));
    QTest::mouseClick(s.sheet->pasteButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(s.sheet->linkField()->text(), "https://www.youtube.com/watch?v=abc");
    // The cursor ends up behind the pasted text, so typing goes on from there.
    EXPECT_EQ(s.sheet->linkField()->cursorPosition(), s.sheet->linkField()->text().size());
    EXPECT_EQ(s.sheet->detectedPlatform(), RecipePlatform::youtube);
    EXPECT_FALSE(s.sheet->isLoading());
    EXPECT_TRUE(s.previews.isEmpty());
    EXPECT_EQ(s.haptics.performed().value(0), HapticFeedback::selectionClick);
}

// The field is typed exactly as given and must still hold the same characters afterwards,
// including blanks, so the user can correct it.
struct RefusalCase {
    const char* name;
    QString field;
    QString toast;
};

class ImportSheetRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Each refusal has to leave the sheet open, idle and without a preview, whichever check turned the
// input down.
TEST_P(ImportSheetRefusals, ShowOneToastAndKeepTheField)
{
    Sheet s;
    ASSERT_NE(s.open(), nullptr);
    s.type(GetParam().field);
    s.press();
    // Passes at once when the sheet never began loading, so the same wait serves refusals made
    // straight away and refusals made after some work.
    ASSERT_TRUE(waitUntil([&] { return !s.sheet->isLoading(); }));
    settle();
    EXPECT_EQ(toastText(), GetParam().toast);
    EXPECT_EQ(s.sheet->linkField()->text(), GetParam().field);
    EXPECT_FALSE(s.closed());
    EXPECT_FALSE(s.sheet->overlay()->isVisible());
    EXPECT_TRUE(s.previews.isEmpty());
    // Compares the whole list: the press gives one light impact, and the refusal adds no feedback
    // of its own.
    EXPECT_EQ(s.haptics.performed(), QList<HapticFeedback>{HapticFeedback::lightImpact});
}

INSTANTIATE_TEST_SUITE_P(Table, ImportSheetRefusals, ::testing::Values(
    RefusalCase{"EmptyField", QStringLiteral("  "), QStringLiteral("Paste a recipe link first.")},
    RefusalCase{"HostWithPort", QStringLiteral("example.com:8080/soup"), kNotALink},
    RefusalCase{"SchemeInCapitals", QStringLiteral("HTTPS://example.com/soup"), kNotALink},
    RefusalCase{"Localhost", QStringLiteral("http://localhost:3000/soup"), kNotALink},
    RefusalCase{"PrivateAddress", QStringLiteral("http://192.168.0.10/soup"), kNotALink},
    RefusalCase{"MappedLoopback", QStringLiteral("http://[::ffff:127.0.0.1]/soup"), kNotALink},
    RefusalCase{"FortyCharacters", QStringLiteral("Mix the flour and the eggs then bake it!"), kNotALink},
    RefusalCase{"InvalidPastedData", QStringLiteral("{\"title\": \"Soup\","),
        QStringLiteral("That looks like recipe data, but it isn’t valid JSON. Copy the whole thing and try again.")},
    RefusalCase{"PastedDataWithAFractionalTime",
        QStringLiteral(R"({"version":1,"cookbook":{},"recipes":[{"title":"A","prepTimeMinutes":2.5}]})"),
        QStringLiteral("We couldn’t read a recipe from that JSON. For AI-generated recipes, use the “AI” option below.")}),
    test::ParamName());

// The link road against our own server: the client sends every request through a proxy on
// 127.0.0.1, and the guard sees the page's host as a public address.
struct LinkRoad {
    // The server member is already constructed when this body runs, so its port can be read for
    // the proxy. The host names need mapped public addresses because the address policy would have
    // nothing real to resolve for them.
    LinkRoad()
        : previous(QNetworkProxy::applicationProxy())
    {
        HttpAddressPolicy policy;
        policy.mapHostForTests(QStringLiteral("recipes.example"), {QHostAddress(QStringLiteral("93.184.216.34"))});
        policy.mapHostForTests(QStringLiteral("www.instagram.com"), {QHostAddress(QStringLiteral("93.184.216.35"))});
        http = std::make_unique<HttpClient>(policy);
        // Applies to the whole process, which is why the earlier proxy is saved first and put back
        // in the destructor.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server.port()));
    }
    ~LinkRoad() { QNetworkProxy::setApplicationProxy(previous); }
    // Call it before open(). The time limits bound how long a stuck request can hold up a test: 4
    // seconds for a page and 8 seconds overall.
    void wire(Sheet& s)
    {
        // The sheet gets a plain pointer while the road keeps ownership, so a test declares its
        // LinkRoad before its Sheet and the client outlives the sheet.
        s.services.http = http.get();
        s.services.webOptions.overallLimit = std::chrono::seconds(8);
        s.services.webOptions.pageLimit = std::chrono::seconds(4);
    }

    QNetworkProxy previous;
    test::LoopbackHttpServer server;
    std::unique_ptr<HttpClient> http;
};

// Runs the same link twice on one open sheet, first against a failing server and then a healthy
// one. The retry types nothing, so it works only if the failure left the field intact.
TEST(ImportSheet, AFailedLinkImportKeepsTheFieldAndARetryOpensThePreview)
{
    LinkRoad road;
    // Atomic, so that the server's handler may read it on a different thread from the one that
    // sets it.
    std::atomic<bool> healthy{false};
    // Registered under the absolute URL, since a client that talks to an HTTP proxy puts the full
    // URL into its request line.
    road.server.on("GET", u"http://recipes.example/soup", [&healthy](const test::HttpRequest&) {
        return healthy ? test::WebLinkTestServer::html(test::WebLinkTestServer::recipePage(QStringLiteral("Harira")))
                       : test::HttpResponse::text("busy", 503);
    });
    Sheet s;
    road.wire(s);
    ASSERT_NE(s.open(), nullptr);
    // Plain http: through a proxy, https would be a tunnel our server does not offer.
    s.type(QStringLiteral("http://recipes.example/soup"));
    s.press();
    // Checked with no event processing after the press: the busy state has to begin within the
    // click itself, not when the request starts to answer.
    EXPECT_TRUE(s.sheet->isLoading());
    EXPECT_EQ(s.sheet->overlay()->message(), "Importing recipe...");
    EXPECT_EQ(s.sheet->overlay()->logo(), nullptr) << "no logo for the web";
    ASSERT_TRUE(waitUntil([&] { return !s.sheet->isLoading(); }));
    EXPECT_EQ(toastText(), kSiteTrouble503);
    EXPECT_EQ(s.sheet->linkField()->text(), "http://recipes.example/soup");
    EXPECT_FALSE(s.closed());
    EXPECT_FALSE(s.sheet->overlay()->isVisible());

    healthy = true;
    s.press();
    ASSERT_TRUE(waitUntil([&] { return !s.previews.isEmpty(); }));
    EXPECT_TRUE(s.closed());
    const ImportPreviewInputs& inputs = s.previews.first();
    EXPECT_EQ(inputs.cookbookId, "cb_1");
    EXPECT_EQ(inputs.sourceUrl, "http://recipes.example/soup");
    ASSERT_EQ(inputs.recipes.size(), 1);
    EXPECT_EQ(inputs.recipes.first().title, "Harira");
}

// Closes the sheet while the server is still working and checks that the late answer has no
// visible effect: no preview and no toast.
TEST(ImportSheet, ClosingDuringALinkImportDropsItsResult)
{
    LinkRoad road;
    road.server.on("GET", u"http://recipes.example/slow", [](const test::HttpRequest&) {
        // Holds the answer back for 300 ms, so that Escape arrives while the import is still
        // running.
        QThread::msleep(300);
        return test::WebLinkTestServer::html(test::WebLinkTestServer::recipePage(QStringLiteral("Late")));
    });
    Sheet s;
    road.wire(s);
    ASSERT_NE(s.open(), nullptr);
    s.type(QStringLiteral("http://recipes.example/slow"));
    s.press();
    ASSERT_TRUE(s.sheet->isLoading());
    QTest::keyClick(s.adaptive, Qt::Key_Escape);
    ASSERT_TRUE(s.closed());
    // Shows that a request really reached the server. Without this the test would also pass if
    // nothing had ever been sent.
    ASSERT_TRUE(road.server.waitForRequests(1));
    // Absence has no event to wait for, so the test waits 600 ms, twice the handler's delay, to
    // give a late result time to show itself.
    QTest::qWait(600);
    settle();
    EXPECT_TRUE(s.previews.isEmpty());
    EXPECT_EQ(toastText(), QString());
}

// The field holds an Instagram link, but the import that runs reads a PDF. The overlay's logo and
// message must follow the field and not the file.
TEST(ImportSheet, TheOverlayShowsTheFieldsPlatformWhateverRoadRuns)
{
    Sheet s;
    // The 150 ms delay keeps the sheet busy long enough to inspect the overlay and to try a second
    // import.
    s.services.pdfText = delayedResult(OcrResult(), 150);
    ASSERT_NE(s.open(), nullptr);
    s.type(QStringLiteral("https://www.instagram.com/reel/abc/"));
    TempDir dir;
    s.sheet->importPickedFile(dir.write(QStringLiteral("scan.pdf"), "%PDF-1.4"));
    ASSERT_TRUE(s.sheet->isLoading());
    ASSERT_NE(s.sheet->overlay()->logo(), nullptr);
    EXPECT_EQ(s.sheet->overlay()->logo()->platform(), RecipePlatform::instagram);
    EXPECT_EQ(s.sheet->overlay()->message(), "Grabbing the recipe from Instagram…");
    // A second road cannot start while one runs.
    s.sheet->importPickedFile(dir.write(QStringLiteral("b.json"), "{}"));
    ASSERT_TRUE(waitUntil([&] { return !s.sheet->isLoading(); }));
    // The toast is the PDF's, which shows that the first import went on to its end and that the
    // JSON file handed over in between was ignored.
    EXPECT_EQ(toastText(), "No text found in PDF. Try using a clearer scan or the Text paste option instead.");
    EXPECT_FALSE(s.sheet->overlay()->isVisible());
}

TEST(ImportSheet, ClosingDuringAFileImportShowsNoToast)
{
    Sheet s;
    s.services.pdfText = delayedResult(OcrResult(), 200);
    ASSERT_NE(s.open(), nullptr);
    TempDir dir;
    s.sheet->importPickedFile(dir.write(QStringLiteral("scan.pdf"), "%PDF-1.4"));
    // With an empty field the message describes the road itself. With an Instagram link in the
    // field, the test above gets the platform's message for the same kind of file.
    EXPECT_EQ(s.sheet->overlay()->message(), "Reading image...");
    // A click near the host's corner, outside the sheet's content, dismisses it.
    QTest::mouseClick(s.adaptive, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(s.closed());
    // Twice the reader's 200 ms delay, so its empty result has come in by the time silence is
    // checked.
    QTest::qWait(400);
    settle();
    EXPECT_EQ(toastText(), QString());
    EXPECT_TRUE(s.previews.isEmpty());
}

// Three inputs that are no links but still count as recipes: a full recipe text, a plain line of
// 41 characters and JSON inside a Markdown code fence.
TEST(ImportSheet, PastedRecipeTextAndDataOpenThePreview)
{
    const QString cases[] = {kRecipeText, QStringLiteral("Grandmas Famous Chocolate Chip Cookies Ok"),
        QStringLiteral("```json\n{\"title\": \"Stew\", \"ingredients\": [\"1 onion\"], \"instructions\": [\"Cook.\"]}\n```")};
    for (const QString& field : cases) {
        SCOPED_TRACE(field.left(20).toStdString());
        Sheet s;
        ASSERT_NE(s.open(), nullptr);
        s.type(field);
        s.press();
        ASSERT_TRUE(waitUntil([&] { return !s.previews.isEmpty(); }));
        EXPECT_TRUE(s.closed());
        // Nothing was fetched, so the preview must not claim a source address.
        EXPECT_FALSE(s.previews.first().sourceUrl.has_value());
        EXPECT_EQ(toastText(), QString());
    }
}

// A table of files, each handed straight to the sheet without a dialog. A file either opens
// exactly one preview and closes the sheet, or shows its toast and leaves the sheet open.
TEST(ImportSheet, EachFileKindEndsInThePreviewOrItsToast)
{
    struct Case {
        const char* name;
        const char* fileName;
        QByteArray bytes;
        const char* toast; // empty: the preview opens
    };
    // The upper-case JSON and PDF names check that the extension's case does not matter, and the
    // name without an extension is read as text. The broken JSON row gives only the start of its
    // message. The zip row holds just the four signature bytes, and the row with ../ in the entry
    // name must be refused before its content is used. The PDF row depends on the fixture's
    // default reader finding nothing.
    const Case cases[] = {
        {"backup json", "quillmere_backup.json",
            R"({"version":1,"cookbooks":[{"recipes":[{"title":"Soup","steps":[{"instruction":"Stir."}]}]}]})", ""},
        {"generic json", "stew.JSON", R"({"title":"Stew","ingredients":["1 onion"],"instructions":["Cook."]})", ""},
        {"json that is not json", "soup.json", "Soup\nIngredients\n1 onion", "Failed to import: "},
        {"json backup with a fractional time", "b.json", R"({"version":1,"cookbook":{},"recipes":[{"prepTimeMinutes":0.5}]})",
            "Failed to import: Recipe 1: \"prepTimeMinutes\" is not a whole number"},
        {"json without a recipe", "data.json", "[1]", "No recipe data found on this page"},
        {"text", "soup.txt", kRecipeText.toUtf8(), ""},
        {"no extension", "soup", kRecipeText.toUtf8(), ""},
        {"html", "stew.htm", test::WebLinkTestServer::recipePage(QStringLiteral("Stew")), ""},
        {"zip that is no zip", "export.zip", "PK\x03\x04", "No recipe data found on this page"},
        {"paprika export", "Air Fryer Cauliflower.paprikarecipes",
            test::formatFixture(QStringLiteral("paprika/Air Fryer Cauliflower.paprikarecipes")), ""},
        {"mela collection", "a+b.melarecipes", test::formatFixture(QStringLiteral("mela/a+b.melarecipes")), ""},
        {"cookmate export", "mycookbook.mcb", test::formatFixture(QStringLiteral("cookmate/mycookbook.mcb")), ""},
        {"unsafe archive", "bad.zip", test::ZipBuilder().add(QStringLiteral("../a.json"), "{}").bytes(),
            "Failed to import: Unsafe entry name in archive: ../a.json"},
        {"pdf", "scan.PDF", "%PDF-1.4", "No text found in PDF. Try using a clearer scan or the Text paste option instead."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sheet for each row keeps one file's toast or preview from being counted for the
        // next.
        Sheet s;
        ASSERT_NE(s.open(), nullptr);
        TempDir dir;
        s.sheet->importPickedFile(dir.write(QString::fromUtf8(c.fileName), c.bytes));
        ASSERT_TRUE(waitUntil([&] { return !s.sheet->isLoading(); }));
        settle();
        if (*c.toast) {
            // Compares only the beginning, because the rest of some messages is the detail of the
            // error. The full text is printed on failure.
            EXPECT_TRUE(toastText().startsWith(QString::fromUtf8(c.toast))) << toastText().toStdString();
            EXPECT_TRUE(s.previews.isEmpty());
            EXPECT_FALSE(s.closed());
        } else {
            EXPECT_EQ(s.previews.size(), 1) << toastText().toStdString();
            EXPECT_TRUE(s.closed());
        }
    }
}

TEST(ImportSheet, TheLittleTextOfAScanIsReportedWithItsLength)
{
    Sheet s;
    // The string has 20 characters with one blank at each end. The toast must say 18, so the
    // length is counted after trimming.
    s.services.pdfText = delayedResult(OcrResult(QStringLiteral(" Soup with leeks 19 "), 0.3, {}), 0);
    ASSERT_NE(s.open(), nullptr);
    TempDir dir;
    s.sheet->importPickedFile(dir.write(QStringLiteral("scan.pdf"), "%PDF-1.4"));
    ASSERT_TRUE(waitUntil([&] { return !s.sheet->isLoading(); }));
    EXPECT_EQ(toastText(), "Very little text detected in PDF (18 characters). The scan may be too blurry. Try a higher "
                           "quality PDF, or use the Text paste option instead.");
}

// Takes the route a user would: tile, plugin channel, dialog and then import. The driver plays the
// user, first cancelling and then choosing a file.
TEST(ImportSheet, TheFileTilePicksThroughTheFileDialog)
{
    PluginRegistry registry;
    registry.add(std::make_unique<SimplePlugin>(QStringLiteral("FileOpenPlugin"), QStringLiteral("quillmere/file_open"),
        MethodChannel::AsyncHandler(handleFileDialog)));
    TempDir dir;
    const QString path = dir.write(QStringLiteral("soup.txt"), kRecipeText.toUtf8());
    Sheet s;
    // The client keeps working through this registry, so the registry is declared before the sheet
    // and outlives it.
    s.services.files = FilePickerClient(&registry);
    ASSERT_NE(s.open(), nullptr);
    {
        // An empty path stands for cancelling. The block ends this driver's life before the second
        // one is created, so the two never compete for a dialog.
        test::FileDialogDriver user({});
        s.sheet->tiles().at(1)->tap();
        ASSERT_TRUE(waitUntil([&] { return user.answered(); }));
        settle();
        EXPECT_TRUE(s.previews.isEmpty()) << "a cancelled pick does nothing";
        EXPECT_EQ(toastText(), QString());
    }
    test::FileDialogDriver user(path);
    QTest::mouseClick(s.sheet->tiles().at(1), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !s.previews.isEmpty(); }));
    EXPECT_EQ(s.previews.first().recipes.first().title, "Lentil Soup");
    EXPECT_EQ(s.haptics.performed().value(0), HapticFeedback::selectionClick);
}

// The text has neither ingredients nor steps. Parsing must still produce one record and open the
// preview, where the user can fill it in.
TEST(ImportSheet, ThePasteTextTileOpensThePreviewEvenForAnEmptyRecord)
{
    Sheet s;
    ASSERT_NE(s.open(), nullptr);
    s.sheet->tiles().at(0)->tap();
    settle();
    // Searched for in the whole window and not in the sheet, so the test does not depend on which
    // widget hosts the paste view.
    auto* input = s.window->findChild<QPlainTextEdit*>();
    ASSERT_NE(input, nullptr);
    input->setPlainText(QStringLiteral("What a lovely day it was at the seaside with all of the family there"));
    auto buttons = s.window->findChildren<QPushButton*>();
    QPushButton* parse = nullptr;
    // The button is found by its visible label, so a change of that wording breaks the lookup here
    // and in the long-text test.
    for (QPushButton* b : buttons) {
        if (b->text() == "Parse Recipe")
            parse = b;
    }
    ASSERT_NE(parse, nullptr);
    QTest::mouseClick(parse, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !s.previews.isEmpty(); }));
    EXPECT_EQ(s.previews.first().recipes.size(), 1);
}

// A cookbook chapter pasted at once: its recipes are read while the window keeps drawing.
TEST(ImportSheet, ALongPastedTextIsReadWhileTheWindowKeepsDrawing)
{
    // The recipes follow one another without a blank line, so the reader has to find each new
    // title by itself. Titles repeat in turn: the last recipe has index 1199, and 1199 % 4 is 3,
    // which gives Mushroom Barley Soup.
    constexpr int kRecipes = 1200;
    const QStringList titles = {QStringLiteral("Tomato Soup"), QStringLiteral("Leek and Potato Soup"),
        QStringLiteral("Lentil Stew"), QStringLiteral("Mushroom Barley Soup")};
    const QStringList lines = {QStringLiteral("1 kg ripe tomatoes"), QStringLiteral("1 onion, chopped"),
        QStringLiteral("2 cloves garlic"), QStringLiteral("500 ml vegetable stock"), QStringLiteral("2 tbsp olive oil"),
        QStringLiteral("200 g red lentils"), QStringLiteral("2 carrots, diced"), QStringLiteral("1 tsp ground cumin")};
    QString text;
    for (int r = 0; r < kRecipes; ++r) {
        text += titles.at(r % titles.size()) + QStringLiteral("\nIngredients (serves 4):\n") + lines.join(u'\n');
        text += QStringLiteral("\nMethod\nSoften the onion and garlic in the olive oil.\nAdd the rest and bring to the boil.\n"
                               "Simmer for twenty five minutes.\nBlend until smooth and season to taste.\n");
    }
    Sheet s;
    ASSERT_NE(s.open(), nullptr);
    s.sheet->tiles().at(0)->tap();
    settle();
    auto* input = s.window->findChild<QPlainTextEdit*>();
    ASSERT_NE(input, nullptr);
    input->setPlainText(text);
    QPushButton* parse = nullptr;
    for (QPushButton* b : s.window->findChildren<QPushButton*>()) {
        if (b->text() == "Parse Recipe")
            parse = b;
    }
    ASSERT_NE(parse, nullptr);
    // Lets the window finish laying out the huge text first, so that this cost is not measured as
    // part of the import.
    settle();

    // Started right before the click and stopped as soon as the preview is recorded, so the
    // longest gap covers the parsing and the handover of its result.
    test::EventLoopGapMeter meter;
    QTest::mouseClick(parse, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !s.previews.isEmpty(); }));
    const double longestGapMs = meter.stop();

    const QList<ImportedRecipe>& recipes = s.previews.first().recipes;
    // Has to be an ASSERT, since the lines below call last(), which must not be used on an empty
    // list.
    ASSERT_EQ(recipes.size(), kRecipes);
    EXPECT_TRUE(recipes.last().ingredients.contains(u"500 ml vegetable stock"));
    // Index 3 is the last of the four method lines, so the final recipe was read to its very end.
    EXPECT_EQ(recipes.last().instructions.value(3), u"Blend until smooth and season to taste.");
    // Allows a pause of 50 ms, multiplied by the slowdown factor so that slower test setups get a
    // matching limit.
    EXPECT_LT(longestGapMs, 50.0 * test::kSlowdown) << "the UI thread stood still for " << longestGapMs << " ms";
}

TEST(ImportSheet, ALargeArchiveShowsItsProgressWhileTheWindowKeepsTurning)
{
    // Each entry carries 20,000 characters of photo data, so the 2000 entries unpack to about 40
    // million characters. That gives enough work for progress to be shown and for a blocked UI
    // thread to be noticed.
    constexpr int kRecipes = 2000;
    test::ZipBuilder zip;
    for (int i = 0; i < kRecipes; ++i) {
        const QByteArray json = "{\"name\": \"Recipe " + QByteArray::number(i)
            + "\", \"ingredients\": \"1 cup rice\\n2 cups water\", \"directions\": \"Rinse.\\nSimmer for 18 minutes.\", "
              "\"photo_data\": \"" + QByteArray(20000, 'A') + "\"}";
        // The entries are gzip data already, so the outer archive stores them as they are instead
        // of compressing them again.
        zip.add(QStringLiteral("Recipe %1.paprikarecipe").arg(i), test::ZipBuilder::gzip(json), {.deflate = false});
    }
    TempDir dir;
    const QString path = dir.write(QStringLiteral("export.paprikarecipes"), zip.bytes());
    Sheet s;
    ASSERT_NE(s.open(), nullptr);
    settle();

    QStringList seen;
    QTimer watch;
    watch.setInterval(10);
    // Polls the visible labels every 10 ms and keeps each new text once, in order of appearance.
    // The timer fires only when the event loop turns, so a frozen window would leave the list
    // empty or nearly so.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (const QLabel* label : s.window->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().startsWith(u"Processing... ") && !seen.contains(label->text()))
                seen.append(label->text());
        }
    });
    watch.start();
    test::EventLoopGapMeter meter;
    s.sheet->importPickedFile(path);
    ASSERT_TRUE(waitUntil([&] { return !s.previews.isEmpty(); }));
    const double longestGapMs = meter.stop();
    watch.stop();

    ASSERT_EQ(s.previews.first().recipes.size(), kRecipes);
    ASSERT_FALSE(seen.isEmpty()) << "no progress was shown";
    // The total is part of the pattern, so every collected text must count towards 2000.
    static const QRegularExpression progress(QStringLiteral("^Processing\\.\\.\\. (\\d+)/2000$"));
    int last = 0;
    for (const QString& text : seen) {
        const QRegularExpressionMatch match = progress.match(text);
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        // Each number is compared with the one before it. The steps may be of any size, because
        // the poll does not see every update, but going back is a failure.
        EXPECT_GE(match.captured(1).toInt(), last) << "progress only goes forward";
        last = match.captured(1).toInt();
    }
    EXPECT_LT(longestGapMs, 50.0 * test::kSlowdown) << "the UI thread stood still for " << longestGapMs << " ms";
}

// Four separate sheets, since each of these ways closes the one it starts from. The checks follow
// without settling, so closing and opening must both happen within the tap.
TEST(ImportSheet, TheOtherWaysCloseTheSheetFirst)
{
    {
        Sheet s;
        ASSERT_NE(s.open(), nullptr);
        s.sheet->tiles().at(2)->tap();
        EXPECT_TRUE(s.closed());
        EXPECT_EQ(s.assistantOpened, 1);
        EXPECT_EQ(s.haptics.performed(), QList<HapticFeedback>{HapticFeedback::selectionClick});
    }
    {
        Sheet s;
        ASSERT_NE(s.open(), nullptr);
        s.sheet->typeItInLink()->tap();
        EXPECT_TRUE(s.closed());
        // The route carries the sheet's cookbook id, so the typed recipe goes to the cookbook from
        // which the import was started.
        EXPECT_EQ(s.router.currentLocation(), "/cookbook/cb_1/new-recipe");
    }
    {
        // The window's width decides how the guides open: at 1000 pixels the router moves to their
        // route, while at 480 the openGuidesPage callback is used and the router stays where it
        // was.
        Sheet wide(Brightness::light, {1000, 700});
        ASSERT_NE(wide.open(), nullptr);
        QTest::mouseClick(wide.sheet->guidesLink(), Qt::LeftButton);
        EXPECT_TRUE(wide.closed());
        EXPECT_EQ(wide.router.currentLocation(), "/import-guides");
        EXPECT_EQ(wide.guidesPagesOpened, 0);
    }
    {
        Sheet narrow(Brightness::light, {480, 760});
        ASSERT_NE(narrow.open(), nullptr);
        narrow.sheet->guidesLink()->tap();
        EXPECT_TRUE(narrow.closed());
        EXPECT_EQ(narrow.guidesPagesOpened, 1);
        EXPECT_EQ(narrow.router.currentLocation(), "/recipes");
    }
}

// The app's own wiring: the window carries the context and the navigation.
struct AppWindow {
    // Unlike Sheet, this fixture injects no services. The sheet has to find what it needs through
    // the scopes attached to the window, as it does in the app.
    AppWindow()
        : context(test::makeTestContext(dir, 1'700'000'000'000)), window(test::themedWindow({1000, 700}))
    {
        AppSnackbar::dismiss();
        Navigator::attach(window.get(), router, guard);
        AppContextScope::attach(window.get(), *context);
    }
    ~AppWindow() { AppSnackbar::dismiss(); }
    // Skips hidden sheets on purpose: a sheet beneath the scan screen still exists as a child of
    // the window, but is not shown. Returns null when none is visible.
    ImportRecipeSheet* shownSheet() const
    {
        for (ImportRecipeSheet* sheet : window->findChildren<ImportRecipeSheet*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }

    // The order matters in both directions: the context is built from the directory, and the
    // window is destroyed before the context, router and guard attached to it.
    test::TempDir dir;
    std::unique_ptr<AppContext> context;
    AppRouter router{QStringLiteral("/recipes")};
    NavigationGuard guard;
    std::unique_ptr<QWidget> window;
};

// Follows the whole path from the chooser's card to the preview, and checks that the cookbook id
// given to the chooser reaches the sheet.
TEST(ImportSheet, TheNewRecipeChoosersImportCardOpensTheSheetAndItsPreviewIsAPage)
{
    AppWindow app;
    auto chooserTask = showNewRecipeDialog(app.window.get(), QStringLiteral("cb_7"), openImportSheet);
    settle();
    auto* chooser = app.window->findChild<NewRecipeChooser*>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->importCard()->isAvailable());
    QTest::mouseClick(chooser->importCard(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(chooser->isVisible());
    ImportRecipeSheet* sheet = app.shownSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->cookbookId(), "cb_7");
    // Counted after the sheet is open, so the one extra page awaited below can only come from the
    // preview being pushed.
    const qsizetype pages = app.router.stack().size();
    // The code fence has no language tag here, whereas the earlier paste test uses one marked
    // json. Both forms must be read.
    sheet->linkField()->setText(QStringLiteral("```\n{\"title\": \"Stew\", \"ingredients\": [\"1 onion\"], \"instructions\": [\"Cook.\"]}\n```"));
    sheet->importFromUrl();
    ASSERT_TRUE(waitUntil([&] { return app.router.stack().size() == pages + 1; }));
    EXPECT_EQ(app.shownSheet(), nullptr);
}

// The window is bare, with no context attached, so the sheet cannot get its services. The call
// must answer with a toast and create no sheet.
TEST(ImportSheet, OpeningWithoutAnAppContextSaysItIsNotAvailable)
{
    auto window = test::themedWindow({1000, 700});
    // No fixture is used here, so the test clears the shared toast itself, both before and after.
    AppSnackbar::dismiss();
    auto task = showImportDialog(window.get(), QStringLiteral("starter"));
    settle();
    EXPECT_EQ(window->findChild<ImportRecipeSheet*>(), nullptr);
    EXPECT_EQ(toastText(), "Not available in this version yet");
    AppSnackbar::dismiss();
}

// Two themes, two window sizes and four states make 16 pictures, with names such as
// import_sheet_idle_wide_light. The test only checks that saving returned a non-empty result; it
// does not compare images.
TEST(ImportSheet, ScreenshotsNarrowAndWideInLightAndDark)
{
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? "light" : "dark";
        for (const auto& [form, size] : {std::pair{QStringLiteral("wide"), QSize(1000, 760)},
                 std::pair{QStringLiteral("narrow"), QSize(480, 860)}}) {
            {
                Sheet s(brightness, size);
                ASSERT_NE(s.open(), nullptr);
                EXPECT_FALSE(test::saveScreenshot(s.window.get(), "import_sheet_idle_" + form + "_" + theme).isEmpty());
                s.type(QStringLiteral("https://www.tiktok.com/@chef/video/1"));
                ASSERT_TRUE(waitUntil([&] { return s.sheet->badgeSlot()->animation()->state() == QAbstractAnimation::Stopped; }));
                EXPECT_FALSE(test::saveScreenshot(s.window.get(), "import_sheet_badge_" + form + "_" + theme).isEmpty());
                s.type(QStringLiteral("example.com:8080/soup"));
                s.press();
                // Waits out the toast's entry animation plus 50 ms, so the picture shows it in its
                // final place.
                QTest::qWait(AppSnackbar::kEnterMs + 50);
                EXPECT_FALSE(test::saveScreenshot(s.window.get(), "import_sheet_error_" + form + "_" + theme).isEmpty());
            }
            {
                Sheet s(brightness, size);
                s.services.pdfText = delayedResult(OcrResult(), 300);
                ASSERT_NE(s.open(), nullptr);
                s.type(QStringLiteral("https://www.instagram.com/reel/abc/"));
                TempDir dir;
                s.sheet->importPickedFile(dir.write(QStringLiteral("scan.pdf"), "%PDF-1.4"));
                // Well within the reader's 300 ms, so the overlay is up but the import has not
                // ended when the picture is taken.
                QTest::qWait(50);
                EXPECT_FALSE(test::saveScreenshot(s.window.get(), "import_sheet_busy_" + form + "_" + theme).isEmpty());
                ASSERT_TRUE(waitUntil([&] { return !s.sheet->isLoading(); }));
            }
        }
    }
}

// What the scan screen answers, handed to the sheet as the screen would after its page closed.
QCoro::Task<std::optional<BarcodeScanResult>> answerLater(std::optional<BarcodeScanResult> result)
{
    // The short delay makes the answer come through the event loop and not inside the call, so the
    // sheet really has to suspend and resume.
    co_await delay(1);
    co_return result;
}

std::function<QCoro::Task<std::optional<BarcodeScanResult>>()> answering(std::optional<BarcodeScanResult> result)
{
    // This lambda is no coroutine. It passes a copy to answerLater, whose by-value parameter lives
    // in the coroutine frame, so the answer does not depend on the lambda's lifetime.
    return [result] { return answerLater(result); };
}

ProductInfo scannedProduct(const QByteArray& json)
{
    const ProductReadResult read = ProductInfo::fromOpenFoodFacts(parseJson(json).value);
    // A failed expectation does not stop the test, so the next line falls back to an empty product
    // instead of reading a missing one.
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    return read.product.value_or(ProductInfo{});
}

// The sheet over a real library, so a product lands on the real default shopping list.
struct ShoppingSheet : Sheet {
    // Sets the database services in the constructor, so they are in place before any test can call
    // open().
    ShoppingSheet()
    {
        database.open();
        services.shopping = &shopping;
        services.clock = &clock;
    }
    // The checks address columns by position, from 0 for id to 7 for recipe_id. A change to this
    // column list has to be carried over to them.
    QList<QVariantList> items()
    {
        return database.raw().rows(QStringLiteral(
            "SELECT id, list_id, name, sort_order, is_checked, quantity, unit, recipe_id FROM shopping_list_items"));
    }

    test::TestDatabase database;
    ShoppingDao shopping{database.db()};
    // Stands still at a fixed time, which makes the new item's id predictable: item_1718000000123.
    ManualClock clock{1718000000123};
};

TEST(ImportSheetBarcodePath, ALinkFromAQrCodeFillsTheFieldAndRunsTheLinkImport)
{
    LinkRoad road;
    road.server.on("GET", u"http://recipes.example/soup",
        test::WebLinkTestServer::html(test::WebLinkTestServer::recipePage(QStringLiteral("Harira"))));
    Sheet s;
    road.wire(s);
    // The fields are filled by position: action, link, product and typed name. Only the one that
    // the action uses is set.
    s.services.scanBarcode = answering(BarcodeScanResult{BarcodeScanResult::kImportFromUrl,
        QStringLiteral("http://recipes.example/soup"), std::nullopt, std::nullopt});
    ASSERT_NE(s.open(), nullptr);
    s.sheet->importFromBarcode();
    ASSERT_TRUE(waitUntil([&] { return s.sheet && s.sheet->linkField()->text() == "http://recipes.example/soup"; }));
    ASSERT_TRUE(waitUntil([&] { return !s.previews.isEmpty(); }));
    EXPECT_EQ(s.previews.first().sourceUrl, "http://recipes.example/soup");
    EXPECT_EQ(s.previews.first().recipes.first().title, "Harira");
}

// A product becomes a recipe record without steps. The first row fills nearly every field, and the
// second shows what is used when the product has little more than a name.
TEST(ImportSheetBarcodePath, AProductSavedAsARecipeOpensThePreviewWithItsNutritionAndNote)
{
    const struct {
        const char* name;
        QByteArray json;
        bool nutrition;
    } cases[] = {
        {"WithNutrition", R"({"code": "1", "product_name": "Beans", "brands": "Acme", "serving_size": "130 g",
            "image_url": "https://img.example/beans.jpg", "categories": "Canned", "ingredients_text": "beans, water,  salt,",
            "nutriments": {"energy-kcal_100g": 250}})", true},
        {"WithoutNutrition", R"({"code": "2", "product_name": "Beans"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        s.services.scanBarcode = answering(
            BarcodeScanResult{BarcodeScanResult::kSaveAsRecipe, std::nullopt, scannedProduct(c.json), std::nullopt});
        ASSERT_NE(s.open(), nullptr);
        s.sheet->importFromBarcode();
        ASSERT_TRUE(waitUntil([&] { return !s.previews.isEmpty(); }));
        EXPECT_TRUE(s.closed());
        const ImportPreviewInputs& inputs = s.previews.first();
        EXPECT_EQ(inputs.sourceUrl, std::nullopt);
        EXPECT_EQ(inputs.cookbookId, "cb_1");
        ASSERT_EQ(inputs.recipes.size(), 1);
        const ImportedRecipe& record = inputs.recipes.first();
        EXPECT_TRUE(record.instructions.isEmpty());
        EXPECT_EQ(record.sourceUrl, std::nullopt);
        // Holds for both rows, although the first product does list a category: it is not taken
        // over as a suggestion.
        EXPECT_EQ(record.suggestedCategory, std::nullopt);
        if (c.nutrition) {
            EXPECT_EQ(record.title, "Acme Beans");
            EXPECT_EQ(record.description, "Scanned product from Acme");
            EXPECT_EQ(record.servings, "130 g");
            EXPECT_EQ(record.imageUrl, "https://img.example/beans.jpg");
            // The source text "beans, water,  salt," is split at the commas, each part is trimmed,
            // and the empty part after the last comma is dropped.
            EXPECT_EQ(record.ingredients, (QStringList{"beans", "water", "salt"}));
            EXPECT_EQ(record.notes, "Nutrition data available from product scan.");
            ASSERT_TRUE(record.nutritionJson);
            // The value per 100 g is passed on unchanged. Scaled to the 130 g serving it would
            // have been 325.
            EXPECT_TRUE(record.nutritionJson->contains(u"\"calories\":250.0")) << record.nutritionJson->toStdString();
        } else {
            EXPECT_EQ(record.description, "Scanned product");
            EXPECT_EQ(record.servings, "1 serving");
            EXPECT_EQ(record.notes, std::nullopt);
            EXPECT_EQ(record.nutritionJson, std::nullopt);
            EXPECT_TRUE(record.ingredients.isEmpty());
        }
    }
}

// The item's name comes from the product, with its brand in front, or from what the user typed.
// The sheet stays open in both cases, so more can be scanned.
TEST(ImportSheetBarcodePath, AddsAProductOrATypedNameAtTheTopOfTheDefaultListAndStaysOpen)
{
    const struct {
        const char* name;
        std::optional<ProductInfo> product;
        std::optional<QString> typed;
        const char* added;
    } cases[] = {
        {"ProductByDisplayName", scannedProduct(R"({"product_name": "Beans", "brands": "Acme"})"), std::nullopt, "Acme Beans"},
        {"TypedName", std::nullopt, QStringLiteral("Pasta Sauce"), "Pasta Sauce"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShoppingSheet s;
        s.services.scanBarcode = answering(BarcodeScanResult{BarcodeScanResult::kAddToShopping, std::nullopt, c.product, c.typed});
        ASSERT_NE(s.open(), nullptr);
        s.sheet->importFromBarcode();
        ASSERT_TRUE(waitUntil([&] { return toastText().startsWith("Added"); }));
        EXPECT_EQ(toastText(), "Added to shopping list: " + QString::fromUtf8(c.added));
        EXPECT_FALSE(s.closed());
        const QList<QVariantList> rows = s.items();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), "item_1718000000123");
        EXPECT_EQ(rows[0][1].toString(), "list_default");
        EXPECT_EQ(rows[0][2].toString(), QString::fromUtf8(c.added));
        // Position 0 is the top of the list, and the next column says that the item starts
        // unchecked.
        EXPECT_EQ(rows[0][3].toInt(), 0);
        EXPECT_EQ(rows[0][4].toInt(), 0);
        // SQL NULL comes back as an invalid QVariant. Quantity, unit and recipe are left unset,
        // not stored as zero or as empty text.
        EXPECT_FALSE(rows[0][5].isValid());
        EXPECT_FALSE(rows[0][6].isValid());
        EXPECT_FALSE(rows[0][7].isValid());
    }
}

// A name of 201 characters makes the database refuse the row. The error must reach the user, and
// the table must stay empty.
TEST(ImportSheetBarcodePath, AFailingInsertShowsTheErrorAndChangesNothing)
{
    ShoppingSheet s;
    // Longer than the name column takes.
    s.services.scanBarcode = answering(
        BarcodeScanResult{BarcodeScanResult::kAddToShopping, std::nullopt, std::nullopt, QString(201, u'x')});
    ASSERT_NE(s.open(), nullptr);
    s.sheet->importFromBarcode();
    ASSERT_TRUE(waitUntil([&] { return toastText().startsWith("Failed"); }));
    EXPECT_TRUE(toastText().startsWith("Failed to add to shopping list: ")) << toastText().toStdString();
    // Being longer than the fixed prefix means that the toast also carries the reason for the
    // failure.
    EXPECT_GT(toastText().size(), QStringLiteral("Failed to add to shopping list: ").size());
    EXPECT_FALSE(s.closed());
    EXPECT_TRUE(s.items().isEmpty());
}

TEST(ImportSheetBarcodePath, AnEmptyNameAddsNothingAndSaysNothing)
{
    ShoppingSheet s;
    s.services.scanBarcode = answering(BarcodeScanResult{BarcodeScanResult::kAddToShopping, std::nullopt, std::nullopt, QString()});
    ASSERT_NE(s.open(), nullptr);
    s.sheet->importFromBarcode();
    // Nothing visible is expected to happen, so there is no condition to wait for. 50 ms leaves
    // ample room for the answer, which comes after 1 ms.
    QTest::qWait(50);
    settle();
    EXPECT_TRUE(toastText().isEmpty());
    EXPECT_TRUE(s.items().isEmpty());
    EXPECT_FALSE(s.closed());
}

// The scanned product goes along with the answer, but the location is plain /search, without the
// product's name.
TEST(ImportSheetBarcodePath, SearchRecipesClosesTheSheetAndOpensTheSearch)
{
    Sheet s;
    s.services.scanBarcode = answering(BarcodeScanResult{BarcodeScanResult::kSearchRecipes, std::nullopt,
        scannedProduct(R"({"product_name": "Beans"})"), std::nullopt});
    ASSERT_NE(s.open(), nullptr);
    s.sheet->importFromBarcode();
    ASSERT_TRUE(waitUntil([&] { return s.closed(); }));
    EXPECT_EQ(s.router.currentLocation(), "/search");
}

TEST(ImportSheetBarcodePath, NoAnswerOrAnUnknownActionLeavesTheSheetAsItWas)
{
    // No value stands for a scan screen that was closed without a result, and the other answer has
    // an action that the sheet does not know. Both must end without a toast, so neither is treated
    // as an error.
    for (const std::optional<BarcodeScanResult>& answer :
        {std::optional<BarcodeScanResult>(), std::optional(BarcodeScanResult{QStringLiteral("somethingElse")})}) {
        Sheet s;
        s.services.scanBarcode = answering(answer);
        ASSERT_NE(s.open(), nullptr);
        s.type(QStringLiteral("keep me"));
        s.sheet->importFromBarcode();
        QTest::qWait(50);
        settle();
        EXPECT_FALSE(s.closed());
        EXPECT_EQ(s.sheet->linkField()->text(), "keep me");
        EXPECT_FALSE(s.sheet->isLoading());
        EXPECT_TRUE(toastText().isEmpty());
        EXPECT_EQ(s.router.stack().size(), 1);
    }
}

// The real scan screen pushed on a router whose view builds its pages under the sheet.
struct ScanOverSheet : Sheet {
    // pages is declared before view, so it already exists when the view takes it. The lambdas
    // capture this, so the fixture must stay where it was built.
    ScanOverSheet() : view(router, pages, window.get())
    {
        view.setGeometry(window->rect());
        view.show();
        // Puts the page view at the bottom of the window's children, so that it does not cover the
        // sheet.
        view.lower();
        BarcodeScannerServices scanner;
        scanner.makeSource = [this]() -> std::unique_ptr<BarcodeSource> {
            // Ownership goes to the scan screen with the returned pointer. The fixture keeps only
            // a guarded pointer, which a test uses to feed codes and which turns null once the
            // source is deleted.
            auto source = std::make_unique<test::TestBarcodeSource>();
            camera = source.get();
            return source;
        };
        // The scanner settings are captured by value, because the local variable is gone by the
        // time the sheet starts a scan.
        services.scanBarcode = [this, scanner] { return openBarcodeScanner(router, scanner); };
    }
    // Null when the current page is something other than the scan screen, so tests can also use it
    // to check what is on top.
    BarcodeScannerScreen* screen() const { return qobject_cast<BarcodeScannerScreen*>(view.currentPage()); }

    PageFactory pages;
    RouterView view;
    QPointer<test::TestBarcodeSource> camera;
};

TEST(ImportSheetBarcodePath, TheScanScreenCoversTheSheetAndItsBackControlReturnsToItUnchanged)
{
    ScanOverSheet s;
    ASSERT_NE(s.open(), nullptr);
    s.type(QStringLiteral("keep me"));
    s.sheet->importFromBarcode();
    settle();
    ASSERT_EQ(s.router.stack().size(), 2);
    ASSERT_NE(s.screen(), nullptr);
    // The sheet is hidden, not destroyed. The same object comes back later, which is why the typed
    // text is still there.
    EXPECT_TRUE(s.adaptive->isHidden());
    QTest::mouseClick(s.screen()->backButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return s.router.stack().size() == 1; }));
    settle();
    ASSERT_TRUE(s.adaptive);
    EXPECT_TRUE(s.adaptive->isVisible());
    EXPECT_EQ(s.sheet->linkField()->text(), "keep me");
    EXPECT_TRUE(s.previews.isEmpty());
    EXPECT_TRUE(toastText().isEmpty());
}

TEST(ImportSheetBarcodePath, ABooksIsbnReplacesTheScanScreenByTheIsbnPageAndTheSheetWaitsBeneath)
{
    ScanOverSheet s;
    ASSERT_NE(s.open(), nullptr);
    s.type(QStringLiteral("keep me"));
    s.sheet->importFromBarcode();
    settle();
    ASSERT_TRUE(s.camera);
    // Thirteen digits starting with 978, the prefix for books, so the code is taken as an ISBN and
    // not as a grocery product.
    s.camera->feed(QStringLiteral("9780306406157"));
    settle();
    EXPECT_EQ(s.router.currentLocation(), "/cookbooks/add-book?isbn=9780306406157");
    // Still two pages: the book page took the place of the scan screen. A single step back
    // therefore leads to the sheet and not to the camera.
    EXPECT_EQ(s.router.stack().size(), 2);
    EXPECT_EQ(toastText(), "That's a book barcode — opening the cookbook scanner.");
    ASSERT_TRUE(s.adaptive);
    EXPECT_TRUE(s.adaptive->isHidden());
    // Back from the book page: the sheet again, as it was.
    EXPECT_TRUE(s.router.back());
    settle();
    ASSERT_TRUE(s.adaptive);
    EXPECT_TRUE(s.adaptive->isVisible());
    EXPECT_EQ(s.sheet->linkField()->text(), "keep me");
    EXPECT_TRUE(s.previews.isEmpty());
}

TEST(ImportSheetBarcodePath, AQrLinkReadOnTheScanScreenComesBackIntoTheSheetsLinkImport)
{
    ScanOverSheet s;
    ASSERT_NE(s.open(), nullptr);
    s.sheet->importFromBarcode();
    settle();
    ASSERT_TRUE(s.camera);
    s.camera->feed(QStringLiteral("https://recipes.example/soup"));
    // The sheet has to be visible again before its field is read, since the answer is handled only
    // after the scan page has closed.
    ASSERT_TRUE(waitUntil([&] { return s.router.stack().size() == 1 && s.adaptive && s.adaptive->isVisible(); }));
    ASSERT_TRUE(waitUntil([&] { return s.sheet->linkField()->text() == "https://recipes.example/soup"; }));
    // No network in this sheet: the link road ran and told so.
    ASSERT_TRUE(waitUntil([&] { return !toastText().isEmpty(); }));
}

// First opens the sheet without the option as a control, then with it. Only the second may push
// the scan screen, and going back from there must show the sheet.
TEST(ImportSheetBarcodePath, OpenedWithTheScannerOptionTheSheetStartsTheScanScreenAfterItsFirstFrame)
{
    // No screen of the app passes the option; this is how the path is reached.
    AppWindow app;
    PageFactory pages;
    RouterView view(app.router, pages, app.window.get());
    view.setGeometry(app.window->rect());
    view.show();
    view.lower();
    auto plain = showImportDialog(app.window.get(), QStringLiteral("starter"));
    settle();
    EXPECT_EQ(app.router.stack().size(), 1);
    ASSERT_NE(app.shownSheet(), nullptr);
    // Closes the first sheet, so that a later look for a visible sheet can only find the second
    // one.
    AdaptiveSheet::of(app.shownSheet())->finish();
    settle();

    auto scanning = showImportDialog(app.window.get(), QStringLiteral("starter"), {.autoScanBarcode = true});
    settle();
    ASSERT_EQ(app.router.stack().size(), 2);
    auto* screen = qobject_cast<BarcodeScannerScreen*>(view.currentPage());
    ASSERT_NE(screen, nullptr);
    // Hidden beneath the scan screen, as in the tests above; the last line of this test waits for
    // it to come back.
    EXPECT_EQ(app.shownSheet(), nullptr);
    // This desktop has no camera: the screen's own display offers a picture instead.
    EXPECT_TRUE(screen->cameraView()->noCameraPanel()->isVisible());
    QTest::mouseClick(screen->backButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return app.router.stack().size() == 1 && app.shownSheet() != nullptr; }));
}

} // namespace import_recipe_sheet_test
} // namespace quillmere
