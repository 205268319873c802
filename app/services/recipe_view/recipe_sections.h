#pragma once

#include "database/ingredient_links_map.h"
#include "database/schema_rows.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// Ingredient and step rows whose notes hold this mark are section headings, not items.
bool isSectionHeading(const std::optional<QString>& notes);

// One section as positions into the row list it came from.
struct SectionSpan {
    std::optional<qsizetype> heading;
    QList<qsizetype> items;

    bool operator==(const SectionSpan&) const = default;
};

// The one grouping of ingredient and step rows into sections: a heading closes the current
// section only when that section has a heading or an item, so rows before the first heading
// form a section only when there are some, and a heading with nothing under it stays a section.
QList<SectionSpan> groupSectionSpans(const QList<bool>& headingFlags);

// A section of rows of one kind (Ingredient or Step): its heading row, if any, and its items.
template <typename Row>
struct RecipeSection {
    std::optional<Row> heading;
    QList<Row> items;

    std::optional<QString> headingId() const
    {
        return heading ? std::optional<QString>(heading->id) : std::nullopt;
    }
    QStringList itemIds() const;
};

template <typename Row>
QStringList RecipeSection<Row>::itemIds() const
{
    QStringList ids;
    ids.reserve(items.size());
    for (const Row& row : items)
        ids.append(row.id);
    return ids;
}

template <typename Row>
QList<RecipeSection<Row>> groupIntoSections(const QList<Row>& rows)
{
    QList<bool> flags;
    flags.reserve(rows.size());
    for (const Row& row : rows)
        flags.append(isSectionHeading(row.notes));
    QList<RecipeSection<Row>> sections;
    for (const SectionSpan& span : groupSectionSpans(flags)) {
        RecipeSection<Row> section;
        if (span.heading)
            section.heading = rows.at(*span.heading);
        for (qsizetype index : span.items)
            section.items.append(rows.at(index));
        sections.append(std::move(section));
    }
    return sections;
}

// Folded only when the section has a heading and that heading's id is in the folded set.
bool isSectionFolded(const std::optional<QString>& headingId, const QSet<QString>& folded);

// Done only for a headed section with at least one item, every one of them ticked.
bool isSectionAllTicked(const std::optional<QString>& headingId, const QStringList& itemIds,
    const QSet<QString>& ticked);

// The recipe screen's ingredient order: without links the rows as loaded; with links the linked
// rows first, then the others (headings included), each group in loaded order.
QList<Ingredient> ingredientsInDisplayOrder(const QList<Ingredient>& rows, const IngredientLinksMap& links);

// The names of the rows that are not headings, in loaded order: what step texts are scaled by.
QStringList ingredientNamesForScaling(const QList<Ingredient>& rows);

// Numbers for a flat list of steps: headings get none, and counting starts at 1 at the top and
// again after each heading.
QList<std::optional<int>> stepNumbersRestartingAfterHeadings(const QList<bool>& headingFlags);

} // namespace quillmere
