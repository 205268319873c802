#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

#include "database/schema_rows.h"

namespace quillmere {

class IdStamps;

// A colour the create-tag dialog offers, stored as its "#RRGGBB" text.
struct TagSwatch {
    const char* name;
    quint32 argb;
};

// The rules of the tag field and the tag sheet, apart from their views: which tags the sheet
// lists for a query, when it offers to create one, the dialog's colours and icons and the row
// a creation writes. Pure functions, any thread.
class TagChoices {
public:
    // The 14 swatches in the dialog's order; blue is chosen when it opens.
    static const QList<TagSwatch>& swatches();
    static constexpr qsizetype defaultSwatch = 5;
    // The 18 icons in the dialog's order (several carry U+FE0F).
    static const QStringList& icons();

    // The sheet's query: the search text lower-cased, blanks kept.
    static QString searchQuery(QStringView text) { return text.toString().toLower(); }
    // The tags (already in sort order) whose lower-cased name contains the query.
    static QList<Tag> filter(const QList<Tag>& tags, const QString& query);
    // The create row shows for a query that no tag's lower-cased name equals, blanks and all.
    static bool offersCreate(const QList<Tag>& tags, const QString& query);

    // "#" and six upper-case hexadecimal digits, alpha left out.
    static QString colorText(const QColor& color);
    // The row the dialog's Add writes: "tag_<ms>", the trimmed name with its case, the colour
    // text, the icon or none. None while the trimmed name is empty (Add does nothing).
    static std::optional<TagsCompanion> newTagRow(QStringView name, const QString& colorText,
        const std::optional<QString>& icon, IdStamps& ids);

    // The field's chips: the chosen tags in the list's order (not the order of choosing); chosen
    // ids without a tag row show no chip.
    static QList<Tag> chosenChips(const QList<Tag>& tags, const QStringList& chosenIds);
};

// The field's chosen tag ids in the order they were chosen; what it reports after every change.
// Choosing an id again after removing it puts it last.
class TagSelection {
public:
    explicit TagSelection(const QStringList& initial = {});

    void choose(const QString& id);
    void remove(const QString& id);
    void setChosen(const QString& id, bool chosen) { chosen ? choose(id) : remove(id); }
    bool contains(const QString& id) const { return m_ids.contains(id); }
    const QStringList& ids() const { return m_ids; }

private:
    QStringList m_ids;
};

} // namespace quillmere
