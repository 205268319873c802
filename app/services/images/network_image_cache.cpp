/*
 * Serves pictures from memory, then from files on disk, then from the network, and keeps what it
 * fetched for the next request. Requests for the same key that overlap share one piece of work:
 * the first puts a future in a map and the others wait on it. The cache can be destroyed while a
 * coroutine is suspended, so a weak pointer to m_life is taken beforehand and checked before
 * members are touched again. Reading, storing, trimming and the decoding of sized pictures run on
 * workers, which get copies of what they need and never the cache itself.
 */
#include "services/images/network_image_cache.h"

#include "services/images/image_sniffer.h"
#include "services/net/http_client.h"
#include "utils/diagnostics.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <algorithm>

namespace quillmere {

namespace {

using namespace std::chrono_literals;

// The stored bytes, and the file marked as used now so the trim keeps it longest.
std::optional<QByteArray> readStored(const QString& path)
{
    // Opened for writing too, because the file time is set through this same handle.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    if (!sniffImageMime(bytes))
        return std::nullopt; // damaged on disk: fetched again
    return bytes;
}

} // namespace

// The two budgets are separate: budgetBytes bounds the files on disk, decodedBudgetBytes goes to
// the decoded pictures in memory.
NetworkImageCache::NetworkImageCache(HttpClient& http, QString folder, qint64 budgetBytes, qint64 decodedBudgetBytes)
    : m_http(http), m_folder(std::move(folder)), m_budgetBytes(budgetBytes), m_decoded(decodedBudgetBytes)
{
}

QString NetworkImageCache::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("pictures"));
}

// The hash gives a name of 64 hex digits whatever the link's length or characters. Links that
// differ only in their query get different files.
QString NetworkImageCache::fileFor(const QUrl& url) const
{
    const QByteArray key = QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha256).toHex();
    return QDir(m_folder).filePath(QString::fromLatin1(key));
}

QCoro::Task<NetworkImageCache::Fetched> NetworkImageCache::fetch(QUrl url)
{
    const QString path = fileFor(url);
    const std::weak_ptr<int> life = m_life;
    // A list shows many rows with one picture; they wait for the first row's answer.
    if (const auto it = m_inFlight.constFind(path); it != m_inFlight.cend()) {
        // A copy of the future, since the map may change during the wait and leave the iterator
        // dangling.
        const QFuture<Fetched> joined = *it;
        QCoro::Task<void> waiting = qCoro(QFuture<void>(joined)).waitForFinished();
        co_await std::move(waiting);
        // No result means the first request ended before it could answer. If the cache still
        // lives, this caller goes on and loads the picture itself.
        if (joined.resultCount() > 0)
            co_return joined.result();
        if (life.expired())
            co_return Fetched{{}, QStringLiteral("The picture cache has closed.")};
    }
    QPromise<Fetched> promise;
    promise.start();
    m_inFlight.insert(path, promise.future());
    QCoro::Task<Fetched> loading = load(std::move(url), path, HttpRequest::kPictureByteCap);
    Fetched result = co_await std::move(loading);
    // The entry goes before the waiters are woken, so a request made from then on starts afresh
    // and reads the stored file.
    if (!life.expired())
        m_inFlight.remove(path);
    promise.addResult(result);
    promise.finish();
    co_return result;
}

