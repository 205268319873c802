/*
 * Keeps a listener's list of recipe summaries current, re-reading only the changed rows where it
 * can and the whole list where it must. Change notices gather as row ids or as a whole-list mark,
 * a zero timer folds a burst of them into one drain, and the drain loop runs the reads as database
 * jobs and passes each result on. The map from rowid to the recipe id last read lets a partial
 * read tell which recipes have left the list. Notices have no effect until a listener is set.
 */
#include "database/summary_rows_watch.h"

#include <QTimer>

#include "database/app_database.h"
#include "database/schema_rows.h"
#include "database/sqlite_connection.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace quillmere {

namespace {

// " rowid IN (?,?,...)" over the rows, their ids appended to `args`.
QString rowIdsIn(const QSet<qint64>& rows, QList<SqlValue>& args)
{
    // The ids are bound by position, so this text must stand after every placeholder whose value
    // is already in `args`. Two rows give " rowid IN (?,?)".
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

// `from` must end inside a WHERE condition, because narrowed reads append " AND rowid IN (...)" to
// it; a top-level OR there needs parentheses. `order` follows those ids, so it can hold no
// placeholder of its own.
SummaryRowsWatch::SummaryRowsWatch(AppDatabase& database, QString from, QList<SqlValue> args, QString order,
    QObject* parent)
    : QObject(parent), m_database(&database), m_log(&RowChangeLog::of(database)), m_from(std::move(from)),
      m_args(std::move(args)), m_order(std::move(order))
{
    connect(m_log, &RowChangeLog::rowsChanged, this, &SummaryRowsWatch::onRowsChanged);
}

void SummaryRowsWatch::listen(OnUpdate onUpdate, QueryWatcher::OnError onError, std::optional<FirstPage> firstPage)
{
    m_onUpdate = std::move(onUpdate);
    m_onError = std::move(onError);
    m_wholePending = true;
    if (firstPage && firstPage->rows > 0)
        m_firstPage = firstPage;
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
    // A running drain tests the pending marks again after each read, so it picks up new notices
    // without another timer.
    if (m_running || m_scheduled)
        return;
    m_scheduled = true;
    // A zero timer lets the rest of a burst of notices arrive before the read.
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        drain();
    });
}

