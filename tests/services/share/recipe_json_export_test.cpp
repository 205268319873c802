/*
 * Follows a recipe from the database to its exported JSON file. The fixture stores one recipe with
 * three linked ones; content() gathers them, and document() builds either a file for the recipe
 * alone or one with its linked recipes. The tests then compare member order, links and picture
 * paths, the encoded bytes, and the file that is written. Member order counts throughout, so the
 * expected lists are in file order.
 */
#include "services/share/recipe_json_export.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "support/await_task.h"
#include "support/node_oracle.h"
#include "support/share_harness.h"

#include <QFile>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace recipe_json_export_test {

class RecipeJsonExport : public ::testing::Test {
protected:
    // Fills the database with a recipe that has the awkward cases: quotes, an umlaut and an emoji
    // in the title, a heading among the ingredients, local and server picture paths, and a
    // repeated ingredient name. The linked recipes are added before the links that refer to them.
    void SetUp() override
    {
        h.addRecipe(QStringLiteral("pie"), QStringLiteral("Apple \"Pie\" ü 🥧"), [](RecipesCompanion& r) {
            r.servings = std::optional<QString>(QStringLiteral("4-6"));
            r.prepTimeMinutes = std::optional<qint64>(20);
            r.rating = std::optional<qint64>(5);
            r.nutritionJson = std::optional<QString>(QStringLiteral(R"({"calories":420.5})"));
            r.imagePath = std::optional<QString>(QStringLiteral("/home/ann/Documents/images/pie.jpg"));
        });
        h.addIngredient(QStringLiteral("pie"), QStringLiteral("i0"), 0, QStringLiteral("Crust"), [](IngredientsCompanion& i) {
            i.notes = std::optional<QString>(QStringLiteral("__header__"));
        });
        h.addIngredient(QStringLiteral("pie"), QStringLiteral("i1"), 1, QStringLiteral("pastry"), [](IngredientsCompanion& i) {
            i.amount = std::optional<QString>(QStringLiteral("1"));
            i.unit = std::optional<QString>(QStringLiteral("sheet"));
        });
        h.addIngredient(QStringLiteral("pie"), QStringLiteral("i2"), 2, QStringLiteral("filling"));
        // Repeats the name of "i1". Links go into the file by ingredient name, so the two lines
        // share one key.
        h.addIngredient(QStringLiteral("pie"), QStringLiteral("i3"), 3, QStringLiteral("pastry"));
        // An absolute local path here and a server key on the next step, so one export shows both
        // treatments. The tab in the text has to be escaped in the JSON.
        h.addStep(QStringLiteral("pie"), QStringLiteral("s0"), 0, QStringLiteral("Line the tin.\tThen chill."),
            [](StepsCompanion& s) { s.imagePath = std::optional<QString>(QStringLiteral("/home/ann/Documents/images/steps/step_1.jpg")); });
        h.addStep(QStringLiteral("pie"), QStringLiteral("s1"), 1, QStringLiteral("Bake."), [](StepsCompanion& s) {
            s.imagePath = std::optional<QString>(QStringLiteral("u1/step.jpg"));
            s.durationMinutes = std::optional<qint64>(40);
        });
        h.addRecipe(QStringLiteral("crust"), QStringLiteral("Crust"));
        h.addRecipe(QStringLiteral("jam"), QStringLiteral("Jam"));
        h.addRecipe(QStringLiteral("cream"), QStringLiteral("Cream"));
        h.link(QStringLiteral("pie"), QStringLiteral("i1"), QStringLiteral("crust"));
        h.link(QStringLiteral("pie"), QStringLiteral("i2"), QStringLiteral("jam"));
        h.link(QStringLiteral("pie"), QStringLiteral("i3"), QStringLiteral("cream"));
    }

