#pragma once

#include "database/result_set.h"
#include "database/schema_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <tuple>

namespace quillmere {

// What the library's cards, filters and sorts read of a recipe: no notes, ingredients or
// nutrition, so a list holds little and a summary is never written back as a whole recipe. The
// description is here only because the list's text filter searches it. A plain value, copied
// freely between threads; read straight from a statement by queryRows.
struct RecipeSummary {
    QString id;
    QString cookbookId;
    QString title;
    std::optional<QString> description;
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
    // The same joined for a SELECT list.
    static QString selectList();

    // Reading rows of a statement that selects the columns above (SqliteConnection::queryRows).
    using Indexes = std::array<int, 17>;
    static Indexes indexesIn(const ResultColumns& columns, QStringView prefix = {});
    static RecipeSummary fromRow(const ResultRow& row, const Indexes& indexes);

    // The stored picture reference: the local file or address, else the server key.
    QString pictureReference() const;

    bool operator==(const RecipeSummary&) const = default;
};

} // namespace quillmere
