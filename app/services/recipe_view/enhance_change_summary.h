#pragma once

#include "database/schema_rows.h"
#include "utils/json.h"

#include <QList>
#include <QString>

namespace quillmere {

// The colour role a change chip is drawn in.
enum class ChangeChipTone { primary, error, tertiary };

struct ChangeChip {
    QString label;
    ChangeChipTone tone = ChangeChipTone::primary;
    // The ingredient count chip carries a warning mark.
    bool warningIcon = false;

    bool operator==(const ChangeChip&) const = default;
};

// "What changed" above the enhance preview: chips counted from the stored rows against the
// assistant's answer, and whether the ingredient count changed (the screen then warns).
struct EnhanceChangeSummary {
    QList<ChangeChip> chips;
    bool ingredientCountChanged = false;
};

// Stored headings are rows with "__header__" notes; the answer's are object entries whose notes
// pass isEnhanceHeaderNote. A missing or non-array list counts as empty.
EnhanceChangeSummary enhanceChangeSummary(const Recipe& recipe, const QList<Ingredient>& ingredients,
    const QList<Step>& steps, const Json& enhanced);

} // namespace quillmere
