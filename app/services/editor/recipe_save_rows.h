#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

#include "database/schema_rows.h"
#include "services/editor/editor_content.h"

namespace quillmere {

class IdStamps;

// The recipe's picture as the save settles it, after downloading, copying and uploading.
struct SavePicture {
    std::optional<QString> path;
    std::optional<QString> serverKey;
    // A new recipe, a picture other than the one loaded, or a downloaded one.
    bool changed = false;
};

// The rows one save writes: the recipe row (every written column present; a stored recipe's
// id, cookbook and creation columns absent) and the full replacement of its ingredient and
// step rows.
struct RecipeSaveRows {
    QString recipeId;
    bool isNew = true;
    RecipesCompanion recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
};

// The id a save writes under: the stored recipe's, or a fresh "recipe_<ms>".
QString saveRecipeId(const EditorContent& content, IdStamps& ids);
// Whether the picture counts as changed before any download: always for a new recipe.
bool pictureChanged(const EditorContent& content);

// The editor's content as rows. Blank lines and steps are left out but still count in the
// positions; a line id that is empty or already used by an earlier line becomes
// "<rid>_ing_<i>_<µs>"; steps are "<rid>_step_<i>". A line whose text and kind are those it was
// loaded with keeps its stored amount, unit, name and notes; a stored step keeps its duration
// and notes. Step photos take the server key the editor already knows for their path.
RecipeSaveRows buildRecipeSaveRows(const EditorContent& content, const QString& recipeId,
    const SavePicture& picture, const QDateTime& now, IdStamps& ids);

// A minutes field as a whole number: an optional sign and digits after trimming; anything
// else (a word after the number, a fraction, nothing, too many digits) is none.
std::optional<qint64> readWholeMinutes(QStringView text);

} // namespace quillmere
