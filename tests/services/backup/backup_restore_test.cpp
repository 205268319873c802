// Restores through ExportImportService: the export's own backups come back row by row, into an
// empty library and into the one they came from; a restore that fails anywhere leaves every
// table and the pictures folder as they were; the backup's entries and limits are checked before
// anything is written.
#include "services/backup/export_import_service.h"

#include "services/archive/archive_limits.h"
#include "services/backup/backup_archive_reader.h"
#include "services/backup/restore_error.h"
#include "services/images/image_sniffer.h"
#include "support/await_task.h"
#include "support/export_test_library.h"
#include "support/zip_builder.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <csignal>
#include <sys/resource.h>

using namespace quillmere;
using test::ExportTestLibrary;

namespace backup_restore_test {

// All the switches set here are on, for the ZIP and the JSON export alike, so that one snapshot of
// the source can be checked against both.
constexpr ExportOptions kAll{true, true, true, true, true, true};

// Stands for a picture by its content, because a restore may place the file under another path.
// Two rows compare equal when their files hold the same bytes, or when neither shows a picture.
QString pictureHash(const QVariant& path)
{
    if (path.isNull() || path.toString().isEmpty())
        return QStringLiteral("-");
    // A row whose file is gone or is no picture shows none, as the export then writes none.
    QFile file(path.toString());
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("-");
    const QByteArray bytes = file.readAll();
    // The bytes decide and not the file name, so a text file called cover.jpg counts as no
    // picture.
    if (!sniffImageMime(bytes))
        return QStringLiteral("-");
    // Twelve hex digits are plenty to tell the few pictures of a test apart, and they keep a
    // failing line readable.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12));
}

// NULL gets a word of its own, so a column that was NULL and comes back as an empty string shows
// up as a difference.
QString text(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("null") : value.toString();
}

// The live rows of a library as lines with ids replaced by what they name, so two libraries
// compare through their id maps. Rows whose id is in `before` are left out (they were there
// before the restore); " (imported)" is taken off names, and the rules of the restore itself
// applied to the source (a blank cookbook name, a missing rating, links across cookbooks).
QStringList snapshot(test::RawSqlite& raw, const QSet<QString>& before)
{
    // Holds every live cookbook, those in `before` too, because recipes and custom entries look up
    // their cookbook's name here.
    QHash<QString, QString> cookbookName;
    for (const QVariantList& row : raw.rows(QStringLiteral("SELECT id, name FROM cookbooks WHERE deleted_at IS NULL"))) {
        QString name = row[1].toString();
        name.remove(QStringLiteral(" (imported)"));
        // "Soups (imported)" and "Soups" both end up as "Soups", while a name of blanks only
        // becomes "Imported Cookbook".
        cookbookName.insert(row[0].toString(), name.trimmed().isEmpty() ? QStringLiteral("Imported Cookbook") : name);
    }
    // A recipe is known by cookbook and title, as in "My Recipes/Twin steps", since its id changes
    // in a restore. Rows that belong to a recipe are printed only if that recipe has a key here.
    QHash<QString, QString> recipeKey;
    QHash<QString, QString> recipeCookbook;
    const auto recipes = raw.rows(QStringLiteral(
        "SELECT id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, source_url, "
        "category_id, course_id, rating, notes, nutrition_json, is_favorite, created_at, image_path FROM recipes "
        "WHERE deleted_at IS NULL ORDER BY rowid"));
    QStringList lines;
    for (const QVariantList& row : recipes) {
        const QString id = row[0].toString();
        // A live recipe in a trashed cookbook gets no key, so its ingredients, steps, links and
        // tags drop out in the loops below as well.
        if (!cookbookName.contains(row[1].toString()))
            continue;
        // The key is stored before the check on `before`, so a new row that refers to an older
        // recipe can still be printed with that recipe's name.
        recipeKey.insert(id, cookbookName.value(row[1].toString()) + QLatin1Char('/') + row[2].toString());
        recipeCookbook.insert(id, row[1].toString());
        if (before.contains(id))
            continue;
        QStringList parts{QStringLiteral("recipe"), recipeKey.value(id)};
        // Columns 3 to 14 run from description to created_at. Column 10 is the rating, where NULL
        // and 0 count as the same. Category and course ids are compared as they stand, without a
        // map.
        for (int i = 3; i <= 14; ++i)
            parts.append(i == 10 && row[i].isNull() ? QStringLiteral("0") : text(row[i]));
        parts.append(pictureHash(row[15]));
        lines.append(parts.join(QLatin1Char('|')));
    }
    // A reference to a recipe that is not live reads as none, as the restore writes it.
    const auto keyOf = [&](const QVariant& id) { return recipeKey.value(id.toString(), QStringLiteral("null")); };
    // Ingredient ids change too, so a link names its ingredient by its place in the recipe.
    QHash<QString, int> ingredientAt;
    QHash<QString, int> seen;
    for (const QVariantList& row : raw.rows(QStringLiteral(
             "SELECT id, recipe_id, sort_order, amount, unit, name, notes FROM ingredients ORDER BY recipe_id, sort_order, rowid"))) {
        // Places start at 0 and follow sort_order, with the rowid deciding between equal ones.
        // Three ingredients with sort_order 1, 1 and 5 get the places 0, 1 and 2, and the
        // sort_order itself is printed beside them.
        const int at = seen[row[1].toString()]++;
        ingredientAt.insert(row[0].toString(), at);
        if (recipeKey.contains(row[1].toString()) && !before.contains(row[1].toString()))
            lines.append(QStringLiteral("ingredient|%1|%2|%3|%4|%5|%6|%7").arg(keyOf(row[1])).arg(at).arg(text(row[2]),
                text(row[3]), text(row[4]), text(row[5]), text(row[6])));
    }
    // The counter is shared with the ingredients. Without this, the first step of a recipe with
    // five ingredients would get place 5, and the tests that look for "Twin steps|0|" would find
    // nothing.
    seen.clear();
    for (const QVariantList& row : raw.rows(QStringLiteral(
             "SELECT recipe_id, sort_order, instruction, duration_minutes, notes, image_path FROM steps "
             "ORDER BY recipe_id, sort_order, rowid"))) {
        const int at = seen[row[0].toString()]++;
        if (recipeKey.contains(row[0].toString()) && !before.contains(row[0].toString()))
            lines.append(QStringLiteral("step|%1|%2|%3|%4|%5|%6|%7").arg(keyOf(row[0])).arg(at).arg(text(row[1]),
                text(row[2]), text(row[3]), text(row[4]), pictureHash(row[5])));
    }
    for (const QVariantList& row : raw.rows(QStringLiteral(
             "SELECT source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order FROM recipe_links"))) {
        const QString source = row[0].toString();
        // A link is printed only if both recipes are live and in the same cookbook, which is the
        // rule the restore is held to.
        if (!recipeKey.contains(source) || before.contains(source) || !recipeKey.contains(row[2].toString())
            || recipeCookbook.value(source) != recipeCookbook.value(row[2].toString()))
            continue;
        // A link whose ingredient is unknown is printed with place -1 and not left out, so it
        // fails the comparison instead of vanishing from it.
        lines.append(QStringLiteral("link|%1|%2|%3|%4|%5").arg(keyOf(row[0])).arg(ingredientAt.value(row[1].toString(), -1))
                         .arg(keyOf(row[2]), text(row[3]), text(row[4])));
    }
    for (const QVariantList& row : raw.rows(QStringLiteral(
             "SELECT rt.recipe_id, t.name FROM recipe_tags rt JOIN tags t ON t.id = rt.tag_id AND t.deleted_at IS NULL"))) {
        // The join has already dropped trashed tags, so a recipe that carries only such tags has
        // no line here.
        if (recipeKey.contains(row[0].toString()) && !before.contains(row[0].toString()))
            lines.append(QStringLiteral("tagged|%1|%2").arg(keyOf(row[0]), row[1].toString()));
    }
    QHash<QString, QString> listName;
    for (const QVariantList& row : raw.rows(QStringLiteral(
             "SELECT id, name, color FROM shopping_lists WHERE deleted_at IS NULL"))) {
        QString name = row[1].toString();
        name.remove(QStringLiteral(" (imported)"));
        // Lists from `before` are entered as well; their items are sorted out further down by the
        // list's id.
        listName.insert(row[0].toString(), name);
        if (!before.contains(row[0].toString()))
            lines.append(QStringLiteral("list|%1|%2").arg(name, text(row[2])));
    }
    for (const QVariantList& row : raw.rows(QStringLiteral(
             "SELECT list_id, name, quantity, unit, shopping_category_id, is_checked, is_favorite, note, sort_order, recipe_id "
             "FROM shopping_list_items WHERE deleted_at IS NULL"))) {
        // Items are judged by their list, because allIds() does not collect item ids. An item of a
        // trashed list has no name to go with and is left out.
        if (!listName.contains(row[0].toString()) || before.contains(row[0].toString()))
            continue;
        QStringList parts{QStringLiteral("item"), listName.value(row[0].toString())};
        // Columns 1 to 8 are compared as text, the shopping category's id included. The recipe in
        // column 9 is handled apart, because its id differs between the libraries.
        for (int i = 1; i <= 8; ++i)
            parts.append(text(row[i]));
        parts.append(row[9].isNull() ? QStringLiteral("null") : keyOf(row[9]));
        lines.append(parts.join(QLatin1Char('|')));
    }
    for (const QVariantList& row : raw.rows(QStringLiteral(
             "SELECT id, date, time, name, meal_type, custom_meal, recipe_id, notes, alert_enabled FROM meal_plans "
             "WHERE deleted_at IS NULL"))) {
        if (before.contains(row[0].toString()))
            continue;
        // A meal plan has no key of its own, so its whole content stands for it. Two equal plans
        // give two equal lines, and both must come back.
        lines.append(QStringLiteral("meal|%1|%2|%3|%4|%5|%6|%7|%8").arg(text(row[1]), text(row[2]), text(row[3]),
            text(row[4]), text(row[5]), row[6].isNull() ? QStringLiteral("null") : keyOf(row[6]), text(row[7]), text(row[8])));
    }
    for (const QVariantList& row : raw.rows(QStringLiteral(
             "SELECT id, name, color, icon, sort_order, is_built_in FROM tags WHERE deleted_at IS NULL"))) {
        if (!before.contains(row[0].toString()))
            lines.append(QStringLiteral("tag|%1|%2|%3|%4|%5").arg(text(row[1]), text(row[2]), text(row[3]), text(row[4]), text(row[5])));
    }
    // Both tables have the columns asked for, so one query serves them. The table's name starts
    // the line, which lets a test filter on "custom_".
    for (const char* table : {"custom_categories", "custom_courses"}) {
        for (const QVariantList& row : raw.rows(QStringLiteral(
                 "SELECT id, cookbook_id, name, emoji, sort_order FROM %1 WHERE deleted_at IS NULL").arg(QLatin1String(table)))) {
            // A custom entry whose cookbook is not live is still printed, with "?" in place of the
            // cookbook.
            if (!before.contains(row[0].toString()))
                lines.append(QStringLiteral("%1|%2|%3|%4|%5").arg(QLatin1String(table), cookbookName.value(row[1].toString(), QStringLiteral("?")),
                    text(row[2]), text(row[3]), text(row[4])));
        }
    }
    for (const QVariantList& row : raw.rows(QStringLiteral(
             "SELECT id, name, description, image_path FROM cookbooks WHERE deleted_at IS NULL"))) {
        if (!before.contains(row[0].toString()))
            lines.append(QStringLiteral("cookbook|%1|%2|%3").arg(cookbookName.value(row[0].toString()), text(row[2]), pictureHash(row[3])));
    }
    // A restore may insert rows in another order than the source holds them. Sorted, the two lists
    // are equal when they hold the same lines the same number of times, so a row restored twice is
    // noticed.
    lines.sort();
    return lines;
}

// Every id of the tables the restore writes.
QSet<QString> allIds(test::RawSqlite& raw)
{
    // Trashed rows are included, as there is no test on deleted_at. Ingredients, steps and list
    // items are not collected; snapshot() judges them by the recipe or list they belong to.
    QSet<QString> ids;
    for (const char* table : {"cookbooks", "recipes", "shopping_lists", "meal_plans", "tags", "custom_categories", "custom_courses"}) {
        for (const QVariantList& row : raw.rows(QStringLiteral("SELECT id FROM %1").arg(QLatin1String(table))))
            ids.insert(row[0].toString());
    }
    return ids;
}

// Every table's rows, hashed.
QMap<QString, QByteArray> tableHashes(test::RawSqlite& raw)
{
    // Covers every column, also the ones snapshot() leaves out, such as update times. Equal maps
    // from before and after a restore therefore mean that no row was added, removed or changed.
    QMap<QString, QByteArray> out;
    for (const QString& table : raw.names(QStringLiteral("table"))) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QVariantList& row : raw.rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))) {
            // Each value ends with 0x1f and each row with 0x1e. Without these marks the values
            // "ab", "c" and "a", "bc" would give the same hash.
            for (const QVariant& value : row)
                hash.addData(text(value).toUtf8() + '\x1f');
            hash.addData("\x1e");
        }
        out.insert(table, hash.result());
    }
    return out;
}

