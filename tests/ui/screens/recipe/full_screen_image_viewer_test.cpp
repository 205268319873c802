// The full-screen picture viewer and the header picture held on the server.
#include <gtest/gtest.h>

#include "../../theme_fixture.h"
#include "services/images/image_service.h"
#include "services/images/network_image_cache.h"
#include "services/images/file_exists_cache.h"
#include "services/net/http_client.h"
#include "support/image_bytes.h"
#include "support/loopback_http_server.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/test_database.h"
#include "ui/screens/recipe/full_screen_image_viewer.h"
#include "ui/screens/recipe/server_image.h"
#include "ui/widgets/network_image_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>

#include <algorithm>

using namespace quillmere;
using namespace quillmere::test;

namespace full_screen_image_viewer_test {

// Tests the full-screen picture viewer and the header picture that opens it, against a loopback
// server and a temporary directory. open() shows a viewer over the window and waits until its
// picture is loaded or has failed; send(), wheel() and pinch() then deliver hand-built events to
// it, and closes() waits until it is deleted. The header takes a longer path: its resolver asks
// the image service for the address behind a key, the picture cache loads that address, and a
// click on the result opens the viewer.
class FullScreenImageViewer : public ThemedTest {
protected:
    // The image service is given a function instead of a token, so a test that resets the token
    // changes what the next lookup sees.
    FullScreenImageViewer()
        : context(makeTestContext(dir, 0, {server.port()}))
        , pictures(context->http(), dir.filePath(QStringLiteral("cache")))
        , images(context->http(), server.baseUrl(), [this] { return token; }, dir.path(), files)
    {
        context->http().setServiceOrigin(server.baseUrl());
        window.resize(800, 600);
        window.show();
    }

    // Returns once loading is over, with either outcome, so a test that needs the picture has to
    // check for Shown itself. The source may be a file path or a web address.
    quillmere::FullScreenImageViewer* open(const QString& source)
    {
        quillmere::FullScreenImageViewer* viewer = quillmere::FullScreenImageViewer::show(&window, QStringLiteral("recipe_image_r1"), source, pictures);
        EXPECT_NE(viewer, nullptr);
        EXPECT_TRUE(waitUntil([&] { return viewer->state() != quillmere::FullScreenImageViewer::State::Loading; }));
        return viewer;
    }

    // Twice as wide as high, while the window is 4:3, so a fitted picture is bounded by the width
    // and leaves bands above and below.
    QString picture() { return dir.write(QStringLiteral("wide.png"), filledPng(400, 200, Qt::darkYellow)); }

