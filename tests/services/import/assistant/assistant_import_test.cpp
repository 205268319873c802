// The assistant import over a real database file: the rows each recipe object becomes, the
// links of linked sets resolved by title, and answers that fail on the way (a value of the
// wrong kind in the third recipe, a statement the database refuses) leaving the library exactly
// as it was.
#include "database/recipe_dao_fixture.h"
#include "services/import/assistant/ai_import_service.h"
#include "support/event_loop_gap_meter.h"
#include "support/slowdown.h"

#include <QElapsedTimer>
#include <QRegularExpression>

using namespace quillmere;
using namespace quillmere::test;

namespace assistant_import_tests {

// Decodes as UTF-8, so the ellipsis in the name-cutting test arrives as one character rather than
// three. It has to be called with a parenthesis: u8 directly before a quote would be the
// language's own literal prefix.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// Every row of the recipe tables, as text, so a test can see that nothing changed at all.
QStringList libraryDump(RawSqlite raw)
{
    QStringList out;
    // These four are the tables an import is expected to write. The tag table is not among them,
    // so a test that cares about tags has to count its rows itself.
    for (const char* table : {"recipes", "ingredients", "steps", "recipe_links"}) {
        // Sorting by the first three columns gives two dumps of the same rows the same order,
        // which is what lets tests compare them with a plain equality.
        for (const QVariantList& row : raw.rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(table))) {
            QStringList values;
            // A missing value is spelled out, so a column that changed from NULL to an empty text
            // would still show up as a difference.
            for (const QVariant& value : row)
                values.append(value.isValid() ? value.toString() : QStringLiteral("NULL"));
            out.append(QString::fromUtf8(table) + u": "_qs + values.join(u'|'));
        }
    }
    return out;
}

// Runs the import against the fixture's database and reads the result back through the DAO or, for
// links and counts, through raw SQL. Link expectations are built from the ids the import returns,
// since new ones are made on each run.
class AssistantImport : public RecipeDaoTest {
protected:
    // Waits for the asynchronous import and hands back the whole result, error included, so tests
    // of failing answers call this one. The target cookbook is fixed to "starter", which the
    // recipe row test checks.
    AssistantImportResult import(const char* answer)
    {
        return await(AiImportService::importAllFromJson(u8(answer), db(), QStringLiteral("starter")));
    }
    // For answers that must succeed. It uses EXPECT because ASSERT cannot return from a function
    // with a value; after a failure the test therefore goes on with whatever ids came back, and
    // callers guard with a size check or value(0).
    QStringList importIds(const char* answer)
    {
        const AssistantImportResult result = import(answer);
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
        return result.recipeIds;
    }
    // Unwraps the lookup with value(), so pass only an id whose recipe must be there.
    Recipe recipe(const QString& id) { return await(dao().getRecipeById(id)).value(); }
    QList<Ingredient> ingredients(const QString& id) { return await(dao().getIngredientsForRecipe(id)); }
    QList<Step> steps(const QString& id) { return await(dao().getStepsForRecipe(id)); }
    // "ingredient id -> linked id x scale" of every link from the recipe.
    QStringList links(const QString& id)
    {
        QStringList out;
        // A scale of one prints as "1" whether it is stored as an integer or a real, hence the
        // "x1" in the expected texts.
        for (const QVariantList& row : m_t.raw().rows(
                 QStringLiteral("SELECT ingredient_id, linked_recipe_id, scale FROM recipe_links WHERE "
                                "source_recipe_id = '%1' ORDER BY rowid").arg(id)))
            out.append(row[0].toString() + u" -> "_qs + row[1].toString() + u" x"_qs + row[2].toString());
        return out;
    }
};

// The two lists for recipes whose content does not matter: one ingredient "salt" and one step
// "Mix.". It is a macro because only a literal can be joined to the neighbouring literals, raw
// ones included. It has no outer commas or braces, so the text around it must supply them.
#define IMPORT_LISTS "\"ingredients\": [{\"name\": \"salt\"}], \"steps\": [{\"instruction\": \"Mix.\"}]"

