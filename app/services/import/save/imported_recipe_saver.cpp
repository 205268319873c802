/*
 * Runs a save in three passes over the same list: pictures are stored in batches, custom course
 * and category ids are looked up, then each recipe is written by one job on the database worker.
 * The passes meet through values alone, the picture paths by record position and the known ids in
 * sets, so the worker job gets copies and needs nothing of the saver. rowsFor turns a record into
 * rows without a connection; writeRows inserts them and hands a caught exception back as a value.
 * A failure goes into the outcome and the loop moves on to the next record.
 */
#include "services/import/save/imported_recipe_saver.h"

#include "data/category_data.h"
#include "data/course_data.h"
#include "database/app_database.h"
#include "database/custom_taxonomy_dao.h"
#include "database/database_error.h"
#include "database/schema_rows.h"
#include "services/ingredients/ingredient_names.h"
#include "services/ingredients/ingredient_parser.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/exception_message.h"
#include "utils/js_string.h"
#include "utils/uuid.h"

#include <QSet>

#include <exception>

namespace quillmere {
namespace {

// Marks a row as a section heading, in the notes of ingredient and step rows alike. Stored rows
// hold this text, so a changed value would no longer match them.
const QString kHeaderNotes = QStringLiteral("__header__");

// Course detection names a few dishes that are categories here; they become the category.
bool isCategoryNamedAsCourse(const QString& id)
{
    return id == u"soup" || id == u"salad" || id == u"bread";
}

// The ids that passed the check; either may stay empty, and the recipe is then stored without it.
struct Taxonomy {
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
};

// Filled before the first write, so resolveTaxonomy can decide on the worker's input without a
// query.
struct KnownCustomIds {
    QSet<QString> courses;
    QSet<QString> categories;
};

// An id that names neither a built-in entry nor one of the user's would point at nothing.
Taxonomy resolveTaxonomy(const ImportedRecipe& record, const KnownCustomIds& custom)
{
    Taxonomy out;
    const auto& course = record.suggestedCourse;
    const auto& category = record.suggestedCategory;
    if (category && (CategoryData::getById(*category) || custom.categories.contains(*category)))
        out.categoryId = category;
    // The dish fallback needs a record with no suggested category at all. If "soup" is no known
    // course and the category is an unknown id, both stay empty; if the user has a custom course
    // with the id "soup", it stays a course.
    if (course && (CourseData::getById(*course) || custom.courses.contains(*course)))
        out.courseId = course;
    else if (course && !category && isCategoryNamedAsCourse(*course))
        out.categoryId = course;
    return out;
}

// Every error of a save in one text form, which sanitizeError then cuts.
QString errorText(const DatabaseError& error)
{
    // Each prefix is also a marker in sanitizeError, which drops what stands before it; a new
    // prefix here needs its marker there.
    switch (error.kind()) {
    case DatabaseError::Kind::Sqlite:
        return QStringLiteral("SqliteException(%1): %2").arg(error.sqliteCode()).arg(error.message());
    case DatabaseError::Kind::InvalidData:
        return QStringLiteral("FormatException: ") + error.message();
    default:
        return QStringLiteral("Exception: ") + error.message();
    }
}

struct RecipeRows {
    RecipesCompanion recipe;
    QList<IngredientsCompanion> ingredients;
    QList<StepsCompanion> steps;
};

RecipeRows rowsFor(const ImportedRecipe& record, const QString& id, const QString& cookbookId,
    const std::optional<QString>& imagePath, const Taxonomy& taxonomy, const QDateTime& now)
{
    // An absent time stays absent instead of turning into 0 minutes.
    const auto wide = [](const std::optional<int>& v) { return v ? std::optional<qint64>(*v) : std::nullopt; };
    RecipeRows rows{RecipesCompanion::insert(id, cookbookId, record.title), {}, {}};
    RecipesCompanion& r = rows.recipe;
    r.description = record.description;
    r.servings = record.servings;
    r.prepTimeMinutes = wide(record.prepTimeMinutes);
    r.cookTimeMinutes = wide(record.cookTimeMinutes);
    r.sourceUrl = record.sourceUrl;
    r.courseId = taxonomy.courseId;
    r.categoryId = taxonomy.categoryId;
    r.notes = record.notes;
    if (record.nutritionJson)
        r.nutritionJson = record.nutritionJson;
    r.imagePath = imagePath;
    r.lastViewedAt = std::optional(now);

    for (qsizetype i = 0; i < record.ingredients.size(); ++i) {
        const QString& line = record.ingredients.at(i);
        const bool header = record.ingredientHeaders.contains(i);
        // A heading is not parsed, so no amount or unit can be split off it and the whole line
        // becomes its name.
        const ParsedIngredient parsed = header ? ParsedIngredient{} : parseIngredient(line);
        const QString name = boundedIngredientName(jsTrim(header ? line : parsed.ingredientName));
        // Tested after trimming and bounding, so a blank line, or one in which the parser finds no
        // name, gives no row.
        if (name.isEmpty())
            continue;
        auto row = IngredientsCompanion::insert(QStringLiteral("ing_") + uuidV4(), id, i, name);
        if (header) {
            row.notes = std::optional(kHeaderNotes);
        } else {
            // The amount text keeps a range ("1-2"), which the bare amount would lose.
            if (parsed.amount)
                row.amount = std::optional(parsed.amountText());
            if (parsed.unit)
                row.unit = parsed.unit;
        }
        rows.ingredients.append(std::move(row));
    }
    // Unlike ingredient lines, steps are neither trimmed nor skipped, so their positions have no
    // gaps.
    for (qsizetype j = 0; j < record.instructions.size(); ++j) {
        auto row = StepsCompanion::insert(QStringLiteral("step_") + uuidV4(), id, j, record.instructions.at(j));
        if (record.instructionHeaders.contains(j))
            row.notes = std::optional(kHeaderNotes);
        rows.steps.append(std::move(row));
    }
    return rows;
}

// The job's answer: no failure when the recipe was written, else the exception that stopped it.
// A struct, since a task cannot hold an exception_ptr as its value.
struct RowsWrite {
    std::exception_ptr failure;
};

RowsWrite writeRows(SqliteConnection& c, const RecipeRows& rows)
{
    // The try surrounds the whole transaction, so an exception leaves runInTransaction before it
    // is caught. Caught inside the callback, it would look to the transaction like a normal end.
    try {
        c.runInTransaction([&] {
            // The recipe goes in first, as the ingredient and step rows carry its id.
            c.insert(Recipe::table(), rows.recipe.toColumns(), InsertMode::Plain, [&] { return rows.recipe.toString(); });
            for (const auto& row : rows.ingredients)
                c.insert(Ingredient::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
            for (const auto& row : rows.steps)
                c.insert(Step::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
        });
    } catch (...) {
        return {std::current_exception()};
    }
    return {};
}

// The failure's text form for the log.
QString failureText(const std::exception_ptr& failure)
{
    // Rethrowing brings back the type behind the pointer: a DatabaseError is told by its kind,
    // anything else gets the general form below. The pointer must not be null, since rethrowing a
    // null one is undefined.
    try {
        std::rethrow_exception(failure);
    } catch (const DatabaseError& error) {
        return errorText(error);
    } catch (...) {
    }
    return QStringLiteral("Exception: ") + exceptionMessage(failure);
}

// Empty text counts as absent, so an image link of "" does not make a record one with a picture.
bool present(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

QString ImportSaveOutcome::pictureNote(const AppLocalizations& l10n) const
{
    // The result can be appended to a sentence without a test: it is empty when no picture failed
    // and otherwise brings its own leading space.
    if (pictureFailures.isEmpty())
        return {};
    return QLatin1Char(' ') + l10n.importPicturesFailed(pictureFailures.size());
}

ImportedRecipeSaver::ImportedRecipeSaver(AppDatabase& database, ImportedPictureStore pictures,
    std::shared_ptr<const AppLocalizations> l10n)
    : m_database(database), m_pictures(std::move(pictures)), m_l10n(std::move(l10n))
{
}

QString ImportedRecipeSaver::sanitizeError(const QString& error)
{
    static const QStringList markers{QStringLiteral("SqliteException"), QStringLiteral("DriftRemoteException"),
        QStringLiteral("FormatException"), QStringLiteral("Exception: "), QStringLiteral("StateError: ")};
    QString text = error;
    // The order of the list decides, not the place in the text. "Exception: " must come after
    // "FormatException", because it is also found inside "FormatException: x" and would cut that
    // to "Exception: x". Text without a marker is kept from its start.
    for (const QString& marker : markers) {
        if (const qsizetype at = text.indexOf(marker); at >= 0) {
            text = text.sliced(at);
            break;
        }
    }
    // The three dots count towards the limit: a text of 130 units keeps at most 117 and ends at no
    // more than 120, while one of exactly 120 is left whole.
    if (text.size() > kErrorLimit)
        text = leftUtf16Units(text, kErrorLimit - 3) + QStringLiteral("...");
    return text;
}

QCoro::Task<std::optional<QString>> ImportedRecipeSaver::storePicture(ImportedRecipe record) const
{
    // A local file wins over a link, and a link over the data. The caller must have found one of
    // the three present, because the last line reads imageData without a test.
    if (present(record.localImagePath))
        co_return record.localImagePath;
    // A failed link is a failed picture: the record's data is not tried instead.
    if (present(record.imageUrl)) {
        QCoro::Task<std::optional<QString>> fetching = m_pictures.download(*record.imageUrl);
        co_return co_await std::move(fetching);
    }
    co_return m_pictures.saveBase64(*record.imageData);
}

QCoro::Task<ImportSaveOutcome> ImportedRecipeSaver::save(QList<ImportedRecipe> selected, QString cookbookId,
    ProgressSink progress) const
{
    ImportSaveOutcome outcome;
    const qsizetype n = selected.size();
    // Leaves before any report, which also keeps n from being zero in the divisions below.
    if (n == 0)
        co_return outcome;
    // The sink may be empty, and calling an empty std::function would throw.
    const auto report = [&](double share, QString status) {
        if (progress)
            progress({share, std::move(status)});
    };

    // Positions of the records that have some picture source. The others are not tried and so do
    // not count as picture failures.
    QList<qsizetype> pictureWork;
    for (qsizetype k = 0; k < n; ++k) {
        const ImportedRecipe& r = selected.at(k);
        if (present(r.imageUrl) || present(r.imageData) || present(r.localImagePath))
            pictureWork.append(k);
    }
    // One slot per record rather than per picture, so the write loop can read it by the record's
    // own position; a record without a picture keeps none.
    QList<std::optional<QString>> picturePaths(n);
    // Twelve pictures go as 0 to 4, 5 to 9 and 10 to 11; the minimum below keeps the last batch
    // inside the list.
    for (qsizetype start = 0; start < pictureWork.size(); start += kPictureBatch) {
        const qsizetype end = std::min(start + kPictureBatch, pictureWork.size());
        // Started together, awaited in order: the batch ends when its slowest picture does.
        std::vector<QCoro::Task<std::optional<QString>>> batch;
        for (qsizetype w = start; w < end; ++w)
            batch.push_back(storePicture(selected.at(pictureWork.at(w))));
        for (qsizetype w = start; w < end; ++w) {
            const qsizetype k = pictureWork.at(w);
            // The batch counts from its own start: with start 5, w 7 is task 2. Its result goes to
            // the record's slot, not to w's.
            picturePaths[k] = co_await std::move(batch[size_t(w - start)]);
            if (!picturePaths[k])
                outcome.pictureFailures.append(selected.at(k).title);
        }
        // Pictures move the first half of the bar, measured against all records: with 10 records
        // of which 6 have pictures, the reports are 5/20 = 0.25 and 6/20 = 0.3, and the first
        // recipe then reports 0.55.
        report(double(end) / double(2 * n), m_l10n->importDownloadingPictures(end, n));
    }

    KnownCustomIds custom;
    const CustomTaxonomyDao taxonomy(m_database);
    for (const ImportedRecipe& r : selected) {
        // The try sits inside the loop, so a failed lookup ends the checks of this record alone,
        // its category included when the course lookup failed, and the next record is still tried.
        try {
            // Asks only about ids that are not built in and not yet found for an earlier record.
            // An id that was not found is not remembered, so a later record asks again.
            if (r.suggestedCourse && !CourseData::getById(*r.suggestedCourse) && !custom.courses.contains(*r.suggestedCourse)) {
                QCoro::Task<std::optional<CustomCourse>> looking =
                    taxonomy.getEntryById<TaxonomyKind::Course>(*r.suggestedCourse);
                if (co_await std::move(looking))
                    custom.courses.insert(*r.suggestedCourse);
            }
            if (r.suggestedCategory && !CategoryData::getById(*r.suggestedCategory)
                && !custom.categories.contains(*r.suggestedCategory)) {
                QCoro::Task<std::optional<CustomCategory>> looking =
                    taxonomy.getEntryById<TaxonomyKind::Category>(*r.suggestedCategory);
                if (co_await std::move(looking))
                    custom.categories.insert(*r.suggestedCategory);
            }
        } catch (const DatabaseError& error) {
            // An id that cannot be checked is treated as unknown; the recipe write reports the fault.
            logLine(u"Import", QStringLiteral("Custom taxonomy not read: ") + error.message());
        }
    }

    // Read once, so the recipes of one save share the same last-viewed time.
    const QDateTime now = m_database.clock().nowLocal();
    for (qsizetype k = 0; k < n; ++k) {
        const ImportedRecipe& record = selected.at(k);
        const QString id = QStringLiteral("recipe_") + uuidV4();
        const Taxonomy taxonomy = resolveTaxonomy(record, custom);
        std::exception_ptr failure;
        try {
            // The lines are read into rows beside their write on the database worker: an
            // imported record may hold any number of them.
            QCoro::Task<RowsWrite> writing = m_database.run(
                [record, id, cookbookId, picture = picturePaths.at(k), taxonomy, now](SqliteConnection& c) {
                    return writeRows(c, rowsFor(record, id, cookbookId, picture, taxonomy, now));
                });
            // An exception caught in writeRows arrives inside the result, while a DatabaseError
            // thrown by the run itself is caught below; both end up in the same variable.
            failure = (co_await std::move(writing)).failure;
        } catch (const DatabaseError&) {
            failure = std::current_exception();
        }
        if (failure) {
            const QString error = failureText(failure);
            // The outcome gets the cut text together with the exception, the log the uncut text.
            outcome.failures.append({record.title, sanitizeError(error), failure});
            logLine(u"Import", QStringLiteral("Failed to import \"%1\": %2").arg(record.title, error));
        } else {
            // The last success counts: when the third of three recipes fails, the id stays that of
            // the second.
            ++outcome.savedCount;
            outcome.lastSavedId = id;
        }
        // Writing moves the second half: four recipes report 0.625, 0.75, 0.875 and 1. A failed
        // recipe reports too, so the bar still reaches its end.
        report(double(k + 1) / double(n) * 0.5 + 0.5, m_l10n->importSavingRecipes(k + 1, n));
    }
    co_return outcome;
}

} // namespace quillmere
