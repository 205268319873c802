// MealPlanDao over a real file: the half-open day and range reads with their recipes, the
// inclusive per-day counts, the one-aspect updates and the tombstones of deletions, including a
// week across a daylight-saving change.
#include <gtest/gtest.h>

#include "database/meal_plan_dao.h"
#include "support/journal_rows.h"
#include "support/scoped_local_zone.h"
#include "support/test_database.h"
#include "utils/calendar_range.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Builds the instant in the local zone in force, so a test that depends on a zone must set up its
// ScopedLocalZone before the first call. Without hour and minute it gives midnight, the value a
// plan's date usually holds here.
QDateTime localAt(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// gtest builds a new fixture object for each test, so meals and recipes never carry over from one
// test to the next. Writes go through the DAO or through raw SQL. The read helpers open a new
// stream at each call and return its first result, so they show the table as it is at that moment.
class MealPlanDaoTest : public ::testing::Test {
protected:
    // The DAO member already exists when this runs: it is built from the database object with the
    // fixture, before the file is opened.
    void SetUp() override { m_t.open(); }
    // Recipe ids are not checked: a meal may name a recipe that has no row, which several tests
    // rely on. The meal type is left to the insert's default, which reads back as "Dinner".
    void addMeal(const QString& id, const QDateTime& date, std::optional<QDateTime> time = {},
        std::optional<QString> recipeId = {})
    {
        auto meal = MealPlansCompanion::insert(id, date);
        meal.time = time;
        meal.recipeId = recipeId;
        await(m_dao.insertMealPlan(meal));
    }
    // deletedAt goes into the SQL without quotes, so "NULL" becomes a real null and "1700000000" a
    // number. Any non-null value puts the recipe in the trash. Id r1 gets the title "Title r1".
    void addRecipe(const QString& id, const char* deletedAt = "NULL")
    {
        m_t.raw().exec(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, deleted_at) VALUES ('%1', 'starter', "
                                      "'Title %1', %2)")
                           .arg(id, QString::fromLatin1(deletedAt)));
    }
    // The ids of the latest list of a joined stream, with the recipe id or "-" for none.
    template <typename Stream>
    QStringList firstResult(Stream& stream)
    {
        // Optional, so that an empty list that has arrived differs from no list yet; waiting for a
        // non-empty list would time out on a day without meals.
        std::optional<QStringList> got;
        stream->listen([&](const QList<MealPlanWithRecipe>& meals) {
            QStringList ids;
            // A meal m1 with recipe r1 reads "m1:r1"; a meal whose recipe id is unset or matches
            // no row reads "m1:-".
            for (const MealPlanWithRecipe& meal : meals)
                ids.append(meal.mealPlan.id + QLatin1Char(':') + (meal.recipe ? meal.recipe->id : QStringLiteral("-")));
            got = ids;
        });
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns one. After a timeout the empty list below is returned, so the
        // unset optional is never read.
        EXPECT_TRUE(waitUntil([&] { return got.has_value(); }));
        return got.value_or(QStringList{});
    }
    QStringList range(const QDateTime& start, const QDateTime& end)
    {
        auto stream = m_dao.watchMealPlansWithRecipesForRange(start, end);
        return firstResult(stream);
    }
    // Any instant of the day will do; tests pass noon as well as midnight and get the whole local
    // day.
    QStringList day(const QDateTime& instant)
    {
        auto stream = m_dao.watchMealPlansWithRecipesForDate(instant);
        return firstResult(stream);
    }
    // Keys are local midnights, and a day without meals has no key rather than a zero. The end day
    // is counted too, unlike in range().
    QMap<QDateTime, int> counts(const QDateTime& start, const QDateTime& end)
    {
        // Declared before the stream, so it is destroyed after it; the listener writes to it by
        // reference.
        std::optional<QMap<QDateTime, int>> got;
        auto stream = m_dao.watchMealCountsForDateRangeAlt(start, end);
        stream->listen([&](const QMap<QDateTime, int>& value) { got = value; });
        EXPECT_TRUE(waitUntil([&] { return got.has_value(); }));
        return got.value_or(QMap<QDateTime, int>{});
    }

    // Must stay above m_dao, whose initialiser calls m_t.db(): members are built in the order they
    // are declared.
    TestDatabase m_t;
    MealPlanDao m_dao{m_t.db()};
};

