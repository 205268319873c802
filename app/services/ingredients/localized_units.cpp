#include "services/ingredients/localized_units.h"

#include "l10n/context_catalogue.h"
#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/unit_words.h"

namespace quillmere {

LocalizedUnits::LocalizedUnits(std::shared_ptr<const AppLocalizations> catalogue)
    : m_catalogue(std::move(catalogue))
{
}

LocalizedUnits LocalizedUnits::of(const QObject* context)
{
    return LocalizedUnits(contextCatalogue(context));
}

QString LocalizedUnits::localizeUnit(const QString& unit, double amount) const
{
    const UnitSpelling spelling = findUnitSpelling(cleanUnitWord(unit));
    if (!spelling.unit)
        return unit;
    const UnitWord& word = *spelling.unit;
    // The Spanish and German words have no label: they are shown as written.
    if (!word.label)
        return unit;
    // The plural follows the amount, whatever the spelling stored: "¼ cup", "1 ½ cups".
    const bool plural = amount > 1.0;
    const UnitWord::Label label = plural && word.pluralLabel ? word.pluralLabel : word.label;
    return (m_catalogue.get()->*label)();
}

} // namespace quillmere
