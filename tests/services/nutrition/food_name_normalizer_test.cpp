/*
 * Tests how an ingredient line is reduced to a plain food name, in two ways. A table of single
 * cases pins down the rules, odd results included. A second test sends the ingredient lines of the
 * page fixtures through both the C++ function and the same steps written in JavaScript, and
 * expects equal strings. It skips itself when node or the fixtures are absent, and then the table
 * alone guards the function, so a change to the rules has to be made in the function, the script
 * and the table together.
 */
#include "services/nutrition/food_name_normalizer.h"

#include "support/data_paths.h"
#include "support/node_oracle.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace quillmere;

namespace food_name_normalizer_test {

struct Stripping {
    // Becomes part of the test's name, so it must be unique and hold only ASCII letters, digits
    // and underscores.
    const char* name;
    const char* input;
    const char* expected;
};

class StripCookingModifiers : public testing::TestWithParam<Stripping> {};

TEST_P(StripCookingModifiers, GivesThePlainFoodName)
{
    EXPECT_EQ(stripCookingModifiers(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().expected));
}

// Expected values are exact results, not good English. A leading amount goes only if a listed unit
// follows: "2 garlic cloves" keeps its 2 and loses just "cloves", and "2 lbs" stays because only
// "lb" is listed. The plural rules look at endings alone: "grapes" loses "es" and becomes "grap",
// while "peaches" ends in "ches", is exempt from that rule and loses just the "s".
INSTANTIATE_TEST_SUITE_P(
    StripCookingModifiers, StripCookingModifiers,
    testing::Values(
        Stripping{"AccentsParenthesesAndServingPhrase", "Crème Fraîche (full fat), for serving", "creme fraiche"},
        Stripping{"PreparationAndContainerWords", "Boneless Skinless Chicken Breasts, diced", "chicken"},
        Stripping{"LeadingAmountWithUnit", "2 cups flour", "flour"},
        Stripping{"LeadingAmountWithFractionAndUnit", "1 1/2 cups sugar", "sugar"},
        Stripping{"LeadingDigitsBeforeAnotherWordStay", "2 garlic cloves", "2 garlic"},
        Stripping{"UnitThatIsNotListedStays", "2 lbs chicken", "2 lbs chicken"},
        Stripping{"ForPhraseNeedsWordCharactersToTheEnd", "chicken for grilling!", "chicken for grilling!"},
        Stripping{"ToTasteAndCommas", "salt, to taste", "salt"},
        Stripping{"GarnishPhrase", "olive oil, for garnish", "olive oil"},
        Stripping{"BerriesEndInY", "berries", "berry"},
        Stripping{"TomatoesDropEs", "tomatoes", "tomato"},
        Stripping{"GrapesDropEsNaively", "grapes", "grap"},
        Stripping{"OlivesDropEsNaively", "olives", "oliv"},
        Stripping{"PeachesKeepEs", "peaches", "peache"},
        Stripping{"CarrotsDropS", "carrots", "carrot"},
        Stripping{"GlassStays", "glass", "glass"},
        Stripping{"AsparagusStays", "asparagus", "asparagus"},
        Stripping{"OnlyTheListedAccentsFold", "Åland jalapeño", "åland jalapeno"},
        // Not Unicode-aware: a letter outside ASCII is no word character, so "diced" is a word.
        Stripping{"NonAsciiLetterIsAWordBoundary", "ßdiced", "ß"},
        Stripping{"EmptyName", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The ingredient lines of the recipe page fixtures.
QStringList fixtureLines()
{
    QStringList lines;
    QDirIterator files(test::fixturesDir() + QStringLiteral("/web-pages"), {QStringLiteral("*.json")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened is skipped, and one without an ingredients array adds
        // nothing, since the Qt JSON calls give empty values for what is missing. The list can
        // thus be empty, which the caller turns into a skip.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QJsonValue& line : QJsonDocument::fromJson(file.readAll()).object().value(u"ingredients").toArray())
            lines.append(line.toString());
    }
    return lines;
}

TEST(StripCookingModifiers, MatchesTheSameStepsInNodeOverRealIngredientLines)
{
    if (!test::nodeAvailable())
        GTEST_SKIP() << "node is not installed";
    const QStringList lines = fixtureLines();
    if (lines.isEmpty())
        GTEST_SKIP() << "no recipe page fixtures at " << test::fixturesDir().toStdString();
    QJsonArray input;
    for (const QString& line : lines)
        input.append(line);
    // The order of the steps matters. Accents fold first so the word lists can match plain
    // letters, and the plural is cut last, when container words are gone and the food itself
    // stands at the end. Within singular the longer endings come first: "berries" tested for "es"
    // before "ies" would become "berri". Without the u flag, \b and \w know ASCII only, so the C++
    // expressions must not be Unicode-aware either. The script reads the lines from input and
    // hands back its result by assigning output.
    const auto theirs = test::runNodeOracle(QStringLiteral(R"(
        const folds = {};
        for (const [letters, plain] of [['áàâäã', 'a'], ['éèêë', 'e'], ['íìîï', 'i'], ['óòôöõ', 'o'], ['úùûü', 'u'], ['ñ', 'n'], ['ç', 'c']])
            for (const c of letters) folds[c] = plain;
        const modifiers = /\b(sliced|diced|minced|chopped|grated|shredded|crushed|mashed|julienned|cubed|peeled|deveined|deboned|trimmed|halved|quartered|cooked|raw|fresh|frozen|canned|dried|smoked|roasted|grilled|baked|fried|sauteed|sautéed|steamed|boiled|blanched|finely|roughly|thinly|thickly|freshly|small|medium|large|extra-large|whole|ground|crushed|cracked|boneless|skinless|skin-on|bone-in|organic|free-range|grass-fed|packed|loosely|firmly|lightly|to taste|for garnish|optional|room temperature|softened|melted|ripe|unripe|overripe|divided|plus more|as needed|warm|cold|hot|cool|lukewarm|unsalted|salted|sweetened|unsweetened|low-fat|nonfat|full-fat|reduced-fat|store-bought|homemade|prepared|heaping|scant|generous|level)\b/gi;
        const units = /\b(cloves?|stalks?|heads?|bunche?s?|sprigs?|leaves|ears?|pieces?|strips?|sticks?|fillets?|breasts?|thighs?|legs?|wings?|cans?|jars?|bottles?|packages?|bags?|boxes?|bundles?)\b/gi;
        const singular = s => {
            if (s.endsWith('ies')) return s.slice(0, -3) + 'y';
            if (s.endsWith('oes')) return s.slice(0, -2);
            if (s.endsWith('es') && !s.endsWith('ses') && !s.endsWith('ches') && !s.endsWith('shes')) return s.slice(0, -2);
            if (s.endsWith('s') && !s.endsWith('ss') && !s.endsWith('us')) return s.slice(0, -1);
            return s;
        };
        const strip = name => {
            let s = Array.from(name.toLowerCase()).map(c => folds[c] ?? c).join('');
            s = s.replace(/\([^)]*\)/g, '');
            s = s.replace(/\bfor\s+[\w\s]+$/g, '');
            s = s.replace(/^\d+[\s\/\d]*\s*(cup|cups|tbsp|tsp|tablespoon|teaspoon|oz|ounce|lb|pound|g|gram|kg|ml|liter|l|pint|quart|gallon)\b\s*/, '');
            s = s.replace(modifiers, '').replace(units, '').replace(/,+/g, ' ').replace(/\s+/g, ' ').trim();
            return singular(s).trim();
        };
        output = input.map(strip);
    )"), input);
    // Node is known to be present by now, so a missing result is a failure and no reason to skip.
    ASSERT_TRUE(theirs.has_value());
    const QJsonArray expected = theirs->toArray();
    // Has to stop the test on a mismatch, because the loop uses one index for both lists. A result
    // that is no array turns into an empty one and is caught here too.
    ASSERT_EQ(expected.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines.at(i).toStdString());
        EXPECT_EQ(stripCookingModifiers(lines.at(i)), expected.at(i).toString());
    }
}

} // namespace food_name_normalizer_test
