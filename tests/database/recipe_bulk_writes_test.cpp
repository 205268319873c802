// The bulk writes over a real file: the one-query link check against the walk it replaces, alone
// and inside a write, a write failing half-way leaving every row as it was, the locked-cookbook
// refusal, copies made within one millisecond, one change notice per action, and ids of any
// spelling.
#include "database/recipe_dao_fixture.h"

#include "database/recipe_bulk_writes.h"

#include <QSignalSpy>

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Checks bulk recipe writes by their effect on the stored rows. SetUp fills the tables, a test
// runs an operation through writes(), and the outcome is compared with an independent reading:
// walk() for link answers, recipeRows() for whole-row snapshots, or counts in raw SQL. Triggers
// that abort on a chosen row make a write fail midway. Tests that count change notices call
// settle() before the spy starts and again before reading it, so that notices of earlier writes
// stay out of the count.
class RecipeBulkWriting : public RecipeDaoTest {
protected:
    void SetUp() override
    {
        RecipeDaoTest::SetUp();
        for (const char* id : {"r1", "r2", "r3", "r4", "sub", "gone"}) {
            addRecipe(QString::fromLatin1(id), {}, {}, QStringLiteral("starter"));
            addIngredient(QString::fromLatin1(id), 0, QStringLiteral("flour"));
        }
        await(dao().moveToTrash(QStringLiteral("gone")));
        await(dao().addIngredientRecipeLink(QStringLiteral("r2"), QStringLiteral("r2_ing_0"), QStringLiteral("sub")));
        // r4 links only to a trashed recipe, so it must count as unlinked, while r2 links to the
        // live sub. Later counts on recipe_links start from these two links.
        await(dao().addIngredientRecipeLink(QStringLiteral("r4"), QStringLiteral("r4_ing_0"), QStringLiteral("gone")));
    }

    quillmere::RecipeBulkWrites writes() { return quillmere::RecipeBulkWrites(db()); }

    // The walk the one query replaces: the first recipe with a live linked sub-recipe answers.
    bool walk(const QStringList& ids)
    {
        for (const QString& id : ids) {
            if (!await(dao().getLinkedRecipes(id)).isEmpty())
                return true;
        }
        return false;
    }

    QList<QVariantList> recipeRows()
    {
        // Takes all columns, so a change to any of them shows, and sorts by id so that two
        // snapshots compare row by row.
        return m_t.raw().rows(QStringLiteral("SELECT * FROM recipes ORDER BY id"));
    }
};

TEST_F(RecipeBulkWriting, LinkCheckGivesTheAnswerOfTheWalk)
{
    // The sets cover no ids, a link found first or last, a recipe that is only linked to (sub), an
    // unknown id, and trashed targets, which must not turn the answer to true.
    const QList<QStringList> sets = {{}, {"r1"}, {"r2"}, {"r1", "r3", "r2"}, {"r4"}, {"r1", "r4"}, {"sub", "r2"},
        {"missing"}, {"gone", "r4"}};
    for (const QStringList& ids : sets) {
        SCOPED_TRACE(ids.join(',').toStdString());
        EXPECT_EQ(await(writes().anyHasLinkedSubRecipes(ids)), walk(ids));
    }
    EXPECT_TRUE(await(writes().anyHasLinkedSubRecipes({"r1", "r2"})));
    EXPECT_FALSE(await(writes().anyHasLinkedSubRecipes({"r4"}))) << "a trashed sub-recipe is not offered";
}

// More links than the check reads before it asks over the ids instead: the same answers.
TEST_F(RecipeBulkWriting, LinkCheckOverManyLinksGivesTheAnswerOfTheWalk)
{
    // Every fifth recipe, m0, m5 up to m95, links to the trashed one: 20 dead links and 80 live
    // ones, on top of the two from SetUp.
    for (int i = 0; i < 100; ++i) {
        const QString id = QStringLiteral("m%1").arg(i);
        addRecipe(id, {}, {}, QStringLiteral("starter"));
        addIngredient(id, 0, QStringLiteral("flour"));
        await(dao().addIngredientRecipeLink(id, id + QStringLiteral("_ing_0"), i % 5 ? QStringLiteral("sub") : QStringLiteral("gone")));
    }
    // m0 and m5 have dead links, so {m0, m5, r4} gives false; 99 % 5 is 4, so m99 has a live link
    // and {r1, m99} gives true; r2 alone makes the last set true.
    const QList<QStringList> sets = {{"r1"}, {"m0"}, {"m1"}, {"r1", "m99"}, {"m0", "m5", "r4"}, {"r3", "m5", "r2"}};
    for (const QStringList& ids : sets) {
        SCOPED_TRACE(ids.join(',').toStdString());
        EXPECT_EQ(await(writes().anyHasLinkedSubRecipes(ids)), walk(ids));
    }
}

