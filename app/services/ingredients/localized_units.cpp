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
    const bool plural = amount != 1.0;
    if (word.label) {
        // A plural spelling ("cups") keeps its plural whatever the amount.
        const UnitWord::Label label = (plural || spelling.plural) && word.pluralLabel ? word.pluralLabel : word.label;
        return (m_catalogue.get()->*label)();
    }
    // Counts without a catalogue key are shown in English, singular or plural by the amount;
    // only a unit with one spelling of each ("sprig", "sprigs") has a plural to show.
    const bool countWord = !word.canonical.empty() && !word.plural.empty()
        && !QStringView(word.singular).contains(u'|') && !QStringView(word.plural).contains(u'|');
    if (!countWord)
        return unit;
    return QStringView(plural ? word.plural : word.singular).toString();
}

} // namespace quillmere
