#include "database/row_change_log.h"

#include <cstring>

#include <sqlite3.h>

#include "database/app_database.h"
#include "database/sqlite_connection.h"

namespace quillmere {

namespace {

// A DELETE without WHERE empties a table at once, without telling the update hook of any row;
// an answer of "ignore" makes SQLite delete row by row instead. SQLite's own tables are left
// alone: for them "ignore" would skip the statement (a DROP TABLE, say).
int rowByRowDeletes(void*, int action, const char* table, const char*, const char*, const char*)
{
    if (action == SQLITE_DELETE && table && std::strncmp(table, "sqlite_", 7) != 0)
        return SQLITE_IGNORE;
    return SQLITE_OK;
}

} // namespace

RowChangeLog& RowChangeLog::of(AppDatabase& database)
{
    if (auto* log = database.findChild<RowChangeLog*>(QString(), Qt::FindDirectChildrenOnly))
        return *log;
    return *new RowChangeLog(database);
}

RowChangeLog::RowChangeLog(AppDatabase& database) : QObject(&database)
{
    connect(&database, &AppDatabase::tablesChanged, this, &RowChangeLog::onTablesChanged);
}

bool RowChangeLog::hookOn(SqliteConnection& connection)
{
    sqlite3* handle = connection.handle();
    if (!handle)
        return false;
    // SQLite hands back the hook's former argument: this log when the opening is hooked already.
    if (sqlite3_update_hook(handle, &RowChangeLog::onRowChanged, this) == this)
        return false;
    sqlite3_set_authorizer(handle, &rowByRowDeletes, nullptr);
    m_hooked = true;
    return true;
}

void RowChangeLog::markWhole(const QStringList& tables)
{
    const std::lock_guard lock(m_mutex);
    for (const QString& table : tables)
        m_reported[table.toUtf8()] = Reported{{}, true};
}

void RowChangeLog::onRowChanged(void* self, int /*op*/, const char* /*database*/, const char* table, qint64 rowId)
{
    auto* log = static_cast<RowChangeLog*>(self);
    const std::lock_guard lock(log->m_mutex);
    Reported& reported = log->m_reported[QByteArray(table)];
    if (reported.whole)
        return;
    reported.ids.insert(rowId);
    if (reported.ids.size() > kMaxListedRows) {
        reported.ids = {};
        reported.whole = true;
    }
}

void RowChangeLog::onTablesChanged(const QSet<QString>& tables)
{
    Changes changes;
    changes.tables = tables;
    if (!m_hooked) {
        changes.whole = tables;
        emit rowsChanged(changes);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        for (const QString& table : tables) {
            const auto found = m_reported.find(table.toUtf8());
            if (found == m_reported.end())
                continue;
            if (found->whole)
                changes.whole.insert(table);
            else
                changes.rows.insert(table, std::move(found->ids));
            m_reported.erase(found);
        }
    }
    emit rowsChanged(changes);
}

} // namespace quillmere

#include "moc_row_change_log.cpp"
