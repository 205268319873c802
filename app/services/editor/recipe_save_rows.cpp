/*
 * Turns the editor's content and an already settled picture into the rows of one save, without
 * touching the database. The recipe id has to be settled first, since the recipe row and the ids
 * of new lines and steps are built on it. Fields are trimmed and blank ones become none. Lines and
 * steps that came from stored rows carry over what the editor does not show, so saving without an
 * edit keeps those columns.
 */
#include "services/editor/recipe_save_rows.h"

#include <QSet>

#include "services/editor/editor_ingredient_line.h"
#include "services/ingredients/ingredient_names.h"
#include "utils/id_stamps.h"
#include "utils/js_string.h"

namespace quillmere {

namespace {

// A heading has no column of its own: ingredient and step rows mark it with this text in their
// notes.
const QString kSaveRowsHeaderNotes = QStringLiteral("__header__");

std::optional<QString> trimmedOrNone(QStringView text)
{
    QString trimmed = jsTrim(text);
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(std::move(trimmed));
}

std::optional<QString> noneIfEmpty(const std::optional<QString>& text)
{
    // A value that is present but empty is stored as none, so both forms of "nothing chosen" end
    // up the same.
    return text && !text->isEmpty() ? text : std::nullopt;
}

std::optional<QString> nutritionText(const EditorContent& content)
{
    // A JSON null, an array or an object without keys is stored as none, not as text.
    if (!content.nutrition || !content.nutrition->is_object() || content.nutrition->empty())
        return std::nullopt;
    return writeJsonText(*content.nutrition);
}

QString freshLineId(const QString& recipeId, qsizetype position, const QSet<QString>& used, IdStamps& ids)
{
    QString id;
    // Another stamp is taken while the id belongs to a row built earlier in this save, so the loop
    // relies on nextMicros moving on.
    do {
        id = QStringLiteral("%1_ing_%2_%3").arg(recipeId).arg(position).arg(ids.nextMicros());
    } while (used.contains(id));
    return id;
}

Ingredient ingredientRow(const EditorLine& line, const QString& recipeId, qsizetype position)
{
    Ingredient row;
    row.recipeId = recipeId;
    row.sortOrder = position;
    // A heading is never split, so its amount and unit stay none even when its text begins with a
    // number.
    if (line.isHeader) {
        row.name = boundedIngredientName(jsTrim(line.text));
        row.notes = kSaveRowsHeaderNotes;
    } else if (line.isUnchangedFromStored()) {
        // Re-splitting the shown text would lose what the editor's split cannot tell apart.
        const Ingredient& stored = *line.storedRow();
        row.amount = stored.amount;
        row.unit = stored.unit;
        row.name = stored.name;
        row.notes = stored.notes;
    } else {
        EditorIngredientParts parts = parseEditorIngredientLine(line.text);
        row.amount = std::move(parts.amount);
        row.unit = std::move(parts.unit);
        row.name = boundedIngredientName(parts.name);
        row.notes = std::move(parts.notes);
    }
    return row;
}

Step stepRow(const EditableStep& step, const EditorContent& content, const QString& recipeId, qsizetype position)
{
    Step row;
    row.id = QStringLiteral("%1_step_%2").arg(recipeId).arg(position);
    row.recipeId = recipeId;
    row.sortOrder = position;
    row.instruction = jsTrim(step.text);
    const std::optional<Step>& stored = step.storedRow();
    if (stored) {
        // The editor shows neither; dropping them would lose them on every save.
        row.durationMinutes = stored->durationMinutes;
        // A heading turned into a plain step must not take the old marker along, or it would be
        // stored as a heading again.
        if (stored->notes != kSaveRowsHeaderNotes)
            row.notes = stored->notes;
    }
    if (step.isHeader) {
        row.notes = kSaveRowsHeaderNotes;
    } else if (step.imagePath && !step.imagePath->isEmpty()) {
        // A key the editor knows for this path wins. The stored key is used only while the path is
        // still the stored one, so a replaced photo without a key gets none instead of the old
        // photo's key.
        row.imagePath = step.imagePath;
        if (const auto key = content.stepPhotoServerKeys.constFind(*step.imagePath);
            key != content.stepPhotoServerKeys.constEnd())
            row.imageServerPath = *key;
        else if (stored && stored->imagePath == step.imagePath)
            row.imageServerPath = stored->imageServerPath;
    }
    return row;
}

} // namespace

QString saveRecipeId(const EditorContent& content, IdStamps& ids)
{
    return content.recipeId ? *content.recipeId : ids.nextId(QStringLiteral("recipe_"));
}

bool pictureChanged(const EditorContent& content)
{
    return !content.isEditing() || content.picturePath != content.loadedPicturePath;
}

std::optional<qint64> readWholeMinutes(QStringView text)
{
    const QString trimmed = jsTrim(text);
    qsizetype start = trimmed.startsWith(u'+') || trimmed.startsWith(u'-') ? 1 : 0;
    // Nothing at all and a lone sign both stop here, as no digit is left to read.
    if (start == trimmed.size())
        return std::nullopt;
    for (qsizetype i = start; i < trimmed.size(); ++i) {
        if (trimmed.at(i) < u'0' || trimmed.at(i) > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // Only ASCII digits get this far, so the conversion can fail only on a number too large for 64
    // bits. " +15 " gives 15, while "1.5" and "15 min" were turned away above.
    const qint64 minutes = trimmed.toLongLong(&ok);
    return ok ? std::optional<qint64>(minutes) : std::nullopt;
}

RecipeSaveRows buildRecipeSaveRows(const EditorContent& content, const QString& recipeId,
    const SavePicture& picture, const QDateTime& now, IdStamps& ids)
{
    RecipeSaveRows rows;
    rows.recipeId = recipeId;
    rows.isNew = !content.isEditing();

    RecipesCompanion& recipe = rows.recipe;
    if (rows.isNew) {
        recipe.id = recipeId;
        // The fallback covers an absent id only. RecipeSaveWriter checks the plan's newCookbookId
        // and not this column, so both must name the same cookbook.
        recipe.cookbookId = content.cookbookId.value_or(QStringLiteral("starter"));
        recipe.lastViewedAt = std::optional<QDateTime>(now);
        recipe.imageServerPath = picture.changed ? picture.serverKey : std::nullopt;
    } else {
        recipe.updatedAt = now;
        // With an unchanged picture the column stays absent, and the update leaves the stored
        // server key alone.
        if (picture.changed)
            recipe.imageServerPath = picture.serverKey;
    }
    recipe.title = jsTrim(content.title);
    recipe.description = trimmedOrNone(content.description);
    recipe.servings = trimmedOrNone(content.servings);
    recipe.prepTimeMinutes = readWholeMinutes(content.prepMinutes);
    recipe.cookTimeMinutes = readWholeMinutes(content.cookMinutes);
    recipe.sourceUrl = trimmedOrNone(content.sourceUrl);
    recipe.imagePath = picture.path;
    recipe.courseId = noneIfEmpty(content.courseId);
    recipe.categoryId = noneIfEmpty(content.categoryIds);
    recipe.rating = std::optional<qint64>(content.rating);
    recipe.notes = trimmedOrNone(content.notes);
    recipe.nutritionJson = nutritionText(content);

    QSet<QString> usedIds;
    for (qsizetype i = 0; i < content.lines.size(); ++i) {
        const EditorLine& line = content.lines.at(i);
        if (jsTrim(line.text).isEmpty())
            continue;
        // The position is the index in the editor's list, not in the rows built so far: lines
        // "salt", "", "oil" get sort orders 0 and 2.
        Ingredient row = ingredientRow(line, recipeId, i);
        // Of two lines sharing an id the first keeps it, and the second, say at index 2, becomes
        // "<rid>_ing_2_<µs>".
        row.id = line.id.isEmpty() || usedIds.contains(line.id) ? freshLineId(recipeId, i, usedIds, ids) : line.id;
        usedIds.insert(row.id);
        rows.ingredients.append(std::move(row));
    }
    for (qsizetype i = 0; i < content.steps.size(); ++i) {
        const EditableStep& step = content.steps.at(i);
        if (!jsTrim(step.text).isEmpty())
            rows.steps.append(stepRow(step, content, recipeId, i));
    }
    return rows;
}

} // namespace quillmere
