#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// What the app shows beside an ingredient: an emoji, a picture from the app's assets and the
// aisle group it is filed under in the shopping list's aisle view.
struct IngredientVisual {
    QString emoji;
    // "assets/ingredients/<name>.png"; the same path inside the Qt resources, under ":/".
    QString assetPath;
    QString group;

    friend bool operator==(const IngredientVisual&, const IngredientVisual&) = default;
};

// Gives an ingredient name its emoji, picture and aisle group from one fixed table of common
// ingredients. Stateless; the table is built once on first use (thread-safe) and never changes,
// so every function is pure and may be called from any thread.
class IngredientImages {
public:
    struct Entry {
        QString key;
        IngredientVisual visual;
    };

    // The exact key first, then the longest key contained in the name or containing it. A name
    // like "pepper" with a spice unit ("tsp", "pinch", "g") shows the spice, not the vegetable.
    // The amount never changes the answer.
    static std::optional<IngredientVisual> getVisual(const QString& name,
        std::optional<double> amount = std::nullopt,
        const std::optional<QString>& unit = std::nullopt);
    // The visual's emoji, or "🥘" when no entry fits.
    static QString getEmoji(const QString& name, std::optional<double> amount = std::nullopt,
        const std::optional<QString>& unit = std::nullopt);

    // The whole table in its order; the fuzzy step of getVisual relies on that order.
    static const QList<Entry>& entries();
    // The aisle groups in the order they first appear in the table.
    static const QStringList& groups();
};

} // namespace quillmere