QCoro::Task<DecodedImage> NetworkImageCache::fetchDecoded(QUrl url, int decodeHeight)
{
    // Overlapping requests for one link at heights 100 and 200 decode separately, but share a
    // single load through fetch.
    const QString key = fileFor(url) + QLatin1Char('|') + QString::number(decodeHeight);
    const std::weak_ptr<int> life = m_life;
    if (const auto it = m_decoding.constFind(key); it != m_decoding.cend()) {
        const QFuture<DecodedImage> joined = *it;
        QCoro::Task<void> waiting = qCoro(QFuture<void>(joined)).waitForFinished();
        co_await std::move(waiting);
        if (joined.resultCount() > 0)
            co_return joined.result();
        if (life.expired())
            co_return DecodedImage{{}, QStringLiteral("The picture cache has closed.")};
    }
    QPromise<DecodedImage> promise;
    promise.start();
    m_decoding.insert(key, promise.future());
    QCoro::Task<Fetched> fetching = fetch(std::move(url));
    const Fetched fetched = co_await std::move(fetching);
    DecodedImage decoded{{}, fetched.errorText};
    // A failed fetch skips both branches and keeps the error text it came with.
    if (fetched.ok() && !life.expired()) {
        QCoro::Task<DecodedImage> decoding = ImageDecoder::decode(fetched.bytes, decodeHeight);
        decoded = co_await std::move(decoding);
    } else if (fetched.ok()) {
        decoded.errorText = QStringLiteral("The picture cache has closed.");
    }
    if (!life.expired())
        m_decoding.remove(key);
    promise.addResult(decoded);
    promise.finish();
    co_return decoded;
}

QString NetworkImageCache::pictureKey(const QUrl& url, QSize decodeSize)
{
    return url.toString(QUrl::FullyEncoded) + QStringLiteral("|%1x%2").arg(decodeSize.width()).arg(decodeSize.height());
}

// Looks in memory only and answers at once, without touching the disk or the network.
std::optional<DecodedPicture> NetworkImageCache::cachedPicture(const QUrl& url, QSize decodeSize)
{
    return m_decoded.find(pictureKey(url, decodeSize));
}

NetworkImageCache::PictureFetch NetworkImageCache::decodePicture(const QByteArray& bytes, QSize decodeSize)
{
    DecodedImage decoded = ImageDecoder::decodeToWidth(bytes, decodeSize);
    if (!decoded.ok())
        return {{}, decoded.errorText};
    // Qt paints these two formats fastest, so the conversion is paid once on the worker instead of
    // at each repaint.
    QImage image = decoded.image.hasAlphaChannel() ? decoded.image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                                   : decoded.image.convertToFormat(QImage::Format_RGB32);
    // An eighth of the size, drawn scaled up with smoothing, is the glass behind the chips.
    QImage blurred = image.scaled(std::max(1, image.width() / 8), std::max(1, image.height() / 8), Qt::IgnoreAspectRatio,
        Qt::SmoothTransformation);
    return {DecodedPicture{std::move(image), std::move(blurred)}, {}};
}

// Checks memory first, then the scheme, then joins a decode already running for the same link and
// size. Otherwise it calls load directly rather than fetch, because it has a byte cap of its own.
QCoro::Task<NetworkImageCache::PictureFetch> NetworkImageCache::fetchPicture(QUrl url, QSize decodeSize)
{
    const QString key = pictureKey(url, decodeSize);
    if (std::optional<DecodedPicture> hit = m_decoded.find(key))
        co_return PictureFetch{std::move(*hit), {}};
    if (url.scheme() != u"https" && !m_http.isServiceUrl(url))
        co_return PictureFetch{{}, QStringLiteral("A community picture is fetched over https only.")};
    const std::weak_ptr<int> life = m_life;
    if (const auto it = m_pictureDecoding.constFind(key); it != m_pictureDecoding.cend()) {
        const QFuture<PictureFetch> joined = *it;
        QCoro::Task<void> waiting = qCoro(QFuture<void>(joined)).waitForFinished();
        co_await std::move(waiting);
        if (joined.resultCount() > 0)
            co_return joined.result();
        co_return PictureFetch{{}, QStringLiteral("The picture cache has closed.")};
    }
    QPromise<PictureFetch> promise;
    promise.start();
    m_pictureDecoding.insert(key, promise.future());
    PictureFetch result;
    const QString path = fileFor(url);
    QCoro::Task<Fetched> loading = load(url, path, kCommunityPictureByteCap);
    const Fetched fetched = co_await std::move(loading);
    if (!fetched.ok()) {
        // The cap in the request binds downloads only. A file that fetch stored under its own cap
        // has the same path and may be larger, so the size is checked again.
        result.errorText = fetched.errorText;
    } else if (fetched.bytes.size() > kCommunityPictureByteCap) {
        result.errorText = QStringLiteral("The picture is larger than %1 bytes.").arg(kCommunityPictureByteCap);
    } else if (!life.expired()) {
        QFuture<PictureFetch> decoding = QtConcurrent::run([bytes = fetched.bytes, decodeSize] { return decodePicture(bytes, decodeSize); });
        result = co_await decoding;
    }
    if (!life.expired()) {
        m_pictureDecoding.remove(key);
        if (result.ok())
            m_decoded.insert(key, result.picture);
    }
    promise.addResult(result);
    promise.finish();
    co_return result;
}

