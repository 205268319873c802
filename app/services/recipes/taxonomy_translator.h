#pragma once

#include "l10n/app_localizations.h"

#include <QObject>
#include <QString>

#include <memory>

namespace quillmere {

// Built-in category and course names are stored in English ("dessert", "main dish"); this gives
// their label in the user's language. Names it does not know (the user's own) come back exactly
// as passed. A light value over one catalogue, which it keeps alive; UI thread.
class TaxonomyTranslator {
public:
    explicit TaxonomyTranslator(std::shared_ptr<const AppLocalizations> catalogue);

    // Bound to the catalogue of the scope above `context` (English outside every scope).
    static TaxonomyTranslator of(const QObject* context);

    // Lower-cased, with every space, "-" and "/" removed before the look-up, so
    // "Chicken/Steak/Meat" and "burrito-taco" find their label.
    QString translateCategory(const QString& category) const;
    // Lower-cased, with every space and "-" removed; a "/" stays.
    QString translateCourse(const QString& course) const;

private:
    std::shared_ptr<const AppLocalizations> m_catalogue;
};

} // namespace quillmere
