#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// The walk through the shop that orders the category groups of a shopping list, and the emoji
// that heads each category. Both are fixed tables over the exact category ids, older and current
// ids alike ("canned" and "cannedGoods" share a place). Pure; any thread.
class ShoppingAisleOrder {
public:
    // Ranks after every aisle, "other" included: "pantry", the user's own and unknown ids.
    static constexpr int kUnranked = 999;

    // The first place of the walk that stands for the id, else kUnranked.
    static int rank(QStringView categoryId);
    // The category's emoji; "📦" for any id the table does not name.
    static QString categoryEmoji(QStringView categoryId);
};

} // namespace quillmere
