/*
 * Drives the barcode scan screen from outside: codes are fed in through a test source or a picture
 * file, and the tests check the lookups, sheets, toasts and close results that follow. Scanner
 * builds the window, two loopback catalogues and the service callbacks, then records each close
 * and each ISBN handed on. A test sets the catalogue's answer first, scans, waits for the lookup
 * to end, then waits for the sheet, because the sheet may appear a little later than the end of
 * processing. The current toast is shared across the process, so Scanner dismisses it at both ends
 * of its life.
 */
#include "ui/screens/import/barcode_scanner_screen.h"

#include "platform/camera_barcode_source.h"
#include "platform/plugin_registry.h"
#include "services/import/lookup/barcode_scanner_service.h"
#include "services/net/http_client.h"
#include "support/barcode_pictures.h"
#include "support/loopback_http_server.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "support/test_barcode_source.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/screens/import/barcode_camera_view.h"
#include "ui/screens/import/manual_entry_dialog.h"
#include "ui/screens/import/product_info_sheet.h"
#include "ui/screens/import/product_not_found_dialog.h"
#include "ui/screens/import/scan_overlay.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quillmere {
namespace barcode_scanner_screen_test {

using test::settle;
using test::waitUntil;
using test::HttpResponse;
using test::LoopbackHttpServer;

// The reply for a known product. Brand and name are separate fields, which lets a test tell the
// bare name "Pencil Fudge" from the display name "Acme Pencil Fudge".
const QByteArray kFound = R"({"status": 1, "product": {"code": "4006381333931", "product_name": "Pencil Fudge",
    "brands": "Acme", "nutriments": {"energy-kcal_100g": 250}}})";
const QByteArray kUnknown = R"({"status": 0})";
// The second catalogue's way of saying it knows nothing: a successful reply with an empty list.
const QByteArray kNoItems = R"({"code": "OK", "items": []})";
// Both codes are well-formed EAN-13 numbers. With digit weights 1, 3, 1, 3 and so on, this one
// sums to 90 and the next to 80, both multiples of 10. Neither starts with 978 or 979, so neither
// is a book number.
const QString kProductCode = QStringLiteral("4006381333931");
const QString kOtherCode = QStringLiteral("5000112548167");

// A toast that is already leaving counts as no toast, so a message from a moment ago is not taken
// for the current one. The result is empty in both cases.
QString toastText()
{
    SnackbarToast* toast = AppSnackbar::current();
    return toast && toast->phase() != SnackbarToast::Phase::Leaving ? toast->message() : QString();
}

// The scan screen in a window, fed by a test camera, looking products up on two loopback
// catalogues; what it closes with is recorded.
struct Scanner {
    // An empty makeSource means the test camera. A test that passes its own source leaves camera
    // null, so it must not call scan().
    explicit Scanner(Brightness brightness = Brightness::light, QSize size = {1000, 700},
        std::function<std::unique_ptr<BarcodeSource>()> makeSource = {})
        : http([this] {
            // This lambda runs while http is being built and asks both servers for their ports, so
            // the servers have to be declared above http in the struct.
            HttpAddressPolicy policy;
            policy.allowLoopbackPort(openFoodFacts.port());
            policy.allowLoopbackPort(upcItemDb.port());
            return policy;
        }())
        , window(test::themedWindow(size, brightness))
    {
        // A toast left by an earlier test in the same process would otherwise be read by
        // toastText() as this screen's own.
        AppSnackbar::dismiss();
        BuildSettings build;
        build.openFoodFactsBaseUrl = openFoodFacts.baseUrl().toString();
        build.upcItemDbBaseUrl = upcItemDb.baseUrl().toString();
        settings = CatalogueSettings::fromBuildSettings(build);
        // Longer than the 300 ms delays some tests put on an answer, so those lookups still
        // finish. The time-out test shortens it.
        settings.deadline = std::chrono::milliseconds(1500);
        // The second catalogue has no item for any code, so the outcome of a scan rests on what
        // the first one answers.
        upcItemDb.on("GET", u"/prod/trial/lookup", HttpResponse::json(kNoItems));
        answer(HttpResponse::json(kUnknown));

        // The screen owns the source it is given; camera is only a borrowed pointer for feeding
        // codes and reading the counters, and is good for as long as the source lives.
        services.makeSource = makeSource ? makeSource : [this]() -> std::unique_ptr<BarcodeSource> {
            auto source = std::make_unique<test::TestBarcodeSource>();
            camera = source.get();
            return source;
        };
        // The settings are read through this when a lookup starts, so a test can still change the
        // deadline after the screen has been built. The fixed locale keeps the lookup independent
        // of the machine's language.
        services.lookupProduct = [this](QString code) {
            return BarcodeScannerService::lookupProduct(http, settings, std::move(code), QLocale(QStringLiteral("en_US")));
        };
        services.files = FilePickerClient(&plugins);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new BarcodeScannerScreen(services, window.get());
        layout->addWidget(screen);
        // The closer only records. It leaves the screen in the window, so a test can go on asking
        // it about its state after it has closed.
        screen->setCloser([this](std::optional<BarcodeScanResult> result) {
            ++closes;
            closedWith = std::move(result);
        });
        screen->setIsbnOpener([this](QString isbn) { isbnOpened << isbn; });
        window->show();
        // Lets the events queued by showing the window run, so the tests begin with a screen that
        // is laid out.
        settle();
    }
    ~Scanner() { AppSnackbar::dismiss(); }

