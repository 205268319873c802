/*
 * Sends local pictures to the service, turns stored server paths into links, and saves downloaded
 * pictures under the documents folder. Both upload routes read and shrink the file on pool threads
 * and then meet in post, which makes the request and interprets the answer. A download is checked
 * before the request by name and link, and after it by status and content, then written under a
 * free name and reported to the file cache. The token is asked for again right before a request is
 * built, since the sign-in state can change while a coroutine is suspended.
 */
#include "services/images/image_service.h"

#include "services/images/file_exists_cache.h"
#include "services/images/image_paths.h"
#include "services/images/image_sniffer.h"
#include "services/images/jpeg_metadata_stripper.h"
#include "services/images/jpeg_reencoder.h"
#include "services/net/http_client.h"
#include "utils/diagnostics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace quillmere {

namespace {

using namespace std::chrono_literals;

void log(const QString& detail)
{
    logLine(u"ImageService", detail);
}

const QString kNotSignedIn = QStringLiteral("Sign in to upload pictures.");
const QString kUploadFailed = QStringLiteral("The picture could not be uploaded. Please try again later.");

// None means the file could not be opened; an empty file gives an empty array instead.
std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Claims a free name first (a new file, never an existing one), then writes the bytes beside
// it and renames them over the claim, so no reader ever sees half a picture and a failure
// leaves nothing behind.
ImageFetchResult writeUnique(const QString& folder, const QString& name, const QByteArray& bytes)
{
    if (!QDir().mkpath(folder))
        return ImageFetchResult::failure(QStringLiteral("The pictures folder could not be created."));
    // An attempt is used up when another writer takes the name between the search and the
    // exclusive open; the next search then sees that file and moves on to the following number. An
    // open that fails for other reasons, such as a folder without write permission, also counts,
    // so the bound is what ends the loop.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = uniqueFilePath(folder, name);
        QFile claim(path);
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue; // taken meanwhile by another download
        claim.close();
        QSaveFile out(path);
        // A short write counts as a failure, so an incomplete picture is not committed over the
        // claim.
        if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
            return {path, {}};
        QFile::remove(path);
        return ImageFetchResult::failure(QStringLiteral("The picture could not be saved: ") + out.errorString());
    }
    return ImageFetchResult::failure(QStringLiteral("The picture could not be saved: no free file name."));
}

