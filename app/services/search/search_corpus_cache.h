#pragma once

#include "database/row_change_log.h"
#include "database/search_corpus.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <deque>
#include <exception>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;

// A corpus read, or the error of its selects.
struct SearchCorpusRead {
    std::shared_ptr<const SearchCorpus> corpus;
    QString error; // for the log
    // The failed read's exception, for the screen to explain.
    std::exception_ptr failure;
};

// The folded corpus of each searched cookbook, kept between keystrokes so that one does not read
// the cookbook again. Every committed change to recipes or ingredients makes every corpus stale;
// the next request reads again only the recipes changed when the change notices name their rows
// and no ingredient changed (SearchCorpus::patchedOn), else the whole cookbook, and requests
// made meanwhile share that one read. A request
// first waits out the worker's queue, so a write that landed before it is announced before it
// looks: its corpus is never older than the last commit it has seen. Owned by the search
// providers; UI thread.
class SearchCorpusCache final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchCorpusCache)

public:
    explicit SearchCorpusCache(AppDatabase& database, QObject* parent = nullptr);

    QCoro::Task<SearchCorpusRead> corpus(QString cookbookId);

    // How many corpora were read so far (tests and the benchmark count reads with it).
    int reads() const { return m_reads; }

private:
    struct Slot {
        std::shared_ptr<const SearchCorpus> corpus;
        quint64 builtAt = 0;
        QFuture<SearchCorpusRead> building;
        quint64 buildingAt = 0;
        bool isBuilding = false;
    };

    // A commit that touched recipes or ingredients: the recipes' rows it changed, when that was
    // all it changed.
    struct Commit {
        quint64 at = 0;
        std::optional<QSet<qint64>> rows;
    };

    void onRowsChanged(const RowChangeLog::Changes& changes);
    // The recipes' rows changed by the commits after `builtAt` up to `wanted`; nothing when one
    // of them changed more, or is no longer known.
    std::optional<QSet<qint64>> rowsBetween(quint64 builtAt, quint64 wanted) const;
    QFuture<SearchCorpusRead> startRead(const QString& cookbookId);

    AppDatabase& m_database;
    RowChangeLog& m_log;
    std::deque<Commit> m_recent;
    QHash<QString, Slot> m_slots;
    // Counts the commits that touched recipes or ingredients.
    quint64 m_commits = 1;
    int m_reads = 0;
};

} // namespace quillmere
