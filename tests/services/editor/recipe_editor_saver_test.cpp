// Saving the editor's content into a real library file: the rows written, the pictures fetched
// from a loopback server, copied into images/ and uploaded to the fake service, the refusals,
// the auto-linker in its own savepoint, the shared cookbook's mark and sync, and a write that
// fails half-way leaving the stored recipe as it was.
#include "services/editor/recipe_editor_saver.h"

#include "database/cookbook_dao.h"
#include "database/database_error.h"
#include "database/recipe_dao.h"
#include "database/tags_dao.h"
#include "support/editor_saver_harness.h"
#include "support/image_bytes.h"
#include "support/log_capture.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace quillmere {
namespace editor_saver_test {

using test::await;
using test::EditorSaverHarness;
using test::HttpRequest;
using test::HttpResponse;

// Noise, so the JPEG is well above the smallest picture a download keeps.
QByteArray noisyJpeg(quint32 seed = 7)
{
    // Random pixels compress badly, which is what gives this small picture its size in bytes; an
    // image of one colour would shrink to far less.
    QImage image(64, 64, QImage::Format_RGB32);
    // The same seed gives the same bytes, so a test that needs a second, different picture passes
    // another seed.
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000);
    return test::encodedImage(image, "JPEG");
}

// The type is sent as given and not compared with the body, which lets the download cases label
// HTML as a JPEG.
HttpResponse served(const QByteArray& body, const QByteArray& type)
{
    HttpResponse response;
    response.headers = {{"Content-Type", type}};
    response.body = body;
    return response;
}

// Has a title and one step but no recipe id or cookbook, so a save takes it as a new recipe and
// makes the id itself.
EditorContent newRecipe(const QString& title)
{
    EditorContent content;
    content.title = title;
    content.steps = {EditableStep(QStringLiteral("s"), QStringLiteral("Mix."))};
    return content;
}

// A file that cannot be opened reads as empty text, so a comparison with known content fails
// instead of stopping the program.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    // Opening a file for writing does not create its folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QVariantList recipeColumns(EditorSaverHarness& h, const QString& id, const QString& columns)
{
    // With no such recipe this is an empty list, and a value read from it is invalid just like a
    // NULL column. Tests that expect NULL therefore check first that the save succeeded.
    return h.database.raw().rows(QStringLiteral("SELECT %1 FROM recipes WHERE id = '%2'").arg(columns, id)).value(0);
}

// Sorted by position, so an index into the result follows the order in the editor. The table needs
// a recipe_id and a sort_order column.
QList<QVariantList> childRows(EditorSaverHarness& h, const QString& table, const QString& columns, const QString& id)
{
    return h.database.raw().rows(
        QStringLiteral("SELECT %1 FROM %2 WHERE recipe_id = '%3' ORDER BY sort_order").arg(columns, table, id));
}

// Everything stored about recipes, to show that a refused or failed save changed nothing.
QString libraryFingerprint(EditorSaverHarness& h)
{
    QStringList parts;
    // Each query has a fixed order, so equal rows give equal text however they were written. Only
    // the columns named here are compared.
    for (const char* sql : {"SELECT id, title, image_path, image_server_path, deleted_at FROM recipes ORDER BY id",
             "SELECT id, recipe_id, sort_order, name, amount, unit, notes FROM ingredients ORDER BY id",
             "SELECT id, recipe_id, sort_order, instruction, image_path, image_server_path FROM steps ORDER BY id",
             "SELECT recipe_id, tag_id FROM recipe_tags ORDER BY recipe_id, tag_id",
             "SELECT source_recipe_id, ingredient_id, linked_recipe_id FROM recipe_links ORDER BY 1, 2, 3"}) {
        for (const QVariantList& row : h.database.raw().rows(QString::fromLatin1(sql))) {
            // NULL is spelled out, so a column that turns from NULL to empty text, or back,
            // changes the fingerprint.
            QStringList cells;
            for (const QVariant& cell : row)
                cells.append(cell.isValid() ? cell.toString() : QStringLiteral("NULL"));
            parts.append(cells.join(u'|'));
        }
    }
    return parts.join(u'\n');
}

void addCookbook(EditorSaverHarness& h, const QString& id)
{
    // The id fills both arguments, since the tests look a cookbook up by its id alone.
    await(CookbookDao(h.database.db()).insertCookbook(CookbooksCompanion::insert(id, id)));
}

// Only builds the row in memory; the harness writes it when it is passed to store. The parts left
// out stay without a value.
Ingredient ingredient(const QString& id, const QString& recipeId, qint64 order, const QString& name,
    std::optional<QString> amount = {}, std::optional<QString> unit = {}, std::optional<QString> notes = {})
{
    Ingredient row;
    row.id = id;
    row.recipeId = recipeId;
    row.sortOrder = order;
    row.name = name;
    row.amount = std::move(amount);
    row.unit = std::move(unit);
    row.notes = std::move(notes);
    return row;
}

Step step(const QString& recipeId, qint64 order, const QString& text, std::optional<QString> photo = {},
    std::optional<QString> key = {})
{
    Step row;
    // Follows the ids the saver writes, recipe id and position, for example recipe_1_step_0.
    row.id = QStringLiteral("%1_step_%2").arg(recipeId).arg(order);
    row.recipeId = recipeId;
    row.sortOrder = order;
    row.instruction = text;
    row.imagePath = std::move(photo);
    row.imageServerPath = std::move(key);
    return row;
}

TEST(RecipeEditorSaver, BlankTitleWritesAndFetchesNothing)
{
    EditorSaverHarness h;
    // The picture is really on offer, so a request count of zero shows that the title is checked
    // before the download starts.
    h.pictures.on("GET", u"/p.jpg", served(noisyJpeg(), "image/jpeg"));
    const QString before = libraryFingerprint(h);
    // Blanks and a tab only, so the title has to be trimmed before it is tested for being empty.
    EditorContent content = newRecipe(QStringLiteral("  \t "));
    content.importedPictureUrl = h.pictures.url(u"/p.jpg").toString();

    const RecipeSaveResult result = h.save(content);

    EXPECT_EQ(result.status, RecipeSaveStatus::BlankTitle);
    EXPECT_FALSE(result.errorText.isEmpty());
    EXPECT_EQ(libraryFingerprint(h), before);
    EXPECT_EQ(h.pictures.requestCount(), 0);
    EXPECT_EQ(h.syncStarts, 0);
}