    // May be called again at any time before a scan: the tests replace the constructor's "unknown"
    // reply this way. The prefix matches whatever code follows it in the path.
    void answer(HttpResponse response) { openFoodFacts.onPrefix("GET", u"/api/v0/product/", std::move(response)); }
    // Feeds one detection and lets the screen react to it. It does not wait for the network, so a
    // test that needs the result calls waitForLookup() next.
    void scan(const QString& code)
    {
        camera->feed(code);
        settle();
    }
    // Looks for a widget of type T inside the open sheet. A sheet that exists but is hidden gives
    // null as well, so null can be read as "this content is not on show".
    template <typename T>
    T* sheetContent() const
    {
        AdaptiveSheet* sheet = screen->openSheet();
        return sheet && sheet->isVisible() ? sheet->findChild<T*>() : nullptr;
    }
    // Call it after scan(): before a scan the screen is not processing and this would return true
    // at once. False means the wait ran out.
    bool waitForLookup() { return waitUntil([&] { return !screen->isProcessing(); }); }

    // Members are destroyed from the bottom up. The window goes first and takes the screen with
    // it, while the services, the client and the servers that the screen's callbacks use are still
    // alive.
    LoopbackHttpServer openFoodFacts;
    LoopbackHttpServer upcItemDb;
    HttpClient http;
    CatalogueSettings settings;
    PluginRegistry plugins;
    BarcodeScannerServices services;
    std::unique_ptr<QWidget> window;
    // Guarded because a test may delete the screen and put another in its place.
    QPointer<BarcodeScannerScreen> screen;
    test::TestBarcodeSource* camera = nullptr;
    int closes = 0;
    std::optional<BarcodeScanResult> closedWith;
    QStringList isbnOpened;
};


// The hidden layers matter as much as the labels here: neither the processing layer nor the
// no-camera panel may cover a running camera. One click on the torch must reach the source exactly
// once and change the button's accessible name with it.
TEST(BarcodeScannerScreen, StartsIdleWithItsCameraRunningTheTorchOffAndTheHint)
{
    Scanner s;
    ASSERT_NE(s.camera, nullptr);
    EXPECT_EQ(s.camera->starts, 1);
    EXPECT_FALSE(s.screen->isProcessing());
    EXPECT_FALSE(s.screen->lastScannedCode());
    EXPECT_FALSE(s.screen->isTorchOn());
    EXPECT_EQ(s.screen->titleLabel()->text(), "Scan Barcode");
    EXPECT_EQ(s.screen->hintLabel()->text(), "Point your camera at a product barcode");
    EXPECT_FALSE(s.screen->processingLayer()->isVisible());
    EXPECT_FALSE(s.screen->cameraView()->noCameraPanel()->isVisible());
    EXPECT_EQ(s.screen->torchButton()->accessibleName(), "Torch off");

    QTest::mouseClick(s.screen->torchButton(), Qt::LeftButton);
    EXPECT_TRUE(s.screen->isTorchOn());
    EXPECT_EQ(s.camera->torchToggles, 1);
    EXPECT_EQ(s.screen->torchButton()->accessibleName(), "Torch on");
}

