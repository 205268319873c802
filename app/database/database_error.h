#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace quillmere {

// The one error type of the database layer. SQLite errors carry SQLite's result code; a write
// refused by the integrity check carries kind InvalidData and the full refusal text.
class DatabaseError : public std::exception {
public:
    // NotFound: an operation needs a row that is not there (its message is the user text).
    // CannotUpgrade: the file is older than the schema and may not be written.
    enum class Kind { Sqlite, InvalidData, Closed, BrokenRow, NotFound, CannotUpgrade };
    // What went wrong as a screen tells it, SQLite's codes folded into the few a user can act
    // on; the layers above never see SQLite's numbers.
    enum class Cause {
        ReadOnly,
        FolderReadOnly, // the folder takes no journal beside the file
        CannotOpen,     // the file could not be opened or made
        CannotUpgrade,
        DiskFull,
        Busy,
        Damaged,
        Refused,
        Closed,
        NotFound,
        Other
    };

    DatabaseError(Kind kind, QString message, int sqliteCode = 0);
    static DatabaseError invalidData(QString message);

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    // Extended SQLite result code, 0 when the error is not SQLite's.
    int sqliteCode() const { return m_sqliteCode; }
    Cause cause() const;
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    Kind m_kind = Kind::Sqlite;
    QString m_message;
    int m_sqliteCode = 0;
    QByteArray m_utf8;
};

} // namespace quillmere
