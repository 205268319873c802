/*
 * Pins the plain-text form of a recipe by comparing whole output strings, so a changed blank line,
 * bullet or separator fails as surely as a lost field. Small builders make rows holding just what
 * a case needs; the tests put them in a RecipePdfContent and pass it with the English
 * localizations to RecipeShareText::build. The servings wording is also checked alone through
 * servingsPart, where an empty result means there is nothing to show.
 */
#include "services/share/recipe_share_text.h"

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace recipe_share_text_test {

// The expected strings are English, so the locale is fixed here instead of being taken from the
// machine that runs the tests.
std::shared_ptr<const AppLocalizations> english()
{
    return lookupAppLocalizations(AppLocale::fromName(QStringLiteral("en")));
}

Recipe recipe(const QString& title)
{
    Recipe row;
    row.id = QStringLiteral("r1");
    row.cookbookId = QStringLiteral("starter");
    row.title = title;
    return row;
}

// Amount, unit and notes can each be absent. A line with a unit but no amount must read "pinch
// salt", with no gap where the amount would stand.
Ingredient ingredient(std::optional<QString> amount, std::optional<QString> unit, QString name,
    std::optional<QString> notes = std::nullopt)
{
    Ingredient row;
    row.amount = std::move(amount);
    row.unit = std::move(unit);
    row.name = std::move(name);
    row.notes = std::move(notes);
    return row;
}

Step step(QString instruction, std::optional<QString> notes = std::nullopt)
{
    Step row;
    row.instruction = std::move(instruction);
    row.notes = std::move(notes);
    return row;
}


// Empty ingredient, step and linked lists must drop their headings too, not leave them standing
// over nothing.
TEST(RecipeShareText, ABareRecipeIsItsTitleAndTheAppLine)
{
    const RecipePdfContent content{recipe(QStringLiteral("Toast")), {}, {}, {}};
    EXPECT_EQ(RecipeShareText::build(content, *english()), QStringLiteral("\U0001F4D6 Toast\n\nShared from Quillmere\n"));
}

TEST(RecipeShareText, AFullRecipeReadsLineByLineWithHeadingsAsPlainRows)
{
    RecipePdfContent content{recipe(QStringLiteral("Pie")), {}, {}, {}};
    content.recipe.description = QStringLiteral("Flaky.");
    content.recipe.servings = QStringLiteral("8");
    content.recipe.prepTimeMinutes = 20;
    content.recipe.cookTimeMinutes = 45;
    content.recipe.notes = QStringLiteral("Cool first.");
    // "__header__" in the notes marks a heading row. Here it gets a bullet like its neighbours,
    // and the marker itself must not reach the text.
    content.ingredients = {ingredient(std::nullopt, std::nullopt, QStringLiteral("Crust"), QStringLiteral("__header__")),
                           ingredient(QStringLiteral("2"), QStringLiteral("cups"), QStringLiteral("flour")),
                           ingredient(QStringLiteral("1"), std::nullopt, QStringLiteral("egg")),
                           ingredient(std::nullopt, QStringLiteral("pinch"), QStringLiteral("salt"))};
    // A heading among the steps takes a number as well: Dough is 1, so the first real instruction
    // is 2.
    content.steps = {step(QStringLiteral("Dough"), QStringLiteral("__header__")), step(QStringLiteral("Mix.")),
                     step(QStringLiteral("Bake."))};
    LinkedRecipeData crust{recipe(QStringLiteral("Crust")), {ingredient(QStringLiteral("1"), QStringLiteral("cup"), QStringLiteral("butter"))},
                           {step(QStringLiteral("Rub in."))}};
    // With no ingredients and no steps, this block shrinks to its title line.
    LinkedRecipeData glaze{recipe(QStringLiteral("Glaze")), {}, {}};
    content.linked = {crust, glaze};

    const QString expected = QStringLiteral(
        "\U0001F4D6 Pie\n\n"
        "Flaky.\n\n"
        "Servings: 8 | Prep: 20 min | Cook: 45 min\n\n"
        "\U0001F955 Ingredients:\n\u2022 Crust\n\u2022 2 cups flour\n\u2022 1 egg\n\u2022 pinch salt\n\n"
        "\U0001F4DD Instructions:\n1. Dough\n2. Mix.\n3. Bake.\n\n"
        "\U0001F4A1 Notes:\nCool first.\n\n"
        "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\n"
        "\U0001F517 Linked Recipes:\n\n"
        "\U0001F4D6 Crust\n\U0001F955 Ingredients:\n\u2022 1 cup butter\n\U0001F4DD Instructions:\n1. Rub in.\n\n"
        "\U0001F4D6 Glaze\n\n"
        "Shared from Quillmere\n");
    EXPECT_EQ(RecipeShareText::build(content, *english()), expected);
}

// Servings and prep time are unset, so no " | " may appear around the one fact that is left.
TEST(RecipeShareText, OnlyTheFactsThatAreSetAreJoined)
{
    RecipePdfContent content{recipe(QStringLiteral("Stew")), {}, {}, {}};
    content.recipe.cookTimeMinutes = 30;
    EXPECT_EQ(RecipeShareText::build(content, *english()),
        QStringLiteral("\U0001F4D6 Stew\n\nCook: 30 min\n\nShared from Quillmere\n"));
}

// Surrounding blanks go, so " 12 " reads 12, and text of blanks alone counts as unset. The
// twenty-digit value is too large for a 64-bit integer, so it must come through as text instead of
// turning into 0 or a wrapped number.
TEST(RecipeShareText, AWholeNumberCountsAndAnyOtherServingsTextIsKept)
{
    // Regression: "4-6" and "2 people" used to read as "Servings: 0".
    const QList<std::pair<const char*, std::optional<QString>>> cases = {
        {"4", QStringLiteral("Servings: 4")},
        {" 12 ", QStringLiteral("Servings: 12")},
        {"4-6", QStringLiteral("Servings: 4-6")},
        {"2 people", QStringLiteral("Servings: 2 people")},
        {"1.5", QStringLiteral("Servings: 1.5")},
        {"99999999999999999999", QStringLiteral("Servings: 99999999999999999999")},
        {"   ", std::nullopt},
    };
    for (const auto& [servings, expected] : cases) {
        SCOPED_TRACE(servings);
        EXPECT_EQ(RecipeShareText::servingsPart(QString::fromUtf8(servings), *english()), expected);
    }
    EXPECT_FALSE(RecipeShareText::servingsPart(std::nullopt, *english()));
}

} // namespace recipe_share_text_test

} // namespace quillmere
