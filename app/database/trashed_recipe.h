#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quillmere {

// What the trash lists of a recipe: a few columns instead of the whole row, so a trash of
// thousands stays light. `deletedAt` is none when the stored text does not read as an instant.
// A plain value, copied freely between threads.
struct TrashedRecipe {
    QString id;
    QString title;
    QString imagePath;
    std::optional<QDateTime> deletedAt;

    bool operator==(const TrashedRecipe&) const = default;
};

} // namespace quillmere
