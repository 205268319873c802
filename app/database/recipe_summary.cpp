/*
 * Turns recipes into the short form that lists read, either from a whole Recipe in memory or from
 * a result row. Both ways, and the SELECT list, walk one tuple of column entries, so names,
 * positions and fields stay in step. For a result, indexesIn finds the positions once and fromRow
 * then uses them for each row, so the indexes must come from the same result's columns.
 */
#include "database/recipe_summary.h"

#include "database/sql_value.h"

namespace quillmere {

namespace {

// Both member pointers share one Value, so pairing fields of different types does not compile.
template <typename Value>
struct SummaryColumn {
    const char* sql;
    Value Recipe::*from;
    Value RecipeSummary::*to;
};

// The one list of what a summary carries: its column, the row's field and its own.
const auto& summaryColumns()
{
    // A new summary field needs an entry here and a larger Indexes in the header.
    static const auto columns = std::make_tuple(
        SummaryColumn<QString>{"id", &Recipe::id, &RecipeSummary::id},
        SummaryColumn<QString>{"cookbook_id", &Recipe::cookbookId, &RecipeSummary::cookbookId},
        SummaryColumn<QString>{"title", &Recipe::title, &RecipeSummary::title},
        SummaryColumn<std::optional<QString>>{"description", &Recipe::description, &RecipeSummary::description},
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

// The unnamed pointer is never read: it only picks the overload by the target field's type, as a
// return type alone cannot.
std::optional<QString> readColumn(const SqlValue& value, std::optional<QString>*) { return sqlconv::readText(value); }
std::optional<qint64> readColumn(const SqlValue& value, std::optional<qint64>*) { return sqlconv::readInteger(value); }
std::optional<QDateTime> readColumn(const SqlValue& value, std::optional<QDateTime>*) { return sqlconv::readDateTime(value); }
QString readColumn(const SqlValue& value, QString*) { return sqlconv::readText(value).value_or(QString()); }
bool readColumn(const SqlValue& value, bool*) { return sqlconv::readBoolean(value).value_or(false); }
QDateTime readColumn(const SqlValue& value, QDateTime*) { return sqlconv::readDateTime(value).value_or(QDateTime()); }

constexpr std::size_t k_columnCount = std::tuple_size_v<std::decay_t<decltype(summaryColumns())>>;
// Guards the unchecked indexes[i++] in indexesIn and fromRow: an eighteenth entry without a larger
// array would run past its 17 slots.
static_assert(k_columnCount == std::tuple_size_v<RecipeSummary::Indexes>);

} // namespace

RecipeSummary::Indexes RecipeSummary::indexesIn(const ResultColumns& columns, QStringView prefix)
{
    Indexes indexes{};
    std::size_t i = 0;
    // The comma fold runs left to right, so slots follow the tuple: id gets 0, cookbook_id 1,
    // updated_at 16. A column the result lacks stores -1.
    std::apply([&](const auto&... column) { ((indexes[i++] = columns.indexOf(column.sql, prefix)), ...); },
        summaryColumns());
    return indexes;
}

// A list reads what it can: a required column read as NULL shows as empty rather than failing
// the whole list.
RecipeSummary RecipeSummary::fromRow(const ResultRow& row, const Indexes& indexes)
{
    RecipeSummary summary;
    std::size_t i = 0;
    // Walks the tuple in the same order as indexesIn, so i meets each column's own slot. A slot of
    // -1 makes row.at give a NULL value, so a missing column reads like a NULL one.
    std::apply([&](const auto&... column) {
        ((summary.*column.to = readColumn(row.at(indexes[i++]), &(summary.*column.to))), ...);
    }, summaryColumns());
    return summary;
}

QString RecipeSummary::selectList()
{
    return columnNames().join(QStringLiteral(", "));
}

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
    // An empty local path counts as none: with imagePath empty and imageServerPath a/b.jpg the
    // answer is a/b.jpg. With neither set it is an empty string.
    if (imagePath && !imagePath->isEmpty())
        return *imagePath;
    return imageServerPath.value_or(QString());
}

} // namespace quillmere
