// Duplicating a recipe over a real file: what the copy keeps and drops, its title and
// cookbook, child and link ids, ids made in one millisecond, and a copy that fails half-way.
#include "database/recipe_dao_fixture.h"

#include "support/param_name.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Copies recipes through the DAO and reads back what was stored. addSource() builds a source with
// both the fields a copy keeps and those it drops filled in, addLink() hangs links on its lines,
// and recipe() fetches a row by id. A given newId makes child ids predictable, as in copy_ing_0,
// and the link checks rest on that numbering. The title rules run as a parameter table on a
// derived fixture, and triggers or taken ids provoke failures, after which counts must show that
// nothing was added.
class RecipeDuplicate : public RecipeDaoTest {
protected:
    // Fills the flags, the view time, the tag and the server pictures too: left unset, they would
    // be missing from the copy anyway, and the checks that it drops them would prove nothing.
    void addSource()
    {
        addRecipe(QStringLiteral("src"), QStringLiteral("Pizza"), [](RecipesCompanion& r) {
            r.description = std::optional(QStringLiteral("Thin"));
            r.servings = std::optional(QStringLiteral("2"));
            r.prepTimeMinutes = std::optional<qint64>(15);
            r.cookTimeMinutes = std::optional<qint64>(10);
            r.sourceUrl = std::optional(QStringLiteral("https://example.org/pizza"));
            r.imagePath = std::optional(QStringLiteral("/pics/pizza.jpg"));
            r.imageServerPath = std::optional(QStringLiteral("u1/pizza.jpg"));
            r.courseId = std::optional(QStringLiteral("main"));
            r.categoryId = std::optional(QStringLiteral("cat_a,cat_b"));
            r.rating = std::optional<qint64>(5);
            r.notes = std::optional(QStringLiteral("Hot oven"));
            r.nutritionJson = std::optional(QStringLiteral("{\"calories\":800}"));
            r.isFavorite = true;
            r.isPinned = true;
            r.lastViewedAt = std::optional(QDateTime::fromSecsSinceEpoch(900));
        });
        // Stored out of order, so positions come from sort order, not from insertion.
        for (const auto& [id, sort, name, notes] : {std::tuple{"src_b", 5, "Cheese", ""},
                 std::tuple{"src_a", 2, "Dough", "__header__"}, std::tuple{"src_c", 7, "Basil", ""}}) {
            auto row = IngredientsCompanion::insert(QString::fromLatin1(id), QStringLiteral("src"), sort,
                QString::fromLatin1(name));
            if (*notes)
                row.notes = std::optional(QString::fromLatin1(notes));
            await(db().insert(row));
        }
        addStep(QStringLiteral("src"), 0, QStringLiteral("Prepare"), QStringLiteral("__header__"));
        // The id does not follow the numbered pattern, so copy_step_1 in the copy can only come
        // from the step's position, not from this id.
        auto step = StepsCompanion::insert(QStringLiteral("src_step_x"), QStringLiteral("src"), 1,
            QStringLiteral("Bake"));
        step.durationMinutes = std::optional<qint64>(10);
        step.imagePath = std::optional(QStringLiteral("/pics/bake.jpg"));
        step.imageServerPath = std::optional(QStringLiteral("u1/bake.jpg"));
        await(db().insert(step));
        m_t.raw().exec(QStringLiteral("INSERT INTO recipe_tags VALUES ('src', 'tag_vegan')"));
    }
    // Writes the link row directly, so a test may name a line or a recipe that was never added, as
    // src_removed, dough and pesto are.
    void addLink(const QString& ingredient, const QString& linked, double scale, qint64 sortOrder)
    {
        auto link = RecipeLinksCompanion::insert(QStringLiteral("src"), ingredient, linked);
        link.scale = scale;
        link.sortOrder = sortOrder;
        await(db().insert(link));
    }
    Recipe recipe(const QString& id)
    {
        const auto found = await(dao().getRecipeById(id));
        // A non-fatal check, since the fatal ASSERT macros need a function returning void; on a
        // miss the caller goes on with a default Recipe and its own checks.
        EXPECT_TRUE(found.has_value()) << id.toStdString();
        return found.value_or(Recipe{});
    }
};

