/*
 * Walks a backup's JSON from cookbooks to recipes to ingredients and steps, and builds one
 * ImportedRecipe per recipe object. readBytes() parses and hands over to read(), which goes down
 * the tree through readRecipes(), readRecipe() and ingredientLine(). The small helpers fetch one
 * member each and throw WrongKind when its kind does not fit. read() catches that, so a caller
 * gets either the full list or one error text. isOwnBackup() is a separate test that read() does
 * not repeat.
 */
#include "services/import/files/own_backup_reader.h"

#include "utils/json_text_form.h"
#include "utils/unicode_trim.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

namespace quillmere {

namespace {

constexpr std::string_view kHeaderMarker = "__header__";

// Thrown inside the reader only, so that one wrong kind anywhere ends the whole read.
struct WrongKind {
    QString text;
};

// Takes the zero-based index and names the recipe from one, so index 0 reads "Recipe 1: ".
QString where(qsizetype recipeIndex)
{
    return QStringLiteral("Recipe %1: ").arg(recipeIndex + 1);
}

// A member that is null counts as missing, which lets the callers test one pointer. The pointer
// leads into `object` and holds only while that value lives unchanged.
const Json* member(const Json& object, std::string_view key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Accepts every kind: a string gives its own characters without quotes, anything else its JSON
// text. Used where exports may hold a number or a string.
QString textOf(const Json& value)
{
    return value.is_string() ? jsonStringToQString(value) : jsonTextForm(value);
}

std::optional<QString> optionalText(const Json& object, std::string_view key, qsizetype index)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw WrongKind{where(index) + QStringLiteral("\"%1\" is not text").arg(QLatin1StringView(key))};
    return jsonStringToQString(*value);
}

// Only JSON integers pass: 30 is accepted, while 30.0 is stored as a floating-point number and
// refused like 30.5.
std::optional<int> optionalMinutes(const Json& object, std::string_view key, qsizetype index)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    const bool whole = value->is_number_integer();
    if (!whole)
        throw WrongKind{where(index) + QStringLiteral("\"%1\" is not a whole number").arg(QLatin1StringView(key))};
    // Clamped before the conversion to signed: 18446744073709551615 would otherwise become -1 and
    // pass the range test below. As 2^62 it still fits qint64 and is refused as out of range.
    const auto minutes = value->is_number_unsigned() ? qint64(std::min<quint64>(value->get<quint64>(), quint64(1) << 62))
                                                     : value->get<qint64>();
    if (minutes < std::numeric_limits<int>::min() || minutes > std::numeric_limits<int>::max())
        throw WrongKind{where(index) + QStringLiteral("\"%1\" is out of range").arg(QLatin1StringView(key))};
    return int(minutes);
}

// `owner` is the start of the error text, so the same check serves a recipe, a cookbook and the
// backup itself. Null means there is no list, which the callers treat as nothing to read.
const Json* optionalArray(const Json& object, std::string_view key, const QString& owner)
{
    const Json* value = member(object, key);
    if (value && !value->is_array())
        throw WrongKind{owner + QStringLiteral("\"%1\" is not a list").arg(QLatin1StringView(key))};
    return value;
}

// A value given whose text is not empty.
std::optional<QString> nonEmptyText(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    QString text = textOf(*value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Joins amount, unit, name and notes into one line: "2", "cups", "flour" and "sifted" give "2 cups
// flour (sifted)". Amount, unit and notes may be of any kind, but the name must be text.
QString ingredientLine(const Json& ingredient, qsizetype index)
{
    if (!ingredient.is_object())
        throw WrongKind{where(index) + QStringLiteral("an ingredient is not an object")};
    QStringList parts;
    if (std::optional<QString> amount = nonEmptyText(ingredient, "amount"))
        parts << *amount;
    if (std::optional<QString> unit = nonEmptyText(ingredient, "unit"))
        parts << *unit;
    parts << optionalText(ingredient, "name", index).value_or(QString());
    // The marker in the notes tags a section header; it is left out here, so such an entry becomes
    // its name without "(__header__)".
    if (const Json* notes = member(ingredient, "notes");
        notes && !(notes->is_string() && notes->get_ref<const std::string&>() == kHeaderMarker)) {
        if (QString text = textOf(*notes); !text.isEmpty())
            parts << u'(' + text + u')';
    }
    // A missing name still adds an empty part, so "2" and "cups" join to "2 cups " and the trim
    // removes the last space.
    return unicodeTrim(parts.join(u' '));
}

ImportedRecipe readRecipe(const Json& recipe, qsizetype index)
{
    if (!recipe.is_object())
        throw WrongKind{where(index) + QStringLiteral("the recipe is not an object")};
    QStringList lines;
    if (const Json* ingredients = optionalArray(recipe, "ingredients", where(index))) {
        lines.reserve(qsizetype(ingredients->size()));
        for (const Json& ingredient : *ingredients)
            lines << ingredientLine(ingredient, index);
    }
    QStringList steps;
    if (const Json* list = optionalArray(recipe, "steps", where(index))) {
        steps.reserve(qsizetype(list->size()));
        for (const Json& step : *list) {
            if (!step.is_object())
                throw WrongKind{where(index) + QStringLiteral("a step is not an object")};
            // Steps without text are dropped rather than kept as empty lines.
            QString text = optionalText(step, "instruction", index).value_or(QString());
            if (!text.isEmpty())
                steps << std::move(text);
        }
    }
    ImportedRecipe::Fields fields;
    fields.description = optionalText(recipe, "description", index);
    fields.imageData = optionalText(recipe, "imageBase64", index);
    fields.prepTimeMinutes = optionalMinutes(recipe, "prepTimeMinutes", index);
    fields.cookTimeMinutes = optionalMinutes(recipe, "cookTimeMinutes", index);
    // Servings go through textOf() instead of optionalText(), so a number is taken as readily as a
    // text such as "4-6".
    if (const Json* servings = member(recipe, "servings"))
        fields.servings = textOf(*servings);
    fields.sourceUrl = optionalText(recipe, "sourceUrl", index);
    fields.notes = optionalText(recipe, "notes", index);
    fields.suggestedCourse = optionalText(recipe, "courseId", index);
    fields.suggestedCategory = optionalText(recipe, "categoryId", index);
    // The default stands in for a missing or null title; a title given as an empty string stays
    // empty.
    QString title = optionalText(recipe, "title", index).value_or(QStringLiteral("Untitled"));
    return ImportedRecipe(std::move(title), std::move(lines), std::move(steps), std::move(fields));
}

void readRecipes(const Json& list, QList<ImportedRecipe>& out)
{
    // The index is the number of records read so far, taken before the append. It therefore runs
    // on across cookbooks: after a first cookbook of three recipes, an error in the next one's
    // first recipe names "Recipe 4".
    for (const Json& recipe : list)
        out << readRecipe(recipe, out.size());
}

} // namespace

// Tests for the presence of the keys alone, so a null value counts too and the lists are not
// looked into.
bool OwnBackupReader::isOwnBackup(const Json& value)
{
    return value.is_object() && value.contains("version") && (value.contains("cookbook") || value.contains("cookbooks"));
}

OwnBackupRead OwnBackupReader::read(const Json& backup)
{
    OwnBackupRead result;
    if (!backup.is_object()) {
        result.error = QStringLiteral("The backup is not a JSON object");
        return result;
    }
    try {
        // The presence of the key decides, not its value: with "cookbooks" null or empty the
        // result has no recipes and no error, and a top-level "recipes" is not consulted.
        if (backup.contains("cookbooks")) {
            if (const Json* cookbooks = optionalArray(backup, "cookbooks", {})) {
                for (const Json& cookbook : *cookbooks) {
                    if (!cookbook.is_object())
                        throw WrongKind{QStringLiteral("A cookbook is not an object")};
                    if (const Json* recipes = optionalArray(cookbook, "recipes", QStringLiteral("A cookbook's ")))
                        readRecipes(*recipes, result.recipes);
                }
            }
        } else if (const Json* recipes = optionalArray(backup, "recipes", {})) {
            readRecipes(*recipes, result.recipes);
        }
    } catch (const WrongKind& wrong) {
        // Records are appended straight to the result, so those read before the wrong kind must
        // go, or a refused backup would still carry some recipes.
        result.recipes.clear();
        result.error = wrong.text;
    }
    return result;
}

OwnBackupRead OwnBackupReader::readBytes(QByteArrayView utf8)
{
    JsonParseResult parsed = parseJson(utf8);
    if (!parsed.ok()) {
        OwnBackupRead result;
        result.error = parsed.error;
        return result;
    }
    return read(parsed.value);
}

} // namespace quillmere
