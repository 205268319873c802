#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "database/schema_rows.h"

namespace quillmere {

class AppDatabase;
class SqliteConnection;

struct AutoLinkResult {
    // The title of each recipe a new link was made to, once per link, in the order made.
    QStringList linkedTitles;
};

// Turns references to other recipes written into ingredient lines ("[[Pizza Dough]]", "see my
// Pizza Dough recipe") into sub-recipe links after the editor saves a recipe, and drops the wiki
// brackets from the stored names. Static; the two patterns are compiled once on first use, from
// any thread. autoLinkIngredients is awaited on the UI thread and writes through the database
// directly, all of it in one transaction; autoLinkIngredientsOn runs inside a caller's job.
class SubRecipeAutoLinker {
public:
    // Distinct references, wiki-style first, then natural phrases, each in text order.
    static QStringList extractReferences(const QString& text);
    // Every "[[x]]" becomes "x".
    static QString stripWikiLinks(const QString& text);
    static QCoro::Task<AutoLinkResult> autoLinkIngredients(
        QString cookbookId, AppDatabase& database, QList<Ingredient> ingredients, QString recipeId);
    // The same inside a caller's job on the worker: in a savepoint of its own when a transaction
    // is open, so its failure (rethrown) takes back only its own links and renames.
    static AutoLinkResult autoLinkIngredientsOn(SqliteConnection& c, const QString& cookbookId,
        const QList<Ingredient>& ingredients, const QString& recipeId);
    // An exact title (any case, trimmed) first, else the first title that contains the reference
    // or is contained in it and shares a whole word with it. Never `excludeRecipeId`.
    static std::optional<Recipe> findBestMatch(
        const QString& reference, const QList<Recipe>& candidates, const QString& excludeRecipeId);
};

} // namespace quillmere
