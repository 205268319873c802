// The enhancement exchange over a real database file: the recipe as sent, reading the answer,
// and writing it over the stored recipe with the link, photo and notes carry-over, and a write
// that fails part-way leaving the recipe as it was.
#include "database/recipe_dao_fixture.h"
#include "services/import/assistant/ai_import_service.h"
#include "services/import/assistant/assistant_prompts.h"

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_enhancement_tests {

// Expected messages hold characters beyond ASCII, such as the dash in the "array is empty" error,
// so literals are decoded as UTF-8 before they are compared.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// Stands in for an answer that has already been read from text, so the write tests start behind
// the stage that parseSingleEnhancedRecipe covers.
Json answerJson(const char* text)
{
    return Json::parse(text);
}

// Each test starts with a recipe "r" that has values both in columns an answer may change and in
// columns it must leave alone, so a lost or overwritten value shows up in a comparison.
// Ingredients, steps and links are added by the tests that need them.
class RecipeEnhancement : public RecipeDaoTest {
protected:
    void SetUp() override
    {
        RecipeDaoTest::SetUp();
        addRecipe(QStringLiteral("r"), QStringLiteral("Stew"), [](RecipesCompanion& r) {
            r.description = std::optional(u"Thick"_qs);
            r.servings = std::optional(u"4"_qs);
            r.prepTimeMinutes = std::optional<qint64>(10);
            r.cookTimeMinutes = std::optional<qint64>(60);
            // This course id has no display name to send: the serialized recipe is expected to
            // carry null for it, whereas "main" gives "Main Dish". It must also survive an answer
            // whose course is null.
            r.courseId = std::optional(u"my-course"_qs);
            r.categoryId = std::optional(u"soup"_qs);
            r.sourceUrl = std::optional(u"https://example.org/stew"_qs);
            r.imagePath = std::optional(u"/pics/stew.jpg"_qs);
            r.rating = std::optional<qint64>(5);
            r.notes = std::optional(u"Better next day."_qs);
            r.isFavorite = true;
        });
    }
    EnhancementApplyResult apply(const char* answer, const QString& id = QStringLiteral("r"))
    {
        return await(AiImportService::applyEnhancement(db(), answerJson(answer), id));
    }
    // Looks at both flags because ok() alone proves no write: an id that is not in the database
    // also gives ok(), with applied left false.
    void applyOk(const char* answer)
    {
        const EnhancementApplyResult result = apply(answer);
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_TRUE(result.applied);
    }
    Recipe stored() { return await(dao().getRecipeById(QStringLiteral("r"))).value(); }
    QList<Ingredient> ingredients() { return await(dao().getIngredientsForRecipe(QStringLiteral("r"))); }
    QList<Step> steps() { return await(dao().getStepsForRecipe(QStringLiteral("r"))); }
    // Adds an old step of "r" under the id pattern r_step_<index>, the same pattern the rewritten
    // steps get. An empty photo or empty notes leaves that column unset.
    void addStepWithPhoto(int index, const QString& text, const QString& photo, const QString& notes = {})
    {
        auto row = StepsCompanion::insert(QStringLiteral("r_step_%1").arg(index), QStringLiteral("r"), index, text);
        if (!photo.isEmpty())
            row.imagePath = std::optional(photo);
        if (!notes.isEmpty())
            row.notes = std::optional(notes);
        // Even steps without a photo get a server path, so the check after an enhancement can
        // prove that no rewritten step inherits one.
        row.imageServerPath = std::optional(QStringLiteral("/server/%1.jpg").arg(index));
        await(db().insert(row));
    }
    void link(const QString& ingredientId, const QString& linkedId, double scale = 1.0)
    {
        auto row = RecipeLinksCompanion::insert(QStringLiteral("r"), ingredientId, linkedId);
        row.scale = scale;
        await(db().insert(row));
    }
    // Renders each link of "r" as one line, for example "r_ing_1 -> roux x0.5", sorted so that the
    // order of insertion does not matter. Reading the table directly, without a join, keeps links
    // visible whose ingredient row does not exist.
    QStringList links()
    {
        QStringList out;
        for (const QVariantList& row : m_t.raw().rows(QStringLiteral(
                 "SELECT ingredient_id, linked_recipe_id, scale FROM recipe_links WHERE source_recipe_id = 'r' "
                 "ORDER BY ingredient_id, linked_recipe_id")))
            out.append(row[0].toString() + u" -> "_qs + row[1].toString() + u" x"_qs + row[2].toString());
        return out;
    }
    // Takes every column of the four tables an enhancement could touch, for all recipes and not
    // just "r". Two equal dumps therefore mean that no row was added, removed or altered,
    // timestamps included.
    QStringList dump()
    {
        QStringList out;
        for (const char* table : {"recipes", "ingredients", "steps", "recipe_links"}) {
            // Sorting by the first three columns gives a stable order that does not hang on where
            // SQLite happens to keep the rows.
            for (const QVariantList& row : m_t.raw().rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(table))) {
                QStringList values;
                for (const QVariant& value : row)
                    values.append(value.isValid() ? value.toString() : QStringLiteral("NULL"));
                out.append(values.join(u'|'));
            }
        }
        return out;
    }
};

