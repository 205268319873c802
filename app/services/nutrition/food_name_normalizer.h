#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// The plain food name inside an ingredient name as users and recipe sites write it, for look-ups
// in the built-in food table and the food service: "Crème Fraîche (full fat), for serving" ->
// "creme fraiche". Lower-cases, folds 24 accented letters, drops parentheses, a trailing "for
// ..." phrase, a leading amount with a unit, preparation and container words, then makes the
// last word naively singular ("grapes" -> "grap"). The patterns are ECMAScript's, non-Unicode:
// a word character is ASCII. Pure; any thread.
QString stripCookingModifiers(QStringView name);

} // namespace quillmere
