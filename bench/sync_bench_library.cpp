/*
 * Fills an SQLite database with a made library: one function runs a script on a raw connection,
 * the other writes the script for a given number of recipes. The script is one transaction in
 * which recursive queries count out the rows, so its length hardly depends on the library's size.
 * Ids are built from the counters, so a later insert can name the rows of an earlier one without
 * looking them up.
 */
#include "sync_bench_library.h"

#include <stdexcept>
#include <string>

namespace quillmere::bench {

void execSql(sqlite3* db, const QByteArray& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before the free, because the exception outlives SQLite's buffer. sqlite3_exec
        // stops at the first failing statement, so a script that fails after its BEGIN may leave
        // the transaction open.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// Each recipe links the one before it (the first a recipe no longer stored), so the order is
// settled in one pass, as in a library whose sub-recipes were written first.
QByteArray syncLibrarySql(int recipes)
{
    // For 2 recipes, n yields 0 and 1, and crossing it with k gives 24 ingredients, 16 steps and 6
    // tag rows. A count of 0 still makes one recipe, since the recursion starts from an
    // unconditional 0.
    QByteArray sql(R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @N)
INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, source_url, image_path,
                     course_id, category_id, rating, created_at, updated_at)
SELECT 'recipe_' || i, 'starter', 'Recipe ' || i, 'A dish worth cooking again.', '4', 20, 'https://example.org/r/' || i,
       '/home/cook/Pictures/recipe_' || i || '.jpg', 'main', 'cat_a,cat_b', 4, 1700000000 + i, 1700000000 + i
FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @N),
k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j + 1 < 12)
INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name)
SELECT 'recipe_' || i || '_ing_' || j, 'recipe_' || i, j, '1 1/2', 'cup', 'Ingredient ' || j FROM n, k;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @N),
k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j + 1 < 8)
INSERT INTO steps (id, recipe_id, sort_order, instruction, duration_minutes)
SELECT 'recipe_' || i || '_step_' || j, 'recipe_' || i, j, 'Stir the pot for a while, step ' || j || '.', 5 FROM n, k;
INSERT INTO tags (id, name) VALUES ('tag_b0', 'Quick'), ('tag_b1', 'Family'), ('tag_b2', 'Vegetarian');
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @N),
k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j + 1 < 3)
INSERT INTO recipe_tags (recipe_id, tag_id) SELECT 'recipe_' || i, 'tag_b' || j FROM n, k;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @N)
INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order, created_at)
SELECT 'recipe_' || i, 'recipe_' || i || '_ing_3', CASE WHEN i = 0 THEN 'recipe_gone' ELSE 'recipe_' || (i - 1) END, 0.5, 0,
       1700000000 FROM n;
COMMIT;
)sql");
    // Fills in each @N as plain digits before SQLite sees the text, as sqlite3_exec offers no way
    // to bind a parameter.
    return sql.replace("@N", QByteArray::number(recipes));
}

} // namespace quillmere::bench