// The smallest pair of lists for tests that care about other fields. It is a macro because
// adjacent string literals, raw ones too, are joined at compile time. It ends without a comma, so
// it has to stand last in its object.
#define ENHANCE_LISTS "\"ingredients\": [{\"name\": \"beef\"}], \"steps\": [{\"instruction\": \"Braise.\"}]"

// A section heading is sent as an ordinary ingredient whose notes are "__header__", so the
// assistant can hand it back the same way. Rows keep the order of the lists passed in.
TEST_F(RecipeEnhancement, SerializesTheRecipeWithItsRowsInTheGivenOrder)
{
    addIngredient(QStringLiteral("r"), 0, QStringLiteral("For the stew"), QStringLiteral("__header__"));
    addIngredient(QStringLiteral("r"), 1, QStringLiteral("beef"));
    addStep(QStringLiteral("r"), 0, QStringLiteral("Brown the beef."));
    Recipe recipe = stored();
    const Json sent = AiImportService::serializeRecipeForEnhance(recipe, ingredients(), steps());
    // Comparing the written bytes pins the order of the keys as well as the values. Missing
    // amounts, units and durations stay in the text as null, while rating, photo and favourite
    // mark are not sent at all.
    EXPECT_EQ(writeJson(sent), QByteArray(R"({"title":"Stew","description":"Thick","servings":"4",)"
                                          R"("prepTimeMinutes":10,"cookTimeMinutes":60,"course":null,)"
                                          R"("category":"Soup","sourceUrl":"https://example.org/stew",)"
                                          R"("notes":"Better next day.","ingredients":[)"
                                          R"({"amount":null,"unit":null,"name":"For the stew","notes":"__header__"},)"
                                          R"({"amount":null,"unit":null,"name":"beef","notes":null}],)"
                                          R"("steps":[{"instruction":"Brown the beef.","durationMinutes":null,"notes":null}]})"));

    // Only the copy in memory is changed here; the serializer works from the recipe it is given,
    // so nothing needs to be stored first.
    recipe.courseId = u"main"_qs;
    recipe.description.reset();
    recipe.prepTimeMinutes.reset();
    const Json bare = AiImportService::serializeRecipeForEnhance(recipe, {}, {});
    EXPECT_EQ(bare["course"], Json("Main Dish"));
    // Absent values are not treated alike: a missing description is sent as empty text, a missing
    // preparation time as null.
    EXPECT_EQ(bare["description"], Json(""));
    EXPECT_TRUE(bare["prepTimeMinutes"].is_null());
}

TEST_F(RecipeEnhancement, BlobIsThePromptThenTheRecipeIndented)
{
    const Recipe recipe = stored();
    const QString blob = AiImportService::buildEnhanceBlob(recipe, {}, {});
    // The lead must match to the character, since the rest of the blob is cut off at its length
    // and compared as JSON.
    const QString lead = assistantEnhancePrompt.toString() + u"\n\nHERE IS THE RECIPE TO ENHANCE:\n"_qs;
    ASSERT_TRUE(blob.startsWith(lead));
    const QString json = blob.mid(lead.size());
    EXPECT_EQ(json, writeJsonText(AiImportService::serializeRecipeForEnhance(recipe, {}, {}), JsonStyle::Indented));
    EXPECT_TRUE(json.startsWith(u"{\n  \"title\": \"Stew\",\n  \"description\": \"Thick\",\n"_qs));
    // A different title must leave the lead as it is, which shows that nothing of the recipe slips
    // into the prompt part.
    Recipe other = recipe;
    other.title = u"Other"_qs;
    EXPECT_TRUE(AiImportService::buildEnhanceBlob(other, {}, {}).startsWith(lead));
}