// Gives the stored file when it still reads as a picture, otherwise downloads, checks and stores
// it. A failed store is only logged: the caller gets the downloaded bytes all the same.
QCoro::Task<NetworkImageCache::Fetched> NetworkImageCache::load(QUrl url, QString path, qint64 byteCap)
{
    QFuture<std::optional<QByteArray>> reading = QtConcurrent::run([path] { return readStored(path); });
    const std::weak_ptr<int> life = m_life;
    std::optional<QByteArray> stored = co_await reading;
    if (stored)
        co_return Fetched{std::move(*stored), {}, true};
    if (life.expired())
        co_return Fetched{{}, QStringLiteral("The picture cache has closed.")};

    HttpRequest request = HttpRequest::get(url);
    request.byteCap = byteCap;
    request.deadline = 30s;
    HttpResult answer;
    if (m_http.isServiceUrl(url))
        answer = co_await m_http.sendToService(std::move(request));
    else
        answer = co_await m_http.send(std::move(request));
    if (life.expired())
        co_return Fetched{{}, QStringLiteral("The picture cache has closed.")};
    if (answer.isError())
        co_return Fetched{{}, answer.errorText};
    if (answer.status != 200)
        co_return Fetched{{}, QStringLiteral("The picture could not be downloaded (status %1).").arg(answer.status)};
    // Checked before storing, so an error page sent with status 200 never takes a place on disk.
    if (!sniffImageMime(answer.body))
        co_return Fetched{{}, notAPictureText(answer.body)};
    const qint64 size = answer.body.size();
    // Listing the folder is left out while the running total shows room. With a budget of 100 MB
    // and 98 known, a 3 MB picture makes 101 and forces a trim; so does a total not yet known.
    const bool mustTrim = !m_knownBytes || *m_knownBytes + size > m_budgetBytes;
    QFuture<qint64> storing = QtConcurrent::run([folder = m_folder, path, bytes = answer.body, budget = m_budgetBytes, mustTrim] {
        QDir().mkpath(folder);
        // QSaveFile writes to a temporary file and renames it on commit, so a reader never meets a
        // half-written picture.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            logLine(u"ImageCache", QStringLiteral("could not store a picture: ") + out.errorString());
        return mustTrim ? trim(folder, budget) : qint64(-1);
    });
    const qint64 left = co_await storing;
    if (life.expired())
        co_return Fetched{answer.body, {}, false};
    // A trim returns the true total and replaces the estimate; -1 says none ran, which happens
    // only when m_knownBytes already held a value to add to.
    if (left >= 0)
        m_knownBytes = left;
    else
        *m_knownBytes += size; // a stored file written again counts twice: the trim comes early
    co_return Fetched{answer.body, {}, false};
}

// Removes the files with the oldest modification time until the rest fit. With a budget of 10 and
// sizes 4, 5 and 3 from oldest to newest, the total of 12 drops to 8 after one removal. A file
// that cannot be removed stays in the total.
qint64 NetworkImageCache::trim(const QString& folder, qint64 budgetBytes)
{
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    qint64 total = 0;
    for (const QFileInfo& file : files)
        total += file.size();
    if (total <= budgetBytes)
        return total;
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() < b.lastModified();
    });
    for (const QFileInfo& file : files) {
        if (total <= budgetBytes)
            break;
        if (QFile::remove(file.filePath()))
            total -= file.size();
    }
    return total;
}

} // namespace quillmere
