#pragma once

#include "database/ingredient_links_map.h"
#include "database/schema_rows.h"
#include "services/print/recipe_pdf_document.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace quillmere {

class RecipeDao;

// Everything a single-recipe file may carry: the recipe with its rows, the links of its lines
// and the linked recipes with theirs.
struct RecipeJsonContent {
    Recipe recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
    IngredientLinksMap links;
    QList<LinkedRecipeData> linked;
};

// Where the written file went, or why it did not.
struct [[nodiscard]] RecipeJsonFile {
    QString path = {};
    QString error = {};

    bool ok() const { return error.isEmpty(); }
};

// The single-recipe JSON file: version "2.0" (the recipe alone, the file's members merged into
// the recipe object) or "3.0" (the recipe, its linked recipes and the links by ingredient name
// and title), every member written, null when absent, in a fixed order, two-space indented. It
// carries no local identity: no ids, cookbook, picture, tags or flags, and no local file path.
// Stateless; UI thread for the reads, any thread for the rest.
class RecipeJsonExport {
public:
    // Reads the rows, the links map and the linked recipes with theirs, one after another.
    static QCoro::Task<RecipeJsonContent> gather(const RecipeDao& dao, Recipe recipe);

    // One recipe object (without "ingredientLinks").
    static Json recipeData(const Recipe& recipe, const QList<Ingredient>& ingredients, const QList<Step>& steps);
    // Ingredient name to linked titles; a line id without a row is skipped, and a repeated name
    // keeps its first place with the later line's titles.
    static Json linksMap(const QList<Ingredient>& ingredients, const IngredientLinksMap& links);
    // The whole document; `includeLinked` makes a "3.0" file. `exportedAt` is written as local
    // time without a zone.
    static Json document(const RecipeJsonContent& content, bool includeLinked, const QDateTime& exportedAt);
    static QByteArray encode(const Json& document);

    // The title kept to ASCII letters, digits, "_" and "-", every white space as "_", lower
    // case, then ".json"; "recipe.json" when nothing is left.
    static QString fileName(const QString& title);
    // Writes the document under its file name into `folder`, replacing a file of that name.
    static RecipeJsonFile writeFile(const Json& document, const QString& folder, const QString& title);
    // The share sheet's subject line for the file.
    static QString shareSubject(const QString& title);
};

} // namespace quillmere