// Covers the step from answer text to one recipe object. In SecondRecipeIgnored the second title
// is a number, which would be a kind error if it were read, yet the answer passes because only the
// first recipe counts.
TEST_F(RecipeEnhancement, ReadsTheFirstRecipeOfAnAnswer)
{
    struct Case {
        const char* name;
        const char* answer;
        const char* error; // "" when read; a trailing '*' matches any rest
        // Separates an answer that is no usable recipe JSON from one that has the right shape but
        // a value of the wrong kind; the latter fails with this flag false.
        bool formatError;
    };
    const QList<Case> cases = {
        {"FencedRecipe", "```json\n{\"title\": \"New\", " ENHANCE_LISTS "}\n```", "", false},
        {"SecondRecipeIgnored", "[{\"title\": \"New\", " ENHANCE_LISTS "}, {\"title\": 3}]", "", false},
        {"NoRecipe", "[]", "That didn't look like valid recipe JSON.", true},
        {"NoJsonAtAll", "Sorry, I can't help.", "*", true},
        {"FailsValidationWithoutPrefix", "{\"title\": \"New\", \"ingredients\": []}",
            "\"ingredients\" array is empty — need at least one ingredient.", true},
        {"Undecodable", "{\"title\": ", "*", true},
        {"KindErrorIsNoFormatError", "{\"title\": 3, " ENHANCE_LISTS "}", "The recipe's \"title\" must be a text or null, not a number",
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EnhancedRecipeResult result = AiImportService::parseSingleEnhancedRecipe(u8(c.answer));
        const QString expected = u8(c.error);
        if (expected.isEmpty()) {
            EXPECT_TRUE(result.ok()) << result.error.toStdString();
            EXPECT_EQ(result.recipe["title"], Json("New"));
            continue;
        }
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.formatError, c.formatError);
        // Cutting off the '*' leaves the required beginning. For a bare '*' nothing is left and
        // any message matches, so those cases check only the failure and its formatError flag.
        if (expected.endsWith(u'*'))
            EXPECT_TRUE(result.error.startsWith(expected.chopped(1))) << result.error.toStdString();
        else
            EXPECT_EQ(result.error, expected);
    }
}

TEST_F(RecipeEnhancement, UpdatesOnlyWhatTheAnswerMayChange)
{
    // Moves the clock on by an hour so that the new updatedAt differs from the time the recipe was
    // set up with.
    clock().advanceMs(3600 * 1000);
    // Mixes usable and unusable values. The title is trimmed, "90" as text counts as 90 minutes,
    // and -5, empty text and null keep what is stored. The link, rating, photo and favourite mark
    // in the answer are passed over even though they hold valid values.
    applyOk(R"({"title": " Beef Stew ", "description": "", "servings": null, "prepTimeMinutes": -5,
        "cookTimeMinutes": "90", "course": null, "category": "Beef", "sourceUrl": "https://elsewhere.example",
        "rating": 1, "imagePath": "x.jpg", "isFavorite": false, "notes": "Freezes well.", )" ENHANCE_LISTS "}");
    const Recipe row = stored();
    EXPECT_EQ(row.title, u"Beef Stew"_qs);
    EXPECT_EQ(row.description, u"Thick"_qs) << "an enhancement never clears a value";
    EXPECT_EQ(row.servings, u"4"_qs);
    EXPECT_EQ(row.prepTimeMinutes, 10);
    EXPECT_EQ(row.cookTimeMinutes, 90);
    EXPECT_EQ(row.courseId, u"my-course"_qs);
    // The category's name is turned into a built-in id before it is stored: "Beef" ends up under
    // chicken-steak-meat.
    EXPECT_EQ(row.categoryId, u"chicken-steak-meat"_qs);
    EXPECT_EQ(row.sourceUrl, u"https://example.org/stew"_qs);
    EXPECT_EQ(row.imagePath, u"/pics/stew.jpg"_qs);
    EXPECT_EQ(row.rating, 5);
    EXPECT_TRUE(row.isFavorite);
    // New notes go below the old ones after a blank line, so the cook's own remarks are not lost.
    EXPECT_EQ(row.notes, u"Better next day.\n\nFreezes well."_qs);
    EXPECT_EQ(row.updatedAt.toSecsSinceEpoch(), clock().nowLocal().toSecsSinceEpoch()) << "sync sees the change";
}

