/*
 * Turns a recipe's picture choice into a scaled pixmap without decoding in the caller. A lookup
 * answers from memory, or queues a decode and reports the picture as pending; remote pictures are
 * fetched first and their bytes then join the same queue. Worker threads only decode: the queue,
 * the maps and the pixmaps are touched on the cache's own thread, to which results are posted
 * back. Storing a result emits pictureReady for the recipes waiting on it, and the repaint that
 * follows looks up again and finds it. A failure is remembered in the same way until the path is
 * invalidated.
 */
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"

#include "providers/app_context.h"
#include "services/images/file_exists_cache.h"
#include "services/images/network_image_cache.h"
#include "services/images/server_image_addresses.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace quillmere {

namespace {

// Also the limit pump() keeps on running jobs, so waiting ones stay in m_queue, where keepOnly()
// can still drop them, and not inside the thread pool.
constexpr int kWorkers = 2;

// Names one picture at one height: "/pics/a.jpg" at 88 gives "/pics/a.jpg|88". The path comes
// first and ends at the separator because invalidate() matches slots by that prefix.
QString slotOf(const QString& path, int height)
{
    return path + u'|' + QString::number(height);
}

// The file time in the key keeps a changed file from being served as its old pixmap:
// "/pics/a.jpg|88|1000" and "/pics/a.jpg|88|2000" are separate entries.
QString pictureKey(const QString& slot, qint64 fileTime)
{
    return slot + u'|' + QString::number(fileTime);
}

// Bundled pictures are found along the "asset:" search path that start-up registers.
QString bundledPath(const QString& asset)
{
    // Refusing ".." keeps the name from climbing out of the search folders.
    if (!asset.startsWith(QLatin1String("assets/")) || asset.contains(QLatin1String("..")))
        return {};
    // Drops the seven characters of "assets/": "assets/tiles/soup.png" becomes
    // "asset:tiles/soup.png".
    return QStringLiteral("asset:") + asset.mid(7);
}

bool isBundled(const QString& path)
{
    return path.startsWith(QLatin1String("asset:")) || path.startsWith(u':');
}

QImage readScaled(QImageReader& reader, int height)
{
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Only ever shrinks. A 4000 x 3000 picture at height 88 is read as 117 x 88; the product is
    // taken in 64 bits so large sizes cannot overflow, and a very narrow picture keeps at least
    // one pixel of width.
    if (height > 0 && full.isValid() && full.height() > height)
        reader.setScaledSize(QSize(std::max(1, int(qint64(full.width()) * height / full.height())), height));
    return reader.read();
}

// Decoding belongs on the workers; this counts the decodes that ran on the application's thread
// instead. The counter is atomic because the decode functions may run on several threads.
void countIfUiThread(QAtomicInt* counter)
{
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        counter->fetchAndAddRelaxed(1);
}

} // namespace

RecipeThumbnailCache::RecipeThumbnailCache(
    RecipeImageServices services, QStringList ownFolders, qint64 budgetBytes, QObject* parent)
    : QObject(parent), m_services(services)
{
    for (const QString& folder : ownFolders) {
        // An empty canonical path means the folder does not exist, so a folder has to exist when
        // the cache is built for its pictures to be accepted.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        // The closing slash makes the prefix test in allowedPath() stop at a folder boundary:
        // "/data/pics/" does not match "/data/pics-old/a.jpg".
        if (!canonical.isEmpty())
            m_ownFolders.append(canonical.endsWith(u'/') ? canonical : canonical + u'/');
    }
    // Costs are image bytes, so the budget bounds the memory of the kept pixmaps.
    m_pictures.setMaxCost(qsizetype(std::max<qint64>(1, budgetBytes)));
    m_pool.setMaxThreadCount(kWorkers);
    m_listenerId = m_services.files.addInvalidationListener([this](const QString& path) { invalidate(path); });
}

QStringList RecipeThumbnailCache::ownFoldersOf(AppContext& context)
{
    return {QFileInfo(context.databasePath()).absolutePath(), context.picksFolder(), NetworkImageCache::defaultFolder()};
}