TEST(BarcodeScannerScreen, ALinkClosesAtOnceWithImportFromUrlWhileACapitalisedSchemeIsLookedUp)
{
    const struct {
        const char* code;
        bool link;
    } cases[] = {
        {"https://example.org/soup", true},
        {"http://example.org/soup", true},
        {"HTTPS://EXAMPLE.ORG/SOUP", false},
        {"Https://example.org", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // A new screen for each case, since a link closes the one it was scanned on and the
        // request counts have to start at zero.
        Scanner s;
        s.scan(QString::fromUtf8(c.code));
        if (c.link) {
            EXPECT_EQ(s.closes, 1);
            ASSERT_TRUE(s.closedWith);
            EXPECT_EQ(s.closedWith->action, "importFromUrl");
            EXPECT_EQ(s.closedWith->url, QString::fromUtf8(c.code));
            EXPECT_FALSE(s.screen->isProcessing());
            EXPECT_EQ(s.openFoodFacts.requestCount(), 0);
        } else {
            ASSERT_TRUE(s.waitForLookup());
            EXPECT_EQ(s.openFoodFacts.requestCount(), 1);
            EXPECT_EQ(s.closes, 0);
        }
    }
}

// The ISBN leaves through its own callback, so the closer is not called and closes stays 0. The
// screen still counts as closed and stays in its processing state, which is what blocks the later
// scan.
TEST(BarcodeScannerScreen, ABooksIsbnShowsTheToastAndHandsOverToTheIsbnScreenWithoutAnAnswer)
{
    // The same book in its 13-digit and 10-digit forms. Both have correct check digits: the first
    // sums to 100 with weights 1 and 3, the second to 132, which is 12 times 11, with weights 10
    // down to 1.
    for (const char* isbn : {"9780306406157", "0306406152"}) {
        SCOPED_TRACE(isbn);
        Scanner s;
        s.scan(QString::fromLatin1(isbn));
        EXPECT_EQ(toastText(), "That's a book barcode — opening the cookbook scanner.");
        EXPECT_EQ(s.isbnOpened, QStringList{QString::fromLatin1(isbn)});
        EXPECT_EQ(s.closes, 0);
        EXPECT_TRUE(s.screen->isProcessing());
        EXPECT_TRUE(s.screen->hasClosed());
        EXPECT_EQ(s.openFoodFacts.requestCount(), 0);
        // Still in view until the ISBN screen replaces it: nothing more is handled.
        s.scan(kProductCode);
        EXPECT_EQ(s.openFoodFacts.requestCount(), 0);
    }
}

// A detection may carry no codes, or a list that starts with a null string. The second feed shows
// that such a list is dropped even though a usable code comes after the null one.
TEST(BarcodeScannerScreen, IgnoresDetectionsWithoutACodeOrWithoutText)
{
    Scanner s;
    s.camera->feed(QStringList{});
    s.camera->feed(QStringList{QString(), kProductCode});
    settle();
    EXPECT_FALSE(s.screen->isProcessing());
    EXPECT_FALSE(s.screen->lastScannedCode());
    EXPECT_EQ(s.openFoodFacts.requestCount(), 0);
}

// The request count tells the story: 1 after the first code and the two dropped ones, still 1
// after the repeat, 2 after the other code and 3 when the first code returns. Only the last
// scanned code is remembered, so a different code in between makes the first one new again.
TEST(BarcodeScannerScreen, DropsDetectionsWhileACodeIsHandledAndIgnoresTheSameCodeAfterwards)
{
    Scanner s;
    // The delay keeps the lookup open long enough for the next two scans to arrive in the middle
    // of it.
    s.answer(HttpResponse::json(kUnknown).withDelay(300));
    s.scan(kProductCode);
    EXPECT_TRUE(s.screen->isProcessing());
    EXPECT_TRUE(s.screen->processingLayer()->isVisible());
    EXPECT_EQ(s.screen->processingLayer()->findChild<QLabel*>("barcodeProcessingText")->text(), "Looking up product...");
    s.scan(kOtherCode);
    s.scan(kProductCode);
    ASSERT_TRUE(s.waitForLookup());
    EXPECT_EQ(s.openFoodFacts.requestCount(), 1);
    EXPECT_EQ(s.screen->lastScannedCode(), kProductCode);

    // The not-found dialog dismissed without "Scan Again": the same code stays ignored.
    ASSERT_TRUE(waitUntil([&] { return s.sheetContent<ProductNotFoundDialog>() != nullptr; }));
    // Ends the sheet without choosing either of its buttons, so the remembered code is not
    // cleared.
    s.screen->openSheet()->finish();
    settle();
    // Drops the delay, so an unwanted lookup would be quick to show up in the count.
    s.answer(HttpResponse::json(kUnknown));
    s.scan(kProductCode);
    EXPECT_FALSE(s.screen->isProcessing());
    EXPECT_EQ(s.openFoodFacts.requestCount(), 1);
    // Another code, then the first one again: both are looked up anew.
    s.scan(kOtherCode);
    ASSERT_TRUE(s.waitForLookup());
    s.screen->openSheet()->finish();
    settle();
    s.scan(kProductCode);
    ASSERT_TRUE(s.waitForLookup());
    EXPECT_EQ(s.openFoodFacts.requestCount(), 3);
}

// "Scan Again" clears the remembered code, which is the difference from simply dismissing the
// dialog. An unknown product is asked for in both catalogues, so two scans make two requests to
// each.
TEST(BarcodeScannerScreen, NotFoundOffersScanAgainWhichLetsTheSameCodeBeLookedUpAtOnce)
{
    Scanner s;
    s.scan(kProductCode);
    ASSERT_TRUE(s.waitForLookup());
    ProductNotFoundDialog* dialog = nullptr;
    // The lambda stores the dialog as it checks for it, so the pointer is set as soon as the wait
    // succeeds.
    ASSERT_TRUE(waitUntil([&] { return (dialog = s.sheetContent<ProductNotFoundDialog>()) != nullptr; }));
    EXPECT_EQ(dialog->messageLabel()->text(), "No product found for barcode:\n" + kProductCode);
    EXPECT_EQ(dialog->scanAgainButton()->text(), "Scan Again");
    EXPECT_EQ(dialog->enterManuallyButton()->text(), "Enter Manually");
    QTest::mouseClick(dialog->scanAgainButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(s.screen->lastScannedCode());
    EXPECT_EQ(s.sheetContent<ProductNotFoundDialog>(), nullptr);
    s.scan(kProductCode);
    ASSERT_TRUE(s.waitForLookup());
    EXPECT_EQ(s.openFoodFacts.requestCount(), 2);
    EXPECT_EQ(s.upcItemDb.requestCount(), 2);
}

// The catalogue does know this product, but its answer takes 2000 ms against a deadline of 300 ms.
// The user sees the ordinary not-found dialog, and the second catalogue is not asked once the time
// is used up.
TEST(BarcodeScannerScreen, ALookupThatTimesOutLooksLikeAnUnknownProduct)
{
    Scanner s;
    s.settings.deadline = std::chrono::milliseconds(300);
    s.answer(HttpResponse::json(kFound).withDelay(2000));
    s.scan(kProductCode);
    ASSERT_TRUE(s.waitForLookup());
    ASSERT_TRUE(waitUntil([&] { return s.sheetContent<ProductNotFoundDialog>() != nullptr; }));
    EXPECT_EQ(s.upcItemDb.requestCount(), 0);
}

// One row of the manual entry test. The added text is compared only when closes is true. The name
// becomes part of the test's name, so it has to be unique and made of letters and digits.
struct ManualCase {
    const char* name;
    const char* typed;
    bool closes;
    const char* added;
};

class BarcodeScannerManualEntry : public ::testing::TestWithParam<ManualCase> {};

// Reaches the entry dialog by way of the not-found dialog, as a user would. Adding clears the
// remembered code whether or not anything was typed, so the same barcode can be read again; the
// screen itself closes only for a name that is not blank.
TEST_P(BarcodeScannerManualEntry, AddClosesWithTheTrimmedNameOrStaysWhenNothingWasTyped)
{
    Scanner s;
    s.scan(kProductCode);
    ASSERT_TRUE(s.waitForLookup());
    ProductNotFoundDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = s.sheetContent<ProductNotFoundDialog>()) != nullptr; }));
    QTest::mouseClick(dialog->enterManuallyButton(), Qt::LeftButton);
    ManualEntryDialog* entry = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (entry = s.sheetContent<ManualEntryDialog>()) != nullptr; }));
    EXPECT_EQ(entry->field()->placeholderText(), "e.g., Organic Pasta Sauce");
    // The button is enabled on an empty field, so pressing it with nothing typed is a real case
    // and not one the dialog rules out.
    EXPECT_TRUE(entry->addButton()->isEnabled());
    // The field must take the focus by itself, so a user can type without clicking first.
    ASSERT_TRUE(waitUntil([&] { return entry->window()->focusWidget() == entry->field(); }));
    entry->field()->setText(QString::fromUtf8(GetParam().typed));
    QTest::mouseClick(entry->addButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(s.sheetContent<ManualEntryDialog>(), nullptr);
    EXPECT_FALSE(s.screen->lastScannedCode());
    if (GetParam().closes) {
        EXPECT_EQ(s.closes, 1);
        ASSERT_TRUE(s.closedWith);
        EXPECT_EQ(s.closedWith->action, "addToShopping");
        EXPECT_EQ(s.closedWith->name, QString::fromUtf8(GetParam().added));
        // A name typed by hand comes back without a product, which is how the receiver can tell it
        // from a looked-up one.
        EXPECT_FALSE(s.closedWith->product);
    } else {
        EXPECT_EQ(s.closes, 0);
    }
}