// With the same bounds, 3 and 10 June, the list covers seven days and the counts cover eight. A
// caller that adds up the counts for a week must allow for the extra day.
TEST_F(MealPlanDaoTest, AMealAtTheNextWeeksMidnightIsCountedButNotListed)
{
    const QDateTime weekStart = localAt(2024, 6, 3);
    const QDateTime weekEnd = localAt(2024, 6, 10);
    addMeal(QStringLiteral("m1"), localAt(2024, 6, 3));
    addMeal(QStringLiteral("m2"), weekEnd);
    EXPECT_EQ(range(weekStart, weekEnd), QStringList{"m1:-"});
    EXPECT_EQ(counts(weekStart, weekEnd), (QMap<QDateTime, int>{{localAt(2024, 6, 3), 1}, {weekEnd, 1}}));
}

// The joined read turns 18:00 to 18:00 into midnight of 3 June up to midnight of 4 June, so m2,
// exactly on the end, falls out. The plain read starts at 18:00 as given, so m1 at 00:00 is too
// early and the one row found is m2.
TEST_F(MealPlanDaoTest, RangeBoundsAreRoundedDownToLocalMidnight)
{
    addMeal(QStringLiteral("m1"), localAt(2024, 6, 3));
    addMeal(QStringLiteral("m2"), localAt(2024, 6, 4));
    // Starting at 18:00 still takes the whole first day; ending at 18:00 drops the last day.
    EXPECT_EQ(range(localAt(2024, 6, 3, 18), localAt(2024, 6, 4, 18)), QStringList{"m1:-"});
    // The plain read uses the bounds as given.
    EXPECT_EQ(await(m_dao.getMealPlansInRange(localAt(2024, 6, 3, 18), localAt(2024, 6, 5))).size(), 1);
}

// A meal is never dropped for want of a recipe: r2 is in the trash and still comes along, while
// "gone" has no row and gives "-", just like m4, which names no recipe. The rising times fix the
// order of the list.
TEST_F(MealPlanDaoTest, MealsComeWithTheirRecipeEvenWhenTrashed)
{
    addRecipe(QStringLiteral("r1"));
    addRecipe(QStringLiteral("r2"), "1700000000");
    const QDateTime today = localAt(2024, 6, 3);
    addMeal(QStringLiteral("m1"), today, localAt(2024, 6, 3, 8), QStringLiteral("r1"));
    addMeal(QStringLiteral("m2"), today, localAt(2024, 6, 3, 9), QStringLiteral("r2"));
    addMeal(QStringLiteral("m3"), today, localAt(2024, 6, 3, 10), QStringLiteral("gone"));
    addMeal(QStringLiteral("m4"), today, localAt(2024, 6, 3, 11));
    EXPECT_EQ(day(today), (QStringList{"m1:r1", "m2:r2", "m3:-", "m4:-"}));
}

TEST_F(MealPlanDaoTest, UntimedMealsComeFirstAndClearingATimeMovesAMealToTheFront)
{
    const QDateTime today = localAt(2024, 6, 3);
    addMeal(QStringLiteral("dinner"), today, localAt(2024, 6, 3, 19));
    addMeal(QStringLiteral("breakfast"), today, localAt(2024, 6, 3, 8));
    addMeal(QStringLiteral("snack"), today);
    // The meals were added as dinner, breakfast, snack, so this order comes from the times and not
    // from the inserts.
    EXPECT_EQ(day(localAt(2024, 6, 3, 12)), (QStringList{"snack:-", "breakfast:-", "dinner:-"}));
    await(m_dao.updateMealPlanTime(QStringLiteral("dinner"), std::nullopt));
    const QStringList after = day(today);
    // Stops the test here if the list is short, since back() must not be called on an empty list.
    ASSERT_EQ(after.size(), 3);
    // Snack and dinner are now both untimed and their order between themselves is left open, so
    // just the last place is checked.
    EXPECT_EQ(after.back(), QStringLiteral("breakfast:-"));
}