    // Follows Qt's rules for the two button fields: a move changes no button, so it names none,
    // and held lists the buttons down after the event, which is why callers pass none for a
    // release.
    static void send(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    static void wheel(QWidget* target, int steps)
    {
        const QPointF at = QRectF(target->rect()).center();
        // Qt counts 120 units for one notch of a common wheel. All the steps go into a single
        // event, so wheel(viewer, 40) is one turn of 4800 units; a positive number zooms in.
        QWheelEvent event(at, target->mapToGlobal(at), {}, QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    // A touchpad pinch as the window system hands it over: value is the change of scale.
    static void pinch(QWidget* target, QPointF at, double value)
    {
        // The point serves as both the local and the scene position, which agree because the
        // viewer fills the window from its top left corner. The 2 is the number of fingers.
        QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at, at,
            target->mapToGlobal(at), value, {});
        QApplication::sendEvent(target, &event);
    }

    // True once the viewer has been deleted, not merely once it has begun to close. The caller's
    // pointer is dead after that.
    static bool closes(quillmere::FullScreenImageViewer* viewer)
    {
        QPointer<quillmere::FullScreenImageViewer> watched(viewer);
        return waitUntil([&] {
            // Qt holds back deferred deletions until control returns to a suitable event loop,
            // which may not happen inside a test body, so they are sent out by hand on each try.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return watched.isNull();
        });
    }

    // The order of these members matters, as they are built from top to bottom: the context needs
    // the server's port and the directory, the pictures need the context, and the image service
    // needs the file cache and reads the token.
    LoopbackHttpServer server;
    TempDir dir;
    std::unique_ptr<AppContext> context;
    NetworkImageCache pictures;
    FileExistsCache files;
    std::optional<Secret> token = Secret(QStringLiteral("tok-1"));
    ImageService images;
    QWidget window;
};

TEST_F(FullScreenImageViewer, FitsThePictureWithoutCroppingOverTheWholeWindow)
{
    quillmere::FullScreenImageViewer* viewer = open(picture());
    EXPECT_EQ(viewer->state(), quillmere::FullScreenImageViewer::State::Shown);
    EXPECT_EQ(viewer->geometry(), window.rect());
    const QRectF shown = viewer->pictureRect();
    // 400 × 200 doubled is 800 × 400. In a window 600 high this leaves 100 above and below, so the
    // centre is at 300.
    EXPECT_DOUBLE_EQ(shown.width(), 800);
    EXPECT_DOUBLE_EQ(shown.height(), 400);
    EXPECT_DOUBLE_EQ(shown.center().y(), 300);
    EXPECT_EQ(viewer->closeButton()->toolTip(), QStringLiteral("Close"));
    // QRect::right() is the last column inside the rectangle, one less than left plus width; a
    // margin of 16 therefore ends at 783.
    EXPECT_EQ(viewer->closeButton()->geometry().right(), 800 - 16 - 1);
    // The viewer fades in, and a screenshot taken earlier would show the page behind it.
    QTest::qWait(quillmere::FullScreenImageViewer::kFadeMs + 50);
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        saveScreenshot(&window, mode == ThemeMode::light ? QStringLiteral("full_screen_viewer_light") : QStringLiteral("full_screen_viewer_dark"));
    }
}

TEST_F(FullScreenImageViewer, TheWheelZoomsBetweenPointEightAndTwoAndAHalf)
{
    quillmere::FullScreenImageViewer* viewer = open(picture());
    wheel(viewer, 40);
    EXPECT_DOUBLE_EQ(viewer->zoom(), quillmere::FullScreenImageViewer::kMaxZoom);
    // Sixty steps down from the upper limit go well past the lower one, so the zoom has to stop
    // there; reaching it must not close the viewer either.
    wheel(viewer, -60);
    EXPECT_DOUBLE_EQ(viewer->zoom(), quillmere::FullScreenImageViewer::kMinZoom);
    EXPECT_FALSE(viewer->isClosing());
}

TEST_F(FullScreenImageViewer, APinchZoomsAroundTheFingersWithinTheSameLimits)
{
    quillmere::FullScreenImageViewer* viewer = open(picture());
    const QPointF fingers(600, 200);
    const QRectF before = viewer->pictureRect();
    // The place inside the picture under the fingers, as a share of its size. The fitted picture
    // starts at (0, 100), so the shares are 600 / 800 = 0.75 and 100 / 400 = 0.25.
    const QPointF share((fingers.x() - before.left()) / before.width(), (fingers.y() - before.top()) / before.height());
    pinch(viewer, fingers, 0.5);
    EXPECT_DOUBLE_EQ(viewer->zoom(), 1.5);
    const QRectF after = viewer->pictureRect();
    // At 1.5 the picture is 1200 × 600. For the same spot to stay under the fingers its left edge
    // has to be 600 - 900 = -300 and its top 200 - 150 = 50.
    EXPECT_NEAR(after.left() + share.x() * after.width(), fingers.x(), 1e-9);
    EXPECT_NEAR(after.top() + share.y() * after.height(), fingers.y(), 1e-9);

    for (int i = 0; i < 10; ++i)
        pinch(viewer, fingers, 0.5);
    EXPECT_DOUBLE_EQ(viewer->zoom(), quillmere::FullScreenImageViewer::kMaxZoom);
    for (int i = 0; i < 20; ++i)
        pinch(viewer, fingers, -0.5);
    EXPECT_DOUBLE_EQ(viewer->zoom(), quillmere::FullScreenImageViewer::kMinZoom);
    EXPECT_FALSE(viewer->isClosing());
}

TEST_F(FullScreenImageViewer, ADragPansWithoutClosingAndAClickOnTheZoomedPictureCloses)
{
    quillmere::FullScreenImageViewer* viewer = open(picture());
    wheel(viewer, 5);
    send(viewer, QEvent::MouseButtonPress, {400, 300}, Qt::LeftButton);
    send(viewer, QEvent::MouseMove, {460, 330}, Qt::LeftButton);
    send(viewer, QEvent::MouseButtonRelease, {460, 330}, Qt::NoButton);
    // Exactly the distance of the drag, which also shows that zooming with the pointer at the
    // centre had left the pan at zero.
    EXPECT_EQ(viewer->pan(), QPointF(60, 30));
    EXPECT_FALSE(viewer->isClosing());

    // Set up after the drag, so it counts only the click that follows: pressed and released on one
    // spot, which closes where a drag does not.
    QSignalSpy closed(viewer, &quillmere::FullScreenImageViewer::closed);
    send(viewer, QEvent::MouseButtonPress, viewer->pictureRect().center(), Qt::LeftButton);
    send(viewer, QEvent::MouseButtonRelease, viewer->pictureRect().center(), Qt::NoButton);
    EXPECT_TRUE(viewer->isClosing());
    EXPECT_TRUE(closes(viewer));
    // The spy keeps its own record, so it can be read although the viewer is gone by now; closing
    // must be announced once, not again on deletion.
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(FullScreenImageViewer, EscapeAndTheCloseButtonClose)
{
    quillmere::FullScreenImageViewer* byKey = open(picture());
    QTest::keyClick(byKey, Qt::Key_Escape);
    EXPECT_TRUE(closes(byKey));
    quillmere::FullScreenImageViewer* byButton = open(picture());
    byButton->closeButton()->click();
    EXPECT_TRUE(closes(byButton));
}

TEST_F(FullScreenImageViewer, APictureThatCannotBeLoadedLeavesAnEmptyPageThatStillCloses)
{
    server.on("GET", u"/gone.png", HttpResponse::text("no", 404));
    // A 404 ends the loading as Failed. With no picture there is nothing to aim at, so a click
    // anywhere on the page has to close it.
    quillmere::FullScreenImageViewer* viewer = open(server.url(u"/gone.png").toString());
    EXPECT_EQ(viewer->state(), quillmere::FullScreenImageViewer::State::Failed);
    EXPECT_TRUE(viewer->pictureRect().isEmpty());
    send(viewer, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    send(viewer, QEvent::MouseButtonRelease, {100, 100}, Qt::NoButton);
    EXPECT_TRUE(closes(viewer));
}

TEST_F(FullScreenImageViewer, TheServerHeaderPictureAsksOncePerViewAndOpensTheViewer)
{
    server.on("GET", u"/pics/h.png", HttpResponse::text(filledPng(300, 200, Qt::darkBlue)));
    // Answers the lookup of the key with the address of the picture on the same server, so the
    // header needs two requests in a row: first the address, then the picture.
    server.on("GET", u"/v1/images/owner/h.jpg",
        HttpResponse::json(QByteArray(R"({"url":")") + server.url(u"/pics/h.png").toString().toUtf8() + "\"}"));
    const auto resolver = [this](QString key) { return images.getImageUrl(std::move(key)); };
    for (int made = 1; made <= 2; ++made) {
        SCOPED_TRACE(made);
        ServerImage header(resolver, pictures, QStringLiteral("owner/h.jpg"), QStringLiteral("recipe_image_r1"), &window);
        header.resize(400, 240);
        header.show();
        // The reply can arrive only once the event loop runs, so the header is still loading right
        // after show().
        EXPECT_EQ(header.state(), ServerImage::State::Loading);
        // The picture view may not exist yet while the address is being looked up, hence the null
        // check before its state is read.
        ASSERT_TRUE(waitUntil([&] { return header.pictureView() && header.pictureView()->state() == NetworkImageView::State::Loaded; }));
        EXPECT_EQ(header.state(), ServerImage::State::Shown);
        const QList<quillmere::test::HttpRequest> sent = server.requests();
        // Counts the lookups, not the picture downloads. The second header has to ask again, which
        // makes two, even though both share one picture cache.
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const quillmere::test::HttpRequest& r) { return r.path.startsWith(u"/v1/images/"); }), made);
        QTest::mouseClick(&header, Qt::LeftButton, {}, QPoint(200, 120));
        auto* viewer = window.findChild<quillmere::FullScreenImageViewer*>();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->tag(), QStringLiteral("recipe_image_r1"));
        viewer->close();
        // The viewer has to be gone before the next pass, or findChild() could return this one
        // instead of the new one.
        EXPECT_TRUE(closes(viewer));
    }
}

TEST_F(FullScreenImageViewer, SignedOutTheServerHeaderPictureShowsTheBrokenMarkAndOpensNothing)
{
    // Reset before the header is made, so its first lookup already runs without a token.
    token.reset();
    ServerImage header([this](QString key) { return images.getImageUrl(std::move(key)); }, pictures,
        QStringLiteral("owner/h.jpg"), QStringLiteral("recipe_image_r1"), &window);
    header.resize(400, 240);
    header.show();
    ASSERT_TRUE(waitUntil([&] { return header.state() != ServerImage::State::Loading; }));
    EXPECT_EQ(header.state(), ServerImage::State::Broken);
    // The lookup fails before anything is sent: the server has seen no request at all.
    EXPECT_EQ(server.requestCount(), 0);
    QTest::mouseClick(&header, Qt::LeftButton, {}, QPoint(200, 120));
    EXPECT_EQ(window.findChild<quillmere::FullScreenImageViewer*>(), nullptr);
    saveScreenshot(&header, QStringLiteral("server_header_broken_light"));
}

} // namespace full_screen_image_viewer_test
