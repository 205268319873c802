"""The 17 tables of the local database at schema version 11, one column descriptor per column.

Every row type, partial-row type and table descriptor is generated from this list by
generate_rows.py; nothing else names a column's kind, default or bounds.

A column is (sql name, field name, kind, nullable, default, constraint, max length).
Kinds: text, int, real, bool, datetime. Booleans get their CHECK from the generator.

A table with `wire` is synced, and generate_wire.py writes its row object of the sync wire from
the same columns: every column in column order under its field name, as its kind writes it
(a nullable column writes null, a datetime UTC ISO-8601 with milliseconds). Where the wire
differs, the column says so: wire="off" keeps it off the wire, wire="server_image" sends the
server key of a photo (from server_field, or the column itself when it holds one), wire="or_created" sends created_at in place of a
missing value; wire_name renames the key; pulled=False leaves a key the pull does not read.
A table's wire options: key (its payload key), tombstones (a present deletedAt on a pulled row
deletes it), touched (an "updatedAt" after created_at: the journal's last touch, else created),
text ("object" or "fields": also written straight as text, with or without the braces).
"""

NOW = "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))"


def col(sql, field, kind, nullable=False, default=None, constraint=None, max_len=None,
        wire=None, wire_name=None, pulled=True, server_field=None):
    return dict(sql=sql, field=field, kind=kind, nullable=nullable, default=default,
                constraint=constraint, max_len=max_len, wire=wire, wire_name=wire_name or field,
                pulled=pulled, server_field=server_field)


def opt(sql, field, kind, **kw):
    return col(sql, field, kind, nullable=True, **kw)


def created_at():
    return col("created_at", "createdAt", "datetime", default=NOW)


def deleted_at():
    return opt("deleted_at", "deletedAt", "datetime")


def photo():
    # The wire carries a photo's server key only: a path on this device means nothing elsewhere.
    return [opt("image_path", "imagePath", "text", wire="server_image",
                server_field="imageServerPath"),
            opt("image_server_path", "imageServerPath", "text", wire="off")]


# The five taxonomy tables have no update time of their own.
TAXONOMY_WIRE = dict(tombstones=True, touched=True)


