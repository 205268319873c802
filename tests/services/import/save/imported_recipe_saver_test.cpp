// Saving imported records into a real library file: the rows written for each record, the
// course and category ids kept, the pictures fetched from a loopback server five at a time
// (refused, short, missing, mislabelled, slow), the progress values, and a recipe that fails
// in the middle of a batch while the others are saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include "database/custom_taxonomy_dao.h"
#include "l10n/app_localizations_delegate.h"
#include "services/images/file_exists_cache.h"
#include "services/import/save/imported_recipe_saver.h"
#include "services/net/http_client.h"
#include "support/await_task.h"
#include "support/image_bytes.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"
#include "support/param_name.h"
#include "support/test_database.h"
#include "utils/exception_message.h"

using namespace quillmere;
using namespace quillmere::test;

namespace imported_recipe_saver_test {

// Builds a square picture of random opaque pixels and encodes it in the given format. Noise hardly
// compresses, so the default 48 by 48 picture, with 48 * 48 * 3 = 6912 bytes of colour, still
// gives a body of several thousand bytes in a lossless format such as PNG. A flat colour would
// shrink to a tiny file, and the tests need pictures that are not refused for being small.
QByteArray noisyPicture(const char* format, int side = 48)
{
    QImage image(side, side, QImage::Format_RGB32);
    // The fixed seed makes each call with the same format and side produce the same pixels, so a
    // case cannot pass or fail by chance.
    QRandomGenerator random(11);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000);
    return encodedImage(image, format);
}

// Makes a server reply from bytes and a content type without checking that the two agree, which
// lets cases serve PNG bytes as image/jpeg or an HTML page as a picture. A delayMs above the
// harness's 800 ms limit stands for a slow server.
HttpResponse picture(const QByteArray& bytes, const QByteArray& type, int delayMs = 0)
{
    HttpResponse r;
    r.headers = {{"Content-Type", type}};
    r.body = bytes;
    r.delayMs = delayMs;
    return r;
}

// The loopback server would otherwise be off limits to the client, so this opens its one port.
// Other addresses keep the default treatment, which the redirect case relies on.
HttpAddressPolicy loopbackOnly(quint16 port)
{
    HttpAddressPolicy policy;
    policy.allowLoopbackPort(port);
    return policy;
}

ImportedRecipe titled(const QString& title, QStringList lines = {}, QStringList steps = {})
{
    return ImportedRecipe(title, std::move(lines), std::move(steps));
}

std::shared_ptr<const AppLocalizations> catalogue(const char* code)
{
    return lookupAppLocalizations(AppLocale::fromName(QString::fromLatin1(code)));
}

// One complete import setup for a test: a picture server, a library file, and the saver wired to
// both. Each test builds its own, so rows, pictures and request counts never carry over from
// another test.
class SaverHarness {
public:
    // The picture store gets a limit of 800 ms, short enough that the slow case ends quickly. The
    // language picks the catalogue the saver uses for its progress texts.
    explicit SaverHarness(const char* language = "en")
        : http(loopbackOnly(server.port()))
        , saver(database.db(), ImportedPictureStore(http, &files, folder(), std::chrono::milliseconds(800)),
              catalogue(language))
    {
        // The saver has already been handed database.db() by now, because members are built before
        // this body runs. The database is opened here, before a test can call save().
        database.open();
    }

    QString folder() const { return database.dir().filePath(QStringLiteral("recipe_images")); }
    QString link(QStringView path) const { return server.url(path).toString(); }

    // Runs one import into the cookbook "starter" and returns only when it has finished. Reports
    // are appended to the caller's list in the order they arrive; with a null pointer they are
    // dropped. The callback holds just the raw pointer, so the list has to live until this call
    // returns.
    ImportSaveOutcome save(QList<ImportedRecipe> records, QList<ImportSaveProgress>* progress = nullptr)
    {
        return await(saver.save(std::move(records), QStringLiteral("starter"), [progress](const ImportSaveProgress& p) {
            if (progress)
                progress->append(p);
        }));
    }

    // Reads the named columns of one recipe, in the order given. If no row has the id, value(0)
    // yields an empty list, so callers check the size or read through value() before trusting an
    // index. Both arguments are pasted into the SQL text, so pass only plain column names and
    // generated ids.
    QVariantList recipeRow(const QString& id, const QString& columns)
    {
        return database.raw().rows(QStringLiteral("SELECT %1 FROM recipes WHERE id = '%2'").arg(columns, id)).value(0);
    }