    // Relies on SetUp having stored "pie": the recipe looked up is dereferenced directly.
    RecipeJsonContent content()
    {
        return await(quillmere::RecipeJsonExport::gather(h.db.db().recipeDao(), *await(h.db.db().recipeDao().getRecipeById(QStringLiteral("pie")))));
    }

    // A fixed local time. It is written without a zone suffix, as "2026-03-04T09:05:07.250", so
    // the expected text does not depend on the zone the test runs in.
    QDateTime at() const { return QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7, 250), Qt::LocalTime); }

    test::ShareHarness h;
};

// Gives the names in iteration order. The expected lists are not alphabetical, so they hold only
// while Json keeps members in the order they were inserted.
std::vector<std::string> keysOf(const Json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}


TEST_F(RecipeJsonExport, AOneRecipeFileHasEveryMemberInOrderWithTheFileMembersMerged)
{
    const Json file = quillmere::RecipeJsonExport::document(content(), false, at());
    EXPECT_EQ(keysOf(file), (std::vector<std::string>{"title", "description", "servings", "prepTimeMinutes", "cookTimeMinutes",
        "sourceUrl", "courseId", "categoryId", "rating", "notes", "nutritionJson", "ingredients", "instructions",
        "exportedFrom", "exportDate", "version"}));
    // A field without a value is written as null rather than left out, so the list of members
    // stays the same for each recipe.
    EXPECT_TRUE(file["description"].is_null());
    // The stored nutrition text stays a string and is not unfolded into a nested object.
    EXPECT_EQ(file["nutritionJson"], R"({"calories":420.5})");
    EXPECT_EQ(file["version"], "2.0");
    EXPECT_EQ(file["exportDate"], "2026-03-04T09:05:07.250");
    EXPECT_EQ(keysOf(file["ingredients"][0]), (std::vector<std::string>{"amount", "unit", "name", "notes"}));
    EXPECT_EQ(file["ingredients"][0]["notes"], "__header__");
    EXPECT_EQ(keysOf(file["instructions"][0]), (std::vector<std::string>{"instruction", "imagePath", "durationMinutes", "notes"}));
    // The recipe does have links, but a file for one recipe does not mention them.
    EXPECT_FALSE(file.contains("ingredientLinks"));
}

TEST_F(RecipeJsonExport, StepPicturesLeaveOnlyAsServerKeys)
{
    // Regression: a step's local picture path went out, naming the user's home folder.
    const Json file = quillmere::RecipeJsonExport::document(content(), false, at());
    EXPECT_TRUE(file["instructions"][0]["imagePath"].is_null());
    EXPECT_EQ(file["instructions"][1]["imagePath"], "u1/step.jpg");
    // Searches the whole encoded file, so it also covers the recipe's own picture path from SetUp,
    // which has no member in the document.
    EXPECT_EQ(quillmere::RecipeJsonExport::encode(file).indexOf("/home/ann"), -1);
}

TEST_F(RecipeJsonExport, AFileWithLinkedRecipesKeepsTheLinksByNameAndARepeatedNameKeepsItsPlace)
{
    const Json file = quillmere::RecipeJsonExport::document(content(), true, at());
    EXPECT_EQ(keysOf(file), (std::vector<std::string>{"recipes", "links", "exportedFrom", "exportDate", "version"}));
    // The recipe itself comes first, then Crust, Jam and Cream in the order of the ingredient
    // lines that link to them.
    ASSERT_EQ(file["recipes"].size(), 4u);
    EXPECT_EQ(file["recipes"][1]["title"], "Crust");
    EXPECT_EQ(file["recipes"][3]["title"], "Cream");
    EXPECT_FALSE(file["recipes"][1].contains("ingredientLinks"));
    // "pastry" first linked to Crust, then the later pastry line's Cream replaces it in place.
    EXPECT_EQ(file["links"].dump(), R"({"pastry":["Cream"],"filling":["Jam"]})");
    EXPECT_EQ(file["recipes"][0]["ingredientLinks"], file["links"]);
    EXPECT_EQ(file["version"], "3.0");
}

