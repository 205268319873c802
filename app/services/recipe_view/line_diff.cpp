/*
 * Compares two recipes line by line for the enhance screen. Stored rows and the assistant's JSON
 * are first turned into the same DiffLine form through shared builders, so equal content gives
 * equal text whichever side it came from. lineDiff then fills a table of common lengths from the
 * end and walks it from the start to emit the operations in reading order.
 */
#include "services/recipe_view/line_diff.h"

#include "services/recipe_view/enhance_answer.h"
#include "services/recipe_view/recipe_sections.h"
#include "utils/js_string.h"

#include <algorithm>
#include <vector>

namespace quillmere {

LineDiffResult lineDiff(const QList<DiffLine>& oldLines, const QList<DiffLine>& newLines)
{
    const qsizetype n = oldLines.size();
    const qsizetype m = newLines.size();
    LineDiffResult result;
    // Widened to qint64 before multiplying. 999 lines on each side need exactly 1,000,000 cells
    // and pass; 1,000 against 999 need 1,001,000 and are refused.
    if (qint64(n + 1) * qint64(m + 1) > kMaxLineDiffCells) {
        result.tooLarge = true;
        return result;
    }
    const qsizetype width = m + 1;
    // The extra row and column stay zero: they stand for a side with no lines left, so the fill
    // below needs no bounds checks.
    std::vector<int> table(std::size_t((n + 1) * width), 0);
    const auto cell = [&](qsizetype i, qsizetype j) -> int& { return table[std::size_t(i * width + j)]; };
    // A cell holds the longest common length of the old lines from i on and the new lines from j
    // on. It reads the cells below and to the right, so both loops must run backwards.
    for (qsizetype i = n - 1; i >= 0; --i) {
        for (qsizetype j = m - 1; j >= 0; --j) {
            cell(i, j) = oldLines[i].text == newLines[j].text ? cell(i + 1, j + 1) + 1
                                                              : std::max(cell(i + 1, j), cell(i, j + 1));
        }
    }
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n && j < m) {
        if (oldLines[i].text == newLines[j].text) {
            result.ops.append({newLines[j].text, newLines[j].heading, DiffKind::same});
            ++i;
            // On equal counts the removal goes first. Old A, B against new A, C keeps A, then
            // finds 0 on both sides, removes B and leaves C to the loop for the remaining new
            // lines.
            ++j;
        } else if (cell(i + 1, j) >= cell(i, j + 1)) {
            result.ops.append({oldLines[i].text, oldLines[i].heading, DiffKind::remove});
            ++i;
        } else {
            result.ops.append({newLines[j].text, newLines[j].heading, DiffKind::add});
            ++j;
        }
    }
    // The walk stops when one side runs out, so at most one of these two loops has lines left to
    // emit.
    for (; i < n; ++i)
        result.ops.append({oldLines[i].text, oldLines[i].heading, DiffKind::remove});
    for (; j < m; ++j)
        result.ops.append({newLines[j].text, newLines[j].heading, DiffKind::add});
    return result;
}

DiffLine ingredientDiffLine(bool heading, const QString& name, const QString& amount, const QString& unit)
{
    if (heading)
        return {true, name};
    QStringList prefix;
    // An empty part is skipped so that no double space appears: amount "2" with no unit and the
    // name "eggs" gives "2 eggs".
    for (const QString& part : {jsTrim(amount), jsTrim(unit)}) {
        if (!part.isEmpty())
            prefix.append(part);
    }
    if (prefix.isEmpty())
        return {false, name};
    return {false, prefix.join(u' ') + u' ' + name};
}

DiffLine stepDiffLine(bool heading, const QString& instruction)
{
    return {heading, jsTrim(instruction)};
}

QList<DiffLine> ingredientDiffLines(const QList<Ingredient>& rows)
{
    QList<DiffLine> lines;
    lines.reserve(rows.size());
    for (const Ingredient& row : rows) {
        lines.append(ingredientDiffLine(isSectionHeading(row.notes), row.name,
            row.amount.value_or(QString()), row.unit.value_or(QString())));
    }
    return lines;
}

QList<DiffLine> stepDiffLines(const QList<Step>& rows)
{
    QList<DiffLine> lines;
    lines.reserve(rows.size());
    for (const Step& row : rows)
        lines.append(stepDiffLine(isSectionHeading(row.notes), row.instruction));
    return lines;
}

QList<DiffLine> enhancedIngredientDiffLines(const Json& ingredients)
{
    QList<DiffLine> lines;
    // Checked first because looping over a JSON object would visit its member values as if they
    // were entries.
    if (!ingredients.is_array())
        return lines;
    for (const Json& entry : ingredients) {
        lines.append(ingredientDiffLine(isEnhanceHeadingEntry(entry), enhanceFieldText(entry, "name"),
            enhanceFieldText(entry, "amount"), enhanceFieldText(entry, "unit")));
    }
    return lines;
}

QList<DiffLine> enhancedStepDiffLines(const Json& steps)
{
    QList<DiffLine> lines;
    if (!steps.is_array())
        return lines;
    for (const Json& entry : steps)
        lines.append(stepDiffLine(isEnhanceHeadingEntry(entry), enhanceFieldText(entry, "instruction")));
    return lines;
}

} // namespace quillmere