    // The order of these members matters, since C++ builds them from top to bottom whatever the
    // initialiser list says. http needs the server's port, and saver needs the database, its
    // folder, the cache and http. Moving saver or http up would use members that do not exist yet.
    // Destruction runs the other way, so the saver goes first.
    LoopbackHttpServer server;
    TestDatabase database;
    FileExistsCache files;
    HttpClient http;
    ImportedRecipeSaver saver;
};

TEST(ImportedRecipeSaver, WritesTheRecipeRowWithItsFields)
{
    SaverHarness h;
    ImportedRecipe record(QStringLiteral("Lentil Soup"), {QStringLiteral("1 cup lentils")}, {QStringLiteral("Cook.")},
        {.description = QStringLiteral("Warm"), .prepTimeMinutes = 10, .cookTimeMinutes = 30,
            .servings = QStringLiteral("4 servings"), .sourceUrl = QStringLiteral("https://example.org/soup"),
            .notes = QStringLiteral("Line one\nLine two"), .tags = QStringList{QStringLiteral("winter")},
            .cuisine = QStringLiteral("Indian"), .suggestedCourse = QStringLiteral("main"),
            .suggestedCategory = QStringLiteral("soup"), .sourceApp = QStringLiteral("paprika")});
    const ImportSaveOutcome outcome = h.save({record});
    ASSERT_EQ(outcome.savedCount, 1);
    ASSERT_TRUE(outcome.lastSavedId);
    const QString id = *outcome.lastSavedId;
    // The id is "recipe_" followed by a random version 4 UUID in lower case: the third group
    // starts with 4 and the fourth with 8, 9, a or b.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^recipe_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                    .match(id).hasMatch()) << id.toStdString();
    const QVariantList row = h.recipeRow(id, QStringLiteral(
        "cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, source_url, course_id, "
        "category_id, notes, image_path, last_viewed_at, is_favorite, rating, nutrition_json"));
    ASSERT_EQ(row.size(), 15);
    EXPECT_EQ(row[0].toString(), u"starter");
    EXPECT_EQ(row[1].toString(), u"Lentil Soup");
    EXPECT_EQ(row[2].toString(), u"Warm");
    EXPECT_EQ(row[3].toString(), u"4 servings");
    EXPECT_EQ(row[4].toInt(), 10);
    EXPECT_EQ(row[5].toInt(), 30);
    EXPECT_EQ(row[6].toString(), u"https://example.org/soup");
    EXPECT_EQ(row[7].toString(), u"main");
    EXPECT_EQ(row[8].toString(), u"soup");
    EXPECT_EQ(row[9].toString(), u"Line one\nLine two");
    // A NULL column reads back as an invalid QVariant, which tells it apart from an empty string.
    // The record has no picture, so no path may be written.
    EXPECT_FALSE(row[10].isValid());
    // The column holds whole seconds while the test clock counts milliseconds, hence the division
    // by 1000.
    EXPECT_EQ(row[11].toLongLong(), h.database.clock().nowMs() / 1000);
    EXPECT_EQ(row[12].toInt(), 0);
    EXPECT_FALSE(row[13].isValid());
    EXPECT_FALSE(row[14].isValid());
    // The record carries the tag "winter", yet the import writes no tag rows.
    EXPECT_EQ(h.database.raw().count(QStringLiteral("recipe_tags")), 0);
}

TEST(ImportedRecipeSaver, KeepsTheNutritionOfAScannedProductBesidesItsNote)
{
    // A scanned product's record said "Nutrition data available" while its values were dropped.
    SaverHarness h;
    // The value 250.0 and the explicit null would be easy to lose if the JSON were parsed and
    // written again. The text has to come back exactly as it went in.
    const QString nutrition = QStringLiteral(R"({"calories":250.0,"protein":null,"calculatedServings":1})");
    ImportedRecipe scanned(QStringLiteral("Acme Beans"), {QStringLiteral("beans")}, {},
        {.notes = QStringLiteral("Nutrition data available from product scan."), .nutritionJson = nutrition});
    const ImportSaveOutcome outcome = h.save({scanned});
    ASSERT_EQ(outcome.savedCount, 1);
    const QVariantList row = h.recipeRow(*outcome.lastSavedId, QStringLiteral("notes, nutrition_json"));
    ASSERT_EQ(row.size(), 2);
    EXPECT_EQ(row[0].toString(), u"Nutrition data available from product scan.");
    EXPECT_EQ(row[1].toString(), nutrition);
}