TEST_F(AssistantImport, GivesOneAiIdPerRecipeInAnswerOrder)
{
    const QStringList one = importIds("{\"title\": \"Soup\", " IMPORT_LISTS "}");
    // Stops here on a wrong count, because indexing an empty list below would abort the whole run.
    ASSERT_EQ(one.size(), 1);
    // The pattern is "ai_" followed by a random (version 4) UUID in lower case: the third group
    // starts with 4 and the fourth with 8, 9, a or b.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ai_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                    .match(one[0]).hasMatch()) << one[0].toStdString();

    const QStringList three = importIds(
        "[{\"title\": \"A\", " IMPORT_LISTS "}, {\"title\": \"B\", " IMPORT_LISTS "}, {\"title\": \"C\", " IMPORT_LISTS "}]");
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(recipe(three[0]).title, u"A"_qs);
    EXPECT_EQ(recipe(three[1]).title, u"B"_qs);
    EXPECT_EQ(recipe(three[2]).title, u"C"_qs);
    // One recipe from the first answer plus three from the second: the second import adds to the
    // library and replaces nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id LIKE 'ai_%'")), 4);
}

TEST_F(AssistantImport, WritesTheRecipeRowFromTheAnswer)
{
    // The members cover three treatments at once: values that are trimmed or converted, values
    // mapped to known ids, and members the import must ignore.
    const QString id = importIds(R"({
        "title": "  Weeknight Chili ", "description": " Hearty ", "servings": 4, "prepTimeMinutes": 12.5,
        "cookTimeMinutes": "45", "course": "Lunch", "category": "Chili", "cuisine": "Tex-Mex",
        "tags": ["spicy"], "sourceUrl": " https://example.org/chili ", "notes": "", "rating": 4,
        "imagePath": "/tmp/x.jpg", "isFavorite": true, )" IMPORT_LISTS "}").value(0);
    const Recipe row = recipe(id);
    EXPECT_EQ(row.cookbookId, u"starter"_qs);
    EXPECT_EQ(row.title, u"Weeknight Chili"_qs);
    EXPECT_EQ(row.description, u"Hearty"_qs);
    EXPECT_EQ(row.servings, u"4"_qs);
    // 12.5 minutes rounds up to 13, and the cook time given as the text "45" is read as a number.
    EXPECT_EQ(row.prepTimeMinutes, 13);
    EXPECT_EQ(row.cookTimeMinutes, 45);
    // "Lunch" is stored as the course id "main" and "Chili" as the category id "soup"; the
    // answer's own words do not reach these columns.
    EXPECT_EQ(row.courseId, u"main"_qs);
    EXPECT_EQ(row.categoryId, u"soup"_qs);
    EXPECT_EQ(row.sourceUrl, u"https://example.org/chili"_qs);
    // The answer gives an empty text here, and it is stored as no notes at all.
    EXPECT_EQ(row.notes, std::nullopt);
    EXPECT_EQ(row.rating, 4);
    // The answer does name an image path and a favourite flag. Neither may be taken over from it.
    EXPECT_EQ(row.imagePath, std::nullopt);
    EXPECT_FALSE(row.isFavorite);
    EXPECT_EQ(row.nutritionJson, std::nullopt);
    // The expected time comes from the fixture's clock, and the comparisons are in whole seconds,
    // so fractions of a second play no part.
    const QDateTime now = clock().nowLocal();
    EXPECT_EQ(row.createdAt.toSecsSinceEpoch(), now.toSecsSinceEpoch());
    EXPECT_EQ(row.updatedAt.toSecsSinceEpoch(), now.toSecsSinceEpoch()) << "sync finds new rows by updated_at";
    // With value_or a missing time fails the comparison instead of throwing out of the test.
    EXPECT_EQ(row.lastViewedAt.value_or(QDateTime()).toSecsSinceEpoch(), now.toSecsSinceEpoch());
    // Cuisine and tags leave no trace anywhere.
    const QString everything = libraryDump(m_t.raw()).join(u'\n');
    EXPECT_FALSE(everything.contains(u"Tex-Mex"_qs));
    EXPECT_FALSE(everything.contains(u"spicy"_qs));
    // Counted separately because the dump above does not read this table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipe_tags")), 0);
}

