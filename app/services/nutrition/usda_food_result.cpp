/*
 * Builds food values from server JSON and from database rows, and writes nutrients back as text.
 * Server elements go through small readers that tell an absent member from one of the wrong kind:
 * a wrong kind fails the whole food, while a single unusable nutrient is just skipped. Database
 * rows are copied field by field and only their nutrient text is parsed. nutrientsJsonText writes
 * the form that fromDatabase reads back, so the two have to change together.
 */
#include "services/nutrition/usda_food_result.h"

#include <cmath>
#include <limits>

namespace quillmere {

namespace {

// A string member cut to the cap; absent for null or a missing member. False for another kind.
bool readText(const Json& element, const char* key, std::optional<QString>& into)
{
    const Json* member = jsonMember(element, key);
    if (!member || member->is_null())
        return true;
    if (!member->is_string())
        return false;
    into = fromUtf8String(member->get_ref<const std::string&>()).left(UsdaFoodResult::kMaxTextLength);
    return true;
}

// Accepts JSON integers only: 5 reads, while 5.0 and "5" give none, as does a missing member.
std::optional<qint64> integerOf(const Json* value)
{
    if (!value || !(value->is_number_integer() || value->is_number_unsigned()))
        return std::nullopt;
    // An unsigned value above the signed maximum would turn negative in the conversion below.
    if (value->is_number_unsigned() && value->get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return value->get<qint64>();
}

std::optional<double> numberOf(const Json* value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

// "nutrientId", else the nested "nutrient"."id"; "amount", else "value". Elements without an id
// or an amount, or with a value no food has, are dropped.
void readNutrients(const Json& list, QMap<int, double>& into)
{
    for (const Json& item : list) {
        if (!item.is_object())
            continue;
        std::optional<qint64> id;
        const Json* direct = jsonMember(item, "nutrientId");
        // The nested id is tried only when "nutrientId" is absent or null. One of the wrong kind
        // leaves no id, and the element is dropped further down.
        if (direct && !direct->is_null()) {
            id = integerOf(direct);
        } else if (const Json* nested = jsonMember(item, "nutrient"); nested && nested->is_object()) {
            id = integerOf(jsonMember(*nested, "id"));
        }
        const Json* amountMember = jsonMember(item, "amount");
        // The same rule as for the id: "value" stands in for an absent or null "amount", not for
        // one that is no number.
        const std::optional<double> amount = amountMember && !amountMember->is_null()
            ? numberOf(amountMember)
            : numberOf(jsonMember(item, "value"));
        // The upper bound keeps the cast to int below from changing the id.
        if (!id || *id <= 0 || *id > std::numeric_limits<int>::max() || !amount || !std::isfinite(*amount)
            || *amount < 0)
            continue;
        // When an id occurs twice, the later amount replaces the earlier one.
        into.insert(int(*id), *amount);
    }
}

} // namespace

UsdaFoodJsonResult UsdaFoodResult::fromJson(const Json& element)
{
    if (!element.is_object())
        return {std::nullopt, QStringLiteral("a food is not an object")};
    UsdaFoodResult food;
    const std::optional<qint64> id = integerOf(jsonMember(element, "fdcId"));
    if (!id)
        return {std::nullopt, QStringLiteral("a food has no integer fdcId")};
    food.fdcId = *id;
    const Json* description = jsonMember(element, "description");
    if (!description || !description->is_string())
        return {std::nullopt, QStringLiteral("food %1 has no description").arg(food.fdcId)};
    food.description = fromUtf8String(description->get_ref<const std::string&>()).left(kMaxTextLength);
    // The chain stops at the first text of the wrong kind. Fields filled before that do not
    // matter, since the half-read food is discarded.
    const bool textsRead = readText(element, "dataType", food.dataType)
        && readText(element, "brandName", food.brandName) && readText(element, "brandOwner", food.brandOwner)
        && readText(element, "servingSizeUnit", food.servingSizeUnit)
        && readText(element, "householdServingFullText", food.householdServingFullText)
        && readText(element, "foodCategory", food.foodCategory)
        && readText(element, "searchKeywords", food.searchKeywords);
    if (!textsRead)
        return {std::nullopt, QStringLiteral("food %1 has a text member that is not a string").arg(food.fdcId)};
    if (const Json* serving = jsonMember(element, "servingSize"); serving && !serving->is_null()) {
        const std::optional<double> size = numberOf(serving);
        if (!size)
            return {std::nullopt, QStringLiteral("food %1 has a servingSize that is not a number").arg(food.fdcId)};
        // A negative size leaves the field absent rather than failing the food; only a member that
        // is not a number does that.
        if (std::isfinite(*size) && *size >= 0)
            food.servingSize = *size;
    }
    if (const Json* nutrients = jsonMember(element, "foodNutrients"); nutrients && !nutrients->is_null()) {
        if (!nutrients->is_array())
            return {std::nullopt, QStringLiteral("food %1 has foodNutrients that are not a list").arg(food.fdcId)};
        readNutrients(*nutrients, food.nutrients);
    }
    return {std::move(food), {}};
}

UsdaFoodResult UsdaFoodResult::fromDatabase(const UsdaFood& row)
{
    UsdaFoodResult food;
    food.fdcId = row.fdcId;
    food.description = row.description;
    food.dataType = row.dataType;
    food.brandName = row.brandName;
    food.brandOwner = row.brandOwner;
    food.servingSize = row.servingSize;
    food.servingSizeUnit = row.servingSizeUnit;
    food.householdServingFullText = row.householdServing;
    food.foodCategory = row.foodCategory;
    food.searchKeywords = row.searchKeywords;
    const JsonParseResult parsed = parseJson(QStringView(row.nutrientsJson));
    if (!parsed.ok() || !parsed.value.is_object())
        return food;
    // Collected in a local map and moved into the food after the loop, so one unreadable key or
    // value leaves the food without nutrients rather than with some of them.
    QMap<int, double> nutrients;
    for (const auto& [key, value] : parsed.value.items()) {
        bool isInteger = false;
        const int id = QString::fromStdString(key).toInt(&isInteger, 10);
        if (!isInteger || !value.is_number())
            return food;
        nutrients.insert(id, value.get<double>());
    }
    food.nutrients = std::move(nutrients);
    return food;
}

QString UsdaFoodResult::nutrientsJsonText(const QMap<int, double>& nutrients)
{
    // Starting from an object matters for an empty map: a default Json is null, which fromDatabase
    // would not accept as an object.
    Json object = Json::object();
    for (auto it = nutrients.cbegin(); it != nutrients.cend(); ++it)
        object[std::to_string(it.key())] = it.value();
    return writeJsonText(object);
}

std::optional<double> UsdaFoodResult::calories() const
{
    const auto it = nutrients.constFind(kEnergyKcal);
    if (it == nutrients.cend())
        return std::nullopt;
    return *it;
}

UsdaFoodResult UsdaFoodResult::copyWith(bool uncertain) const
{
    UsdaFoodResult copy = *this;
    copy.isUncertain = uncertain;
    return copy;
}

} // namespace quillmere
