#pragma once

#include "data/additive_table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace quillmere {

// What the product screen of the barcode import shows for one additive tag.
struct AdditiveInfo {
    QString name;
    QString description;
    AdditiveConcernLevel concernLevel = AdditiveConcernLevel::safe;

    friend bool operator==(const AdditiveInfo&, const AdditiveInfo&) = default;
};

// Explains the additive tags of a product ("en:e330"). The table is constant and built once on
// first use (thread-safe); both functions are pure, any thread.

// Case-insensitive on the whole tag; a tag without the "en:" prefix finds nothing.
std::optional<AdditiveInfo> lookupAdditive(const QString& tag);
// The known tags in the given order, duplicates kept; unknown tags are dropped.
QList<std::pair<QString, AdditiveInfo>> getAdditives(const QStringList& tags);

} // namespace quillmere