// Files under images/imported/ outside a staging folder.
QStringList placedPictures(const QString& documents)
{
    // A missing folder gives an empty list, so callers can expect "no pictures" without first
    // checking that images/imported/ exists.
    QStringList out;
    QDirIterator it(QDir(documents).filePath(QStringLiteral("images/imported")), QDir::Files | QDir::Hidden,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QStringLiteral("/.staging-")))
            out.append(path);
    }
    // The iterator promises no order, so the paths are sorted to make lists comparable.
    out.sort();
    return out;
}

// Exports one sample library as ZIP and as JSON before each test. The tests restore into libraries
// of their own, so m_source stays as it was exported and sourceSnapshot() can serve as the
// expected result.
class Restore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One link within a cookbook, so links have something to come back.
        m_source.raw().exec(QStringLiteral(
            "INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order, created_at) "
            "VALUES ('r01', 'r01_ing_1', 'r04', 0.5, 3, 1714602600)"));
        // The export has to come after the link is inserted, or the backup would carry no link
        // within a cookbook and the link checks would fail.
        m_zip = QDir(m_source.documents()).filePath(QStringLiteral("backup.zip"));
        ExportImportService service = m_source.service();
        test::await(service.exportFullZipToPath(m_zip, {}, kAll));
        m_json = test::await(service.exportSelective(kAll, true));
    }

    // Waits for the restore to end, so the caller can read the tables and the pictures folder
    // right after the call.
    ImportResult restoreZip(ExportTestLibrary& into, const QString& zip)
    {
        ExportImportService service = into.service();
        return test::await(service.importFromZipPath(zip, {}));
    }
    // Takes the document by value and moves that copy into the service, which leaves m_json whole
    // for its owner.
    ImportResult restoreJson(ExportTestLibrary& into, Json document)
    {
        ExportImportService service = into.service();
        return test::await(service.importData(std::move(document), {}));
    }
    // With nothing in `before`, every live row of the source is part of the result.
    QStringList sourceSnapshot()
    {
        test::RawSqlite raw = m_source.raw();
        return snapshot(raw, {});
    }

    ExportTestLibrary m_source;
    QString m_zip;
    Json m_json;
};

