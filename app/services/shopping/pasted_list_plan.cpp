/*
 * Turns pasted text into the writes that bring it into a shopping list. Text is cut into clean
 * lines, the lines are parsed and summed into groups, and each group is matched with the list's
 * unchecked items to give a merge or a new row. Groups and items meet under the same normalized
 * ingredient name, and convertAmount decides whether two units can be added. Nothing is stored
 * here; the caller carries out the writes.
 */
#include "services/shopping/pasted_list_plan.h"

#include "services/ingredients/amount_combiner.h"
#include "services/ingredients/ingredient_names.h"
#include "services/ingredients/ingredient_parser.h"
#include "utils/js_regexp.h"

#include <QHash>

#include <cmath>

namespace quillmere {

namespace {

const JsRegExp& lineBreaks()
{
    static const JsRegExp pattern(u"[\\r\\n]+");
    return pattern;
}

const JsRegExp& leadingBullet()
{
    static const JsRegExp pattern(u"^[-•*→>]\\s*");
    return pattern;
}

// "1." or "2)" with the blanks after it; "1.5" is an amount.
const JsRegExp& leadingListNumber()
{
    static const JsRegExp pattern(u"^\\d+(?:\\)|\\.(?!\\d))\\s*");
    return pattern;
}

const JsRegExp& leadingCheckMark()
{
    static const JsRegExp pattern(u"^[☐☑✓✔]\\s*");
    return pattern;
}

// An item of the list as a merge target, with what the import has added to it so far.
struct Target {
    QString id;
    double amount = 1;
    std::optional<QString> unit;
    QString name;
};

} // namespace

// The marks come off in a fixed order, bullet, number, check mark, each at most once: "- 1. ☐
// milk" becomes "milk", but "☐ 1. milk" keeps its "1.".
QStringList PastedListPlan::parseTextToLines(QStringView text)
{
    QStringList lines;
    for (const QString& piece : lineBreaks().split(text)) {
        QString line = piece.trimmed();
        line = leadingBullet().replaceFirst(line, u"");
        line = leadingListNumber().replaceFirst(line, u"");
        line = leadingCheckMark().replaceFirst(line, u"");
        line = line.trimmed();
        // Counted in code points, not UTF-16 units, so a lone emoji that takes a surrogate pair is
        // dropped like a lone letter.
        if (line.toUcs4().size() > 1)
            lines.append(line);
    }
    return lines;
}

QList<BulkItem> PastedListPlan::group(const QStringList& lines)
{
    QList<BulkItem> groups;
    for (const QString& line : lines) {
        const ParsedIngredient parsed = parseIngredient(line);
        const QString key = normalizeIngredientName(parsed.ingredientName);
        // A line without an amount counts as one.
        const double amount = parsed.amount.value_or(1.0);
        BulkItem* joined = nullptr;
        std::optional<double> converted;
        // One key can have several groups in units that do not add up, so the search goes on past
        // a group that cannot convert. The pointer stays valid because nothing is appended to
        // groups in a round that uses it.
        for (BulkItem& group : groups) {
            if (group.key != key)
                continue;
            converted = convertAmount(amount, parsed.unit, group.unit);
            if (converted) {
                joined = &group;
                break;
            }
        }
        if (!joined) {
            groups.append({key, parsed.ingredientName, amount, parsed.unit});
            continue;
        }
        joined->quantity += *converted;
        // The longer name, never the unit the amounts were added in.
        if (parsed.ingredientName.size() > joined->name.size())
            joined->name = parsed.ingredientName;
    }
    return groups;
}

// The whole-number test sees the amount before rounding: 3 gives "3", while 2.96 rounds to 30
// tenths and gives "3.0". 0.25 becomes 3 tenths, "0.3".
QString PastedListPlan::amountText(double amount)
{
    if (amount == std::floor(amount))
        return QString::number(qint64(amount));
    // A hair over the half, so 0.15 (stored a little under) still rounds up.
    const double tenths = std::floor(amount * 10 + 0.5 + 1e-9) / 10;
    return QString::number(tenths, 'f', 1);
}

// An amount of 1 shows only beside a unit: 1 with "cup" gives "1 cup flour", 1 without a unit just
// "flour". An empty unit counts as none.
QString PastedListPlan::nameWith(double amount, const std::optional<QString>& unit, const QString& name)
{
    const QString unitText = unit.value_or(QString());
    if (!unitText.isEmpty())
        return amountText(amount) + u' ' + unitText + u' ' + name;
    if (amount > 1)
        return amountText(amount) + u' ' + name;
    return name;
}

QList<PastedWrite> PastedListPlan::plan(const QList<BulkItem>& groups, const QList<ShoppingListItem>& items,
    const IngredientCategoryMappings& userMappings)
{
    QHash<QString, QList<Target>> targets;
    for (const ShoppingListItem& item : items) {
        // Ticked items are no merge targets, so pasting an ingredient that is already ticked off
        // gives a new row.
        if (item.isChecked)
            continue;
        const ParsedIngredient parsed = parseIngredient(item.name);
        targets[normalizeIngredientName(parsed.ingredientName)].append(
            {item.id, parsed.amount.value_or(1.0), parsed.unit, parsed.ingredientName});
    }
    QList<PastedWrite> writes;
    writes.reserve(groups.size());
    for (const BulkItem& group : groups) {
        PastedWrite write{group, getShoppingCategory(group.name, userMappings), std::nullopt, {}};
        // An unknown key gets an empty list here, the loop finds nothing and the group becomes a
        // new row. The reference is used within this round only, as a later insertion into the
        // hash may move the lists.
        QList<Target>& ofKey = targets[group.key];
        Target* target = nullptr;
        std::optional<double> added;
        for (qsizetype i = ofKey.size() - 1; i >= 0 && !target; --i) {
            added = convertAmount(group.quantity, group.unit, ofKey[i].unit);
            if (added)
                target = &ofKey[i];
        }
        if (target) {
            // The sum is in the item's unit and stays in the target, so a later group merging into
            // the same item builds on it. An item read as 2 cup flour with 1 cup added is renamed
            // "3 cup flour".
            target->amount += *added;
            write.targetId = target->id;
            write.name = nameWith(target->amount, target->unit, target->name);
        } else {
            write.name = nameWith(group.quantity, group.unit, group.name);
        }
        writes.append(write);
    }
    return writes;
}

} // namespace quillmere
