/*
 * Turns an ingredient name into an emoji, a picture path and an aisle group. The constant rows are
 * converted once into an ordered list of entries plus a hash from key to list position, and both
 * are only read after that. A lookup tries the spice-unit case, then the exact key through the
 * hash, then scans the list for the longest overlapping key. The emoji lookup takes the same path
 * and adds a fallback.
 */
#include "data/ingredient_images.h"

#include "data/ingredient_image_table.h"

#include <QHash>

namespace quillmere {
namespace {

// Indexed by the numeric value of IngredientAisle, so the order here must match the enum's. A name
// moved or inserted on one side alone files ingredients under the wrong group or makes the index
// run past the end.
const QStringList kGroups{
    QStringLiteral("Dairy, Eggs & Fridge"),
    QStringLiteral("Meat & Seafood"),
    QStringLiteral("Produce"),
    QStringLiteral("Herbs & Spices"),
    QStringLiteral("Pantry"),
    QStringLiteral("Flours & Sugars"),
    QStringLiteral("Nuts & Seeds"),
    QStringLiteral("Baking"),
    QStringLiteral("Beverages"),
    QStringLiteral("Frozen"),
    QStringLiteral("Snacks"),
};

struct Tables {
    QList<IngredientImages::Entry> entries;
    QHash<QString, qsizetype> indexByKey;
};

const Tables& tables()
{
    static const Tables built = [] {
        Tables t;
        const auto rows = ingredientImageRows();
        t.entries.reserve(qsizetype(rows.size()));
        for (const auto& row : rows) {
            const QString key = QString::fromUtf16(row.key);
            // The size before the append is the position the entry is about to take, so the insert
            // has to come first: the first row gets 0, the second 1.
            t.indexByKey.insert(key, t.entries.size());
            t.entries.append({key,
                {QString::fromUtf16(row.emoji),
                    QStringLiteral("assets/ingredients/%1.png").arg(QLatin1String(row.picture)),
                    kGroups.at(int(row.aisle))}});
        }
        return t;
    }();
    return built;
}

// A bare "pepper" or "cinnamon" measured in spoons, pinches or grams is the ground spice.
std::optional<QString> spiceAliasTarget(const QString& key, const QString& unit)
{
    static const QStringList kSpiceUnits{QStringLiteral("tsp"), QStringLiteral("teaspoon"),
        QStringLiteral("teaspoons"), QStringLiteral("tbsp"), QStringLiteral("tablespoon"),
        QStringLiteral("tablespoons"), QStringLiteral("pinch"), QStringLiteral("pinches"),
        QStringLiteral("dash"), QStringLiteral("dashes"), QStringLiteral("g"),
        QStringLiteral("gram"), QStringLiteral("grams")};
    QString target;
    if (key == u"pepper" || key == u"peppers")
        target = QStringLiteral("black pepper");
    else if (key == u"cinnamon")
        target = QStringLiteral("cinnamon");
    else
        return std::nullopt;
    if (!kSpiceUnits.contains(unit.trimmed().toLower()))
        return std::nullopt;
    return target;
}

} // namespace

std::optional<IngredientVisual> IngredientImages::getVisual(
    const QString& name, std::optional<double> amount, const std::optional<QString>& unit)
{
    const Tables& t = tables();
    const QString key = name.toLower().trimmed();
    if (unit) {
        // QHash::value gives 0 for an absent key, which would show the table's first entry, so
        // each alias target must itself be a key of the table.
        if (const auto target = spiceAliasTarget(key, *unit))
            return t.entries.at(t.indexByKey.value(*target)).visual;
    }
    if (const auto found = t.indexByKey.constFind(key); found != t.indexByKey.cend())
        return t.entries.at(*found).visual;

    // Longest key wins; the strict comparison keeps the first of equal length.
    const IngredientImages::Entry* best = nullptr;
    for (const auto& entry : t.entries) {
        if (best && entry.key.size() <= best->key.size())
            continue;
        if (key.contains(entry.key) || entry.key.contains(key))
            best = &entry;
    }
    if (!best)
        return std::nullopt;
    return best->visual;
}

QString IngredientImages::getEmoji(
    const QString& name, std::optional<double> amount, const std::optional<QString>& unit)
{
    if (const auto visual = getVisual(name, amount, unit))
        return visual->emoji;
    return QStringLiteral("🥘");
}

const QList<IngredientImages::Entry>& IngredientImages::entries()
{
    return tables().entries;
}

const QStringList& IngredientImages::groups()
{
    return kGroups;
}

} // namespace quillmere
