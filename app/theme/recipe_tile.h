#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace quillmere {

// The icons a tile can carry, chosen by keyword from a recipe's course or category.
enum class TileIcon {
    ramenDining,
    cakeOutlined,
    icecreamOutlined,
    cookieOutlined,
    bakeryDining,
    eggOutlined,
    localPizzaOutlined,
    setMeal,
    ecoOutlined,
    localBarOutlined,
    localCafeOutlined,
    tapas,
    riceBowl,
    lunchDining,
    kebabDining,
    restaurantOutlined,
    blenderOutlined,
};

// The bundled SVG of an icon (a Qt resource path).
QString tileIconAsset(TileIcon icon);

// The generated picture of a recipe without a photo: a two-colour gradient with an icon or a
// letter. The colour follows the recipe id, which every device of the library shares (a
// renamed recipe keeps its colour, and two recipes of one title differ); a tile without an id
// (a page title, a snapshot) takes it from the title. The same inputs give the same tile on
// every device.
struct RecipeTile {
    std::array<QColor, 2> colors;
    std::optional<TileIcon> icon;
    QString letter;

    bool operator==(const RecipeTile&) const = default;
};

RecipeTile generateRecipeTile(const QString& title, const std::optional<QString>& course = {},
    const std::optional<QString>& category = {}, const QString& recipeId = {});

// The keyword icon of a text (first table keyword found in it, lower-cased and trimmed).
std::optional<TileIcon> tileIconFor(const QString& text);

// 32-bit FNV-1a over the UTF-16 code units of a text.
quint32 stableHash(const QString& text);

} // namespace quillmere