TEST_F(RecipeDuplicate, TheCopyKeepsTheContentButNotFlagsTagsViewsOrServerPicture)
{
    addSource();
    const QString id = await(dao().duplicateRecipe(QStringLiteral("src"), {.newId = QStringLiteral("copy")}));
    EXPECT_EQ(id, QStringLiteral("copy"));

    // Read after the copy was made, so the later check on the source's favorite flag sees its
    // state after the write.
    const Recipe source = recipe(QStringLiteral("src"));
    const Recipe copy = recipe(QStringLiteral("copy"));
    EXPECT_EQ(copy.title, QStringLiteral("Pizza (Copy)"));
    EXPECT_EQ(copy.cookbookId, source.cookbookId);
    EXPECT_EQ(copy.description, source.description);
    EXPECT_EQ(copy.servings, source.servings);
    EXPECT_EQ(copy.prepTimeMinutes, source.prepTimeMinutes);
    EXPECT_EQ(copy.cookTimeMinutes, source.cookTimeMinutes);
    EXPECT_EQ(copy.sourceUrl, source.sourceUrl);
    EXPECT_EQ(copy.imagePath, source.imagePath);
    EXPECT_EQ(copy.courseId, source.courseId);
    EXPECT_EQ(copy.categoryId, source.categoryId);
    EXPECT_EQ(copy.rating, source.rating);
    EXPECT_EQ(copy.notes, source.notes);
    EXPECT_EQ(copy.nutritionJson, source.nutritionJson);
    EXPECT_FALSE(copy.isFavorite);
    EXPECT_FALSE(copy.isPinned);
    // The local picture path is kept, but the path on the server is not, for the recipe here and
    // for its step below.
    EXPECT_FALSE(copy.imageServerPath.has_value());
    EXPECT_FALSE(copy.lastViewedAt.has_value());
    EXPECT_FALSE(copy.deletedAt.has_value());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipe_tags WHERE recipe_id = 'copy'")), 0);

    const QList<Ingredient> ingredients = await(dao().getIngredientsForRecipe(QStringLiteral("copy")));
    ASSERT_EQ(ingredients.size(), 3);
    // Ids count places from 0 while the sort values stay as stored: 2, 5 and 7 give copy_ing_0
    // (Dough), copy_ing_1 (Cheese) and copy_ing_2 (Basil).
    const QStringList ids{ingredients[0].id, ingredients[1].id, ingredients[2].id};
    EXPECT_EQ(ids, (QStringList{QStringLiteral("copy_ing_0"), QStringLiteral("copy_ing_1"), QStringLiteral("copy_ing_2")}));
    EXPECT_EQ(ingredients[0].name, QStringLiteral("Dough"));
    EXPECT_EQ(ingredients[0].sortOrder, 2);
    EXPECT_EQ(ingredients[0].notes, QStringLiteral("__header__"));
    EXPECT_EQ(ingredients[2].name, QStringLiteral("Basil"));
    EXPECT_EQ(ingredients[2].sortOrder, 7);

    const QList<Step> steps = await(dao().getStepsForRecipe(QStringLiteral("copy")));
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0].id, QStringLiteral("copy_step_0"));
    EXPECT_EQ(steps[0].notes, QStringLiteral("__header__"));
    EXPECT_EQ(steps[1].id, QStringLiteral("copy_step_1"));
    EXPECT_EQ(steps[1].durationMinutes, 10);
    EXPECT_EQ(steps[1].imagePath, QStringLiteral("/pics/bake.jpg"));
    EXPECT_FALSE(steps[1].imageServerPath.has_value());

    // The source is untouched.
    EXPECT_TRUE(source.isFavorite);
    EXPECT_EQ(await(dao().getIngredientsForRecipe(QStringLiteral("src"))).size(), 3);
}

struct TitleCase {
    const char* name;
    std::optional<const char*> target;
    const char* cookbook;
    const char* title;
};

// Naming the source's own cookbook must give the same as naming none; it is where the copy lands
// that decides about the mark, not whether a target was given.
const TitleCase k_titleCases[] = {
    {"NoTargetStaysBesideTheSource", std::nullopt, "starter", "Pizza (Copy)"},
    {"OwnCookbookAsTarget", "starter", "starter", "Pizza (Copy)"},
    {"AnotherCookbookKeepsTheTitle", "cb_other", "cb_other", "Pizza"},
};