// A title of spaces trims to nothing and is ignored. The answer's notes differ from the stored
// ones only by a doubled space, so they count as the same text and are not appended a second time.
TEST_F(RecipeEnhancement, BlankTitleKeepsTheStoredOne)
{
    applyOk(R"({"title": "  ", "notes": "Better next  day.", )" ENHANCE_LISTS "}");
    EXPECT_EQ(stored().title, u"Stew"_qs);
    EXPECT_EQ(stored().notes, u"Better next day."_qs);
}

// Photos go by position among the steps that are not headers. The old ones hold photo, none,
// photo, so the first and third real steps of the answer get them. "Brown the beef." receives
// /p/1.jpg although the old text was "Brown.", and the added fourth step gets none.
TEST_F(RecipeEnhancement, WritesHeadersAndHandsOldPhotosToTheRealSteps)
{
    addStepWithPhoto(0, QStringLiteral("Old header"), {}, QStringLiteral("__header__"));
    addStepWithPhoto(1, QStringLiteral("Brown."), QStringLiteral("/p/1.jpg"));
    addStepWithPhoto(2, QStringLiteral("Stir."), {});
    addStepWithPhoto(3, QStringLiteral("Simmer."), QStringLiteral("/p/3.jpg"));
    // Uses loose spellings on purpose: " header " and "header" both have to become "__header__", a
    // blank amount becomes absent, and the number 2 is stored as the text "2".
    applyOk(R"({"title": "Stew", "ingredients": [
            {"name": " Sauce ", "notes": " header ", "amount": " ", "unit": null},
            {"name": "wine", "amount": 2, "unit": "cups", "notes": " dry "}],
        "steps": [
            {"instruction": "The stew", "notes": "header", "durationMinutes": 5},
            {"instruction": " Brown the beef. ", "durationMinutes": 8, "notes": "watch it"},
            {"instruction": "Stir.", "durationMinutes": -1},
            {"instruction": "Simmer."},
            {"instruction": "Serve."}]})");

    const QList<Ingredient> lines = ingredients();
    ASSERT_EQ(lines.size(), 2);
    // Row ids are built from the recipe id and the position, so links have to be rewritten
    // whenever a line moves.
    EXPECT_EQ(lines[0].id, u"r_ing_0"_qs);
    EXPECT_EQ(lines[0].name, u"Sauce"_qs);
    EXPECT_EQ(lines[0].notes, u"__header__"_qs);
    EXPECT_EQ(lines[0].amount, std::nullopt);
    EXPECT_EQ(lines[1].amount, u"2"_qs);
    EXPECT_EQ(lines[1].notes, u"dry"_qs);

    const QList<Step> method = steps();
    ASSERT_EQ(method.size(), 5);
    EXPECT_EQ(method[0].notes, u"__header__"_qs);
    // The answer gave this header five minutes; a header is no work step, so its duration is
    // dropped.
    EXPECT_EQ(method[0].durationMinutes, std::nullopt);
    EXPECT_EQ(method[0].imagePath, std::nullopt);
    EXPECT_EQ(method[1].id, u"r_step_1"_qs);
    EXPECT_EQ(method[1].instruction, u"Brown the beef."_qs);
    EXPECT_EQ(method[1].durationMinutes, 8);
    EXPECT_EQ(method[1].notes, std::nullopt) << "a step's own notes are not kept";
    const QList<std::optional<QString>> photos = {method[1].imagePath, method[2].imagePath, method[3].imagePath,
        method[4].imagePath};
    EXPECT_EQ(photos, (QList<std::optional<QString>>{u"/p/1.jpg"_qs, std::nullopt, u"/p/3.jpg"_qs, std::nullopt}));
    EXPECT_EQ(method[2].durationMinutes, std::nullopt);
    // The server path goes even where the local photo was carried over, so the loop covers the
    // steps with photos as well.
    for (const Step& step : method)
        EXPECT_EQ(step.imageServerPath, std::nullopt) << step.id.toStdString();
}