TEST_F(MealPlanDaoTest, ADaylightSavingDayAndWeekKeepExactlyTheirOwnMeals)
{
    // Scenario: 31 March 2024 has 23 hours in Berlin; 86,400 seconds after its midnight is already
    // 01:00 on 1 April, which pulled the next day's meals into the day and the week.
    ScopedLocalZone berlin("Europe/Berlin");
    addMeal(QStringLiteral("mon"), localAt(2024, 3, 25));
    addMeal(QStringLiteral("sun"), localAt(2024, 3, 31));
    addMeal(QStringLiteral("next"), localAt(2024, 4, 1));
    EXPECT_EQ(day(localAt(2024, 3, 31, 12)), QStringList{"sun:-"});
    // The week runs to midnight of 1 April, seven calendar days but 167 hours long.
    const LocalRange week = localWeekFrom(localAt(2024, 3, 25));
    QStringList listed = range(week.start, week.end);
    // All these meals are untimed, so the test sorts them itself instead of relying on an order
    // among them.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"mon:-", "sun:-"}));
    // 1 April appears because the counts include the end day. QMap returns its keys sorted, so the
    // lists can be compared directly.
    EXPECT_EQ(counts(week.start, week.end).keys(),
        (QList<QDateTime>{localAt(2024, 3, 25), localAt(2024, 3, 31), localAt(2024, 4, 1)}));
}

// The steps build on one another: each starts from the row the step before it left, and the full
// row is compared, so a change to a second column shows. Moving or removing a step means
// correcting the expected rows after it.
TEST_F(MealPlanDaoTest, EachUpdateChangesOneAspectAndMovesUpdatedAt)
{
    addMeal(QStringLiteral("m1"), localAt(2024, 6, 3), localAt(2024, 6, 3, 8), QStringLiteral("r1"));
    // The column order must match the expected lists, with updated_at last because the loop
    // appends it.
    const QString select = QStringLiteral("SELECT date, time, meal_type, recipe_id, card_color, updated_at FROM meal_plans");
    const qint64 d3 = localAt(2024, 6, 3).toSecsSinceEpoch();
    const qint64 d4 = localAt(2024, 6, 4).toSecsSinceEpoch();
    const qint64 t4 = localAt(2024, 6, 4, 19).toSecsSinceEpoch();
    struct Step {
        const char* name;
        // A function and not a finished task, so the update starts when its step is reached, after
        // the clock has moved.
        std::function<QCoro::Task<qint64>()> update;
        QVariantList expected; // without updated_at
    };
    // The lambdas below capture this by reference, so it has to outlive the steps.
    const QString id = QStringLiteral("m1");
    // The first step shows that updateMealPlanDate leaves the time alone: the date becomes 4 June
    // while the time still says 08:00 on 3 June. In the second, date and time lie on different
    // days and both are stored as given.
    const Step steps[] = {
        {"date", [&] { return m_dao.updateMealPlanDate(id, localAt(2024, 6, 4)); },
            {d4, localAt(2024, 6, 3, 8).toSecsSinceEpoch(), "Dinner", "r1", QVariant()}},
        {"schedule", [&] { return m_dao.updateMealPlanSchedule(id, localAt(2024, 6, 3), localAt(2024, 6, 4, 19)); },
            {d3, t4, "Dinner", "r1", QVariant()}},
        {"type", [&] { return m_dao.updateMealPlanType(id, QStringLiteral("Lunch")); },
            {d3, t4, "Lunch", "r1", QVariant()}},
        {"colour", [&] { return m_dao.updateMealPlanCardColor(id, QStringLiteral("rot:30")); },
            {d3, t4, "Lunch", "r1", "rot:30"}},
        {"custom meal", [&] { return m_dao.updateMealPlanRecipe(id, std::nullopt); },
            {d3, t4, "Lunch", QVariant(), "rot:30"}},
        {"no colour", [&] { return m_dao.updateMealPlanCardColor(id, std::nullopt); },
            {d3, t4, "Lunch", QVariant(), QVariant()}},
        {"untimed", [&] { return m_dao.updateMealPlanTime(id, std::nullopt); },
            {d3, QVariant(), "Lunch", QVariant(), QVariant()}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // updated_at is stored in whole seconds, so the clock must move by at least one for the
        // change to show; a minute raises it by 60.
        m_t.clock().advanceMs(60000);
        EXPECT_EQ(await(step.update()), 1);
        QVariantList expected = step.expected;
        expected.append(m_t.clock().nowMs() / 1000);
        EXPECT_EQ(m_t.raw().rows(select), QList<QVariantList>{expected});
    }
    // An unknown id is no error: the update reports zero changed rows.
    EXPECT_EQ(await(m_dao.updateMealPlanType(QStringLiteral("ghost"), QStringLiteral("Lunch"))), 0);
}

// The deletion is recorded without looking whether the meal exists. The expected rows are in id
// order, although m1 was deleted first.
TEST_F(MealPlanDaoTest, DeleteRecordsATombstoneAlsoForAnUnknownId)
{
    addMeal(QStringLiteral("m1"), localAt(2024, 6, 3));
    await(m_dao.deleteMealPlan(QStringLiteral("m1")));
    await(m_dao.deleteMealPlan(QStringLiteral("ghost")));
    EXPECT_EQ(m_t.raw().count(QStringLiteral("meal_plans")), 0);
    EXPECT_EQ(tombstoneRows(m_t),
        (QList<QVariantList>{{"mealPlans", "ghost", QVariant()}, {"mealPlans", "m1", QVariant()}}));
}

TEST_F(MealPlanDaoTest, RecipeWritesReRunTheJoinedStreamsButNotTheCounts)
{
    const QDateTime today = localAt(2024, 6, 3);
    // r1 has no row yet; inserting it later is the recipe write that must wake the joined stream.
    addMeal(QStringLiteral("m1"), today, {}, QStringLiteral("r1"));
    int joinedRuns = 0;
    int countRuns = 0;
    auto joined = m_dao.watchMealPlansWithRecipesForDate(today);
    auto perDay = m_dao.watchMealCountsForDateRangeAlt(today, localAt(2024, 6, 10));
    joined->listen([&](const QList<MealPlanWithRecipe>&) { ++joinedRuns; });
    perDay->listen([&](const QMap<QDateTime, int>&) { ++countRuns; });
    // Both first results must be in before the recipe is written, or a first run could not be told
    // from a re-run.
    ASSERT_TRUE(waitUntil([&] { return joinedRuns == 1 && countRuns == 1; }));
    await(m_t.db().insert(RecipesCompanion::insert(QStringLiteral("r1"), QStringLiteral("starter"), QStringLiteral("Soup"))));
    ASSERT_TRUE(waitUntil([&] { return joinedRuns == 2; }));
    // Gives a wrongly triggered count query time to arrive; checked at once, the line below could
    // pass too early.
    settle();
    EXPECT_EQ(countRuns, 1);
}

} // namespace