// The check inside the write answers as the check alone, writes only when it finds no link, and
// tells the caller the writes began before their result comes back, also ahead of a refusal or
// a failure.
TEST_F(RecipeBulkWriting, TheWriteThatChecksLinksFirstWritesOnlyWithoutThem)
{
    addRecipe(QStringLiteral("shared_1"), {}, {}, QStringLiteral("shared"));
    m_t.raw().exec(QStringLiteral(
        "CREATE TRIGGER stop_r3 BEFORE UPDATE ON recipes WHEN new.id = 'r3' BEGIN SELECT RAISE(ABORT, 'x'); END"));
    struct Case {
        QStringList ids;
        QSet<QString> locked;
        bool linked = false;
        bool refused = false;
        bool fails = false;
    };
    const QList<Case> cases = {
        {{"r1"}, {}},
        {{"r1", "r2"}, {}, true},
        {{"sub", "r2"}, {"shared"}, true},
        {{"r4"}, {}},
        {{"gone", "r4"}, {}},
        {{}, {}},
        {{"r1", "shared_1"}, {"shared"}, false, true},
        {{"r1", "r3"}, {}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids.join(',').toStdString());
        ASSERT_EQ(walk(c.ids), c.linked);
        const QList<QVariantList> before = recipeRows();
        // Moves time on, so a row stamped by the write could not equal its snapshot.
        clock().advanceMs(60000);
        RecipesCompanion fields;
        fields.courseId = std::optional(QStringLiteral("main"));
        QStringList events;
        // The callback and the code after the await append to the same list, so the order of the
        // two entries shows that the callback ran before the result arrived.
        auto write = writes().updateEachUnlessLinked(c.ids, fields, c.locked, [&events] { events << "writing"; });
        RecipeBulkWriteResult result;
        QString error;
        try {
            // On a throw, result keeps its default state, and the checks below expect linked and
            // refused to be false then.
            result = await(std::move(write));
        } catch (const DatabaseError& failure) {
            error = failure.message();
        }
        events << "result";
        EXPECT_EQ(!error.isEmpty(), c.fails) << error.toStdString();
        EXPECT_EQ(result.linked, c.linked);
        EXPECT_EQ(result.refused, c.refused);
        // A found link leaves only "result". Otherwise the callback runs even where no row
        // changes: for the empty list, the refusal and the abort at r3.
        EXPECT_EQ(events, c.linked ? QStringList{"result"} : (QStringList{"writing", "result"}));
        const bool wrote = !c.linked && !c.refused && !c.fails && !c.ids.isEmpty();
        EXPECT_EQ(recipeRows() != before, wrote);
        if (wrote) {
            // Joining gives, for example, IN ('gone','r4'), and both must be counted: a trashed
            // recipe in the list is written too.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE course_id = 'main' AND id IN ('%1')")
                                 .arg(c.ids.join(QStringLiteral("','")))),
                c.ids.size());
        }
        // Clears the course so that the next count sees only its own write. r3 is left out because
        // the trigger would abort this statement too; its course was never stored.
        m_t.raw().exec(QStringLiteral("UPDATE recipes SET course_id = NULL WHERE id <> 'r3'"));
    }
}

TEST_F(RecipeBulkWriting, AFailureHalfWayLeavesEveryRowAsItWas)
{
    m_t.raw().exec(QStringLiteral(
        "CREATE TRIGGER stop_r3 BEFORE UPDATE ON recipes WHEN new.id = 'r3' BEGIN SELECT RAISE(ABORT, 'x'); END"));
    const QList<QVariantList> before = recipeRows();
    clock().advanceMs(60000);
    RecipesCompanion fields;
    fields.courseId = std::optional(QStringLiteral("main"));
    // r1 and r2 come before the row that aborts. The locked set is empty, so a refusal cannot be
    // what keeps the rows unchanged.
    const QString error = errorOf(writes().updateEach({"r1", "r2", "r3", "r4"}, fields, {}));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(recipeRows(), before);
}