# (sql table, descriptor member, row type, partial-row type, primary key, columns, options)
TABLES = [
    dict(sql="cookbooks", member="cookbooks", row="Cookbook", companion="CookbooksCompanion",
         key=["id"], wire=dict(key="cookbooks", tombstones=True), columns=[
             col("id", "id", "text"),
             col("name", "name", "text"),
             opt("description", "description", "text"),
             # A cover on this computer is left out: its path means nothing on the server.
             opt("image_path", "imagePath", "text", wire="server_image"),
             created_at(),
             opt("updated_at", "updatedAt", "datetime", wire="or_created"),
             deleted_at(),
             # The family pull names a shared cookbook's owner; the row object never does.
             opt("shared_owner_id", "sharedOwnerId", "text", wire="off"),
         ]),
    dict(sql="recipes", member="recipes", row="Recipe", companion="RecipesCompanion",
         key=["id"], wire=dict(key="recipes", text="fields"), columns=[
             col("id", "id", "text"),
             col("cookbook_id", "cookbookId", "text", constraint="REFERENCES cookbooks (id)"),
             col("title", "title", "text"),
             opt("description", "description", "text"),
             opt("servings", "servings", "text"),
             opt("prep_time_minutes", "prepTimeMinutes", "int"),
             opt("cook_time_minutes", "cookTimeMinutes", "int"),
             opt("source_url", "sourceUrl", "text"),
             *photo(),
             opt("course_id", "courseId", "text"),
             opt("category_id", "categoryId", "text"),
             opt("rating", "rating", "int"),
             opt("notes", "notes", "text"),
             opt("nutrition_json", "nutritionJson", "text"),
             col("is_favorite", "isFavorite", "bool", default="0"),
             col("is_pinned", "isPinned", "bool", default="0"),
             deleted_at(),
             opt("last_viewed_at", "lastViewedAt", "datetime"),
             created_at(),
             col("updated_at", "updatedAt", "datetime", default=NOW),
         ]),
    dict(sql="ingredients", member="ingredients", row="Ingredient",
         companion="IngredientsCompanion", key=["id"], hashable=False,
         wire=dict(key="ingredients", text="object"), columns=[
             col("id", "id", "text"),
             # A pulled child belongs to the recipe that carries it, whatever it says.
             col("recipe_id", "recipeId", "text", pulled=False),
             col("sort_order", "sortOrder", "int"),
             opt("amount", "amount", "text"),
             opt("unit", "unit", "text"),
             col("name", "name", "text", max_len=200),
             opt("notes", "notes", "text"),
         ]),
    dict(sql="steps", member="steps", row="Step", companion="StepsCompanion", key=["id"],
         wire=dict(key="steps", text="object"), columns=[
             col("id", "id", "text"),
             col("recipe_id", "recipeId", "text", pulled=False),
             col("sort_order", "sortOrder", "int"),
             col("instruction", "instruction", "text"),
             opt("duration_minutes", "durationMinutes", "int"),
             *photo(),
             opt("notes", "notes", "text"),
         ]),
    dict(sql="categories", member="categories", row="Category", companion="CategoriesCompanion",
         key=["id"], wire=dict(key="categories", **TAXONOMY_WIRE), columns=[
             col("id", "id", "text"),
             col("name", "name", "text", max_len=50),
             col("sort_order", "sortOrder", "int", default="0"),
             col("is_default", "isDefault", "bool", default="0"),
             col("is_hidden", "isHidden", "bool", default="0"),
             created_at(),
             deleted_at(),
         ]),
    dict(sql="shopping_categories", member="shoppingCategories", row="ShoppingCategory",
         companion="ShoppingCategoriesCompanion", key=["id"],
         wire=dict(key="shoppingCategories", **TAXONOMY_WIRE), columns=[
             col("id", "id", "text"),
             col("name", "name", "text", max_len=50),
             opt("icon_name", "iconName", "text"),
             col("sort_order", "sortOrder", "int", default="0"),
             col("is_default", "isDefault", "bool", default="0"),
             col("is_hidden", "isHidden", "bool", default="0"),
             created_at(),
             deleted_at(),
         ]),
    dict(sql="shopping_lists", member="shoppingLists", row="ShoppingList",
         companion="ShoppingListsCompanion", key=["id"],
         wire=dict(key="shoppingLists", tombstones=True), columns=[
             col("id", "id", "text"),
             col("name", "name", "text", max_len=100),
             opt("color", "color", "text"),
             col("is_default", "isDefault", "bool", default="0"),
             created_at(),
             col("updated_at", "updatedAt", "datetime", default=NOW),
             deleted_at(),
         ]),
    dict(sql="custom_courses", member="customCourses", row="CustomCourse",
         companion="CustomCoursesCompanion", key=["id"], hashable=False,
         wire=dict(key="customCourses", **TAXONOMY_WIRE), columns=[
             col("id", "id", "text"),
             col("cookbook_id", "cookbookId", "text"),
             col("name", "name", "text"),
             col("emoji", "emoji", "text", default="'\U0001F37D\uFE0F'"),
             col("sort_order", "sortOrder", "int", default="0"),
             created_at(),
             deleted_at(),
         ]),
    dict(sql="custom_categories", member="customCategories", row="CustomCategory",
         companion="CustomCategoriesCompanion", key=["id"],
         wire=dict(key="customCategories", **TAXONOMY_WIRE), columns=[
             col("id", "id", "text"),
             col("cookbook_id", "cookbookId", "text"),
             col("name", "name", "text"),
             col("emoji", "emoji", "text", default="'\U0001F3F7\uFE0F'"),
             col("sort_order", "sortOrder", "int", default="0"),
             created_at(),
             deleted_at(),
         ]),
    dict(sql="shopping_list_items", member="shoppingListItems", row="ShoppingListItem",
         companion="ShoppingListItemsCompanion", key=["id"],
         wire=dict(key="shoppingListItems", tombstones=True), columns=[
             col("id", "id", "text"),
             col("list_id", "listId", "text"),
             col("name", "name", "text", max_len=200),
             opt("quantity", "quantity", "text"),
             opt("unit", "unit", "text"),
             opt("shopping_category_id", "shoppingCategoryId", "text"),
             col("is_checked", "isChecked", "bool", default="0"),
             col("is_favorite", "isFavorite", "bool", default="0"),
             col("use_count", "useCount", "int", default="0"),
             opt("note", "note", "text"),
             col("sort_order", "sortOrder", "int", default="0"),
             opt("recipe_id", "recipeId", "text"),
             created_at(),
             col("updated_at", "updatedAt", "datetime", default=NOW),
             deleted_at(),
         ]),
    dict(sql="meal_plans", member="mealPlans", row="MealPlan", companion="MealPlansCompanion",
         key=["id"], to_companion=True, wire=dict(key="mealPlans", tombstones=True), columns=[
             col("id", "id", "text"),
             col("date", "date", "datetime"),
             opt("time", "time", "datetime"),
             opt("name", "name", "text"),
             col("meal_type", "mealType", "text", default="'Dinner'"),
             opt("custom_meal", "customMeal", "text"),
             opt("recipe_id", "recipeId", "text"),
             opt("notes", "notes", "text"),
             opt("card_color", "cardColor", "text"),
             col("alert_enabled", "alertEnabled", "bool", default="0"),
             col("alert_sent", "alertSent", "bool", default="0"),
             created_at(),
             col("updated_at", "updatedAt", "datetime", default=NOW),
             deleted_at(),
         ]),
    dict(sql="tags", member="tags", row="Tag", companion="TagsCompanion", key=["id"],
         tag_copy_with=True, wire=dict(key="tags", **TAXONOMY_WIRE), columns=[
             col("id", "id", "text"),
             col("name", "name", "text"),
             opt("color", "color", "text"),
             opt("icon", "icon", "text"),
             col("sort_order", "sortOrder", "int", default="0"),
             col("is_built_in", "isBuiltIn", "bool", default="0"),
             created_at(),
             deleted_at(),
         ]),
    dict(sql="recipe_tags", member="recipeTags", row="RecipeTag", companion="RecipeTagsCompanion",
         key=["recipe_id", "tag_id"], hashable=False, columns=[
             col("recipe_id", "recipeId", "text"),
             col("tag_id", "tagId", "text"),
         ]),
    dict(sql="recipe_links", member="recipeLinks", row="RecipeLink",
         companion="RecipeLinksCompanion",
         key=["source_recipe_id", "ingredient_id", "linked_recipe_id"],
         wire=dict(key="recipeLinks", text="object"), columns=[
             col("source_recipe_id", "sourceRecipeId", "text",
                 constraint="REFERENCES recipes (id)", pulled=False),
             col("ingredient_id", "ingredientId", "text",
                 constraint="REFERENCES ingredients (id)"),
             col("linked_recipe_id", "linkedRecipeId", "text",
                 constraint="REFERENCES recipes (id)"),
             col("scale", "scale", "real", default="1.0"),
             col("sort_order", "sortOrder", "int", default="0"),
             # A link's age is the pulling device's own.
             col("created_at", "createdAt", "datetime", default=NOW, pulled=False),
         ]),
    dict(sql="user_ingredient_mappings", member="userIngredientMappings",
         row="UserIngredientMapping", companion="UserIngredientMappingsCompanion",
         key=["ingredient"], hashable=False, columns=[
             col("ingredient", "ingredient", "text"),
             col("shopping_category_id", "shoppingCategoryId", "text"),
             col("updated_at", "updatedAt", "datetime", default=NOW),
         ]),
    # fdc_id is the table's integer key and so SQLite's row id: an insert may leave it out.
    dict(sql="usda_foods", member="usdaFoods", row="UsdaFood", companion="UsdaFoodsCompanion",
         key=["fdc_id"], rowid_key=True, columns=[
             col("fdc_id", "fdcId", "int"),
             col("description", "description", "text"),
             opt("data_type", "dataType", "text"),
             opt("brand_name", "brandName", "text"),
             opt("brand_owner", "brandOwner", "text"),
             opt("gtin_upc", "gtinUpc", "text"),
             opt("serving_size", "servingSize", "real"),
             opt("serving_size_unit", "servingSizeUnit", "text"),
             opt("household_serving", "householdServing", "text"),
             col("nutrients_json", "nutrientsJson", "text"),
             opt("food_category", "foodCategory", "text"),
             opt("ingredients", "ingredients", "text"),
             col("is_bundled", "isBundled", "bool", default="0"),
             opt("search_keywords", "searchKeywords", "text"),
             col("cached_at", "cachedAt", "datetime", default=NOW),
         ]),
    dict(sql="ingredient_usda_mappings", member="ingredientUsdaMappings",
         row="IngredientUsdaMapping", companion="IngredientUsdaMappingsCompanion",
         key=["ingredient_name"], columns=[
             col("ingredient_name", "ingredientName", "text"),
             col("fdc_id", "fdcId", "int"),
             opt("grams_per", "gramsPer", "real"),
             opt("portion_description", "portionDescription", "text"),
             created_at(),
         ]),
]
