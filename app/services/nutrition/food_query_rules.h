#pragma once

#include "services/nutrition/usda_food_result.h"

#include <QString>
#include <QStringView>

namespace quillmere {

// How the nutrition estimate asks the food service for a stripped food name and which answers it
// throws away. A generic name becomes the query for the food a recipe usually means ("milk" ->
// "milk whole cow"); a food whose description contradicts the name (goat milk for milk,
// peppermint for pepper, ice cream for cream) is rejected. Pure; any thread.

QString refineSearchQuery(QStringView strippedName);

// Contains a cheese variety word (cheddar, feta, paneer, ...).
bool isCheeseVarietyName(QStringView text);

// Reads only the food's description, lower-cased.
bool isLikelyBadMatch(QStringView strippedName, const UsdaFoodResult& food);

} // namespace quillmere