void SummaryRowsWatch::selectInto(SqliteConnection& c, const QString& select, const QList<SqlValue>& args, Read& read)
{
    std::optional<RecipeSummary::Indexes> indexes;
    int rowIdAt = -1;
    c.forEachRow(select, args, [&](const ResultRow& row) {
        if (!indexes) {
            indexes = RecipeSummary::indexesIn(*row.columns());
            rowIdAt = row.columns()->indexOf("row_id");
        }
        RecipeSummary summary = RecipeSummary::fromRow(row, *indexes);
        // The id is copied out first, since the next line moves the summary away.
        read.ids.insert(std::get<qint64>(row.at(rowIdAt)), summary.id);
        read.update.recipes.append(std::move(summary));
        ++read.rows;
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
    selectInto(c, select + QLatin1Char(' ') + order, selectArgs, read);
    if (!whole) {
        // The changed rows still in the table, whatever the filter says: those it leaves out
        // are no longer in the list.
        QList<SqlValue> ids;
        const QString sql = QStringLiteral("SELECT rowid FROM recipes WHERE") + rowIdsIn(changed, ids);
        c.forEachRow(sql, ids, [&read](const ResultRow& row) {
            const qint64 rowId = std::get<qint64>(row.at(0));
            // An empty id marks a row that exists but fails the filter; drain() takes it as not
            // listed.
            if (!read.ids.contains(rowId))
                read.ids.insert(rowId, QString());
        });
    }
    return read;
}

// Reads in two passes: the first ranks rows by title alone, the second fetches full summaries for
// the winners. With a page of 2, ascending, and titles "b", "c", "a", the heap holds b and c, then
// a displaces c; three rows were seen, so the result is marked as a first page. The summaries
// arrive in the query's `order`, not in rank order.
SummaryRowsWatch::Read SummaryRowsWatch::readFirstPageOn(SqliteConnection& c, RowChangeLog* log, const QString& from,
    const QList<SqlValue>& args, const QString& order, FirstPage page)
{
    log->hookOn(c);
    struct Ranked {
        QString key;
        qint64 position = 0;
        qint64 rowId = 0;
    };
    const auto before = [descending = page.descending](const Ranked& a, const Ranked& b) {
        if (a.key != b.key)
            return descending ? b.key < a.key : a.key < b.key;
        // Equal titles keep the query's order in both directions.
        return a.position < b.position;
    };
    // The best rows so far as a heap whose top is the last of them: only a page of keys is held.
    std::vector<Ranked> best;
    best.reserve(std::size_t(page.rows) + 1);
    qint64 position = 0;
    c.forEachRow(QStringLiteral("SELECT rowid, title ") + from + QLatin1Char(' ') + order, args, [&](const ResultRow& row) {
        // A title that is not text, such as NULL, ranks as an empty one.
        const auto* title = std::get_if<QString>(&row.at(1));
        Ranked next{title ? title->toLower() : QString(), position++, std::get<qint64>(row.at(0))};
        if (int(best.size()) < page.rows) {
            best.push_back(std::move(next));
            std::push_heap(best.begin(), best.end(), before);
        } else if (before(next, best.front())) {
            // pop_heap moves the last-ranked row to the back, where the new one overwrites it.
            std::pop_heap(best.begin(), best.end(), before);
            best.back() = std::move(next);
            std::push_heap(best.begin(), best.end(), before);
        }
    });
    Read read;
    read.update.whole = true;
    // A list no longer than the page is whole already.
    read.update.firstPage = position > page.rows;
    if (best.empty())
        return read;
    QSet<qint64> rows;
    for (const Ranked& ranked : best)
        rows.insert(ranked.rowId);
    QList<SqlValue> selectArgs = args;
    const QString select = QStringLiteral("SELECT rowid AS row_id, ") + RecipeSummary::selectList() + QLatin1Char(' ')
        + from + QStringLiteral(" AND") + rowIdsIn(rows, selectArgs) + QLatin1Char(' ') + order;
    selectInto(c, select, selectArgs, read);
    return read;
}

QCoro::Task<void> SummaryRowsWatch::drain()
{
    // The watch may be destroyed during the read or inside a callback, so this pointer is tested
    // after each before any member is touched.
    QPointer<SummaryRowsWatch> self(this);
    m_running = true;
    while (m_database && (m_wholePending || !m_pendingRows.isEmpty())) {
        // Taken before the read starts, so rows reported while it runs gather for the next turn.
        QSet<qint64> changed = std::exchange(m_pendingRows, {});
        std::optional<FirstPage> page;
        if (std::exchange(m_wholePending, false)) {
            // A whole read covers these rows, and the empty set is what makes readOn() read
            // everything.
            changed.clear();
            // The page is used up here, so a failed first page is followed by a whole read, not by
            // another try at the page.
            page = std::exchange(m_firstPage, std::nullopt);
        }
        Read read;
        std::exception_ptr error;
        try {
            // The job holds its own copies of the query and does not use the watch itself.
            auto job = [log = m_log, from = m_from, args = m_args, order = m_order, changed, page](SqliteConnection& c) {
                return page ? readFirstPageOn(c, log, from, args, order, *page) : readOn(c, log, from, args, order, changed);
            };
            auto reading = m_database->run(std::move(job));
            read = co_await reading;
        } catch (...) {
            error = std::current_exception();
        }
        if (!self)
            co_return;
        // The whole list follows a first page (or a failed one); notices meanwhile are in it.
        if (page && (error || read.update.firstPage))
            m_wholePending = true;
        if (error) {
            if (m_onError)
                m_onError(error);
            if (!self)
                co_return;
            continue;
        }
        m_rowsRead += read.rows;
        // Tests what was read, not what was asked: readOn() turns a partial request into a whole
        // read when it has only just hooked the connection.
        if (read.update.whole) {
            m_idOfRow = std::move(read.ids);
        } else {
            // If row 7 held recipe "a" and now holds "b", "a" is reported as removed and the map
            // takes "b", whose summary is already in the update.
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
    // Nothing suspends between the last loop test and this line, so a later notice finds the flag
    // cleared and schedules a new drain.
    m_running = false;
}

} // namespace quillmere

#include "moc_summary_rows_watch.cpp"
