/*
 * Adds a recipe's ingredients to a shopping list so that like ones share a line. The incoming
 * ingredients are first merged among themselves by key, then each key is looked up among the
 * list's unchecked rows: a match is rewritten, anything else becomes a new row. The note of a row
 * keeps the share of each recipe as sources, and the visible name is rebuilt from them, so a
 * recipe's share can be replaced without touching the others. One entry point works on a
 * connection the caller already holds, the other queues the same work as its own transaction.
 */
#include "services/shopping/shopping_stacking_service.h"

#include <QHash>
#include <QStringList>

#include "database/app_database.h"
#include "database/shopping_dao.h"
#include "services/ingredients/amount_combiner.h"
#include "services/ingredients/amount_formatter.h"
#include "services/ingredients/ingredient_names.h"
#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/ingredient_scaler.h"
#include "services/ingredients/localized_units.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"
#include "utils/js_string.h"

namespace quillmere {

namespace {

// The combiner and the compatibility check take a missing unit as nullopt; portions and sources
// hold it as empty text.
std::optional<QString> stackUnitOrNone(const QString& unit)
{
    return unit.isEmpty() ? std::nullopt : std::optional(unit);
}

QString joinPresent(std::initializer_list<QString> parts)
{
    // Empty parts are left out before joining, so an ingredient with no amount or unit gives
    // "salt" without leading spaces.
    QStringList present;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            present.append(part);
    }
    return present.join(QLatin1Char(' '));
}

// A long ingredient name must not refuse the whole recipe at the column's bound: the line is
// cut to it, and the note keeps the full name.
QString boundedLineName(const QString& name)
{
    // Read from the table description once, on the first call, so the cut follows the column's own
    // bound.
    static const qsizetype limit = ShoppingListItem::table().column(u"name")->maxLength;
    return leftUtf16Units(name, limit);
}

// An amount as text, not as a number, so wording that cannot be parsed survives until it is
// written. Either field may be empty.
struct Portion {
    QString amount;
    QString unit;
};

// The ingredients of one key after merging: the first name and aisle, the summed amount, and
// amounts that could not be added to it (a cup beside grams) kept apart instead of dropped.
struct MergedEntry {
    QString key;
    QString name;
    QString categoryId;
    QList<Portion> portions;
};

// The unit in the number of the amount before it ("2 cups"), as the screens write it.
QString unitWord(const QString& unit, const QString& amount)
{
    return unit.isEmpty() ? unit : englishUnits().localizeUnit(unit, unitCountOf(amount));
}

// Like ingredients meet under the name of what is bought, so "flour, sifted" stacks onto "flour".
QString stackingKey(QStringView name)
{
    // Incoming names and the names read back from stored rows must both pass through here, or they
    // would never meet.
    return normalizeIngredientName(baseIngredientName(name));
}

Portion writtenPortion(const UnitAmount& amount)
{
    // The unit is taken from the formatter's answer along with the amount, since the two belong
    // together.
    const ScaledQuantity written = formatScaledWithUnit(amount.amount, amount.unit.value_or(QString()));
    return {written.amount, written.unit};
}

// Adds `amount` to the first portion it can join, or keeps it as one more portion.
void addPortion(QList<Portion>& portions, const UnitAmount& amount)
{
    // Portions with unreadable amounts are passed over, never overwritten. With portions of 1 cup
    // and 100 g, an extra 50 g skips the cup and makes the second portion 150 g.
    for (Portion& portion : portions) {
        const auto value = parseAmount(portion.amount);
        if (value && areUnitsCompatible(stackUnitOrNone(portion.unit), amount.unit)) {
            const CombinedAmount sum = combineAmounts(*value, stackUnitOrNone(portion.unit), amount.amount, amount.unit);
            portion = writtenPortion(sum.total);
            return;
        }
    }
    portions.append(writtenPortion(amount));
}

// Merges incoming ingredients of the same key among themselves, keeping first-seen order.
QList<MergedEntry> mergeIncoming(const QList<StackingIngredient>& items)
{
    QList<MergedEntry> merged;
    QHash<QString, qsizetype> indexOf;
    for (const StackingIngredient& item : items) {
        const QString name = item.name.value_or(QString());
        // An ingredient without a name has no key to stack under and is left out.
        if (name.isEmpty())
            continue;
        MergedEntry incoming{stackingKey(name), name, item.categoryId.value_or(QStringLiteral("other")),
            {{item.amount.value_or(QString()), item.unit.value_or(QString())}}};
        const auto found = indexOf.constFind(incoming.key);
        if (found == indexOf.cend()) {
            // Remembers the position, not the entry, because the list may move its entries as it
            // grows. Keys stay unique in the result, which stackOn() relies on to touch a stored
            // row at most once.
            indexOf.insert(incoming.key, merged.size());
            merged.append(std::move(incoming));
            continue;
        }
        MergedEntry& earlier = merged[*found];
        const Portion& later = incoming.portions.front();
        // Only the first portion is tried here; the later ones get their turn through
        // addPortion().
        const auto earlierAmount = parseAmount(earlier.portions.front().amount);
        const auto laterAmount = parseAmount(later.amount);
        if (earlierAmount && laterAmount) {
            const CombinedAmount sum = combineAmounts(*earlierAmount, stackUnitOrNone(earlier.portions.front().unit),
                *laterAmount, stackUnitOrNone(later.unit));
            // The total goes back first, then what could not be added looks for another portion or
            // becomes a new one.
            earlier.portions.front() = writtenPortion(sum.total);
            if (sum.separate)
                addPortion(earlier.portions, *sum.separate);
        } else if (laterAmount) {
            // The earlier entry had no readable amount, so the later one takes its place whole,
            // with its name and aisle but at the same position. If the later amount is unreadable,
            // the earlier entry stands.
            earlier = std::move(incoming);
        }
    }
    return merged;
}

// The sources an item held before, or one made from its own text when it came from a recipe
// before sources were kept.
QList<ShoppingSource> existingSources(const ShoppingListItem& item)
{
    QList<ShoppingSource> sources = ShoppingSourceTracker::parseSources(item.note);
    if (sources.isEmpty() && item.recipeId) {
        // The row's visible text is all there is to go by, so amount, unit and name are read back
        // out of it. The recipe's name is not known here and stays empty.
        const ParsedIngredient parsed = parseIngredient(item.name);
        sources.append(ShoppingSource::make(*item.recipeId, QString(),
            parsed.amount ? formatAmount(*parsed.amount) : QString(), parsed.unit.value_or(QString()),
            parsed.ingredientName));
    }
    return sources;
}

// The recipe's new sources take the place of its earlier ones, so adding a recipe twice replaces
// its contribution instead of doubling it.
QList<ShoppingSource> withRecipeSources(const QList<ShoppingSource>& sources, const QString& recipeId,
    const QList<ShoppingSource>& fresh)
{
    // The new sources go in where the recipe first stood, and its further old ones are dropped:
    // {A, B, A} with one new source for A gives {new A, B}. A recipe not yet present goes to the
    // end. Position matters, because the first source names the line.
    QList<ShoppingSource> out;
    bool placed = false;
    for (const ShoppingSource& source : sources) {
        if (source.recipeId() != recipeId) {
            out.append(source);
        } else if (!placed) {
            out.append(fresh);
            placed = true;
        }
    }
    if (!placed)
        out.append(fresh);
    return out;
}

// Everything one run needs, held by value so that it can move into a database job that outlives
// the caller's arguments.
struct StackingCall {
    QList<MergedEntry> merged;
    QString listId;
    QString recipeId;
    QString recipeName;
    // Shared by all rows of one call; the count of added rows makes each id distinct.
    qint64 stamp = 0;
    QDateTime now;
};

// Does the reading and writing on the given connection and opens no transaction, so keeping the
// rows together is up to the caller.
StackingResult stackOn(SqliteConnection& c, const StackingCall& call)
{
    // A stored name such as "3 cups flour" is parsed first, so the key comes from "flour" alone.
    // Checked rows are not read, so something already bought gets a new line. When two unchecked
    // rows share a key, the one read later is used.
    QHash<QString, ShoppingListItem> unchecked;
    for (const ShoppingListItem& item : ShoppingDao::uncheckedItemsOn(c, call.listId))
        unchecked.insert(stackingKey(parseIngredient(item.name).ingredientName), item);

    StackingResult result;
    for (const MergedEntry& entry : call.merged) {
        // Each portion becomes a source of its own, so amounts that could not be added stay
        // recorded in the note even when the visible name shows only one of them.
        QList<ShoppingSource> fresh;
        for (const Portion& portion : entry.portions)
            fresh.append(
                ShoppingSource::make(call.recipeId, call.recipeName, portion.amount, portion.unit, entry.name));
        const auto match = unchecked.constFind(entry.key);
        if (match == unchecked.cend()) {
            // The counter still holds the number of rows added before this one: with stamp 500 the
            // first two new rows are item_500_0 and item_500_1. The same number is the sort order.
            auto item = ShoppingListItemsCompanion::insert(
                QStringLiteral("item_%1_%2").arg(call.stamp).arg(result.added), call.listId,
                ShoppingStackingService::buildCombinedDisplayName(fresh));
            item.shoppingCategoryId = std::optional(entry.categoryId);
            item.sortOrder = result.added;
            item.recipeId = std::optional(call.recipeId);
            item.note = std::optional(ShoppingSourceTracker::writeSources(fresh));
            c.insert(ShoppingListItem::table(), item.toColumns(), InsertMode::Plain, [&] { return item.toString(); });
            ++result.added;
            continue;
        }
        // If the row holds 2 cups from recipe A and 1 from B, adding A again with 3 gives 3 and 1,
        // so the name shows 4 and not 6.
        const QList<ShoppingSource> sources = withRecipeSources(existingSources(*match), call.recipeId, fresh);
        ShoppingListItemsCompanion values;
        values.name = ShoppingStackingService::buildCombinedDisplayName(sources);
        values.note = std::optional(ShoppingSourceTracker::writeSources(sources));
        // The row now points to the recipe added last and takes its aisle; the earlier recipes
        // live on in the note.
        values.recipeId = std::optional(call.recipeId);
        values.shoppingCategoryId = std::optional(entry.categoryId);
        values.updatedAt = call.now;
        c.update(ShoppingListItem::table(), values.toColumns(), QStringLiteral("id = ?"), {match->id},
            [&] { return values.toString(); });
        ++result.combined;
    }
    return result;
}

} // namespace

