// The recipe picture view over a real loopback server: one address request per server key for
// every view of it, addresses that stop working dropped, and the stand-ins.
#include <gtest/gtest.h>

#include "services/images/file_exists_cache.h"
#include "services/images/image_service.h"
#include "services/images/network_image_cache.h"
#include "services/images/server_image_addresses.h"
#include "services/net/http_client.h"
#include "support/image_bytes.h"
#include "support/loopback_http_server.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/test_database.h"
#include "theme_fixture.h"
#include "ui/widgets/cookbook_placeholder_image.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/recipe_image.h"
#include "ui/widgets/recipe_tile_view.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_image_view_test {

// The server key most tests ask for. It is neither a local path nor a web address, so an address
// has to be requested before any picture can load.
const QString kKey = QStringLiteral("owner/photo.jpg");

// Wires the real image services to a loopback server, so tests steer a view only by what the
// server answers and can count what it was asked. The services belong to the fixture and are
// shared by every view a test makes, which is what lets one view profit from an address another
// has asked for.
class RecipeImageView : public ThemedTest {
protected:
    // Members are built in the order of their declaration, not of this list: the server must exist
    // before its port and base URL are read, and the context before its HTTP client is handed on.
    // The token is read through a lambda at each call, so a test could change it later.
    RecipeImageView()
        : context(makeTestContext(dir, 0, {server.port()}))
        , images(context->http(), server.baseUrl(), [this] { return token; }, dir.path(), files)
        , pictures(context->http(), dir.filePath(QStringLiteral("cache")))
        , addresses([this](QString key) { return images.getImageUrl(std::move(key)); })
    {
        context->http().setServiceOrigin(server.baseUrl());
        // The PNG travels as the body of a plain response; views that end up at this path can
        // decode it.
        server.on("GET", u"/pics/photo.png", HttpResponse::text(filledPng(40, 30, Qt::darkGreen)));
    }

    RecipeImageServices services() { return {files, addresses, pictures, context->settings().state()}; }

    // Makes a shown view with a fixed width of 60. Passing no title leads to the placeholder
    // instead of the tile, and passing no height leaves the view unbounded. The caller owns the
    // view, and it must go before the fixture's services do.
    std::unique_ptr<quillmere::RecipeImage> view(const QString& path, std::optional<QString> title = QStringLiteral("Soup"),
        std::optional<double> height = 60.0)
    {
        RecipeImageSource source;
        source.imagePath = path;
        source.title = std::move(title);
        source.cacheHeight = 120;
        auto made = std::make_unique<quillmere::RecipeImage>(services(), source, 60.0, height);
        made->show();
        return made;
    }

    void answerAddress(HttpResponse response) { server.on("GET", u"/v1/images/owner/photo.jpg", std::move(response)); }

    HttpResponse addressOf(QStringView path)
    {
        // The reply is a small JSON object whose url is absolute, built from the server's own
        // origin, so the picture request comes back to this same server.
        return HttpResponse::json(QByteArray(R"({"url":")") + server.url(path).toString().toUtf8() + "\"}");
    }

    // Counts only address requests. Picture downloads under /pics/ reach the same server and would
    // otherwise blur the figures.
    qsizetype addressRequests() const
    {
        qsizetype count = 0;
        for (const quillmere::test::HttpRequest& request : server.requests())
            count += request.path.startsWith(u"/v1/images/") ? 1 : 0;
        return count;
    }

    static bool loaded(const quillmere::RecipeImage& image)
    {
        return image.pictureView() && image.pictureView()->state() == NetworkImageView::State::Loaded;
    }

    // The order of these members matters. They are destroyed from the bottom up, so the address
    // book goes before the image service its callback uses, and both go before the context that
    // owns the HTTP client.
    LoopbackHttpServer server;
    TempDir dir;
    std::unique_ptr<AppContext> context;
    FileExistsCache files;
    std::optional<Secret> token = Secret(QStringLiteral("tok-1"));
    ImageService images;
    NetworkImageCache pictures;
    ServerImageAddresses addresses;
};

TEST_F(RecipeImageView, ThreeViewsOfOneServerKeyAskOnceAndAllShowThePicture)
{
    // A list row and the header beside it used to show two different pictures of one recipe.
    answerAddress(addressOf(u"/pics/photo.png").withDelay(150));
    auto first = view(kKey);
    auto second = view(kKey);
    auto third = view(kKey);
    EXPECT_EQ(first->shownNow(), quillmere::RecipeImage::Shown::tile) << "the stand-in shows while the address is asked for";
    EXPECT_TRUE(addresses.isResolving(kKey));
    ASSERT_TRUE(waitUntil([&] { return loaded(*first) && loaded(*second) && loaded(*third); }));
    EXPECT_EQ(addressRequests(), 1);
    EXPECT_EQ(first->shownNow(), quillmere::RecipeImage::Shown::picture);

    auto later = view(kKey);
    ASSERT_TRUE(waitUntil([&] { return loaded(*later); }));
    EXPECT_EQ(addressRequests(), 1) << "a known address costs no request";
    saveScreenshot(third.get(), QStringLiteral("recipe_image_server_picture"));
}

