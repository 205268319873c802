/*
 * Follows a gallery pick from the file dialog to the upload: the picker goes through the
 * registered file-open channel, the image service fits the picture and posts it as base64 JSON to
 * a loopback server, and the server's answer becomes the result. A driver object answers the
 * dialog, so it has to exist before the pick starts. The tests also check that the picks folder is
 * empty afterwards, whether the upload succeeded, was refused or never began.
 */
#include "providers/gallery_picker.h"

#include "platform/image_picker_client.h"
#include "platform/plugin_registry.h"
#include "services/images/file_exists_cache.h"
#include "services/net/http_client.h"
#include "support/await_task.h"
#include "support/file_dialog_driver.h"
#include "support/image_bytes.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "ui/platform_plugins/file_dialog_plugin.h"
#include "ui/platform_plugins/simple_plugin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

using namespace quillmere;
using namespace quillmere::test;

namespace gallery_picker_test {

// The reply for a stored picture; the `path` in it is what the first test expects back in the
// upload result.
const HttpResponse kStored = HttpResponse::json(R"({"path":"user_1/pick.jpg","url":"https://cdn.example/pick.jpg"})");

// The picker finds its channel when it is made, so the plugin is registered before.
const PluginRegistry* withFileDialog(PluginRegistry& registry)
{
    registry.add(std::make_unique<SimplePlugin>(QStringLiteral("FileOpenPlugin"), QStringLiteral("quillmere/file_open"),
        MethodChannel::AsyncHandler(handleFileDialog)));
    return &registry;
}

// The image service on a loopback service, its gallery the real file-open plugin.
class GalleryUpload : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, and this list depends on it: the
    // context needs the server's port and the folder, the picker needs the registry, and the image
    // service needs the context, the token and the file cache. The token is read through a lambda
    // at call time, so a test can sign out after the service is built.
    GalleryUpload()
        : context(makeTestContext(dir, 0, {service.port()}))
        , picker(withFileDialog(registry), dir.filePath(QStringLiteral("picks")))
        , images(context->http(), service.baseUrl(), [this] { return token; }, dir.path(), files)
    {
        context->http().setServiceOrigin(service.baseUrl());
        images.setGalleryPicker(galleryPickerFor(picker));
    }

    // Lists the files left in the picker's own folder; an empty list means that no copy of a pick
    // was left behind.
    QStringList picks() const { return QDir(picker.picksFolder()).entryList(QDir::Files); }

    LoopbackHttpServer service;
    TempDir dir;
    std::unique_ptr<AppContext> context;
    PluginRegistry registry;
    ImagePickerClient picker;
    FileExistsCache files;
    // Signed in by default; an empty optional stands for signed out.
    std::optional<Secret> token = Secret(QStringLiteral("tok-1"));
    ImageService images;
};

TEST_F(GalleryUpload, UploadsThePickedPictureFittedToNineteenTwentyAndRemovesTheCopy)
{
    // The longer side shrinks from 3000 to 1920, a factor of 0.64, so the height goes from 2000 to
    // 1280. The source is a PNG, which makes the JPEG content type below proof of a re-encoding.
    QImage photo(3000, 2000, QImage::Format_RGB32);
    photo.fill(QColor(200, 120, 40));
    FileDialogDriver user(dir.write(QStringLiteral("photo.png"), encodedImage(photo)));
    service.on("POST", u"/v1/images/upload", kStored);

    const std::optional<ImageUploadResult> result = await(images.pickAndUploadFromGallery());

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->path, QStringLiteral("user_1/pick.jpg"));
    // Stops the test here if nothing was sent, because taking the first of an empty request list
    // is not allowed.
    ASSERT_EQ(service.requestCount(), 1);
    const QJsonObject body = QJsonDocument::fromJson(service.requests().constFirst().body).object();
    EXPECT_EQ(body.value(u"contentType").toString(), QStringLiteral("image/jpeg"));
    const QImage sent = QImage::fromData(QByteArray::fromBase64(body.value(u"base64").toString().toLatin1()));
    EXPECT_EQ(sent.size(), QSize(1920, 1280));
    EXPECT_TRUE(picks().isEmpty());
}

TEST_F(GalleryUpload, GivesNoneWhenCancelledSignedOutOrRefusedAndLeavesNoCopy)
{
    // `requests` is how many uploads may reach the server: a cancelled or signed-out pick sends
    // none, while a refused one sends a single request and still gives no result.
    struct Case {
        const char* what;
        bool signedIn;
        bool choose;
        int status;
        int requests;
    } cases[] = {
        {"cancelled", true, false, 200, 0},
        {"signed out: no picker opens", false, true, 200, 0},
        {"refused by the server", true, true, 500, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The server is shared by all the cases, so its count is reset to keep each expectation
        // separate.
        service.clearRequests();
        token = c.signedIn ? std::optional<Secret>(Secret(QStringLiteral("tok-1"))) : std::nullopt;
        service.on("POST", u"/v1/images/upload", c.status == 200 ? kStored : HttpResponse::json("{}", c.status));
        // An empty path makes the driver cancel the dialog.
        FileDialogDriver user(c.choose ? dir.write(QStringLiteral("small.png"), filledPng(40, 30, Qt::red)) : QString());
        const std::optional<ImageUploadResult> result = await(images.pickAndUploadFromGallery());
        EXPECT_FALSE(result.has_value());
        // The dialog is answered exactly when signed in, which shows that the token is checked
        // before a picker opens.
        EXPECT_EQ(user.answered(), c.signedIn);
        EXPECT_EQ(service.requestCount(), c.requests);
        EXPECT_TRUE(picks().isEmpty());
    }
}

// The name ends in .jpg but the content is text, so the pick itself succeeds and reading the
// picture fails. That must give no result, a log entry and no request.
TEST_F(GalleryUpload, LogsAPickThatIsNoPicture)
{
    LogCapture log;
    FileDialogDriver user(dir.write(QStringLiteral("notes.jpg"), "only text"));
    EXPECT_FALSE(await(images.pickAndUploadFromGallery()).has_value());
    EXPECT_TRUE(log.contains(u"[ImageService] Pick image error: "));
    EXPECT_EQ(service.requestCount(), 0);
}

} // namespace gallery_picker_test