// Each case imports a recipe with one extra member and checks all three columns, so a value that
// strayed into a neighbouring column would be caught too.
TEST_F(AssistantImport, ReadsTimesCoursesAndRatingsAsStored)
{
    struct Case {
        const char* name;
        // One JSON member without commas, spliced in between the title and the lists.
        const char* members;
        // An empty optional means the column must be NULL, either because the value was refused or
        // because the case does not give one.
        std::optional<qint64> prep;
        std::optional<QString> course;
        std::optional<qint64> rating;
    };
    // 1e12 is refused because it does not fit an int, whose largest value is 2,147,483,647. A
    // rating above five is dropped, not lowered to five. An unknown course name such as "Soup" is
    // stored as text, while a blank one becomes NULL.
    const QList<Case> cases = {
        {"HalfRoundsUp", "\"prepTimeMinutes\": 12.5", 13, std::nullopt, std::nullopt},
        // A negative time is no time; the value reader alone would give -3.
        {"NegativeHalfIsNoTime", "\"prepTimeMinutes\": -2.5", std::nullopt, std::nullopt, std::nullopt},
        {"DigitsText", "\"prepTimeMinutes\": \"20\"", 20, std::nullopt, std::nullopt},
        {"WordsAroundTheNumber", "\"prepTimeMinutes\": \"about 20 min\"", std::nullopt, std::nullopt, std::nullopt},
        {"BeyondIntRange", "\"prepTimeMinutes\": 1e12", std::nullopt, std::nullopt, std::nullopt},
        {"MainDish", "\"course\": \"Main Dish\"", std::nullopt, u"main"_qs, std::nullopt},
        {"CategoryNameAsCourseKeptAsGiven", "\"course\": \"Soup\"", std::nullopt, u"Soup"_qs, std::nullopt},
        {"BlankCourse", "\"course\": \"  \"", std::nullopt, std::nullopt, std::nullopt},
        {"RatingFive", "\"rating\": 5", std::nullopt, std::nullopt, 5},
        {"RatingAboveFive", "\"rating\": 9", std::nullopt, std::nullopt, std::nullopt},
        {"NegativeRating", "\"rating\": -1", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a QByteArray makes each plus a concatenation. The first case becomes
        // {"title": "T", "prepTimeMinutes": 12.5, "ingredients": ...}.
        const QByteArray answer = QByteArray("{\"title\": \"T\", ") + c.members + ", " IMPORT_LISTS "}";
        const Recipe row = recipe(importIds(answer.constData()).value(0));
        EXPECT_EQ(row.prepTimeMinutes, c.prep);
        EXPECT_EQ(row.courseId, c.course);
        EXPECT_EQ(row.rating, c.rating);
    }
}

// Ingredient notes are trimmed and step notes are not, so the same padded header mark makes a
// header in one list and plain notes in the other.
TEST_F(AssistantImport, WritesIngredientAndStepRowsInOrder)
{
    const QString id = importIds(R"({"title": "Pie", "ingredients": [
        {"amount": null, "unit": null, "name": " For the crust ", "notes": " __header__ "},
        {"amount": 2, "unit": " cups ", "name": "flour", "notes": "sifted"},
        {"amount": "   ", "name": "salt", "notes": 3}],
      "steps": [
        {"instruction": "For the crust", "notes": "__header__", "durationMinutes": 4},
        {"instruction": " Rub in the butter. ", "durationMinutes": "10 min", "notes": " __header__"},
        {"instruction": "Bake.", "durationMinutes": -5}]})").value(0);

    const QList<Ingredient> lines = ingredients(id);
    ASSERT_EQ(lines.size(), 3);
    // Row ids are the recipe id, "_ing_" and the position counted from zero. The link tests below
    // rely on this form to name the line they expect.
    EXPECT_EQ(lines[0].id, id + u"_ing_0"_qs);
    EXPECT_EQ(lines[0].name, u"For the crust"_qs);
    EXPECT_EQ(lines[0].notes, u"__header__"_qs);
    EXPECT_EQ(lines[0].amount, std::nullopt);
    EXPECT_EQ(lines[1].sortOrder, 1);
    EXPECT_EQ(lines[1].amount, u"2"_qs);
    EXPECT_EQ(lines[1].unit, u"cups"_qs);
    EXPECT_EQ(lines[1].notes, u"sifted"_qs);
    // An amount of nothing but spaces counts as none, just like the explicit null of the first
    // line.
    EXPECT_EQ(lines[2].amount, std::nullopt);
    EXPECT_EQ(lines[2].unit, std::nullopt);
    // A number is accepted as ingredient notes and stored as its text, whereas a number in step
    // notes fails the whole import.
    EXPECT_EQ(lines[2].notes, u"3"_qs);

    const QList<Step> method = steps(id);
    ASSERT_EQ(method.size(), 3);
    EXPECT_EQ(method[0].id, id + u"_step_0"_qs);
    EXPECT_EQ(method[0].notes, u"__header__"_qs);
    EXPECT_EQ(method[0].durationMinutes, 4) << "a header step keeps a duration given to it";
    EXPECT_EQ(method[1].instruction, u"Rub in the butter."_qs);
    // "10 min" is not a plain number, so the duration is dropped while the step itself is kept.
    EXPECT_EQ(method[1].durationMinutes, std::nullopt);
    EXPECT_EQ(method[1].notes, u" __header__"_qs) << "step notes are kept as given, so this is no header";
    EXPECT_EQ(method[2].sortOrder, 2);
    // A negative duration is dropped as well, as negative recipe times are.
    EXPECT_EQ(method[2].durationMinutes, std::nullopt);
    EXPECT_EQ(method[2].imagePath, std::nullopt);
}