// One new recipe saved; the check reads what was written.
struct RowCase {
    const char* name;
    // Runs on a content that already has the padded title and one step, so a case sets only what
    // it is about.
    std::function<void(EditorContent&)> edit;
    // Runs only after a successful save; rid is the id which that save made for the recipe.
    std::function<void(EditorSaverHarness&, const QString& rid)> check;
};

class RecipeEditorSaverRows : public testing::TestWithParam<RowCase> {};

TEST_P(RecipeEditorSaverRows, WritesTheNewRecipeAsTheEditorHoldsIt)
{
    EditorSaverHarness h;
    EditorContent content = newRecipe(QStringLiteral("  Soup  "));
    GetParam().edit(content);
    const RecipeSaveResult result = h.save(content);
    ASSERT_EQ(result.status, RecipeSaveStatus::Saved) << result.errorText.toStdString();
    EXPECT_TRUE(result.isNew);
    EXPECT_TRUE(result.recipeId.startsWith(u"recipe_"));
    // The title went in with blanks on both sides, so each case also shows that it is stored
    // trimmed.
    EXPECT_EQ(recipeColumns(h, result.recipeId, QStringLiteral("title")).value(0).toString(), u"Soup");
    GetParam().check(h, result.recipeId);
}

INSTANTIATE_TEST_SUITE_P(RecipeEditorSaver, RecipeEditorSaverRows,
    testing::Values(
        RowCase{"MinutesAreWholeNumbersOrNothing",
            [](EditorContent& c) {
                // Blanks around a number are accepted, so this gives 25. The text "25 min" below
                // is not a whole number and is stored as NULL, not cut down to its digits.
                c.prepMinutes = QStringLiteral(" 25 ");
                c.cookMinutes = QStringLiteral("25 min");
            },
            [](EditorSaverHarness& h, const QString& rid) {
                const QVariantList row = recipeColumns(h, rid, QStringLiteral("prep_time_minutes, cook_time_minutes"));
                EXPECT_EQ(row.value(0).toInt(), 25);
                EXPECT_FALSE(row.value(1).isValid());
            }},
        RowCase{"RepeatedAndEmptyLineIdsGetFreshIds",
            [](EditorContent& c) {
                // The first line keeps its id a. The second repeats it and the third has none, so
                // both must get ids of their own.
                c.lines = {EditorLine(QStringLiteral("a"), QStringLiteral("1 egg")),
                    EditorLine(QStringLiteral("a"), QStringLiteral("2 eggs")), EditorLine({}, QStringLiteral("salt"))};
            },
            [](EditorSaverHarness& h, const QString& rid) {
                const auto rows = childRows(h, QStringLiteral("ingredients"), QStringLiteral("id"), rid);
                ASSERT_EQ(rows.size(), 3);
                EXPECT_EQ(rows[0][0].toString(), u"a");
                for (int i : {1, 2}) {
                    // A fresh id holds the recipe id and the line's position; only the number at
                    // the end is left open, as it is not known beforehand.
                    const QRegularExpression fresh(QStringLiteral("^%1_ing_%2_\\d+$").arg(rid).arg(i));
                    EXPECT_TRUE(fresh.match(rows[i][0].toString()).hasMatch()) << rows[i][0].toString().toStdString();
                }
            }},
        RowCase{"BlankLinesAndStepsStillCountInPositions",
            [](EditorContent& c) {
                // The blank entry in the middle is not stored, but it still uses up position 1, so
                // the entry after it is stored with position 2.
                c.lines = {EditorLine(QStringLiteral("x"), QStringLiteral("1 egg")),
                    EditorLine(QStringLiteral("y"), QStringLiteral("   ")), EditorLine(QStringLiteral("z"), QStringLiteral("salt"))};
                c.steps = {EditableStep(QStringLiteral("p"), QStringLiteral("Boil.")), EditableStep(QStringLiteral("q"), {}),
                    EditableStep(QStringLiteral("r"), QStringLiteral("Serve."))};
            },
            [](EditorSaverHarness& h, const QString& rid) {
                const auto lines = childRows(h, QStringLiteral("ingredients"), QStringLiteral("id, sort_order"), rid);
                ASSERT_EQ(lines.size(), 2);
                EXPECT_EQ(lines[1][0].toString(), u"z");
                EXPECT_EQ(lines[1][1].toInt(), 2);
                const auto steps = childRows(h, QStringLiteral("steps"), QStringLiteral("id, sort_order"), rid);
                ASSERT_EQ(steps.size(), 2);
                // The id of a step comes from the recipe and the position; the editor's own id r
                // is not what gets stored.
                EXPECT_EQ(steps[1][0].toString(), rid + QStringLiteral("_step_2"));
            }},
        RowCase{"WithoutACookbookTheRecipeGoesToStarter", [](EditorContent&) {},
            [](EditorSaverHarness& h, const QString& rid) {
                EXPECT_EQ(recipeColumns(h, rid, QStringLiteral("cookbook_id")).value(0).toString(), u"starter");
            }},
        RowCase{"AHeadingStoresItsTrimmedNameOnly",
            [](EditorContent& c) { c.lines = {EditorLine(QStringLiteral("h"), QStringLiteral("  For the sauce "), true)}; },
            [](EditorSaverHarness& h, const QString& rid) {
                const auto rows = childRows(h, QStringLiteral("ingredients"), QStringLiteral("name, amount, unit, notes"), rid);
                ASSERT_EQ(rows.size(), 1);
                EXPECT_EQ(rows[0][0].toString(), u"For the sauce");
                EXPECT_FALSE(rows[0][1].isValid());
                EXPECT_FALSE(rows[0][2].isValid());
                // The notes column carries the mark that tells a heading from an ingredient, so a
                // heading has no room for a note of its own.
                EXPECT_EQ(rows[0][3].toString(), u"__header__");
            }},
        // The name column holds 200 characters; a longer line failed the whole save with a row dump.
        RowCase{"AnOverLongIngredientNameIsCutAndTheRecipeSaves",
            [](EditorContent& c) {
                // The line is split before it is cut: the 250 letters are the name alone, and "2
                // cups" takes none of its room.
                c.lines = {EditorLine(QStringLiteral("long"), QStringLiteral("2 cups ") + QString(250, u'f')),
                    EditorLine(QStringLiteral("head"), QString(230, u'h'), true)};
            },
            [](EditorSaverHarness& h, const QString& rid) {
                const auto rows = childRows(h, QStringLiteral("ingredients"), QStringLiteral("name, amount"), rid);
                ASSERT_EQ(rows.size(), 2);
                // 197 letters and the ellipsis make 198 characters, which fits the column.
                EXPECT_EQ(rows[0][0].toString(), QString(197, u'f') + QChar(u'\u2026'));
                EXPECT_EQ(rows[0][1].toString(), u"2");
                // A heading is not split into parts, but its name gets the same cut.
                EXPECT_EQ(rows[1][0].toString(), QString(197, u'h') + QChar(u'\u2026'));
            }},
        RowCase{"RepeatedTagIdsAreLinkedOnce",
            [](EditorContent& c) { c.tagIds = {QStringLiteral("tag_quick"), QStringLiteral("tag_quick"), QString()}; },
            [](EditorSaverHarness& h, const QString& rid) {
                const auto rows = h.database.raw().rows(
                    QStringLiteral("SELECT tag_id FROM recipe_tags WHERE recipe_id = '%1'").arg(rid));
                // Three ids went in. The repeated one and the empty one are both dropped, which
                // leaves a single link.
                ASSERT_EQ(rows.size(), 1);
                EXPECT_EQ(rows[0][0].toString(), u"tag_quick");
            }}),
    test::ParamName());

