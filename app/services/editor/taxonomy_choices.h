#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

#include "database/custom_taxonomy_dao.h"
#include "utils/js_string.h"

namespace quillmere {

class IdStamps;
class TaxonomyTranslator;

// One row, chip or field value of the course and category pickers.
struct TaxonomyItem {
    QString id;
    QString name;
    QString emoji;
    // Custom rows, and ids that resolve to nothing.
    bool isCustom = false;

    bool operator==(const TaxonomyItem&) const = default;
};

// The rules of the course and category pickers, apart from their sheets: which items they list
// and find, when they offer to create one, how the category field's comma list reads, and the
// custom row a creation writes. Pure functions, any thread.
class TaxonomyChoices {
public:
    // The built-in entries in the table's order (names as the table holds them).
    static QList<TaxonomyItem> builtInItems(TaxonomyKind kind);
    // The item as a picker shows it: a built-in entry named in the translator's language, the
    // user's own entries as typed.
    static TaxonomyItem shown(TaxonomyKind kind, TaxonomyItem item, const TaxonomyTranslator& translator);
    template <TaxonomyKind K>
    static TaxonomyItem customItem(const TaxonomyRow<K>& row)
    {
        return TaxonomyItem {row.id, row.name, row.emoji, true};
    }

    // The items whose lower-cased name contains the search text lower-cased, then trimmed.
    static QList<TaxonomyItem> filter(const QList<TaxonomyItem>& items, QStringView searchText);
    // The create row shows for a trimmed text that no loaded item is named, ignoring case.
    static bool offersCreate(const QList<TaxonomyItem>& allItems, QStringView searchText);

    // The category ids of the comma list: empty pieces dropped, pieces not trimmed.
    static QStringList readCategoryIds(const std::optional<QString>& categoryIds);
    // None for no ids.
    static std::optional<QString> joinCategoryIds(const QStringList& ids);

    // A field's item for an id: built-in, the custom row (found in any cookbook), or the id
    // itself with the kind's default emoji, marked custom. None for no id.
    static std::optional<TaxonomyItem> resolve(TaxonomyKind kind, const QString& id,
        const std::optional<TaxonomyItem>& customRow);
    // A chip of the category sheet: the loaded item's emoji and name, else the label emoji and the id.
    static QString categoryChipLabel(const QList<TaxonomyItem>& allItems, const QString& id);

    // The emoji offered for a new entry's name (the keyword table, then the label emoji).
    static QString suggestedEmoji(QStringView name);
    static QString defaultEmoji(TaxonomyKind kind);

    // The row a creation writes: "custom_course_<ms>" or "custom_category_<ms>", the trimmed
    // name with its case, the suggested emoji, in the current cookbook or "starter".
    template <TaxonomyKind K>
    static TaxonomyCompanion<K> newRow(QStringView searchText, const std::optional<QString>& cookbookId, IdStamps& ids);
    // The notice when the cookbook already has that name: Course "Soup" already exists.
    static QString alreadyExistsMessage(TaxonomyKind kind, QStringView name);

private:
    static QString newRowId(TaxonomyKind kind, IdStamps& ids);
};

template <TaxonomyKind K>
TaxonomyCompanion<K> TaxonomyChoices::newRow(QStringView searchText, const std::optional<QString>& cookbookId, IdStamps& ids)
{
    const QString name = jsTrim(searchText);
    TaxonomyCompanion<K> row = TaxonomyCompanion<K>::insert(newRowId(K, ids),
        cookbookId.value_or(QStringLiteral("starter")), name);
    row.emoji = suggestedEmoji(name);
    return row;
}

} // namespace quillmere
