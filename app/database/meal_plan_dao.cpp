/*
 * Reads, watches and writes planned meals through the shared database, whose jobs run on its
 * worker. Each watch hands over a query coroutine to be run again when a listed table changes.
 * Updates of a single meal fill a companion with the columns to change and pass through
 * updateMeal, which stamps the update time. Writes to several meals run as one job with one
 * transaction, and a deletion records its tombstones inside that same transaction. Times for
 * updated_at are read before the job is queued, while the journal clock goes into the job by
 * reference.
 */
#include "database/meal_plan_dao.h"

#include "database/app_database.h"
#include "database/journaled_writes.h"
#include "utils/calendar_range.h"
#include "utils/clock.h"

namespace quillmere {

namespace {

// The prefixes keep columns that both tables have, such as id, apart in a joined row. The SELECT
// and the index lookups in joinedMeals must use the same ones.
const QString k_mealPrefix = QStringLiteral("m");
const QString k_recipePrefix = QStringLiteral("r");
const QString k_mealById = QStringLiteral("SELECT * FROM meal_plans WHERE id = ?");

// Takes two bound values, the lower date included and the upper one not. The outer join keeps
// meals without a matching recipe, and SQLite sorts NULL first in ascending order, which puts
// untimed meals ahead of timed ones.
QString joinedSql()
{
    return QStringLiteral("SELECT ") + MealPlan::table().selectColumns(k_mealPrefix) + QStringLiteral(", ")
        + Recipe::table().selectColumns(k_recipePrefix)
        + QStringLiteral(" FROM meal_plans LEFT OUTER JOIN recipes ON recipes.id = meal_plans.recipe_id"
                         " WHERE meal_plans.date >= ? AND meal_plans.date < ? ORDER BY meal_plans.time ASC");
}

// The bounds are taken by value because the coroutine outlives the call that starts it.
QCoro::Task<QList<MealPlanWithRecipe>> joinedMeals(AppDatabase* db, QDateTime lower, QDateTime upper)
{
    const QString sql = joinedSql();
    const QList<SqlValue> args{sqlconv::toSql(lower), sqlconv::toSql(upper)};
    const ResultSet rows = co_await db->customSelect(sql, args);
    QList<MealPlanWithRecipe> out;
    if (rows.isEmpty())
        co_return out;
    // Column positions are looked up once, from the first row, and reused for the rest; this is
    // why an empty result has to return earlier.
    const auto mealColumns = MealPlan::indexesIn(*rows.front().columns(), k_mealPrefix);
    const auto recipeColumns = Recipe::indexesIn(*rows.front().columns(), k_recipePrefix);
    out.reserve(rows.size());
    for (const ResultRow& row : rows) {
        MealPlanWithRecipe meal{MealPlan::fromRow(row, mealColumns), std::nullopt};
        // A recipe id is never NULL in a stored recipe, so a NULL one means no joined row.
        if (!isNull(row.at(recipeColumns[0])))
            meal.recipe = Recipe::fromRow(row, recipeColumns);
        out.append(std::move(meal));
    }
    co_return out;
}

// Days are grouped here rather than in SQL, so that the local calendar decides where a day begins:
// two dates within one local day and one in the next give counts of 2 and 1. Unlike the other
// range queries, the end bound is included.
QCoro::Task<QMap<QDateTime, int>> countsPerDay(AppDatabase* db, QDateTime start, QDateTime end)
{
    const QString sql = QStringLiteral("SELECT date FROM meal_plans WHERE date >= ? AND date <= ?");
    const QList<SqlValue> args{sqlconv::toSql(start), sqlconv::toSql(end)};
    const ResultSet rows = co_await db->customSelect(sql, args);
    QMap<QDateTime, int> counts;
    for (const ResultRow& row : rows) {
        // A date that cannot be read is left out of the counts instead of landing under a wrong
        // day.
        if (const auto date = sqlconv::readDateTime(row.at(0)))
            ++counts[startOfLocalDay(*date)];
    }
    co_return counts;
}

} // namespace

QCoro::Task<QList<MealPlan>> MealPlanDao::getMealPlansInRange(QDateTime start, QDateTime end, DbContext context) const
{
    return m_db.select<MealPlan>(QStringLiteral("SELECT * FROM meal_plans WHERE date >= ? AND date < ?"),
        {sqlconv::toSql(start), sqlconv::toSql(end)}, context);
}

std::unique_ptr<WatchStream<QList<MealPlanWithRecipe>>> MealPlanDao::watchJoined(QDateTime lower,
    QDateTime upper) const
{
    // The query captures the database and not this DAO, so a stream may outlive the DAO but not
    // the database.
    AppDatabase* db = &m_db;
    return m_db.watch<QList<MealPlanWithRecipe>>({MealPlan::table().name(), Recipe::table().name()},
        [db, lower, upper] { return joinedMeals(db, lower, upper); });
}

std::unique_ptr<WatchStream<QList<MealPlanWithRecipe>>> MealPlanDao::watchMealPlansWithRecipesForRange(
    QDateTime start, QDateTime end) const
{
    // Both bounds are cut to midnight, so the day of `end` is left out: Monday 15:00 to the next
    // Monday 09:00 covers seven whole days, and two times on the same day cover none.
    return watchJoined(startOfLocalDay(start), startOfLocalDay(end));
}

std::unique_ptr<WatchStream<QList<MealPlanWithRecipe>>> MealPlanDao::watchMealPlansWithRecipesForDate(
    QDateTime day) const
{
    // The next calendar midnight, not 86,400 seconds on: days of 23 or 25 hours exist.
    const LocalRange range = localDayOf(day);
    return watchJoined(range.start, range.end);
}

std::unique_ptr<WatchStream<QMap<QDateTime, int>>> MealPlanDao::watchMealCountsForDateRangeAlt(QDateTime start,
    QDateTime end) const
{
    AppDatabase* db = &m_db;
    // The bounds go in as given, without the cut to midnight that the joined range watch makes, so
    // the caller chooses the exact times.
    return m_db.watch<QMap<QDateTime, int>>({MealPlan::table().name()},
        [db, start, end] { return countsPerDay(db, start, end); });
}

QCoro::Task<qint64> MealPlanDao::insertMealPlan(MealPlansCompanion meal, DbContext context) const
{
    return m_db.insert(std::move(meal), InsertMode::Plain, context);
}

// Opens no transaction of its own; a caller that needs the insert to stand or fall with other
// writes must wrap them all in one.
void MealPlanDao::insertMealPlanOn(SqliteConnection& c, const MealPlansCompanion& meal)
{
    c.insert(MealPlan::table(), meal.toColumns(), InsertMode::Plain, [&] { return meal.toString(); });
}

QCoro::Task<qint64> MealPlanDao::updateMeal(QString id, MealPlansCompanion values, DbContext context) const
{
    // Replaces any update time the caller set, so each single-meal update carries the time of this
    // call. No journal touch is written here, unlike in JournaledWrites::updateAndTouch.
    values.updatedAt = m_db.clock().nowLocal();
    return m_db.update(std::move(values), QStringLiteral("id = ?"), {id}, context);
}

QCoro::Task<qint64> MealPlanDao::updateMealPlanDate(QString id, QDateTime date, DbContext context) const
{
    MealPlansCompanion values;
    values.date = std::move(date);
    return updateMeal(std::move(id), std::move(values), context);
}

QCoro::Task<qint64> MealPlanDao::updateMealPlanTime(QString id, std::optional<QDateTime> time, DbContext context) const
{
    MealPlansCompanion values;
    values.time = std::move(time);
    return updateMeal(std::move(id), std::move(values), context);
}

// Both columns change in one statement, so no reader sees the new date with the old time. The time
// is stored as given and is not moved onto the day of `date`; movedTime does that.
QCoro::Task<qint64> MealPlanDao::updateMealPlanSchedule(QString id, QDateTime date, std::optional<QDateTime> time,
    DbContext context) const
{
    MealPlansCompanion values;
    values.date = std::move(date);
    values.time = std::move(time);
    return updateMeal(std::move(id), std::move(values), context);
}

QCoro::Task<qint64> MealPlanDao::updateMealPlanType(QString id, QString mealType, DbContext context) const
{
    MealPlansCompanion values;
    values.mealType = std::move(mealType);
    return updateMeal(std::move(id), std::move(values), context);
}

QCoro::Task<qint64> MealPlanDao::updateMealPlanRecipe(QString id, std::optional<QString> recipeId,
    DbContext context) const
{
    MealPlansCompanion values;
    values.recipeId = std::move(recipeId);
    return updateMeal(std::move(id), std::move(values), context);
}

QCoro::Task<qint64> MealPlanDao::updateMealPlanCardColor(QString id, std::optional<QString> cardColor,
    DbContext context) const
{
    MealPlansCompanion values;
    values.cardColor = std::move(cardColor);
    return updateMeal(std::move(id), std::move(values), context);
}

QCoro::Task<void> MealPlanDao::deleteMealPlan(QString id, DbContext context) const
{
    return JournaledWrites::deleteAndRecord(m_db, MealPlan::table(), SyncJournal::mealPlans, std::move(id), context);
}

QCoro::Task<QList<MealPlan>> MealPlanDao::deleteMealPlans(QStringList ids, DbContext context) const
{
    return m_db.run([&clock = m_db.journalClock(), ids, context](SqliteConnection& c) {
        QList<MealPlan> deleted;
        c.runInTransaction([&] {
            // The list lives outside the transaction body, so it is emptied at the start; a body
            // run again would otherwise report rows twice.
            deleted.clear();
            QStringList gone;
            for (const QString& id : ids) {
                // The row is read before it is deleted, since the caller gets it back for
                // restoreMealPlans. An unknown id, or one listed twice, finds nothing and is
                // skipped: for a, x, a with no meal x, only a is returned and journaled, once.
                const QList<MealPlan> rows = c.queryRows<MealPlan>(k_mealById, {id});
                if (rows.isEmpty())
                    continue;
                c.deleteWhere(MealPlan::table(), QStringLiteral("id = ?"), {id});
                deleted.append(rows.front());
                gone.append(id);
            }
            SyncJournal::recordDeletionsOn(c, clock, SyncJournal::mealPlans, gone, {}, context);
        });
        return deleted;
    }, context);
}

QCoro::Task<void> MealPlanDao::restoreMealPlans(QList<MealPlan> rows, DbContext context) const
{
    // Read once, so all meals restored together share one update time.
    const SqlValue now = sqlconv::toSql(m_db.clock().nowLocal());
    return m_db.run([rows, now](SqliteConnection& c) {
        c.runInTransaction([&] {
            QStringList restored;
            for (const MealPlan& row : rows) {
                // The insert is a plain one, so a meal that is already there is passed over first.
                // This also covers a row listed twice, as the second finds the first one's insert.
                if (!c.query(QStringLiteral("SELECT 1 FROM meal_plans WHERE id = ?"), {row.id}).isEmpty())
                    continue;
                const ColumnMap stored = row.toColumns(false);
                // The columns are copied one by one to swap in the new updated_at; the others keep
                // their stored values.
                ColumnMap columns;
                for (const ColumnEntry& entry : stored.entries())
                    columns.add(entry.column, entry.column == QLatin1String("updated_at") ? now : entry.value);
                c.insert(MealPlan::table(), columns, InsertMode::Plain, [&] { return columns.toString(); });
                restored.append(row.id);
            }
            // Only ids put back here lose their tombstones, and in the same transaction, so a
            // failed insert leaves the waiting deletions as they were.
            SyncJournal::cancelDeletionsOn(c, SyncJournal::mealPlans, restored);
        });
    }, context);
}

QCoro::Task<void> MealPlanDao::updateMealPlansType(QStringList ids, QString mealType, DbContext context) const
{
    MealPlansCompanion values;
    values.mealType = std::move(mealType);
    // One time is shared by the whole batch. Ids that match no meal change nothing and do not stop
    // the others.
    values.updatedAt = m_db.clock().nowLocal();
    return m_db.run([ids, values](SqliteConnection& c) {
        c.runInTransaction([&] {
            for (const QString& id : ids)
                c.update(MealPlan::table(), values.toColumns(), QStringLiteral("id = ?"), {id},
                    [&] { return values.toString(); });
        });
    }, context);
}

QCoro::Task<void> MealPlanDao::moveMealPlansToDate(QStringList ids, QDateTime day, DbContext context) const
{
    const QDateTime now = m_db.clock().nowLocal();
    return m_db.run([ids, day, now](SqliteConnection& c) {
        c.runInTransaction([&] {
            for (const QString& id : ids) {
                // Each meal is read first because its new time depends on its own old one, so a
                // single UPDATE with shared values would not do.
                const QList<MealPlan> rows = c.queryRows<MealPlan>(k_mealById, {id});
                if (rows.isEmpty())
                    continue;
                MealPlansCompanion values;
                // The day is stored exactly as passed, with no cut to midnight here, so the caller
                // must pass a local midnight.
                values.date = day;
                values.time = movedTime(rows.front().time, day);
                values.updatedAt = now;
                c.update(MealPlan::table(), values.toColumns(false), QStringLiteral("id = ?"), {id},
                    [&] { return values.toString(); });
            }
        });
    }, context);
}

std::optional<QDateTime> MealPlanDao::movedTime(const std::optional<QDateTime>& time, const QDateTime& day)
{
    if (!time)
        return std::nullopt;
    // Both values are turned to local time before their parts are taken; a time held in UTC would
    // otherwise give the wrong hour or day. Seconds are dropped: 18:30:45 on 3 May moved to 10 May
    // becomes 18:30:00 on 10 May.
    const QTime clock = time->toLocalTime().time();
    return QDateTime(day.toLocalTime().date(), QTime(clock.hour(), clock.minute()));
}

QCoro::Task<qint64> MealPlanDao::deleteMealPlansInRange(QDateTime start, QDateTime end, DbContext context) const
{
    const QList<SqlValue> args{sqlconv::toSql(start), sqlconv::toSql(end)};
    return m_db.run([&clock = m_db.journalClock(), args, context](SqliteConnection& c) {
        qint64 deleted = 0;
        c.runInTransaction([&] {
            QStringList ids;
            // The ids are collected before the delete, as they cannot be read afterwards. The same
            // condition and values within one transaction make the tombstones match the rows
            // removed.
            c.forEachRow(QStringLiteral("SELECT id FROM meal_plans WHERE date >= ? AND date < ?"), args,
                [&](const ResultRow& row) { ids.append(sqlconv::readText(row.at(0)).value_or(QString())); });
            // This leaves only the transaction body: nothing is deleted or journaled, and the job
            // returns 0.
            if (ids.isEmpty())
                return;
            deleted = c.deleteWhere(MealPlan::table(), QStringLiteral("date >= ? AND date < ?"), args);
            SyncJournal::recordDeletionsOn(c, clock, SyncJournal::mealPlans, ids, {}, context);
        });
        return deleted;
    }, context);
}

} // namespace quillmere