// What the restored library does not have of the source, by rule:
// - columns the format does not carry (a recipe's server picture, pinned flag, trash and
//   viewed times, update times; times of cookbooks, lists, items, tags and custom entries; a
//   shopping item's use count; a meal plan's card colour and alert-sent flag), and the trash
//   itself, which the backup leaves out;
// - links to recipes of another cookbook (the links of one cookbook are restored);
// - in the ZIP backup, steps of one recipe with the same sort order share the first one's photo;
// - the pantry, a preference outside the format, which a restore leaves alone.
// The snapshot compares none of these.
TEST_F(Restore, TheBackupAndTheJsonExportComeBackRowByRowIntoAnEmptyLibrary)
{
    // Each format gets a new target, so the second round does not find the rows of the first.
    for (const bool zip : {true, false}) {
        SCOPED_TRACE(zip ? "zip" : "json");
        ExportTestLibrary target(ExportTestLibrary::Contents::Empty);
        test::RawSqlite raw = target.raw();
        // Rows the empty library starts with are kept out of the result, except for the id
        // "starter". That one is taken out of the set, so a row with this id is compared like a
        // restored one.
        const QSet<QString> before = allIds(raw) - QSet<QString>{QStringLiteral("starter")};
        // The built-in tags every library starts with are matched, not added.
        const QStringList builtIn = snapshot(raw, {}).filter(QRegularExpression(QStringLiteral("^tag\\|")));
        const ImportResult result = zip ? restoreZip(target, m_zip) : restoreJson(target, m_json);
        ASSERT_TRUE(result.success) << result.message.toStdString();
        // Only one tag is counted, because the built-in tags of the backup are matched to those
        // the target already has.
        EXPECT_EQ(result.message, "Imported 3 cookbook(s), 15 recipe(s), 2 shopping list(s), 2 meal plan(s), 1 tag(s)");
        EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
        QStringList expected = sourceSnapshot();
        // The target's own tags were there before the restore and are missing from its snapshot,
        // so they have to leave the expected lines too. The lines that begin with "tagged|" are
        // not touched.
        for (const QString& line : builtIn)
            expected.removeAll(line);
        QStringList got = snapshot(raw, before);
        if (zip) {
            // The twin steps' shared entry: the second shows the first one's photo.
            const QString first = expected.filter(QStringLiteral("step|My Recipes/Twin steps|0|")).value(0).section(u'|', -1);
            // The photo's hash is the last field of a step line. section(0, -2) keeps everything
            // before it, and the first twin's hash is put in its place, so "…|1|…|bbb" becomes
            // "…|1|…|aaa".
            for (QString& line : expected) {
                if (line.startsWith(QStringLiteral("step|My Recipes/Twin steps|1|")))
                    line = line.section(u'|', 0, -2) + QLatin1Char('|') + first;
            }
            // A changed last field can move a line to another place in the order, so the list is
            // sorted again before it is compared.
            expected.sort();
        }
        EXPECT_EQ(got, expected);
        // Every reference resolves to a row of the library.
        EXPECT_EQ(raw.scalar(QStringLiteral("SELECT count(*) FROM meal_plans WHERE recipe_id IS NOT NULL AND recipe_id NOT IN "
                                            "(SELECT id FROM recipes)")).toInt(), 0);
        // The snapshot skips a link whose target is unknown, so dangling links have to be looked
        // for in the table itself.
        EXPECT_EQ(raw.scalar(QStringLiteral("SELECT count(*) FROM recipe_links WHERE ingredient_id NOT IN (SELECT id FROM ingredients) "
                                            "OR linked_recipe_id NOT IN (SELECT id FROM recipes)")).toInt(), 0);
        // This is the link SetUp() added. A link to a recipe of another cookbook would raise the
        // count if it were restored.
        EXPECT_EQ(raw.scalar(QStringLiteral("SELECT count(*) FROM recipe_links")).toInt(), 1);
        EXPECT_EQ(raw.scalar(QStringLiteral("SELECT count(*) FROM recipe_tags WHERE tag_id NOT IN (SELECT id FROM tags)")).toInt(), 0);
        // The file's last cookbook is the one the result names.
        ASSERT_TRUE(result.cookbookId.has_value());
        // The name is the default that snapshot() also puts in for a blank cookbook name.
        EXPECT_EQ(raw.scalar(QStringLiteral("SELECT name FROM cookbooks WHERE id = '%1'").arg(*result.cookbookId)).toString(),
            "Imported Cookbook");
        // The twin steps share one entry in the ZIP, so it places one file fewer than the JSON
        // export.
        EXPECT_EQ(placedPictures(target.documents()).size(), zip ? 6 : 7);
    }
}