// "   Pasta Sauce  " must come back as "Pasta Sauce", and four spaces must count the same as
// nothing.
INSTANTIATE_TEST_SUITE_P(BarcodeScannerScreen, BarcodeScannerManualEntry, ::testing::Values(
    ManualCase{"Name", "Pasta Sauce", true, "Pasta Sauce"},
    ManualCase{"NameInSpaces", "   Pasta Sauce  ", true, "Pasta Sauce"},
    ManualCase{"OnlySpaces", "    ", false, ""},
    ManualCase{"Nothing", "", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The opposite of adding: the typed "Beans" is thrown away and the code stays remembered, so a
// package still in front of the camera does not reopen the dialog.
TEST(BarcodeScannerScreen, CancelInTheManualEntryKeepsTheCodeIgnored)
{
    Scanner s;
    s.scan(kProductCode);
    ASSERT_TRUE(s.waitForLookup());
    ProductNotFoundDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = s.sheetContent<ProductNotFoundDialog>()) != nullptr; }));
    QTest::mouseClick(dialog->enterManuallyButton(), Qt::LeftButton);
    ManualEntryDialog* entry = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (entry = s.sheetContent<ManualEntryDialog>()) != nullptr; }));
    entry->field()->setText(QStringLiteral("Beans"));
    QTest::mouseClick(entry->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(s.closes, 0);
    EXPECT_EQ(s.screen->lastScannedCode(), kProductCode);
}

