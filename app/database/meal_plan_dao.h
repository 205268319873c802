#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "database/db_context.h"
#include "database/query_watcher.h"
#include "database/schema_rows.h"

namespace quillmere {

class AppDatabase;
class SqliteConnection;

// A planned meal with the recipe it names, or none for a custom meal or a recipe deleted for
// good (a trashed recipe is still given).
struct MealPlanWithRecipe {
    MealPlan mealPlan;
    std::optional<Recipe> recipe;
    bool operator==(const MealPlanWithRecipe&) const = default;
};

// Access to the planned meals of the planner, the home screen and the add-to-plan sheets: reads
// by day and by range with their recipes, per-day counts, one update per aspect of a meal, and
// deletions with their tombstones. Day bounds follow the local calendar, so a day or week that
// spans a daylight-saving change keeps all of its meals. Holds nothing but the database; the
// providers make one per database. Used from the UI thread; statements run on the worker.
class MealPlanDao {
public:
    explicit MealPlanDao(AppDatabase& database) : m_db(database) {}

    // Meals whose date lies in [start, end), bounds as given; no order.
    QCoro::Task<QList<MealPlan>> getMealPlansInRange(QDateTime start, QDateTime end, DbContext context = {}) const;
    // Meals from the local midnight of `start` up to the local midnight of `end`, untimed first,
    // then by time. Re-runs after writes to meal_plans or recipes.
    std::unique_ptr<WatchStream<QList<MealPlanWithRecipe>>> watchMealPlansWithRecipesForRange(QDateTime start,
        QDateTime end) const;
    // The meals of the local day that holds `day`.
    std::unique_ptr<WatchStream<QList<MealPlanWithRecipe>>> watchMealPlansWithRecipesForDate(QDateTime day) const;
    // Local midnight of each day to its number of meals, over meals dated in [start, end] (both
    // ends included); days without meals are absent.
    std::unique_ptr<WatchStream<QMap<QDateTime, int>>> watchMealCountsForDateRangeAlt(QDateTime start,
        QDateTime end) const;

    QCoro::Task<qint64> insertMealPlan(MealPlansCompanion meal, DbContext context = {}) const;
    QCoro::Task<qint64> updateMealPlanDate(QString id, QDateTime date, DbContext context = {}) const;
    QCoro::Task<qint64> updateMealPlanTime(QString id, std::optional<QDateTime> time, DbContext context = {}) const;
    QCoro::Task<qint64> updateMealPlanSchedule(QString id, QDateTime date, std::optional<QDateTime> time,
        DbContext context = {}) const;
    QCoro::Task<qint64> updateMealPlanType(QString id, QString mealType, DbContext context = {}) const;
    // None makes it a custom meal.
    QCoro::Task<qint64> updateMealPlanRecipe(QString id, std::optional<QString> recipeId, DbContext context = {}) const;
    QCoro::Task<qint64> updateMealPlanCardColor(QString id, std::optional<QString> cardColor,
        DbContext context = {}) const;
    // Deletes the meal and records its tombstone (also for an unknown id), in one transaction.
    QCoro::Task<void> deleteMealPlan(QString id, DbContext context = {}) const;
    // Deletes the meals of `ids` that exist, each with a tombstone, in one transaction: all of
    // them go or, when one delete fails, none. Returns the rows as they were, in the order of ids.
    QCoro::Task<QList<MealPlan>> deleteMealPlans(QStringList ids, DbContext context = {}) const;
    // Puts deleted meals back as they were, with updated_at now so that a sync that already
    // carried the deletion carries the meal after it, and takes back their waiting tombstones;
    // one transaction. Ids present again are left alone.
    QCoro::Task<void> restoreMealPlans(QList<MealPlan> rows, DbContext context = {}) const;
    // Sets the meal type of every meal of `ids`, in one transaction.
    QCoro::Task<void> updateMealPlansType(QStringList ids, QString mealType, DbContext context = {}) const;
    // Moves every meal of `ids` to the local midnight `day`, in one transaction; a timed meal
    // keeps its hour and minute, now on that day, and an untimed one stays untimed.
    QCoro::Task<void> moveMealPlansToDate(QStringList ids, QDateTime day, DbContext context = {}) const;
    // Deletes every meal dated in [start, end) with a tombstone each, in one transaction: all of
    // them go or, when one delete fails, none. Returns how many went.
    QCoro::Task<qint64> deleteMealPlansInRange(QDateTime start, QDateTime end, DbContext context = {}) const;

    // A meal's time moved to the local day `day`: the same hour and minute there, or none.
    static std::optional<QDateTime> movedTime(const std::optional<QDateTime>& time, const QDateTime& day);

    // Worker-side insert, for services whose whole work runs in one job of their own.
    static void insertMealPlanOn(SqliteConnection& c, const MealPlansCompanion& meal);

private:
    std::unique_ptr<WatchStream<QList<MealPlanWithRecipe>>> watchJoined(QDateTime lower, QDateTime upper) const;
    QCoro::Task<qint64> updateMeal(QString id, MealPlansCompanion values, DbContext context) const;

    AppDatabase& m_db;
};

} // namespace quillmere