TEST(RecipeEditorSaver, AStoredRecipeKeepsItsLinksDurationsNotesAndUnchangedParses)
{
    EditorSaverHarness h;
    const QString rid = QStringLiteral("recipe_1");
    h.store(RecipesCompanion::insert(QStringLiteral("recipe_dough"), QStringLiteral("starter"), QStringLiteral("Dough")),
        {}, {});
    // The edits below touch neither the duration nor the notes, so both have to pass unharmed
    // through load and save.
    Step timed = step(rid, 0, QStringLiteral("Rest the dough."));
    timed.durationMinutes = 30;
    timed.notes = QStringLiteral("covered");
    h.store(RecipesCompanion::insert(rid, QStringLiteral("starter"), QStringLiteral("Pizza")),
        {ingredient(QStringLiteral("i0"), rid, 0, QStringLiteral("pizza dough"), QStringLiteral("1"), QStringLiteral("ball"),
             QStringLiteral("rested")),
            ingredient(QStringLiteral("i1"), rid, 1, QStringLiteral("basil"))},
        {timed}, {QStringLiteral("tag_quick")});
    // The link is stored against the ingredient id, so the save has to keep both the id i0 and the
    // link itself.
    await(h.database.db().recipeDao().addIngredientRecipeLink(rid, QStringLiteral("i0"), QStringLiteral("recipe_dough")));

    EditorContent content = h.load(rid);
    content.title = QStringLiteral("Pizza Margherita");
    // A changed line is parsed anew, which splits off the amount 2, yet the row keeps its id i1.
    content.lines[1].text = QStringLiteral("2 tbsp basil");
    content.lines.append(EditorLine(QStringLiteral("new"), QStringLiteral("1 tsp salt")));
    // The list replaces the stored tags as a whole, so tag_quick has to be gone afterwards.
    content.tagIds = {QStringLiteral("tag_vegetarian")};
    const RecipeSaveResult result = h.save(content);

    ASSERT_EQ(result.status, RecipeSaveStatus::Saved) << result.errorText.toStdString();
    EXPECT_FALSE(result.isNew);
    EXPECT_EQ(result.recipeId, rid);
    EXPECT_EQ(recipeColumns(h, rid, QStringLiteral("title")).value(0).toString(), u"Pizza Margherita");
    const auto lines = childRows(h, QStringLiteral("ingredients"), QStringLiteral("id, amount, unit, name, notes"), rid);
    ASSERT_EQ(lines.size(), 3);
    // The line parser does not know ball as a unit, so parsing this line again would move the word
    // into the name. The old split survives because the text was not edited.
    EXPECT_EQ(lines[0], (QVariantList{u"i0"_qs, u"1"_qs, u"ball"_qs, u"pizza dough"_qs, u"rested"_qs}));
    EXPECT_EQ(lines[1][0].toString(), u"i1");
    EXPECT_EQ(lines[1][3].toString(), u"basil");
    EXPECT_EQ(lines[1][1].toString(), u"2");
    const IngredientLinksMap links = await(h.database.db().recipeDao().getIngredientLinksMap(rid));
    ASSERT_EQ(links.value(QStringLiteral("i0")).size(), 1);
    EXPECT_EQ(links.value(QStringLiteral("i0")).front().recipe.id, u"recipe_dough");
    const auto steps = childRows(h, QStringLiteral("steps"), QStringLiteral("duration_minutes, notes"), rid);
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps[0][0].toInt(), 30);
    EXPECT_EQ(steps[0][1].toString(), u"covered");
    const auto tags = h.database.raw().rows(QStringLiteral("SELECT tag_id FROM recipe_tags WHERE recipe_id = '%1'").arg(rid));
    ASSERT_EQ(tags.size(), 1);
    EXPECT_EQ(tags[0][0].toString(), u"tag_vegetarian");
}

// The imported picture's address and what the loopback server answers there.
struct DownloadCase {
    const char* name;
    const char16_t* path;
    // A function, so the picture is encoded when its case runs and not while the table is being
    // built.
    std::function<HttpResponse()> answer;
    // The extension of the kept file; none when no picture may be kept.
    std::optional<QString> extension;
};

class RecipeEditorSaverDownload : public testing::TestWithParam<DownloadCase> {};

