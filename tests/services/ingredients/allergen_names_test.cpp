/*
 * Checks that the allergens get distinct, non-empty names in English, German and Korean, whether
 * looked up by enum value or by key, and that a key matching no allergen is handed back as it
 * came.
 */
#include "services/ingredients/allergen_names.h"

#include "l10n/app_localizations_delegate.h"

#include <gtest/gtest.h>

#include <QSet>

namespace quillmere {
namespace {

TEST(AllergenNames, EveryAllergenHasItsOwnLocalisedName)
{
    for (const char* code : {"en", "de", "ko"}) {
        SCOPED_TRACE(code);
        const auto l10n = lookupAppLocalizations(AppLocale(QString::fromLatin1(code)));
        // Starts afresh for each language, since names have to differ only within one language.
        QSet<QString> names;
        for (const Allergen allergen : allAllergens()) {
            const QString name = localizedAllergenName(allergen, *l10n);
            EXPECT_FALSE(name.isEmpty());
            EXPECT_FALSE(names.contains(name)) << name.toStdString();
            names.insert(name);
            EXPECT_EQ(localizedAllergenName(allergenKey(allergen), *l10n), name);
        }
        EXPECT_EQ(localizedAllergenName(QStringLiteral("tree_nuts"), *l10n), l10n->allergenTreeNuts());
        EXPECT_EQ(localizedAllergenName(Allergen::redMeat, *l10n), l10n->allergenRedMeat());
    }
}

TEST(AllergenNames, AKeyNoAllergenHasComesBackUnchanged)
{
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    // Keys are matched exactly: tree_nuts is a key, while treeNuts is not and comes back as typed.
    for (const char* key : {"treeNuts", "Milk", "", "peanut"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(localizedAllergenName(QString::fromUtf8(key), *l10n), QString::fromUtf8(key));
    }
}

} // namespace
} // namespace quillmere
