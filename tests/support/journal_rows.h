#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "support/test_database.h"

namespace quillmere::test {

// What the sync journal holds, read straight from its tables in a fixed order.
inline QList<QVariantList> tombstoneRows(const TestDatabase& t)
{
    return t.raw().rows(
        QStringLiteral("SELECT entity, entity_id, parent_id FROM sync_tombstones ORDER BY entity, entity_id"));
}

inline QList<QVariantList> touchRows(const TestDatabase& t)
{
    return t.raw().rows(QStringLiteral("SELECT entity, entity_id FROM sync_touched ORDER BY entity, entity_id"));
}

// Makes every delete from `table` fail, for writes that must fail half-way.
inline void failDeletesFrom(const TestDatabase& t, const QString& table)
{
    t.raw().exec(QStringLiteral("CREATE TRIGGER fail_delete BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'disk "
                                "refused'); END")
                     .arg(table));
}

} // namespace quillmere::test
