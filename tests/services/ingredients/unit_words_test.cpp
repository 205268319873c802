// The one list of unit words drives the parser's pattern, its canonical forms, the promotions of
// scaled amounts and the shown labels; these tests walk the whole list so that an entry added
// there is read, promoted and shown alike.
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/ingredient_scaler.h"
#include "services/ingredients/localized_units.h"
#include "services/ingredients/unit_words.h"

#include "l10n/app_localizations_delegate.h"

namespace quillmere {
namespace {

QStringList spellings(std::u16string_view list)
{
    return list.empty() ? QStringList() : QStringView(list).toString().split(u'|');
}

TEST(UnitWords, EverySpellingReadFromLinesGivesItsCanonicalUnit)
{
    for (const UnitWord& unit : unitWords()) {
        for (const QString& spelling : spellings(unit.singular) + spellings(unit.plural)) {
            SCOPED_TRACE(spelling.toStdString());
            const ParsedIngredient parsed = parseIngredient(QStringLiteral("2 ") + spelling + QStringLiteral(" flour"));
            if (!unit.readFromLines) {
                EXPECT_FALSE(parsed.unit.has_value());
                continue;
            }
            const QString expected = unit.canonical.empty() ? spelling : QStringView(unit.canonical).toString();
            EXPECT_EQ(parsed.unit, expected);
            EXPECT_EQ(parsed.ingredientName, QStringLiteral("flour"));
            // Written with a capital and a dot, as abbreviations often are.
            EXPECT_EQ(parseIngredient(QStringLiteral("2 ") + spelling.toUpper() + QStringLiteral(". flour")).unit, expected);
        }
    }
}

TEST(UnitWords, EveryPromotionLeadsToAUnitOfTheList)
{
    for (const UnitWord& unit : unitWords()) {
        if (!unit.promotion)
            continue;
        SCOPED_TRACE(QStringView(unit.canonical).toString().toStdString());
        const QString next = QStringView(unit.promotion->unit).toString();
        EXPECT_EQ(canonicalUnit(next), next);
        const ScaledQuantity promoted = formatScaledWithUnit(unit.promotion->divisor * 2, QStringView(unit.canonical));
        EXPECT_EQ(promoted, (ScaledQuantity{QStringLiteral("2"), next}));
    }
}

TEST(UnitWords, EveryLabelledSpellingShowsTheCatalogueText)
{
    const auto english = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    const LocalizedUnits units(english);
    for (const UnitWord& unit : unitWords()) {
        if (!unit.label)
            continue;
        for (const QString& spelling : spellings(unit.singular)) {
            SCOPED_TRACE(spelling.toStdString());
            EXPECT_EQ(units.localizeUnit(spelling, 1), (english.get()->*unit.label)());
        }
    }
}

} // namespace
} // namespace quillmere
