/*
 * Turns nutrition records into JSON and back, and does the arithmetic on them. One static table
 * pairs each nutrient's JSON key with a pointer to its field, and writing, reading, scaling and
 * adding all loop over it, while the metadata fields are handled one by one. Reading stops at the
 * first value of the wrong kind and returns an error instead of a record. An amount that no input
 * has stays absent rather than becoming 0.
 */
#include "models/nutrition_data.h"

#include "utils/iso8601.h"

#include <limits>

namespace quillmere {

namespace {

using N = NutritionData;

QString formatCalculatedAt(const QDateTime& when)
{
    // A local time is written as wall-clock text with no zone mark, such as 18:30:00.000 after the
    // "T"; other time specs go through formatIso8601Utc.
    if (when.timeSpec() == Qt::LocalTime)
        return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    return formatIso8601Utc(when);
}

QString wrongKind(std::string_view key, const char* expected)
{
    return QStringLiteral("\"%1\" is not %2").arg(QString::fromUtf8(key.data(), qsizetype(key.size())),
                                                  QString::fromLatin1(expected));
}

// An integer token only: 4.0 is a real in the stored text and is refused, as are integers
// that do not fit 64 signed bits.
bool readInteger(const Json& value, std::optional<qint64>& out)
{
    // is_number_integer is also true for unsigned values, so those are kept out here and
    // range-checked below.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        out = value.get<qint64>();
        return true;
    }
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // Compared while still unsigned: 9223372036854775807 passes and 9223372036854775808 is
        // refused, where casting first would turn it negative.
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            return false;
        out = qint64(u);
        return true;
    }
    return false;
}

} // namespace

// The array size is fixed at 35. A new nutrient needs its field, an entry here and a larger size;
// a size larger than the list still compiles and leaves an entry with a null key and member.
const std::array<NutritionData::NutrientField, 35>& NutritionData::nutrientFields()
{
    static const std::array<NutrientField, 35> fields{{
        {"calories", &N::calories},
        {"protein", &N::protein},
        {"carbohydrates", &N::carbohydrates},
        {"fat", &N::fat},
        {"fiber", &N::fiber},
        {"sugar", &N::sugar},
        {"saturatedFat", &N::saturatedFat},
        {"transFat", &N::transFat},
        {"monounsaturatedFat", &N::monounsaturatedFat},
        {"polyunsaturatedFat", &N::polyunsaturatedFat},
        {"sodium", &N::sodium},
        {"potassium", &N::potassium},
        {"calcium", &N::calcium},
        {"iron", &N::iron},
        {"magnesium", &N::magnesium},
        {"phosphorus", &N::phosphorus},
        {"zinc", &N::zinc},
        {"copper", &N::copper},
        {"manganese", &N::manganese},
        {"selenium", &N::selenium},
        {"vitaminA", &N::vitaminA},
        {"vitaminC", &N::vitaminC},
        {"vitaminD", &N::vitaminD},
        {"vitaminE", &N::vitaminE},
        {"vitaminK", &N::vitaminK},
        {"vitaminB1", &N::vitaminB1},
        {"vitaminB2", &N::vitaminB2},
        {"vitaminB3", &N::vitaminB3},
        {"vitaminB5", &N::vitaminB5},
        {"vitaminB6", &N::vitaminB6},
        {"vitaminB12", &N::vitaminB12},
        {"folate", &N::folate},
        {"choline", &N::choline},
        {"cholesterol", &N::cholesterol},
        {"water", &N::water},
    }};
    return fields;
}

Json NutritionData::toJson() const
{
    Json out = Json::object();
    for (const auto& field : nutrientFields()) {
        // Tests presence, not value, so an amount of 0 is written and only an absent one is
        // skipped.
        if (const auto& value = this->*field.member)
            out[field.key] = *value;
    }
    if (servingSize)
        out["servingSize"] = quillmere::toJson(*servingSize);
    if (isEstimated)
        out["isEstimated"] = *isEstimated;
    if (calculatedAt)
        out["calculatedAt"] = quillmere::toJson(formatCalculatedAt(*calculatedAt));
    if (matchedIngredients)
        out["matchedIngredients"] = *matchedIngredients;
    if (totalIngredients)
        out["totalIngredients"] = *totalIngredients;
    if (calculatedServings)
        out["calculatedServings"] = *calculatedServings;
    return out;
}