// The clocks change on 30 March 2025, so the week has 167 hours. An end set 168 hours after its
// start would be 01:00 on 31 March and would delete "next" as well. The meal at 23:59 shows that
// the last day counts in full.
TEST_F(MealPlanDaoTest, ARangeDeleteRemovesTheWeekWithATombstoneEachAndSparesTheNextMonday)
{
    const ScopedLocalZone zone("Europe/Berlin");
    addMeal(QStringLiteral("mon"), localAt(2025, 3, 24));
    addMeal(QStringLiteral("sun"), localAt(2025, 3, 30, 23, 59));
    addMeal(QStringLiteral("next"), localAt(2025, 3, 31));
    const LocalRange week = localWeekFrom(localAt(2025, 3, 24));
    EXPECT_EQ(await(m_dao.deleteMealPlansInRange(week.start, week.end)), 2);
    EXPECT_EQ(m_t.raw().count(QStringLiteral("meal_plans")), 1);
    EXPECT_EQ(tombstoneRows(m_t),
        (QList<QVariantList>{{"mealPlans", "mon", QVariant()}, {"mealPlans", "sun", QVariant()}}));
    // Unlike deleteMealPlan with an unknown id, a range without meals records no tombstone, so the
    // number stays at two.
    EXPECT_EQ(await(m_dao.deleteMealPlansInRange(week.start, week.end)), 0) << "an empty week";
    EXPECT_EQ(tombstoneRows(m_t).size(), 2);
}

