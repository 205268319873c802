/*
 * Picks the catalogue loaded by the scope that serves an object, or else looks up English, which
 * relies on the catalogue having "en".
 */
#include "l10n/context_catalogue.h"

#include "l10n/app_localizations_delegate.h"

namespace quillmere {

std::shared_ptr<const AppLocalizations> contextCatalogue(const QObject* context)
{
    if (auto catalogue = AppLocalizations::of(context))
        return catalogue;
    return lookupAppLocalizations(AppLocale(QStringLiteral("en")));
}

} // namespace quillmere
