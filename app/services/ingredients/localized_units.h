#pragma once

#include "l10n/app_localizations.h"

#include <QObject>
#include <QString>

#include <memory>

namespace quillmere {

// Unit words are stored in English in ingredient lines ("cup", "tbsp"); this shows them in the
// user's language next to an amount, and holds the labels of the recipe view's unit-conversion
// menu. A light value over one catalogue, which it keeps alive; made per use on the UI thread.
class LocalizedUnits {
public:
    explicit LocalizedUnits(std::shared_ptr<const AppLocalizations> catalogue);

    // Bound to the catalogue of the scope above `context` (English outside every scope).
    static LocalizedUnits of(const QObject* context);

    // The unit's plural after an amount above 1, its singular otherwise (callers pass 1 for an
    // amount that does not read as a number; unitCountOf reads one). Known words are matched
    // lower-cased and trimmed; any other unit comes back exactly as passed.
    QString localizeUnit(const QString& unit, double amount) const;

    QString unitCup() const { return m_catalogue->unitCup(); }
    QString unitCups() const { return m_catalogue->unitCups(); }
    QString unitTablespoonAbbrev() const { return m_catalogue->unitTablespoonAbbrev(); }
    QString unitTeaspoonAbbrev() const { return m_catalogue->unitTeaspoonAbbrev(); }
    QString unitFluidOunceAbbrev() const { return m_catalogue->unitFluidOunceAbbrev(); }
    QString unitPint() const { return m_catalogue->unitPint(); }
    QString unitQuart() const { return m_catalogue->unitQuart(); }
    QString unitGallon() const { return m_catalogue->unitGallon(); }
    QString unitMilliliterAbbrev() const { return m_catalogue->unitMilliliterAbbrev(); }
    QString unitLiterAbbrev() const { return m_catalogue->unitLiterAbbrev(); }
    QString unitOunceAbbrev() const { return m_catalogue->unitOunceAbbrev(); }
    QString unitPoundAbbrev() const { return m_catalogue->unitPoundAbbrev(); }
    QString unitGramAbbrev() const { return m_catalogue->unitGramAbbrev(); }
    QString unitKilogramAbbrev() const { return m_catalogue->unitKilogramAbbrev(); }
    QString unitInch() const { return m_catalogue->unitInch(); }
    QString unitInches() const { return m_catalogue->unitInches(); }
    QString unitCentimeterAbbrev() const { return m_catalogue->unitCentimeterAbbrev(); }
    QString unitMillimeterAbbrev() const { return m_catalogue->unitMillimeterAbbrev(); }
    QString unitPinch() const { return m_catalogue->unitPinch(); }
    QString unitDash() const { return m_catalogue->unitDash(); }
    QString unitClove() const { return m_catalogue->unitClove(); }
    QString unitCloves() const { return m_catalogue->unitCloves(); }
    QString unitHead() const { return m_catalogue->unitHead(); }
    QString unitBunch() const { return m_catalogue->unitBunch(); }
    QString unitCan() const { return m_catalogue->unitCan(); }
    QString unitPackage() const { return m_catalogue->unitPackage(); }
    QString unitSlice() const { return m_catalogue->unitSlice(); }
    QString unitSlices() const { return m_catalogue->unitSlices(); }
    QString unitPiece() const { return m_catalogue->unitPiece(); }
    QString unitPieces() const { return m_catalogue->unitPieces(); }
    QString unitWhole() const { return m_catalogue->unitWhole(); }
    QString unitLarge() const { return m_catalogue->unitLarge(); }
    QString unitMedium() const { return m_catalogue->unitMedium(); }
    QString unitSmall() const { return m_catalogue->unitSmall(); }

    QString convertUnitsTitle() const { return m_catalogue->convertUnitsTitle(); }
    QString convertMetricToImperial() const { return m_catalogue->convertMetricToImperial(); }
    QString convertMetricToImperialDesc() const { return m_catalogue->convertMetricToImperialDesc(); }
    QString convertImperialToMetric() const { return m_catalogue->convertImperialToMetric(); }
    QString convertImperialToMetricDesc() const { return m_catalogue->convertImperialToMetricDesc(); }
    QString convertResetToOriginal() const { return m_catalogue->convertResetToOriginal(); }

private:
    std::shared_ptr<const AppLocalizations> m_catalogue;
};

} // namespace quillmere