QString ShoppingStackingService::buildCombinedDisplayName(const QList<ShoppingSource>& sources)
{
    // Writes one line for all sources, summing their amounts if every readable step allows it. The
    // name comes from the first source, and so does the whole text when the sum cannot be made.
    if (sources.isEmpty())
        return {};
    const ShoppingSource& first = sources.front();
    const QString name = first.ingredientName();
    // Prepared up front because several exits below return it. A single source keeps its amount as
    // worded, without a trip through the parser.
    const QString fallback = boundedLineName(joinPresent({first.amount(), unitWord(first.unit(), first.amount()), name}));
    if (sources.size() == 1)
        return fallback;

    std::optional<double> total;
    QString runningUnit;
    for (const ShoppingSource& source : sources) {
        const QString amountText = source.amount();
        // A source without an amount adds nothing and does not stop the sum; one with an amount
        // that cannot be read does, since a partial total would mislead.
        if (amountText.isEmpty())
            continue;
        const auto amount = parseAmount(amountText);
        if (!amount)
            return fallback;
        // Equal unit text is added directly, so 2 and 1 of the same unit give 3 without any
        // conversion. Different units must be compatible first, and the running unit then follows
        // the combiner's choice.
        const QString unit = source.unit();
        if (!total) {
            total = *amount;
            runningUnit = unit;
        } else if (unit == runningUnit) {
            *total += *amount;
        } else if (!areUnitsCompatible(stackUnitOrNone(runningUnit), stackUnitOrNone(unit))) {
            return fallback;
        } else {
            const CombinedAmount sum = combineAmounts(*total, stackUnitOrNone(runningUnit), *amount, stackUnitOrNone(unit));
            total = sum.total.amount;
            runningUnit = sum.total.unit.value_or(QString());
        }
    }
    // No source had an amount, so there is no number to show.
    if (!total)
        return fallback;
    // The number is written first because the unit's singular or plural form is chosen from it.
    const QString written = formatAmountFor(*total, runningUnit);
    return boundedLineName(joinPresent({written, unitWord(runningUnit, written), name}));
}