TEST_F(RecipeEnhancement, CarriesLinksToTheIngredientOfTheSameNameAndRank)
{
    addRecipe(QStringLiteral("roux"), QStringLiteral("Roux"));
    addRecipe(QStringLiteral("stock"), QStringLiteral("Stock"));
    addRecipe(QStringLiteral("wine"), QStringLiteral("Wine"));
    addIngredient(QStringLiteral("r"), 0, QStringLiteral("Flour"));
    addIngredient(QStringLiteral("r"), 1, QStringLiteral("flour"));
    addIngredient(QStringLiteral("r"), 2, QStringLiteral("Beef stock"));
    addIngredient(QStringLiteral("r"), 3, QStringLiteral("Red wine"));
    link(QStringLiteral("r_ing_0"), QStringLiteral("roux"), 0.5);
    link(QStringLiteral("r_ing_2"), QStringLiteral("stock"), 2.0);
    // No ingredient has this id; the row stands for a link left behind by a line that is gone.
    // "Red wine" above must not attract it.
    link(QStringLiteral("gone_ing"), QStringLiteral("wine"));
    applyOk(R"({"title": "Stew", "ingredients": [
            {"name": "For the base", "notes": "__header__"}, {"name": " FLOUR "}, {"name": "stock"}, {"name": "flour"}],
        "steps": [{"instruction": "Go."}]})");
    // Flour and flour were flour#0 and flour#1; the header moved FLOUR to r_ing_1 and the
    // renamed stock lost its link. A link through a line the recipe no longer has is dropped.
    EXPECT_EQ(links(), QStringList{u"r_ing_1 -> roux x0.5"_qs});
}

// An id that is not found is no error: the caller learns it from applied alone.
TEST_F(RecipeEnhancement, UnknownIdChangesNothing)
{
    const QStringList before = dump();
    const EnhancementApplyResult result = apply("{\"title\": \"X\", " ENHANCE_LISTS "}", QStringLiteral("missing"));
    EXPECT_TRUE(result.ok());
    EXPECT_FALSE(result.applied);
    EXPECT_EQ(dump(), before);
}

TEST_F(RecipeEnhancement, TrashedRecipeIsStillEnhanced)
{
    addRecipe(QStringLiteral("old"), QStringLiteral("Old"), trashedAt(100));
    const EnhancementApplyResult result = apply("{\"title\": \"Renewed\", " ENHANCE_LISTS "}", QStringLiteral("old"));
    EXPECT_TRUE(result.applied);
    // Read with plain SQL, so the check does not depend on how the DAO's queries treat trashed
    // recipes.
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT title FROM recipes WHERE id = 'old'")).toString(), u"Renewed"_qs);
}

// Two kinds of failure have to leave all four tables untouched: a value of the wrong kind in the
// answer, and a database that refuses one of the writes.
TEST_F(RecipeEnhancement, KindErrorOrRefusedWriteLeavesTheRecipeAsItWas)
{
    addIngredient(QStringLiteral("r"), 0, QStringLiteral("Flour"));
    addStepWithPhoto(0, QStringLiteral("Brown."), QStringLiteral("/p/1.jpg"));
    addRecipe(QStringLiteral("roux"), QStringLiteral("Roux"));
    link(QStringLiteral("r_ing_0"), QStringLiteral("roux"));
    const QStringList before = dump();

    // The wrong kind sits in the ingredient list itself, in a single step and in the step list.
    // The later two have valid ingredients, so an early write of those would show in the dump.
    for (const char* answer : {R"({"title": "New", "ingredients": {"name": "x"}, "steps": []})",
             R"({"title": "New", "ingredients": [{"name": "Flour"}], "steps": ["Stir."]})",
             R"({"title": "New", "ingredients": [{"name": "Flour"}], "steps": 4})"}) {
        SCOPED_TRACE(answer);
        const EnhancementApplyResult result = apply(answer);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.applied);
        EXPECT_EQ(dump(), before);
    }

    // The trigger refuses only inserts into recipe_links, so the other tables could still be
    // written. It is created after the loop because it stays in force for the rest of the test.
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER no_links BEFORE INSERT ON recipe_links "
                                  "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    // The ingredient must keep the name "Flour": only then is the link to "roux" carried over and
    // the trigger reached. With another name there would be no link to insert.
    const EnhancementApplyResult refused =
        apply(R"({"title": "New", "ingredients": [{"name": "Flour"}], "steps": [{"instruction": "Go."}]})");
    EXPECT_TRUE(refused.error.contains(u"disk says no"_qs)) << refused.error.toStdString();
    EXPECT_EQ(dump(), before);
}

} // namespace recipe_enhancement_tests

#undef ENHANCE_LISTS
