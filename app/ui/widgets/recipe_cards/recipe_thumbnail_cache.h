#pragma once

#include "services/images/recipe_image_choice.h"
#include "ui/widgets/recipe_image.h"

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <deque>

namespace quillmere {

class AppContext;

// The pictures of the library's cards and rows, decoded small (240 pixels high for cards, 320 for
// rows) and kept in memory so a list scrolls without decoding again. What a recipe shows follows
// chooseRecipeImage, as RecipeImage does. Decodes run on a pool of our own (two workers), one queue
// for every view: a view asks for what it paints, says which recipes it still shows after each
// paint, and queued decodes no view wants any more never start. Pictures are kept least recently
// used first out within a budget in bytes, under their path, height and file time, so a file
// written again is decoded again; a path FileExistsCache is told was written is forgotten at once
// through its invalidation listener.
//
// A local path is read only inside the app's own folders (the documents, picks and picture cache
// folders) and only as a regular file: a path that came in by sync or import is outside input, and
// a FIFO or a device must not hold a worker. Owned by the screen (or context) that makes the views;
// UI thread.
class RecipeThumbnailCache final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeThumbnailCache)

public:
    static constexpr int kCardHeight = 240;
    static constexpr int kRowHeight = 320;
    static constexpr qint64 kDefaultBudgetBytes = 48LL * 1024 * 1024;
    static constexpr qint64 kMaxFileBytes = 32LL * 1024 * 1024;

    struct Thumbnail {
        enum class State { picture, pending, none };
        State state = State::none; // none: draw the tile or placeholder
        QPixmap pixmap;
        QString key; // names the picture while it lives, for caches of derived pixmaps
    };

    RecipeThumbnailCache(RecipeImageServices services, QStringList ownFolders,
        qint64 budgetBytes = kDefaultBudgetBytes, QObject* parent = nullptr);
    ~RecipeThumbnailCache() override;

    // The app's own folders of the context: the documents folder beside the library file, the
    // picks folder and the picture cache.
    static QStringList ownFoldersOf(AppContext& context);

    // The picture of a source at its cache height: decoded, on its way (a decode queued for the
    // requester), or none to show (the stand-in is drawn instead).
    Thumbnail lookup(const RecipeImageSource& source, const QObject* requester);
    // The requester shows only these recipe ids now; its other queued decodes are withdrawn.
    void keepOnly(const QObject* requester, const QSet<QString>& recipeIds);
    // Forget what is known of a file that was written, replaced or removed.
    void invalidate(const QString& path);

    // Counters for tests and benchmarks.
    int decodesStarted() const { return m_decodesStarted; }
    int uiThreadDecodes() const { return m_uiThreadDecodes.loadRelaxed(); }
    int pendingDecodes() const { return int(m_queue.size()) + m_running; }
    qint64 bytesHeld() const { return m_pictures.totalCost(); }
    // Waits for every decode started so far (tests and benchmarks).
    void waitForDecodes();

signals:
    // A picture of the recipe arrived (or failed for good); its views repaint.
    void pictureReady(const QString& recipeId);

private:
    struct Job {
        QString slot;    // path|height: one job per picture and height at a time
        QString path;    // a local file or bundled picture; empty when bytes are given
        QByteArray bytes; // a fetched picture
        int height = 0;
        QSet<QString> recipeIds;
        QHash<const QObject*, QSet<QString>> wantedBy;
    };
    struct Decoded {
        QImage image;
        qint64 fileTime = 0;
    };

    static QString allowedPath(const QString& path, const QStringList& folders);
    void enqueue(Job job, const QObject* requester, const QString& recipeId);
    void pump();
    void finish(const QString& slot, const QSet<QString>& recipeIds, const Decoded& decoded);
    void fetchRemote(RecipeImageChoice choice, RecipeImageSource source);
    static Decoded decodeFile(const QString& path, int height, const QStringList& folders, QAtomicInt* uiThreadDecodes);
    static Decoded decodeBytes(const QByteArray& bytes, int height, QAtomicInt* uiThreadDecodes);

    RecipeImageServices m_services;
    QStringList m_ownFolders; // canonical, each ending in '/'
    QCache<QString, QPixmap> m_pictures; // key: path|height|file time
    QHash<QString, qint64> m_fileTimes;    // slot -> file time of the decoded picture
    QSet<QString> m_failed;                // slots that could not be decoded
    QHash<QString, QSet<QString>> m_fetching; // remote source -> recipe ids waiting
    std::deque<Job> m_queue;
    QSet<QString> m_runningSlots;
    int m_running = 0;
    int m_decodesStarted = 0;
    QAtomicInt m_uiThreadDecodes;
    int m_listenerId = 0;
    QThreadPool m_pool; // declared last: destroyed first, waiting for the running decodes
};

} // namespace quillmere
