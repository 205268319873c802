#pragma once

#include "services/recipes/sub_recipe_gathering.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppContext;

// The ids an action on recipes is to be applied to, in row order.
struct SubRecipeSelectionResult {
    QStringList selectedIds;
    // False when no sheet was needed and the chosen ids came back as given.
    bool shown = false;
};

// Asks which linked sub-recipes go along with the chosen recipes. Without any sub-recipe to
// offer, no sheet: the chosen ids come back as given (missing ones too). Otherwise the sheet
// (bottom sheet or dialog by width, at most 80 % of the window's height) answers the checked
// ids, or none when cancelled, dismissed, or when the asking widget is gone. Database errors
// reach the caller. GUI thread.
QCoro::Task<std::optional<SubRecipeSelectionResult>> showSubRecipeSelectionSheetMulti(SubRecipeAction action,
    QPointer<QWidget> context, QStringList recipeIds, AppContext& app);
QCoro::Task<std::optional<SubRecipeSelectionResult>> showSubRecipeSelectionSheet(SubRecipeAction action,
    QPointer<QWidget> context, QString recipeId, AppContext& app);

} // namespace quillmere
