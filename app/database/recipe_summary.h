#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <tuple>

namespace quillmere {

// What the library's cards, filters and sorts read of a recipe: no notes, description or
// nutrition, so a list holds little and a summary is never written back as a whole recipe.
// A plain value, copied freely between threads.
struct RecipeSummary {
    QString id;
    QString cookbookId;
    QString title;
    std::optional<QString> servings;
    std::optional<qint64> prepTimeMinutes;
    std::optional<qint64> cookTimeMinutes;
    std::optional<QString> imagePath;
    std::optional<QString> imageServerPath;
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
    std::optional<qint64> rating;
    bool isFavorite = false;
    bool isPinned = false;
    std::optional<QDateTime> lastViewedAt;
    QDateTime createdAt;
    QDateTime updatedAt;

    static RecipeSummary fromRecipe(const Recipe& recipe);
    static QList<RecipeSummary> fromRecipes(const QList<Recipe>& recipes);
    // The recipes table's columns a summary reads, in the order above.
    static QStringList columnNames();

    // The stored picture reference: the local file or address, else the server key.
    QString pictureReference() const;

    bool operator==(const RecipeSummary&) const = default;
};

} // namespace quillmere
