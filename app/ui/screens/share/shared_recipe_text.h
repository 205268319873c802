#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quillmere {

class AppLocalizations;
struct NutritionData;

// How the share viewer reads and writes the values of a shared snapshot. Reads are lenient: an
// absent key or null is absent; a text field holding another kind shows its JSON text form; a
// number field holding anything but a number is absent. Pure; any thread.
namespace shared_recipe_text {

std::optional<QString> text(const Json& object, std::string_view key);
// The text, or the fallback when absent.
QString textOr(const Json& object, std::string_view key, const QString& fallback);
// Integers and decimals, truncated toward zero.
std::optional<qint64> whole(const Json& object, std::string_view key);
std::optional<double> number(const Json& object, std::string_view key);

// 123.6 -> "124", 12.0 -> "12", 4.5 -> "4.5", 0.333 -> "0.33".
QString formatNumber(double value);
// What is left of a link at `now`: whole hours, else whole minutes, under one minute "Expired".
QString formatExpiry(const QDateTime& expiresAt, const QDateTime& now, const AppLocalizations& texts);

// The record of a snapshot's nutritionJson, given as JSON text or as an object; none for
// anything else, a decode failure or a record that does not read.
std::optional<NutritionData> nutrition(const Json& recipe);

} // namespace shared_recipe_text

} // namespace quillmere
