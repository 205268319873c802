#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "database/schema_rows.h"
#include "database/sync_journal.h"
#include "utils/json.h"

namespace quillmere {

class JsonTextWriter;

// The row objects of the sync wire, one per synced table, as the server and the pull side
// read them: keys in a fixed order and always present, null for an empty column, instants as
// UTC ISO-8601 with milliseconds, integers as integers, bools as bools and the link scale as a
// real. Pure functions; any thread.
class PushRowFormat {
public:
    // UTC with milliseconds, or null.
    static Json instant(const std::optional<QDateTime>& when);

    // Without the nested children; the builder adds "ingredients", "steps", "tags" and
    // "recipeLinks" after "updatedAt".
    static Json recipe(const Recipe& row);
    static Json ingredient(const Ingredient& row);
    static Json step(const Step& row);
    static Json recipeLink(const RecipeLink& row);
    // The same objects written straight as text, for the push's recipe chunks. The recipe's
    // members go into an object the caller has opened, so it can add the children after them.
    static void writeRecipeFields(const Recipe& row, JsonTextWriter& out);
    static void writeIngredient(const Ingredient& row, JsonTextWriter& out);
    static void writeStep(const Step& row, JsonTextWriter& out);
    static void writeRecipeLink(const RecipeLink& row, JsonTextWriter& out);
    static Json cookbook(const Cookbook& row);
    // The taxonomy tables have no updated_at: "updatedAt" is the journal's last touch, else created_at.
    static Json category(const Category& row, const std::optional<QDateTime>& touchedAt);
    // Custom courses share the form of custom categories.
    static Json customCategory(const CustomCategory& row, const std::optional<QDateTime>& touchedAt);
    static Json customCourse(const CustomCourse& row, const std::optional<QDateTime>& touchedAt);
    static Json tag(const Tag& row, const std::optional<QDateTime>& touchedAt);
    static Json shoppingCategory(const ShoppingCategory& row, const std::optional<QDateTime>& touchedAt);
    static Json shoppingList(const ShoppingList& row);
    static Json shoppingListItem(const ShoppingListItem& row);
    static Json mealPlan(const MealPlan& row);
    // The journal's parent id is not sent.
    static Json deletion(const JournalEntry& entry);

    // image_server_path when set, else image_path when it is a server path, else none.
    static std::optional<QString> serverImagePath(const std::optional<QString>& imagePath,
        const std::optional<QString>& imageServerPath);
};

} // namespace quillmere
