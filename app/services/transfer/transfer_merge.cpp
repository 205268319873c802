/*
 * Writes a merge plan into the local database and its covers into a folder on disk. For each table
 * the ids already present are loaded into a set, which then decides whether a row is skipped or,
 * for ingredients and steps, given another id. Cookbooks and taxonomy go in before the recipes,
 * and the recipes before the meal plans and list items that can name them. All rows share one
 * transaction, but the files lie outside it, so they are tracked in the outcome and removed by
 * hand when it fails.
 */
#include "services/transfer/transfer_merge.h"

#include "database/sqlite_connection.h"
#include "services/images/image_paths.h"
#include "services/transfer/transfer_merge_plan.h"
#include "utils/diagnostics.h"
#include "utils/uuid.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>

namespace quillmere {

namespace {

// The table name is placed in the text because SQL cannot bind an identifier; it comes from the
// table's own description, never from the bundle. An id that is not text is passed over.
QSet<QString> idsOf(SqliteConnection& connection, const TableInfo& table)
{
    QSet<QString> ids;
    connection.forEachRow(QStringLiteral("SELECT id FROM %1").arg(table.name()), {},
        [&](const ResultRow& row) {
            if (const auto* id = std::get_if<QString>(&row.at(0)))
                ids.insert(*id);
        });
    return ids;
}

// Inserts the rows whose id is not taken yet; returns how many went in.
template <typename Companion>
int insertNew(SqliteConnection& connection, const QList<Companion>& rows)
{
    QSet<QString> taken = idsOf(connection, Companion::table());
    int written = 0;
    for (const Companion& row : rows) {
        if (taken.contains(row.id.value()))
            continue;
        connection.insert(Companion::table(), row.toColumns(), InsertMode::Plain, [&] { return row.toString(); });
        // Adding the id at once makes a second row with the same id in one bundle be skipped too,
        // so the first one wins instead of the insert failing.
        taken.insert(row.id.value());
        ++written;
    }
    return written;
}

// The child's id, or the recipe id, "_" and it when another row holds it.
QString freeChildId(QSet<QString>& taken, const QString& recipeId, const QString& id)
{
    // If recipes "r1" and "r2" both bring an ingredient "i1" and it is free at first, the first
    // keeps "i1" and the second becomes "r2_i1".
    QString chosen = id;
    if (taken.contains(chosen))
        chosen = recipeId + QLatin1Char('_') + id;
    // Still taken (the same bundle sent twice under other recipe ids): a fresh one.
    if (taken.contains(chosen))
        chosen = recipeId + QLatin1Char('_') + uuidV4();
    taken.insert(chosen);
    return chosen;
}

} // namespace

TransferMerge::TransferMerge(QString documentsFolder) : m_documentsFolder(std::move(documentsFolder)) {}

QString TransferMerge::picturesFolder() const
{
    return QDir(m_documentsFolder).filePath(QStringLiteral("images/transferred"));
}

TransferMergeOutcome TransferMerge::apply(SqliteConnection& connection, const TransferMergePlan& plan) const
{
    TransferMergeOutcome outcome;
    const QString folder = picturesFolder();
    // A folder that cannot be made does not stop the merge: the recipes then go in without covers.
    const bool folderReady = QDir().mkpath(folder);
    try {
        connection.runInTransaction([&] {
            outcome.written += insertNew(connection, plan.cookbooks);
            outcome.written += insertNew(connection, plan.categories);
            outcome.written += insertNew(connection, plan.customCategories);
            outcome.written += insertNew(connection, plan.customCourses);
            outcome.written += insertNew(connection, plan.tags);
            outcome.written += insertNew(connection, plan.shoppingCategories);

            // These sets are read once and kept up to date by hand below, so no query is needed
            // per recipe or child.
            QSet<QString> recipeIds = idsOf(connection, RecipesCompanion::table());
            QSet<QString> ingredientIds = idsOf(connection, IngredientsCompanion::table());
            QSet<QString> stepIds = idsOf(connection, StepsCompanion::table());
            for (const TransferRecipePlan& sent : plan.recipes) {
                const QString id = sent.recipe.id.value();
                // Skipping here comes before the cover is saved and the children are written, so a
                // recipe already present gains nothing from the bundle.
                if (recipeIds.contains(id))
                    continue;
                recipeIds.insert(id);
                RecipesCompanion recipe = sent.recipe;
                if (!sent.cover.isEmpty() && folderReady) {
                    const QString name = id + QStringLiteral(".jpg");
                    const QString path = QDir(folder).filePath(isSafeDownloadFileName(name) ? name : uuidV4() + QStringLiteral(".jpg"));
                    QSaveFile file(path);
                    // QSaveFile writes to a temporary file and puts it in place only on commit, so
                    // a failed or short write leaves no partial cover under the final name.
                    if (file.open(QIODevice::WriteOnly) && file.write(sent.cover) == sent.cover.size() && file.commit()) {
                        // The path is noted before the recipe is inserted, so the handler below
                        // can remove the file if that insert throws.
                        outcome.pictureFiles.append(path);
                        recipe.imagePath = std::optional<QString>(path);
                    } else {
                        // A cover that cannot be saved costs only the picture; the recipe still
                        // goes in, with the empty image path the plan gave it.
                        logLine(u"Transfer", QStringLiteral("Failed to decode/save cover image: ") + file.errorString());
                    }
                }
                connection.insert(RecipesCompanion::table(), recipe.toColumns(), InsertMode::Plain,
                    [&] { return recipe.toString(); });
                ++outcome.written;

                // Maps the ids as sent to the ids as stored, for this recipe alone, since another
                // recipe may use the same sent id for a different ingredient.
                QHash<QString, QString> ingredientIdMap;
                for (IngredientsCompanion ingredient : sent.ingredients) {
                    const QString chosen = freeChildId(ingredientIds, id, ingredient.id.value());
                    // This must run before the next line replaces the sent id, which is the key
                    // the links look up.
                    ingredientIdMap.insert(ingredient.id.value(), chosen);
                    ingredient.id = chosen;
                    connection.insert(IngredientsCompanion::table(), ingredient.toColumns(), InsertMode::Plain,
                        [&] { return ingredient.toString(); });
                }
                for (StepsCompanion step : sent.steps) {
                    // Steps need no such map, because no other row written here refers to a step
                    // by its id.
                    step.id = freeChildId(stepIds, id, step.id.value());
                    connection.insert(StepsCompanion::table(), step.toColumns(), InsertMode::Plain,
                        [&] { return step.toString(); });
                }
                for (const QString& tagId : sent.tagIds) {
                    RecipeTagsCompanion tag;
                    tag.recipeId = id;
                    tag.tagId = tagId;
                    connection.insert(RecipeTagsCompanion::table(), tag.toColumns(), InsertMode::OrIgnore,
                        [&] { return tag.toString(); });
                }
                for (RecipeLinksCompanion link : sent.links) {
                    // An ingredient id that is not among this recipe's own ingredients stays as
                    // sent.
                    link.ingredientId = ingredientIdMap.value(link.ingredientId.value(), link.ingredientId.value());
                    connection.insert(RecipeLinksCompanion::table(), link.toColumns(), InsertMode::OrIgnore,
                        [&] { return link.toString(); });
                }
            }

            outcome.written += insertNew(connection, plan.mealPlans);
            outcome.written += insertNew(connection, plan.shoppingLists);
            outcome.written += insertNew(connection, plan.shoppingListItems);
        });
    } catch (...) {
        // The outcome is declared outside the try block so that the saved paths are still known
        // here; rolling back the database does not touch files.
        for (const QString& path : std::as_const(outcome.pictureFiles))
            QFile::remove(path);
        throw;
    }
    return outcome;
}

} // namespace quillmere