// Takes the stamp and time from the caller, so this work can be part of a larger write on the same
// connection.
StackingResult ShoppingStackingService::addItemsOn(SqliteConnection& c, const QList<StackingIngredient>& items,
    const QString& listId, const QString& recipeId, const QString& recipeName, qint64 stamp, const QDateTime& now)
{
    return stackOn(c, StackingCall{mergeIncoming(items), listId, recipeId, recipeName, stamp, now});
}

// Not a coroutine itself: merging, the stamp and the clock reading happen at the call, before the
// job is queued, and the job owns copies of all it needs.
QCoro::Task<StackingResult> ShoppingStackingService::addItemsFromRecipeWithStacking(QList<StackingIngredient> items,
    QString listId, QString recipeId, QString recipeName, DbContext context) const
{
    StackingCall call{mergeIncoming(items), std::move(listId), std::move(recipeId), std::move(recipeName),
        m_db.idStamps().next(), m_db.clock().nowLocal()};
    return m_db.run([call = std::move(call)](SqliteConnection& c) {
        StackingResult result;
        // One transaction covers the reading of unchecked rows and all writes, so a failure midway
        // leaves the list as it was.
        c.runInTransaction([&] { result = stackOn(c, call); });
        return result;
    }, context);
}

} // namespace quillmere