// Each of the three buttons closes the screen once, with its own action name and the product
// attached.
TEST(BarcodeScannerScreen, AFoundProductOpensTheSheetWhoseActionsCloseTheScreenWithIt)
{
    for (const QString action : {QStringLiteral("addToShopping"), QStringLiteral("searchRecipes"), QStringLiteral("saveAsRecipe")}) {
        SCOPED_TRACE(action.toStdString());
        Scanner s;
        s.answer(HttpResponse::json(kFound));
        s.scan(kProductCode);
        ASSERT_TRUE(s.waitForLookup());
        ProductInfoSheet* sheet = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (sheet = s.sheetContent<ProductInfoSheet>()) != nullptr; }));
        EXPECT_EQ(sheet->nameLabel()->text(), "Pencil Fudge");
        QPushButton* button = action == u"addToShopping" ? sheet->addToShoppingButton()
            : action == u"searchRecipes"                 ? sheet->findRecipesButton()
                                                         : sheet->saveAsRecipeButton();
        // The click may delete the sheet, so it is held by a guarded pointer. Both a deleted and a
        // hidden sheet count as closed below.
        QPointer<AdaptiveSheet> host = s.screen->openSheet();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        EXPECT_TRUE(!host || host->isHidden());
        EXPECT_EQ(s.closes, 1);
        ASSERT_TRUE(s.closedWith);
        EXPECT_EQ(s.closedWith->action, action);
        ASSERT_TRUE(s.closedWith->product);
        // The display name puts the brand before the name, while the label checked above shows the
        // name alone.
        EXPECT_EQ(s.closedWith->product->displayName(), "Acme Pencil Fudge");
    }
}

