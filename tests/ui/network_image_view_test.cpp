// The picture view over local files and links: decoding at the drawn height on a worker, the
// disk cache in front of the network, and what shows when a picture cannot be had.
#include <gtest/gtest.h>

#include "services/images/network_image_cache.h"
#include "services/net/http_client.h"
#include "support/image_bytes.h"
#include "support/loopback_http_server.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "support/test_database.h"
#include "theme_fixture.h"
#include "ui/widgets/network_image_view.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

namespace network_image_view_test {

// Red grows from left to right and blue from top to bottom. Integer division keeps both below 240:
// in a width of 1200 the last column gives 40 + 1199 * 200 / 1200 = 239, so no channel overflows.
QByteArray encodedPicture(int width, int height, const char* format = "png")
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 + x * 200 / width, 120, 60 + y * 180 / height));
    return quillmere::test::encodedImage(image, format);
}

// Opens a single loopback port, that of the test's own server, for the client.
HttpAddressPolicy admitting(quint16 port)
{
    HttpAddressPolicy policy;
    policy.allowLoopbackPort(port);
    return policy;
}

// The order of the fields matters: the client needs the server's port and the cache needs the
// client and the directory. They are destroyed in reverse, and the views are locals of the tests,
// so they are gone before the cache they refer to.
class NetworkImageViewTest : public ThemedTest {
protected:
    // Failed counts as settled too, so a true result says that loading has ended, not that it
    // worked; the tests check the state afterwards.
    bool settled(const NetworkImageView& view)
    {
        return waitUntil([&] {
            return view.state() == NetworkImageView::State::Loaded || view.state() == NetworkImageView::State::Failed;
        });
    }

    LoopbackHttpServer server;
    TempDir dir;
    HttpClient http{admitting(server.port())};
    NetworkImageCache cache{http, dir.filePath("cache")};
};

TEST_F(NetworkImageViewTest, DecodesALocalFileAtTheHeightItIsDrawnAt)
{
    // The source is 900 pixels high and the view asks for 96, so the decoder has a much larger
    // picture to reduce.
    NetworkImageView view(cache, {.decodeHeight = 96});
    view.resize(40, 40);
    view.setSource(dir.write("cover.png", encodedPicture(1200, 900)));
    EXPECT_EQ(view.state(), NetworkImageView::State::Loading) << "decoding never blocks the caller";
    ASSERT_TRUE(settled(view));
    EXPECT_EQ(view.state(), NetworkImageView::State::Loaded) << view.errorText().toStdString();
    EXPECT_EQ(view.grab().toImage().isNull(), false);
}

TEST_F(NetworkImageViewTest, ShowsTheFallbackWhenAPictureCannotBeHad)
{
    server.on("GET", u"/page", HttpResponse::text("<html></html>"));
    // Four ways to have no picture: nothing to open, bytes that do not decode, a download that
    // succeeds but brings HTML, and no source at all. The last must also end as Failed and not
    // stay waiting.
    const QList<std::pair<const char*, QString>> cases = {
        {"MissingFile", dir.filePath("missing.png")},
        {"FileThatIsNoPicture", dir.write("notes.png", "just text, no picture here")},
        {"LinkToAPage", server.url(u"/page").toString()},
        {"NoSource", QString()},
    };
    for (const auto& [name, source] : cases) {
        SCOPED_TRACE(name);
        NetworkImageView view(cache, {});
        view.resize(60, 60);
        auto* fallback = new QLabel(QStringLiteral("none"));
        view.setFallback(fallback);
        // A child counts as visible only while its parent is shown, so without this the check on
        // the fallback would fail whatever the view did.
        view.show();
        view.setSource(source);
        ASSERT_TRUE(settled(view));
        EXPECT_EQ(view.state(), NetworkImageView::State::Failed);
        EXPECT_FALSE(view.errorText().isEmpty());
        EXPECT_TRUE(fallback->isVisible());
        EXPECT_EQ(fallback->size(), view.size());
    }
}

TEST_F(NetworkImageViewTest, ALinkShownTwiceIsDownloadedOnce)
{
    server.on("GET", u"/avatar.webp", HttpResponse::text(encodedPicture(64, 64, "webp")));
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        // A new view is made in each round and the first is destroyed, so the second picture has
        // to come from the cache they share.
        NetworkImageView view(cache, {.circle = true});
        view.resize(28, 28);
        view.setSource(server.url(u"/avatar.webp").toString());
        ASSERT_TRUE(settled(view));
        EXPECT_EQ(view.state(), NetworkImageView::State::Loaded) << view.errorText().toStdString();
    }
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(NetworkImageViewTest, ALaterSourceWinsOverALoadStillRunning)
{
    server.on("GET", u"/slow.png", HttpResponse::text(encodedPicture(30, 30)).withDelay(300));
    NetworkImageView view(cache, {});
    view.resize(30, 30);
    view.setSource(server.url(u"/slow.png").toString());
    const QString local = dir.write("local.png", encodedPicture(30, 30));
    view.setSource(local);
    ASSERT_TRUE(settled(view));
    // Shows that the slow request really went out; otherwise the test could pass without two loads
    // ever competing.
    ASSERT_TRUE(server.waitForRequests(1));
    // Outlasts the server's delay of 300 ms, so the late answer has had time to arrive and replace
    // the local picture if the view were to accept it.
    QTest::qWait(400);
    EXPECT_EQ(view.source(), local);
    EXPECT_EQ(view.state(), NetworkImageView::State::Loaded);
}

TEST_F(NetworkImageViewTest, ScreenshotsOfPicturesAndTheBrokenMark)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        auto* cover = new NetworkImageView(cache, {.decodeHeight = 96, .cornerRadius = 12});
        auto* round = new NetworkImageView(cache, {.circle = true});
        auto* broken = new NetworkImageView(cache, {});
        // Adding the views to the row's layout makes the row their parent, so they are deleted
        // with it at the end of each round.
        for (NetworkImageView* view : {cover, round, broken}) {
            view->setFixedSize(72, 72);
            layout->addWidget(view);
        }
        cover->setSource(dir.write("c.png", encodedPicture(300, 200)));
        round->setSource(dir.write("r.png", encodedPicture(100, 100)));
        broken->setSource(dir.filePath("none.png"));
        row.show();
        // All three must have finished before the picture is taken, or it could show one still
        // loading.
        ASSERT_TRUE(settled(*cover) && settled(*round) && settled(*broken));
        EXPECT_FALSE(saveScreenshot(&row, mode == ThemeMode::light ? "network_image_view_light" : "network_image_view_dark").isEmpty());
    }
}

} // namespace network_image_view_test
