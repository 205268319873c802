#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace quillmere {

class AppLocalizations;

// A default shopping category: the id stored with shopping items and category rows, its emoji
// and its place in the aisle order.
struct ShoppingCategoryData {
    QString id;
    QString emoji;
    int sortOrder = 0;

    bool operator==(const ShoppingCategoryData&) const = default;
};

// The user's own choices: ingredient text (as the shopping screen keys it) -> category id.
using IngredientCategoryMappings = QHash<QString, QString>;

// The 23 default categories in table order ("produce" first, "other" last).
const QList<ShoppingCategoryData>& defaultShoppingCategories();

// The current id for an older one ("shop_meat" -> "meat", "canned" -> "cannedGoods"); any other
// id unchanged.
QString canonicalCategoryId(QStringView id);

// The aisle of an ingredient: the user's mapping of its normalised name or of its plain
// lower-cased text first, then the built-in word tables, else "other". Never empty. Pure and
// safe from any thread.
QString getShoppingCategory(QStringView name, const IngredientCategoryMappings& userMappings = {});

// The fixed English name of a category ("shop_dairy" -> "Dairy & Eggs"); an id that is not a
// default one shows as itself. Screens in other languages use LocalizedDefaults.
QString getShoppingCategoryDisplayName(QStringView id);

// The look of a category on the categories screen, from its id or its name. The emoji of a
// default id comes from the table above; anything else goes by keywords contained in the
// lower-cased text ("📦" when none is).
QString getCategoryEmoji(QStringView text);
// A Material palette shade by keywords contained in the lower-cased text (no lookup by id:
// "cannedGoods" is brown through "canned"); grey when none is.
QColor getCategoryColor(QStringView text);
// The catalogue's name of a default id; any other text made readable: "frozenFoods" ->
// "Frozen Foods", "fruits and veg" -> "Fruits & Veg", "BBQ" -> "Bbq".
QString formatCategoryDisplayName(QStringView text, const AppLocalizations& catalogue);
// The title of a stored aisle: a default aisle still under the English name it was seeded with
// reads in the catalogue's language; any other name goes through formatCategoryDisplayName.
QString shoppingCategoryTitle(QStringView id, QStringView name, const AppLocalizations& catalogue);

} // namespace quillmere
