#pragma once

#include "database/search_corpus.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>

#include <exception>
#include <memory>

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
// the next request reads it again, and requests made meanwhile share that one read. A request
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

    void onTablesChanged(const QSet<QString>& tables);
    QFuture<SearchCorpusRead> startRead(const QString& cookbookId);

    AppDatabase& m_database;
    QHash<QString, Slot> m_slots;
    // Counts the commits that touched recipes or ingredients.
    quint64 m_commits = 1;
    int m_reads = 0;
};

} // namespace quillmere
