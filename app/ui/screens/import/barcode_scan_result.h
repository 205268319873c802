#pragma once

#include "services/import/lookup/product_info.h"

#include <QString>

#include <optional>

namespace quillmere {

// What the scan screen hands back to its opener when it closes with an answer: the action and
// the one value that goes with it (a link for "importFromUrl", the product for "saveAsRecipe",
// "searchRecipes" and "addToShopping" from the product sheet, a typed name for "addToShopping"
// from the manual entry). A plain value.
struct BarcodeScanResult {
    static inline const QString kImportFromUrl = QStringLiteral("importFromUrl");
    static inline const QString kSaveAsRecipe = QStringLiteral("saveAsRecipe");
    static inline const QString kSearchRecipes = QStringLiteral("searchRecipes");
    static inline const QString kAddToShopping = QStringLiteral("addToShopping");

    QString action;
    std::optional<QString> url;
    std::optional<ProductInfo> product;
    std::optional<QString> name;

    bool operator==(const BarcodeScanResult&) const = default;
};

} // namespace quillmere
