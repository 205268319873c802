/*
 * Runs ImageService end to end against HTTP servers on the loopback interface, covering uploads,
 * community uploads, link lookup and downloads to disk. A test scripts an answer on the server,
 * drives the returned task to its end with await, then checks the result against the recorded
 * requests, the captured log lines and the files in the community folder. The sign-in token lives
 * in the fixture and is read through a callback, so a test can sign out after the service object
 * exists. Refusals are checked by a request count of zero as well as by the result.
 */
#include <gtest/gtest.h>

#include "services/images/file_exists_cache.h"
#include "services/images/image_service.h"
#include "services/net/http_client.h"
#include "support/image_bytes.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

using namespace quillmere;
using namespace quillmere::test;
using namespace std::chrono_literals;

namespace image_service_test {

// The generator has a fixed seed, so grainy pictures have the same bytes in each run. Grain gives
// PNG nothing to compress, which is how a test gets a large file from modest dimensions; the
// smooth variant stays small.
QByteArray pictureBytes(const char* format, int width, int height, bool grainy = false)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = grainy ? (random.generate() | 0xFF000000u) : qRgb(x % 256, y % 256, 90);
    }
    return quillmere::test::encodedImage(image, format, 90);
}

// A body that is not a JSON object gives an empty object, so a bad request shows up as failed
// value checks and not as a crash.
QJsonObject jsonOf(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object();
}

class ImageServiceTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not in the order of this list. The context
    // needs both server ports and the folder, and the image service needs the context, the file
    // cache and the token, so moving a declaration can hand over an object that is not built yet.
    ImageServiceTest()
        : context(makeTestContext(dir, 0, {service.port(), stranger.port()}))
        , images(context->http(), service.baseUrl(), [this] { return token; }, dir.path(), files)
    {
        context->http().setServiceOrigin(service.baseUrl());
        // The deadline is short so that the slow-body case times out quickly. A test that moves a
        // large body has to raise it.
        images.setDownloadDeadline(2s);
    }

    QStringList communityFiles() const
    {
        // Hidden and system entries are listed too, so a partial file left under a dotted name
        // would also be seen. A folder that was never created gives an empty list.
        return QDir(images.communityFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    void answerUploads(QStringView path, HttpResponse response)
    {
        service.on("POST", path, std::move(response));
    }

    LoopbackHttpServer service;
    LoopbackHttpServer stranger; // admitted by the guard, but not the service
    TempDir dir;
    std::unique_ptr<AppContext> context;
    FileExistsCache files;
    // An empty optional means signed out. The callback reads this field when it is called, so
    // resetting it in a test body takes effect on the existing service object.
    std::optional<Secret> token = Secret(QStringLiteral("tok-1"));
    ImageService images;
};

// An upload counts as done only when the answer holds both path and url, so this carries the two
// of them.
const HttpResponse kStored = HttpResponse::json(R"({"path":"user_1/abc.jpg","url":"https://cdn.example/abc.jpg"})");

TEST_F(ImageServiceTest, UploadsASmallPictureUnchangedInItsOwnFormatWithTheBearer)
{
    // 120 x 80 pixels are 28,800 bytes of raw colour, far below the one mebibyte where compression
    // starts, so the bytes must arrive untouched.
    const QByteArray png = pictureBytes("png", 120, 80);
    const QString path = dir.write("small.png", png);
    answerUploads(u"/v1/images/upload", kStored);

    const ImageUploadResult result = await(images.uploadFile(path));

    ASSERT_TRUE(result.isUploaded()) << result.errorText.toStdString();
    EXPECT_EQ(result.path, "user_1/abc.jpg");
    // This has to be an ASSERT: reading the first request from an empty list is not allowed.
    ASSERT_EQ(service.requestCount(), 1);
    const auto sent = service.requests().constFirst();
    EXPECT_EQ(sent.header("Authorization"), QByteArray("Bearer tok-1"));
    EXPECT_EQ(sent.header("Content-Type"), QByteArray("application/json"));
    const QJsonObject body = jsonOf(sent.body);
    EXPECT_EQ(body.value(u"contentType").toString(), "image/png");
    EXPECT_EQ(QByteArray::fromBase64(body.value(u"base64").toString().toLatin1()), png);
}

TEST_F(ImageServiceTest, SignedOutUploadsSendNothingAndSaySo)
{
    token.reset();
    LogCapture log;
    const QString path = dir.write("small.png", pictureBytes("png", 20, 20));
    for (bool community : {false, true}) {
        SCOPED_TRACE(community);
        const ImageUploadResult result = await(community ? images.communityUploadFile(path) : images.uploadFile(path));
        EXPECT_EQ(result.status, ImageUploadStatus::NotSignedIn);
        EXPECT_FALSE(result.errorText.isEmpty());
    }
    // The count is taken after both rounds, so it covers the plain and the community upload
    // together.
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_TRUE(log.contains(u"[ImageService] Not signed in — cannot upload"));
}

TEST_F(ImageServiceTest, CompressesAFileAboveOneMebibyteToJpegBeforeUploading)
{
    // 1000 x 700 random pixels hold about 2,100,000 bytes of colour that PNG cannot shrink, which
    // puts the file well over the limit of 1,048,576. A smooth picture of this size could fall
    // below it and skip the compression under test.
    const QByteArray png = pictureBytes("png", 1000, 700, true);
    ASSERT_GT(png.size(), ImageService::kUploadCompressAbove);
    const QString path = dir.write("big.png", png);
    answerUploads(u"/v1/images/upload", kStored);
    LogCapture log;

    ASSERT_TRUE(await(images.uploadFile(path)).isUploaded());

    const QJsonObject body = jsonOf(service.requests().constFirst().body);
    EXPECT_EQ(body.value(u"contentType").toString(), "image/jpeg");
    const QByteArray sent = QByteArray::fromBase64(body.value(u"base64").toString().toLatin1());
    EXPECT_LT(sent.size(), png.size());
    EXPECT_TRUE(sent.startsWith("\xFF\xD8\xFF"));
    EXPECT_TRUE(log.contains(u"[ImageService] Compressed "));
}

TEST_F(ImageServiceTest, SendsUndecodableBytesAsTheyAreUpToFiveMebibytesAndRefusesMore)
{
    // Two mebibytes is above the size where compression is tried, but these bytes decode to no
    // picture. With nothing to compress, the original goes out because it is still within the five
    // mebibyte limit.
    QByteArray noise(2 * 1024 * 1024, 'x');
    const QString fits = dir.write("odd.jpg", noise);
    answerUploads(u"/v1/images/upload", kStored);
    ASSERT_TRUE(await(images.uploadFile(fits)).isUploaded());
    EXPECT_EQ(QByteArray::fromBase64(jsonOf(service.requests().constFirst().body).value(u"base64").toString().toLatin1()),
              noise);

    // The first upload was recorded as well; without clearing it the zero count below could not
    // hold.
    service.clearRequests();
    LogCapture log;
    // One byte over the limit: 5 x 1024 x 1024 is 5,242,880, and the log line below names
    // 5,242,881. The bytes cannot be decoded, so compression cannot bring them under it.
    const QString tooBig = dir.write("huge.jpg", QByteArray(ImageService::kUploadLimit + 1, 'x'));
    const ImageUploadResult refused = await(images.uploadFile(tooBig));
    EXPECT_EQ(refused.status, ImageUploadStatus::TooLarge);
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_TRUE(log.contains(u"[ImageService] File too large after compression: 5242881 bytes"));
}

TEST_F(ImageServiceTest, AnUploadAnswerWithoutPathAndUrlOrWithAnotherStatusFails)
{
    const QString path = dir.write("small.png", pictureBytes("png", 20, 20));
    // Three ways to fail: a good status with the url missing, a complete body under status 500,
    // and a connection closed with no answer. The second shows that the status decides before the
    // body does. Only a bad status logs "Upload failed"; the other two log "Upload error".
    const QList<std::pair<HttpResponse, const char*>> cases = {
        {HttpResponse::json(R"({"path":"user_1/abc.jpg"})"), "Upload error: "},
        {HttpResponse::json(R"({"path":"a/b","url":"u"})", 500), "Upload failed: 500"},
        {HttpResponse::failing(HttpFailure::CloseWithoutAnswer), "Upload error: "},
    };
    for (const auto& [answer, line] : cases) {
        SCOPED_TRACE(line);
        // A new capture for each round matters because the first and third cases expect the same
        // text, and an older line would satisfy the later check.
        LogCapture log;
        answerUploads(u"/v1/images/upload", answer);
        const ImageUploadResult result = await(images.uploadFile(path));
        EXPECT_EQ(result.status, ImageUploadStatus::Failed);
        EXPECT_FALSE(result.errorText.isEmpty());
        EXPECT_TRUE(log.contains(QString::fromUtf8(line)));
    }
}

TEST_F(ImageServiceTest, CommunityUploadsGoUpAsJpegEvenWhenThatIsLarger)
{
    const QByteArray png = pictureBytes("png", 64, 64); // tiny and smooth: JPEG is not smaller
    const QString path = dir.write("flat.png", png);
    answerUploads(u"/v1/images/community-upload", kStored);

    ASSERT_TRUE(await(images.communityUploadFile(path)).isUploaded());

    const QJsonObject body = jsonOf(service.requests().constFirst().body);
    EXPECT_EQ(body.value(u"contentType").toString(), "image/jpeg");
    EXPECT_TRUE(QByteArray::fromBase64(body.value(u"base64").toString().toLatin1()).startsWith("\xFF\xD8\xFF"));
}

TEST_F(ImageServiceTest, CommunityUploadKeepsASmallJpegAsItIs)
{
    const QByteArray jpeg = pictureBytes("jpeg", 200, 100);
    // Above this size a JPEG is encoded again, and the byte comparison below would no longer hold.
    ASSERT_LT(jpeg.size(), ImageService::kCommunityReencodeAbove);
    answerUploads(u"/v1/images/community-upload", kStored);
    ASSERT_TRUE(await(images.communityUploadFile(dir.write("small.jpg", jpeg))).isUploaded());
    EXPECT_EQ(QByteArray::fromBase64(jsonOf(service.requests().constFirst().body).value(u"base64").toString().toLatin1()),
              jpeg);
}

TEST_F(ImageServiceTest, ACommunityPictureRefusedByModerationGivesNothing)
{
    // Status 422 maps to Rejected and not to Failed, so a caller can tell a refused picture from
    // an upload that went wrong.
    answerUploads(u"/v1/images/community-upload", HttpResponse::json("{}", 422));
    LogCapture log;
    const ImageUploadResult result = await(images.communityUploadFile(dir.write("a.jpg", pictureBytes("jpeg", 30, 30))));
    EXPECT_EQ(result.status, ImageUploadStatus::Rejected);
    EXPECT_TRUE(log.contains(u"[ImageService] Image rejected by moderation"));
}

TEST_F(ImageServiceTest, ACommunityUploadOfAMissingFileSendsNothing)
{
    LogCapture log;
    // filePath only builds the name and nothing is written there, so the missing file has to be
    // noticed before a request is made.
    const ImageUploadResult result = await(images.communityUploadLocalPath(dir.filePath("gone.jpg")));
    EXPECT_EQ(result.status, ImageUploadStatus::FileMissing);
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_TRUE(log.contains(u"[ImageService] Local file not found: "));
}

TEST_F(ImageServiceTest, ResolvesAServerPathWithEachPartEncoded)
{
    // The slash stays a separator while each part is encoded on its own: the space becomes %20 and
    // the question mark %3F. Left as it is, the question mark would start a query and cut the path
    // short at "a".
    service.on("GET", u"/v1/images/user%201/a%3Fb.jpg", HttpResponse::json(R"({"url":"https://cdn.example/x.jpg"})"));
    const ImageFetchResult result = await(images.getImageUrl("user 1/a?b.jpg"));
    EXPECT_EQ(result.value, "https://cdn.example/x.jpg");
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_EQ(service.requests().constFirst().header("Authorization"), QByteArray("Bearer tok-1"));
}

TEST_F(ImageServiceTest, RefusesMalformedServerPathsWithoutARequestAndIsSilentWhenSignedOut)
{
    // A valid path has exactly two usable parts, as in "user_1/a.jpg". These break that with a
    // parent step, an empty second part, a third part and an empty first part.
    for (const char* path : {"folder/..", "folder/", "a/b/c", "/abs/path.jpg"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(await(images.getImageUrl(QString::fromUtf8(path))).ok());
        EXPECT_TRUE(log.contains(u"[ImageService] Rejected malformed image path"));
    }
    // Looking up a link while signed out is quiet, unlike an upload: no value, no error text and
    // no log line. Callers cannot rely on errorText to notice this state.
    token.reset();
    LogCapture log;
    const ImageFetchResult signedOut = await(images.getImageUrl("user_1/a.jpg"));
    EXPECT_TRUE(signedOut.value.isEmpty());
    EXPECT_TRUE(signedOut.errorText.isEmpty());
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(ImageServiceTest, DownloadsAPictureIntoTheCommunityFolderAndTellsTheFileCache)
{
    const QByteArray jpeg = pictureBytes("jpeg", 64, 48);
    service.on("GET", u"/pictures/p1.jpg", HttpResponse::text(jpeg));
    const QString target = QDir(images.communityFolder()).filePath("pub_1.jpg");
    // This question is also a setup step. It makes the cache remember the file as missing, so the
    // last check passes only if the download clears that answer.
    EXPECT_FALSE(files.exists(target));

    const ImageFetchResult result = await(images.downloadAndSaveImage(service.url(u"/pictures/p1.jpg"), "pub_1.jpg"));

    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    EXPECT_EQ(result.value, target);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), jpeg);
    EXPECT_TRUE(files.exists(target)) << "the download invalidates the cached answer";
}

TEST_F(ImageServiceTest, ADownloadNeverReplacesAPictureOfTheSameName)
{
    // The folder is made by hand because QFile does not create missing directories when it opens a
    // file for writing.
    QDir().mkpath(images.communityFolder());
    const QString existing = QDir(images.communityFolder()).filePath("pub.jpg");
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the picture already there");
    old.close();
    service.on("GET", u"/p.jpg", HttpResponse::text(pictureBytes("jpeg", 16, 16)));

    const ImageFetchResult result = await(images.downloadAndSaveImage(service.url(u"/p.jpg"), "pub.jpg"));

    ASSERT_TRUE(result.ok()) << result.errorText.toStdString();
    // The counter goes before the extension, so a taken "pub.jpg" becomes "pub-1.jpg". Callers
    // must use the returned path, not the name they asked for.
    EXPECT_EQ(QFileInfo(result.value).fileName(), "pub-1.jpg");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the picture already there"));
}

TEST_F(ImageServiceTest, TakesABodyOfExactlyTwentyMebibytesAndRefusesOneByteMore)
{
    // Tests both sides of the boundary: a body of exactly the cap is taken, and the same body with
    // one more byte is refused.
    QByteArray exact(quillmere::HttpRequest::kPictureByteCap, '\0');
    exact.replace(0, 4, "\xFF\xD8\xFF\xE0"); // a JPEG head the decoder cannot finish: kept as it is
    service.on("GET", u"/exact.jpg", HttpResponse::text(exact));
    service.on("GET", u"/over.jpg", HttpResponse::text(exact + 'x'));
    // Moving this much data could take longer than the fixture's two seconds on a busy machine,
    // and the test would then fail on time instead of size.
    images.setDownloadDeadline(20s);

    const ImageFetchResult taken = await(images.downloadAndSaveImage(service.url(u"/exact.jpg"), "exact.jpg"));
    ASSERT_TRUE(taken.ok()) << taken.errorText.toStdString();
    EXPECT_EQ(QFileInfo(taken.value).size(), quillmere::HttpRequest::kPictureByteCap);

    LogCapture log;
    const ImageFetchResult refused = await(images.downloadAndSaveImage(service.url(u"/over.jpg"), "over.jpg"));
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(log.contains(u"[ImageService] Download exceeded cap — aborting"));
    // Only the accepted file may remain, so the refused download must leave neither its target nor
    // a partial file.
    EXPECT_EQ(communityFiles(), QStringList{"exact.jpg"});
}

// One row of the failure table: the label shown in the trace, the scripted answer, and the text
// the log must contain.
struct FailedDownload {
    const char* name;
    HttpResponse answer;
    const char* line;
};

TEST_F(ImageServiceTest, AFailedDownloadLeavesNoFileBehind)
{
    const QByteArray jpeg = pictureBytes("jpeg", 300, 200);
    // The rows cover complete bodies that are no picture, transfers that break or run out of time,
    // and statuses other than success. Eleven bytes of a real JPEG fail because the type check
    // needs twelve. The redirect is not followed: the 302 itself ends the download.
    const QList<FailedDownload> cases = {
        {"NotAPicture", HttpResponse::text("<!doctype html><title>Sign in</title>"), "not a recognised image"},
        {"ElevenBytes", HttpResponse::text(jpeg.left(11)), "not a recognised image"},
        {"TruncatedJpeg", HttpResponse::text(jpeg).withFailure(HttpFailure::TruncatedBody), "Download error: "},
        {"ResetMidBody", HttpResponse::text(jpeg).withFailure(HttpFailure::ResetMidBody), "Download error: "},
        {"SlowBody", HttpResponse::text(jpeg).withDrip(50, 64), "Download error: The request timed out"},
        {"NotFound", HttpResponse::text("missing", 404), "Download failed: 404"},
        {"RedirectOnTheServiceChannel", HttpResponse::redirect("https://cdn.example/p.jpg"), "Download failed: 302"},
    };
    for (const FailedDownload& c : cases) {
        SCOPED_TRACE(c.name);
        service.on("GET", u"/failing.jpg", c.answer);
        LogCapture log;
        const ImageFetchResult result = await(images.downloadAndSaveImage(service.url(u"/failing.jpg"), "pub.jpg"));
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.errorText.isEmpty());
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.line))) << log.lines().join('\n').toStdString();
        // Checked in each round, since all rounds save under the same name and a leftover from one
        // would blur the next.
        EXPECT_TRUE(communityFiles().isEmpty()) << communityFiles().join(", ").toStdString();
    }
}

