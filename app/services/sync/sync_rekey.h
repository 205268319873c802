#pragma once

#include <QMetaType>
#include <QString>

namespace quillmere {

// A row id changed after a cross-account id collision; `table` is the payload table key.
struct SyncRekey {
    QString table;
    QString oldId;
    QString newId;
    bool operator==(const SyncRekey&) const = default;
};

} // namespace quillmere

Q_DECLARE_METATYPE(quillmere::SyncRekey)