TEST_F(Restore, IntoTheLibraryItCameFromEverythingButTagsAndCustomEntriesComesAgain)
{
    for (const bool zip : {true, false}) {
        SCOPED_TRACE(zip ? "zip" : "json");
        // The target has the same contents as the source, and it gets the same extra link that
        // SetUp() gave the source.
        ExportTestLibrary target;
        target.raw().exec(QStringLiteral(
            "INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order, created_at) "
            "VALUES ('r01', 'r01_ing_1', 'r04', 0.5, 3, 1714602600)"));
        test::RawSqlite raw = target.raw();
        // Taken before the restore, so the later snapshot shows only the rows that the restore
        // added.
        const QSet<QString> before = allIds(raw);
        const QMap<QString, QByteArray> customs = tableHashes(raw);
        const ImportResult result = zip ? restoreZip(target, m_zip) : restoreJson(target, m_json);
        ASSERT_TRUE(result.success) << result.message.toStdString();
        // No tags are named in this message: each tag of the backup is already in the library, so
        // none is added.
        EXPECT_EQ(result.message, "Imported 3 cookbook(s), 15 recipe(s), 2 shopping list(s), 2 meal plan(s)");
        // Drops the lines that start with "tag|" or "custom_", which must not come a second time.
        // Lines with "tagged|" stay, because the restored recipes still have to carry the tags
        // that are already there.
        QStringList expected = sourceSnapshot().filter(QRegularExpression(QStringLiteral("^(?!tag\\||custom_)")));
        // Pictures kept by path in the JSON export are the same files; the ZIP's are copies.
        QStringList got = snapshot(raw, before);
        if (zip) {
            const QString first = expected.filter(QStringLiteral("step|My Recipes/Twin steps|0|")).value(0).section(u'|', -1);
            for (QString& line : expected) {
                if (line.startsWith(QStringLiteral("step|My Recipes/Twin steps|1|")))
                    line = line.section(u'|', 0, -2) + QLatin1Char('|') + first;
            }
            expected.sort();
        }
        EXPECT_EQ(got, expected);
        // The hashes cover whole rows, so this also rules out that a matched entry was renamed,
        // moved or given a new time.
        EXPECT_EQ(tableHashes(raw).value(QStringLiteral("custom_categories")), customs.value(QStringLiteral("custom_categories")));
        EXPECT_EQ(tableHashes(raw).value(QStringLiteral("tags")), customs.value(QStringLiteral("tags")));
        // Three cookbooks came in but only two names end with the suffix, so it is not put on
        // every restored cookbook.
        EXPECT_EQ(raw.scalar(QStringLiteral("SELECT count(*) FROM cookbooks WHERE name LIKE '% (imported)'")).toInt(), 2);
    }
}