struct FailureCase {
    const char* name;
    bool addressFails; // else the address comes but its picture does not load
};

class RecipeImageFailure : public RecipeImageView, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RecipeImageFailure, ShowsTheStandInAndTheNextViewAsksAgain)
{
    // A signed address that expired used to be kept for the life of the process.
    answerAddress(GetParam().addressFails ? HttpResponse::text("down", 503) : addressOf(u"/pics/expired.png"));
    // Registered for both cases, though it is reached only when the address request succeeds.
    server.on("GET", u"/pics/expired.png", HttpResponse::text("gone", 403));
    auto first = view(kKey);
    ASSERT_TRUE(waitUntil([&] { return !addresses.isResolving(kKey); }));
    // When the address request fails there is no picture view to inspect; when the picture fails
    // there is one, in the failed state. The condition accepts either end.
    ASSERT_TRUE(waitUntil([&] { return !first->pictureView() || first->pictureView()->state() == NetworkImageView::State::Failed; }));
    EXPECT_EQ(first->shownNow(), quillmere::RecipeImage::Shown::tile);
    EXPECT_TRUE(first->fallbackView()->isVisible());
    // A failed picture must also remove its address, or the next view would reuse it and fail
    // without asking.
    EXPECT_FALSE(addresses.known(kKey).has_value());

    answerAddress(addressOf(u"/pics/photo.png"));
    auto second = view(kKey);
    ASSERT_TRUE(waitUntil([&] { return loaded(*second); }));
    // One request came from the first view and one from the second, so the failure was not
    // remembered.
    EXPECT_EQ(addressRequests(), 2);
}

