/*
 * Turns a restore plan and its picture paths into row writes that run as one database batch.
 * Before the job starts, the paths are sorted by the row that shows them, and covers of cookbooks
 * not being inserted become updates. The fill then writes cookbooks, tags, categories and courses,
 * each recipe with its own rows, and last the links, lists, items and meal plans. It owns the plan
 * through a shared pointer and empties the recipes on the way.
 */
#include "services/backup/restore_writer.h"

#include "database/app_database.h"

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace quillmere {

QCoro::Task<void> RestoreWriter::write(AppDatabase& database, RestorePlan plan, QHash<int, QString> picturePaths,
    ProgressFn onProgress)
{
    // Which rows show which picture, once the files are in place.
    QHash<QString, QString> cookbookPicture;
    QHash<QString, QString> recipePicture;
    QHash<QString, QString> stepPicture;
    // One picture can have several targets, so the same path may end up on several rows. An index
    // outside the plan's pictures is skipped.
    for (auto at = picturePaths.cbegin(); at != picturePaths.cend(); ++at) {
        if (at.key() < 0 || at.key() >= plan.pictures.size())
            continue;
        for (const PlannedPicture::Target& target : std::as_const(plan.pictures[at.key()].targets)) {
            switch (target.row) {
            case PlannedPicture::Row::Cookbook: cookbookPicture.insert(target.id, at.value()); break;
            case PlannedPicture::Row::Recipe: recipePicture.insert(target.id, at.value()); break;
            case PlannedPicture::Row::Step: stepPicture.insert(target.id, at.value()); break;
            }
        }
    }
    plan.pictures.clear();
    for (CookbooksCompanion& row : plan.newCookbooks) {
        if (const auto path = cookbookPicture.constFind(row.id.value()); path != cookbookPicture.cend())
            row.imagePath = std::optional<QString>(*path);
    }
    // A cover whose cookbook is not in newCookbooks becomes an update. With covers for A and B and
    // only A new, A's path is already on its insert row, and B gets an entry here with just its id
    // and image path set.
    for (auto path = cookbookPicture.cbegin(); path != cookbookPicture.cend(); ++path) {
        const bool isNew = std::any_of(plan.newCookbooks.cbegin(), plan.newCookbooks.cend(),
            [&](const CookbooksCompanion& row) { return row.id.value() == path.key(); });
        if (isNew)
            continue;
        CookbooksCompanion cover;
        cover.id = path.key();
        cover.imagePath = std::optional<QString>(path.value());
        plan.cookbookUpdates.append(cover);
    }

    // Queued progress lands on the caller's thread, through an object that lives as long as the
    // job: the fill holds it.
    auto receiver = std::shared_ptr<QObject>(new QObject, [](QObject* object) { object->deleteLater(); });
    // The last reference may be dropped on the worker, so deleteLater leaves the deletion to the
    // object's own thread, behind the progress calls already queued.
    const QPointer<QObject> target(receiver.get());
    // The fill is not a mutable lambda, so it changes the plan through this pointer, and a copy of
    // the fill shares the plan instead of duplicating its rows.
    auto shared = std::make_shared<RestorePlan>(std::move(plan));
    // Good for one run: the recipes are reset as they are written, so a second run would not find
    // them.
    auto fill = [shared, receiver, target, onProgress, recipePicture = std::move(recipePicture),
                    stepPicture = std::move(stepPicture)](WriteBatch& writes) {
        RestorePlan& p = *shared;
        for (const CookbooksCompanion& row : std::as_const(p.newCookbooks))
            writes.insert(row);
        for (const CookbooksCompanion& row : std::as_const(p.cookbookUpdates)) {
            // The id picks the row in the WHERE clause, so it is taken out of the values to be
            // set.
            CookbooksCompanion values = row;
            values.id = ColumnValue<QString>::absent();
            writes.update(values, QStringLiteral("id = ?"), {row.id.value()});
        }
        for (const TagsCompanion& row : std::as_const(p.tags))
            writes.insert(row);
        for (const CustomCategoriesCompanion& row : std::as_const(p.customCategories))
            writes.insert(row);
        for (const CustomCoursesCompanion& row : std::as_const(p.customCourses))
            writes.insert(row);
        const qint64 total = p.recipesInFile;
        qint64 reported = 0;
        qint64 written = 0;
        // Covers the counts after the last report up to upTo, and does nothing when there are
        // none. With 120 recipes written from a file of 130, the reports at 50, 100 and the end
        // give the calls 1 to 50, 51 to 100 and 101 to 130.
        const auto report = [&](qint64 upTo) {
            if (!onProgress || upTo <= reported)
                return;
            const qint64 from = reported;
            reported = upTo;
            // Everything is captured by value, because the call runs later, when the fill's locals
            // may be gone.
            QMetaObject::invokeMethod(target.data(), [target, onProgress, from, upTo, total] {
                for (qint64 done = from + 1; done <= upTo && target; ++done)
                    onProgress(done, total, QStringLiteral("recipes"));
            }, Qt::QueuedConnection);
        };
        for (PlannedRecipe& planned : p.recipes) {
            RecipesCompanion& recipe = planned.recipe;
            if (const auto path = recipePicture.constFind(recipe.id.value()); path != recipePicture.cend())
                recipe.imagePath = std::optional<QString>(*path);
            writes.insert(recipe);
            for (const IngredientsCompanion& row : std::as_const(planned.ingredients))
                writes.insert(row);
            for (StepsCompanion& row : planned.steps) {
                if (const auto path = stepPicture.constFind(row.id.value()); path != stepPicture.cend())
                    row.imagePath = std::optional<QString>(*path);
                writes.insert(row);
            }
            // A row that breaks a uniqueness rule is skipped here, where a plain insert would fail
            // the batch.
            for (const RecipeTagsCompanion& row : std::as_const(planned.tags))
                writes.insert(row, InsertMode::OrIgnore);
            // Rows are freed as they go: a large restore keeps one copy, in SQLite.
            planned = PlannedRecipe();
            if (++written % kProgressEvery == 0)
                report(written);
        }
        // Skipped duplicates count as done; the last call says the whole file.
        report(qMax(written, total));
        // Links wait for the end of the recipe loop, so none is written ahead of a recipe in this
        // plan. On a uniqueness conflict the later link wins.
        for (const RecipeLinksCompanion& row : std::as_const(p.links))
            writes.insert(row, InsertMode::OrReplace);
        for (const ShoppingListsCompanion& row : std::as_const(p.lists))
            writes.insert(row);
        for (const ShoppingListItemsCompanion& row : std::as_const(p.items))
            writes.insert(row);
        for (const MealPlansCompanion& row : std::as_const(p.mealPlans))
            writes.insert(row);
    };
    // This is a plain function, not a coroutine: the picture sorting above has run by the time it
    // returns, and the caller awaits the batch's own task.
    return database.batch(std::move(fill));
}

} // namespace quillmere
