/*
 * Derives a recipe's generated picture from its text and id alone, so nothing has to be stored
 * with the recipe. generateRecipeTile hashes the id, or the title when there is no id, into a
 * fixed palette and darkens that colour for the second one. The icon comes from a keyword search
 * of the course and then of the category, and tileIconAsset turns it into a resource path. The
 * palette and the keyword table are built on first use and not changed after that.
 */
#include "theme/recipe_tile.h"

#include "theme/color_math.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr int kPaletteSize = 14;

// Keywords must be lower case: tileIconFor lower-cases the text it searches, but not these.
struct KeywordIcon {
    QList<const char*> keywords;
    TileIcon icon;
};

// Searched in order; matching is by substring, so earlier rows win ("pasta salad" is ramen).
const QList<KeywordIcon>& keywordTable()
{
    // "Chicken soup" gives ramenDining, because the soup row comes before the chicken row. A new
    // row's place therefore matters as much as its words.
    static const QList<KeywordIcon> table = {
        {{"soup", "stew", "noodle", "pasta"}, TileIcon::ramenDining},
        {{"dessert", "cake"}, TileIcon::cakeOutlined},
        {{"sweet", "ice cream"}, TileIcon::icecreamOutlined},
        {{"cookie", "snack"}, TileIcon::cookieOutlined},
        {{"bread", "bakery"}, TileIcon::bakeryDining},
        {{"breakfast", "egg"}, TileIcon::eggOutlined},
        {{"pizza"}, TileIcon::localPizzaOutlined},
        {{"fish", "seafood"}, TileIcon::setMeal},
        {{"salad", "veg"}, TileIcon::ecoOutlined},
        {{"drink", "cocktail"}, TileIcon::localBarOutlined},
        {{"beverage", "coffee"}, TileIcon::localCafeOutlined},
        {{"appetizer", "starter"}, TileIcon::tapas},
        {{"side", "rice"}, TileIcon::riceBowl},
        {{"taco", "burrito", "burger", "lunch", "sandwich"}, TileIcon::lunchDining},
        {{"beef", "steak", "meat", "pork", "lamb"}, TileIcon::kebabDining},
        {{"chicken", "poultry", "main", "dinner"}, TileIcon::restaurantOutlined},
        {{"sauce", "dressing", "dip"}, TileIcon::blenderOutlined},
    };
    return table;
}

const std::array<QColor, kPaletteSize>& tilePalette()
{
    // Hues are spread evenly, 360 / 14 or about 25.7 degrees apart: index 0 is hue 0, index 7 is
    // hue 180.
    static const std::array<QColor, kPaletteSize> palette = [] {
        std::array<QColor, kPaletteSize> colors;
        for (int i = 0; i < kPaletteSize; ++i)
            colors[size_t(i)] = color::fromHsl({std::fmod(i * 360.0 / kPaletteSize, 360.0), 0.52, 0.30, 1.0});
        return colors;
    }();
    return palette;
}

// Palette colours go from lightness 0.30 to 0.12; the floor of 0 matters for bases darker than
// 0.18.
QColor darken(const QColor& base)
{
    return color::withLightness(base, std::max(0.0, color::toHsl(base).lightness - 0.18));
}

} // namespace

QString tileIconAsset(TileIcon icon)
{
    // Indexed by the enum's value, so the order and length must match TileIcon exactly.
    static const char* const names[] = {"ramen_dining", "cake_outlined", "icecream_outlined",
        "cookie_outlined", "bakery_dining", "egg_outlined", "local_pizza_outlined", "set_meal",
        "eco_outlined", "local_bar_outlined", "local_cafe_outlined", "tapas", "rice_bowl",
        "lunch_dining", "kebab_dining", "restaurant_outlined", "blender_outlined"};
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(names[int(icon)]));
}

quint32 stableHash(const QString& text)
{
    // The start value and the multiplier below are the standard FNV ones. Changing either
    // recolours existing tiles; qHash would not do here, as its seed can differ between runs.
    quint32 hash = 0x811C9DC5u;
    for (const QChar unit : text) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return hash;
}

std::optional<TileIcon> tileIconFor(const QString& text)
{
    const QString needle = text.trimmed().toLower();
    if (needle.isEmpty())
        return std::nullopt;
    for (const KeywordIcon& row : keywordTable()) {
        for (const char* keyword : row.keywords) {
            if (needle.contains(QLatin1String(keyword)))
                return row.icon;
        }
    }
    return std::nullopt;
}

RecipeTile generateRecipeTile(const QString& title, const std::optional<QString>& course,
    const std::optional<QString>& category, const QString& recipeId)
{
    QString text = title.trimmed();
    if (text.isEmpty())
        text = QStringLiteral("?");
    const QString colorKey = recipeId.isEmpty() ? text.toLower() : recipeId;
    // The hash is unsigned, so the remainder is a valid index from 0 to 13.
    const QColor base = tilePalette()[stableHash(colorKey) % kPaletteSize];

    RecipeTile tile;
    tile.colors = {base, darken(base)};
    tile.icon = course ? tileIconFor(*course) : std::nullopt;
    // A course that is present but matches no keyword also falls through to the category.
    if (!tile.icon && category)
        tile.icon = tileIconFor(*category);
    // The "?" put in for a blank title guarantees a first character here.
    tile.letter = QString(text.at(0)).toUpper();
    return tile;
}

} // namespace quillmere
