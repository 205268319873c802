/*
 * Turns the seed asset's bytes into rows for the food table in one pass over the list. Each
 * element is checked member by member before its row is built, and the first fault ends the parse
 * with an error naming the element's position. It opens no file and no database: the caller
 * supplies the bytes and inserts the rows.
 */
#include "services/nutrition/usda_seed_asset.h"

#include "utils/json.h"

namespace quillmere {

namespace {

// A member that is a string, null or absent; false for any other kind.
bool readOptionalText(const Json& element, const char* key, std::optional<QString>& into)
{
    const Json* member = jsonMember(element, key);
    if (!member || member->is_null())
        return true;
    if (!member->is_string())
        return false;
    into = fromUtf8String(member->get_ref<const std::string&>());
    return true;
}

// The index counts from 0, so a third element that is a plain number is reported as "element 2:
// not an object".
QString rowError(qsizetype index, const QString& what)
{
    return QStringLiteral("element %1: %2").arg(index).arg(what);
}

} // namespace

UsdaSeedAssetParseResult parseUsdaSeedAsset(QByteArrayView json)
{
    const JsonParseResult parsed = parseJson(json);
    if (!parsed.ok())
        return {{}, parsed.error};
    if (!parsed.value.is_array())
        return {{}, QStringLiteral("the top level is not a list")};

    // The error returns below hand back a fresh empty list instead of this one, which is what
    // keeps rows already built from reaching the caller.
    QList<UsdaFoodsCompanion> rows;
    rows.reserve(qsizetype(parsed.value.size()));
    qsizetype index = 0;
    for (const Json& element : parsed.value) {
        if (!element.is_object())
            return {{}, rowError(index, QStringLiteral("not an object"))};
        const Json* id = jsonMember(element, "fdcId");
        if (!id || !id->is_number_integer())
            return {{}, rowError(index, QStringLiteral("no integer \"fdcId\""))};
        const Json* description = jsonMember(element, "description");
        if (!description || !description->is_string())
            return {{}, rowError(index, QStringLiteral("no string \"description\""))};
        std::optional<QString> dataType, servingSizeUnit, householdServing, foodCategory, searchKeywords;
        if (!readOptionalText(element, "dataType", dataType)
            || !readOptionalText(element, "servingSizeUnit", servingSizeUnit)
            || !readOptionalText(element, "householdServing", householdServing)
            || !readOptionalText(element, "foodCategory", foodCategory)
            || !readOptionalText(element, "searchKeywords", searchKeywords))
            return {{}, rowError(index, QStringLiteral("a text member that is not a string"))};
        std::optional<double> servingSize;
        if (const Json* serving = jsonMember(element, "servingSize"); serving && !serving->is_null()) {
            if (!serving->is_number())
                return {{}, rowError(index, QStringLiteral("\"servingSize\" is not a number"))};
            servingSize = serving->get<double>();
        }
        // Absent or null nutrients are stored as an empty object, a form that
        // UsdaFoodResult::fromDatabase reads as a food without nutrients.
        QString nutrients = QStringLiteral("{}");
        if (const Json* member = jsonMember(element, "nutrients"); member && !member->is_null()) {
            if (!member->is_object())
                return {{}, rowError(index, QStringLiteral("\"nutrients\" is not an object"))};
            // Only the outer object is checked here. Its keys and values are read later by
            // fromDatabase, which drops the whole map if one of them does not read.
            nutrients = writeJsonText(*member);
        }

        UsdaFoodsCompanion row;
        row.fdcId = id->get<qint64>();
        row.description = fromUtf8String(description->get_ref<const std::string&>());
        row.dataType = dataType;
        row.servingSize = servingSize;
        row.servingSizeUnit = servingSizeUnit;
        row.householdServing = householdServing;
        row.foodCategory = foodCategory;
        row.searchKeywords = searchKeywords;
        row.nutrientsJson = std::move(nutrients);
        // Tells seeded rows from server foods, which UsdaService::cacheFoodResult stores with this
        // flag off.
        row.isBundled = true;
        rows.append(std::move(row));
        // Reached only for accepted elements, but each rejected one returns at once, so the index
        // stays in step with the list.
        ++index;
    }
    return {std::move(rows), {}};
}

} // namespace quillmere