RecipeThumbnailCache::~RecipeThumbnailCache()
{
    // The order matters: first no more invalidations arrive, then waiting jobs are dropped, then
    // running ones are waited for, since their last step posts to this object.
    m_services.files.removeInvalidationListener(m_listenerId);
    m_queue.clear();
    m_pool.waitForDone();
}

// The canonical path when it lies inside one of the folders, else empty. Symbolic links are
// followed first, so a link cannot lead out of them. Worker side: it touches the disk.
QString RecipeThumbnailCache::allowedPath(const QString& path, const QStringList& folders)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    for (const QString& folder : folders)
        if (canonical.startsWith(folder))
            return canonical;
    return {};
}

RecipeThumbnailCache::Thumbnail RecipeThumbnailCache::lookup(const RecipeImageSource& source, const QObject* requester)
{
    const RecipeImageChoice choice = chooseRecipeImage(source, m_services.files);
    QString path;
    if (choice.origin == RecipeImageChoice::Origin::file)
        path = choice.source;
    else if (choice.origin == RecipeImageChoice::Origin::none && choice.fallback == RecipeImageChoice::Fallback::builtIn)
        path = bundledPath(choice.builtInAsset);

    const bool remote = choice.origin == RecipeImageChoice::Origin::serverKey
        || choice.origin == RecipeImageChoice::Origin::webAddress;
    const QString slot = slotOf(remote ? choice.source : path, source.cacheHeight);
    if (path.isEmpty() && !remote)
        return {};
    // Without this, each repaint would start the same failing decode or download again.
    if (m_failed.contains(slot))
        return {};
    // Two steps: the slot gives the last known file time, and that time completes the key. The
    // time is missing before the first decode or after an invalidation, the pixmap when the budget
    // pushed it out; both cases fall through to loading again.
    if (const auto time = m_fileTimes.constFind(slot); time != m_fileTimes.cend()) {
        const QString key = pictureKey(slot, *time);
        if (const QPixmap* pixmap = m_pictures.object(key))
            return {Thumbnail::State::picture, *pixmap, key};
    }
    if (remote) {
        // One download per slot: later askers only add their recipe to the waiting set, which
        // fetchRemote() takes when the bytes arrive.
        auto waiting = m_fetching.find(slot);
        if (waiting == m_fetching.end()) {
            m_fetching.insert(slot, {source.recipeId});
            fetchRemote(choice, source);
        } else {
            waiting->insert(source.recipeId);
        }
        // The fetched bytes join the decode queue; until then the tile keeps its surface.
        return {Thumbnail::State::pending, {}, {}};
    }
    Job job;
    job.slot = slot;
    job.path = path;
    job.height = source.cacheHeight;
    enqueue(std::move(job), requester, source.recipeId);
    return {Thumbnail::State::pending, {}, {}};
}

void RecipeThumbnailCache::enqueue(Job job, const QObject* requester, const QString& recipeId)
{
    // The decode under way will fill this slot, so a second one would repeat the work.
    if (m_runningSlots.contains(job.slot))
        return;
    for (Job& queued : m_queue) {
        if (queued.slot == job.slot) {
            // The two sets serve different ends: recipeIds says who hears pictureReady, wantedBy
            // says whether the job is still worth running. keepOnly() trims only the second.
            queued.recipeIds.insert(recipeId);
            queued.wantedBy[requester].insert(recipeId);
            return;
        }
    }
    job.recipeIds.insert(recipeId);
    job.wantedBy[requester].insert(recipeId);
    m_queue.push_back(std::move(job));
    // Queued, not started: the paint that asked may be followed by a scroll that takes the
    // tile away again before a worker is free.
    QMetaObject::invokeMethod(this, [this] { pump(); }, Qt::QueuedConnection);
}

// Drops queued decodes the requester no longer shows. If one view wants a job for r1 and another
// view does too, the first calling this with only r3 removes its own claim, and the job stays for
// the second. Jobs already running are not touched.
void RecipeThumbnailCache::keepOnly(const QObject* requester, const QSet<QString>& recipeIds)
{
    for (auto job = m_queue.begin(); job != m_queue.end();) {
        if (auto wanted = job->wantedBy.find(requester); wanted != job->wantedBy.end()) {
            wanted->intersect(recipeIds);
            if (wanted->isEmpty())
                job->wantedBy.erase(wanted);
        }
        if (job->wantedBy.isEmpty())
            job = m_queue.erase(job);
        else
            ++job;
    }
}