TEST_F(RecipeBulkWriting, AFailedCopyKeepsNoneOfTheCopies)
{
    // The condition counts rows before the insert: six recipes exist, so the first copy sees 6,
    // the second 7, and the third sees 8 and aborts.
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER stop_third BEFORE INSERT ON recipes "
                                  "WHEN (SELECT COUNT(*) FROM recipes) >= 8 BEGIN SELECT RAISE(ABORT, 'x'); END"));
    const qint64 recipes = m_t.raw().count(QStringLiteral("recipes"));
    const qint64 ingredients = m_t.raw().count(QStringLiteral("ingredients"));
    EXPECT_FALSE(errorOf(writes().duplicateEach({"r1", "r2", "r3"}, QStringLiteral("starter"))).isEmpty());
    EXPECT_EQ(m_t.raw().count(QStringLiteral("recipes")), recipes);
    EXPECT_EQ(m_t.raw().count(QStringLiteral("ingredients")), ingredients);
    // Only the two links of SetUp remain; the copy of r2 would have brought a third.
    EXPECT_EQ(m_t.raw().count(QStringLiteral("recipe_links")), 2);
}

TEST_F(RecipeBulkWriting, ALockedCookbookRefusesTheWholeWrite)
{
    addRecipe(QStringLiteral("shared_1"), {}, {}, QStringLiteral("shared"));
    const QList<QVariantList> before = recipeRows();
    RecipesCompanion fields;
    fields.isFavorite = true;
    const RecipeBulkWriteResult refused = await(writes().updateEach({"r1", "shared_1"}, fields, {"shared"}));
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(recipeRows(), before);
    EXPECT_TRUE(await(writes().anyInCookbooks({"r1", "shared_1"}, {"shared"})));
    EXPECT_FALSE(await(writes().anyInCookbooks({"r1", "r2"}, {"shared"})));

    const RecipeBulkWriteResult written = await(writes().updateEach({"r1", "r2"}, fields, {"shared"}));
    EXPECT_FALSE(written.refused);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE is_favorite = 1")), 2);
}

TEST_F(RecipeBulkWriting, CopiesInOneMillisecondGetDistinctIdsAndOneNotice)
{
    settle();
    QSignalSpy notices(&db(), &AppDatabase::tablesChanged);
    const RecipeBulkWriteResult copies = await(writes().duplicateEach({"r1", "r2", "r3"}, QStringLiteral("starter")));
    ASSERT_EQ(copies.copyIds.size(), 3);
    EXPECT_EQ(QSet<QString>(copies.copyIds.cbegin(), copies.copyIds.cend()).size(), 3);
    for (const QString& id : copies.copyIds)
        EXPECT_TRUE(id.startsWith(QStringLiteral("recipe_"))) << id.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE title = 'r2 (Copy)'")), 1);
    // One link from r2 and one from its copy; the link of r4 points at gone and does not count.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipe_links WHERE linked_recipe_id = 'sub'")), 2);
    settle();
    EXPECT_EQ(notices.size(), 1);
}

// The ids travel as a JSON array the writes spell themselves: whatever an id holds, the array
// must name exactly the recipes given.
TEST_F(RecipeBulkWriting, IdsOfAnySpellingReachExactlyTheirRecipes)
{
    // The last id is the telling one: put unescaped between quotes, ]","r1 would read as the two
    // ids ] and r1, and r1 would be written.
    const QStringList odd = {QStringLiteral("say \"hi\""), QStringLiteral("back\\slash"), QStringLiteral("tab\there"),
        QStringLiteral("line\nbreak"), QStringLiteral("50%_off"), QStringLiteral("crème brûlée"), QStringLiteral("]\",\"r1")};
    for (const QString& id : odd)
        addRecipe(id, {}, {}, QStringLiteral("shared"));
    settle();
    QSignalSpy notices(&db(), &AppDatabase::tablesChanged);
    RecipesCompanion fields;
    fields.isFavorite = true;
    EXPECT_FALSE(await(writes().updateEach(odd, fields, {})).refused);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE is_favorite = 1 AND cookbook_id = 'shared'")),
        odd.size());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE is_favorite = 1")), odd.size())
        << "no recipe outside the list is written";
    settle();
    EXPECT_EQ(notices.size(), 1);
    for (const QString& id : odd) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(await(writes().anyInCookbooks({id}, {QStringLiteral("shared")})));
        // r1 lies outside the locked cookbook, so only the odd id can cause the refusal; it must
        // therefore be matched exactly.
        EXPECT_TRUE(await(writes().updateEach({QStringLiteral("r1"), id}, fields, {QStringLiteral("shared")})).refused);
    }
}

} // namespace
