#pragma once

#include "models/imported_recipe.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// How one road of the import sheet ended: nothing at all (a cancelled pick), an error toast with
// the sheet left open, or the import preview with these records. A plain value.
struct [[nodiscard]] ImportPathOutcome {
    enum class Kind { nothing, error, preview };

    Kind kind = Kind::nothing;
    QList<ImportedRecipe> recipes;
    // The web link the records came from; only the link road gives one.
    std::optional<QString> sourceUrl;
    QString error;

    static ImportPathOutcome preview(QList<ImportedRecipe> recipes, std::optional<QString> sourceUrl = std::nullopt);
    static ImportPathOutcome failure(QString error);
};

} // namespace quillmere
