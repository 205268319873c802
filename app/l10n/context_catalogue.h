#pragma once

#include "l10n/app_localizations.h"

#include <QObject>

#include <memory>

namespace quillmere {

// The catalogue of the localisation scope above `context`; the English one when no scope holds
// one, so that a label adapter asked for outside a scope shows English instead of failing.
// UI thread, like every catalogue read.
std::shared_ptr<const AppLocalizations> contextCatalogue(const QObject* context);

} // namespace quillmere