TEST_F(AssistantImport, CutsAnIngredientNameLongerThanTheColumn)
{
    const QByteArray name(260, 'x');
    const QByteArray answer = "{\"title\": \"Long\", \"ingredients\": [{\"name\": \"" + name
        + "\"}], \"steps\": [{\"instruction\": \"Go.\"}]}";
    const QString id = importIds(answer.constData()).value(0);
    ASSERT_FALSE(id.isEmpty());
    // Of the 260 letters 197 stay and an ellipsis follows: 198 characters, or 200 bytes in UTF-8,
    // where the ellipsis takes three.
    EXPECT_EQ(ingredients(id).value(0).name, QString(197, u'x') + u8("…"));
}

TEST_F(AssistantImport, LinksTheSubRecipeThroughTheMainRecipesIngredient)
{
    // The first recipe of the set is the main one. Each key under "links" names one of its
    // ingredients, and the list holds the titles of the sub-recipes to link from there.
    const QStringList ids = importIds(R"({"recipes": [
        {"title": "Tart", "ingredients": [{"name": "Pastry Cream"}, {"name": "Berries"}], "steps": [{"instruction": "Fill."}]},
        {"title": "Pastry Cream", )" IMPORT_LISTS R"(}],
      "links": {"Pastry Cream": ["Pastry Cream"]}})");
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(links(ids[0]), QStringList{ids[0] + u"_ing_0 -> "_qs + ids[1] + u" x1"_qs});
    // The total shows that neither "Berries" nor the sub-recipe's own ingredient received a link.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipe_links")), 1);
}

TEST_F(AssistantImport, ResolvesLinksByExactTitleAndCaseFoldedIngredientName)
{
    // Set 1: key in other letter case links; key with spaces does not; the title of another
    // letter case links nothing. Set 2: two lines of one name, two recipes of one title, and a
    // sub-recipe from outside the set.
    const QStringList ids = importIds(R"([
      {"recipes": [
        {"title": "Main", "ingredients": [{"name": "Gravy"}, {"name": "Stuffing"}, {"name": "Rolls"}], )"
        R"("steps": [{"instruction": "Serve."}]},
        {"title": "Gravy", )" IMPORT_LISTS R"(},
        {"title": "Stuffing", )" IMPORT_LISTS R"(},
        {"title": "Rolls", )" IMPORT_LISTS R"(}],
       "links": {"GRAVY": ["Gravy"], " Stuffing ": ["Stuffing"], "Rolls": ["rolls"]}},
      {"title": "Sauce", )" IMPORT_LISTS R"(},
      {"recipes": [
        {"title": "Second", "ingredients": [{"name": "sauce"}, {"name": "Sauce"}], "steps": [{"instruction": "Go."}]},
        {"title": "Sauce", )" IMPORT_LISTS R"(}],
       "links": {"Sauce": ["Sauce", "Nowhere"], "Missing": ["Sauce"]}}])");
    // Ids run through the whole answer in order: 0 to 3 are the first set, 4 is the single
    // "Sauce", 5 and 6 are the second set.
    ASSERT_EQ(ids.size(), 7);
    EXPECT_EQ(links(ids[0]), QStringList{ids[0] + u"_ing_0 -> "_qs + ids[1] + u" x1"_qs});
    // The later "Sauce" (ids[6]) wins; only the first line named sauce gets the link.
    EXPECT_EQ(links(ids[5]), QStringList{ids[5] + u"_ing_0 -> "_qs + ids[6] + u" x1"_qs});
    // One link per set. "Nowhere" matches no recipe and "Missing" matches no ingredient; both are
    // passed over without failing the import.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipe_links")), 2);
}

