/*
 * Covers what a pulled recipe does to the local recipe, its ingredients, steps, tags, links and
 * photos. The tests store a local recipe where one is needed, pull a server version of it and
 * compare the rows that remain. A list that is present replaces the local one, a missing list
 * leaves it alone, and an element lacking a needed key is dropped while a wrong type fails the
 * page. Photo paths follow their own rules: server keys and files inside the picture folder are
 * kept, and some local files outlive the pull.
 */
#include "services/sync/pull_recipe_step.h"

#include "support/pull_page_test.h"
#include "support/param_name.h"

#include <QDir>
#include <QFile>

namespace quillmere {

namespace pull_recipe_step_test {

using test::PullPageTest;
using test::pulledRecipe;

// The update time of 0 lets the pulled recipe win in each test that uses this. The "old_" ids tell
// surviving children from replaced ones, and the favorite mark and view time of 1000 s are there
// to be cleared or kept.
const char* const kLocalRecipe = R"sql(
INSERT INTO recipes (id, cookbook_id, title, is_favorite, last_viewed_at, updated_at) VALUES ('r1', 'starter', 'Local', 1, 1000, 0);
INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('old_i0', 'r1', 0, 'old salt'), ('old_i1', 'r1', 1, 'old pepper');
INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('old_s0', 'r1', 0, 'Old step');
INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('r1', 'tag_vegan');
INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id) VALUES ('r1', 'old_i0', 'r_salt');
)sql";

TEST_F(PullPageTest, APulledRecipeReplacesItsChildrenByTheRulesOfEachList)
{
    raw().exec(QString::fromUtf8(kLocalRecipe));
    // Names are trimmed and cut to 200 characters. The blank name, the missing id and the bare
    // string are skipped, and skipped elements take no position: i1 is fifth in the list but gets
    // sort order 1. A given sortOrder wins and loses its fraction, so 7.9 becomes 7. The foreign
    // recipeId is ignored in favor of r1.
    const Json ingredients = Json::array({{{"id", "i0"}, {"name", "  flour  "}, {"amount", "2"}, {"unit", "cup"}},
        {{"id", "i_blank"}, {"name", "   "}}, {{"name", "no id"}}, "not an object",
        {{"id", "i1"}, {"name", std::string(250, 'n')}, {"notes", "__header__"}, {"recipeId", "elsewhere"}},
        {{"id", "i2"}, {"name", "water"}, {"sortOrder", 7.9}}});
    // Steps are looser than ingredients: an empty instruction is kept and the text is not trimmed,
    // but a step with no instruction key is skipped. The duration 20.5 is stored as 20.
    const Json steps = Json::array({{{"id", "s0"}, {"instruction", ""}}, {{"id", "s_no_text"}},
        {{"id", "s1"}, {"instruction", "  Bake.  "}, {"durationMinutes", 20.5}}});
    // Tags may be ids with a prefix or objects with a tagId. The unknown tag and the number are
    // dropped, and tag_keto, which comes twice once its prefix is gone, yields one row. The first
    // link is stored under r1 despite its sourceRecipeId, with scale 1 and order 0 as defaults;
    // the second has no target and is skipped.
    put(QStringLiteral("recipes"), pulledRecipe("r1", {{"ingredients", ingredients}, {"steps", steps},
        {"tags", {"fam:u9:tag_keto", "tag_unknown", {{"tagId", "tag_dairy_free"}}, 5, "tag_keto"}},
        {"recipeLinks", {{{"ingredientId", "i2"}, {"linkedRecipeId", "r_water"}, {"sourceRecipeId", "other"}},
                            {{"ingredientId", "i0"}}}}}));

    const PullApplyResult result = pull();

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.applied, 1);
    using Rows = QList<QVariantList>;
    EXPECT_EQ(raw().rows(QStringLiteral("SELECT id, recipe_id, sort_order, name, notes FROM ingredients ORDER BY sort_order")),
        (Rows{{"i0", "r1", 0, "flour", QVariant()}, {"i1", "r1", 1, QString(200, u'n'), "__header__"},
              {"i2", "r1", 7, "water", QVariant()}}));
    EXPECT_EQ(raw().rows(QStringLiteral("SELECT id, sort_order, instruction, duration_minutes FROM steps ORDER BY sort_order")),
        (Rows{{"s0", 0, "", QVariant()}, {"s1", 1, "  Bake.  ", 20}}));
    EXPECT_EQ(raw().rows(QStringLiteral("SELECT tag_id FROM recipe_tags ORDER BY tag_id")),
        (Rows{{"tag_dairy_free"}, {"tag_keto"}}));
    EXPECT_EQ(raw().rows(QStringLiteral("SELECT source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order FROM recipe_links")),
        (Rows{{"r1", "i2", "r_water", 1.0, 0}}));
}

