/*
 * Builds recipe rows for tests from plain UTF-8 strings, ingredients and steps alike passing
 * through one helper that splits off a leading '#' before the row is filled.
 */
#include "support/recipe_rows.h"

namespace quillmere::test {
namespace {

// The text without its heading mark, and whether it had one.
std::pair<QString, bool> headingText(const char* text)
{
    QString value = QString::fromUtf8(text);
    const bool heading = value.startsWith(u'#');
    // Only the first mark goes and nothing is trimmed: "##A" becomes "#A", and "# A" keeps its
    // space.
    if (heading)
        value.remove(0, 1);
    return {value, heading};
}

} // namespace

QList<Ingredient> ingredientRows(const std::vector<const char*>& names)
{
    QList<Ingredient> rows;
    for (const char* name : names) {
        const auto [text, heading] = headingText(name);
        Ingredient row;
        // The size before the append is the row's index, and headings use up a number too:
        // {"#Sauce", "Salt"} gives i0 and i1.
        row.id = QStringLiteral("i%1").arg(rows.size());
        row.name = text;
        if (heading)
            row.notes = QStringLiteral("__header__");
        rows.append(row);
    }
    return rows;
}

QList<Step> stepRows(const std::vector<const char*>& instructions)
{
    QList<Step> rows;
    for (const char* instruction : instructions) {
        const auto [text, heading] = headingText(instruction);
        Step row;
        row.id = QStringLiteral("s%1").arg(rows.size());
        row.instruction = text;
        if (heading)
            row.notes = QStringLiteral("__header__");
        rows.append(row);
    }
    return rows;
}

} // namespace quillmere::test
