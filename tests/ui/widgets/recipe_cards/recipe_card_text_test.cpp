/*
 * Checks the two texts under a card's title: the servings label and the line that joins total time
 * with servings. Both are run as tables against the English localization, with nullopt or an empty
 * string standing for nothing to show. The last test repeats the label in German, to prove the
 * unit is taken from the localization passed in.
 */
#include <gtest/gtest.h>

#include "database/recipe_summary.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "support/param_name.h"
#include "ui/widgets/recipe_cards/recipe_card_text.h"

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_card_text_test {

std::shared_ptr<const AppLocalizations> english()
{
    return lookupAppLocalizations(AppLocale(QStringLiteral("en")));
}

// An expected nullopt means that no label is shown, which is not the same as an empty label.
struct ServingsCase {
    const char* name;
    std::optional<QString> servings;
    std::optional<QString> expected;
};

class RecipeCardServings : public ::testing::TestWithParam<ServingsCase> {};

TEST_P(RecipeCardServings, AddsTheUnitOnlyToABareAmount)
{
    const ServingsCase& c = GetParam();
    EXPECT_EQ(servingsLabel(*english(), c.servings), c.expected);
}

// The unit is added only when the trimmed text consists of ASCII digits, spaces and amount signs
// such as "-", "/" or "~". One other character keeps the text as typed: "4-6" becomes "4-6
// servings", but "6 people" stays.
INSTANTIATE_TEST_SUITE_P(RecipeCardText, RecipeCardServings,
    ::testing::Values(ServingsCase{"Number", QStringLiteral("4"), QStringLiteral("4 servings")},
        ServingsCase{"HyphenRange", QStringLiteral("4-6"), QStringLiteral("4-6 servings")},
        ServingsCase{"EnDashRange", QStringLiteral("4\u20136"), QStringLiteral("4\u20136 servings")},
        ServingsCase{"Fraction", QStringLiteral("2 1/2"), QStringLiteral("2 1/2 servings")},
        ServingsCase{"Approximate", QStringLiteral("~8"), QStringLiteral("~8 servings")},
        ServingsCase{"TrimmedFirst", QStringLiteral("  6 \n"), QStringLiteral("6 servings")},
        // ECMAScript's \s takes the no-break space and the other Unicode spaces.
        ServingsCase{"NoBreakSpacesAroundADash", QStringLiteral("4\u00A0\u2013\u00A06"),
            QStringLiteral("4\u00A0\u2013\u00A06 servings")},
        ServingsCase{"IdeographicSpace", QStringLiteral("4\u30006"), QStringLiteral("4\u30006 servings")},
        // ... but \d stays ASCII: other digits are text and stay as typed.
        ServingsCase{"ArabicIndicDigitStays", QStringLiteral("\u0664"), QStringLiteral("\u0664")},
        ServingsCase{"WordsStay", QStringLiteral("6 people"), QStringLiteral("6 people")},
        ServingsCase{"LeadingWordStays", QStringLiteral("Serves 4"), QStringLiteral("Serves 4")},
        ServingsCase{"VulgarFractionStays", QStringLiteral("\u00BD"), QStringLiteral("\u00BD")},
        ServingsCase{"SpacesOnlyGiveNone", QStringLiteral("   "), std::nullopt},
        ServingsCase{"EmptyGivesNone", QString(), std::nullopt},
        ServingsCase{"NoneGivesNone", std::nullopt, std::nullopt}),
    ParamName());

struct MetaCase {
    const char* name;
    std::optional<qint64> prep;
    std::optional<qint64> cook;
    std::optional<QString> servings;
    const char* expected;
};

class RecipeCardMetaLine : public ::testing::TestWithParam<MetaCase> {};

TEST_P(RecipeCardMetaLine, JoinsTotalTimeAndServings)
{
    const MetaCase& c = GetParam();
    RecipeSummary recipe;
    // The title is filled in although no expected line contains it, so a title leaking into the
    // line would fail every case.
    recipe.title = QStringLiteral("Stew");
    recipe.prepTimeMinutes = c.prep;
    recipe.cookTimeMinutes = c.cook;
    recipe.servings = c.servings;
    EXPECT_EQ(recipeMetaLine(*english(), recipe), QString::fromUtf8(c.expected));
}

// The times are added before formatting: 15 + 60 = 75 minutes gives "1 hr 15 min". A sum of 0
// counts as no time, and the dot appears only when both parts exist, so 0, 0 and "2" give just "2
// servings".
INSTANTIATE_TEST_SUITE_P(RecipeCardText, RecipeCardMetaLine,
    ::testing::Values(MetaCase{"TimeAndServings", 15, 60, QStringLiteral("4"), "1 hr 15 min \u00B7 4 servings"},
        MetaCase{"PreparationAloneIsTheTotal", 20, std::nullopt, std::nullopt, "20 min"},
        MetaCase{"CookingAlone", std::nullopt, 120, std::nullopt, "2 hrs"},
        MetaCase{"ServingsAlone", std::nullopt, std::nullopt, QStringLiteral("1 loaf"), "1 loaf"},
        MetaCase{"ZeroTimesAreNoTime", 0, 0, QStringLiteral("2"), "2 servings"},
        MetaCase{"NeitherGivesNothing", std::nullopt, std::nullopt, std::nullopt, ""},
        MetaCase{"BlankServingsGiveNothing", std::nullopt, std::nullopt, QStringLiteral("  "), ""}),
    ParamName());

TEST(RecipeCardText, ServingsUnitComesFromTheUsersLanguage)
{
    const auto german = lookupAppLocalizations(AppLocale(QStringLiteral("de")));
    EXPECT_EQ(servingsLabel(*german, QStringLiteral("4")), QStringLiteral("4 ") + german->servingsUnit());
    // Without this check a German lookup that fell back to English would pass the line above.
    EXPECT_NE(german->servingsUnit(), english()->servingsUnit());
}

} // namespace recipe_card_text_test
