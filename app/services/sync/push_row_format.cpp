#include "services/sync/push_row_format.h"

#include "services/images/image_paths.h"
#include "utils/iso8601.h"
#include "utils/json_text_writer.h"

namespace quillmere {

namespace {

// Builds an object whose keys are each written once, in order: room for all of them up front and
// no search for an existing key, since a push serialises hundreds of thousands of rows.
class FieldWriter {
public:
    explicit FieldWriter(std::size_t fields) { m_object.get_ref<Json::object_t&>().reserve(fields + 4); }
    void add(const char* key, Json value) { m_object.get_ref<Json::object_t&>().emplace_back(key, std::move(value)); }
    Json take() { return std::move(m_object); }

    void text(const char* key, const QString& value) { add(key, toJson(value)); }
    void text(const char* key, const std::optional<QString>& value) { add(key, value ? toJson(*value) : Json(nullptr)); }
    void integer(const char* key, qint64 value) { add(key, value); }
    void integer(const char* key, const std::optional<qint64>& value) { add(key, value ? Json(*value) : Json(nullptr)); }
    void boolean(const char* key, bool value) { add(key, value); }
    void real(const char* key, double value) { add(key, value); }
    void time(const char* key, const QDateTime& when) { add(key, toJson(formatIso8601Utc(when))); }
    void instant(const char* key, const std::optional<QDateTime>& when)
    {
        add(key, when && when->isValid() ? toJson(formatIso8601Utc(*when)) : Json(nullptr));
    }

private:
    Json m_object = Json::object();
};

// The same members written straight as text into an object the caller has opened.
class TextFields {
public:
    explicit TextFields(JsonTextWriter& out) : m_out(out) {}