TEST_P(RecipeEditorSaverDownload, KeepsOnlyAPictureFromAnAdmittedAddress)
{
    EditorSaverHarness h;
    const DownloadCase& c = GetParam();
    h.pictures.on("GET", QString::fromUtf16(c.path), c.answer());
    EditorContent content = newRecipe(QStringLiteral("Imported"));
    // The address goes into its own field and not into picturePath, which names a picture that is
    // already local.
    content.importedPictureUrl = h.pictures.url(QString::fromUtf16(c.path)).toString();

    const RecipeSaveResult result = h.save(content);

    // A picture that cannot be fetched or kept does not stop the save: the status is Saved in each
    // case of the table.
    ASSERT_EQ(result.status, RecipeSaveStatus::Saved) << result.errorText.toStdString();
    const QVariantList row = recipeColumns(h, result.recipeId, QStringLiteral("image_path, image_server_path"));
    // Nobody is signed in, so nothing is uploaded and there is no key to store.
    EXPECT_FALSE(row.value(1).isValid());
    // A dropped picture must leave neither a path in the row nor a half-finished file in the
    // folder.
    if (!c.extension) {
        EXPECT_FALSE(row.value(0).isValid()) << row.value(0).toString().toStdString();
        EXPECT_EQ(h.imageFiles(), QStringList());
        return;
    }
    // The recipe id itself begins with recipe_, so the name of the file starts with
    // recipe_recipe_.
    const QString expected = QDir(h.imagesFolder()).filePath(QStringLiteral("recipe_") + result.recipeId + *c.extension);
    EXPECT_EQ(row.value(0).toString(), expected);
    EXPECT_TRUE(QFileInfo::exists(expected));
    EXPECT_EQ(h.imageFiles().size(), 1);
}

// The bytes decide about the extension and about being a picture at all: a JPEG sent as image/png
// is kept as .jpg, and the HTML is padded with 4000 letters so that its size cannot be what rules
// it out. The redirect leads from an admitted address to a private one, so checking the first link
// alone is not enough.
INSTANTIATE_TEST_SUITE_P(RecipeEditorSaver, RecipeEditorSaverDownload,
    testing::Values(DownloadCase{"AJpegIsKept", u"/photo.jpg", [] { return served(noisyJpeg(), "image/jpeg"); }, u".jpg"_qs},
        DownloadCase{"TheExtensionComesFromTheBytesNotTheLink", u"/photo.png",
            [] { return served(noisyJpeg(), "image/png"); }, u".jpg"_qs},
        DownloadCase{"HtmlLabelledAsJpegIsDropped", u"/fake.jpg",
            [] { return served(QByteArray("<html><body>") + QByteArray(4000, 'x') + "</body></html>", "image/jpeg"); },
            std::nullopt},
        DownloadCase{"NotFoundIsDropped", u"/missing.jpg", [] { return HttpResponse::text("gone", 404); }, std::nullopt},
        DownloadCase{"TooSlowIsDropped", u"/slow.jpg",
            [] { return served(noisyJpeg(), "image/jpeg").withDelay(4000); }, std::nullopt},
        DownloadCase{"ARedirectToAPrivateAddressIsDropped", u"/hop.jpg",
            [] { return HttpResponse::redirect("http://10.0.0.1/photo.jpg"); }, std::nullopt}),
    test::ParamName());

TEST(RecipeEditorSaver, ThePrefillPictureIsFetchedOnceKeptWhereItLandedAndUploaded)
{
    EditorSaverHarness h;
    // Being signed in adds the upload to the download, so the row should end up with both a path
    // and a key.
    h.signIn();
    h.pictures.on("GET", u"/photo.jpg", served(noisyJpeg(), "image/jpeg"));
    EditorContent content = newRecipe(QStringLiteral("Imported"));
    content.importedPictureUrl = h.pictures.url(u"/photo.jpg").toString();

    const RecipeSaveResult result = h.save(content);

    ASSERT_EQ(result.status, RecipeSaveStatus::Saved) << result.errorText.toStdString();
    // One request serves both purposes: the upload sends the file that was kept and does not fetch
    // the picture again.
    EXPECT_EQ(h.pictures.requestCount(), 1);
    ASSERT_EQ(h.uploads().size(), 1);
    const QVariantList row = recipeColumns(h, result.recipeId, QStringLiteral("image_path, image_server_path"));
    EXPECT_EQ(row.value(0).toString(),
        QDir(h.imagesFolder()).filePath(QStringLiteral("recipe_") + result.recipeId + QStringLiteral(".jpg")));
    EXPECT_EQ(row.value(1).toString(), h.uploads().front());
    // A second file would mean that the download was copied under another name after it had landed
    // in the folder.
    EXPECT_EQ(h.imageFiles().size(), 1);
}

TEST(RecipeEditorSaver, APickedPictureIsCopiedIntoImagesAndThePickRemovedAfterTheCommit)
{
    EditorSaverHarness h;
    const QString picked = h.pick(QStringLiteral("crop_1.jpg"), noisyJpeg());
    EditorContent content = newRecipe(QStringLiteral("Picked"));
    content.picturePath = picked;

    const RecipeSaveResult result = h.save(content);

    ASSERT_EQ(result.status, RecipeSaveStatus::Saved) << result.errorText.toStdString();
    const QVariantList row = recipeColumns(h, result.recipeId, QStringLiteral("image_path, image_server_path"));
    const QString stored = row.value(0).toString();
    // The number after the recipe id sets the copy of a pick apart from a downloaded picture,
    // whose name ends in the id.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/images/recipe_%1_\\d+\\.jpg$").arg(result.recipeId)).match(stored).hasMatch())
        << stored.toStdString();
    EXPECT_TRUE(QFileInfo::exists(stored));
    EXPECT_FALSE(row.value(1).isValid()) << "signed out: no server key";
    EXPECT_TRUE(h.uploads().isEmpty());
    // The stored row names the copy in images/, so nothing needs the pick any more once the save
    // has succeeded.
    EXPECT_FALSE(QFileInfo::exists(picked));
}