// Expects one progress call per recipe, with the count running from 1 to 120 and the total of 120
// known from the first call on.
TEST_F(Restore, ProgressCountsRecipesFiftyAtATimeWithTheFileTotal)
{
    ExportTestLibrary target(ExportTestLibrary::Contents::Empty);
    Json recipes = Json::array();
    for (int i = 0; i < 120; ++i)
        recipes.push_back(Json{{"id", QStringLiteral("r%1").arg(i).toStdString()}, {"title", "T"}});
    QList<qint64> done;
    // Totals and words go into sets, which hold a single value only if every call reported the
    // same one.
    QSet<qint64> totals;
    QSet<QString> words;
    ExportImportService service = target.service();
    const ImportResult result = test::await(service.importData(
        Json{{"version", 2}, {"cookbooks", Json::array({Json{{"name", "Many"}, {"recipes", recipes}}})}},
        [&](qint64 d, qint64 total, const QString& word) {
            done.append(d);
            totals.insert(total);
            words.insert(word);
        }));
    test::settle();
    ASSERT_TRUE(result.success);
    // A list and not a set, so that a count that is skipped, repeated or out of order fails the
    // test.
    QList<qint64> expected;
    for (qint64 i = 1; i <= 120; ++i)
        expected.append(i);
    EXPECT_EQ(done, expected);
    EXPECT_EQ(totals, QSet<qint64>{120});
    EXPECT_EQ(words, QSet<QString>{QStringLiteral("recipes")});
}

