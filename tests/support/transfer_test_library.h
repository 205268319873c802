#pragma once

#include "support/scoped_local_zone.h"
#include "support/test_database.h"

#include <QString>

namespace quillmere::test {

// The transfer tests' sending library: the fixture rows of
// services/transfer/data/transfer_library.sql over a fresh library file, its pictures under the
// documents folder's images/, Berlin as the local zone and a clock standing at 2024-05-06
// 10:00 UTC.
class TransferTestLibrary {
public:
    static constexpr qint64 kNowMs = 1714989600000;

    TransferTestLibrary();

    QString documents() const { return m_db.dir().path(); }
    AppDatabase& db() { return m_db.db(); }
    RawSqlite raw() const { return m_db.raw(); }
    ManualClock& clock() { return m_db.clock(); }

    // Writes a file with the given bytes (folders made as needed) and returns its path.
    QString writeFile(const QString& relative, const QByteArray& bytes) const;
    // Bytes that read as a PNG picture, `size` long.
    static QByteArray png(qsizetype size);

private:
    ScopedLocalZone m_zone{"Europe/Berlin"};
    TestDatabase m_db;
};

} // namespace quillmere::test
