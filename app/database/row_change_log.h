#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

namespace quillmere {

class AppDatabase;
class SqliteConnection;

// Which rows the writes change, as SQLite reports them one by one (its update hook), gathered on
// the database worker and handed out on the database's thread with the change notices: each
// notice takes the rows of its tables written so far, which may include those of a job whose
// own notice is still on its way (that notice then brings none). Emptying a table at once is
// turned into row by row deletes, so no change goes unreported; a table with more than
// kMaxListedRows changed rows is handed out as whole, as is every table until a reader hooked
// the connection (in its first job, which reads whole). One per database, its child, made by
// the first reader that asks for it.
class RowChangeLog final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RowChangeLog)

public:
    static constexpr int kMaxListedRows = 512;

    struct Changes {
        QSet<QString> tables;
        // The changed rowids of a table listed row by row.
        QHash<QString, QSet<qint64>> rows;
        // Tables whose changes were too many to list.
        QSet<QString> whole;
    };

    static RowChangeLog& of(AppDatabase& database);

    // On the worker, inside a job: hooks the connection, once per opening. True when this call
    // hooked it, so changes before it were not seen.
    bool hookOn(SqliteConnection& connection);
    // On the worker: these tables changed beyond what the log lists (a library opened anew).
    void markWhole(const QStringList& tables);

signals:
    // Right after the database's tablesChanged, for the same tables.
    void rowsChanged(const RowChangeLog::Changes& changes);

private:
    explicit RowChangeLog(AppDatabase& database);
    void onTablesChanged(const QSet<QString>& tables);
    static void onRowChanged(void* self, int op, const char* database, const char* table, qint64 rowId);

    struct Reported {
        QSet<qint64> ids;
        bool whole = false;
    };
    std::mutex m_mutex;
    QHash<QByteArray, Reported> m_reported;
    // Until a reader hooked the connection, every announced table is handed out as whole.
    std::atomic<bool> m_hooked{false};
};

} // namespace quillmere
