#include "services/recipe_file_importers/mela_recipe.h"

#include "services/import/text/structured_text_parser.h"
#include "services/recipe_file_importers/paprika_recipe.h"
#include "services/recipe_file_importers/recipe_json_fields.h"
#include "utils/json_text_form.h"

namespace quillmere {

namespace {

// A leading run of digits, a "." and any white space: the step numbers of the "---" layout.
QString withoutStepNumber(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i] >= u'0' && line[i] <= u'9')
        ++i;
    if (i == 0 || i >= line.size() || line[i] != u'.')
        return line;
    ++i;
    while (i < line.size() && line[i].isSpace())
        ++i;
    return line.sliced(i);
}

void readMelaDividedText(const QString& text, QStringList& ingredients, QStringList& instructions)
{
    const QStringList pieces = text.split(QStringLiteral("---"));
    for (const QStringView line : QStringView(pieces.first()).split(u'\n')) {
        const QString trimmed = line.trimmed().toString();
        if (trimmed.isEmpty() || trimmed == u"-")
            continue;
        ingredients.append(trimmed.startsWith(u"- ") ? trimmed.sliced(2) : trimmed);
    }
    const QString steps = pieces.mid(1).join(u'\n');
    for (const QString& line : RecipeJsonFields::lines(steps))
        instructions.append(withoutStepNumber(line));
}

} // namespace

ImportedRecipe parseMelaRecipe(const Json& object)
{
    using F = RecipeJsonFields;
    const QString text = F::text(object, "text").value_or(QString());
    const std::optional<QString> ingredientText = F::text(object, "ingredients");
    const std::optional<QString> instructionText = F::text(object, "instructions");
    const bool hasLists = ingredientText || instructionText;
    QStringList ingredients;
    QStringList instructions;
    std::optional<QString> description;
    if (hasLists) {
        ingredients = F::lines(ingredientText.value_or(QString()));
        instructions = F::lines(instructionText.value_or(QString()));
        if (!text.trimmed().isEmpty())
            description = text;
    } else if (text.contains(QStringLiteral("---"))) {
        readMelaDividedText(text, ingredients, instructions);
    } else {
        const ImportedRecipe parsed = StructuredTextParser::parseStructuredText(text);
        ingredients = parsed.ingredients;
        instructions = parsed.instructions;
    }
    std::optional<QString> image;
    const auto images = object.find("images");
    if (images != object.end() && images->is_array() && !images->empty() && !images->front().is_null())
        image = jsonTextForm(images->front());
    const auto categories = object.find("categories");
    const QStringList tags = categories != object.end() && categories->is_array() ? F::listOrLines(object, "categories") : QStringList();
    const std::optional<QString> prep = F::text(object, "prepTime");
    const std::optional<QString> cook = F::text(object, "cookTime");
    return ImportedRecipe(F::text(object, "title").value_or(QStringLiteral("Mela Recipe")), ingredients, instructions,
        {.description = description,
         .imageData = image,
         .prepTimeMinutes = prep ? parsePaprikaTime(*prep) : std::nullopt,
         .cookTimeMinutes = cook ? parsePaprikaTime(*cook) : std::nullopt,
         .servings = F::text(object, "yield"),
         .sourceUrl = F::text(object, "link"),
         .notes = F::text(object, "notes"),
         .tags = tags.isEmpty() ? std::nullopt : std::optional(tags),
         .sourceApp = QStringLiteral("mela")});
}

} // namespace quillmere
