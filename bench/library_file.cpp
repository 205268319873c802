/*
 * Makes SQLite libraries of a requested shape for benchmarks, with the pictures their rows point
 * to, all in one temporary folder. The app's database class creates the tables, then a plain
 * SQLite connection runs scripts whose @ markers have been replaced by numbers. The scripts build
 * on each other: later ones update or refer to rows of earlier ones, so their order matters. A
 * finished file is remembered by its shape and handed out again.
 */
#include "library_file.h"

#include "database/app_database.h"
#include "utils/clock.h"

#include <sqlite3.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <stdexcept>

namespace quillmere::bench {

namespace {

// Made at first use and removed with its contents when the process ends normally, so paths handed
// out are good only within this run.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Runs all statements of the script in turn and stops at the first that fails. The message is
// copied before it is freed, because SQLite allocated it and the exception outlives it.
void exec(sqlite3* db, const QByteArray& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// Titles are spread (7919 is prime to the sizes) so ORDER BY title has real sorting to do.
QByteArray plainFill(const LibraryShape& shape)
{
    // Each recursive counter yields 0 before its limit is tested, so the smallest fill is one row.
    // For 1,000 recipes, 10 ingredients and 5 steps this makes 10,000 ingredient rows, 5,000 steps
    // and 2,000 tag links. Recipe 1 is titled 000919 and recipe 2 is 000838.
    QByteArray sql(R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @N)
INSERT INTO recipes (id, cookbook_id, title, servings, course_id, category_id, updated_at)
SELECT 'recipe_' || i, 'starter', 'Recipe ' || printf('%06d', (i * 7919) % @N), '4', 'main', 'cat_a,cat_b', 1000 + i
FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @N),
k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j + 1 < @I)
INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name)
SELECT 'recipe_' || i || '_ing_' || j, 'recipe_' || i, j, '1 1/2', 'cup', 'Ingredient ' || j FROM n, k;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @N),
k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j + 1 < @S)
INSERT INTO steps (id, recipe_id, sort_order, instruction)
SELECT 'recipe_' || i || '_step_' || j, 'recipe_' || i, j, 'Stir the pot for a while, step ' || j || '.' FROM n, k;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @N)
INSERT INTO recipe_tags (recipe_id, tag_id) SELECT 'recipe_' || i, t.id FROM n, (SELECT 'tag_vegan' AS id UNION ALL SELECT 'tag_keto') AS t;
COMMIT;
)sql");
    return sql.replace("@N", QByteArray::number(shape.recipes))
        .replace("@I", QByteArray::number(shape.ingredients))
        .replace("@S", QByteArray::number(shape.steps));
}

// What the rich shape adds: the other cookbooks with their recipes, and on every recipe the
// fields the list shows, filters and sorts.
QByteArray richFill(const LibraryShape& shape)
{
    // The update has no WHERE and follows the insert, so it also covers the recipes of the other
    // cookbooks. Values hang on rowid and repeat from run to run: row 21 becomes a "crème brûlée",
    // is a favourite as 21 % 7 is 0, is rated 3 and has a last view. Picture numbers stay below
    // the picture count, matching the files written.
    QByteArray sql(R"sql(
BEGIN;
INSERT OR IGNORE INTO cookbooks (id, name, created_at) VALUES ('starter', 'My Recipes', 1000),
  ('weeknights', 'Weeknights', 1000), ('baking', 'Baking', 1000);
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @M)
INSERT INTO recipes (id, cookbook_id, title, servings, updated_at)
SELECT 'other_' || i, CASE i % 2 WHEN 0 THEN 'weeknights' ELSE 'baking' END, 'Other ' || i, '2', 1000 + i FROM n;
UPDATE recipes SET
  title = CASE rowid % 4 WHEN 0 THEN 'Éclair ' WHEN 1 THEN 'crème brûlée ' WHEN 2 THEN 'Smørrebrød ' ELSE ' Apple ' END || title,
  description = 'A weeknight dish of ' || rowid || ' with garlic, lemon and a crisp top; serves a crowd.',
  is_favorite = (rowid % 7 = 0),
  rating = rowid % 6,
  prep_time_minutes = rowid % 45,
  cook_time_minutes = rowid % 90,
  created_at = 1600000000 + rowid * 37,
  last_viewed_at = CASE WHEN rowid % 3 = 0 THEN 1700000000 + rowid END,
  image_path = CASE WHEN @P > 0 THEN '@DIR/dish_' || (rowid % MAX(@P, 1)) || '.jpg' END;
COMMIT;
)sql");
    // At least two extra recipes, so both other cookbooks get one. The folder goes in last, so
    // nothing in its path can be taken for a marker.
    return sql.replace("@M", QByteArray::number(std::max(2, shape.recipes / 100)))
        .replace("@P", QByteArray::number(shape.pictures))
        .replace("@DIR", QFile::encodeName(picturesFolder()));
}

