#pragma once

#include "data/allergen.h"
#include "l10n/app_localizations.h"

#include <QString>

namespace quillmere {

// The allergen's name in the catalogue's language, for lists, chips and warnings. UI thread.
QString localizedAllergenName(Allergen allergen, const AppLocalizations& catalogue);
// The same by storage key ("tree_nuts"); a key no allergen has comes back unchanged.
QString localizedAllergenName(const QString& key, const AppLocalizations& catalogue);

} // namespace quillmere
