#include "database/recipe_summary.h"

namespace quillmere {

namespace {

template <typename Value>
struct SummaryColumn {
    const char* sql;
    Value Recipe::*from;
    Value RecipeSummary::*to;
};

// The one list of what a summary carries: its column, the row's field and its own.
const auto& summaryColumns()
{
    static const auto columns = std::make_tuple(
        SummaryColumn<QString>{"id", &Recipe::id, &RecipeSummary::id},
        SummaryColumn<QString>{"cookbook_id", &Recipe::cookbookId, &RecipeSummary::cookbookId},
        SummaryColumn<QString>{"title", &Recipe::title, &RecipeSummary::title},
        SummaryColumn<std::optional<QString>>{"servings", &Recipe::servings, &RecipeSummary::servings},
        SummaryColumn<std::optional<qint64>>{"prep_time_minutes", &Recipe::prepTimeMinutes, &RecipeSummary::prepTimeMinutes},
        SummaryColumn<std::optional<qint64>>{"cook_time_minutes", &Recipe::cookTimeMinutes, &RecipeSummary::cookTimeMinutes},
        SummaryColumn<std::optional<QString>>{"image_path", &Recipe::imagePath, &RecipeSummary::imagePath},
        SummaryColumn<std::optional<QString>>{"image_server_path", &Recipe::imageServerPath, &RecipeSummary::imageServerPath},
        SummaryColumn<std::optional<QString>>{"course_id", &Recipe::courseId, &RecipeSummary::courseId},
        SummaryColumn<std::optional<QString>>{"category_id", &Recipe::categoryId, &RecipeSummary::categoryId},
        SummaryColumn<std::optional<qint64>>{"rating", &Recipe::rating, &RecipeSummary::rating},
        SummaryColumn<bool>{"is_favorite", &Recipe::isFavorite, &RecipeSummary::isFavorite},
        SummaryColumn<bool>{"is_pinned", &Recipe::isPinned, &RecipeSummary::isPinned},
        SummaryColumn<std::optional<QDateTime>>{"last_viewed_at", &Recipe::lastViewedAt, &RecipeSummary::lastViewedAt},
        SummaryColumn<QDateTime>{"created_at", &Recipe::createdAt, &RecipeSummary::createdAt},
        SummaryColumn<QDateTime>{"updated_at", &Recipe::updatedAt, &RecipeSummary::updatedAt});
    return columns;
}

} // namespace

RecipeSummary RecipeSummary::fromRecipe(const Recipe& recipe)
{
    RecipeSummary summary;
    std::apply([&](const auto&... column) { ((summary.*column.to = recipe.*column.from), ...); }, summaryColumns());
    return summary;
}

QList<RecipeSummary> RecipeSummary::fromRecipes(const QList<Recipe>& recipes)
{
    QList<RecipeSummary> summaries;
    summaries.reserve(recipes.size());
    for (const Recipe& recipe : recipes)
        summaries.append(fromRecipe(recipe));
    return summaries;
}

QStringList RecipeSummary::columnNames()
{
    QStringList names;
    std::apply([&](const auto&... column) { (names.append(QString::fromLatin1(column.sql)), ...); }, summaryColumns());
    return names;
}

QString RecipeSummary::pictureReference() const
{
    if (imagePath && !imagePath->isEmpty())
        return *imagePath;
    return imageServerPath.value_or(QString());
}

} // namespace quillmere