// Fills a local record and hands it out only at the end, so a failure halfway never exposes a
// partly read one.
NutritionDataReadResult NutritionData::fromJson(const Json& object)
{
    if (!object.is_object())
        return {std::nullopt, QStringLiteral("nutrition is not a JSON object")};

    NutritionData data;
    // A present, non-null member; null reads as absent.
    const auto given = [&](std::string_view key) -> const Json* {
        const Json* value = jsonMember(object, key);
        return value && !value->is_null() ? value : nullptr;
    };

    for (const auto& field : nutrientFields()) {
        if (const Json* value = given(field.key)) {
            if (!value->is_number())
                return {std::nullopt, wrongKind(field.key, "a number")};
            // Integer tokens are numbers too: 120 reads as 120.0.
            data.*field.member = value->get<double>();
        }
    }
    if (const Json* value = given("servingSize")) {
        if (!value->is_string())
            return {std::nullopt, wrongKind("servingSize", "a string")};
        data.servingSize = jsonStringValue(*value);
    }
    if (const Json* value = given("isEstimated")) {
        if (!value->is_boolean())
            return {std::nullopt, wrongKind("isEstimated", "a boolean")};
        data.isEstimated = value->get<bool>();
    }
    if (const Json* value = given("calculatedAt")) {
        if (!value->is_string())
            return {std::nullopt, wrongKind("calculatedAt", "a string")};
        data.calculatedAt = parseIso8601(jsonStringValue(*value));
    }
    // These keys share one check through readInteger, which writes straight into the field; a
    // refusal discards the whole record.
    const std::array<std::pair<const char*, std::optional<qint64> N::*>, 3> integers{{
        {"matchedIngredients", &N::matchedIngredients},
        {"totalIngredients", &N::totalIngredients},
        {"calculatedServings", &N::calculatedServings},
    }};
    for (const auto& [key, member] : integers) {
        if (const Json* value = given(key)) {
            if (!readInteger(*value, data.*member))
                return {std::nullopt, wrongKind(key, "an integer")};
        }
    }
    // The empty error text is what makes ok() true.
    return {data, {}};
}

bool NutritionData::isNotEmpty() const
{
    // Each operand is an optional tested for presence, so a record with calories of 0 counts as
    // not empty.
    return calories || protein || carbohydrates || fat || fiber || sugar;
}

// Works on a copy, which is how the metadata comes along unscaled: with factor 0.5, 120 kcal
// becomes 60 while calculatedServings keeps its number.
NutritionData NutritionData::scaled(double factor) const
{
    if (factor == 1.0)
        return *this;
    NutritionData out = *this;
    for (const auto& field : nutrientFields()) {
        if (auto& value = out.*field.member)
            *value *= factor;
    }
    return out;
}

NutritionData NutritionData::operator+(const NutritionData& other) const
{
    // Starts with all fields absent, so neither side's metadata can slip into the sum.
    NutritionData sum;
    for (const auto& field : nutrientFields()) {
        const auto& a = this->*field.member;
        const auto& b = other.*field.member;
        // Fat of 3 plus an absent fat gives 3. Without this test, two absent sides would give 0
        // and claim a known amount.
        if (a || b)
            sum.*field.member = a.value_or(0.0) + b.value_or(0.0);
    }
    return sum;
}

// An absent item in the argument means "keep", so this can replace a metadata field but cannot
// clear one. Empty metadata gives an equal copy.
NutritionData NutritionData::copyWith(const Metadata& metadata) const
{
    NutritionData out = *this;
    if (metadata.servingSize)
        out.servingSize = metadata.servingSize;
    if (metadata.isEstimated)
        out.isEstimated = metadata.isEstimated;
    if (metadata.calculatedAt)
        out.calculatedAt = metadata.calculatedAt;
    if (metadata.matchedIngredients)
        out.matchedIngredients = metadata.matchedIngredients;
    if (metadata.totalIngredients)
        out.totalIngredients = metadata.totalIngredients;
    if (metadata.calculatedServings)
        out.calculatedServings = metadata.calculatedServings;
    return out;
}

} // namespace quillmere