TEST_F(AssistantImport, ALinkNamedTwiceIsOneRow)
{
    // Three mentions of the same pair: twice in the list under "Cream" and once more under
    // "cream", which names the same ingredient because letter case is ignored.
    const QStringList ids = importIds(R"({"recipes": [
        {"title": "Main", "ingredients": [{"name": "Cream"}], "steps": [{"instruction": "Go."}]},
        {"title": "Cream", )" IMPORT_LISTS R"(}], "links": {"Cream": ["Cream", "Cream"], "cream": ["Cream"]}})");
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(links(ids[0]).size(), 1);
}

TEST_F(AssistantImport, ASetsMainTitleMeansTheLastRecipeOfThatTitle)
{
    // The main recipe is found again by its title across the whole answer, so "Main" means ids[2],
    // not the set's own ids[0]. Its only line is "Other", so the link finds no ingredient and is
    // dropped.
    const QStringList ids = importIds(R"([{"recipes": [
        {"title": "Main", "ingredients": [{"name": "Cream"}], "steps": [{"instruction": "Go."}]},
        {"title": "Cream", )" IMPORT_LISTS R"(}], "links": {"Cream": ["Cream"]}},
      {"title": "Main", "ingredients": [{"name": "Other"}], "steps": [{"instruction": "Go."}]}])");
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipe_links")), 0)
        << "the later Main has no line named Cream";
}