QByteArray uploadBody(const QByteArray& bytes, const QString& type)
{
    // Base64 turns every 3 bytes into 4 characters, so 3 MB of picture make a body of about 4 MB.
    // The upload limit is checked on the raw bytes, before this growth.
    const QJsonObject body{{QStringLiteral("base64"), QString::fromLatin1(bytes.toBase64())},
                           {QStringLiteral("contentType"), type}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

} // namespace

// FileExistsCache cannot be copied, so m_files refers to the caller's object, which has to outlive
// this service.
ImageService::ImageService(HttpClient& http, QUrl apiBaseUrl, TokenSource token, QString documentsPath,
                           FileExistsCache& files)
    : m_http(http)
    , m_apiBaseUrl(std::move(apiBaseUrl))
    , m_token(std::move(token))
    , m_documentsPath(std::move(documentsPath))
    , m_files(files)
{
}

QString ImageService::communityFolder() const
{
    return QDir(m_documentsPath).filePath(QStringLiteral("images/community"));
}

// The path must start with a slash and be percent-encoded already. Trailing slashes of the base
// are dropped so that a base ending in "/api/" and the path "/v1/images/a/b" join as
// "/api/v1/images/a/b", without a double slash. Strict mode makes a malformed result an invalid
// URL instead of quietly repairing it.
QUrl ImageService::apiUrl(const QByteArray& encodedPath) const
{
    QByteArray base = m_apiBaseUrl.toEncoded();
    while (base.endsWith('/'))
        base.chop(1);
    return QUrl::fromEncoded(base + encodedPath, QUrl::StrictMode);
}

QCoro::Task<HttpResult> ImageService::sendPicture(HttpRequest request)
{
    if (m_http.isServiceUrl(request.url))
        co_return co_await m_http.sendToService(std::move(request));
    co_return co_await m_http.send(std::move(request));
}

// None means the bytes could not be decoded. Both callers then carry on with the bytes they had.
QCoro::Task<std::optional<QByteArray>> ImageService::compressImageBytes(QByteArray bytes)
{
    QFuture<JpegReencoder::LadderResult> work = QtConcurrent::run([bytes] { return JpegReencoder::compress(bytes); });
    JpegReencoder::LadderResult ladder = co_await work;
    if (!ladder.jpeg)
        log(QStringLiteral("decodeResizeJpeg error: the bytes are not a picture that can be decoded"));
    co_return std::move(ladder.jpeg);
}

// The path is taken by value because a coroutine outlives the call that started it; a reference
// could dangle after the first suspension.
QCoro::Task<ImageUploadResult> ImageService::uploadFile(QString path)
{
    // Asked here to spare reading and compressing a file that cannot be sent; post asks again.
    if (!m_token()) {
        log(QStringLiteral("Not signed in — cannot upload"));
        co_return ImageUploadResult{ImageUploadStatus::NotSignedIn, {}, kNotSignedIn};
    }
    QFuture<std::optional<QByteArray>> reading = QtConcurrent::run([path] { return readFile(path); });
    std::optional<QByteArray> file = co_await reading;
    if (!file) {
        log(QStringLiteral("Upload error: cannot read ") + path);
        co_return ImageUploadResult{ImageUploadStatus::FileMissing, {}, QStringLiteral("The picture file could not be read.")};
    }
    // The copy shares its data with the file's array, so it costs little, and the original size
    // stays available for the comparison below.
    QByteArray bytes = *file;
    QString type = contentTypeFromPath(path);
    if (file->size() > kUploadCompressAbove) {
        QCoro::Task<std::optional<QByteArray>> compressing = compressImageBytes(*file);
        std::optional<QByteArray> jpeg = co_await std::move(compressing);
        // A result that is not smaller is dropped. Bytes and type change together, or the upload
        // would declare the old format for the new data.
        if (jpeg && jpeg->size() < file->size()) {
            log(QStringLiteral("Compressed %1 → %2 bytes").arg(file->size()).arg(jpeg->size()));
            bytes = std::move(*jpeg);
            type = QStringLiteral("image/jpeg");
        }
    }
    // Checked only after compression, so a photo over the limit still goes out if it shrinks
    // enough. When decoding failed, it is the original size that is measured here.
    if (bytes.size() > kUploadLimit) {
        log(QStringLiteral("File too large after compression: %1 bytes").arg(bytes.size()));
        co_return ImageUploadResult{ImageUploadStatus::TooLarge, {},
                                    QStringLiteral("The picture is too large to upload, even after compression.")};
    }
    log(QStringLiteral("Uploading %1 bytes as %2").arg(bytes.size()).arg(type));
    co_return co_await post(u"/v1/images/upload", std::move(bytes), std::move(type), false);
}

// The empty result stands for a missing sign-in, a missing picker, a pick without a file and a
// failed upload alike. Callers cannot tell these apart.
QCoro::Task<std::optional<ImageUploadResult>> ImageService::pickAndUploadFromGallery()
{
    // Nobody is asked for a picture that cannot be sent.
    if (!m_token()) {
        log(QStringLiteral("Not signed in — cannot upload"));
        co_return std::nullopt;
    }
    if (!m_galleryPicker) {
        log(QStringLiteral("Pick image error: this desktop offers no picture picker"));
        co_return std::nullopt;
    }
    auto picking = m_galleryPicker(kGalleryMaxSide, kGalleryQuality);
    const GalleryPick pick = co_await std::move(picking);
    if (!pick.path) {
        if (!pick.errorText.isEmpty())
            log(QStringLiteral("Pick image error: ") + pick.errorText);
        co_return std::nullopt;
    }
    auto uploading = uploadFile(*pick.path);
    ImageUploadResult uploaded = co_await std::move(uploading);
    // The picked file is deleted whether or not the upload worked, so the picker has to hand over
    // a temporary copy and not the user's own picture. It must stay until the upload is awaited,
    // because uploadFile reads it from disk.
    QFile::remove(*pick.path);
    if (!uploaded.isUploaded())
        co_return std::nullopt;
    co_return uploaded;
}

QCoro::Task<ImageUploadResult> ImageService::communityUploadLocalPath(QString path)
{
    // Asks the disk directly and not the cache, so a file removed without an invalidation is
    // noticed. An empty file is refused as missing too.
    if (!localFileExists(path)) {
        log(QStringLiteral("Local file not found: ") + path);
        co_return ImageUploadResult{ImageUploadStatus::FileMissing, {}, QStringLiteral("The picture file is missing.")};
    }
    co_return co_await communityUploadFile(std::move(path));
}

// The steps build on each other: re-encode, remove metadata, shrink again if still too large, then
// check the limit and send. Each works on the bytes the one before left.
QCoro::Task<ImageUploadResult> ImageService::communityUploadFile(QString path)
{
    if (!m_token()) {
        log(QStringLiteral("Not signed in — cannot upload"));
        co_return ImageUploadResult{ImageUploadStatus::NotSignedIn, {}, kNotSignedIn};
    }
    QFuture<std::optional<QByteArray>> reading = QtConcurrent::run([path] { return readFile(path); });
    std::optional<QByteArray> file = co_await reading;
    if (!file) {
        log(QStringLiteral("Community upload error: cannot read ") + path);
        co_return ImageUploadResult{ImageUploadStatus::FileMissing, {}, QStringLiteral("The picture file could not be read.")};
    }
    QByteArray bytes = *file;
    QString type = contentTypeFromPath(path);
    // Decided by the file's extension, not by its content; a name with no known extension counts
    // as JPEG.
    const bool wasJpeg = type == u"image/jpeg";
    // A JPEG at or below the threshold skips this step and keeps its quality; a PNG goes through
    // it at any size. For a JPEG original the new version is used only when it is smaller.
    if (file->size() > kCommunityReencodeAbove || !wasJpeg) {
        QFuture<std::optional<QByteArray>> work = QtConcurrent::run([bytes] { return JpegReencoder::reencode(bytes, 82); });
        std::optional<QByteArray> jpeg = co_await work;
        // Every community picture goes up as JPEG, even when that is larger than the original.
        if (jpeg && !jpeg->isEmpty() && (jpeg->size() < bytes.size() || !wasJpeg)) {
            bytes = std::move(*jpeg);
            type = QStringLiteral("image/jpeg");
        }
    }
    // Community pictures are open to anyone with a share code or a publication: no JPEG goes
    // out with its EXIF (GPS position, camera) or IPTC, whoever uploads it.
    if (type == u"image/jpeg") {
        QFuture<std::optional<QByteArray>> cleaning = QtConcurrent::run([bytes] { return JpegMetadataStripper::forPublicUpload(bytes); });
        std::optional<QByteArray> clean = co_await cleaning;
        // Gives up instead of falling back to the bytes as they were, unlike the re-encoding
        // steps, because the fallback would publish the metadata.
        if (!clean) {
            log(QStringLiteral("Community upload error: the picture's metadata could not be removed"));
            co_return ImageUploadResult{ImageUploadStatus::Failed, {}, QStringLiteral("The picture could not be read.")};
        }
        bytes = std::move(*clean);
    }
    // Only a picture still over the limit pays for this second pass, and a result that is no
    // smaller is ignored. A JPEG arrives here already cleaned, so its removed metadata is not in
    // the input.
    if (bytes.size() > kUploadLimit) {
        QFuture<std::optional<QByteArray>> work = QtConcurrent::run([bytes] { return JpegReencoder::reencode(bytes, 65); });
        std::optional<QByteArray> jpeg = co_await work;
        if (jpeg && jpeg->size() < bytes.size()) {
            bytes = std::move(*jpeg);
            type = QStringLiteral("image/jpeg");
        }
    }
    if (bytes.size() > kUploadLimit) {
        log(QStringLiteral("File too large: %1 bytes").arg(bytes.size()));
        co_return ImageUploadResult{ImageUploadStatus::TooLarge, {}, QStringLiteral("The picture is too large to upload.")};
    }
    log(QStringLiteral("Community uploading %1 bytes as %2 (orig %3)").arg(bytes.size()).arg(type).arg(file->size()));
    co_return co_await post(u"/v1/images/community-upload", std::move(bytes), std::move(type), true);
}

// The common end of both upload routes. The flag changes the log texts and whether status 422 has
// a meaning of its own; the endpoint is chosen by the caller.
QCoro::Task<ImageUploadResult> ImageService::post(QStringView endpoint, QByteArray bytes, QString type, bool community)
{
    // Reading and re-encoding may have taken a while, so the token is fetched anew; the user may
    // have signed out since the first check.
    const std::optional<Secret> token = m_token();
    if (!token) {
        log(QStringLiteral("Not signed in — cannot upload"));
        co_return ImageUploadResult{ImageUploadStatus::NotSignedIn, {}, kNotSignedIn};
    }
    HttpRequest request;
    request.method = "POST";
    // The endpoint is a view and is not copied into the coroutine. Both callers pass literals,
    // which live as long as the program.
    request.url = apiUrl(endpoint.toUtf8());
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token->reveal().toUtf8()}};
    request.body = uploadBody(bytes, type);
    request.deadline = 15s;
    request.byteCap = HttpRequest::kApiByteCap;
    const QString prefix = community ? QStringLiteral("Community upload") : QStringLiteral("Upload");
    const HttpResult answer = co_await m_http.sendToService(std::move(request));
    // Transport errors are handled first, because the status means something only once an answer
    // has arrived.
    if (answer.isError()) {
        log(prefix + QStringLiteral(" error: ") + answer.errorText);
        co_return ImageUploadResult{ImageUploadStatus::Failed, {}, kUploadFailed};
    }
    // On the private route a 422 falls through to the general failure below.
    if (community && answer.status == 422) {
        log(QStringLiteral("Image rejected by moderation"));
        co_return ImageUploadResult{ImageUploadStatus::Rejected, {},
                                    QStringLiteral("This picture was not accepted for the community.")};
    }
    if (answer.status != 200) {
        log(prefix + QStringLiteral(" failed: %1").arg(answer.status));
        co_return ImageUploadResult{ImageUploadStatus::Failed, {}, kUploadFailed};
    }
    // A 200 without a usable path is still a failure, so a result marked Uploaded comes with the
    // path to store.
    const std::optional<QString> path = ImageUploadResult::pathFromJson(answer.body);
    if (!path) {
        log(prefix + QStringLiteral(" error: the answer holds no path and url"));
        co_return ImageUploadResult{ImageUploadStatus::Failed, {}, kUploadFailed};
    }
    log((community ? QStringLiteral("Community uploaded: ") : QStringLiteral("Uploaded: ")) + *path);
    co_return ImageUploadResult{ImageUploadStatus::Uploaded, *path, {}};
}