// Like "Scan Again" after a failed lookup, this button clears the remembered code, so scanning the
// same package makes a second request and the screen stays open.
TEST(BarcodeScannerScreen, ScanAnotherClosesTheSheetAndLetsTheSameProductBeReadAgain)
{
    Scanner s;
    s.answer(HttpResponse::json(kFound));
    s.scan(kProductCode);
    ASSERT_TRUE(s.waitForLookup());
    ProductInfoSheet* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = s.sheetContent<ProductInfoSheet>()) != nullptr; }));
    QTest::mouseClick(sheet->scanAnotherButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(s.sheetContent<ProductInfoSheet>(), nullptr);
    EXPECT_EQ(s.closes, 0);
    EXPECT_FALSE(s.screen->lastScannedCode());
    s.scan(kProductCode);
    ASSERT_TRUE(s.waitForLookup());
    EXPECT_EQ(s.openFoodFacts.requestCount(), 2);
}

// The sheet is dismissed with Escape here. No button was chosen, so the code stays remembered and
// the next scan of it makes no request: the count stays at 1.
TEST(BarcodeScannerScreen, ASheetDraggedAwayKeepsTheProductInViewIgnored)
{
    Scanner s;
    s.answer(HttpResponse::json(kFound));
    s.scan(kProductCode);
    ASSERT_TRUE(s.waitForLookup());
    ASSERT_TRUE(waitUntil([&] { return s.sheetContent<ProductInfoSheet>() != nullptr; }));
    QTest::keyClick(s.screen->openSheet(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(s.sheetContent<ProductInfoSheet>(), nullptr);
    s.scan(kProductCode);
    EXPECT_EQ(s.openFoodFacts.requestCount(), 1);
    EXPECT_FALSE(s.screen->isProcessing());
}

// Closing does not take back a request on its way. The test first makes sure the request reached
// the server, then waits 600 ms, twice the answer's delay, so a late sheet, toast or second close
// would have had time to appear.
TEST(BarcodeScannerScreen, ClosedDuringTheLookupItShowsNothingWhenTheAnswerComes)
{
    Scanner s;
    s.answer(HttpResponse::json(kFound).withDelay(300));
    s.scan(kProductCode);
    ASSERT_TRUE(s.screen->isProcessing());
    QTest::mouseClick(s.screen->backButton(), Qt::LeftButton);
    EXPECT_EQ(s.closes, 1);
    EXPECT_FALSE(s.closedWith);
    ASSERT_TRUE(waitUntil([&] { return s.openFoodFacts.requestCount() == 1; }));
    QTest::qWait(600);
    settle();
    EXPECT_EQ(s.screen->openSheet(), nullptr);
    EXPECT_TRUE(toastText().isEmpty());
    EXPECT_EQ(s.closes, 1);
}

// Both ways out call the closer once with an empty result, which tells a cancelled scan from an
// answered one. Each needs its own screen because the first way closes it.
TEST(BarcodeScannerScreen, TheBackControlAndEscapeCloseWithoutAnAnswer)
{
    Scanner s;
    QTest::mouseClick(s.screen->backButton(), Qt::LeftButton);
    EXPECT_EQ(s.closes, 1);
    EXPECT_FALSE(s.closedWith);
    Scanner t;
    QTest::keyClick(t.screen, Qt::Key_Escape);
    EXPECT_EQ(t.closes, 1);
    EXPECT_FALSE(t.closedWith);
}

// Goes from the no-camera panel through the file picker to a decoded picture. The QR code holds a
// link, so the screen has to close just as it does when the camera sees a link.
TEST(BarcodeScannerScreen, WithoutACameraItOffersAPictureWhoseCodeIsHandledAsADetection)
{
    const test::TempDir dir;
    const QString picture = dir.filePath(QStringLiteral("label.png"));
    ASSERT_TRUE(test::drawQrCode(QStringLiteral("https://example.org/soup")).save(picture));
    QStringList asked;
    Scanner s(Brightness::light, {1000, 700}, [] { return std::make_unique<CameraBarcodeSource>(nullptr); });
    // Plays the platform's file dialog: it notes the extensions it was asked for and answers with
    // the picture's path.
    s.plugins.ensureChannel(QStringLiteral("quillmere/file_open")).setHandler([&](const QString&, const QVariant& arguments) {
        asked = arguments.toMap().value(QStringLiteral("extensions")).toStringList();
        return ChannelReply::success(QVariantList{picture});
    });
    // The picker was found when the screen was made; make it again over the plugin.
    delete s.screen;
    s.services.files = FilePickerClient(&s.plugins);
    s.screen = new BarcodeScannerScreen(s.services, s.window.get());
    s.window->layout()->addWidget(s.screen);
    // The new screen has none of the callbacks given to the first one, so the closer is set again
    // to keep the counting going.
    s.screen->setCloser([&](std::optional<BarcodeScanResult> result) {
        ++s.closes;
        s.closedWith = std::move(result);
    });
    settle();
    BarcodeCameraView* camera = s.screen->cameraView();
    ASSERT_TRUE(camera->noCameraPanel()->isVisible());
    EXPECT_EQ(camera->noCameraLabel()->text(), "No camera on this computer");
    EXPECT_EQ(camera->openImageButton()->text(), "Open an image…");
    QTest::mouseClick(camera->openImageButton(), Qt::LeftButton);
    // The picture is read without blocking the click, so the close has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return s.closes == 1; }));
    EXPECT_TRUE(asked.contains("png"));
    ASSERT_TRUE(s.closedWith);
    EXPECT_EQ(s.closedWith->action, "importFromUrl");
    EXPECT_EQ(s.closedWith->url, "https://example.org/soup");
}

// The blank picture goes first on purpose: the book hands over to the ISBN screen, after which
// this one handles nothing more.
TEST(BarcodeScannerScreen, APictureOfABooksBarcodeOpensTheIsbnScreenAndOneWithoutACodeSaysSo)
{
    const test::TempDir dir;
    const QString book = dir.filePath(QStringLiteral("book.png"));
    ASSERT_TRUE(test::drawEan13(QStringLiteral("9780306406157")).save(book));
    const QString blank = dir.filePath(QStringLiteral("blank.png"));
    QImage white(300, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(blank));
    Scanner s(Brightness::light, {1000, 700}, [] { return std::make_unique<CameraBarcodeSource>(nullptr); });
    // Calls the view directly, which skips the file picker and tests only the reading.
    s.screen->cameraView()->readPicture(blank);
    ASSERT_TRUE(waitUntil([&] { return toastText() == "No barcode found in this picture."; }));
    EXPECT_FALSE(s.screen->lastScannedCode());
    s.screen->cameraView()->readPicture(book);
    ASSERT_TRUE(waitUntil([&] { return !s.isbnOpened.isEmpty(); }));
    EXPECT_EQ(s.isbnOpened, QStringList{"9780306406157"});
}

// Paints the overlay over plain white, so a pixel's colour shows directly how much the overlay
// darkened it.
TEST(BarcodeScannerScreen, TheOverlayLeavesTheScanWindowClearAndDimsEverythingElse)
{
    // The window is centred: 100 px on either side of 800, and 240 px above and below 120.
    EXPECT_EQ(ScanOverlay::scanWindow(QSizeF(1000, 600)), QRectF(100, 240, 800, 120));
    ScanOverlay overlay;
    overlay.resize(500, 400);
    QImage picture(overlay.size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    overlay.render(&picture);
    const QRectF window = ScanOverlay::scanWindow(overlay.size());
    const QColor outside = picture.pixelColor(10, 10);
    // White dimmed by black at alpha 138 leaves 255 - 138 = 117. Red equal to blue shows that the
    // dimming adds no tint.
    EXPECT_NEAR(outside.red(), 255 - 138, 2);
    EXPECT_EQ(outside.red(), outside.blue());
    EXPECT_EQ(picture.pixelColor(window.center().toPoint()), QColor(Qt::white));
    // Just inside the rounded corner the window is still dimmed; the brackets run along the edges.
    EXPECT_LT(picture.pixelColor(int(window.left()) + 1, int(window.top()) + 1).red(), 200);
    // Ten pixels past the rounded corner, on the straight part of the bracket. The tolerance of 12
    // per channel leaves room for blending at the line's edge.
    const QColor bracket = picture.pixelColor(int(window.left() + ScanOverlay::kRadius + 10), int(window.top()));
    EXPECT_NEAR(bracket.red(), 0xE8, 12);
    EXPECT_NEAR(bracket.green(), 0xA8, 12);
    EXPECT_NEAR(bracket.blue(), 0x60, 12);
    // Past the bracket's 24 px the edge is plain window.
    const QColor past = picture.pixelColor(int(window.left() + ScanOverlay::kRadius + ScanOverlay::kBracket + 20),
        int(window.top()) + 3);
    EXPECT_EQ(past, QColor(Qt::white));
}

// Each block builds its own screen, so the states do not leak into one another. The result of
// saveScreenshot is empty when no picture was saved.
TEST(BarcodeScannerScreen, Screenshots)
{
    const test::TempDir dir;
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? QStringLiteral("light") : QStringLiteral("dark");
        {
            Scanner s(brightness, {900, 640}, [] { return std::make_unique<CameraBarcodeSource>(nullptr); });
            EXPECT_FALSE(test::saveScreenshot(s.window.get(), "barcode_no_camera_" + theme).isEmpty());
        }
        {
            Scanner s(brightness, {900, 640});
            // The 800 ms delay holds the processing layer on screen while the first picture is
            // taken.
            s.answer(HttpResponse::json(kUnknown).withDelay(800));
            s.scan(kProductCode);
            EXPECT_FALSE(test::saveScreenshot(s.window.get(), "barcode_processing_" + theme).isEmpty());
            ASSERT_TRUE(s.waitForLookup());
            ASSERT_TRUE(waitUntil([&] { return s.sheetContent<ProductNotFoundDialog>() != nullptr; }));
            settle();
            EXPECT_FALSE(test::saveScreenshot(s.window.get(), "barcode_not_found_" + theme).isEmpty());
            QTest::mouseClick(s.sheetContent<ProductNotFoundDialog>()->enterManuallyButton(), Qt::LeftButton);
            ManualEntryDialog* entry = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (entry = s.sheetContent<ManualEntryDialog>()) != nullptr; }));
            entry->field()->setText(QStringLiteral("Organic Pasta Sauce"));
            settle();
            EXPECT_FALSE(test::saveScreenshot(s.window.get(), "barcode_manual_entry_" + theme).isEmpty());
        }
    }
}

} // namespace barcode_scanner_screen_test
} // namespace quillmere