// Lists and items over the plain recipes: the default list's items carry sources of two
// recipes each and spread over the aisles; the other lists share the rest.
QByteArray shoppingFill(const LibraryShape& shape)
{
    // The list counter starts at 1 because the default list counts as one of them: five lists
    // insert list_1 to list_4. The default list is not inserted here and must already exist. Other
    // items go round the rest, so with five lists item 3 lands on list_4 and item 4 on list_1
    // again. The second source recipe wraps to recipe_0 after the last.
    QByteArray sql(R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @L)
INSERT INTO shopping_lists (id, name, is_default, created_at, updated_at)
SELECT 'list_' || i, 'List ' || i, 0, 1000, 1000 FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @C)
INSERT INTO shopping_list_items (id, list_id, name, shopping_category_id, is_checked, is_favorite, use_count, note,
  sort_order, recipe_id, created_at, updated_at)
SELECT 'item_' || i, 'list_default', (i % 5 + 1) || ' cups ' || CASE i % 6 WHEN 0 THEN 'flour' WHEN 1 THEN 'milk'
    WHEN 2 THEN 'tomatoes' WHEN 3 THEN 'rice' WHEN 4 THEN 'chicken' ELSE 'apples' END || ' ' || i,
  CASE i % 8 WHEN 0 THEN 'produce' WHEN 1 THEN 'dairy' WHEN 2 THEN 'meat' WHEN 3 THEN 'bakery' WHEN 4 THEN 'frozen'
    WHEN 5 THEN 'spices' WHEN 6 THEN 'pantry' ELSE NULL END,
  i % 10 = 9, 0, 0,
  '[{"recipeId":"recipe_' || (i % @N) || '","recipeName":"Recipe ' || (i % @N) || '","amount":"1","unit":"cup","ingredientName":"x"},'
    || '{"recipeId":"recipe_' || ((i + 1) % @N) || '","recipeName":"Recipe ' || ((i + 1) % @N) || '","amount":"2","unit":"","ingredientName":"x"}]',
  i, 'recipe_' || (i % @N), 1000, 1000
FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < @R)
INSERT INTO shopping_list_items (id, list_id, name, is_checked, is_favorite, use_count, sort_order, created_at, updated_at)
SELECT 'other_item_' || i, 'list_' || (1 + i % (@L - 1)), 'thing ' || i, i % 3 = 0, 0, 0, i, 1000, 1000 FROM n;
COMMIT;
)sql");
    // The minimum of two lists keeps the divisor in `i % (@L - 1)` above zero.
    return sql.replace("@L", QByteArray::number(std::max(2, shape.shoppingLists)))
        .replace("@C", QByteArray::number(shape.currentListItems))
        .replace("@R", QByteArray::number(std::max(1, shape.shoppingItems - shape.currentListItems)))
        .replace("@N", QByteArray::number(std::max(1, shape.recipes)));
}

