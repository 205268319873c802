#pragma once

#include "database/query_watcher.h"
#include "database/recipe_summary.h"
#include "database/row_change_log.h"
#include "database/sql_value.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;
class SqliteConnection;

// A live list of recipe summaries that reads the whole projection once and then, for a change
// notice that names the recipes' rows, only those rows, through the same filter, handed on as a
// patch: a favourite toggle reads one row, not the library. A notice of a whole-table change
// (a bulk write, the table emptied) reads the list again whole. Notices that arrive while a
// read runs are gathered into the next one. Lives on the thread that made it and delivers
// there. Made by RecipeDao; dropping it ends it.
class SummaryRowsWatch final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SummaryRowsWatch)

public:
    struct Update {
        // The list in the query's order; otherwise only the rows below changed.
        bool whole = false;
        // Whole: every row. A patch: the changed rows that pass the filter, in the query's order.
        QList<RecipeSummary> recipes;
        // A patch: the ids of changed rows that are gone or no longer pass the filter.
        QStringList removedIds;
    };
    using OnUpdate = std::function<void(const Update&)>;

    // `from`: the FROM and WHERE of the list (a condition always follows, so it ends with one);
    // `order`: its ORDER BY clause.
    SummaryRowsWatch(AppDatabase& database, QString from, QList<SqlValue> args, QString order,
        QObject* parent = nullptr);

    void listen(OnUpdate onUpdate, QueryWatcher::OnError onError = {});
    // How many summary rows the reads have made, all together; for tests of what a write costs.
    qint64 rowsRead() const { return m_rowsRead; }

private:
    struct Read {
        Update update;
        // The rowid of each row read, and of each changed row still in the table with its id.
        QHash<qint64, QString> ids;
        qint64 rows = 0;
    };

    void onRowsChanged(const RowChangeLog::Changes& changes);
    void schedule();
    QCoro::Task<void> drain();
    // `changed`: the rows to read again; empty for the whole list.
    static Read readOn(SqliteConnection& c, RowChangeLog* log, const QString& from, const QList<SqlValue>& args,
        const QString& order, const QSet<qint64>& changed);

    QPointer<AppDatabase> m_database;
    RowChangeLog* m_log;
    QString m_from;
    QList<SqlValue> m_args;
    QString m_order;
    OnUpdate m_onUpdate;
    QueryWatcher::OnError m_onError;
    // The rowids of the rows read, so a deleted row (which can no longer be read) is known by id.
    QHash<qint64, QString> m_idOfRow;
    bool m_wholePending = false;
    QSet<qint64> m_pendingRows;
    bool m_scheduled = false;
    bool m_running = false;
    qint64 m_rowsRead = 0;
};

// The list of RecipeDao::watchSummariesFiltered (same filters, same order) as a SummaryRowsWatch;
// beside the DAO's summary watches, whose filters it shares.
std::unique_ptr<SummaryRowsWatch> watchSummaryRowsFiltered(AppDatabase& database, QString cookbookId,
    std::optional<QString> categoryId, std::optional<QString> courseId);

} // namespace quillmere