INSTANTIATE_TEST_SUITE_P(RecipeImage, RecipeImageFailure,
    ::testing::Values(FailureCase{"AddressRequestFails", true}, FailureCase{"PictureBehindTheAddressFails", false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(RecipeImageView, AWebAddressLoadsFromTheNetworkAndFallsBackWhenItFails)
{
    server.on("GET", u"/pics/missing.png", HttpResponse::text("no", 404));
    auto shown = view(server.url(u"/pics/photo.png").toString());
    // Left without a title, so this failure ends in the placeholder, not the tile.
    auto failed = view(server.url(u"/pics/missing.png").toString(), std::nullopt);
    EXPECT_EQ(shown->choice().origin, RecipeImageChoice::Origin::webAddress);
    ASSERT_TRUE(waitUntil([&] { return loaded(*shown); }));
    ASSERT_TRUE(waitUntil([&] { return failed->pictureView()->state() == NetworkImageView::State::Failed; }));
    EXPECT_EQ(failed->shownNow(), quillmere::RecipeImage::Shown::placeholder);
    EXPECT_TRUE(failed->fallbackView()->isVisible());
}

TEST_F(RecipeImageView, AnEmptyLocalFileShowsTheTileAndAPictureFileIsDecoded)
{
    auto empty = view(dir.write(QStringLiteral("empty.jpg"), QByteArray()));
    EXPECT_EQ(empty->choice().origin, RecipeImageChoice::Origin::none);
    EXPECT_EQ(empty->shownNow(), quillmere::RecipeImage::Shown::tile);
    auto file = view(dir.write(QStringLiteral("dish.png"), filledPng(300, 200, Qt::darkRed)));
    ASSERT_TRUE(waitUntil([&] { return loaded(*file); }));
    // Neither local file may cause any traffic, for an address or for a picture.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(RecipeImageView, ANewServerKeyDropsTheOldPictureAndAsksForItsOwn)
{
    answerAddress(addressOf(u"/pics/photo.png"));
    server.on("GET", u"/v1/images/owner/other.jpg", HttpResponse::text("no", 404));
    auto image = view(kKey);
    ASSERT_TRUE(waitUntil([&] { return loaded(*image); }));
    // Copies the current source and changes the path alone, so title and cache height stay as they
    // were and only the new key can explain the change.
    RecipeImageSource next = image->source();
    next.imagePath = QStringLiteral("owner/other.jpg");
    image->setSource(next);
    // Checked right after the call, before any event runs: the old picture must not linger while
    // the new address is on its way.
    EXPECT_EQ(image->pictureView(), nullptr);
    EXPECT_EQ(image->shownNow(), quillmere::RecipeImage::Shown::tile);
    ASSERT_TRUE(waitUntil([&] { return !addresses.isResolving(QStringLiteral("owner/other.jpg")); }));
    EXPECT_EQ(image->shownNow(), quillmere::RecipeImage::Shown::tile);
}

struct TileCase {
    const char* name;
    std::optional<double> height;
    double glyph;
};

class RecipeImageTile : public RecipeImageView, public ::testing::WithParamInterface<TileCase> {};

TEST_P(RecipeImageTile, DrawsItsGlyphAtPointFourTwoOfTheHeightWithinBounds)
{
    auto image = view(QString(), QStringLiteral("Zuppa"), GetParam().height);
    auto* tile = qobject_cast<RecipeTileView*>(image->fallbackView());
    ASSERT_NE(tile, nullptr);
    EXPECT_DOUBLE_EQ(tile->glyphSize(), GetParam().glyph);
}

// The glyph is 0.42 of the height, held between 18 and 72: 0.42 * 30 = 12.6 becomes 18 and 0.42 *
// 200 = 84 becomes 72. Without a height 96 is used, giving 40.32.
INSTANTIATE_TEST_SUITE_P(RecipeImage, RecipeImageTile,
    ::testing::Values(TileCase{"Height30ClampsTo18", 30.0, 18.0}, TileCase{"Height200ClampsTo72", 200.0, 72.0},
        TileCase{"UnboundedUses96", std::nullopt, 0.42 * 96}),
    [](const ::testing::TestParamInfo<TileCase>& info) { return std::string(info.param.name); });

TEST_F(RecipeImageView, EveryVisiblePlaceholderRedrawsWhenThePlaceholderSettingChanges)
{
    ASSERT_TRUE(context->settings().setPlaceholderMode(PlaceholderImageMode::custom).ok);
    auto first = view(QString(), std::nullopt);
    // A path to no existing file must reach the same placeholder as an empty path, and follow the
    // setting in the same way.
    auto second = view(QStringLiteral("/no/such/file.jpg"), std::nullopt);
    for (quillmere::RecipeImage* image : {first.get(), second.get()}) {
        auto* placeholder = qobject_cast<CookbookPlaceholderImage*>(image->fallbackView());
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->art().kind, PlaceholderArt::Kind::picture);
    }
    // The views are neither rebuilt nor given a new source, so the change of art below must come
    // from the setting reaching them.
    ASSERT_TRUE(context->settings().setPlaceholderMode(PlaceholderImageMode::gradient).ok);
    for (quillmere::RecipeImage* image : {first.get(), second.get()})
        EXPECT_EQ(qobject_cast<CookbookPlaceholderImage*>(image->fallbackView())->art().kind, PlaceholderArt::Kind::gradient);
}

TEST_F(RecipeImageView, ScreenshotsOfEveryStandIn)
{
    answerAddress(addressOf(u"/pics/photo.png"));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        // Created anew for each theme; the images are its children and are destroyed with it at
        // the end of the round.
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        const auto add = [&](const QString& path, std::optional<QString> title, const QString& id = {}) {
            RecipeImageSource source;
            source.imagePath = path;
            source.title = std::move(title);
            source.recipeId = id;
            source.cacheHeight = 240;
            layout->addWidget(new quillmere::RecipeImage(services(), source, 120.0, 120.0));
        };
        add(kKey, QStringLiteral("Server"));
        add(dir.write(QStringLiteral("local.png"), filledPng(200, 140, Qt::darkCyan)), QStringLiteral("File"));
        add(QString(), QStringLiteral("Lemon Tart"));
        add(QString(), QStringLiteral(""));
        add(QString(), std::nullopt);
        add(QString(), QStringLiteral("Carbonara"), QStringLiteral("default_carbonara"));
        row.show();
        // Checking for loading views is not enough, because a view still waiting for its address
        // may have no picture view yet. The known address closes that gap in the first round; in
        // the second it is already known.
        ASSERT_TRUE(waitUntil([&] {
            for (quillmere::RecipeImage* image : row.findChildren<quillmere::RecipeImage*>()) {
                if (image->pictureView() && image->pictureView()->state() == NetworkImageView::State::Loading)
                    return false;
            }
            return addresses.known(kKey).has_value();
        }));
        QTest::qWait(50);
        saveScreenshot(&row, mode == ThemeMode::light ? QStringLiteral("recipe_image_all_light") : QStringLiteral("recipe_image_all_dark"));
    }
}

} // namespace recipe_image_view_test