TEST(RecipeEditorSaver, PathsOutsideThePicksFolderAndImagesAreNeverReadCopiedOrSent)
{
    EditorSaverHarness h;
    // Signed in, so an upload would really go out if one of these paths were accepted.
    h.signIn();
    // Synced data may name any local file; a link in the picks folder may point anywhere.
    const QString secret = writeFile(h.database.dir().filePath(QStringLiteral("keys/id_key.jpg")), noisyJpeg());
    QDir().mkpath(h.picksFolder());
    const QString link = QDir(h.picksFolder()).filePath(QStringLiteral("crop_link.jpg"));
    // The link's own path lies inside the picks folder, so a check of the path as written would
    // let it through; its target has to be looked at.
    ASSERT_TRUE(QFile::link(secret, link));
    EditorContent content = newRecipe(QStringLiteral("Foreign"));
    content.picturePath = secret;
    content.steps = {EditableStep(QStringLiteral("a"), QStringLiteral("One."), secret),
        EditableStep(QStringLiteral("b"), QStringLiteral("Two."), link)};

    const RecipeSaveResult result = h.save(content);

    ASSERT_EQ(result.status, RecipeSaveStatus::Saved) << result.errorText.toStdString();
    // The path stays in the row as it was. Leaving a file alone does not mean dropping the
    // reference to it.
    EXPECT_EQ(recipeColumns(h, result.recipeId, QStringLiteral("image_path")).value(0).toString(), secret);
    const auto steps = childRows(h, QStringLiteral("steps"), QStringLiteral("image_path, image_server_path"), result.recipeId);
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0][0].toString(), secret);
    EXPECT_EQ(steps[1][0].toString(), link);
    EXPECT_FALSE(steps[0][1].isValid());
    EXPECT_FALSE(steps[1][1].isValid());
    EXPECT_TRUE(h.uploads().isEmpty());
    EXPECT_EQ(h.imageFiles(), QStringList());
}

TEST(RecipeEditorSaver, AnUnchangedPictureKeepsItsKeyAndARemovedOneClearsBothColumns)
{
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "unchanged");
        // A new harness for each round, so the second one does not start from the recipe the first
        // has saved.
        EditorSaverHarness h;
        h.signIn();
        const QString stored = writeFile(QDir(h.imagesFolder()).filePath(QStringLiteral("recipe_1_5.jpg")), noisyJpeg());
        RecipesCompanion recipe = RecipesCompanion::insert(QStringLiteral("recipe_1"), QStringLiteral("starter"), QStringLiteral("Tart"));
        recipe.imagePath = std::optional(stored);
        // The key belongs to the stored picture. As long as the path stays the same, the key
        // remains valid and there is no reason for an upload.
        recipe.imageServerPath = std::optional(QStringLiteral("u1/old.jpg"));
        h.store(recipe, {}, {step(QStringLiteral("recipe_1"), 0, QStringLiteral("Bake."))});
        EditorContent content = h.load(QStringLiteral("recipe_1"));
        // Only the path is reset here. The key is not touched by the test, so clearing the second
        // column is up to the save.
        if (removed)
            content.picturePath.reset();

        const RecipeSaveResult result = h.save(content);

        ASSERT_EQ(result.status, RecipeSaveStatus::Saved) << result.errorText.toStdString();
        const QVariantList row = recipeColumns(h, QStringLiteral("recipe_1"), QStringLiteral("image_path, image_server_path"));
        if (removed) {
            EXPECT_FALSE(row.value(0).isValid());
            EXPECT_FALSE(row.value(1).isValid());
        } else {
            EXPECT_EQ(row.value(0).toString(), stored);
            EXPECT_EQ(row.value(1).toString(), u"u1/old.jpg");
        }
        // Holds for both rounds although a user is signed in: an unchanged picture already has its
        // key, and a removed one has no file to send.
        EXPECT_TRUE(h.uploads().isEmpty());
    }
}

TEST(RecipeEditorSaver, StepPhotosGetUniqueNamesAndNeverReplaceAnotherStepsPhoto)
{
    // A step with a photo moves down and a new photo is picked for the step now first: under
    // names by position the new copy would overwrite the moved step's file.
    EditorSaverHarness h;
    const QString rid = QStringLiteral("recipe_1");
    // The name is made from position 0 alone, the very position the new step takes below. The
    // content is plain text, so an overwrite would show at once.
    const QString old = writeFile(
        QDir(h.imagesFolder()).filePath(QStringLiteral("steps/step_recipe_1_0.jpg")), QByteArray("old photo"));
    h.store(RecipesCompanion::insert(rid, QStringLiteral("starter"), QStringLiteral("Bread")), {},
        {step(rid, 0, QStringLiteral("Knead."), old, QStringLiteral("u1/known.jpg"))});
    EditorContent content = h.load(rid);
    const QString picked = h.pick(QStringLiteral("crop_2.jpg"), noisyJpeg());
    // Moves the stored step to position 1, while the name of its photo still says 0.
    content.steps.prepend(EditableStep(QStringLiteral("new"), QStringLiteral("Mix."), picked));

    const RecipeSaveResult result = h.save(content);

    ASSERT_EQ(result.status, RecipeSaveStatus::Saved) << result.errorText.toStdString();
    const auto steps = childRows(h, QStringLiteral("steps"), QStringLiteral("instruction, image_path, image_server_path"), rid);
    ASSERT_EQ(steps.size(), 2);
    const QString copied = steps[0][1].toString();
    // The number after the position is what keeps this copy apart from the old
    // step_recipe_1_0.jpg.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/images/steps/step_recipe_1_0_\\d+\\.jpg$")).match(copied).hasMatch())
        << copied.toStdString();
    EXPECT_FALSE(steps[0][2].isValid()) << "signed out: a new photo has no key";
    EXPECT_EQ(steps[1][0].toString(), u"Knead.");
    EXPECT_EQ(steps[1][1].toString(), old) << "a stored step photo is not copied again";
    EXPECT_EQ(steps[1][2].toString(), u"u1/known.jpg");
    EXPECT_EQ(fileText(old), u"old photo");
    // The old photo and the new copy. Both lie in the steps folder, so the listing takes in that
    // folder too.
    EXPECT_EQ(h.imageFiles().size(), 2);
}

