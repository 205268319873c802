/*
 * Checks how LocalizedUnits turns a unit word and an amount into the text shown to the user.
 * Expected texts mostly come from the same AppLocalizations catalogue that is handed to
 * LocalizedUnits, so rewording a translation does not break those rows. A few German words and an
 * English singular/plural comparison are checked separately, since catalogue lookups alone would
 * not notice two getters returning the same text. The last test covers how the language is found
 * from a QObject's place in its parent tree.
 */
#include "services/ingredients/localized_units.h"

#include "l10n/app_localizations_delegate.h"
#include "l10n/localization_scope.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

using Getter = QString (AppLocalizations::*)() const;

std::shared_ptr<const AppLocalizations> catalogue(const char* code)
{
    return lookupAppLocalizations(AppLocale(QString::fromLatin1(code)));
}

TEST(LocalizedUnits, ShowsAUnitWordWithTheCatalogueTextOfItsKey)
{
    // The amount picks the form, not the spelling passed in: "inches" with 1 expects the singular
    // and "in" with 4 the plural. Amounts of 0, 0.5 and 1 expect the singular, 1.5 and above the
    // plural where the unit has one. Letter case and surrounding blanks are ignored, as in " TBSP
    // ".
    const struct {
        const char* unit;
        double amount;
        // A pointer to the getter instead of a text lets one row serve all three languages.
        Getter expected;
    } cases[] = {
        {"cup", 2, &AppLocalizations::unitCups},
        {"cup", 1, &AppLocalizations::unitCup},
        {"Cups", 1, &AppLocalizations::unitCup},
        {" TBSP ", 3, &AppLocalizations::unitTablespoonAbbrev},
        {"tablespoon", 1, &AppLocalizations::unitTablespoonAbbrev},
        {"in", 1, &AppLocalizations::unitInch},
        {"in", 4, &AppLocalizations::unitInches},
        {"inches", 1, &AppLocalizations::unitInch},
        {"clove", 0.5, &AppLocalizations::unitClove},
        {"clove", 1, &AppLocalizations::unitClove},
        {"slice", 0, &AppLocalizations::unitSlice},
        {"slices", 1.5, &AppLocalizations::unitSlices},
        {"pieces", 1, &AppLocalizations::unitPiece},
        {"fl oz", 8, &AppLocalizations::unitFluidOunceAbbrev},
        {"lbs", 2, &AppLocalizations::unitPoundAbbrev},
        {"l", 1, &AppLocalizations::unitLiterAbbrev},
        {"pkg", 2, &AppLocalizations::unitPackage},
        {"pinch", 2, &AppLocalizations::unitPinch},
        {"small", 3, &AppLocalizations::unitSmall},
        {"Cl", 2, &AppLocalizations::unitCentiliterAbbrev},
        {"jars", 1, &AppLocalizations::unitJar},
        {"drop", 1, &AppLocalizations::unitDrop},
        {"loaf", 2, &AppLocalizations::unitLoaves},
    };
    for (const char* code : {"en", "de", "ja"}) {
        const auto l10n = catalogue(code);
        const LocalizedUnits units(l10n);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(code) + " " + c.unit + " " + std::to_string(c.amount));
            // The raw pointer is needed because std::shared_ptr has no ->* operator.
            EXPECT_EQ(units.localizeUnit(QString::fromUtf8(c.unit), c.amount), (l10n.get()->*c.expected)());
        }
    }
}

// An unknown word must keep even its blanks, as " Prise " does, and "cupful" must not be taken for
// "cup" because of its beginning.
TEST(LocalizedUnits, OtherUnitsComeBackExactlyAsPassed)
{
    const LocalizedUnits units(catalogue("de"));
    for (const char* unit : {"Stück", " Prise ", "", "cupful", "dl"}) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(units.localizeUnit(QString::fromUtf8(unit), 2), QString::fromUtf8(unit));
    }
}

TEST(LocalizedUnits, CountsAreShownInTheUsersLanguageByTheAmount)
{
    // The parser stores counts in the singular ("2 handfuls" -> "handful"), so the plural comes back here.
    const LocalizedUnits units(catalogue("de"));
    // Literal German texts tie each count word to its real translation, including "Handvoll" for
    // an amount of 2.
    const struct {
        const char* unit;
        double amount;
        const char* shown;
    } cases[] = {
        {"sprig", 2, "Zweige"},
        {"sprig", 1, "Zweig"},
        {"Sprigs", 1, "Zweig"},
        {"loaf", 3, "Laibe"},
        {"rasher", 0.5, "Scheibe"},
        {"handful", 2, "Handvoll"},
        {"tin", 1, "Dose"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.amount));
        EXPECT_EQ(units.localizeUnit(QString::fromUtf8(c.unit), c.amount), QString::fromUtf8(c.shown));
    }
}

TEST(LocalizedUnits, SingularAndPluralDifferInEnglish)
{
    const LocalizedUnits units(catalogue("en"));
    EXPECT_NE(units.localizeUnit(QStringLiteral("cup"), 1), units.localizeUnit(QStringLiteral("cup"), 2));
    EXPECT_EQ(units.convertResetToOriginal(), catalogue("en")->convertResetToOriginal());
}

TEST(LocalizedUnits, OfContextUsesTheNearestScopeAndEnglishOutsideEveryScope)
{
    QObject root;
    // Declared after root so that it is destroyed first; in the other order root would try to
    // delete a child that lives on the stack. The heap-allocated scope below is deleted by root.
    QObject row(&root);
    auto* scope = new LocalizationScope(&root);
    // The French expectations mean nothing if the locale was not set, so the test stops here.
    ASSERT_TRUE(scope->setLocale(AppLocale(QStringLiteral("fr"))));
    EXPECT_EQ(LocalizedUnits::of(&row).unitCups(), catalogue("fr")->unitCups());
    EXPECT_EQ(LocalizedUnits::of(&row).convertUnitsTitle(), catalogue("fr")->convertUnitsTitle());

    // Has neither a parent nor a scope, so the lookup ends in the English fallback.
    QObject lonely;
    EXPECT_EQ(LocalizedUnits::of(&lonely).unitCups(), catalogue("en")->unitCups());
}

} // namespace
} // namespace quillmere
