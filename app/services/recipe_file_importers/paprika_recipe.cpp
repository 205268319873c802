#include "services/recipe_file_importers/paprika_recipe.h"

#include "services/recipe_file_importers/duration_words.h"
#include "services/recipe_file_importers/recipe_json_fields.h"

namespace quillmere {

std::optional<int> parsePaprikaTime(QStringView text)
{
    const QString lower = text.trimmed().toString().toLower();
    if (lower.isEmpty())
        return std::nullopt;
    const qint64 hours = DurationWords::numberBefore(lower, {u"hr", u"hour"}).value_or(0);
    const qint64 minutes = DurationWords::numberBefore(lower, {u"min", u"minute"}).value_or(0);
    qint64 sum = DurationWords::combine(hours, 60, minutes);
    if (sum == 0)
        sum = DurationWords::wholeNumber(lower).value_or(0);
    if (sum <= 0)
        return std::nullopt;
    return DurationWords::minutes(sum);
}

ImportedRecipe parsePaprikaRecipe(const Json& object)
{
    using F = RecipeJsonFields;
    std::optional<QString> title = F::text(object, "name");
    if (!title)
        title = F::text(object, "title");
    std::optional<QString> source = F::text(object, "source");
    if (!source)
        source = F::text(object, "source_url");
    const std::optional<QString> prep = F::text(object, "prep_time");
    const std::optional<QString> cook = F::text(object, "cook_time");
    // The real exports write "categories" as a JSON array; older ones as lines of text.
    QStringList tags = F::listOrLines(object, "categories");
    ImportedRecipe recipe(title ? title->trimmed() : QStringLiteral("Paprika Recipe"),
        F::lines(F::text(object, "ingredients").value_or(QString())),
        F::lines(F::text(object, "directions").value_or(QString())),
        {.description = F::text(object, "description"),
         .imageUrl = F::text(object, "image_url"),
         .imageData = F::text(object, "photo_data"),
         .prepTimeMinutes = prep ? parsePaprikaTime(*prep) : std::nullopt,
         .cookTimeMinutes = cook ? parsePaprikaTime(*cook) : std::nullopt,
         .servings = F::text(object, "servings"),
         .sourceUrl = source,
         .notes = F::text(object, "notes"),
         .tags = tags.isEmpty() ? std::nullopt : std::optional(tags),
         .sourceApp = QStringLiteral("paprika")});
    return recipe;
}

} // namespace quillmere
