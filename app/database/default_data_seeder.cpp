/*
 * Writes the built-in rows through one insert-or-ignore helper, apart from the tags, which TagsDao
 * seeds itself. The categories come from two constant tables walked in order; the cookbook and the
 * shopping list are single rows with fixed ids. No transaction is opened here, so the caller's has
 * to cover the whole run if it is to be all or nothing.
 */
#include "database/default_data_seeder.h"

#include "database/schema_rows.h"
#include "database/sqlite_connection.h"
#include "database/tags_dao.h"

namespace quillmere {

namespace {

struct NamedRow {
    const char* id;
    const char* name;
    qint64 sortOrder;
};

// The ids are the keys that decide whether a row is already there. Renaming an entry here does not
// reach a database that holds its id, and changing an id adds a second row beside the old one.
const NamedRow k_categories[] = {
    {"cat_appetizer", "Appetizer", 0},
    {"cat_beverage", "Beverages", 1},
    {"cat_dessert", "Desserts", 2},
    {"cat_entree", "Entrée", 3},
    {"cat_side", "Sides", 4},
    {"cat_sauce", "Sauces", 5},
};

// Sort orders run from 1 to 22 and then jump to 99, so a category added with 23 still lands before
// "Other".
const NamedRow k_shoppingCategories[] = {
    {"produce", "Produce", 1},
    {"bakery", "Bakery", 2},
    {"deli", "Deli", 3},
    {"dairy", "Dairy & Eggs", 4},
    {"meat", "Meat & Poultry", 5},
    {"seafood", "Seafood", 6},
    {"frozen", "Frozen", 7},
    {"breakfastCereal", "Breakfast & Cereal", 8},
    {"grainsAndPasta", "Grains, Pasta & Rice", 9},
    {"cannedGoods", "Canned Goods", 10},
    {"condiments", "Condiments & Sauces", 11},
    {"spices", "Spices & Seasonings", 12},
    {"cookingAndBaking", "Cooking & Baking", 13},
    {"snacks", "Snacks", 14},
    {"beverages", "Beverages", 15},
    {"beerWineSpirits", "Beer, Wine & Spirits", 16},
    {"international", "International", 17},
    {"baby", "Baby", 18},
    {"pet", "Pet Supplies", 19},
    {"household", "Household", 20},
    {"personalCare", "Personal Care", 21},
    {"pantry", "Pantry", 22},
    {"other", "Other", 99}, // sorts last on purpose
};

// A row that clashes with an existing key is skipped without an error, so seeding can run again
// over a filled database. The description is passed as a callable, so its text is built only if
// the insert asks for it.
template <typename Companion>
void insertIfAbsent(SqliteConnection& connection, const Companion& companion)
{
    connection.insert(Companion::table(), companion.toColumns(), InsertMode::OrIgnore,
        [&] { return companion.toString(); });
}

} // namespace

void DefaultDataSeeder::seed(SqliteConnection& connection)
{
    insertIfAbsent(connection, CookbooksCompanion::insert(QStringLiteral("starter"), QStringLiteral("My Recipes")));
    TagsDao::seedDefaultTagsOn(connection);
    for (const NamedRow& row : k_categories) {
        // Decoded as UTF-8 because the names are not all ASCII, as "Entrée" shows.
        auto category = CategoriesCompanion::insert(QString::fromUtf8(row.id), QString::fromUtf8(row.name));
        category.sortOrder = row.sortOrder;
        category.isDefault = true;
        insertIfAbsent(connection, category);
    }
    for (const NamedRow& row : k_shoppingCategories) {
        auto category = ShoppingCategoriesCompanion::insert(QString::fromUtf8(row.id), QString::fromUtf8(row.name));
        category.sortOrder = row.sortOrder;
        category.isDefault = true;
        insertIfAbsent(connection, category);
    }
    auto list = ShoppingListsCompanion::insert(QStringLiteral("list_default"), QStringLiteral("Shopping List"));
    list.isDefault = true;
    insertIfAbsent(connection, list);
}

} // namespace quillmere
