/*
 * Builds the database layer's error and folds its kind, and for SQLite errors the result code,
 * into the causes a screen can show.
 */
#include "database/database_error.h"

#include <sqlite3.h>

namespace quillmere {

// The UTF-8 copy is made from m_message, not from the moved-out parameter, and relies on m_message
// being declared before it. It is stored so that what() can return a pointer that lives as long as
// the error.
DatabaseError::DatabaseError(Kind kind, QString message, int sqliteCode)
    : m_kind(kind), m_message(std::move(message)), m_sqliteCode(sqliteCode),
      m_utf8(m_message.toUtf8())
{
}

DatabaseError DatabaseError::invalidData(QString message)
{
    return DatabaseError(Kind::InvalidData, std::move(message));
}

DatabaseError::Cause DatabaseError::cause() const
{
    switch (m_kind) {
    case Kind::Closed: return Cause::Closed;
    case Kind::NotFound: return Cause::NotFound;
    case Kind::BrokenRow: return Cause::Damaged;
    case Kind::InvalidData: return Cause::Refused;
    case Kind::CannotUpgrade: return Cause::CannotUpgrade;
    case Kind::Sqlite: break;
    }
    // Has to come before the mask: this is the extended code 1544, and 1544 & 0xff is 8, plain
    // SQLITE_READONLY, which would be reported as ReadOnly.
    if (m_sqliteCode == SQLITE_READONLY_DIRECTORY)
        return Cause::FolderReadOnly;
    // The extended codes keep the primary one in their low byte.
    switch (m_sqliteCode & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM: return Cause::ReadOnly;
    case SQLITE_CANTOPEN: return Cause::CannotOpen;
    case SQLITE_FULL: return Cause::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Cause::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Cause::Damaged;
    case SQLITE_CONSTRAINT: return Cause::Refused;
    default: return Cause::Other;
    }
}

} // namespace quillmere
