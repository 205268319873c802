#include "database/database_error.h"

namespace quillmere {

DatabaseError::DatabaseError(Kind kind, QString message, int sqliteCode)
    : m_kind(kind), m_message(std::move(message)), m_sqliteCode(sqliteCode),
      m_utf8(m_message.toUtf8())
{
}

DatabaseError DatabaseError::invalidData(QString message)
{
    return DatabaseError(Kind::InvalidData, std::move(message));
}

} // namespace quillmere