QCoro::Task<ImageFetchResult> ImageService::getImageUrl(QString serverPath)
{
    const std::optional<Secret> token = m_token();
    // This result has neither a value nor an error text. Callers have to test ok(), since an empty
    // errorText alone does not mean success.
    if (!token || serverPath.isEmpty())
        co_return ImageFetchResult{};
    // The stored path becomes part of the request path, so one with ".." or the wrong number of
    // parts is stopped before a request is built.
    const std::optional<QString> safe = safeImagePathForUrl(serverPath);
    if (!safe) {
        log(QStringLiteral("Rejected malformed image path"));
        co_return ImageFetchResult::failure(QStringLiteral("The picture's stored path is not valid."));
    }
    // Percent-encoding leaves only ASCII, so the conversion to Latin-1 loses nothing.
    HttpRequest request = HttpRequest::get(apiUrl("/v1/images/" + safe->toLatin1()),
                                           {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token->reveal().toUtf8()}});
    request.deadline = 15s;
    request.byteCap = HttpRequest::kApiByteCap;
    const HttpResult answer = co_await m_http.sendToService(std::move(request));
    if (answer.isError()) {
        log(QStringLiteral("Get URL error: ") + answer.errorText);
        co_return ImageFetchResult::failure(answer.errorText);
    }
    if (answer.status != 200) {
        log(QStringLiteral("Get URL failed: %1").arg(answer.status));
        co_return ImageFetchResult::failure(QStringLiteral("The picture's link could not be fetched."));
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer.body, &parseError);
    if (!document.isObject()) {
        log(QStringLiteral("Get URL error: ") + parseError.errorString());
        co_return ImageFetchResult::failure(QStringLiteral("The server's answer could not be read."));
    }
    // If "url" is missing or not a string, the value is empty and ok() is false, again without an
    // error text.
    co_return ImageFetchResult{document.object().value(u"url").toString(), {}};
}