// Adds GetParam() in a class of its own, so the plain tests on RecipeDuplicate need no parameter.
class DuplicateTitle : public RecipeDuplicate, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(DuplicateTitle, OnlyACopyBesideTheSourceIsMarkedAsCopy)
{
    const TitleCase& c = GetParam();
    addRecipe(QStringLiteral("src"), QStringLiteral("Pizza"));
    DuplicateOptions options{.newId = QStringLiteral("copy")};
    if (c.target)
        options.targetCookbookId = QString::fromLatin1(*c.target);
    await(dao().duplicateRecipe(QStringLiteral("src"), options));
    const Recipe copy = recipe(QStringLiteral("copy"));
    EXPECT_EQ(copy.title, QString::fromLatin1(c.title));
    EXPECT_EQ(copy.cookbookId, QString::fromLatin1(c.cookbook));
}

INSTANTIATE_TEST_SUITE_P(Targets, DuplicateTitle, ::testing::ValuesIn(k_titleCases), ParamName());

TEST_F(RecipeDuplicate, AMissingOrTrashedSourceFailsWithRecipeNotFoundAndWritesNothing)
{
    addRecipe(QStringLiteral("gone"), {}, trashedAt(100));
    addIngredient(QStringLiteral("gone"), 0, QStringLiteral("Salt"));
    // A trashed recipe must fail just as one that never existed. Both attempts can ask for the id
    // copy because neither may store it.
    for (const char* id : {"gone", "missing"}) {
        SCOPED_TRACE(id);
        try {
            await(dao().duplicateRecipe(QString::fromLatin1(id), {.newId = QStringLiteral("copy")}));
            ADD_FAILURE() << "the copy was made";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Recipe not found"));
            EXPECT_EQ(error.kind(), DatabaseError::Kind::NotFound);
        }
    }
    EXPECT_EQ(m_t.raw().count(QStringLiteral("recipes")), 1);
    EXPECT_EQ(m_t.raw().count(QStringLiteral("ingredients")), 1);
}