// An answer whose linked set named 100,000 ingredients took minutes to write: each name was
// looked for by walking every line of the main recipe.
TEST_F(AssistantImport, ALinkedSetOfManyNamesWritesInTimeGrowingWithItsSize)
{
    // Walking the lines for each name would take up to 5,000 x 100,000, or 500 million,
    // comparisons; the numbers are chosen so that this cannot pass the time limit.
    constexpr int lines = 5'000;
    constexpr int names = 100'000;
    QByteArray answer = R"({"recipes": [{"title": "Main", "steps": [{"instruction": "Go."}], "ingredients": [)";
    for (int i = 0; i < lines; ++i)
        answer += (i > 0 ? R"(,{"name": "Line )" : R"({"name": "Line )") + QByteArray::number(i) + "\"}";
    answer += R"(]}, {"title": "Sub", )" IMPORT_LISTS R"(}], "links": {)";
    // These names match no line and have empty lists, so they cost lookups without adding links.
    // Each ends in a comma, which is why a real entry has to follow.
    for (int i = 0; i < names; ++i)
        answer += R"("no such line )" + QByteArray::number(i) + R"(": [], )";
    answer += R"("LINE )" + QByteArray::number(lines - 1) + R"(": ["Sub"]}})";

    QElapsedTimer clock;
    // Started after the answer is built, so only the import and the wait for it are timed. The
    // local name hides the fixture's clock() in this test.
    clock.start();
    const QStringList ids = importIds(answer.constData());
    // A bound for slow machines: writing the lines takes a few tenths of a second, the old walk minutes.
    EXPECT_LT(clock.elapsed(), 10000 * test::kSlowdown);
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(links(ids[0]), QStringList{ids[0] + u"_ing_"_qs + QString::number(lines - 1) + u" -> "_qs + ids[1] + u" x1"_qs});
}

// A kind error in the third recipe used to leave the first two and half of the third behind.
TEST_F(AssistantImport, KindErrorAnywhereLeavesTheLibraryAsItWas)
{
    // Existing rows make the comparison stronger: an import that removed or changed something
    // would show, not just one that added rows.
    addRecipe(QStringLiteral("kept"), QStringLiteral("Kept"));
    addIngredient(QStringLiteral("kept"), 0, QStringLiteral("salt"));
    const QStringList before = libraryDump(m_t.raw());

    struct Case {
        const char* name;
        // A complete JSON object, placed as the third recipe after two good ones.
        const char* third;
        const char* links;
        // The exact message expected. Recipes, ingredients and steps are counted from 1 in it, so
        // the third recipe is "Recipe #3".
        const char* error;
    };
    // The cases put the fault at different depths: the recipe itself, a list, an element of a
    // list, a member of an element and, last, the links of a set whose recipes are all good.
    const QList<Case> cases = {
        {"InstructionNotAText", R"({"title": "C", "ingredients": [{"name": "x"}], "steps": [{"instruction": 5}]})", "{}",
            R"(Step #1 of Recipe #3's "instruction" must be a text, not a number)"},
        {"StepNotesNotAText", R"({"title": "C", "ingredients": [{"name": "x"}], "steps": [{"instruction": "a", "notes": 1}]})",
            "{}", R"(Step #1 of Recipe #3's "notes" must be a text or null, not a number)"},
        {"StepNotAnObject", R"({"title": "C", "ingredients": [{"name": "x"}], "steps": [{"instruction": "a"}, null]})", "{}",
            "Step #2 of Recipe #3 must be an object, not null"},
        {"IngredientsNotAList", R"({"title": "C", "ingredients": {}, "steps": []})", "{}",
            R"(Recipe #3's "ingredients" must be a list, not an object)"},
        {"ElementNotAnObject", R"({"title": "C", "ingredients": ["salt"], "steps": []})", "{}",
            "Ingredient #1 of Recipe #3 must be an object, not a text"},
        {"TitleNotAText", R"({"title": ["C"], "ingredients": [], "steps": []})", "{}",
            R"(Recipe #3's "title" must be a text, not a list)"},
        {"NameMissing", R"({"title": "C", "ingredients": [{"name": "x"}, {"amount": "1"}], "steps": []})", "{}",
            R"(Ingredient #2 of Recipe #3's "name" must be a text, not missing)"},
        {"LinkTitleNotAText", R"({"title": "C", )" IMPORT_LISTS "}", R"({"salt": [7]})",
            R"(A sub-recipe title in the links of "salt" must be a text, not a number)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Recipes A and B are valid and come first, so an import that wrote while it read would
        // already have stored them when it reached the fault.
        const QByteArray answer = QByteArray(R"({"recipes": [{"title": "A", )" IMPORT_LISTS R"(}, {"title": "B", )" IMPORT_LISTS
                                      "}, ")
            + c.third + "], \"links\": " + c.links + "}";
        const AssistantImportResult result = import(answer.constData());
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, u8(c.error));
        EXPECT_TRUE(result.recipeIds.isEmpty());
        // All cases share the dump taken before the first one, so rows left by one case would fail
        // the later ones too.
        EXPECT_EQ(libraryDump(m_t.raw()), before);
    }
}

TEST_F(AssistantImport, RefusedStatementLeavesTheLibraryAsItWas)
{
    addRecipe(QStringLiteral("kept"), QStringLiteral("Kept"));
    const QStringList before = libraryDump(m_t.raw());
    // Only the third recipe's step is refused, after A and B have been accepted. ABORT undoes just
    // the failing statement and leaves the transaction open, so the earlier rows go away only if
    // the import itself rolls back.
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER no_third BEFORE INSERT ON steps WHEN NEW.instruction = 'Boom.' "
                                  "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    const AssistantImportResult result = import(R"([{"title": "A", )" IMPORT_LISTS R"(}, {"title": "B", )" IMPORT_LISTS R"(},
        {"title": "C", "ingredients": [{"name": "x"}], "steps": [{"instruction": "Boom."}]}])");
    // The database's own message must come through in the error, whatever text surrounds it.
    EXPECT_TRUE(result.error.contains(u"disk says no"_qs)) << result.error.toStdString();
    EXPECT_TRUE(result.recipeIds.isEmpty());
    EXPECT_EQ(libraryDump(m_t.raw()), before);

    // With the fault gone the same answer goes in once.
    m_t.raw().exec(QStringLiteral("DROP TRIGGER no_third"));
    // This answer holds just the two recipes A and B, without the step the trigger looked for.
    EXPECT_EQ(import(R"([{"title": "A", )" IMPORT_LISTS R"(}, {"title": "B", )" IMPORT_LISTS "}]").recipeIds.size(), 2);
    // Two rows in all: had the refused import left A and B behind, there would be four.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id LIKE 'ai_%'")), 2);
}

TEST_F(AssistantImport, UnreadableAnswerWritesNothing)
{
    const QStringList before = libraryDump(m_t.raw());
    // The first answer is cut off and is not JSON at all; the second is well-formed JSON whose
    // title has the wrong kind.
    for (const char* answer : {"{\"title\": ", "{\"recipes\": [{\"title\": 1}], \"links\": {}}"}) {
        SCOPED_TRACE(answer);
        const AssistantImportResult result = import(answer);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(libraryDump(m_t.raw()), before);
    }
}

TEST_F(AssistantImport, TheWholeAnswerIsAnnouncedOnceAfterCommit)
{
    QList<QSet<QString>> notices;
    QObject::connect(&db(), &AppDatabase::tablesChanged, &db(), [&](const QSet<QString>& t) { notices.append(t); });
    // Lets notices still on their way from the setup arrive, so that they can be cleared and not
    // counted as the import's.
    settle();
    notices.clear();
    const QStringList ids = importIds(R"({"recipes": [
        {"title": "Main", "ingredients": [{"name": "Cream"}], "steps": [{"instruction": "Go."}]},
        {"title": "Cream", )" IMPORT_LISTS R"(}], "links": {"Cream": ["Cream"]}})");
    // Waiting before the count also gives a surplus second notice time to arrive and fail the
    // test.
    settle();
    ASSERT_EQ(notices.size(), 1);
    // One notice names all four tables together. The links table belongs in it because this answer
    // does write a link.
    EXPECT_EQ(notices[0], (QSet<QString>{u"recipes"_qs, u"ingredients"_qs, u"steps"_qs, u"recipe_links"_qs}));
}

