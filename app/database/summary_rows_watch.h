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
        // With whole: only the first page's rows (FirstPage), in the query's order; the whole
        // list follows as the next update.
        bool firstPage = false;
        // Whole: every row. A patch: the changed rows that pass the filter, in the query's order.
        QList<RecipeSummary> recipes;
        // A patch: the ids of changed rows that are gone or no longer pass the filter.
        QStringList removedIds;
    };
    using OnUpdate = std::function<void(const Update&)>;

    // Before the first whole list, the `rows` rows that come first when the list is ordered by
    // its titles lower-cased (QString::toLower, code unit by code unit; last first when
    // `descending`), equal titles in the query's order: the list's title orders, so its first
    // screen paints before the whole list is read. The titles are read from an index alone
    // when the list's filter and order are those of one.
    struct FirstPage {
        int rows = 0;
        bool descending = false;
    };

    // `from`: the FROM and WHERE of the list (a condition always follows, so it ends with one);
    // `order`: its ORDER BY clause.
    SummaryRowsWatch(AppDatabase& database, QString from, QList<SqlValue> args, QString order,
        QObject* parent = nullptr);

    void listen(OnUpdate onUpdate, QueryWatcher::OnError onError = {}, std::optional<FirstPage> firstPage = {});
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
    static void selectInto(SqliteConnection& c, const QString& select, const QList<SqlValue>& args, Read& read);
    static Read readFirstPageOn(SqliteConnection& c, RowChangeLog* log, const QString& from,
        const QList<SqlValue>& args, const QString& order, FirstPage page);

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
    std::optional<FirstPage> m_firstPage;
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
