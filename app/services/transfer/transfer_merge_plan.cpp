/*
 * Turns the parsed JSON of a bundle into a TransferMergePlan of typed rows, without touching the
 * database or the disk. TransferMergePlan::read checks the two required keys, then walks each
 * list, wrapping every element in a BundleObject that knows its place in the bundle, and hands it
 * to the converter for its table. A member of the wrong type throws InvalidBundle from deep inside
 * and the whole plan is lost, so a caller gets either a complete plan or none. Times and covers
 * are milder: an unreadable time reads as none, except a meal's date, and an unusable cover is
 * dropped and noted in droppedCovers.
 */
#include "services/transfer/transfer_merge_plan.h"

#include "services/images/image_sniffer.h"
#include "services/transfer/transfer_bundle_writer.h"
#include "services/transfer/transfer_error.h"
#include "utils/iso8601.h"

#include <QTimeZone>

#include <cmath>

namespace quillmere {

namespace {

// Being marked as never returning lets functions such as optionalInteger end in a refusal without
// a return value.
[[noreturn]] void refuseBundle(const QString& detail)
{
    throw TransferError(TransferFailure::InvalidBundle, detail);
}

// Typed reads of one object of the bundle; a refusal names where it happened, never a value.
class BundleObject {
public:
    // Only a reference to the JSON object is kept, so a BundleObject must not outlive the bundle
    // it points into; the converters use it during the call and do not store it.
    BundleObject(const Json& object, QString where) : m_object(object), m_where(std::move(where)) {}

    QString requiredText(const char* key) const
    {
        // Absent, null and non-text members are all refused, but an empty text passes.
        const Json* value = member(key);
        if (!value || !value->is_string())
            refuse(key, "must be text");
        return fromUtf8String(value->get_ref<const std::string&>());
    }
    // Absent and null both read as none, while an empty text is still a text. A wrong type is
    // refused rather than taken as none.
    std::optional<QString> optionalText(const char* key) const
    {
        const Json* value = member(key);
        if (!value || value->is_null())
            return std::nullopt;
        if (!value->is_string())
            refuse(key, "must be text or null");
        return fromUtf8String(value->get_ref<const std::string&>());
    }
    // The fallback stands in only for an absent or null member; an empty text sent by the other
    // side is kept.
    QString textOr(const char* key, const QString& fallback) const { return optionalText(key).value_or(fallback); }
    std::optional<qint64> optionalInteger(const char* key) const
    {
        const Json* value = member(key);
        if (!value || value->is_null())
            return std::nullopt;
        if (value->is_number_integer())
            return value->get<qint64>();
        if (value->is_number_float()) {
            const double real = value->get<double>();
            // A whole number may arrive written as a decimal: 30.0 reads as 30, while 30.5 falls
            // through to the refusal. The limit lies just below 2^53 (about 9.007e15), up to which
            // a double holds every whole number exactly, and it also keeps the cast within the
            // range of qint64.
            if (std::isfinite(real) && real == std::floor(real) && std::abs(real) < 9.0e15)
                return qint64(real);
        }
        refuse(key, "must be a whole number or null");
    }
    qint64 integerOr(const char* key, qint64 fallback) const { return optionalInteger(key).value_or(fallback); }
    // Whole numbers are welcome as well, so a scale sent as 2 reads as 2.0.
    double numberOr(const char* key, double fallback) const
    {
        const Json* value = member(key);
        if (!value || value->is_null())
            return fallback;
        if (!value->is_number())
            refuse(key, "must be a number or null");
        return value->get<double>();
    }
    // Absent and null count as false, but there is no conversion from other types: 1 or "true"
    // refuses the bundle.
    bool flag(const char* key) const
    {
        const Json* value = member(key);
        if (!value || value->is_null())
            return false;
        if (!value->is_boolean())
            refuse(key, "must be true, false or null");
        return value->get<bool>();
    }
    // A text as ISO-8601 (a zone names the instant, none is local time), a whole number as
    // milliseconds since the epoch; anything else, or a text that does not parse, is no time.
    std::optional<QDateTime> time(const char* key) const
    {
        const Json* value = member(key);
        if (!value)
            return std::nullopt;
        if (value->is_string())
            return parseIso8601(fromUtf8String(value->get_ref<const std::string&>()));
        // Only a number written as an integer counts here: 1000 is one second after the epoch,
        // while 1000.0 ends as no time, unlike in optionalInteger, which takes such a value.
        if (value->is_number_integer())
            return QDateTime::fromMSecsSinceEpoch(value->get<qint64>(), QTimeZone::utc());
        return std::nullopt;
    }
    // Gives a null pointer for an absent member but a valid pointer for a JSON null, so callers
    // have to test for both. The pointer leads into the bundle itself and is good only as long as
    // that lives.
    const Json* member(const char* key) const
    {
        const auto found = m_object.find(key);
        return found == m_object.end() ? nullptr : &*found;
    }
    const QString& where() const { return m_where; }

private:
    [[noreturn]] void refuse(const char* key, const char* rule) const
    {
        // For the third recipe with a number as its title this gives "recipes[2].title must be
        // text."
        refuseBundle(QStringLiteral("%1.%2 %3.").arg(m_where, QLatin1String(key), QLatin1String(rule)));
    }

