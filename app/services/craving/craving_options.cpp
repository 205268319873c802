/*
 * Holds the fixed tables of choices for each mood and turns them into option lists.
 * getCategoryOptionsForMoods() walks the moods, reads each one's table through optionsOf() and
 * merges the rows without repeating an id. The emoji lookups and the test for special ids stand
 * apart and share no state with it.
 */
#include "services/craving/craving_options.h"

#include <QSet>

#include <span>

namespace quillmere {

namespace {

// Plain pointers to literals let the tables be constexpr; the QStrings are built when a list is
// asked for.
struct OptionRow {
    const char16_t* id;
    const char16_t* emoji;
    const char16_t* labelKey;
};

constexpr OptionRow kSweet[] = {{u"dessert", u"🍰", u"dessert_label"}, {u"muffin", u"🥐", u"pastry"},
    {u"bread", u"🍞", u"baked_goods"}, {u"breakfast", u"🍳", u"breakfast_label"}};
constexpr OptionRow kSavory[] = {{u"main", u"🍖", u"dinner"}, {u"appetizer", u"🥟", u"appetizer_label"},
    {u"soup", u"🍜", u"soup_label"}, {u"sauce", u"🫗", u"sauce_label"}};
constexpr OptionRow kLight[] = {{u"salad", u"🥗", u"salad_label"}, {u"snack", u"🍿", u"snack_label"},
    {u"breakfast", u"🍳", u"breakfast_label"}};
constexpr OptionRow kFilling[] = {{u"main", u"🍖", u"main_dish"}, {u"pasta", u"🍝", u"pasta_label"},
    {u"rice", u"🍚", u"rice_label"}, {u"casserole", u"🍲", u"casserole_label"}};
constexpr OptionRow kQuick[] = {{u"__under20", u"⚡", u"under20"}, {u"__under30", u"⏱\uFE0F", u"under30"},
    {u"__5ings", u"🎯", u"five_ings"}};
constexpr OptionRow kSpecial[] = {{u"__impressive", u"🎩", u"impressive"}, {u"__crowd", u"🎉", u"crowd_pleaser"},
    {u"__favorites", u"❤\uFE0F", u"favorites_label"}};

std::span<const OptionRow> optionsOf(CravingMood mood)
{
    switch (mood) {
    case CravingMood::Sweet:
        return kSweet;
    case CravingMood::Savory:
        return kSavory;
    case CravingMood::Light:
        return kLight;
    case CravingMood::Filling:
        return kFilling;
    case CravingMood::Quick:
        return kQuick;
    case CravingMood::Special:
        return kSpecial;
    }
    return {};
}

} // namespace

QString cravingMoodEmoji(CravingMood mood)
{
    switch (mood) {
    case CravingMood::Sweet:
        return QStringLiteral("🍰");
    case CravingMood::Savory:
        return QStringLiteral("🍖");
    case CravingMood::Light:
        return QStringLiteral("🥗");
    case CravingMood::Filling:
        return QStringLiteral("🍜");
    case CravingMood::Quick:
        return QStringLiteral("⚡");
    case CravingMood::Special:
        return QStringLiteral("🎉");
    }
    return {};
}

QString cravingSourceEmoji(CravingSource source)
{
    switch (source) {
    case CravingSource::MyRecipes:
        return QStringLiteral("📚");
    case CravingSource::Community:
        return QStringLiteral("🌍");
    case CravingSource::Both:
        return QStringLiteral("✨");
    }
    return {};
}

// The order of the moods decides the label as well as the place: Savory offers "main" as "dinner",
// Filling as "main_dish", and the mood picked first wins. Savory then Filling gives 4 + 3 = 7
// options, as the second "main" is skipped.
QList<CravingCategoryOption> getCategoryOptionsForMoods(const QList<CravingMood>& moods)
{
    QList<CravingMood> walked = moods;
    if (walked.isEmpty())
        walked = QList<CravingMood>(std::begin(kCravingMoods), std::end(kCravingMoods));
    QSet<QString> seen;
    QList<CravingCategoryOption> out;
    for (CravingMood mood : walked) {
        for (const OptionRow& row : optionsOf(mood)) {
            const QString id = QString::fromUtf16(row.id);
            if (seen.contains(id))
                continue;
            seen.insert(id);
            out.append({id, QString::fromUtf16(row.emoji), QString::fromUtf16(row.labelKey)});
        }
    }
    return out;
}

// Repeats the "__" ids of kQuick and kSpecial, so an id added there has to be added here too. The
// comparison is exact, with no case folding.
bool isSpecialCravingCategory(QStringView id)
{
    return id == u"__under20" || id == u"__under30" || id == u"__5ings" || id == u"__impressive" || id == u"__crowd"
        || id == u"__favorites";
}

} // namespace quillmere