QCoro::Task<ImageFetchResult> ImageService::downloadAndSaveImage(QUrl url, QString fileName)
{
    // The first test refuses separators and ".."; the second asks Qt for the last part of the
    // name, so anything the platform itself reads as a path prefix is refused as well.
    if (!isSafeDownloadFileName(fileName) || QFileInfo(fileName).fileName() != fileName) {
        log(QStringLiteral("Rejected unsafe download filename"));
        co_return ImageFetchResult::failure(QStringLiteral("The picture's file name is not allowed."));
    }
    // The service's own origin is set by the build (it may be plain http on 127.0.0.1 while
    // developing); every other picture comes over https.
    const bool service = m_http.isServiceUrl(url);
    if (!url.isValid() || url.host().isEmpty() || (!service && url.scheme() != u"https")) {
        log(QStringLiteral("Rejected non-https download URL"));
        co_return ImageFetchResult::failure(QStringLiteral("Pictures are only downloaded over a secure link."));
    }
    // No Authorization header is set here, because the link may lead to any https host and the
    // token is meant for the service.
    HttpRequest request = HttpRequest::get(url);
    request.byteCap = HttpRequest::kPictureByteCap;
    request.deadline = m_downloadDeadline;
    const HttpResult answer = co_await sendPicture(std::move(request));
    // Tested before the general error so that the user reads the size limit and not a generic
    // text.
    if (answer.error == HttpErrorKind::TooLarge) {
        log(QStringLiteral("Download exceeded cap — aborting"));
        co_return ImageFetchResult::failure(QStringLiteral("The picture is larger than 20 MiB."));
    }
    if (answer.isError()) {
        log(QStringLiteral("Download error: ") + answer.errorText);
        co_return ImageFetchResult::failure(answer.errorText);
    }
    if (answer.status != 200) {
        log(QStringLiteral("Download failed: %1").arg(answer.status));
        co_return ImageFetchResult::failure(QStringLiteral("The picture could not be downloaded (status %1).").arg(answer.status));
    }
    // The content decides, not the file name or a header: an HTML page answered with status 200
    // ends here, before anything is written to disk.
    if (!sniffImageMime(answer.body)) {
        log(QStringLiteral("Downloaded bytes are not a recognised image"));
        co_return ImageFetchResult::failure(notAPictureText(answer.body));
    }
    QByteArray bytes = answer.body;
    // If compression fails, the downloaded bytes are saved as they came.
    if (bytes.size() > kDownloadCompressAbove) {
        QCoro::Task<std::optional<QByteArray>> compressing = compressImageBytes(bytes);
        std::optional<QByteArray> jpeg = co_await std::move(compressing);
        if (jpeg)
            bytes = std::move(*jpeg);
    }
    const QString folder = communityFolder();
    // The worker gets copies of the folder, name and bytes and does not touch this object, so it
    // shares no state with the calling thread.
    QFuture<ImageFetchResult> writing = QtConcurrent::run([folder, fileName, bytes] { return writeUnique(folder, fileName, bytes); });
    ImageFetchResult written = co_await writing;
    if (!written.ok()) {
        log(QStringLiteral("Download error: ") + written.errorText);
        co_return written;
    }
    // The cache may remember this path as missing from an earlier question and would go on saying
    // so. The call stands after the await and not inside the worker because the cache has no lock
    // and belongs to the UI thread.
    m_files.invalidate(written.value);
    log(QStringLiteral("Downloaded to: %1 (%2KB)").arg(written.value).arg(bytes.size() / 1024));
    // The returned path can differ from the requested name, such as "a-1.png" for "a.png", so
    // callers must store this value and not build the path themselves.
    co_return written;
}

} // namespace quillmere
