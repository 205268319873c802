#pragma once

#include "models/imported_recipe.h"
#include "utils/json.h"

#include <QList>
#include <QStringView>

#include <optional>

namespace quillmere {

// Tells other apps' JSON recipe objects apart by their keys and hands each to its mapper:
// Crouton, Tandoor, Mealie and Samsung Food, then Mela and, last, any object with a title,
// ingredients and steps to the generic reader. The order matters: a Mealie object may carry
// Mela's keys too, and Tandoor's "steps" alone says nothing. Pure functions; never throw.
class AppJsonReader {
public:
    // The recognised object's record; none when it is no recipe object.
    static std::optional<ImportedRecipe> tryAppJsonSingle(const Json& object);
    // One object of the four apps only; Mela and generic objects give none, so the caller's
    // generic reader (with its repairs of near-JSON) takes them.
    static std::optional<ImportedRecipe> tryAppJson(QStringView text);
    // An array of objects, an object holding them in "recipes", "items" or "data", Mealie's
    // {"groups": [{"recipes": [...]}]}, or one object; empty when nothing is recognised.
    static QList<ImportedRecipe> tryAppJsonBulk(QStringView text);
};

} // namespace quillmere