TEST(RecipeEditorSaver, SignedInANewStepPhotoIsUploadedOnceAndTheKeyMapGrows)
{
    EditorSaverHarness h;
    h.signIn();
    const QString rid = QStringLiteral("recipe_1");
    // Made from another seed than the new pick, so the two photos differ in their bytes.
    const QString known = writeFile(QDir(h.imagesFolder()).filePath(QStringLiteral("steps/step_recipe_1_0.jpg")), noisyJpeg(3));
    h.store(RecipesCompanion::insert(rid, QStringLiteral("starter"), QStringLiteral("Bread")), {},
        {step(rid, 0, QStringLiteral("Knead."), known, QStringLiteral("u1/known.jpg"))});
    EditorContent content = h.load(rid);
    content.steps.append(EditableStep(QStringLiteral("b"), QStringLiteral("Shape."), h.pick(QStringLiteral("crop_3.jpg"), noisyJpeg())));
    // This photo is named by a server key and not by a local file. There is nothing to send, and
    // the key is stored in both columns.
    content.steps.append(EditableStep(QStringLiteral("c"), QStringLiteral("Serve."), QStringLiteral("u1/served.jpg")));

    const RecipeSaveResult result = h.save(content);

    ASSERT_EQ(result.status, RecipeSaveStatus::Saved) << result.errorText.toStdString();
    // Three steps have photos, but only the new pick lacks a key, so it is the only one sent.
    ASSERT_EQ(h.uploads().size(), 1);
    const auto steps = childRows(h, QStringLiteral("steps"), QStringLiteral("image_path, image_server_path"), rid);
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[0][1].toString(), u"u1/known.jpg");
    EXPECT_EQ(steps[1][1].toString(), h.uploads().front());
    EXPECT_EQ(steps[2], (QVariantList{u"u1/served.jpg"_qs, u"u1/served.jpg"_qs}));
    // The map is keyed by the path stored in the row, which is the copy in images/ and not the
    // pick. A photo that was known before is in the map as well.
    EXPECT_EQ(result.stepPhotoServerKeys.value(steps[1][0].toString()), h.uploads().front());
    EXPECT_EQ(result.stepPhotoServerKeys.value(known), u"u1/known.jpg");

    // The next save of the same page sends nothing again.
    EditorContent again = h.load(rid);
    // The map is handed on by hand, as an open page would keep it from one save to the next.
    again.stepPhotoServerKeys = result.stepPhotoServerKeys;
    ASSERT_EQ(h.save(again).status, RecipeSaveStatus::Saved);
    EXPECT_EQ(h.uploads().size(), 1);
}

TEST(RecipeEditorSaver, ACopyThatFailsForAnExistingFileFailsTheSaveAndWritesNothing)
{
    EditorSaverHarness h;
    // A plain file where the pictures folder should be: no copy can land there.
    writeFile(h.imagesFolder(), QByteArray("not a folder"));
    // The pick itself exists and can be read, so the failure lies with the target alone.
    const QString picked = h.pick(QStringLiteral("crop_4.jpg"), noisyJpeg());
    const QString before = libraryFingerprint(h);
    EditorContent content = newRecipe(QStringLiteral("Blocked"));
    content.picturePath = picked;

    const RecipeSaveResult result = h.save(content);

    // A download that fails is left out and the recipe is saved without it. A picture the user
    // picked is treated differently: if it cannot be copied, the whole save fails, so its loss
    // does not go unnoticed.
    EXPECT_EQ(result.status, RecipeSaveStatus::Failed);
    EXPECT_FALSE(result.errorText.isEmpty());
    EXPECT_EQ(libraryFingerprint(h), before);
    EXPECT_TRUE(QFileInfo::exists(picked)) << "the pick stays for the next try";
}

// A recipe that may not be written at save time; each is refused before any file or row.
struct RefusalCase {
    const char* name;
    // Sets up the library and returns the content as an open page would hold it. It runs before
    // the fingerprint is taken, so its own writes do not count as changes.
    std::function<EditorContent(EditorSaverHarness&)> prepare;
    // Compared in full, so a change to the wording of a message has to be made here as well.
    const char16_t* error;
};

class RecipeEditorSaverRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(RecipeEditorSaverRefusal, RefusesWithTheReasonAndWritesNothing)
{
    EditorSaverHarness h;
    h.signIn();
    EditorContent content = GetParam().prepare(h);
    // With a pick and a signed-in user, a refusal that came too late would leave a copied file or
    // an upload behind.
    content.picturePath = h.pick(QStringLiteral("crop_5.jpg"), noisyJpeg());
    const QString before = libraryFingerprint(h);

    const RecipeSaveResult result = h.save(content);

    EXPECT_EQ(result.status, RecipeSaveStatus::Refused);
    EXPECT_EQ(result.errorText, QString::fromUtf16(GetParam().error));
    EXPECT_EQ(libraryFingerprint(h), before);
    EXPECT_TRUE(h.uploads().isEmpty());
    EXPECT_EQ(h.imageFiles(), QStringList());
    EXPECT_EQ(h.syncStarts, 0);
}

// The new title is set in the content only. The library still says Tart, so the stored title tells
// whether a save went through.
EditorContent storedTart(EditorSaverHarness& h, const QString& cookbookId = QStringLiteral("starter"))
{
    h.store(RecipesCompanion::insert(QStringLiteral("recipe_1"), cookbookId, QStringLiteral("Tart")),
        {ingredient(QStringLiteral("i0"), QStringLiteral("recipe_1"), 0, QStringLiteral("apples"))},
        {step(QStringLiteral("recipe_1"), 0, QStringLiteral("Bake."))});
    EditorContent content = h.load(QStringLiteral("recipe_1"));
    content.title = QStringLiteral("Apple Tart");
    return content;
}