TEST(ImportedRecipeSaver, WritesIngredientRowsFromParsedLines)
{
    SaverHarness h;
    // 250 letters are over the limit for a name. The stored name keeps 197 of them and adds one
    // ellipsis character, 198 in all.
    const QString longName = QString(250, u'a');
    // 196 letters then an emoji: a cut at 197 units would split its surrogate pair.
    const QString astral = QString(196, u'b') + QStringLiteral("🍅") + QString(10, u'c');
    // Seven lines go in, of which the second is only spaces and the last is a null string. Neither
    // of those two becomes an ingredient.
    const ImportSaveOutcome outcome = h.save({titled(QStringLiteral("Lines"),
        {QStringLiteral("2 cups flour"), QStringLiteral("   "), QStringLiteral("1-2 tsp salt"), QStringLiteral("2 cups"),
            longName, astral, QString()})});
    ASSERT_EQ(outcome.savedCount, 1);
    const auto rows = h.database.raw().rows(QStringLiteral(
        "SELECT id, sort_order, name, amount, unit, notes FROM ingredients WHERE recipe_id = '%1' ORDER BY sort_order")
            .arg(*outcome.lastSavedId));
    ASSERT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows[0][0].toString().startsWith(u"ing_"));
    // Four characters of "ing_" and the 36 of a UUID with its hyphens.
    EXPECT_EQ(rows[0][0].toString().size(), 4 + 36);
    EXPECT_EQ(rows[0][1].toInt(), 0);
    EXPECT_EQ(rows[0][2].toString(), u"flour");
    EXPECT_EQ(rows[0][3].toString(), u"2");
    // The unit is stored in its singular form: the line said "cups".
    EXPECT_EQ(rows[0][4].toString(), u"cup");
    EXPECT_FALSE(rows[0][5].isValid());
    // The blank line leaves a gap in the numbering.
    EXPECT_EQ(rows[1][1].toInt(), 2);
    EXPECT_EQ(rows[1][2].toString(), u"salt");
    EXPECT_EQ(rows[1][3].toString(), u"1-2") << "the range's upper end is kept";
    EXPECT_EQ(rows[2][2].toString(), u"2 cups") << "an amount and unit alone keep the whole line";
    EXPECT_EQ(rows[3][2].toString(), QString(197, u'a') + QChar(u'…'));
    // The emoji takes units 197 and 198, so the cut moves back to 196 and drops it whole instead
    // of leaving half a character before the ellipsis.
    EXPECT_EQ(rows[4][2].toString(), QString(196, u'b') + QChar(u'…'));
}

// Steps are treated differently from ingredient lines: outer spaces stay, and an empty step still
// gets its own row. The numbering therefore has no gap, and "Serve." sits at position 2.
TEST(ImportedRecipeSaver, WritesEveryStepLineUnchanged)
{
    SaverHarness h;
    const ImportSaveOutcome outcome = h.save({titled(QStringLiteral("Steps"), {},
        {QStringLiteral("  Heat the pan. "), QString(), QStringLiteral("Serve.")})});
    ASSERT_EQ(outcome.savedCount, 1);
    const auto rows = h.database.raw().rows(QStringLiteral(
        "SELECT id, sort_order, instruction, duration_minutes, notes FROM steps WHERE recipe_id = '%1' ORDER BY sort_order")
            .arg(*outcome.lastSavedId));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0][0].toString().startsWith(u"step_"));
    EXPECT_EQ(rows[0][2].toString(), u"  Heat the pan. ");
    EXPECT_EQ(rows[1][2].toString(), QString());
    EXPECT_EQ(rows[2][1].toInt(), 2);
    EXPECT_FALSE(rows[2][3].isValid());
    EXPECT_FALSE(rows[2][4].isValid());
}

TEST(ImportedRecipeSaver, WritesSectionHeadingsAsHeaderRows)
{
    SaverHarness h;
    ImportedRecipe record = titled(QStringLiteral("Sections"), {QStringLiteral("For the sauce"), QStringLiteral("1 cup cream")},
        {QStringLiteral("Sauce"), QStringLiteral("Whisk.")});
    // The header sets hold positions in the record's own line and step lists, so 0 marks "For the
    // sauce" here and "Sauce" below.
    record.ingredientHeaders = {0};
    record.instructionHeaders = {0};
    const ImportSaveOutcome outcome = h.save({record});
    ASSERT_EQ(outcome.savedCount, 1);
    auto raw = h.database.raw();
    // A heading keeps its whole text as the name, has no amount, and is recognised by the marker
    // in notes. The query has no recipe filter, so it relies on the fresh library holding no other
    // ingredients.
    EXPECT_EQ(raw.rows(QStringLiteral("SELECT name, amount, notes FROM ingredients ORDER BY sort_order")),
        (QList<QVariantList>{{QStringLiteral("For the sauce"), QVariant(), QStringLiteral("__header__")},
            {QStringLiteral("cream"), QStringLiteral("1"), QVariant()}}));
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT notes FROM steps WHERE sort_order = 0")).toString(), u"__header__");
}

