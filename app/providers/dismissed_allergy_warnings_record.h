#pragma once

#include "data/allergen.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quillmere {

// The allergens whose warning the user switched off for one recipe, in the order they were added.
struct DismissedAllergyEntry {
    QString recipeId;
    QList<Allergen> allergens;
    bool operator==(const DismissedAllergyEntry&) const = default;
};

// Recipe ids in the order they were first dismissed; each id occurs once.
using DismissedAllergyWarningsMap = QList<DismissedAllergyEntry>;

// The stored form of the dismissed warnings: one "id|name,name" string per recipe, names being the
// allergens' value names ("treeNuts"), not their storage keys. Plain functions, any thread.
class DismissedAllergyWarningsRecord final {
public:
    DismissedAllergyWarningsRecord() = delete;

    // A string that does not split into exactly two pieces at "|" is dropped; the id is taken
    // whole; a name that matches no allergen (an empty one too) reads as milk, as older records
    // wrote it. A repeated id keeps its first place and takes its last allergens.
    static DismissedAllergyWarningsMap read(const QStringList& strings);
    static QStringList write(const DismissedAllergyWarningsMap& map);
};

} // namespace quillmere
