#pragma once

#include "models/imported_recipe.h"
#include "services/import/lookup/product_info.h"

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class ShoppingDao;

// How adding a scanned product to the shopping list ended: the item's name, or the error's text.
struct [[nodiscard]] ShoppingAddOutcome {
    bool added = false;
    QString name;
    QString error;
};

// What the import sheet does with the answers of the barcode scan screen, apart from showing
// them: the preview record of a product saved as a recipe, and the shopping item of a product
// or a typed name. Static operations; no widget.
class BarcodeSheetActions {
public:
    static inline const QString kDefaultList = QStringLiteral("list_default");
    static inline const QString kNutritionNote = QStringLiteral("Nutrition data available from product scan.");

    // Title, description, picture, servings and ingredients from the product's recipe data; no
    // instructions and no source link. The nutrition goes along with its note, so the note is
    // true once the recipe is saved.
    static ImportedRecipe recipeFromProduct(const ProductInfo& product);
    // One unchecked item "item_<ms>" at the top (sort order 0) of "list_default".
    static QCoro::Task<ShoppingAddOutcome> addToShopping(ShoppingDao& shopping, QString name, qint64 nowMs);
};

} // namespace quillmere
