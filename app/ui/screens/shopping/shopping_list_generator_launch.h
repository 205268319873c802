#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

class QWidget;

namespace quillmere {

class AppContext;

// Opens the shopping-list wizard for one recipe at the scale the recipe screen shows: the
// recipe and its sub-recipes are resolved under a loading overlay over the caller's window,
// then the wizard is pushed as a page without a route. Completes once the wizard is pushed or
// the attempt ended; a caller gone by then gets nothing, a failure an information toast.
QCoro::Task<void> launchShoppingListGenerator(QWidget* caller, AppContext& context, QString recipeId, double scale);

// The same for the distinct recipes of a planned week or day, each at scale 1.
QCoro::Task<void> launchShoppingListGeneratorFromMealPlan(QWidget* caller, AppContext& context, QStringList recipeIds);

} // namespace quillmere