    void text(const char* key, const QString& value)
    {
        m_out.key(key);
        m_out.string(value);
    }
    void text(const char* key, const std::optional<QString>& value)
    {
        m_out.key(key);
        value ? m_out.string(*value) : m_out.null();
    }
    void integer(const char* key, qint64 value)
    {
        m_out.key(key);
        m_out.integer(value);
    }
    void integer(const char* key, const std::optional<qint64>& value)
    {
        m_out.key(key);
        value ? m_out.integer(*value) : m_out.null();
    }
    void boolean(const char* key, bool value)
    {
        m_out.key(key);
        m_out.boolean(value);
    }
    void real(const char* key, double value)
    {
        m_out.key(key);
        m_out.real(value);
    }
    void time(const char* key, const QDateTime& when)
    {
        m_out.key(key);
        m_out.string(formatIso8601Utc(when));
    }
    void instant(const char* key, const std::optional<QDateTime>& when)
    {
        m_out.key(key);
        when && when->isValid() ? m_out.string(formatIso8601Utc(*when)) : m_out.null();
    }

private:
    JsonTextWriter& m_out;
};

template <typename Out>
void recipeFields(const Recipe& r, Out& o)
{
    o.text("id", r.id);
    o.text("cookbookId", r.cookbookId);
    o.text("title", r.title);
    o.text("description", r.description);
    o.text("servings", r.servings);
    o.integer("prepTimeMinutes", r.prepTimeMinutes);
    o.integer("cookTimeMinutes", r.cookTimeMinutes);
    o.text("sourceUrl", r.sourceUrl);
    o.text("imagePath", PushRowFormat::serverImagePath(r.imagePath, r.imageServerPath));
    o.text("courseId", r.courseId);
    o.text("categoryId", r.categoryId);
    o.integer("rating", r.rating);
    o.text("notes", r.notes);
    o.text("nutritionJson", r.nutritionJson);
    o.boolean("isFavorite", r.isFavorite);
    o.boolean("isPinned", r.isPinned);
    o.instant("deletedAt", r.deletedAt);
    o.instant("lastViewedAt", r.lastViewedAt);
    o.time("createdAt", r.createdAt);
    o.time("updatedAt", r.updatedAt);
}

template <typename Out>
void ingredientFields(const Ingredient& r, Out& o)
{
    o.text("id", r.id);
    o.text("recipeId", r.recipeId);
    o.integer("sortOrder", r.sortOrder);
    o.text("amount", r.amount);
    o.text("unit", r.unit);
    o.text("name", r.name);
    o.text("notes", r.notes);
}

template <typename Out>
void stepFields(const Step& r, Out& o)
{
    o.text("id", r.id);
    o.text("recipeId", r.recipeId);
    o.integer("sortOrder", r.sortOrder);
    o.text("instruction", r.instruction);
    o.integer("durationMinutes", r.durationMinutes);
    o.text("imagePath", PushRowFormat::serverImagePath(r.imagePath, r.imageServerPath));
    o.text("notes", r.notes);
}

template <typename Out>
void recipeLinkFields(const RecipeLink& r, Out& o)
{
    o.text("sourceRecipeId", r.sourceRecipeId);
    o.text("ingredientId", r.ingredientId);
    o.text("linkedRecipeId", r.linkedRecipeId);
    o.real("scale", double(r.scale));
    o.integer("sortOrder", r.sortOrder);
    o.time("createdAt", r.createdAt);
}

template <typename Row>
Json asObject(const Row& row, void (*fields)(const Row&, FieldWriter&), std::size_t count)
{
    FieldWriter o(count);
    fields(row, o);
    return o.take();
}

template <typename Row>
void asText(const Row& row, void (*fields)(const Row&, TextFields&), JsonTextWriter& out)
{
    out.beginObject();
    TextFields o(out);
    fields(row, o);
    out.endObject();
}

// Custom categories and custom courses share one form.
template <typename Row>
Json customTaxonomy(const Row& r, const std::optional<QDateTime>& touchedAt)
{
    FieldWriter o(8);
    o.text("id", r.id);
    o.text("cookbookId", r.cookbookId);
    o.text("name", r.name);
    o.text("emoji", r.emoji);
    o.add("sortOrder", r.sortOrder);
    o.time("createdAt", r.createdAt);
    o.time("updatedAt", touchedAt.value_or(r.createdAt));
    o.instant("deletedAt", r.deletedAt);
    return o.take();
}

} // namespace

Json PushRowFormat::instant(const std::optional<QDateTime>& when)
{
    return when && when->isValid() ? toJson(formatIso8601Utc(*when)) : Json(nullptr);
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
    return asObject(r, &recipeFields<FieldWriter>, 20);
}

void PushRowFormat::writeRecipeFields(const Recipe& row, JsonTextWriter& out)
{
    TextFields o(out);
    recipeFields(row, o);
}

Json PushRowFormat::ingredient(const Ingredient& r)
{
    return asObject(r, &ingredientFields<FieldWriter>, 7);
}

void PushRowFormat::writeIngredient(const Ingredient& row, JsonTextWriter& out)
{
    asText(row, &ingredientFields<TextFields>, out);
}

Json PushRowFormat::step(const Step& r)
{
    return asObject(r, &stepFields<FieldWriter>, 7);
}

void PushRowFormat::writeStep(const Step& row, JsonTextWriter& out)
{
    asText(row, &stepFields<TextFields>, out);
}

Json PushRowFormat::recipeLink(const RecipeLink& r)
{
    return asObject(r, &recipeLinkFields<FieldWriter>, 6);
}

void PushRowFormat::writeRecipeLink(const RecipeLink& row, JsonTextWriter& out)
{
    asText(row, &recipeLinkFields<TextFields>, out);
}

Json PushRowFormat::cookbook(const Cookbook& r)
{
    FieldWriter o(7);
    o.text("id", r.id);
    o.text("name", r.name);
    o.text("description", r.description);
    o.text("imagePath", r.imagePath);
    o.time("createdAt", r.createdAt);
    o.time("updatedAt", r.updatedAt.value_or(r.createdAt));
    o.instant("deletedAt", r.deletedAt);
    return o.take();
}

Json PushRowFormat::category(const Category& r, const std::optional<QDateTime>& touchedAt)
{
    FieldWriter o(8);
    o.text("id", r.id);
    o.text("name", r.name);
    o.add("sortOrder", r.sortOrder);
    o.add("isDefault", r.isDefault);
    o.add("isHidden", r.isHidden);
    o.time("createdAt", r.createdAt);
    o.time("updatedAt", touchedAt.value_or(r.createdAt));
    o.instant("deletedAt", r.deletedAt);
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
    o.text("id", r.id);
    o.text("name", r.name);
    o.text("color", r.color);
    o.text("icon", r.icon);
    o.add("sortOrder", r.sortOrder);
    o.add("isBuiltIn", r.isBuiltIn);
    o.time("createdAt", r.createdAt);
    o.time("updatedAt", touchedAt.value_or(r.createdAt));
    o.instant("deletedAt", r.deletedAt);
    return o.take();
}

Json PushRowFormat::shoppingCategory(const ShoppingCategory& r, const std::optional<QDateTime>& touchedAt)
{
    FieldWriter o(9);
    o.text("id", r.id);
    o.text("name", r.name);
    o.text("iconName", r.iconName);
    o.add("sortOrder", r.sortOrder);
    o.add("isDefault", r.isDefault);
    o.add("isHidden", r.isHidden);
    o.time("createdAt", r.createdAt);
    o.time("updatedAt", touchedAt.value_or(r.createdAt));
    o.instant("deletedAt", r.deletedAt);
    return o.take();
}

Json PushRowFormat::shoppingList(const ShoppingList& r)
{
    FieldWriter o(7);
    o.text("id", r.id);
    o.text("name", r.name);
    o.text("color", r.color);
    o.add("isDefault", r.isDefault);
    o.time("createdAt", r.createdAt);
    o.time("updatedAt", r.updatedAt);
    o.instant("deletedAt", r.deletedAt);
    return o.take();
}

Json PushRowFormat::shoppingListItem(const ShoppingListItem& r)
{
    FieldWriter o(15);
    o.text("id", r.id);
    o.text("listId", r.listId);
    o.text("name", r.name);
    o.text("quantity", r.quantity);
    o.text("unit", r.unit);
    o.text("shoppingCategoryId", r.shoppingCategoryId);
    o.add("isChecked", r.isChecked);
    o.add("isFavorite", r.isFavorite);
    o.add("useCount", r.useCount);
    o.text("note", r.note);
    o.add("sortOrder", r.sortOrder);
    o.text("recipeId", r.recipeId);
    o.time("createdAt", r.createdAt);
    o.time("updatedAt", r.updatedAt);
    o.instant("deletedAt", r.deletedAt);
    return o.take();
}

Json PushRowFormat::mealPlan(const MealPlan& r)
{
    FieldWriter o(14);
    o.text("id", r.id);
    o.time("date", r.date);
    o.instant("time", r.time);
    o.text("name", r.name);
    o.text("mealType", r.mealType);
    o.text("customMeal", r.customMeal);
    o.text("recipeId", r.recipeId);
    o.text("notes", r.notes);
    o.text("cardColor", r.cardColor);
    o.add("alertEnabled", r.alertEnabled);
    o.add("alertSent", r.alertSent);
    o.time("createdAt", r.createdAt);
    o.time("updatedAt", r.updatedAt);
    o.instant("deletedAt", r.deletedAt);
    return o.take();
}

Json PushRowFormat::deletion(const JournalEntry& entry)
{
    FieldWriter o(3);
    o.text("entity", entry.entity);
    o.text("id", entry.entityId);
    o.time("deletedAt", entry.deletedAt);
    return o.take();
}

} // namespace quillmere
