/*
 * Turns a flat list of rows, in which a mark in the notes makes a row a heading, into sections, a
 * display order, scaling names and step numbers. The grouping sees only flags and gives back
 * positions, so one rule serves both ingredients and steps, and the template in the header copies
 * the rows in by index. The fold and tick checks work on ids and sets the caller passes in, and
 * nothing is kept between calls.
 */
#include "services/recipe_view/recipe_sections.h"

namespace quillmere {

bool isSectionHeading(const std::optional<QString>& notes)
{
    return notes && *notes == u"__header__";
}

QList<SectionSpan> groupSectionSpans(const QList<bool>& headingFlags)
{
    QList<SectionSpan> sections;
    SectionSpan current;
    const auto close = [&] {
        if (current.heading || !current.items.isEmpty())
            sections.append(std::move(current));
        // A moved-from optional still counts as set, so without this reset the next section would
        // carry the old heading.
        current = {};
    };
    for (qsizetype i = 0; i < headingFlags.size(); ++i) {
        if (headingFlags.at(i)) {
            close();
            current.heading = i;
        } else {
            current.items.append(i);
        }
    }
    // No heading follows the last section to close it; for an empty list this adds nothing.
    close();
    return sections;
}

bool isSectionFolded(const std::optional<QString>& headingId, const QSet<QString>& folded)
{
    return headingId && folded.contains(*headingId);
}

bool isSectionAllTicked(const std::optional<QString>& headingId, const QStringList& itemIds,
    const QSet<QString>& ticked)
{
    // The loop below would pass a section without items as done, so the empty list is turned away
    // first.
    if (!headingId || itemIds.isEmpty())
        return false;
    for (const QString& id : itemIds) {
        if (!ticked.contains(id))
            return false;
    }
    return true;
}

QList<Ingredient> ingredientsInDisplayOrder(const QList<Ingredient>& rows, const IngredientLinksMap& links)
{
    if (links.isEmpty())
        return rows;
    QList<Ingredient> linked;
    QList<Ingredient> others;
    for (const Ingredient& row : rows)
        (links.contains(row.id) ? linked : others).append(row);
    return linked + others;
}

QStringList ingredientNamesForScaling(const QList<Ingredient>& rows)
{
    QStringList names;
    for (const Ingredient& row : rows) {
        if (!isSectionHeading(row.notes))
            names.append(row.name);
    }
    return names;
}

// Flags false, false, true, false give 1, 2, none, 1.
QList<std::optional<int>> stepNumbersRestartingAfterHeadings(const QList<bool>& headingFlags)
{
    QList<std::optional<int>> numbers;
    numbers.reserve(headingFlags.size());
    int next = 1;
    for (bool heading : headingFlags) {
        if (heading) {
            numbers.append(std::nullopt);
            next = 1;
        } else {
            numbers.append(next++);
        }
    }
    return numbers;
}

} // namespace quillmere