struct ListCase {
    const char* name;
    const char* pulled; // the keys added to the pulled row, as JSON
    const char* query;
    const char* expected; // the query's rows joined with ","
};

class PulledRecipeLists : public PullPageTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PulledRecipeLists, FollowWhichKeyIsPresent)
{
    // The same local recipe is stored for each case, so only the keys in the pulled JSON decide
    // the outcome.
    const ListCase& c = GetParam();
    raw().exec(QString::fromUtf8(kLocalRecipe));
    put(QStringLiteral("recipes"), pulledRecipe("r1", Json::parse(c.pulled)));
    const PullApplyResult result = pull();
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    QStringList values;
    for (const QVariantList& row : raw().rows(QString::fromLatin1(c.query)))
        values.append(row.first().toString());
    EXPECT_EQ(values.join(u','), QString::fromLatin1(c.expected));
}

// A null list counts as missing, so it keeps the local rows or hands over to the second key, while
// an empty list clears them. The favorite mark has no such protection: a missing key resets it.
// For the view time the later value wins: 500000 is read as milliseconds, so it is 500 s and loses
// to the local 1000. A recipe without a cookbook is passed over without failing the page.
INSTANTIATE_TEST_SUITE_P(Cases, PulledRecipeLists, ::testing::Values(
    ListCase{"AbsentIngredientsStay", "{}", "SELECT id FROM ingredients ORDER BY id", "old_i0,old_i1"},
    ListCase{"AnEmptyIngredientListEmptiesThem", R"({"ingredients": []})", "SELECT id FROM ingredients", ""},
    ListCase{"AbsentStepsStay", "{}", "SELECT id FROM steps", "old_s0"},
    ListCase{"AbsentTagsStay", R"({"tags": null})", "SELECT tag_id FROM recipe_tags", "tag_vegan"},
    ListCase{"RecipeTagsWinOverTags", R"({"recipeTags": ["tag_keto"], "tags": ["tag_vegetarian"]})",
        "SELECT tag_id FROM recipe_tags", "tag_keto"},
    ListCase{"TagsServeWhenRecipeTagsIsNull", R"({"recipeTags": null, "tags": ["u1:tag_vegetarian"]})",
        "SELECT tag_id FROM recipe_tags", "tag_vegetarian"},
    ListCase{"AbsentLinksStay", "{}", "SELECT linked_recipe_id FROM recipe_links", "r_salt"},
    ListCase{"SourceLinksWinOverRecipeLinks",
        R"({"sourceLinks": [{"ingredientId": "a", "linkedRecipeId": "r_a"}], "recipeLinks": [{"ingredientId": "b", "linkedRecipeId": "r_b"}]})",
        "SELECT linked_recipe_id FROM recipe_links", "r_a"},
    ListCase{"RecipeLinksServeWhenSourceLinksIsMissing",
        R"({"recipeLinks": [{"ingredientId": "b", "linkedRecipeId": "r_b", "scale": 2}]})",
        "SELECT linked_recipe_id || ':' || scale FROM recipe_links", "r_b:2.0"},
    ListCase{"AMissingFavoriteClearsTheMark", "{}", "SELECT is_favorite FROM recipes", "0"},
    ListCase{"ALaterLocalLastViewedTimeSurvives", R"({"lastViewedAt": 500000})", "SELECT last_viewed_at FROM recipes", "1000"},
    ListCase{"ALaterPulledLastViewedTimeWins", R"({"lastViewedAt": "2024-01-01T00:00:00Z"})",
        "SELECT last_viewed_at FROM recipes", "1704067200"},
    ListCase{"APulledTrashTimeTrashesIt", R"({"deletedAt": "2024-01-01T00:00:00Z"})", "SELECT deleted_at FROM recipes",
        "1704067200"},
    ListCase{"NoCookbookWritesNothing", R"({"cookbookId": null, "title": "Server"})", "SELECT title FROM recipes", "Local"}),
    test::ParamName());

