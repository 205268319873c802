#pragma once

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

    NetworkImageCache(HttpClient& http, QString folder, qint64 budgetBytes = kDefaultBudgetBytes);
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
    QString fileFor(const QUrl& url) const;
    // Removes least recently used files until the folder holds at most the budget; gives the
    // bytes left. Blocking.
    static qint64 trim(const QString& folder, qint64 budgetBytes);

private:
    QCoro::Task<Fetched> load(QUrl url, QString path);

    HttpClient& m_http;
    QString m_folder;
    qint64 m_budgetBytes = kDefaultBudgetBytes;
    QHash<QString, QFuture<Fetched>> m_inFlight;
    QHash<QString, QFuture<DecodedImage>> m_decoding;
    // The folder's size as of the last trim plus what was stored since; unknown until the first
    // store. Listing the folder after every store would make filling it quadratic.
    std::optional<qint64> m_knownBytes;
    // A fetch that outlives the cache (its disk read still on a worker) stops at the next step.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace quillmere
