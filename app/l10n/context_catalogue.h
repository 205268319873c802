#pragma once

#include "l10n/app_localizations.h"

#include <QObject>

#include <memory>

namespace quillmere {

// The catalogue of the localisation scope serving `context` (its own or the application's, so a
// parentless dialog speaks the app's language); the English one only when no scope has loaded
// one yet, so a label adapter never fails. UI thread, like every catalogue read.
std::shared_ptr<const AppLocalizations> contextCatalogue(const QObject* context);

} // namespace quillmere
