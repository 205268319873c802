#include "services/sync/push_row_format.h"

#include "services/images/image_paths.h"
#include "utils/iso8601.h"

namespace quillmere {

namespace {

Json text(const QString& value)
{
    return toJson(value);
}

Json text(const std::optional<QString>& value)
{
    return value ? toJson(*value) : Json(nullptr);
}

Json integer(const std::optional<qint64>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json time(const QDateTime& when)
{
    return toJson(formatIso8601Utc(when));
}

Json instant(const std::optional<QDateTime>& when)
{
    return when && when->isValid() ? time(*when) : Json(nullptr);
}

// Custom categories and custom courses share one form.
template <typename Row>
Json customTaxonomy(const Row& r, const std::optional<QDateTime>& touchedAt)
{
    Json o = Json::object();
    o["id"] = text(r.id);
    o["cookbookId"] = text(r.cookbookId);
    o["name"] = text(r.name);
    o["emoji"] = text(r.emoji);
    o["sortOrder"] = r.sortOrder;
    o["createdAt"] = time(r.createdAt);
    o["updatedAt"] = time(touchedAt.value_or(r.createdAt));
    o["deletedAt"] = instant(r.deletedAt);
    return o;
}

} // namespace

Json PushRowFormat::instant(const std::optional<QDateTime>& when)
{
    return quillmere::instant(when);
}

std::optional<QString> PushRowFormat::serverImagePath(const std::optional<QString>& imagePath,
    const std::optional<QString>& imageServerPath)
{
    if (imageServerPath && !imageServerPath->isEmpty())
        return imageServerPath;
    if (imagePath && isServerPath(*imagePath))
        return imagePath;
    return std::nullopt;
}

Json PushRowFormat::recipe(const Recipe& r)
{
    Json o = Json::object();
    o["id"] = text(r.id);
    o["cookbookId"] = text(r.cookbookId);
    o["title"] = text(r.title);
    o["description"] = text(r.description);
    o["servings"] = text(r.servings);
    o["prepTimeMinutes"] = integer(r.prepTimeMinutes);
    o["cookTimeMinutes"] = integer(r.cookTimeMinutes);
    o["sourceUrl"] = text(r.sourceUrl);
    o["imagePath"] = text(serverImagePath(r.imagePath, r.imageServerPath));
    o["courseId"] = text(r.courseId);
    o["categoryId"] = text(r.categoryId);
    o["rating"] = integer(r.rating);
    o["notes"] = text(r.notes);
    o["nutritionJson"] = text(r.nutritionJson);
    o["isFavorite"] = r.isFavorite;
    o["isPinned"] = r.isPinned;
    o["deletedAt"] = instant(r.deletedAt);
    o["lastViewedAt"] = instant(r.lastViewedAt);
    o["createdAt"] = time(r.createdAt);
    o["updatedAt"] = time(r.updatedAt);
    return o;
}

Json PushRowFormat::ingredient(const Ingredient& r)
{
    Json o = Json::object();
    o["id"] = text(r.id);
    o["recipeId"] = text(r.recipeId);
    o["sortOrder"] = r.sortOrder;
    o["amount"] = text(r.amount);
    o["unit"] = text(r.unit);
    o["name"] = text(r.name);
    o["notes"] = text(r.notes);
    return o;
}

Json PushRowFormat::step(const Step& r)
{
    Json o = Json::object();
    o["id"] = text(r.id);
    o["recipeId"] = text(r.recipeId);
    o["sortOrder"] = r.sortOrder;
    o["instruction"] = text(r.instruction);
    o["durationMinutes"] = integer(r.durationMinutes);
    o["imagePath"] = text(serverImagePath(r.imagePath, r.imageServerPath));
    o["notes"] = text(r.notes);
    return o;
}

Json PushRowFormat::recipeLink(const RecipeLink& r)
{
    Json o = Json::object();
    o["sourceRecipeId"] = text(r.sourceRecipeId);
    o["ingredientId"] = text(r.ingredientId);
    o["linkedRecipeId"] = text(r.linkedRecipeId);
    o["scale"] = double(r.scale);
    o["sortOrder"] = r.sortOrder;
    o["createdAt"] = time(r.createdAt);
    return o;
}

Json PushRowFormat::cookbook(const Cookbook& r)
{
    Json o = Json::object();
    o["id"] = text(r.id);
    o["name"] = text(r.name);
    o["description"] = text(r.description);
    o["imagePath"] = text(r.imagePath);
    o["createdAt"] = time(r.createdAt);
    o["updatedAt"] = time(r.updatedAt.value_or(r.createdAt));
    o["deletedAt"] = instant(r.deletedAt);
    return o;
}

Json PushRowFormat::category(const Category& r, const std::optional<QDateTime>& touchedAt)
{
    Json o = Json::object();
    o["id"] = text(r.id);
    o["name"] = text(r.name);
    o["sortOrder"] = r.sortOrder;
    o["isDefault"] = r.isDefault;
    o["isHidden"] = r.isHidden;
    o["createdAt"] = time(r.createdAt);
    o["updatedAt"] = time(touchedAt.value_or(r.createdAt));
    o["deletedAt"] = instant(r.deletedAt);
    return o;
}

Json PushRowFormat::customCategory(const CustomCategory& r, const std::optional<QDateTime>& touchedAt)
{
    return customTaxonomy(r, touchedAt);
}

Json PushRowFormat::customCourse(const CustomCourse& r, const std::optional<QDateTime>& touchedAt)
{
    return customTaxonomy(r, touchedAt);
}

Json PushRowFormat::tag(const Tag& r, const std::optional<QDateTime>& touchedAt)
{
    Json o = Json::object();
    o["id"] = text(r.id);
    o["name"] = text(r.name);
    o["color"] = text(r.color);
    o["icon"] = text(r.icon);
    o["sortOrder"] = r.sortOrder;
    o["isBuiltIn"] = r.isBuiltIn;
    o["createdAt"] = time(r.createdAt);
    o["updatedAt"] = time(touchedAt.value_or(r.createdAt));
    o["deletedAt"] = instant(r.deletedAt);
    return o;
}

Json PushRowFormat::shoppingCategory(const ShoppingCategory& r, const std::optional<QDateTime>& touchedAt)
{
    Json o = Json::object();
    o["id"] = text(r.id);
    o["name"] = text(r.name);
    o["iconName"] = text(r.iconName);
    o["sortOrder"] = r.sortOrder;
    o["isDefault"] = r.isDefault;
    o["isHidden"] = r.isHidden;
    o["createdAt"] = time(r.createdAt);
    o["updatedAt"] = time(touchedAt.value_or(r.createdAt));
    o["deletedAt"] = instant(r.deletedAt);
    return o;
}

Json PushRowFormat::shoppingList(const ShoppingList& r)
{
    Json o = Json::object();
    o["id"] = text(r.id);
    o["name"] = text(r.name);
    o["color"] = text(r.color);
    o["isDefault"] = r.isDefault;
    o["createdAt"] = time(r.createdAt);
    o["updatedAt"] = time(r.updatedAt);
    o["deletedAt"] = instant(r.deletedAt);
    return o;
}

Json PushRowFormat::shoppingListItem(const ShoppingListItem& r)
{
    Json o = Json::object();
    o["id"] = text(r.id);
    o["listId"] = text(r.listId);
    o["name"] = text(r.name);
    o["quantity"] = text(r.quantity);
    o["unit"] = text(r.unit);
    o["shoppingCategoryId"] = text(r.shoppingCategoryId);
    o["isChecked"] = r.isChecked;
    o["isFavorite"] = r.isFavorite;
    o["useCount"] = r.useCount;
    o["note"] = text(r.note);
    o["sortOrder"] = r.sortOrder;
    o["recipeId"] = text(r.recipeId);
    o["createdAt"] = time(r.createdAt);
    o["updatedAt"] = time(r.updatedAt);
    o["deletedAt"] = instant(r.deletedAt);
    return o;
}

Json PushRowFormat::mealPlan(const MealPlan& r)
{
    Json o = Json::object();
    o["id"] = text(r.id);
    o["date"] = time(r.date);
    o["time"] = instant(r.time);
    o["name"] = text(r.name);
    o["mealType"] = text(r.mealType);
    o["customMeal"] = text(r.customMeal);
    o["recipeId"] = text(r.recipeId);
    o["notes"] = text(r.notes);
    o["cardColor"] = text(r.cardColor);
    o["alertEnabled"] = r.alertEnabled;
    o["alertSent"] = r.alertSent;
    o["createdAt"] = time(r.createdAt);
    o["updatedAt"] = time(r.updatedAt);
    o["deletedAt"] = instant(r.deletedAt);
    return o;
}

Json PushRowFormat::deletion(const JournalEntry& entry)
{
    Json o = Json::object();
    o["entity"] = text(entry.entity);
    o["id"] = text(entry.entityId);
    o["deletedAt"] = time(entry.deletedAt);
    return o;
}

} // namespace quillmere