TEST_F(PullPageTest, AWrongTypeInsideARecipeFailsThePageAndAMissingKeySkipsOnlyItsElement)
{
    // One case each for a scalar, a list, an ingredient, a step and a flag. The flag shows that
    // the number 1 does not pass for a boolean.
    for (const char* pulled : {R"({"title": 5})", R"({"tags": {"a": 1}})", R"({"ingredients": [{"id": "i", "name": 3}]})",
             R"({"steps": [{"id": 1, "instruction": "x"}]})", R"({"isPinned": 1})"}) {
        SCOPED_TRACE(pulled);
        const Json page = {{"recipes", {pulledRecipe("r_bad", Json::parse(pulled))}}};
        EXPECT_FALSE(applyPage(page).ok());
        // Counting the whole table also confirms that the failure before this one left nothing
        // behind.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM recipes")).toInt(), 0);
    }
}

// What a pulled photo path is replaced by: a key of the server stays, a file in the app's
// picture folder stays, anything else is dropped.
struct PathCase {
    const char* name;
    // The pulled path, made from the pictures folder.
    QString (*path)(const PullPageTest&, const QString& pictures);
    bool kept;
};

class PulledPhotoPaths : public PullPageTest, public ::testing::WithParamInterface<PathCase> {
public:
    // Public so that the path functions in the case list, which are not members, can create files
    // through the running test. They receive the base type because PathCase is declared before
    // this class; their cast down is valid because the test passes itself.
    QString file(const QString& name) const { return writeFile(name); }
};

