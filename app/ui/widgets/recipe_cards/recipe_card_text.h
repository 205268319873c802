#pragma once

#include <QString>

#include <optional>

namespace quillmere {

class AppLocalizations;
struct DurationTexts;
struct RecipeSummary;

// The servings text as the library shows it: a bare number, fraction or range gets the
// localised unit ("4" -> "4 servings"); any other text ("6 people", "Serves 4") stays as typed.
// None for no text or only whitespace.
std::optional<QString> servingsLabel(const AppLocalizations& l10n, const std::optional<QString>& servings);

// The line of facts under a recipe title: total time and servings, joined by " · ". Empty when
// the recipe has neither, and then views show no meta line at all.
QString recipeMetaLine(const AppLocalizations& l10n, const RecipeSummary& recipe);

// The catalogue's duration texts, for the shared time formatter.
DurationTexts durationTextsOf(const AppLocalizations& l10n);

} // namespace quillmere
