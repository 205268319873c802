/*
 * Flattens a shopping list into display rows: a label row followed by its items, group after
 * group, with checked items in a last group. build() picks grouping by section or by recipe, both
 * of which make rows through itemRow() and add them through appendGroup(). The parsed parts of an
 * item are cached by id in m_derived, which lives on between builds and is trimmed at the end of
 * build().
 */
#include "ui/screens/shopping/shopping_row_builder.h"

#include "data/ingredient_images.h"
#include "services/ingredients/ingredient_parser.h"
#include "services/shopping/shopping_aisle_order.h"

#include <algorithm>

namespace quillmere {

// A category stored on the item wins; a missing or empty one falls back to deriving it from the
// name and the user's mappings.
QString ShoppingRowBuilder::sectionKey(const ShoppingListItem& item, const IngredientCategoryMappings& userMappings)
{
    if (item.shoppingCategoryId && !item.shoppingCategoryId->isEmpty())
        return *item.shoppingCategoryId;
    return getShoppingCategory(item.name, userMappings);
}

// The cached entry counts only while name and note are unchanged, as everything in it is computed
// from those two. The reference points into the hash and may dangle after the next insertion, so
// copy what is needed before calling this again, as itemRow() does.
const ShoppingRowBuilder::Derived& ShoppingRowBuilder::derived(const ShoppingListItem& item)
{
    auto found = m_derived.find(item.id);
    if (found != m_derived.end() && found->name == item.name && found->note == item.note)
        return *found;
    const ParsedIngredient parsed = parseIngredient(item.name);
    Derived next{item.name, item.note, IngredientImages::getEmoji(parsed.ingredientName, parsed.amount, parsed.unit),
        ShoppingSourceTracker::getSourceBreakdown(item.note)};
    return *m_derived.insert(item.id, std::move(next));
}

ShoppingItemRow ShoppingRowBuilder::itemRow(const ShoppingListItem& item, bool pending, bool withSources,
    const QHash<QString, QString>& titles)
{
    const Derived& parts = derived(item);
    ShoppingItemRow row;
    row.kind = ShoppingItemRow::Kind::item;
    row.key = item.id;
    row.item = item;
    row.pending = pending;
    row.emoji = parts.emoji;
    // The count is set even where the sources themselves are withheld below.
    row.sourceCount = int(parts.sources.size());
    // A checked row never shows where it came from; a pending one still does.
    if (withSources && !item.isChecked) {
        row.sources = parts.sources;
        // The recipe's title stands in only when the note yields no sources; an id without a known
        // title leaves it empty.
        if (parts.sources.isEmpty() && item.recipeId && !item.recipeId->isEmpty())
            row.recipeTitle = titles.value(*item.recipeId);
    }
    return row;
}

void ShoppingRowBuilder::appendGroup(QList<ShoppingItemRow>& rows, ShoppingItemRow label,
    const QList<ShoppingItemRow>& items)
{
    // The count must be set before the label is moved into the list. Of three items the first and
    // third carry the group edge flags; a lone item carries both.
    label.count = int(items.size());
    rows.append(std::move(label));
    for (qsizetype i = 0; i < items.size(); ++i) {
        ShoppingItemRow row = items[i];
        row.firstInGroup = i == 0;
        row.lastInGroup = i == items.size() - 1;
        rows.append(std::move(row));
    }
}

void ShoppingRowBuilder::appendSections(QList<ShoppingItemRow>& rows, const Input& input)
{
    QStringList order;
    QHash<QString, QList<ShoppingItemRow>> groups;
    for (const ShoppingListItem& item : input.open) {
        const QString key = sectionKey(item, input.userMappings);
        // Tested before groups[key], which would itself create the entry. The separate list is
        // needed because a QHash has no dependable order of its own.
        if (!groups.contains(key))
            order.append(key);
        groups[key].append(itemRow(item, input.pending.contains(item.id), true, input.recipeTitles));
    }
    // Stable, so sections of equal rank keep the order in which their first items appear.
    std::stable_sort(order.begin(), order.end(), [](const QString& a, const QString& b) {
        return ShoppingAisleOrder::rank(a) < ShoppingAisleOrder::rank(b);
    });
    QHash<QString, QString> names;
    for (const ShoppingCategory& category : input.categories)
        names.insert(category.id, category.name);
    for (const QString& key : std::as_const(order)) {
        ShoppingItemRow label;
        label.kind = ShoppingItemRow::Kind::groupLabel;
        label.key = QStringLiteral("section:") + key;
        // The name from the given categories comes first, the general display name for the key
        // otherwise.
        label.label = names.value(key, getShoppingCategoryDisplayName(key));
        appendGroup(rows, std::move(label), groups.value(key));
    }
}

void ShoppingRowBuilder::appendRecipes(QList<ShoppingItemRow>& rows, const Input& input)
{
    QStringList order;
    QHash<QString, QList<ShoppingItemRow>> groups;
    QList<ShoppingItemRow> manual;
    for (const ShoppingListItem& item : input.open) {
        ShoppingItemRow row = itemRow(item, input.pending.contains(item.id), input.recipesByTitle, input.recipeTitles);
        if (!item.recipeId || item.recipeId->isEmpty()) {
            manual.append(std::move(row));
            continue;
        }
        if (!groups.contains(*item.recipeId))
            order.append(*item.recipeId);
        groups[*item.recipeId].append(std::move(row));
    }
    // Titles compare by character code, not by locale, and equal titles keep their first-seen
    // order. Without this flag the groups stay in the order of their first items.
    if (input.recipesByTitle) {
        std::stable_sort(order.begin(), order.end(), [&input](const QString& a, const QString& b) {
            return input.recipeTitles.value(a) < input.recipeTitles.value(b);
        });
    }
    for (const QString& recipeId : std::as_const(order)) {
        ShoppingItemRow label;
        label.kind = ShoppingItemRow::Kind::groupLabel;
        label.key = QStringLiteral("recipe:") + recipeId;
        // A trashed or deleted recipe reads "Added manually", where its first item stood.
        if (const auto title = input.recipeTitles.constFind(recipeId); title != input.recipeTitles.cend()) {
            label.label = *title;
            label.recipeId = recipeId;
        }
        appendGroup(rows, std::move(label), groups.value(recipeId));
    }
    if (!manual.isEmpty()) {
        ShoppingItemRow label;
        label.kind = ShoppingItemRow::Kind::groupLabel;
        // Cannot clash with a recipe group's key, since items with an empty recipe id were all
        // sent to the manual group above.
        label.key = QStringLiteral("recipe:");
        appendGroup(rows, std::move(label), manual);
    }
}

QList<ShoppingItemRow> ShoppingRowBuilder::build(const Input& input)
{
    QList<ShoppingItemRow> rows;
    // The extra 32 leaves room for labels; more groups than that merely make the list grow.
    rows.reserve(input.open.size() + input.checked.size() + 32);
    if (input.mode == ShoppingGroupMode::section)
        appendSections(rows, input);
    else
        appendRecipes(rows, input);
    if (!input.checked.isEmpty()) {
        ShoppingItemRow heading;
        heading.kind = ShoppingItemRow::Kind::checkedHeading;
        heading.key = QStringLiteral("checked");
        QList<ShoppingItemRow> items;
        for (const ShoppingListItem& item : input.checked)
            items.append(itemRow(item, false, true, input.recipeTitles));
        appendGroup(rows, std::move(heading), items);
    }
    // Items that left the list take their cached parts with them.
    if (m_derived.size() > 2 * (input.open.size() + input.checked.size()) + 64) {
        // With 40 items the sweep starts above 2 * 40 + 64 = 144 cached entries, so most builds
        // skip it. Rows hold copies of the cached parts, so removing entries leaves them intact.
        // Label keys land in the set too, which does no more than keep an entry of the same key.
        QSet<QString> live;
        for (const ShoppingItemRow& row : std::as_const(rows))
            live.insert(row.key);
        m_derived.removeIf([&live](QHash<QString, Derived>::iterator entry) { return !live.contains(entry.key()); });
    }
    return rows;
}

} // namespace quillmere
