/*
 * Turns a scanned product into a preview record by way of its recipe JSON, and writes one shopping
 * row through the DAO. The record's text fields are read by textOf, which makes an absent field
 * and one of the wrong type look the same. A failed write comes back as text in the outcome.
 */
#include "services/import/sheet/barcode_sheet_actions.h"

#include "database/database_error.h"
#include "database/shopping_dao.h"
#include "utils/json.h"

#include <exception>

namespace quillmere {

namespace {

// A missing key and a value that is not a string both give none, so servings stored as the number
// 4 are left out, while "4" is taken.
std::optional<QString> textOf(const Json& data, std::string_view key)
{
    const Json* value = jsonMember(data, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return jsonStringValue(*value);
}

} // namespace

ImportedRecipe BarcodeSheetActions::recipeFromProduct(const ProductInfo& product)
{
    const Json data = product.toRecipeData();
    QStringList ingredients;
    if (const Json* list = jsonMember(data, "ingredients"); list && list->is_array()) {
        for (const Json& line : *list)
            ingredients << jsonStringValue(line);
    }
    ImportedRecipe record(textOf(data, "title").value_or(QString()), ingredients, {});
    record.description = textOf(data, "description");
    record.imageUrl = textOf(data, "imageUrl");
    record.servings = textOf(data, "servings");
    record.nutritionJson = textOf(data, "nutritionJson");
    if (record.nutritionJson)
        record.notes = kNutritionNote;
    return record;
}

QCoro::Task<ShoppingAddOutcome> BarcodeSheetActions::addToShopping(ShoppingDao& shopping, QString name, qint64 nowMs)
{
    ShoppingListItemsCompanion item =
        ShoppingListItemsCompanion::insert(QStringLiteral("item_") + QString::number(nowMs), kDefaultList, name);
    item.sortOrder = 0;
    QString error;
    // DatabaseError is caught first because its text comes from message(); other standard
    // exceptions offer what().
    try {
        auto insert = shopping.insertItem(std::move(item));
        const qint64 written = co_await insert;
        Q_UNUSED(written)
        co_return ShoppingAddOutcome{true, name, {}};
    } catch (const DatabaseError& failure) {
        error = failure.message();
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    co_return ShoppingAddOutcome{false, name, error};
}

} // namespace quillmere
