#include "services/sync/push_row_format.h"

#include "services/images/image_paths.h"
#include "utils/iso8601.h"

namespace quillmere {

namespace {

// Builds an object whose keys are each written once, in order: room for all of them up front and
// no search for an existing key, since a push serialises hundreds of thousands of rows.
class FieldWriter {
public:
    explicit FieldWriter(std::size_t fields) { m_object.get_ref<Json::object_t&>().reserve(fields + 4); }
    void add(const char* key, Json value) { m_object.get_ref<Json::object_t&>().emplace_back(key, std::move(value)); }
    Json take() { return std::move(m_object); }

private:
    Json m_object = Json::object();
};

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
    FieldWriter o(8);
    o.add("id", text(r.id));
    o.add("cookbookId", text(r.cookbookId));
    o.add("name", text(r.name));
    o.add("emoji", text(r.emoji));
    o.add("sortOrder", r.sortOrder);
    o.add("createdAt", time(r.createdAt));
    o.add("updatedAt", time(touchedAt.value_or(r.createdAt)));
    o.add("deletedAt", instant(r.deletedAt));
    return o.take();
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
    FieldWriter o(20);
    o.add("id", text(r.id));
    o.add("cookbookId", text(r.cookbookId));
    o.add("title", text(r.title));
    o.add("description", text(r.description));
    o.add("servings", text(r.servings));
    o.add("prepTimeMinutes", integer(r.prepTimeMinutes));
    o.add("cookTimeMinutes", integer(r.cookTimeMinutes));
    o.add("sourceUrl", text(r.sourceUrl));
    o.add("imagePath", text(serverImagePath(r.imagePath, r.imageServerPath)));
    o.add("courseId", text(r.courseId));
    o.add("categoryId", text(r.categoryId));
    o.add("rating", integer(r.rating));
    o.add("notes", text(r.notes));
    o.add("nutritionJson", text(r.nutritionJson));
    o.add("isFavorite", r.isFavorite);
    o.add("isPinned", r.isPinned);
    o.add("deletedAt", instant(r.deletedAt));
    o.add("lastViewedAt", instant(r.lastViewedAt));
    o.add("createdAt", time(r.createdAt));
    o.add("updatedAt", time(r.updatedAt));
    return o.take();
}

Json PushRowFormat::ingredient(const Ingredient& r)
{
    FieldWriter o(7);
    o.add("id", text(r.id));
    o.add("recipeId", text(r.recipeId));
    o.add("sortOrder", r.sortOrder);
    o.add("amount", text(r.amount));
    o.add("unit", text(r.unit));
    o.add("name", text(r.name));
    o.add("notes", text(r.notes));
    return o.take();
}

Json PushRowFormat::step(const Step& r)
{
    FieldWriter o(7);
    o.add("id", text(r.id));
    o.add("recipeId", text(r.recipeId));
    o.add("sortOrder", r.sortOrder);
    o.add("instruction", text(r.instruction));
    o.add("durationMinutes", integer(r.durationMinutes));
    o.add("imagePath", text(serverImagePath(r.imagePath, r.imageServerPath)));
    o.add("notes", text(r.notes));
    return o.take();
}

Json PushRowFormat::recipeLink(const RecipeLink& r)
{
    FieldWriter o(6);
    o.add("sourceRecipeId", text(r.sourceRecipeId));
    o.add("ingredientId", text(r.ingredientId));
    o.add("linkedRecipeId", text(r.linkedRecipeId));
    o.add("scale", double(r.scale));
    o.add("sortOrder", r.sortOrder);
    o.add("createdAt", time(r.createdAt));
    return o.take();
}

Json PushRowFormat::cookbook(const Cookbook& r)
{
    FieldWriter o(7);
    o.add("id", text(r.id));
    o.add("name", text(r.name));
    o.add("description", text(r.description));
    o.add("imagePath", text(r.imagePath));
    o.add("createdAt", time(r.createdAt));
    o.add("updatedAt", time(r.updatedAt.value_or(r.createdAt)));
    o.add("deletedAt", instant(r.deletedAt));
    return o.take();
}

Json PushRowFormat::category(const Category& r, const std::optional<QDateTime>& touchedAt)
{
    FieldWriter o(8);
    o.add("id", text(r.id));
    o.add("name", text(r.name));
    o.add("sortOrder", r.sortOrder);
    o.add("isDefault", r.isDefault);
    o.add("isHidden", r.isHidden);
    o.add("createdAt", time(r.createdAt));
    o.add("updatedAt", time(touchedAt.value_or(r.createdAt)));
    o.add("deletedAt", instant(r.deletedAt));
    return o.take();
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
    FieldWriter o(9);
    o.add("id", text(r.id));
    o.add("name", text(r.name));
    o.add("color", text(r.color));
    o.add("icon", text(r.icon));
    o.add("sortOrder", r.sortOrder);
    o.add("isBuiltIn", r.isBuiltIn);
    o.add("createdAt", time(r.createdAt));
    o.add("updatedAt", time(touchedAt.value_or(r.createdAt)));
    o.add("deletedAt", instant(r.deletedAt));
    return o.take();
}

Json PushRowFormat::shoppingCategory(const ShoppingCategory& r, const std::optional<QDateTime>& touchedAt)
{
    FieldWriter o(9);
    o.add("id", text(r.id));
    o.add("name", text(r.name));
    o.add("iconName", text(r.iconName));
    o.add("sortOrder", r.sortOrder);
    o.add("isDefault", r.isDefault);
    o.add("isHidden", r.isHidden);
    o.add("createdAt", time(r.createdAt));
    o.add("updatedAt", time(touchedAt.value_or(r.createdAt)));
    o.add("deletedAt", instant(r.deletedAt));
    return o.take();
}

Json PushRowFormat::shoppingList(const ShoppingList& r)
{
    FieldWriter o(7);
    o.add("id", text(r.id));
    o.add("name", text(r.name));
    o.add("color", text(r.color));
    o.add("isDefault", r.isDefault);
    o.add("createdAt", time(r.createdAt));
    o.add("updatedAt", time(r.updatedAt));
    o.add("deletedAt", instant(r.deletedAt));
    return o.take();
}

Json PushRowFormat::shoppingListItem(const ShoppingListItem& r)
{
    FieldWriter o(15);
    o.add("id", text(r.id));
    o.add("listId", text(r.listId));
    o.add("name", text(r.name));
    o.add("quantity", text(r.quantity));
    o.add("unit", text(r.unit));
    o.add("shoppingCategoryId", text(r.shoppingCategoryId));
    o.add("isChecked", r.isChecked);
    o.add("isFavorite", r.isFavorite);
    o.add("useCount", r.useCount);
    o.add("note", text(r.note));
    o.add("sortOrder", r.sortOrder);
    o.add("recipeId", text(r.recipeId));
    o.add("createdAt", time(r.createdAt));
    o.add("updatedAt", time(r.updatedAt));
    o.add("deletedAt", instant(r.deletedAt));
    return o.take();
}

Json PushRowFormat::mealPlan(const MealPlan& r)
{
    FieldWriter o(14);
    o.add("id", text(r.id));
    o.add("date", time(r.date));
    o.add("time", instant(r.time));
    o.add("name", text(r.name));
    o.add("mealType", text(r.mealType));
    o.add("customMeal", text(r.customMeal));
    o.add("recipeId", text(r.recipeId));
    o.add("notes", text(r.notes));
    o.add("cardColor", text(r.cardColor));
    o.add("alertEnabled", r.alertEnabled);
    o.add("alertSent", r.alertSent);
    o.add("createdAt", time(r.createdAt));
    o.add("updatedAt", time(r.updatedAt));
    o.add("deletedAt", instant(r.deletedAt));
    return o.take();
}

Json PushRowFormat::deletion(const JournalEntry& entry)
{
    FieldWriter o(3);
    o.add("entity", text(entry.entity));
    o.add("id", text(entry.entityId));
    o.add("deletedAt", time(entry.deletedAt));
    return o.take();
}

} // namespace quillmere