TEST_F(RecipeJsonExport, LinksFromLinesThatAreGoneLeaveAnEmptyMapAndNoIngredientLinks)
{
    RecipeJsonContent gone = content();
    // Takes away the ingredient lines but not the linked recipes already gathered. The links then
    // have no name to stand under, while all four recipes still go out.
    gone.ingredients.clear();
    const Json file = quillmere::RecipeJsonExport::document(gone, true, at());
    EXPECT_EQ(file["links"], Json::object());
    EXPECT_FALSE(file["recipes"][0].contains("ingredientLinks"));
    EXPECT_EQ(file["recipes"].size(), 4u);
}

TEST_F(RecipeJsonExport, TheBytesAreWhatTheScriptEngineWritesWithTwoSpaces)
{
    ASSERT_TRUE(test::nodeAvailable()) << "node is needed to compare the JSON file";
    for (bool linked : {false, true}) {
        SCOPED_TRACE(linked);
        const Json file = quillmere::RecipeJsonExport::document(content(), linked, at());
        // Node parses our JSON and writes it again with an indent of two, so encode() must agree
        // with JSON.stringify on escapes, spacing and line breaks, for both kinds of document.
        const std::optional<QJsonValue> theirs = test::runNodeOracle(
            QStringLiteral("output = JSON.stringify(JSON.parse(input), null, 2);"), QString::fromUtf8(writeJson(file)));
        ASSERT_TRUE(theirs);
        EXPECT_EQ(QString::fromUtf8(quillmere::RecipeJsonExport::encode(file)), theirs->toString());
    }
}

TEST_F(RecipeJsonExport, TheFileIsWrittenUnderItsNameAndReplacesAnOlderOne)
{
    const Json file = quillmere::RecipeJsonExport::document(content(), false, at());
    // An older file under the same name. The bytes read back below must equal the new encoding
    // exactly, so appending to it or keeping it would fail. The title "Apple Pie ü🥧" gives this
    // name because the space before the dropped characters still becomes an underscore.
    h.documents.write(QStringLiteral("apple_pie_.json"), "old");
    const RecipeJsonFile written = quillmere::RecipeJsonExport::writeFile(file, h.documents.path(), QStringLiteral("Apple Pie ü🥧"));
    ASSERT_TRUE(written.ok()) << written.error.toStdString();
    EXPECT_EQ(written.path, h.documents.filePath(QStringLiteral("apple_pie_.json")));
    QFile read(written.path);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), quillmere::RecipeJsonExport::encode(file));
    EXPECT_EQ(quillmere::RecipeJsonExport::shareSubject(QStringLiteral("Pie")), "Pie - Recipe Export");
}

TEST_F(RecipeJsonExport, TheFileNameKeepsAsciiWordsAndTurnsEveryWhiteSpaceIntoAnUnderscore)
{
    // Regression: tabs and line feeds stayed in the name, and an all-foreign title gave ".json".
    const QList<std::pair<const char*, const char*>> cases = {
        {"Grandma's Apple Pie!", "grandmas_apple_pie.json"},
        {"Crème brûlée", "crme_brle.json"},
        {"Tab\there\nand line", "tab_here_and_line.json"},
        {"Mixed-Case_Name 2", "mixed-case_name_2.json"},
        {"寿司", "recipe.json"},
        {"", "recipe.json"},
    };
    // Accented letters are dropped, not reduced to their base letter: "Crème brûlée" becomes
    // "crme_brle". Hyphens and underscores stay, and a title that leaves nothing falls back to
    // "recipe".
    for (const auto& [title, name] : cases) {
        SCOPED_TRACE(title);
        EXPECT_EQ(quillmere::RecipeJsonExport::fileName(QString::fromUtf8(title)), QString::fromUtf8(name));
    }
}

} // namespace recipe_json_export_test

} // namespace quillmere
