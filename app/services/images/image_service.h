#pragma once

#include "utils/secret.h"

#include "services/images/image_fetch_result.h"
#include "services/images/image_upload_result.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class FileExistsCache;
class HttpClient;
struct HttpRequest;
struct HttpResult;

// The one place where pictures cross the network: uploads of recipe, step, avatar and
// community pictures to the service, server paths turned into links, and community pictures
// downloaded into the documents folder. Large pictures are re-encoded as JPEG on a worker first.
// Owned by the application context; UI thread (decoding and file writes run on workers).
//
// Requests on the service's own origin go through the HTTP client's service channel; any other
// link goes through the guarded `send`, which checks every redirect hop again. Nothing throws:
// each failure is a log line and a result with a plain text.
class ImageService final {
public:
    // The sign-in token, or none when signed out; asked for at each call.
    using TokenSource = std::function<std::optional<Secret>()>;
    // What the gallery gave: the path of a copy that the caller now owns, or none (cancelled
    // when errorText is empty).
    struct GalleryPick {
        std::optional<QString> path;
        QString errorText;
    };
    // Asks the user for one picture, brought within maxSide × maxSide at this JPEG quality.
    using GalleryPicker = std::function<QCoro::Task<GalleryPick>(int maxSide, int quality)>;
    static constexpr int kGalleryMaxSide = 1920;
    static constexpr int kGalleryQuality = 80;

    static constexpr qsizetype kUploadCompressAbove = 1024 * 1024;
    static constexpr qsizetype kUploadLimit = 5 * 1024 * 1024;
    static constexpr qsizetype kCommunityReencodeAbove = 512'000;
    static constexpr qsizetype kDownloadCompressAbove = 2 * 1024 * 1024;

    ImageService(HttpClient& http, QUrl apiBaseUrl, TokenSource token, QString documentsPath,
                 FileExistsCache& files);
    ImageService(const ImageService&) = delete;
    ImageService& operator=(const ImageService&) = delete;

    QCoro::Task<ImageUploadResult> uploadFile(QString path);
    QCoro::Task<ImageUploadResult> communityUploadFile(QString path);
    // As communityUploadFile, after checking that the file is there.
    QCoro::Task<ImageUploadResult> communityUploadLocalPath(QString path);
    // The link of a stored server path; an empty value when signed out or the server has none.
    QCoro::Task<ImageFetchResult> getImageUrl(QString serverPath);
    // Saves the picture at `url` (https, or the service's own origin) under `fileName` in the
    // community folder and gives the written path. A file already there keeps its name: the new
    // one gets a free name beside it. Nothing is left behind on any failure.
    QCoro::Task<ImageFetchResult> downloadAndSaveImage(QUrl url, QString fileName);

    // One picture from the gallery, uploaded with uploadFile; none when signed out, cancelled,
    // too large or refused (each logged). The picked copy is removed once sent.
    QCoro::Task<std::optional<ImageUploadResult>> pickAndUploadFromGallery();
    // The desktop's gallery; without one the gallery upload answers none.
    void setGalleryPicker(GalleryPicker picker) { m_galleryPicker = std::move(picker); }

    // The JPEG quality ladder on a worker; none when the bytes are no picture.
    static QCoro::Task<std::optional<QByteArray>> compressImageBytes(QByteArray bytes);

    // How long one download may take, body included; tests shorten it.
    void setDownloadDeadline(std::chrono::milliseconds deadline) { m_downloadDeadline = deadline; }

    // "images/community" under the documents folder.
    QString communityFolder() const;
    const QUrl& apiBaseUrl() const { return m_apiBaseUrl; }

private:
    QCoro::Task<ImageUploadResult> post(QStringView endpoint, QByteArray bytes, QString type, bool community);
    QCoro::Task<HttpResult> sendPicture(HttpRequest request);
    QUrl apiUrl(const QByteArray& encodedPath) const;

    HttpClient& m_http;
    QUrl m_apiBaseUrl;
    TokenSource m_token;
    QString m_documentsPath;
    FileExistsCache& m_files;
    GalleryPicker m_galleryPicker;
    std::chrono::milliseconds m_downloadDeadline = std::chrono::seconds(30);
};

} // namespace quillmere