// Runs on the cache's thread. m_running goes up here and down in finish(), which calls back here,
// so each finished decode makes room for the next.
void RecipeThumbnailCache::pump()
{
    while (m_running < kWorkers && !m_queue.empty()) {
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_running;
        ++m_decodesStarted;
        // Has to come before the job is moved into the worker's lambda below.
        m_runningSlots.insert(job.slot);
        QAtomicInt* counter = &m_uiThreadDecodes;
        // The worker gets its own copy of the folders and the job, and uses this object only as
        // the address to post the result to.
        m_pool.start([this, counter, folders = m_ownFolders, job = std::move(job)] {
            // An empty path marks a job made from downloaded bytes.
            const Decoded decoded = job.path.isEmpty() ? decodeBytes(job.bytes, job.height, counter)
                                                       : decodeFile(job.path, job.height, folders, counter);
            // The pool is drained before this object goes, so it is still there to post to.
            QMetaObject::invokeMethod(
                this, [this, slot = job.slot, ids = job.recipeIds, decoded] { finish(slot, ids, decoded); },
                Qt::QueuedConnection);
        });
    }
}

void RecipeThumbnailCache::finish(const QString& slot, const QSet<QString>& recipeIds, const Decoded& decoded)
{
    // The result is recorded before the signals go out, so a lookup made directly from a
    // pictureReady handler already finds it.
    --m_running;
    m_runningSlots.remove(slot);
    if (decoded.image.isNull()) {
        m_failed.insert(slot);
    } else {
        // The pixmap is made here and not in the worker because QPixmap belongs to the GUI thread.
        // The QCache takes ownership on insert and may delete it at once if it costs more than the
        // whole budget, so it must not be used afterwards.
        auto* pixmap = new QPixmap(QPixmap::fromImage(decoded.image));
        const qsizetype cost = qsizetype(std::max<qint64>(1, decoded.image.sizeInBytes()));
        m_fileTimes.insert(slot, decoded.fileTime);
        m_pictures.insert(pictureKey(slot, decoded.fileTime), pixmap, cost);
    }
    for (const QString& id : recipeIds)
        emit pictureReady(id);
    pump();
}

void RecipeThumbnailCache::invalidate(const QString& path)
{
    // Slots hold the path as it was asked for, which may differ from the canonical one, so both
    // spellings are matched, at whatever height. A deleted file has no canonical path and is
    // matched by the given one alone.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString prefix = path + u'|';
    const QString canonicalPrefix = canonical.isEmpty() ? QString() : canonical + u'|';
    const auto matches = [&](const QString& slot) {
        return slot.startsWith(prefix) || (!canonicalPrefix.isEmpty() && slot.startsWith(canonicalPrefix));
    };
    // Forgetting the time is enough to force a new decode. The old pixmap stays under its old key
    // until it is replaced or evicted.
    m_fileTimes.removeIf([&](const auto& entry) { return matches(entry.key()); });
    // A picture that failed before gets another try once its file has changed.
    m_failed.removeIf(matches);
}