TEST_F(MealPlanDaoTest, ARangeDeleteThatFailsOnOneMealLeavesEveryMealAndNoTombstone)
{
    // A refusal on the second of three meals: the first is not left deleted.
    addMeal(QStringLiteral("a"), localAt(2024, 6, 3, 8));
    addMeal(QStringLiteral("b"), localAt(2024, 6, 4, 8));
    addMeal(QStringLiteral("c"), localAt(2024, 6, 5, 8));
    // RAISE(ABORT) undoes the statement it stops but not earlier ones in the same transaction.
    // Meals deleted one by one therefore survive only if the whole range delete is rolled back.
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER refuse_b BEFORE DELETE ON meal_plans WHEN OLD.id = 'b' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const LocalRange week = localWeekFrom(localAt(2024, 6, 3));
    EXPECT_THROW(static_cast<void>(await(m_dao.deleteMealPlansInRange(week.start, week.end))), DatabaseError);
    EXPECT_EQ(m_t.raw().count(QStringLiteral("meal_plans")), 3);
    EXPECT_TRUE(tombstoneRows(m_t).isEmpty());
}

class MealPlanBulkTest : public MealPlanDaoTest {
protected:
    // Every column set, with creation and update times of their own, so a restore that drops or
    // stamps one shows.
    void addFullMeal(const QString& id, std::optional<QDateTime> time, const QString& type)
    {
        auto meal = MealPlansCompanion::insert(id, localAt(2024, 3, 3));
        meal.time = time;
        meal.name = QStringLiteral("Name ") + id;
        meal.mealType = type;
        meal.customMeal = QStringLiteral("Custom ") + id;
        meal.recipeId = QStringLiteral("r1");
        meal.notes = QStringLiteral("Notes ") + id;
        meal.cardColor = QStringLiteral("rot:40");
        meal.alertEnabled = true;
        meal.alertSent = true;
        meal.createdAt = localAt(2023, 1, 2, 3, 4);
        meal.updatedAt = localAt(2023, 5, 6, 7, 8);
        await(m_dao.insertMealPlan(meal));
    }
    // Sorted by id, so tests can use fixed positions: a is 0, b is 1.
    QList<MealPlan> rows()
    {
        return await(m_t.db().select<MealPlan>(QStringLiteral("SELECT * FROM meal_plans ORDER BY id")));
    }
};

TEST_F(MealPlanBulkTest, UndoPutsEveryColumnBackButTheUpdateTimeAndTakesBackTheTombstones)
{
    // Mended: a plain re-insert left the deletions waiting, so the next sync deleted the meals again.
    addFullMeal(QStringLiteral("a"), localAt(2024, 3, 3, 8, 30), QStringLiteral("Breakfast"));
    addFullMeal(QStringLiteral("b"), std::nullopt, QStringLiteral("Dinner"));
    addMeal(QStringLiteral("kept"), localAt(2024, 3, 4));
    const QList<MealPlan> before = rows();
    // "gone" has no row, so it is missing from the returned list and gets no tombstone, unlike in
    // the single delete. The returned rows are what restoreMealPlans needs for the undo.
    const QList<MealPlan> deleted = await(m_dao.deleteMealPlans({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("gone")}));
    ASSERT_EQ(deleted.size(), 2);
    EXPECT_EQ(deleted[0].id, u"b") << "in the order asked";
    EXPECT_EQ(deleted[1], before[0]);
    EXPECT_EQ(tombstoneRows(m_t), (QList<QVariantList>{{"mealPlans", "a", QVariant()}, {"mealPlans", "b", QVariant()}}));
    EXPECT_EQ(m_t.raw().count(QStringLiteral("meal_plans")), 1);

    // Moves the clock on, so that the time of the restore differs from the time of the deletion.
    m_t.clock().advanceMs(5 * 60 * 1000);
    await(m_dao.restoreMealPlans(deleted));
    const QList<MealPlan> after = rows();
    ASSERT_EQ(after.size(), 3);
    // Covers a and b only; "kept" at position 2 was never deleted.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(before[i].id.toStdString());
        MealPlan expected = before[i];
        // The one column that may differ: a restore counts as a new change and takes the current
        // time, while createdAt keeps its old value.
        expected.updatedAt = m_t.clock().nowLocal();
        EXPECT_EQ(after[i], expected);
        EXPECT_NE(after[i].updatedAt, before[i].updatedAt);
    }
    EXPECT_TRUE(tombstoneRows(m_t).isEmpty());
}

