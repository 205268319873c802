#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace quillmere {

class ResultRow;
class SqliteConnection;

// Reads rows by id in chunks of 500 (WHERE ... IN the chunk), chunk after chunk, so a page of
// thousands of ids costs a handful of queries and never passes SQLite's bound-value limit.
// Worker side; stateless.
class IdChunks {
public:
    static constexpr int size = 500;

    // Runs `select` followed by " IN (?, ...)" for each chunk of `ids`; none for no ids.
    static void forEachRow(SqliteConnection& connection, const QString& select, const QStringList& ids,
        const std::function<void(const ResultRow&)>& each);
    // The ids as one JSON array text, for a single bound "IN (SELECT value FROM json_each(?))".
    static QString jsonArray(const QStringList& ids);
};

} // namespace quillmere
