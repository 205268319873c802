/*
 * Turns one wizard request into a single database job. add() settles the list id, the id stamps
 * and the time first and packs them into a WizardJob; writeAll then carries that job out inside
 * one transaction on the worker. Because the list id is fixed before the job starts, the outcome
 * can name the list without reading it back. Exceptions thrown by the job end up in the outcome
 * instead of leaving the coroutine.
 */
#include "services/shopping/shopping_wizard_writer.h"

#include "database/app_database.h"
#include "database/database_error.h"
#include "database/meal_plan_dao.h"
#include "database/shopping_dao.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/id_stamps.h"

namespace quillmere {

namespace {

struct WizardJob {
    ShoppingWizardAddRequest request;
    QString listId;
    bool newList = false;
    // One stamp per step at the same index as request.steps; writeAll reads both with at(i), so
    // the two lists must stay equally long.
    QList<qint64> stepStamps;
    // One stamp serves all meals because the index completes the id: stamp 1700 with two recipes
    // gives meal_1700_0 and meal_1700_1. Stays 0 when no meal is planned.
    qint64 mealStamp = 0;
    QDateTime now;
};

void writeAll(SqliteConnection& c, const WizardJob& job)
{
    if (job.newList) {
        ShoppingDao::insertListOn(c, ShoppingListsCompanion::insert(job.listId, job.request.newListName.trimmed()));
    } else if (!ShoppingDao::listByIdOn(c, job.listId)) {
        // Deleted since the wizard loaded its lists: items of a missing list would be lost.
        throw DatabaseError(DatabaseError::Kind::NotFound, QStringLiteral("The shopping list no longer exists"));
    }
    for (qsizetype i = 0; i < job.request.steps.size(); ++i) {
        const WizardStackingStep& step = job.request.steps.at(i);
        const StackingResult stacked = ShoppingStackingService::addItemsOn(c, step.items, job.listId, step.recipeId,
            step.recipeTitle, job.stepStamps.at(i), job.now);
        static_cast<void>(stacked);
    }
    const QDateTime day = job.request.mealDate.startOfDay();
    for (qsizetype i = 0; i < job.request.mealRecipeIds.size(); ++i) {
        MealPlansCompanion meal = MealPlansCompanion::insert(QStringLiteral("meal_%1_%2").arg(job.mealStamp).arg(i), day);
        meal.mealType = job.request.mealType;
        meal.recipeId = std::optional(job.request.mealRecipeIds.at(i));
        MealPlanDao::insertMealPlanOn(c, meal);
    }
}

} // namespace

QCoro::Task<ShoppingWizardAddOutcome> ShoppingWizardWriter::add(ShoppingWizardAddRequest request) const
{
    WizardJob job;
    job.newList = !request.listId;
    job.listId = request.listId ? *request.listId : m_db.idStamps().nextId(QStringLiteral("list_"));
    for (qsizetype i = 0; i < request.steps.size(); ++i)
        job.stepStamps.append(m_db.idStamps().next());
    if (!request.mealRecipeIds.isEmpty())
        job.mealStamp = m_db.idStamps().next();
    job.now = m_db.clock().nowLocal();
    // Moved last, since the lines above still read the request; from here on only job.request
    // holds the data.
    job.request = std::move(request);

    ShoppingWizardAddOutcome outcome;
    // No co_return inside a handler: with GCC 12 the task then loses its result.
    try {
        auto write = m_db.run([job](SqliteConnection& c) { c.runInTransaction([&] { writeAll(c, job); }); });
        co_await write;
    } catch (const DatabaseError& error) {
        outcome.error = error.message();
        outcome.failure = std::current_exception();
    } catch (const std::exception& error) {
        outcome.error = QString::fromUtf8(error.what());
        outcome.failure = std::current_exception();
    }
    // Tested by the exception pointer, not the text, because an exception may carry an empty
    // message.
    if (outcome.failure) {
        logLine(u"ShoppingWizard", QStringLiteral("Adding failed: ") + outcome.error);
        co_return outcome;
    }
    outcome.ok = true;
    outcome.listId = job.listId;
    outcome.mealRows = int(job.request.mealRecipeIds.size());
    co_return outcome;
}

} // namespace quillmere