// A restore that fails half-way: the library and the pictures folder as they were.
class FailedRestore : public ::testing::Test {
protected:
    // Builds 120 recipes, each with a picture and an ingredient, and one meal plan. `without` is
    // the number of the recipe that loses its title; recipes are numbered from 1, so 0 leaves them
    // all complete.
    static Json manyRecipes(int without)
    {
        const QByteArray png = ExportTestLibrary::picture("png", "r");
        Json recipes = Json::array();
        for (int i = 1; i <= 120; ++i) {
            // The padding follows a real PNG, so the data still begins as one. Recipe 60 gets
            // 300,000 extra bytes and the others get 10, which makes it the only picture above the
            // 200,000 bytes that one of the cases allows.
            Json recipe{{"id", QStringLiteral("r%1").arg(i).toStdString()}, {"title", QStringLiteral("Recipe %1").arg(i).toStdString()},
                {"imageBase64", (png + QByteArray(i == 60 ? 300'000 : 10, 'x')).toBase64().toStdString()},
                {"ingredients", Json::array({Json{{"name", "salt"}}})}};
            if (i == without)
                recipe.erase("title");
            recipes.push_back(recipe);
        }
        return Json{{"version", 2}, {"cookbooks", Json::array({Json{{"name", "Many"}, {"recipes", recipes}}})},
            {"mealPlans", Json::array({Json{{"date", "2025-03-01T00:00:00.000"}}})}};
    }

    ExportTestLibrary m_library;
};

TEST_F(FailedRestore, LeavesEveryTableAndThePicturesFolderAsTheyWere)
{
    // One way to make the restore fail. `trigger` is SQL that is run before the restore, or null
    // for none, and `says` is text that must occur somewhere in the message.
    struct Case {
        const char* name;
        int without;
        const char* trigger;
        bool capFileSize;
        const char* says;
    };
    // All three cases fail at recipe 60, when 59 good recipes come before it and there may be rows
    // and pictures to take back. They differ in the source of the failure: the document, the
    // database or the file system.
    const Case cases[] = {
        {"recipe 60 without a title", 60, nullptr, false, "Import error: recipe 60 has no text \"title\""},
        {"a database error at recipe 60", 0,
            "CREATE TRIGGER injected BEFORE INSERT ON recipes WHEN NEW.title = 'Recipe 60' "
            "BEGIN SELECT RAISE(ABORT, 'injected failure'); END",
            false, "injected failure"},
        {"a picture that cannot be written", 0, nullptr, true, "Import error: a picture could not be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.trigger)
            m_library.raw().exec(QString::fromLatin1(c.trigger));
        test::RawSqlite raw = m_library.raw();
        const QMap<QString, QByteArray> before = tableHashes(raw);
        ExportImportService service = m_library.service();
        rlimit old{};
        if (c.capFileSize) {
            // The 60th picture is larger than a file may grow; the others fit.
            std::signal(SIGXFSZ, SIG_IGN);
            // The limit applies to the whole process. A write beyond it raises SIGXFSZ, which by
            // default ends the program; since the signal is ignored, the write fails with an error
            // that the restore can report.
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit capped = old;
            // Only the soft limit is lowered. The hard limit stays, so the old value can be set
            // again without special rights.
            capped.rlim_cur = 200'000;
            setrlimit(RLIMIT_FSIZE, &capped);
        }
        const ImportResult result = test::await(service.importData(manyRecipes(c.without), {}));
        // The limit is lifted before the checks, because it would also hold for any other file
        // this process writes.
        if (c.capFileSize)
            setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(result.success);
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.says))) << result.message.toStdString();
        EXPECT_EQ(raw.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
        // The same library serves all the cases, so anything left behind by one would also carry
        // over into the next.
        EXPECT_EQ(tableHashes(raw), before);
        EXPECT_EQ(placedPictures(m_library.documents()), QStringList());
        // Looks for folders, hidden ones included, so that an empty or a leftover staging folder
        // is found as well. placedPictures() would miss both.
        EXPECT_EQ(QDir(QDir(m_library.documents()).filePath(QStringLiteral("images/imported")))
                      .entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // The trigger is part of the library and would otherwise stop the next case at recipe 60,
        // before its own failure is reached.
        if (c.trigger)
            m_library.raw().exec(QStringLiteral("DROP TRIGGER injected"));
    }
}

TEST(RestoreFailures, NothingToImportAndUnreadableFilesSayWhyAndWriteNothing)
{
    ExportTestLibrary library;
    const QString bigJson = library.writeFile(QStringLiteral("big.json"), {});
    // One byte more than the limit allows. resize() gives the file its size without the test
    // having to build that much content.
    QFile(bigJson).resize(ExportImportService::kMaxJsonFileBytes + 1);
    // One unreadable or useless file. `extension` is added to the picked file's name, and `says`
    // is only the start of the message, so the parser's own wording can vary.
    struct Case {
        const char* name;
        QByteArray file; // empty: bigJson
        const char* extension;
        const char* says;
    };
    // The first case is well-formed and brings a new category, yet custom categories alone do not
    // count as something to import. The case "PK not really" starts with the two letters of a ZIP
    // signature but holds no archive.
    const Case cases[] = {
        {"only custom categories", R"({"version":2,"customCategories":[{"id":"x","name":"Brand new"}]})", "json", "Nothing to import"},
        {"not JSON", "{nope", "json", "Error reading file: "},
        {"a list at the top", "[1,2]", "json", "Error reading file: the file is not a JSON object"},
        {"invalid UTF-8", "{\"version\":2,\"tags\":[{\"id\":\"a\",\"name\":\"\xff\"}]}", "json", "Error reading file: "},
        {"a wrong shape", R"({"version":2,"cookbooks":{}})", "json", "Error reading file: \"cookbooks\" of the file is not a list"},
        {"larger than 512 MiB", {}, "json", "Error reading file: the file is larger than 512 MiB"},
        {"a zip that is no zip", "PK not really", "zip", "Error reading file: "},
        {"a zip without data.json", test::ZipBuilder().add(QStringLiteral("manifest.json"), "{}").bytes(), "zip",
            "Invalid backup: missing data.json"},
        {"data.json not an object", test::ZipBuilder().add(QStringLiteral("data.json"), "[]").bytes(), "zip",
            "Error reading file: data.json is not a JSON object"},
    };
    // Hashed once for all the cases, so a write by any of them shows up at that case and at the
    // ones after it.
    test::RawSqlite raw = library.raw();
    const QMap<QString, QByteArray> before = tableHashes(raw);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // importFromFile() is given no path, so the file to read is handed over as the answer to
        // the file choice.
        library.pickAnswer = c.file.isEmpty() ? bigJson
                                              : library.writeFile(QStringLiteral("picked.") + QLatin1String(c.extension), c.file);
        ExportImportService service = library.service();
        const ImportResult result = test::await(service.importFromFile({}));
        EXPECT_FALSE(result.success);
        EXPECT_TRUE(result.message.startsWith(QString::fromUtf8(c.says))) << result.message.toStdString();
        EXPECT_EQ(tableHashes(raw), before);
    }
    // Without an answer no file is chosen. The whole result is compared here, so there must be no
    // cookbook id either.
    library.pickAnswer.reset();
    ExportImportService service = library.service();
    EXPECT_EQ(test::await(service.importFromFile({})), (ImportResult{false, QStringLiteral("No file selected"), std::nullopt}));
    EXPECT_EQ(library.pickExtensions, (QStringList{"json", "zip"}));
}

TEST(RestoreArchive, UnsafeNamesAndBrokenLimitsRefuseTheBackupBeforeAnyWrite)
{
    // A valid backup of one recipe, used in every case except the one whose data.json is itself
    // too large. Those archives can therefore only be refused for the entries added to them.
    const QByteArray data = R"({"version":2,"cookbooks":[{"name":"A","recipes":[{"id":"r","title":"T",
        "imagePath":"images/zeros.jpg"}]}]})";
    test::ZipBuilder::Options link;
    // In a Unix mode 0120000 marks a symbolic link, and 0777 are its permissions.
    link.unixMode = 0120777;
    constexpr qint64 kGiB = 1024LL * 1024 * 1024;
    // A gigabyte of zeros whose directory says 1 kB, and data.json as a gigabyte that says so.
    test::ZipBuilder::Options lying;
    // Zeros deflate about a thousand to one, so this gigabyte takes up only around a megabyte in
    // the archive. The stated size of 1024 gives no hint of it; the excess shows only when the
    // bytes are counted during unpacking.
    lying.rawDeflate = test::ZipBuilder::deflatedZeros(kGiB);
    lying.rawSize = 1024;
    test::ZipBuilder::Options honest;
    honest.rawDeflate = lying.rawDeflate;
    honest.rawSize = kGiB;
    test::ZipBuilder many;
    many.add(QStringLiteral("data.json"), data);
    // With data.json this makes 100,002 entries, which is over the limit of 100,000.
    for (int i = 0; i < 100'001; ++i)
        many.add(QStringLiteral("e%1").arg(i), {}, test::ZipBuilder::Options{false});
    struct Case {
        const char* name;
        QByteArray zip;
        const char* says;
    };
    // Puts one more entry beside the valid data.json, so that each case differs from a good backup
    // in a single point.
    const auto with = [&](const QString& name, const QByteArray& content, test::ZipBuilder::Options options = {}) {
        return test::ZipBuilder().add(QStringLiteral("data.json"), data).add(name, content, options).bytes();
    };
    // The first four are refused for the name alone: a step up, an absolute path, a backslash and
    // a drive letter. The link has an ordinary name and is refused for its mode, though the
    // message is the same.
    const Case cases[] = {
        {"../x", with(QStringLiteral("images/../x"), "x"), "Invalid backup: unsafe entry name images/../x"},
        {"/abs", with(QStringLiteral("/abs"), "x"), "Invalid backup: unsafe entry name /abs"},
        {"a\\b", with(QStringLiteral("images\\b.jpg"), "x"), "Invalid backup: unsafe entry name images\\b.jpg"},
        {"C:x", with(QStringLiteral("C:x"), "x"), "Invalid backup: unsafe entry name C:x"},
        {"a symlink", with(QStringLiteral("images/link.jpg"), "/etc/passwd", link), "Invalid backup: unsafe entry name images/link.jpg"},
        {"100,001 entries", many.bytes(), "Error reading file: Archive has more than 100,000 entries"},
        // Unpacked no further than a picture may be, then left out; the rest comes in.
        {"1 GB of zeros in a picture", with(QStringLiteral("images/zeros.jpg"), {}, lying), "Imported 1 cookbook(s), 1 recipe(s)"},
        {"1 GB of zeros as data.json", test::ZipBuilder().add(QStringLiteral("data.json"), {}, honest).bytes(),
            "Error reading file: Archive entry larger than 256 MiB: data.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new library for each case, because the one with the oversized picture does import and
        // would change the tables for those after it.
        ExportTestLibrary library(ExportTestLibrary::Contents::Empty);
        const QString path = library.writeFile(QStringLiteral("backup.zip"), c.zip);
        test::RawSqlite raw = library.raw();
        const QMap<QString, QByteArray> before = tableHashes(raw);
        ExportImportService service = library.service();
        const ImportResult result = test::await(service.importFromZipPath(path, {}));
        // The expected text also tells the expected outcome: only a case whose message begins with
        // "Imported" may succeed.
        const bool imported = QByteArray(c.says).startsWith("Imported");
        EXPECT_EQ(result.success, imported);
        EXPECT_TRUE(result.message.startsWith(QString::fromUtf8(c.says))) << result.message.toStdString();
        if (!imported)
            EXPECT_EQ(tableHashes(raw), before);
        // This holds for the successful case too: its recipe comes in, but the picture of zeros is
        // left out.
        EXPECT_EQ(placedPictures(library.documents()), QStringList());
    }
}

TEST(RestoreArchive, PicturesAreCheckedAndALeftoverStagingFolderGoes)
{
    ExportTestLibrary library(ExportTestLibrary::Contents::Empty);
    // Stands for what a killed restore leaves behind. The next restore has to remove it although
    // it did not create it.
    const QString leftover = library.writeFile(QStringLiteral("images/imported/.staging-old/3"), "from a killed run");
    // A PNG that goes into the archive under a .jpg name, so the picture is accepted for its bytes
    // and not for its extension.
    const QByteArray png = ExportTestLibrary::picture("png", "cover");
    // One recipe for each outcome: a real picture, an entry that is only text, an entry the
    // archive lacks, and an absolute path outside the backup. The last must not be taken over even
    // if such a file exists on the machine.
    const QByteArray data = R"({"version":2,"cookbooks":[{"name":"A","recipes":[
        {"id":"r1","title":"Good","imagePath":"images/recipes/r1_cover.jpg"},
        {"id":"r2","title":"Text","imagePath":"images/recipes/r2_cover.jpg"},
        {"id":"r3","title":"Absent","imagePath":"images/recipes/r3_cover.jpg"},
        {"id":"r4","title":"Outside","imagePath":"/etc/hostname"}]}]})";
    const QByteArray zip = test::ZipBuilder()
                               .add(QStringLiteral("data.json"), data)
                               .add(QStringLiteral("images/recipes/r1_cover.jpg"), png)
                               .add(QStringLiteral("images/recipes/r2_cover.jpg"), "plain text")
                               .bytes();
    const QString path = library.writeFile(QStringLiteral("backup.zip"), zip);
    ExportImportService service = library.service();
    const ImportResult result = test::await(service.importFromZipPath(path, {}));
    ASSERT_TRUE(result.success) << result.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(leftover));
    test::RawSqlite raw = library.raw();
    // Sorted by title the rows are Absent, Good, Outside and Text, so index 1 is the recipe with
    // the picture and 0, 2 and 3 are the ones without.
    const auto rows = raw.rows(QStringLiteral("SELECT title, image_path FROM recipes WHERE cookbook_id = '%1' ORDER BY title")
                                   .arg(*result.cookbookId));
    ASSERT_EQ(rows.size(), 4);
    // The entry images/recipes/r1_cover.jpg ends up as images/imported/recipes/r1_cover.jpg, and
    // the row holds the full path to it.
    const QString placed = QDir(library.documents()).filePath(QStringLiteral("images/imported/recipes/r1_cover.jpg"));
    EXPECT_EQ(rows[1][1].toString(), placed); // Good
    QFile file(placed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), png);
    // A picture that cannot be used costs only the picture: the recipe is still restored, with
    // NULL as its path.
    for (int i : {0, 2, 3})
        EXPECT_TRUE(rows[i][1].isNull()) << rows[i][0].toString().toStdString();
}

} // namespace backup_restore_test