TEST(ImportedRecipeSaver, KeepsOnlyCourseAndCategoryIdsThatNameSomething)
{
    SaverHarness h;
    // The custom course must exist before the import, and in the cookbook that save() writes to,
    // for its id to count as naming something.
    await(CustomTaxonomyDao(h.database.db()).insertEntry<TaxonomyKind::Course>(
        CustomCoursesCompanion::insert(QStringLiteral("custom_course_1"), QStringLiteral("starter"), QStringLiteral("Tapas"))));
    struct Case {
        const char* name;
        std::optional<QString> course;
        std::optional<QString> category;
        QVariant storedCourse;
        QVariant storedCategory;
    };
    // Soup, salad and bread are category ids that sources may give as a course. Such a value
    // leaves the course empty and fills the category only if the record has none: bread with pasta
    // stores pasta. An empty QVariant in the last two columns means NULL is expected.
    const QList<Case> cases{
        {"built-in ids stay", QStringLiteral("dessert"), QStringLiteral("fruit"), QStringLiteral("dessert"), QStringLiteral("fruit")},
        {"a course named soup becomes the category", QStringLiteral("soup"), std::nullopt, {}, QStringLiteral("soup")},
        {"salad too", QStringLiteral("salad"), std::nullopt, {}, QStringLiteral("salad")},
        {"bread with a category keeps that category", QStringLiteral("bread"), QStringLiteral("pasta"), {}, QStringLiteral("pasta")},
        {"unknown category is none", std::nullopt, QStringLiteral("vegetarian"), {}, {}},
        {"unknown course is none", QStringLiteral("soupish"), std::nullopt, {}, {}},
        {"the user's own course stays", QStringLiteral("custom_course_1"), std::nullopt, QStringLiteral("custom_course_1"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportedRecipe record = titled(QString::fromUtf8(c.name));
        record.suggestedCourse = c.course;
        record.suggestedCategory = c.category;
        const ImportSaveOutcome outcome = h.save({record});
        ASSERT_EQ(outcome.savedCount, 1);
        const QVariantList row = h.recipeRow(*outcome.lastSavedId, QStringLiteral("course_id, category_id"));
        EXPECT_EQ(row.value(0), c.storedCourse);
        EXPECT_EQ(row.value(1), c.storedCategory);
    }
}

// Each recipe is written as a unit. The failing one leaves no rows behind, and the recipes before
// and after it are still saved and counted.
TEST(ImportedRecipeSaver, RollsBackOnlyTheRecipeThatFails)
{
    SaverHarness h;
    // A real refusal from SQLite for the middle recipe alone.
    h.database.raw().exec(QStringLiteral(
        "CREATE TRIGGER refuse_middle BEFORE INSERT ON steps WHEN NEW.instruction = 'boom' "
        "BEGIN SELECT RAISE(ABORT, 'disk is on fire'); END;"));
    // Capture has to begin before the save, because the failure is logged while the batch runs.
    LogCapture log;
    const ImportSaveOutcome outcome = h.save({titled(QStringLiteral("First"), {QStringLiteral("1 egg")}, {QStringLiteral("Fry.")}),
        titled(QStringLiteral("Middle"), {QStringLiteral("2 eggs")}, {QStringLiteral("ok"), QStringLiteral("boom")}),
        titled(QStringLiteral("Last"), {QStringLiteral("3 eggs")}, {QStringLiteral("Bake.")})});
    EXPECT_EQ(outcome.savedCount, 2);
    ASSERT_EQ(outcome.failures.size(), 1);
    EXPECT_EQ(outcome.failures[0].title, u"Middle");
    EXPECT_TRUE(outcome.failures[0].error.startsWith(u"SqliteException(")) << outcome.failures[0].error.toStdString();
    EXPECT_TRUE(outcome.failures[0].error.contains(u"disk is on fire"));
    ASSERT_TRUE(outcome.failures[0].cause) << "the screen explains the exception, not the text";
    EXPECT_TRUE(exceptionMessage(outcome.failures[0].cause).contains(u"disk is on fire"));
    auto raw = h.database.raw();
    EXPECT_EQ(raw.rows(QStringLiteral("SELECT title FROM recipes WHERE id LIKE 'recipe_%' ORDER BY title")),
        (QList<QVariantList>{{QStringLiteral("First")}, {QStringLiteral("Last")}}));
    // The ingredient "2 eggs" and the step "ok" come before "boom" in the middle recipe. Leftovers
    // of either would mean that only the failing statement was undone, not the whole recipe.
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM ingredients WHERE name = 'eggs' AND amount = '2'")).toInt(), 0);
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT COUNT(*) FROM steps WHERE instruction = 'ok'")).toInt(), 0);
    EXPECT_TRUE(log.contains(u"[Import] Failed to import \"Middle\": SqliteException("));
}

TEST(ImportedRecipeSaver, ReportsProgressOverPicturesThenRecipes)
{
    SaverHarness h;
    h.server.onPrefix("GET", u"/pic/", picture(noisyPicture("PNG"), "image/png"));
    QList<ImportedRecipe> records;
    for (int i = 0; i < 10; ++i) {
        ImportedRecipe r = titled(QStringLiteral("R%1").arg(i));
        // Picks records 1, 5 and 9, so three of the ten have a picture to fetch.
        if (i % 4 == 1)
            r.imageUrl = h.link(QStringLiteral("/pic/%1.png").arg(i));
        records.append(r);
    }
    QList<ImportSaveProgress> progress;
    const ImportSaveOutcome outcome = h.save(records, &progress);
    EXPECT_EQ(outcome.savedCount, 10);
    // One report for the single batch of three pictures, then one for each of the ten recipes.
    ASSERT_EQ(progress.size(), 11);
    // Pictures fill the first half of the bar, measured against all records and not just those
    // with links: 0.5 * 3 / 10 = 0.15.
    EXPECT_DOUBLE_EQ(progress[0].progress, 0.15);
    EXPECT_EQ(progress[0].status, u"Downloading images (3/10)...");
    // Recipes fill the second half: 0.5 + 0.5 * 1 / 10 = 0.55. The bar jumps from 0.15 because the
    // seven records without a picture add nothing to the first half.
    EXPECT_DOUBLE_EQ(progress[1].progress, 0.55);
    EXPECT_EQ(progress[1].status, u"Importing 1/10...");
    EXPECT_DOUBLE_EQ(progress[10].progress, 1.0);
    EXPECT_EQ(progress[10].status, u"Importing 10/10...");
}

TEST(ImportedRecipeSaver, WithoutPicturesTheFirstReportIsTheFirstRecipe)
{
    SaverHarness h;
    QList<ImportSaveProgress> progress;
    h.save({titled(QStringLiteral("A")), titled(QStringLiteral("B"))}, &progress);
    ASSERT_EQ(progress.size(), 2);
    // With no pictures the first half is skipped, not shared out: 0.5 + 0.5 * 1 / 2 = 0.75.
    EXPECT_EQ(progress[0], (ImportSaveProgress{0.75, QStringLiteral("Importing 1/2...")}));
}

TEST(ImportedRecipeSaver, FetchesAtMostFivePicturesAtATime)
{
    SaverHarness h;
    const QByteArray png = noisyPicture("PNG");
    QMutex mutex;
    int inFlight = 0;
    int most = 0;
    // The handler counts itself in, waits, and counts itself out, keeping the highest count seen.
    // The mutex guards both counters because several requests may be handled at once.
    h.server.onPrefix("GET", u"/slow/", [&](const test::HttpRequest&) {
        {
            QMutexLocker lock(&mutex);
            most = std::max(most, ++inFlight);
        }
        // The sleep is outside the lock, so other requests can enter and be counted meanwhile. It
        // holds them open long enough to overlap but stays well below the 800 ms limit.
        QThread::msleep(120);
        {
            QMutexLocker lock(&mutex);
            --inFlight;
        }
        return picture(png, "image/png");
    });
    QList<ImportedRecipe> records;
    for (int i = 0; i < 7; ++i) {
        ImportedRecipe r = titled(QStringLiteral("R%1").arg(i));
        r.imageUrl = h.link(QStringLiteral("/slow/%1").arg(i));
        records.append(r);
    }
    QList<ImportSaveProgress> progress;
    const ImportSaveOutcome outcome = h.save(records, &progress);
    EXPECT_TRUE(outcome.pictureFailures.isEmpty());
    EXPECT_LE(most, ImportedRecipeSaver::kPictureBatch);
    ASSERT_GE(progress.size(), 2);
    // Seven pictures go in batches of five and two, with one report after each batch: 5 of 7, then
    // 7 of 7.
    EXPECT_EQ(progress[0].status, u"Downloading images (5/7)...");
    EXPECT_EQ(progress[1].status, u"Downloading images (7/7)...");
}

// One row of the picture table: how to prepare the server and the record, and what should be
// stored.
struct PictureCase {
    const char* name;
    // Given the server, the record's picture fields.
    std::function<void(SaverHarness&, ImportedRecipe&)> setUp;
    // When false, the case also expects the recipe's title in pictureFailures and no file in the
    // picture folder.
    bool stored;
    // Left empty when the stored path is the record's own and not a file written by the import;
    // the checks on folder, name and suffix are then skipped.
    const char* extension = ""; // of the stored file
};

class ImportedRecipeSaverPictures : public testing::TestWithParam<PictureCase> {};

// The recipe must be saved whatever happens to its picture; only image_path and the list of
// failures differ.
TEST_P(ImportedRecipeSaverPictures, StoresOnlyRealPictures)
{
    SaverHarness h;
    ImportedRecipe record = titled(QStringLiteral("Pictured"));
    GetParam().setUp(h, record);
    const ImportSaveOutcome outcome = h.save({record});
    ASSERT_EQ(outcome.savedCount, 1) << "a picture never stops the save";
    const QVariant path = h.recipeRow(*outcome.lastSavedId, QStringLiteral("image_path")).value(0);
    if (!GetParam().stored) {
        EXPECT_FALSE(path.isValid()) << path.toString().toStdString();
        EXPECT_EQ(outcome.pictureFailures, QStringList{QStringLiteral("Pictured")});
        // QDir::isEmpty() is also true for a folder that was never created, so this holds whether
        // or not the store made it. It fails if a refused download leaves a partial file.
        EXPECT_TRUE(QDir(h.folder()).isEmpty());
        return;
    }
    ASSERT_TRUE(path.isValid());
    EXPECT_TRUE(outcome.pictureFailures.isEmpty());
    const QFileInfo file(path.toString());
    if (*GetParam().extension) {
        EXPECT_TRUE(file.isAbsolute());
        EXPECT_EQ(file.absolutePath(), QDir(h.folder()).absolutePath());
        EXPECT_TRUE(file.fileName().startsWith(u"img_"));
        // QFileInfo::suffix() leaves out the dot, while the table writes extensions with it.
        EXPECT_EQ(u'.' + file.suffix(), QString::fromUtf8(GetParam().extension));
        // The harness shares this cache with the picture store, so a file just written must
        // already be seen as existing and not be hidden by an older negative answer.
        EXPECT_TRUE(h.files.exists(file.absoluteFilePath()));
    }
}

// The header is put in front as plain text and is not encoded, which is how a data URL is laid
// out.
QString base64Of(const QByteArray& bytes, const char* header = "")
{
    return QString::fromLatin1(header) + QString::fromLatin1(bytes.toBase64());
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportedRecipeSaverPictures, testing::Values(
    PictureCase{"PngDownload", [](SaverHarness& h, ImportedRecipe& r) {
        h.server.on("GET", u"/a.png", picture(noisyPicture("PNG"), "image/png"));
        r.imageUrl = h.link(u"/a.png");
    }, true, ".png"},
    PictureCase{"WebpNamedByItsType", [](SaverHarness& h, ImportedRecipe& r) {
        // The link ends in .gif but the reply says image/webp, and the type decides the file name.
        h.server.on("GET", u"/b.gif", picture(noisyPicture("WEBP"), "image/webp"));
        r.imageUrl = h.link(u"/b.gif");
    }, true, ".webp"},
    PictureCase{"JpegTypeWithPngPathAndQuery", [](SaverHarness& h, ImportedRecipe& r) {
        h.server.on("GET", u"/c.png", picture(noisyPicture("PNG"), "image/jpeg"));
        r.imageUrl = h.link(u"/c.png?w=600");
    }, true, ".png"},
    PictureCase{"Only800Bytes", [](SaverHarness& h, ImportedRecipe& r) {
        // The body is at most 800 bytes, and 12 by 12 pixels hold just 432 bytes of colour. A
        // correct picture type does not save a reply this small.
        h.server.on("GET", u"/small.png", picture(noisyPicture("PNG", 12).left(800), "image/png"));
        r.imageUrl = h.link(u"/small.png");
    }, false},
    PictureCase{"NotFound", [](SaverHarness& h, ImportedRecipe& r) { r.imageUrl = h.link(u"/missing.png"); }, false},
    PictureCase{"HtmlLabelledAsJpeg", [](SaverHarness& h, ImportedRecipe& r) {
        // The 2000 spaces make the page larger than the small picture above, so its size cannot be
        // the reason for refusal; the content has to be recognised as no picture.
        h.server.on("GET", u"/error.jpg",
            picture("<html><body>Not here</body></html>" + QByteArray(2000, ' '), "image/jpeg"));
        r.imageUrl = h.link(u"/error.jpg");
    }, false},
    PictureCase{"RedirectToAPrivateAddress", [](SaverHarness& h, ImportedRecipe& r) {
        // The first hop is allowed, but the address it leads to is private and not opened by the
        // policy, so redirects have to be checked as well as the original link.
        h.server.on("GET", u"/hop", HttpResponse::redirect("http://10.0.0.1/p.png"));
        r.imageUrl = h.link(u"/hop");
    }, false},
    PictureCase{"FileLink", [](SaverHarness&, ImportedRecipe& r) { r.imageUrl = QStringLiteral("file:///etc/hostname"); }, false},
    PictureCase{"SlowerThanTheLimit", [](SaverHarness& h, ImportedRecipe& r) {
        // The reply waits 3000 ms against a limit of 800 ms, so the fetch is given up and the
        // recipe saved without it.
        h.server.on("GET", u"/slow.png", picture(noisyPicture("PNG"), "image/png", 3000));
        r.imageUrl = h.link(u"/slow.png");
    }, false},
    PictureCase{"FailedLinkDoesNotFallBackToData", [](SaverHarness& h, ImportedRecipe& r) {
        // The inline data is a good picture on its own. The case still expects nothing stored,
        // because a record with a link is judged by that link alone.
        r.imageUrl = h.link(u"/missing.png");
        r.imageData = base64Of(noisyPicture("PNG"));
    }, false},
    PictureCase{"LocalPathWinsWithoutDownload", [](SaverHarness& h, ImportedRecipe& r) {
        r.localImagePath = QStringLiteral("/pictures/kept.jpg");
        r.imageUrl = h.link(u"/never");
    }, true},
    PictureCase{"DataUrlDecodedAfterTheLastComma", [](SaverHarness&, ImportedRecipe& r) {
        // Inline data gets the name .jpg even though these bytes are PNG and the header says so.
        r.imageData = base64Of(noisyPicture("PNG"), "data:image/png;base64,");
    }, true, ".jpg"},
    PictureCase{"Base64OfAnErrorPage", [](SaverHarness&, ImportedRecipe& r) {
        r.imageData = base64Of("<html>" + QByteArray(3000, 'x'));
    }, false},
    PictureCase{"NotBase64", [](SaverHarness&, ImportedRecipe& r) { r.imageData = QStringLiteral("%%%% not base64 %%%%"); }, false}),
    ParamName());

TEST(ImportedRecipeSaver, KeepsALocalPathAsItIs)
{
    SaverHarness h;
    ImportedRecipe record = titled(QStringLiteral("Local"));
    record.localImagePath = QStringLiteral("/pictures/kept.jpg");
    record.imageUrl = h.link(u"/never");
    const ImportSaveOutcome outcome = h.save({record});
    EXPECT_EQ(h.recipeRow(*outcome.lastSavedId, QStringLiteral("image_path")).value(0).toString(), u"/pictures/kept.jpg");
    // The link has no handler on the server, but even a failed fetch would have been counted. Zero
    // proves that the local path stops the download before it starts.
    EXPECT_EQ(h.server.requestCount(), 0);
}

TEST(ImportedRecipeSaver, SendsThePictureRequestHeaders)
{
    SaverHarness h;
    h.server.on("GET", u"/a.png", picture(noisyPicture("PNG"), "image/png"));
    ImportedRecipe record = titled(QStringLiteral("Headers"));
    record.imageUrl = h.link(u"/a.png");
    h.save({record});
    ASSERT_EQ(h.server.requestCount(), 1);
    const test::HttpRequest request = h.server.requests().first();
    EXPECT_EQ(request.header("user-agent"), "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15");
    EXPECT_EQ(request.header("accept"), "image/*,*/*;q=0.8");
}

// The note is empty without failures and otherwise starts with a space, so it can be appended to
// another message. Singular and plural wording come from the catalogue passed in.
TEST(ImportedRecipeSaver, NotesFailedPicturesInTheOutcome)
{
    const auto en = catalogue("en");
    ImportSaveOutcome outcome;
    EXPECT_EQ(outcome.pictureNote(*en), QString());
    outcome.pictureFailures = {QStringLiteral("A")};
    EXPECT_EQ(outcome.pictureNote(*en), u" (1 image failed to download)");
    outcome.pictureFailures = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    EXPECT_EQ(outcome.pictureNote(*en), u" (3 images failed to download)");
    EXPECT_EQ(outcome.pictureNote(*catalogue("pl")), u" (nie udało się pobrać 3 zdjęć)");
}

TEST(ImportedRecipeSaver, ReportsProgressInTheCataloguesLanguage)
{
    SaverHarness h("de");
    h.server.on("GET", u"/pic/a.png", picture(noisyPicture("PNG"), "image/png"));
    ImportedRecipe pictured = titled(QStringLiteral("A"));
    pictured.imageUrl = h.link(u"/pic/a.png");
    QList<ImportSaveProgress> progress;
    h.save({pictured, titled(QStringLiteral("B"))}, &progress);
    QStringList statuses;
    for (const ImportSaveProgress& step : progress)
        statuses.append(step.status);
    // One of the two records has a picture, so there is one download report before the two recipe
    // reports.
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("Bilder werden heruntergeladen (1/2) …"),
                            QStringLiteral("Import 1/2 …"), QStringLiteral("Import 2/2 …")}));
}

