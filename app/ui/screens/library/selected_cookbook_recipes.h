#pragma once

#include "database/schema_rows.h"
#include "providers/async_value.h"
#include "providers/live_query.h"

#include <QList>
#include <QString>

#include <memory>

namespace quillmere {

class AppContext;

// The selected cookbook's id, "starter" while nothing is selected.
QString selectedCookbookOrStarter(AppContext& context);

// A watch of the selected cookbook's live recipes by title ("starter" while nothing is
// selected) that follows a change of the selection: the one recipe subscription of the
// browser and of the triage list. Owned by the screen; UI thread.
std::unique_ptr<LiveQuery<QList<Recipe>>> watchSelectedCookbookRecipes(AppContext& context);

// The list a screen works from: the latest list, or none while the first is awaited; a failed
// stream reads as an empty list.
std::optional<QList<Recipe>> latestRecipes(const AsyncValue<QList<Recipe>>& value);

} // namespace quillmere