// The number sets the hue, so neighbouring pictures differ: 1 gives hue 37, and 10 gives 370 % 360
// = 10. The fill must cover the whole image, since a new QImage starts with undefined pixels.
QByteArray jpegOf(int i)
{
    QImage image(480, 360, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromHsv((i * 37) % 360, 140, 210));
    painter.setBrush(QColor::fromHsv((i * 37 + 120) % 360, 160, 160));
    painter.drawEllipse(QRect(60 + i % 120, 40, 240, 240));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// Pictures padded after their end with bytes that do not compress, up to `kb` kilobytes.
void writePictures(const QString& folder, int count, int kb)
{
    // A picture already there is kept, so shapes sharing a folder share its files.
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile file(folder + QStringLiteral("/dish_%1.jpg").arg(i));
        if (file.exists())
            continue;
        file.open(QIODevice::WriteOnly);
        QByteArray bytes = jpegOf(i);
        // The number seeds the padding, so a picture gets the same bytes in every run. Unsigned
        // overflow wraps by definition, and the top byte is used because the low bits of such a
        // generator repeat quickly. Picture 0 starts at state 1, and its first padding byte is 65.
        quint32 state = quint32(i) * 2654435761u + 1u;
        while (bytes.size() < qsizetype(kb) * 1024) {
            state = state * 1103515245u + 12345u;
            bytes.append(char(state >> 24));
        }
        file.write(bytes);
    }
}

// Gives each picture to a single recipe: with 200 pictures, row 200 gets dish_199 and row 201 gets
// no path. It overwrites the paths of the rich fill.
QByteArray ownPicturesFill(const LibraryShape& shape)
{
    QByteArray sql(R"sql(
UPDATE recipes SET image_path = CASE WHEN rowid <= @P THEN '@DIR/dish_' || (rowid - 1) || '.jpg' END;
)sql");
    return sql.replace("@P", QByteArray::number(shape.pictures)).replace("@DIR", QFile::encodeName(imagesFolder()));
}

} // namespace

QString picturesFolder()
{
    return folder().filePath(QStringLiteral("pictures"));
}

QString imagesFolder()
{
    return folder().filePath(QStringLiteral("images"));
}

// The key is both the lookup key and the file name, so every field that changes the contents must
// be part of it. The entry is added only at the end; if a script throws, no half-filled file is
// remembered.
QString libraryFile(const LibraryShape& shape)
{
    static QHash<QString, QString> files;
    const QString key = QStringLiteral("%1_%2_%3_%4_%5_%6_%7_%8_%9_%10")
                            .arg(shape.recipes)
                            .arg(shape.ingredients)
                            .arg(shape.steps)
                            .arg(shape.rich)
                            .arg(shape.pictures)
                            .arg(shape.shoppingLists)
                            .arg(shape.shoppingItems)
                            .arg(shape.currentListItems)
                            .arg(shape.picturesUnderImages)
                            .arg(shape.pictureKb);
    if (const auto found = files.constFind(key); found != files.cend())
        return *found;
    const QString path = folder().filePath(QStringLiteral("library_%1.sqlite").arg(key));
    SystemClock clock;
    {
        // The awaited query makes sure the database has been opened and its tables exist. The
        // block closes it before the second connection starts writing.
        AppDatabase db(path, clock);
        QCoro::waitFor(db.customSelect(QStringLiteral("SELECT 1")));
    }
    if (shape.pictures > 0 && shape.picturesUnderImages)
        writePictures(imagesFolder(), shape.pictures, shape.pictureKb);
    else if (shape.pictures > 0)
        writePictures(picturesFolder(), shape.pictures, 0);
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    exec(raw, plainFill(shape));
    if (shape.rich)
        exec(raw, richFill(shape));
    if (shape.shoppingLists > 0)
        exec(raw, shoppingFill(shape));
    // Runs after the rich fill, as both set image_path and the last one wins.
    if (shape.picturesUnderImages)
        exec(raw, ownPicturesFill(shape));
    sqlite3_close(raw);
    files.insert(key, path);
    return path;
}

} // namespace quillmere::bench
