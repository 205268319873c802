#pragma once

#include "services/images/decoded_picture_lru.h"
#include "services/images/image_decoder.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace quillmere {

class HttpClient;

// Network pictures (avatars, community pictures) kept on disk under the XDG cache folder, so a
// view shown again does not download again. The folder is bounded: after each store the least
// recently used files are removed until it fits. Files are named by a hash of the link and
// written whole or not at all. Owned by the application context; UI thread (file work on
// workers).
class NetworkImageCache final {
public:
    static constexpr qint64 kDefaultBudgetBytes = 64 * 1024 * 1024;

    struct Fetched {
        QByteArray bytes;
        QString errorText; // empty when the bytes are a picture
        bool fromCache = false;

        bool ok() const { return errorText.isEmpty(); }
    };

    // The community's pictures: at most this many bytes each.
    static constexpr qint64 kCommunityPictureByteCap = 8 * 1024 * 1024;

    // A community picture decoded, or why there is none.
    struct PictureFetch {
        DecodedPicture picture;
        QString errorText;

        bool ok() const { return !picture.image.isNull(); }
    };

    NetworkImageCache(HttpClient& http, QString folder, qint64 budgetBytes = kDefaultBudgetBytes,
        qint64 decodedBudgetBytes = DecodedPictureLru::kDefaultBudgetBytes);
    NetworkImageCache(const NetworkImageCache&) = delete;
    NetworkImageCache& operator=(const NetworkImageCache&) = delete;

    // "pictures" in the app's cache folder.
    static QString defaultFolder();

    // The picture at `url`: from the folder when stored, else fetched (the service's origin on
    // its channel, anything else through the guarded client), checked to be a picture and
    // stored. Callers asking for one link while it is on its way share that one read or
    // download.
    QCoro::Task<Fetched> fetch(QUrl url);
    // The picture at `url` decoded at `decodeHeight` (see ImageDecoder) on a worker. Rows
    // showing one link at one height while it decodes share that one decode.
    QCoro::Task<DecodedImage> fetchDecoded(QUrl url, int decodeHeight);
    // A community picture or avatar: over https only (the service's own origin excepted), at
    // most kCommunityPictureByteCap bytes, decoded on a worker at `decodeSize` (see
    // ImageDecoder::decodeToWidth) with its blurred copy, and kept in the memory cache every
    // community view shares. Like every fetch here it never carries a token.
    QCoro::Task<PictureFetch> fetchPicture(QUrl url, QSize decodeSize);
    // The decoded picture when the memory cache holds it: a view paints it without a decode.
    std::optional<DecodedPicture> cachedPicture(const QUrl& url, QSize decodeSize);
    DecodedPictureLru& decodedPictures() { return m_decoded; }
    // The decode and the blurred copy, on the calling thread.
    static PictureFetch decodePicture(const QByteArray& bytes, QSize decodeSize);
    QString fileFor(const QUrl& url) const;
    // Removes least recently used files until the folder holds at most the budget; gives the
    // bytes left. Blocking.
    static qint64 trim(const QString& folder, qint64 budgetBytes);

private:
    QCoro::Task<Fetched> load(QUrl url, QString path, qint64 byteCap);
    static QString pictureKey(const QUrl& url, QSize decodeSize);

    HttpClient& m_http;
    QString m_folder;
    qint64 m_budgetBytes = kDefaultBudgetBytes;
    QHash<QString, QFuture<Fetched>> m_inFlight;
    QHash<QString, QFuture<DecodedImage>> m_decoding;
    QHash<QString, QFuture<PictureFetch>> m_pictureDecoding;
    DecodedPictureLru m_decoded;
    // The folder's size as of the last trim plus what was stored since; unknown until the first
    // store. Listing the folder after every store would make filling it quadratic.
    std::optional<qint64> m_knownBytes;
    // A fetch that outlives the cache (its disk read still on a worker) stops at the next step.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace quillmere