TEST(ImportedRecipeSaver, GuessesTheExtensionFromTypeThenLink)
{
    struct Case {
        std::optional<QString> type;
        const char* url;
        const char* expected;
    };
    // A type of webp, gif or png wins over the link. With image/jpeg or no type, the link's path
    // decides, ignoring letter case and the query: a.PNG?w=1 gives .png and a.webp?x=.png gives
    // .webp. If neither helps, the result is .jpg.
    const QList<Case> cases{
        {QStringLiteral("image/jpeg"), "https://x.org/a.PNG?w=1", ".png"},
        {std::nullopt, "https://x.org/a", ".jpg"},
        {QStringLiteral("image/webp"), "https://x.org/a.gif", ".webp"},
        {QStringLiteral("image/gif"), "https://x.org/a.png", ".gif"},
        {std::nullopt, "https://x.org/a.webp?x=.png", ".webp"},
        {QStringLiteral("image/png"), "https://x.org/a.jpg", ".png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ImportedPictureStore::guessExtension(c.type, QString::fromUtf8(c.url)), QString::fromUtf8(c.expected));
    }
}

TEST(ImportedRecipeSaver, CutsErrorsAtTheirFirstMarker)
{
    struct Case {
        const char* name;
        QString error;
        QString expected;
    };
    const QString long121 = QString(121, u'x');
    // Markers are tried in a fixed order, and the text before the one found is dropped. In the
    // first case "Exception:" stands at the very start, yet the cut is at "SqliteException(". The
    // longer names must also be tried before the bare "Exception:", or "FormatException: bad"
    // would become "Exception: bad". Text over 120 characters keeps 117 and gains three dots,
    // making 120 again.
    const QList<Case> cases{
        {"list order beats text order", QStringLiteral("Exception: write failed: SqliteException(19): constraint"),
            QStringLiteral("SqliteException(19): constraint")},
        {"engine error", QStringLiteral("Failed: Exception: No recipe found"), QStringLiteral("Exception: No recipe found")},
        {"format error", QStringLiteral("read FormatException: bad"), QStringLiteral("FormatException: bad")},
        {"state error", QStringLiteral("oops StateError: closed"), QStringLiteral("StateError: closed")},
        {"remote wrapper", QStringLiteral("x DriftRemoteException: y"), QStringLiteral("DriftRemoteException: y")},
        {"no marker stays whole", QStringLiteral("plain words"), QStringLiteral("plain words")},
        {"121 characters are cut", long121, QString(117, u'x') + QStringLiteral("...")},
        {"120 characters stay", QString(120, u'y'), QString(120, u'y')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImportedRecipeSaver::sanitizeError(c.error), c.expected);
    }
}

TEST(ImportedRecipeSaver, SavesNothingForAnEmptySelection)
{
    SaverHarness h;
    QList<ImportSaveProgress> progress;
    const ImportSaveOutcome outcome = h.save({}, &progress);
    EXPECT_EQ(outcome.savedCount, 0);
    EXPECT_TRUE(progress.isEmpty());
}

} // namespace imported_recipe_saver_test