TEST_F(MealPlanBulkTest, UndoLeavesAMealThatIsBackAlreadyAndItsOtherTombstones)
{
    addFullMeal(QStringLiteral("a"), std::nullopt, QStringLiteral("Lunch"));
    addMeal(QStringLiteral("other"), localAt(2024, 3, 5));
    const QList<MealPlan> deleted = await(m_dao.deleteMealPlans({QStringLiteral("a")}));
    await(m_dao.deleteMealPlan(QStringLiteral("other")));
    // Puts a new meal under the deleted id before the undo runs, so the restore finds the id
    // taken.
    addMeal(QStringLiteral("a"), localAt(2024, 9, 9));
    await(m_dao.restoreMealPlans(deleted));
    const QList<MealPlan> now = rows();
    ASSERT_EQ(now.size(), 1);
    EXPECT_EQ(now[0].date, localAt(2024, 9, 9)) << "the newer row stays";
    // One for "a" and one for "other": a meal the undo skips keeps its tombstone, and a deletion
    // that was not part of this undo is not touched.
    EXPECT_EQ(tombstoneRows(m_t).size(), 2);
}

// In Berlin 08:30 is 07:30 UTC on 3 March but 06:30 UTC on 10 April. Adding 38 days of 24 hours
// would give 09:30, so the time must be rebuilt from the wall clock on the new day.
TEST_F(MealPlanBulkTest, AMoveKeepsTheTimeOfDayOnTheNewDayAndAnUntimedMealUntimed)
{
    const ScopedLocalZone zone("Europe/Berlin");
    addFullMeal(QStringLiteral("a"), localAt(2024, 3, 3, 8, 30), QStringLiteral("Breakfast"));
    addFullMeal(QStringLiteral("b"), std::nullopt, QStringLiteral("Dinner"));
    // Across the spring change: 08:30 stays 08:30 on the wall clock.
    await(m_dao.moveMealPlansToDate({QStringLiteral("a"), QStringLiteral("b")}, localAt(2024, 4, 10)));
    const QList<MealPlan> moved = rows();
    EXPECT_EQ(moved[0].date, localAt(2024, 4, 10));
    EXPECT_EQ(moved[0].time, localAt(2024, 4, 10, 8, 30));
    EXPECT_EQ(moved[1].date, localAt(2024, 4, 10));
    EXPECT_EQ(moved[1].time, std::nullopt);
    EXPECT_EQ(moved[0].updatedAt, m_t.clock().nowLocal());
}

// The refused meal b comes second in the list, so a write to a that is not rolled back would show
// in the comparison with the rows read before.
TEST_F(MealPlanBulkTest, ABulkWriteRefusedOnOneMealLeavesThemAll)
{
    addFullMeal(QStringLiteral("a"), localAt(2024, 3, 3, 8, 30), QStringLiteral("Breakfast"));
    addFullMeal(QStringLiteral("b"), std::nullopt, QStringLiteral("Dinner"));
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER refuse_b_delete BEFORE DELETE ON meal_plans WHEN OLD.id = 'b' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER refuse_b_update BEFORE UPDATE ON meal_plans WHEN OLD.id = 'b' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QList<MealPlan> before = rows();
    const QStringList both{QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_THROW(static_cast<void>(await(m_dao.deleteMealPlans(both))), DatabaseError);
    EXPECT_THROW(await(m_dao.updateMealPlansType(both, QStringLiteral("Snack"))), DatabaseError);
    EXPECT_THROW(await(m_dao.moveMealPlansToDate(both, localAt(2024, 5, 1))), DatabaseError);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(tombstoneRows(m_t).isEmpty());

    // The deletion has to succeed now, to give the undo something to restore. The update trigger
    // can stay, since neither the deletion nor the refused insert needs an update.
    m_t.raw().exec(QStringLiteral("DROP TRIGGER refuse_b_delete"));
    const QList<MealPlan> deleted = await(m_dao.deleteMealPlans(both));
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER refuse_b_insert BEFORE INSERT ON meal_plans WHEN NEW.id = 'b' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(await(m_dao.restoreMealPlans(deleted)), DatabaseError);
    // Zero and not one: a was not refused, yet its insert is undone along with b's.
    EXPECT_EQ(m_t.raw().count(QStringLiteral("meal_plans")), 0);
    EXPECT_EQ(tombstoneRows(m_t).size(), 2) << "an undo that fails takes back nothing";
}