TEST_P(PulledPhotoPaths, KeepOnlyServerKeysAndFilesInsideThePictureFolder)
{
    // Regression: a peer's "/home/u/.ssh/id_rsa" would have been uploaded by the photo backfill.
    const PathCase& c = GetParam();
    // The path can be made only now, since the picture folder belongs to the running test and is
    // not known when the cases are registered.
    const QString path = c.path(*this, picturesDir());
    // The same path is given to the recipe and to a step, so both tables must apply the rule.
    put(QStringLiteral("recipes"), pulledRecipe("r1", {{"imagePath", toUtf8String(path)},
        {"steps", {{{"id", "s0"}, {"instruction", "Stir"}, {"imagePath", toUtf8String(path)}}}}}));
    const PullApplyResult result = pull();
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    for (const char* table : {"recipes", "steps"}) {
        SCOPED_TRACE(table);
        const QVariant stored = value(QStringLiteral("SELECT image_path FROM %1").arg(QLatin1String(table)));
        if (c.kept)
            EXPECT_EQ(stored.toString(), path);
        else
            EXPECT_FALSE(stored.isValid()) << stored.toString().toStdString();
        // A server key is stored in both columns. A kept local file starts with "/" and leaves the
        // server column empty, as does a dropped path.
        EXPECT_EQ(value(QStringLiteral("SELECT image_server_path FROM %1").arg(QLatin1String(table))).toString(),
            c.kept && !path.startsWith(u'/') ? path : QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PulledPhotoPaths, ::testing::Values(
    PathCase{"AKeyOnTheServer", [](const PullPageTest&, const QString&) { return QStringLiteral("u1/photo.jpg"); }, true},
    PathCase{"AFileInThePictureFolder",
        [](const PullPageTest& t, const QString&) { return static_cast<const PulledPhotoPaths&>(t).file(QStringLiteral("a.jpg")); }, true},
    PathCase{"APrivateKey", [](const PullPageTest&, const QString&) { return QStringLiteral("/home/u/.ssh/id_rsa"); }, false},
    PathCase{"ARelativePath", [](const PullPageTest&, const QString&) { return QStringLiteral("../x"); }, false},
    PathCase{"AFileBesideTheFolder",
        [](const PullPageTest& t, const QString& pictures) {
            // The file is really created, so it cannot be refused merely for not existing. Its
            // path begins with the picture folder as text, which means that a plain prefix check
            // would let it through.
            static_cast<const PulledPhotoPaths&>(t).file(pictures + QStringLiteral("/../outside.jpg"));
            return pictures + QStringLiteral("/../outside.jpg");
        }, false},
    PathCase{"ALinkInTheFolderLeadingOut",
        [](const PullPageTest& t, const QString& pictures) {
            const QString target = static_cast<const PulledPhotoPaths&>(t).file(pictures + QStringLiteral("/../secret.txt"));
            // The link itself lies inside the folder and only its target is outside, so the path
            // has to be resolved before it is judged.
            QFile::link(target, pictures + QStringLiteral("/link.jpg"));
            return pictures + QStringLiteral("/link.jpg");
        }, false},
    PathCase{"AMissingFileInTheFolder", [](const PullPageTest&, const QString& pictures) { return pictures + QStringLiteral("/gone.jpg"); },
        false}),
    test::ParamName());

TEST_F(PullPageTest, LocalPhotosThatWaitForTheirUploadOrWereDownloadedSurviveThePull)
{
    const QString waiting = writeFile(QStringLiteral("waiting.jpg"));
    const QString downloaded = writeFile(QStringLiteral("downloaded.jpg"));
    const QString stepWaiting = writeFile(QStringLiteral("step_waiting.jpg"));
    const QString stepCopy = writeFile(QStringLiteral("step_copy.jpg"));
    const QString empty = writeFile(QStringLiteral("empty.jpg"), 0);
    // Three recipes share one downloaded file and differ only in their server key, so the pulled
    // key alone decides their fate. r_wait and r_empty have no key yet, which marks a photo still
    // to be uploaded.
    raw().exec(QStringLiteral(
        "INSERT INTO recipes (id, cookbook_id, title, image_path, image_server_path, updated_at) VALUES "
        "  ('r_wait', 'starter', 'A', '%1', NULL, 0), ('r_same', 'starter', 'B', '%2', 'u1/b.jpg', 0),"
        "  ('r_changed', 'starter', 'C', '%2', 'u1/old.jpg', 0), ('r_removed', 'starter', 'D', '%2', 'u1/d.jpg', 0),"
        "  ('r_empty', 'starter', 'E', '%3', NULL, 0);"
        "INSERT INTO steps (id, recipe_id, sort_order, instruction, image_path, image_server_path) VALUES "
        "  ('s_w', 'r_wait', 1, 'x', '%4', NULL), ('s_c', 'r_wait', 2, 'x', '%5', 'u1/step.jpg');")
                   .arg(waiting, downloaded, empty, stepWaiting, stepCopy));
    // All step ids are new, so a waiting photo cannot be matched by id: the one at sort order 1
    // moves to n1. The copy at order 2 stays because n2 names the same key, u1/step.jpg. n0 has no
    // local step at its position and stays without a photo.
    put(QStringLiteral("recipes"), pulledRecipe("r_wait", {{"steps", {
        {{"id", "n0"}, {"instruction", "a"}, {"sortOrder", 0}}, {{"id", "n1"}, {"instruction", "b"}, {"sortOrder", 1}},
        {{"id", "n2"}, {"instruction", "c"}, {"sortOrder", 2}, {"imagePath", "u1/step.jpg"}},
        {{"id", "n3"}, {"instruction", "d"}, {"sortOrder", 3}, {"imagePath", "u1/other.jpg"}}}}}));
    put(QStringLiteral("recipes"), pulledRecipe("r_same", {{"imagePath", "u1/b.jpg"}}));
    put(QStringLiteral("recipes"), pulledRecipe("r_changed", {{"imagePath", "u1/new.jpg"}}));
    put(QStringLiteral("recipes"), pulledRecipe("r_removed"));
    put(QStringLiteral("recipes"), pulledRecipe("r_empty"));

    const PullApplyResult result = pull();

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    using Rows = QList<QVariantList>;
    // With no pulled path, a local file survives only while it has no server key and is not empty,
    // so r_wait keeps its photo but r_removed and r_empty lose theirs. An unchanged key keeps the
    // downloaded file, and a new key replaces both columns.
    EXPECT_EQ(raw().rows(QStringLiteral("SELECT id, image_path, image_server_path FROM recipes ORDER BY id")),
        (Rows{{"r_changed", "u1/new.jpg", "u1/new.jpg"}, {"r_empty", QVariant(), QVariant()},
              {"r_removed", QVariant(), QVariant()}, {"r_same", downloaded, "u1/b.jpg"}, {"r_wait", waiting, QVariant()}}));
    EXPECT_EQ(raw().rows(QStringLiteral("SELECT id, image_path, image_server_path FROM steps ORDER BY id")),
        (Rows{{"n0", QVariant(), QVariant()}, {"n1", stepWaiting, QVariant()}, {"n2", stepCopy, "u1/step.jpg"},
              {"n3", "u1/other.jpg", "u1/other.jpg"}}));
}

} // namespace pull_recipe_step_test

} // namespace quillmere