// A link is carried over by exchanging its line id for that of the copied line: src_a becomes
// copy_ing_0 and src_c becomes copy_ing_2. src_removed has no copied line, so its link is dropped
// and four links yield three.
TEST_F(RecipeDuplicate, LinksFollowTheCopiedIngredientsOnly)
{
    addSource();
    addRecipe(QStringLiteral("sauce"), {}, trashedAt(100));
    addLink(QStringLiteral("src_a"), QStringLiteral("dough"), 0.5, 0);
    addLink(QStringLiteral("src_a"), QStringLiteral("sauce"), 2.0, 1);
    addLink(QStringLiteral("src_c"), QStringLiteral("pesto"), 0.25, 0);
    addLink(QStringLiteral("src_removed"), QStringLiteral("dough"), 1.0, 0); // its line is gone

    await(dao().duplicateRecipe(QStringLiteral("src"), {.newId = QStringLiteral("copy")}));
    const auto rows = m_t.raw().rows(QStringLiteral("SELECT ingredient_id, linked_recipe_id, scale, sort_order "
                                                    "FROM recipe_links WHERE source_recipe_id = 'copy' "
                                                    "ORDER BY ingredient_id, sort_order"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QVariantList{QStringLiteral("copy_ing_0"), QStringLiteral("dough"), 0.5, qint64(0)}));
    // A link to a trashed recipe is copied too: restoring the sub-recipe brings it back.
    EXPECT_EQ(rows[1], (QVariantList{QStringLiteral("copy_ing_0"), QStringLiteral("sauce"), 2.0, qint64(1)}));
    EXPECT_EQ(rows[2], (QVariantList{QStringLiteral("copy_ing_2"), QStringLiteral("pesto"), 0.25, qint64(0)}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipe_links WHERE source_recipe_id = 'src'")), 4);
}

// Without a given id the copy is named after the clock, and a name in use moves on to the next
// number. With the clock at 1000 and recipe_1000 taken, the three copies become recipe_1001,
// recipe_1002 and recipe_1003.
TEST_F(RecipeDuplicate, CopiesMadeInOneMillisecondGetDistinctIds)
{
    addRecipe(QStringLiteral("src"), QStringLiteral("Pizza"));
    addIngredient(QStringLiteral("src"), 0, QStringLiteral("Dough"));
    const qint64 ms = clock().nowMs(); // the clock stands still for the whole test
    // An earlier recipe already holds the first id of this millisecond.
    addRecipe(QStringLiteral("recipe_%1").arg(ms));

    const RecipeDao recipes = dao();
    // Both tasks are made before either is awaited, so the second copy is asked for without
    // waiting for the first to finish.
    auto first = recipes.duplicateRecipe(QStringLiteral("src"));
    auto second = recipes.duplicateRecipe(QStringLiteral("src"));
    const QString a = await(std::move(first));
    const QString b = await(std::move(second));
    const QString c = await(recipes.duplicateRecipe(QStringLiteral("src")));
    const QStringList made{a, b, c};
    EXPECT_EQ(made, (QStringList{QStringLiteral("recipe_%1").arg(ms + 1), QStringLiteral("recipe_%1").arg(ms + 2),
                        QStringLiteral("recipe_%1").arg(ms + 3)}));
    for (const QString& id : made) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(recipe(id).title, QStringLiteral("Pizza (Copy)"));
        ASSERT_EQ(await(dao().getIngredientsForRecipe(id)).size(), 1);
        EXPECT_EQ(await(dao().getIngredientsForRecipe(id)).front().id, id + QStringLiteral("_ing_0"));
    }
}

TEST_F(RecipeDuplicate, AGivenIdThatIsTakenFailsOnTheKeyAndWritesNothing)
{
    addRecipe(QStringLiteral("src"), QStringLiteral("Pizza"));
    addIngredient(QStringLiteral("src"), 0, QStringLiteral("Dough"));
    addRecipe(QStringLiteral("taken"), QStringLiteral("Other"));
    // A given id is taken literally: unlike a generated one it does not move on to a free value,
    // so the insert runs into the existing key.
    const QString error =
        errorOf(dao().duplicateRecipe(QStringLiteral("src"), {.newId = QStringLiteral("taken")}));
    EXPECT_TRUE(error.contains(QStringLiteral("UNIQUE constraint failed"))) << error.toStdString();
    EXPECT_EQ(recipe(QStringLiteral("taken")).title, QStringLiteral("Other"));
    // Just the source's dough line; no line was stored for the failed copy.
    EXPECT_EQ(m_t.raw().count(QStringLiteral("ingredients")), 1);
}

TEST_F(RecipeDuplicate, ACopyThatFailsHalfWayLeavesNoPartOfIt)
{
    addSource();
    addLink(QStringLiteral("src_a"), QStringLiteral("dough"), 0.5, 0);
    // The source has two steps, so copying it is bound to hit this trigger, which aborts the
    // insert of a step for the copy.
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER no_steps BEFORE INSERT ON steps WHEN new.recipe_id = 'copy' "
                                  "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    StreamRecorder list(dao().watchRecipesForCookbook(QStringLiteral("starter")));
    // The first list must have arrived before the copy starts; otherwise the count of one at the
    // end could not show that the failed copy sent none.
    ASSERT_TRUE(list.waitFor(1));

    const QString error = errorOf(dao().duplicateRecipe(QStringLiteral("src"), {.newId = QStringLiteral("copy")}));
    EXPECT_TRUE(error.contains(QStringLiteral("disk is full"))) << error.toStdString();
    const QString copyRows = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM recipes WHERE id = 'copy') + (SELECT COUNT(*) FROM ingredients "
        "WHERE recipe_id = 'copy') + (SELECT COUNT(*) FROM recipe_links WHERE source_recipe_id = 'copy')");
    // Counts cannot be negative, so a sum of zero means all three tables are free of the copy.
    EXPECT_EQ(scalar(copyRows), 0);
    settle();
    // Still the one list from before: a write that was rolled back must not wake the watcher.
    EXPECT_EQ(list.values().size(), 1);
}

} // namespace
