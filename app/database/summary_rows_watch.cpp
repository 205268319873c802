#include "database/summary_rows_watch.h"

#include <QTimer>

#include "database/app_database.h"
#include "database/schema_rows.h"
#include "database/sqlite_connection.h"

#include <optional>

namespace quillmere {

namespace {

// " rowid IN (?,?,...)" over the rows, their ids appended to `args`.
QString rowIdsIn(const QSet<qint64>& rows, QList<SqlValue>& args)
{
    QString sql = QStringLiteral(" rowid IN (");
    bool first = true;
    for (const qint64 rowId : rows) {
        sql += first ? QStringLiteral("?") : QStringLiteral(",?");
        first = false;
        args << rowId;
    }
    return sql + QLatin1Char(')');
}

} // namespace

SummaryRowsWatch::SummaryRowsWatch(AppDatabase& database, QString from, QList<SqlValue> args, QString order,
    QObject* parent)
    : QObject(parent), m_database(&database), m_log(&RowChangeLog::of(database)), m_from(std::move(from)),
      m_args(std::move(args)), m_order(std::move(order))
{
    connect(m_log, &RowChangeLog::rowsChanged, this, &SummaryRowsWatch::onRowsChanged);
}

void SummaryRowsWatch::listen(OnUpdate onUpdate, QueryWatcher::OnError onError)
{
    m_onUpdate = std::move(onUpdate);
    m_onError = std::move(onError);
    m_wholePending = true;
    schedule();
}

void SummaryRowsWatch::onRowsChanged(const RowChangeLog::Changes& changes)
{
    const QString table = Recipe::table().name();
    if (!m_onUpdate || !changes.tables.contains(table))
        return;
    if (changes.whole.contains(table))
        m_wholePending = true;
    else if (const auto rows = changes.rows.constFind(table); rows != changes.rows.constEnd())
        m_pendingRows.unite(*rows);
    else
        return; // its rows came with an earlier notice, or it changed none
    schedule();
}

void SummaryRowsWatch::schedule()
{
    if (m_running || m_scheduled)
        return;
    m_scheduled = true;
    // A zero timer lets the rest of a burst of notices arrive before the read.
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        drain();
    });
}

SummaryRowsWatch::Read SummaryRowsWatch::readOn(SqliteConnection& c, RowChangeLog* log, const QString& from,
    const QList<SqlValue>& args, const QString& order, const QSet<qint64>& changed)
{
    // Until the connection is hooked nothing was seen row by row: the first read is whole.
    const bool whole = log->hookOn(c) || changed.isEmpty();
    Read read;
    read.update.whole = whole;
    QString select = QStringLiteral("SELECT rowid AS row_id, ") + RecipeSummary::selectList() + QLatin1Char(' ') + from;
    QList<SqlValue> selectArgs = args;
    if (!whole)
        select += QStringLiteral(" AND") + rowIdsIn(changed, selectArgs);
    select += QLatin1Char(' ') + order;
    std::optional<RecipeSummary::Indexes> indexes;
    int rowIdAt = -1;
    c.forEachRow(select, selectArgs, [&](const ResultRow& row) {
        if (!indexes) {
            indexes = RecipeSummary::indexesIn(*row.columns());
            rowIdAt = row.columns()->indexOf("row_id");
        }
        RecipeSummary summary = RecipeSummary::fromRow(row, *indexes);
        read.ids.insert(std::get<qint64>(row.at(rowIdAt)), summary.id);
        read.update.recipes.append(std::move(summary));
        ++read.rows;
    });
    if (!whole) {
        // The changed rows still in the table, whatever the filter says: those it leaves out
        // are no longer in the list.
        QList<SqlValue> ids;
        const QString sql = QStringLiteral("SELECT rowid FROM recipes WHERE") + rowIdsIn(changed, ids);
        c.forEachRow(sql, ids, [&read](const ResultRow& row) {
            const qint64 rowId = std::get<qint64>(row.at(0));
            if (!read.ids.contains(rowId))
                read.ids.insert(rowId, QString());
        });
    }
    return read;
}

QCoro::Task<void> SummaryRowsWatch::drain()
{
    QPointer<SummaryRowsWatch> self(this);
    m_running = true;
    while (m_database && (m_wholePending || !m_pendingRows.isEmpty())) {
        QSet<qint64> changed = std::exchange(m_pendingRows, {});
        if (std::exchange(m_wholePending, false))
            changed.clear();
        Read read;
        std::exception_ptr error;
        try {
            auto job = [log = m_log, from = m_from, args = m_args, order = m_order, changed](SqliteConnection& c) {
                return readOn(c, log, from, args, order, changed);
            };
            auto reading = m_database->run(std::move(job));
            read = co_await reading;
        } catch (...) {
            error = std::current_exception();
        }
        if (!self)
            co_return;
        if (error) {
            if (m_onError)
                m_onError(error);
            if (!self)
                co_return;
            continue;
        }
        m_rowsRead += read.rows;
        if (read.update.whole) {
            m_idOfRow = std::move(read.ids);
        } else {
            for (const qint64 rowId : std::as_const(changed)) {
                const QString before = m_idOfRow.value(rowId);
                const auto now = read.ids.constFind(rowId);
                const bool listed = now != read.ids.constEnd() && !now->isEmpty();
                // Gone, filtered out, or (a row replaced under its id) another recipe now.
                if (!before.isEmpty() && (!listed || *now != before))
                    read.update.removedIds << before;
                if (listed)
                    m_idOfRow.insert(rowId, *now);
                else
                    m_idOfRow.remove(rowId);
            }
        }
        m_onUpdate(read.update);
        if (!self)
            co_return;
    }
    m_running = false;
}

} // namespace quillmere

#include "moc_summary_rows_watch.cpp"