    const Json& m_object;
    QString m_where;
};

// Made for columns whose type has no room for null, such as createdAt: no time leaves the column
// absent from the row. Nullable columns, such as a recipe's deletedAt, are given the optional
// itself instead, so for them none is a value that is set.
template <typename T>
ColumnValue<T> presentOrLeftOut(const std::optional<T>& value)
{
    return value ? ColumnValue<T>(*value) : ColumnValue<T>::absent();
}

// Each element of the array under `key` read by `convert`; a member that is no array reads as
// none. An element that is no object refuses the bundle.
template <typename Out, typename Convert>
QList<Out> readList(const Json& bundle, const char* key, Convert convert)
{
    QList<Out> out;
    const auto found = bundle.find(key);
    // A list that is missing or of another type is no error here; the two keys that must exist are
    // checked in TransferMergePlan::read before any list is read.
    if (found == bundle.end() || !found->is_array())
        return out;
    out.reserve(qsizetype(found->size()));
    qsizetype index = 0;
    for (const Json& element : *found) {
        // The position counts from 0, so the fourth tag is "tags[3]" in a refusal.
        const QString where = QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(index++);
        if (!element.is_object())
            refuseBundle(where + QStringLiteral(" is not an object."));
        out.append(convert(BundleObject(element, where)));
    }
    return out;
}

// A meal's day: the local midnight nearest the sent instant, so a midnight written in the
// sender's zone names the same calendar day here. Noon exactly keeps the earlier day.
QDateTime nearestLocalMidnight(const QDateTime& sent)
{
    // Take midnight of the 10th written at UTC+2, which is 22:00 on the 9th in UTC. A receiver in
    // UTC sees 22:00, past noon, and moves on to the 10th; one at UTC+5 sees 03:00 on the 10th and
    // stays there. Using the local date alone would put the first receiver's meal a day early.
    const QDateTime local = sent.toLocalTime();
    QDate day = local.date();
    if (local.time() > QTime(12, 0))
        day = day.addDays(1);
    // startOfDay gives the first moment that exists on that day, which matters in zones where a
    // clock change skips midnight.
    return day.startOfDay();
}

CookbooksCompanion toCookbook(const BundleObject& in)
{
    CookbooksCompanion row;
    row.id = in.requiredText("id");
    row.name = in.requiredText("name");
    row.description = in.optionalText("description");
    row.createdAt = presentOrLeftOut(in.time("createdAt"));
    // Here a missing time is stored as none, whereas createdAt above is left out of the row.
    row.updatedAt = in.time("updatedAt");
    return row;
}

CategoriesCompanion toCategory(const BundleObject& in)
{
    CategoriesCompanion row;
    row.id = in.requiredText("id");
    row.name = in.requiredText("name");
    row.sortOrder = in.integerOr("sortOrder", 0);
    row.isDefault = in.flag("isDefault");
    row.isHidden = in.flag("isHidden");
    row.createdAt = presentOrLeftOut(in.time("createdAt"));
    return row;
}

// One converter serves custom categories and custom courses, which works as long as both row types
// keep these same field names; only the emoji used when none was sent differs.
template <typename Companion>
Companion toCustomTaxonomy(const BundleObject& in, const QString& defaultEmoji)
{
    Companion row;
    row.id = in.requiredText("id");
    row.cookbookId = in.requiredText("cookbookId");
    row.name = in.requiredText("name");
    row.emoji = in.textOr("emoji", defaultEmoji);
    row.sortOrder = in.integerOr("sortOrder", 0);
    row.createdAt = presentOrLeftOut(in.time("createdAt"));
    return row;
}

TagsCompanion toTag(const BundleObject& in)
{
    TagsCompanion row;
    row.id = in.requiredText("id");
    row.name = in.requiredText("name");
    row.color = in.optionalText("color");
    row.icon = in.optionalText("icon");
    row.sortOrder = in.integerOr("sortOrder", 0);
    row.isBuiltIn = in.flag("isBuiltIn");
    row.createdAt = presentOrLeftOut(in.time("createdAt"));
    return row;
}

ShoppingCategoriesCompanion toShoppingCategory(const BundleObject& in)
{
    ShoppingCategoriesCompanion row;
    row.id = in.requiredText("id");
    row.name = in.requiredText("name");
    row.iconName = in.optionalText("iconName");
    row.sortOrder = in.integerOr("sortOrder", 0);
    row.isDefault = in.flag("isDefault");
    row.isHidden = in.flag("isHidden");
    row.createdAt = presentOrLeftOut(in.time("createdAt"));
    return row;
}

MealPlansCompanion toMealPlan(const BundleObject& in)
{
    MealPlansCompanion row;
    row.id = in.requiredText("id");
    const std::optional<QDateTime> date = in.time("date");
    // The time reader never refuses, so the check is made here: a meal without a usable day has no
    // place in the plan, and the whole bundle is refused rather than the meal dropped.
    if (!date || !date->isValid())
        refuseBundle(in.where() + QStringLiteral(".date must be a date."));
    const QDateTime day = nearestLocalMidnight(*date);
    row.date = day;
    if (const std::optional<QDateTime> time = in.time("time")) {
        const QTime clock = time->toLocalTime().time();
        // Only the local hour and minute of the sent time are used, placed on the day worked out
        // above. With the day being the 10th and a time that is 18:30:45 here on some other date,
        // the result is 18:30:00 on the 10th, so date and time cannot disagree.
        row.time = std::optional<QDateTime>(QDateTime(day.date(), QTime(clock.hour(), clock.minute())));
    } else {
        // Sets the column to none explicitly instead of leaving it out.
        row.time = std::optional<QDateTime>();
    }
    row.name = in.optionalText("name");
    // A meal sent without a type counts as a dinner.
    row.mealType = in.textOr("mealType", QStringLiteral("Dinner"));
    row.customMeal = in.optionalText("customMeal");
    row.recipeId = in.optionalText("recipeId");
    row.notes = in.optionalText("notes");
    row.alertEnabled = in.flag("alertEnabled");
    row.alertSent = in.flag("alertSent");
    row.createdAt = presentOrLeftOut(in.time("createdAt"));
    row.updatedAt = presentOrLeftOut(in.time("updatedAt"));
    return row;
}

ShoppingListsCompanion toShoppingList(const BundleObject& in)
{
    ShoppingListsCompanion row;
    row.id = in.requiredText("id");
    row.name = in.requiredText("name");
    row.color = in.optionalText("color");
    row.isDefault = in.flag("isDefault");
    row.createdAt = presentOrLeftOut(in.time("createdAt"));
    row.updatedAt = presentOrLeftOut(in.time("updatedAt"));
    return row;
}

// The ids of the list, the shopping category and the recipe are carried over as sent. That holds
// because TransferMerge gives new ids only to ingredients and steps; if it ever renamed lists,
// categories or recipes, these references would have to follow.
ShoppingListItemsCompanion toShoppingListItem(const BundleObject& in)
{
    ShoppingListItemsCompanion row;
    row.id = in.requiredText("id");
    row.listId = in.requiredText("listId");
    row.name = in.requiredText("name");
    row.quantity = in.optionalText("quantity");
    row.unit = in.optionalText("unit");
    row.shoppingCategoryId = in.optionalText("shoppingCategoryId");
    row.isChecked = in.flag("isChecked");
    row.isFavorite = in.flag("isFavorite");
    row.useCount = in.integerOr("useCount", 0);
    row.note = in.optionalText("note");
    row.sortOrder = in.integerOr("sortOrder", 0);
    row.recipeId = in.optionalText("recipeId");
    row.createdAt = presentOrLeftOut(in.time("createdAt"));
    row.updatedAt = presentOrLeftOut(in.time("updatedAt"));
    return row;
}

// The children of one recipe under `key`, read like the bundle's own lists.
template <typename Out, typename Convert>
QList<Out> readChildren(const BundleObject& recipe, const Json& object, const char* key, Convert convert)
{
    QList<Out> out;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        return out;
    qsizetype index = 0;
    for (const Json& element : *found) {
        // The recipe's own place is put in front, so a bad step reads as "recipes[2].steps[0]" and
        // can be found in a large bundle.
        const QString where = QStringLiteral("%1.%2[%3]").arg(recipe.where(), QLatin1String(key)).arg(index++);
        if (!element.is_object())
            refuseBundle(where + QStringLiteral(" is not an object."));
        out.append(convert(BundleObject(element, where)));
    }
    return out;
}

// Both `in` and `object` must stand for the same element: the first gives the typed reads, the
// second the raw arrays of children. `droppedCovers` is shared by all recipes of the bundle and is
// only appended to.
TransferRecipePlan toRecipe(const BundleObject& in, const Json& object, QStringList& droppedCovers)
{
    TransferRecipePlan plan;
    // A reference into the plan, so filling the row fills the plan that is returned.
    RecipesCompanion& row = plan.recipe;
    const QString id = in.requiredText("id");
    row.id = id;
    row.cookbookId = in.requiredText("cookbookId");
    row.title = in.requiredText("title");
    row.description = in.optionalText("description");
    row.servings = in.optionalText("servings");
    row.prepTimeMinutes = in.optionalInteger("prepTimeMinutes");
    row.cookTimeMinutes = in.optionalInteger("cookTimeMinutes");
    row.sourceUrl = in.optionalText("sourceUrl");
    row.courseId = in.optionalText("courseId");
    row.categoryId = in.optionalText("categoryId");
    row.rating = in.optionalInteger("rating");
    row.notes = in.optionalText("notes");
    row.nutritionJson = in.optionalText("nutritionJson");
    row.isFavorite = in.flag("isFavorite");
    row.isPinned = in.flag("isPinned");
    // No time here is set as none, which marks the recipe as not being in the trash.
    row.deletedAt = in.time("deletedAt");
    row.lastViewedAt = in.time("lastViewedAt");
    row.createdAt = presentOrLeftOut(in.time("createdAt"));
    row.updatedAt = presentOrLeftOut(in.time("updatedAt"));
    // The sender's own picture path means nothing here: only the inline bytes make a cover.
    row.imagePath = std::optional<QString>();

    plan.ingredients = readChildren<IngredientsCompanion>(in, object, "ingredients", [&](const BundleObject& child) {
        IngredientsCompanion ingredient;
        ingredient.id = child.requiredText("id");
        // The parent's id is used whatever the child itself may say, so a child always belongs to
        // the recipe it was nested in. The steps and links below do the same.
        ingredient.recipeId = id;
        ingredient.sortOrder = child.integerOr("sortOrder", 0);
        ingredient.amount = child.optionalText("amount");
        ingredient.unit = child.optionalText("unit");
        ingredient.name = child.requiredText("name");
        ingredient.notes = child.optionalText("notes");
        return ingredient;
    });
    plan.steps = readChildren<StepsCompanion>(in, object, "steps", [&](const BundleObject& child) {
        StepsCompanion step;
        step.id = child.requiredText("id");
        step.recipeId = id;
        step.sortOrder = child.integerOr("sortOrder", 0);
        step.instruction = child.requiredText("instruction");
        step.durationMinutes = child.optionalInteger("durationMinutes");
        step.notes = child.optionalText("notes");
        return step;
    });
    // Of each entry only the tag's id is kept; the pair with the recipe is put together when the
    // plan is applied.
    plan.tagIds = readChildren<QString>(in, object, "recipeTags",
        [](const BundleObject& child) { return child.requiredText("tagId"); });
    plan.links = readChildren<RecipeLinksCompanion>(in, object, "sourceLinks", [&](const BundleObject& child) {
        RecipeLinksCompanion link;
        link.sourceRecipeId = id;
        // This is still the id the sender used. TransferMerge::apply swaps it for the stored one
        // when the ingredient had to be given another id.
        link.ingredientId = child.requiredText("ingredientId");
        link.linkedRecipeId = child.requiredText("linkedRecipeId");
        link.scale = child.numberOr("scale", 1.0);
        link.sortOrder = child.integerOr("sortOrder", 0);
        return link;
    });

    const Json* cover = in.member("imageBase64");
    // An absent, null, non-text or empty member simply means a recipe without a cover and is not
    // noted as dropped.
    if (cover && cover->is_string() && !cover->get_ref<const std::string&>().empty()) {
        const std::string& text = cover->get_ref<const std::string&>();
        // fromRawData wraps the text without copying it, which is fine because the JSON outlives
        // the call and a cover's text can run to millions of characters. The abort option makes a
        // stray character fail the decoding; by default Qt would skip it and return damaged bytes.
        const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromRawData(text.data(), qsizetype(text.size())),
            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            droppedCovers.append(in.where() + QStringLiteral(": the cover is not base64"));
        else if (decoded.decoded.size() > TransferBundleWriter::kMaxPictureBytes)
            droppedCovers.append(in.where() + QStringLiteral(": the cover is larger than 5 MiB"));
        else if (!sniffImageMime(decoded.decoded))
            droppedCovers.append(in.where() + QStringLiteral(": the cover is not a picture"));
        else
            plan.cover = decoded.decoded;
    }
    return plan;
}

} // namespace

TransferMergePlan TransferMergePlan::read(const Json& bundle)
{
    // Only the presence of the keys is tested: {"cookbooks": null, "recipes": []} passes and gives
    // an empty plan, while an empty object or a bundle that is no object is refused at
    // "cookbooks".
    for (const char* key : {"cookbooks", "recipes"}) {
        if (!bundle.is_object() || !bundle.contains(key))
            refuseBundle(QStringLiteral("missing \"%1\" key.").arg(QLatin1String(key)));
    }
    TransferMergePlan plan;
    plan.cookbooks = readList<CookbooksCompanion>(bundle, "cookbooks", toCookbook);
    plan.categories = readList<CategoriesCompanion>(bundle, "categories", toCategory);
    plan.customCategories = readList<CustomCategoriesCompanion>(bundle, "customCategories",
        [](const BundleObject& in) { return toCustomTaxonomy<CustomCategoriesCompanion>(in, QStringLiteral("🏷️")); });
    plan.customCourses = readList<CustomCoursesCompanion>(bundle, "customCourses",
        [](const BundleObject& in) { return toCustomTaxonomy<CustomCoursesCompanion>(in, QStringLiteral("🍽️")); });
    plan.tags = readList<TagsCompanion>(bundle, "tags", toTag);
    plan.shoppingCategories = readList<ShoppingCategoriesCompanion>(bundle, "shoppingCategories", toShoppingCategory);
    // No check against end() is needed, because the loop at the top has already refused a bundle
    // without this key.
    const auto recipes = bundle.find("recipes");
    if (recipes->is_array()) {
        qsizetype index = 0;
        plan.recipes.reserve(qsizetype(recipes->size()));
        // The recipes are walked here instead of through readList because toRecipe also needs the
        // raw element, which readList does not pass on.
        for (const Json& element : *recipes) {
            const QString where = QStringLiteral("recipes[%1]").arg(index++);
            if (!element.is_object())
                refuseBundle(where + QStringLiteral(" is not an object."));
            plan.recipes.append(toRecipe(BundleObject(element, where), element, plan.droppedCovers));
        }
    }
    // The order of these reads decides only which refusal is met first; the order of writing is
    // set by TransferMerge::apply.
    plan.mealPlans = readList<MealPlansCompanion>(bundle, "mealPlans", toMealPlan);
    plan.shoppingLists = readList<ShoppingListsCompanion>(bundle, "shoppingLists", toShoppingList);
    plan.shoppingListItems = readList<ShoppingListItemsCompanion>(bundle, "shoppingListItems", toShoppingListItem);
    return plan;
}

} // namespace quillmere
