#pragma once

#include "database/schema_rows.h"
#include "utils/json.h"

#include <QList>
#include <QString>

namespace quillmere {

// One line of the enhance screen's comparison: a whole ingredient or step, as text.
struct DiffLine {
    bool heading = false;
    QString text;

    bool operator==(const DiffLine&) const = default;
};

enum class DiffKind { same, add, remove };

struct DiffOp {
    QString text;
    bool heading = false;
    DiffKind kind = DiffKind::same;

    bool operator==(const DiffOp&) const = default;
};

struct LineDiffResult {
    // The lookup table would pass kMaxLineDiffCells: no rows, and the view says it is too large.
    bool tooLarge = false;
    QList<DiffOp> ops;
};

// The table holds (old + 1) × (new + 1) counts; a paste beyond this many is refused rather than
// allowed to take the memory of the machine.
inline constexpr qint64 kMaxLineDiffCells = 1'000'000;

// Longest-common-subsequence diff of whole lines, compared by exact text (the heading flags are
// not compared; a kept line takes the new line's flag). On a tie the old line is removed first,
// so a changed line shows as removed directly before its replacement. Pure, any thread.
LineDiffResult lineDiff(const QList<DiffLine>& oldLines, const QList<DiffLine>& newLines);

// "2 cups flour": amount and unit each trimmed and joined when present, then the name as it is;
// a heading is its name alone.
DiffLine ingredientDiffLine(bool heading, const QString& name, const QString& amount, const QString& unit);
// A step's instruction, trimmed.
DiffLine stepDiffLine(bool heading, const QString& instruction);

// The lines of stored rows (headings by the "__header__" notes).
QList<DiffLine> ingredientDiffLines(const QList<Ingredient>& rows);
QList<DiffLine> stepDiffLines(const QList<Step>& rows);

// The lines of an assistant's answer: its "ingredients" or "steps" array of objects, headings by
// isEnhanceHeaderNote; a missing member counts as empty and an entry that is no object as all
// empty.
QList<DiffLine> enhancedIngredientDiffLines(const Json& ingredients);
QList<DiffLine> enhancedStepDiffLines(const Json& steps);

} // namespace quillmere