TEST_F(ImageServiceTest, SaysPlainlyThatHeicCannotBeRead)
{
    // The length is given because the data starts with zero bytes, and a plain C string would end
    // at the first. The literal is split after \x18 because the "f" of "ftyp" would otherwise be
    // read as another hex digit.
    service.on("GET", u"/photo.heic", HttpResponse::text(QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24)));
    const ImageFetchResult result = await(images.downloadAndSaveImage(service.url(u"/photo.heic"), "photo.heic"));
    EXPECT_TRUE(result.errorText.contains("HEIC")) << result.errorText.toStdString();
    EXPECT_TRUE(communityFiles().isEmpty());
}

TEST_F(ImageServiceTest, RefusesPlainHttpOutsideTheServiceAndUnsafeFileNamesWithoutARequest)
{
    // The other server would answer with a good picture, so a refusal can only come from the rule
    // on the address. Plain http is accepted for the service's own origin alone.
    stranger.on("GET", u"/p.jpg", HttpResponse::text(pictureBytes("jpeg", 16, 16)));
    LogCapture log;
    EXPECT_FALSE(await(images.downloadAndSaveImage(stranger.url(u"/p.jpg"), "p.jpg")).ok());
    EXPECT_TRUE(log.contains(u"[ImageService] Rejected non-https download URL"));
    // A name must be a single plain file name. Backslash is refused along with the slash because
    // it separates folders on Windows.
    for (const char* name : {"../escape.jpg", "a/b.jpg", "", ".", "a\\b.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(await(images.downloadAndSaveImage(service.url(u"/p.jpg"), QString::fromUtf8(name))).ok());
    }
    EXPECT_TRUE(log.contains(u"[ImageService] Rejected unsafe download filename"));
    EXPECT_EQ(stranger.requestCount(), 0);
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("images/escape.jpg")));
}

} // namespace image_service_test
