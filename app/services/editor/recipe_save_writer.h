#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "services/editor/recipe_save_rows.h"

namespace quillmere {

class SqliteConnection;

// Everything the editor's save writes once its files are settled.
struct RecipeSaveWritePlan {
    RecipeSaveRows rows;
    // The cookbook of a new recipe; unused for a stored one, which keeps its own.
    QString newCookbookId;
    QStringList tagIds;
    // The cookbook whose recipes the auto-linker looks in; none skips it.
    std::optional<QString> autoLinkCookbookId;
};

struct RecipeSaveWriteOutcome {
    // Why nothing was written; none when the rows were committed.
    std::optional<QString> refusal;
    // The cookbook the recipe lies in.
    QString cookbookId;
    int autoLinkedCount = 0;
    // The auto-linker's error; its links were taken back and the rest committed.
    std::optional<QString> autoLinkError;
};

// The worker side of the editor's save: the recipe row, its lines, steps and tag links and the
// auto-linker's links in one transaction, after checking that the recipe may still be written.
// Stateless; runs on the database worker inside one job.
class RecipeSaveWriter {
public:
    // Why a save of this recipe may not be written now, or none: a stored recipe that is gone
    // or trashed, a new recipe whose cookbook is gone. Sets `cookbookId` to the recipe's cookbook.
    static std::optional<QString> refusalOn(SqliteConnection& c, const QString& recipeId, bool isNew,
        const QString& newCookbookId, QString& cookbookId);
    // Runs the whole write in one transaction; database errors are rethrown after its rollback.
    static RecipeSaveWriteOutcome writeOn(SqliteConnection& c, const RecipeSaveWritePlan& plan);
};

} // namespace quillmere
