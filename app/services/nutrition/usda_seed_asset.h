#pragma once

#include "database/schema_rows.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace quillmere {

// The rows of the food service's seed asset, or why the asset cannot be seeded (then none).
struct [[nodiscard]] UsdaSeedAssetParseResult {
    QList<UsdaFoodsCompanion> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Reader of the seed asset "assets/data/common_ingredients.json" (written by
// tools/usda_sr/seed_asset.py): a JSON array of foods, each an object with an integer "fdcId", a
// string "description", optional strings "dataType", "servingSizeUnit", "householdServing",
// "foodCategory" and "searchKeywords", an optional number "servingSize" and an optional object
// "nutrients" keyed by FoodData Central nutrient id. Every row is checked before any is handed
// out, so a faulty element seeds nothing. Pure; runs on a worker.
UsdaSeedAssetParseResult parseUsdaSeedAsset(QByteArrayView json);

} // namespace quillmere