INSTANTIATE_TEST_SUITE_P(RecipeEditorSaver, RecipeEditorSaverRefusal,
    testing::Values(
        RefusalCase{"AStoredRecipeDeletedMeanwhile",
            [](EditorSaverHarness& h) {
                // The content is loaded first and the recipe deleted afterwards, so the page still
                // holds a recipe that is gone by the time it is saved.
                EditorContent content = storedTart(h);
                await(h.database.db().recipeDao().permanentlyDeleteRecipe(QStringLiteral("recipe_1")));
                return content;
            },
            u"This recipe no longer exists."},
        RefusalCase{"AStoredRecipeTrashedMeanwhile",
            [](EditorSaverHarness& h) {
                EditorContent content = storedTart(h);
                // Kept apart from a recipe deleted for good, which has a message of its own above.
                await(h.database.db().recipeDao().moveToTrash(QStringLiteral("recipe_1")));
                return content;
            },
            u"This recipe was moved to the trash."},
        RefusalCase{"ANewRecipeWhoseCookbookIsGone",
            [](EditorSaverHarness&) {
                EditorContent content = newRecipe(QStringLiteral("Orphan"));
                // The library has no cookbook with this id. Naming one that is gone is refused,
                // while naming none at all puts the recipe into starter.
                content.cookbookId = QStringLiteral("cb_gone");
                return content;
            },
            u"The cookbook of this recipe no longer exists."},
        RefusalCase{"ARecipeOfACookbookSharedToViewOnly",
            [](EditorSaverHarness& h) {
                addCookbook(h, QStringLiteral("cb_shared"));
                // The role decides: a cookbook marked with edit, as in the sync test further down,
                // takes the same recipe without a refusal.
                EXPECT_TRUE(h.collab.markCollabCookbook(QStringLiteral("cb_shared"), QStringLiteral("view")).ok);
                return storedTart(h, QStringLiteral("cb_shared"));
            },
            u"This recipe's cookbook is shared with you to view only."}),
    test::ParamName());

TEST(RecipeEditorSaver, ACookbookDeletedWhileThePictureDownloadsRefusesTheSaveAndRemovesTheDownload)
{
    EditorSaverHarness h;
    addCookbook(h, QStringLiteral("cb_1"));
    const QString file = h.database.filePath();
    // The handler deletes the cookbook over a connection of its own before it answers, so the
    // deletion falls into the time in which the save waits for the picture. A check made only at
    // the start would miss it.
    h.pictures.on("GET", u"/photo.jpg", [file](const HttpRequest&) {
        test::RawSqlite(file).exec(QStringLiteral("DELETE FROM cookbooks WHERE id = 'cb_1'"));
        return served(noisyJpeg(), "image/jpeg");
    });
    EditorContent content = newRecipe(QStringLiteral("Late"));
    content.cookbookId = QStringLiteral("cb_1");
    content.importedPictureUrl = h.pictures.url(u"/photo.jpg").toString();

    const RecipeSaveResult result = h.save(content);

    EXPECT_EQ(result.status, RecipeSaveStatus::Refused);
    // Both counts are equal only if no stored recipe has the id of this result, which shows that
    // no row was written.
    EXPECT_EQ(h.database.raw().count(QStringLiteral("recipes")),
        h.database.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id <> '%1'").arg(result.recipeId)).toLongLong());
    // The picture was answered in full before the refusal, so the save has to remove the file it
    // has already put there.
    EXPECT_EQ(h.imageFiles(), QStringList());
}

TEST(RecipeEditorSaver, TwoReferencesInsideACookbookBecomeTwoLinks)
{
    EditorSaverHarness h;
    addCookbook(h, QStringLiteral("cb_1"));
    // Both recipes lie in the cookbook of the new one and carry the titles that its lines refer
    // to.
    for (const auto& [id, title] : {std::pair{u"recipe_dough"_qs, u"Pizza Dough"_qs}, {u"recipe_sauce"_qs, u"Tomato Sauce"_qs}})
        h.store(RecipesCompanion::insert(id, QStringLiteral("cb_1"), title), {}, {});
    EditorContent content = newRecipe(QStringLiteral("Pizza"));
    content.cookbookId = QStringLiteral("cb_1");
    // The two ways of referring to a recipe: its title in double brackets, and its title within a
    // phrase such as "see my ... recipe".
    content.lines = {EditorLine(QStringLiteral("a"), QStringLiteral("[[Pizza Dough]]")),
        EditorLine(QStringLiteral("b"), QStringLiteral("see my Tomato Sauce recipe"))};

    const RecipeSaveResult result = h.save(content);

    ASSERT_EQ(result.status, RecipeSaveStatus::Saved) << result.errorText.toStdString();
    EXPECT_EQ(result.autoLinkedCount, 2);
    const IngredientLinksMap links = await(h.database.db().recipeDao().getIngredientLinksMap(result.recipeId));
    EXPECT_EQ(links.value(QStringLiteral("a")).value(0).recipe.id, u"recipe_dough");
    EXPECT_EQ(links.value(QStringLiteral("b")).value(0).recipe.id, u"recipe_sauce");
    // Linking also rewrites the bracketed line to the plain title, so the brackets do not stay in
    // the stored name.
    EXPECT_EQ(childRows(h, QStringLiteral("ingredients"), QStringLiteral("name"), result.recipeId).value(0).value(0).toString(),
        u"Pizza Dough");
}

TEST(RecipeEditorSaver, AFailingAutoLinkerTakesBackOnlyItsLinksAndTheRecipeCommits)
{
    EditorSaverHarness h;
    addCookbook(h, QStringLiteral("cb_1"));
    h.store(RecipesCompanion::insert(QStringLiteral("recipe_dough"), QStringLiteral("cb_1"), QStringLiteral("Pizza Dough")), {}, {});
    // ABORT undoes the failing statement and leaves the transaction open, so the recipe's rows are
    // still there to be committed. The trigger watches recipe_links alone and cannot disturb the
    // other writes.
    h.database.raw().exec(QStringLiteral("CREATE TRIGGER no_links BEFORE INSERT ON recipe_links "
                                         "BEGIN SELECT RAISE(ABORT, 'links refused'); END"));
    EditorContent content = newRecipe(QStringLiteral("Pizza"));
    content.cookbookId = QStringLiteral("cb_1");
    content.lines = {EditorLine(QStringLiteral("a"), QStringLiteral("[[Pizza Dough]]"))};
    // Has to exist before the save, or the line about the failed linker would be missed.
    const test::LogCapture log;

    const RecipeSaveResult result = h.save(content);

    ASSERT_EQ(result.status, RecipeSaveStatus::Saved) << result.errorText.toStdString();
    // Counts the links that were kept, so after the failure it must be zero and not the number of
    // attempts.
    EXPECT_EQ(result.autoLinkedCount, 0);
    EXPECT_TRUE(log.contains(u"[AutoLink] Failed: ")) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(h.database.raw().count(QStringLiteral("recipe_links")), 0);
    const auto lines = childRows(h, QStringLiteral("ingredients"), QStringLiteral("name"), result.recipeId);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0][0].toString(), u"[[Pizza Dough]]") << "the rename went back with the links";
}