// A week of batch cooking asked of the assistant at once: a long answer, decoded while the
// window keeps drawing.
TEST_F(AssistantImport, ALongAnswerIsReadWhileTheWindowKeepsDrawing)
{
    constexpr int kRecipes = 2000;
    QStringList recipes;
    for (int r = 0; r < kRecipes; ++r) {
        QStringList lines;
        // Both marks in the line are %1, so one arg call fills in the amount and the number in the
        // name: the first line is 1 cup of "ingredient 1".
        for (int i = 0; i < 15; ++i)
            lines << QStringLiteral(R"({"amount": "%1", "unit": "cup", "name": "ingredient %1", "notes": "finely chopped"})").arg(i + 1);
        QStringList method;
        for (int i = 0; i < 10; ++i)
            method << QStringLiteral(R"({"instruction": "Stir the pot gently over a low heat and taste for salt, step %1.", "durationMinutes": 5})")
                          .arg(i + 1);
        // The title number goes in first. The two lists then go in through a single call, which
        // replaces both marks in one pass and does not search the inserted text for further marks.
        recipes << QStringLiteral(R"({"title": "Batch Soup %1", "description": "Freezes well.", "servings": 4, "ingredients": [%2], "steps": [%3]})")
                       .arg(r).arg(lines.join(u", "_qs), method.join(u", "_qs));
    }
    // The list is wrapped in a Markdown code fence, so the import has to find the JSON inside it.
    const QString answer = u"```json\n["_qs + recipes.join(u",\n"_qs) + u"]\n```"_qs;
    // Guards the test itself: if the recipes above were shortened, the answer might be too small
    // to hold up the event loop at all.
    ASSERT_GT(answer.size(), 3'000'000);

    // Made after the answer is built and stopped as soon as the import ends, so neither the long
    // string work above nor the reads below count as gaps.
    EventLoopGapMeter meter;
    // Calls the service directly because the answer is already a QString, while the fixture's
    // helper takes UTF-8 text.
    const AssistantImportResult result = await(AiImportService::importAllFromJson(answer, db(), QStringLiteral("starter")));
    const double longestGapMs = meter.stop();

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.recipeIds.size(), kRecipes);
    // Recipes are numbered from 0, so the last of 2,000 is 1999; finding it under the last id
    // shows that the order held over the whole answer.
    EXPECT_EQ(recipe(result.recipeIds.last()).title, u"Batch Soup 1999"_qs);
    EXPECT_EQ(ingredients(result.recipeIds.first()).size(), 15);
    // The limit is on the longest single gap, not on the total time: the import may take long as
    // long as it keeps giving the event loop its turn.
    EXPECT_LT(longestGapMs, 50.0 * test::kSlowdown) << "the UI thread stood still for " << longestGapMs << " ms";
}

} // namespace assistant_import_tests

#undef IMPORT_LISTS
