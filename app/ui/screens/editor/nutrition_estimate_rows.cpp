/*
 * Flattens the editor's lines into ingredient rows for the estimate, in the order they stand,
 * without touching the editor's content.
 */
#include "ui/screens/editor/nutrition_estimate_rows.h"

#include "services/editor/editor_ingredient_line.h"
#include "utils/js_string.h"

namespace quillmere {

QList<Ingredient> nutritionEstimateRows(const EditorContent& content)
{
    QList<Ingredient> rows;
    for (const EditorLine& line : content.lines) {
        // Trimmed first, so a line of blanks counts as empty and the parser sees no outer blanks.
        const QString text = jsTrim(line.text);
        if (line.isHeader || text.isEmpty())
            continue;
        EditorIngredientParts parts = parseEditorIngredientLine(text);
        Ingredient row;
        // The row keeps the line's own id, so it can be traced back to it.
        row.id = line.id;
        row.recipeId = content.recipeId.value_or(QStringLiteral("new"));
        row.amount = std::move(parts.amount);
        row.unit = std::move(parts.unit);
        row.name = std::move(parts.name);
        row.notes = std::move(parts.notes);
        rows.append(std::move(row));
    }
    return rows;
}

QString nutritionEstimateServings(const EditorContent& content)
{
    return content.servings.isEmpty() ? QStringLiteral("1") : content.servings;
}

} // namespace quillmere