TEST(RecipeEditorSaver, ARecipeOfASharedCookbookIsMarkedAndASyncStartsAfterTheCommit)
{
    EditorSaverHarness h;
    addCookbook(h, QStringLiteral("cb_shared"));
    // The recipe belongs to a cookbook the user may edit, so the save is allowed and the others
    // have to hear of it.
    ASSERT_TRUE(h.collab.markCollabCookbook(QStringLiteral("cb_shared"), QStringLiteral("edit")).ok);
    EditorContent content = storedTart(h, QStringLiteral("cb_shared"));
    QString titleAtSync;
    h.onSync = [&] {
        // Read inside the callback, so it holds what the library contained at the moment the sync
        // started and not what it contains at the end.
        titleAtSync = h.database.raw().scalar(QStringLiteral("SELECT title FROM recipes WHERE id = 'recipe_1'")).toString();
    };

    ASSERT_EQ(h.save(content).status, RecipeSaveStatus::Saved);

    EXPECT_EQ(h.syncStarts, 1);
    // The old title Tart here would mean that the sync began before the new rows were in the
    // library.
    EXPECT_EQ(titleAtSync, u"Apple Tart");
    // The mark names the changed recipe, not just its cookbook.
    EXPECT_TRUE(h.collab.dirtyCookbookRecipeIds().contains(u"recipe_1"_qs));

    // A recipe of an unshared cookbook, and a save that fails, start none.
    EditorContent local = newRecipe(QStringLiteral("Local"));
    ASSERT_EQ(h.save(local).status, RecipeSaveStatus::Saved);
    EditorContent blank = h.load(QStringLiteral("recipe_1"));
    blank.title.clear();
    EXPECT_EQ(h.save(blank).status, RecipeSaveStatus::BlankTitle);
    // Still the one start from the first save; the two saves in between have added none.
    EXPECT_EQ(h.syncStarts, 1);
}

TEST(RecipeEditorSaver, AWriteFailingAtTheFiftySeventhStepLeavesTheOldRecipeWholeAndRemovesItsCopies)
{
    EditorSaverHarness h;
    h.store(RecipesCompanion::insert(QStringLiteral("recipe_dough"), QStringLiteral("starter"), QStringLiteral("Dough")), {}, {});
    EditorContent content = storedTart(h);
    await(h.database.db().tagsDao().setTagsForRecipe(QStringLiteral("recipe_1"), {QStringLiteral("tag_quick")}));
    await(h.database.db().recipeDao().addIngredientRecipeLink(
        QStringLiteral("recipe_1"), QStringLiteral("i0"), QStringLiteral("recipe_dough")));
    // Loaded again because the tag and the link were stored after the first load; the content now
    // matches the library before it is edited.
    content = h.load(QStringLiteral("recipe_1"));
    content.title = QStringLiteral("Apple Tart");
    const QString picked = h.pick(QStringLiteral("crop_6.jpg"), noisyJpeg());
    // The same pick serves the recipe and, below, step 3, so the failing save has copies to clean
    // up.
    content.picturePath = picked;
    content.steps.clear();
    for (int i = 0; i < 60; ++i)
        content.steps.append(EditableStep(QString::number(i), QStringLiteral("Step %1").arg(i), i == 3 ? std::optional(picked) : std::nullopt));
    content.tagIds = {QStringLiteral("tag_vegetarian")};
    // Only steps of the same recipe are counted. With 56 of them in place the condition holds, so
    // the 57th insert fails while three more are still to come.
    h.database.raw().exec(QStringLiteral(
        "CREATE TRIGGER fail_57 BEFORE INSERT ON steps "
        "WHEN (SELECT COUNT(*) FROM steps WHERE recipe_id = NEW.recipe_id) >= 56 "
        "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    // Taken after the trigger and the other preparations, so a difference can only come from the
    // save.
    const QString before = libraryFingerprint(h);

    const RecipeSaveResult result = h.save(content);

    EXPECT_EQ(result.status, RecipeSaveStatus::Failed);
    EXPECT_TRUE(result.errorText.contains(u"injected")) << result.errorText.toStdString();
    // The screen explains the exception itself; the text above is only for the log.
    ASSERT_TRUE(result.failure);
    // A null pointer must not be rethrown, which the assertion above rules out. The type has to
    // survive as well, since a caller can tell a database failure from others only by it.
    EXPECT_THROW(std::rethrow_exception(result.failure), DatabaseError);
    EXPECT_EQ(libraryFingerprint(h), before);
    EXPECT_EQ(recipeColumns(h, QStringLiteral("recipe_1"), QStringLiteral("title")).value(0).toString(), u"Tart");
    // The link set up above. It hangs on an ingredient of the old recipe, so it shows that the
    // rows around the recipe are back too.
    EXPECT_EQ(h.database.raw().count(QStringLiteral("recipe_links")), 1);
    EXPECT_EQ(h.imageFiles(), QStringList()) << "the copies of this save are gone";
    // The copies are removed but their source is not, so the user can save again with the same
    // picture.
    EXPECT_TRUE(QFileInfo::exists(picked));
    EXPECT_EQ(h.syncStarts, 0);
}

} // namespace editor_saver_test
} // namespace quillmere