void RecipeThumbnailCache::fetchRemote(RecipeImageChoice choice, RecipeImageSource source)
{
    // The coroutine captures nothing and takes its values as parameters, which are copied into its
    // frame. Captures would live in the temporary lambda and be gone after the first suspension.
    [](QPointer<RecipeThumbnailCache> self, RecipeImageChoice choice, RecipeImageSource source) -> QCoro::Task<> {
        const QString slot = slotOf(choice.source, source.cacheHeight);
        QString address = choice.source;
        if (choice.origin == RecipeImageChoice::Origin::serverKey) {
            // A server key is not an address yet. It is used at once if known; otherwise resolve()
            // either answers now or calls back later.
            const std::optional<QString> known = self->m_services.addresses.known(choice.source);
            if (known) {
                address = *known;
            } else {
                // One question per key for the whole process; the answer comes to every asker.
                const std::optional<QString> now = self->m_services.addresses.resolve(choice.source, self,
                    [self, choice, source](const QString&) {
                        if (!self)
                            return;
                        // The late answer does not resume this coroutine. Clearing the slot and
                        // signalling lets the repaint's lookup start a fresh fetch, which asks for
                        // the address again.
                        self->m_fetching.remove(slotOf(choice.source, source.cacheHeight));
                        emit self->pictureReady(source.recipeId);
                    });
                if (!now)
                    co_return;
                address = *now;
            }
        }
        QCoro::Task<NetworkImageCache::Fetched> fetching = self->m_services.pictures.fetch(QUrl(address));
        const NetworkImageCache::Fetched fetched = co_await std::move(fetching);
        // The cache may have been destroyed during the wait, so self is checked before any member
        // is used.
        if (!self)
            co_return;
        // Takes the recipes that joined during the download too, and frees the slot for a later
        // fetch.
        const QSet<QString> waiting = self->m_fetching.take(slot);
        if (!fetched.ok()) {
            // A failed server address is dropped while the key stays untainted, so a later lookup
            // may try again. A plain web address has no other form to try and is marked as failed.
            if (choice.origin == RecipeImageChoice::Origin::serverKey)
                self->m_services.addresses.dropFailed(choice.source, address);
            else
                self->m_failed.insert(slot);
            for (const QString& id : waiting)
                emit self->pictureReady(id);
            co_return;
        }
        Job job;
        job.slot = slot;
        job.bytes = fetched.bytes;
        job.height = source.cacheHeight;
        job.recipeIds = waiting;
        // Under this claim a view's keepOnly() cannot empty wantedBy, so downloaded bytes are not
        // thrown away by scrolling.
        job.wantedBy[self.data()].unite(waiting); // the cache's own claim: the bytes are here now
        self->m_queue.push_back(std::move(job));
        self->pump();
    }(QPointer<RecipeThumbnailCache>(this), std::move(choice), std::move(source));
}

void RecipeThumbnailCache::waitForDecodes()
{
    // Waiting on the pool alone is not enough: pump() and finish() arrive as posted events, and
    // finish() may start further jobs. The two steps repeat until nothing is pending.
    while (pendingDecodes() > 0) {
        m_pool.waitForDone();
        QCoreApplication::sendPostedEvents(this);
    }
}

RecipeThumbnailCache::Decoded RecipeThumbnailCache::decodeFile(
    const QString& given, int height, const QStringList& folders, QAtomicInt* uiThreadDecodes)
{
    countIfUiThread(uiThreadDecodes);
    Decoded decoded;
    // Bundled pictures skip the folder and file checks, which apply to paths on disk.
    if (!isBundled(given)) {
        const QString path = allowedPath(given, folders);
        if (path.isEmpty())
            return decoded;
        // A regular file of a sane size only: reading a FIFO or a device would wait forever.
        const QFileInfo info(path);
        if (!info.isFile() || info.size() <= 0 || info.size() > kMaxFileBytes)
            return decoded;
        decoded.fileTime = info.lastModified().toMSecsSinceEpoch();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return decoded;
        // Asks for one byte over the limit, so a file that grew after the size check is noticed
        // and refused instead of being decoded cut short.
        const QByteArray bytes = file.read(kMaxFileBytes + 1);
        if (bytes.size() > kMaxFileBytes)
            return decoded;
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        decoded.image = readScaled(reader, height);
        return decoded;
    }
    QImageReader reader(given);
    decoded.image = readScaled(reader, height);
    return decoded;
}

RecipeThumbnailCache::Decoded RecipeThumbnailCache::decodeBytes(const QByteArray& bytes, int height, QAtomicInt* uiThreadDecodes)
{
    countIfUiThread(uiThreadDecodes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Downloaded bytes have no file time, so their picture key ends in 0.
    return {readScaled(reader, height), 0};
}

} // namespace quillmere

#include "moc_recipe_thumbnail_cache.cpp"
