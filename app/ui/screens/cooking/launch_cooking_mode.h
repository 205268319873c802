#pragma once

#include "services/recipe_view/unit_converter.h"

#include <QString>
#include <QtGlobal>

class QWidget;

namespace quillmere {

class AppContext;

// Opens cooking mode for the recipe at the scale and unit conversion the recipe screen shows, as a page of the
// router that no route names, over the whole window: Back, the close button, Finish and Escape
// all leave it. Returns at once with the page's key, or 0 when context is in no
// window with a router.
quint64 launchCookingMode(QWidget* context, AppContext& app, const QString& recipeId, double scale = 1.0,
    UnitConversion conversion = UnitConversion::none);

} // namespace quillmere
