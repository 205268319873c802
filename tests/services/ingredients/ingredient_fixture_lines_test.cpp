/*
 * Runs the ingredient parser over the ingredient lines stored with the recipe page fixtures. The
 * lines are read from disk once for the suite, grouped by site folder, and shared by the tests,
 * which skip themselves when nothing was loaded. One test sweeps all the lines for broad sanity,
 * and the table tests pin the exact amount, unit and name of chosen lines after checking that the
 * site really has them. The last test carries parsed lines on through scaling and formatting.
 */
#include <gtest/gtest.h>

#include "support/data_paths.h"
#include "support/qt_print.h"

#include "services/ingredients/amount_formatter.h"
#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/ingredient_scaler.h"
#include "services/ingredients/parsed_ingredient_checks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using namespace quillmere;

namespace {

// Ingredient lines of the real recipe pages in the shared fixtures, by site folder.
QHash<QString, QStringList> fixtureIngredientLines()
{
    QHash<QString, QStringList> bySite;
    QDirIterator files(test::fixturesDir() + QStringLiteral("/web-pages"), {QStringLiteral("*.json")},
        QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Broken JSON or a record without ingredients yields an empty array here, so such a file
        // adds no lines and raises no error.
        const QJsonArray lines = QJsonDocument::fromJson(file.readAll()).object().value(u"ingredients").toArray();
        // The key is the name of the folder that directly holds the file, so several records in
        // one folder add to the same list. The reference stays valid because the hash is not
        // touched again until the next file.
        QStringList& site = bySite[QFileInfo(file.fileName()).dir().dirName()];
        for (const QJsonValue& line : lines)
            site.append(line.toString());
    }
    return bySite;
}

// Loading happens in SetUpTestSuite, once before the first test, because walking the fixture tree
// for each test would repeat the same reading. The tests only read the shared lines and so do not
// depend on their order.
class RealIngredientLines : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_lines = fixtureIngredientLines(); }
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so a checkout without the
        // fixtures reports skips instead of failures.
        if (s_lines.isEmpty())
            GTEST_SKIP() << "no recipe page fixtures at " << test::fixturesDir().toStdString();
    }
    static inline QHash<QString, QStringList> s_lines;
};

TEST_F(RealIngredientLines, EveryLineKeepsANameAndASaneAmount)
{
    int lines = 0;
    int withAmount = 0;
    for (auto site = s_lines.cbegin(); site != s_lines.cend(); ++site) {
        for (const QString& line : site.value()) {
            SCOPED_TRACE((site.key() + QStringLiteral(": ") + line).toStdString());
            const ParsedIngredient parsed = parseIngredient(line);
            ++lines;
            // A blank line has nothing to name, so only lines with some text must yield a name.
            if (!line.trimmed().isEmpty())
                EXPECT_FALSE(parsed.ingredientName.isEmpty());
            if (parsed.amount) {
                ++withAmount;
                EXPECT_TRUE(std::isfinite(*parsed.amount));
                EXPECT_GE(*parsed.amount, 0);
                // formatAmount returns empty text for NaN and infinity, so an amount that passes
                // here can also be shown.
                EXPECT_FALSE(formatAmount(*parsed.amount).isEmpty());
            }
        }
    }
    // Gives the share tested below a solid base: of 400 lines, more than 300 must have an amount.
    EXPECT_GT(lines, 300);
    // Most real lines start with a quantity; far fewer would mean the amount pattern broke.
    EXPECT_GT(withAmount, lines * 3 / 4);
}

// An absent amount or unit is an expectation too: the parser must find none. The unit is given in
// the form the parser stores, such as tbsp for tablespoons.
struct SiteLine {
    const char* site;
    const char* line;
    std::optional<double> amount;
    std::optional<QString> unit;
    const char* name;
};

// Each line must be one the site really wrote, so a table row cannot drift from the fixtures.
void expectSiteLines(const QHash<QString, QStringList>& lines, std::initializer_list<SiteLine> cases)
{
    for (const SiteLine& c : cases) {
        SCOPED_TRACE(c.line);
        // An unknown site gives an empty list, so a mistyped folder name fails here as well. The
        // assertion leaves only this helper: the remaining rows of the call go unchecked, but the
        // calling test carries on.
        ASSERT_TRUE(lines.value(QString::fromUtf8(c.site)).contains(QString::fromUtf8(c.line))) << "not in the fixtures";
        test::expectLineSplitsInto(c.line, c.amount, c.unit, c.name);
    }
}

// Rows without a unit pass std::nullopt themselves, since the result here holds a value whatever
// the word.
std::optional<QString> siteUnit(const char* word)
{
    return QString::fromUtf8(word);
}

TEST_F(RealIngredientLines, SplitsTypicalLinesFromRecipeSites)
{
    // A word the parser does not know as a unit stays at the head of the name, as φλ. does, and 1⅓
    // is listed as 1.333. In the can row the bracketed size stands between number and unit: can is
    // still found, and the brackets stay in the name.
    expectSiteLines(s_lines, {
        {"101cookbooks.com", "4 1/2 cups water", 4.5, siteUnit("cup"), "water"},
        {"cookingclassy.com", "2 1/2 Tbsp packed light-brown sugar", 2.5, siteUnit("tbsp"), "packed light-brown sugar"},
        {"blogghetti.com", "1½ cups COLD buttermilk, divided", 1.5, siteUnit("cup"), "COLD buttermilk, divided"},
        {"afarmgirlsdabbles.com", "½ teaspoon mace", 0.5, siteUnit("tsp"), "mace"},
        {"argiro.gr", "1⅓ φλ. ελαιόλαδο", 1.333, std::nullopt, "φλ. ελαιόλαδο"},
        // A parenthesised size without a unit before it stops the unit search.
        {"choosehomemade.org", "1 (15 oz) can black eyed peas, drained and rinsed", 1, siteUnit("can"),
            "(15 oz) black eyed peas, drained and rinsed"},
        {"cookingclassy.com", "9 slices (1-inch) hearty white bread (such as rustic French bread, or brioche)",
            9, siteUnit("slice"), "(1-inch) hearty white bread (such as rustic French bread, or brioche)"},
        {"kochbucher.com", "250 ml Cremefine", 250, siteUnit("ml"), "Cremefine"},
    });
}

TEST_F(RealIngredientLines, DropsTheSecondMeasureOfAPair)
{
    // A second measure is dropped when it directly follows the first, after a slash or in
    // brackets: 8 oz / 230 g leaves 8 oz. Measures further along belong to the name, like the 1
    // 1/2-inch (4 cm) chunks of the parsnips.
    expectSiteLines(s_lines, {
        {"101cookbooks.com", "1 1/2 cups / 187 g unbleached all-purpose flour", 1.5, siteUnit("cup"),
            "unbleached all-purpose flour"},
        {"101cookbooks.com", "8 oz / 230 g bittersweet chocolate, finely chopped", 8, siteUnit("oz"),
            "bittersweet chocolate, finely chopped"},
        {"cookingclassy.com", "2 cups (283g) all-purpose flour", 2, siteUnit("cup"), "all-purpose flour"},
        {"pickuplimes.com", "16 oz (450g) firm tofu , pressed", 16, siteUnit("oz"), "firm tofu , pressed"},
        {"pickuplimes.com", "⅓ cups (80ml) extra-virgin olive oil", 0.333, siteUnit("cup"), "extra-virgin olive oil"},
        {"pickuplimes.com", "2 Tbsp (30ml) cold water", 2, siteUnit("tbsp"), "cold water"},
        {"simplyrecipes.com", "1/2 cup (120 ml) vegan mayo, prepared or homemade", 0.5, siteUnit("cup"),
            "vegan mayo, prepared or homemade"},
        {"simplyrecipes.com", "2 pounds (910 g) parsnips, peeled, cut into 1 1/2-inch (4 cm) chunks (see recipe note)",
            2, siteUnit("lb"), "parsnips, peeled, cut into 1 1/2-inch (4 cm) chunks (see recipe note)"},
        // A measure at the end of the name is a note; the stored name keeps it.
        {"lovingitvegan.com", "1/2 cup Raw Cashews (75g)", 0.5, siteUnit("cup"), "Raw Cashews (75g)"},
    });
}

TEST_F(RealIngredientLines, ReadsRangesFromTheirLowEnd)
{
    // A hyphen, a spaced hyphen and the word to all mark a range, and the low end may be a
    // fraction, as in 1/2-1 cup. A range needs no unit: 12 to 15 cookies gives 12 and none.
    expectSiteLines(s_lines, {
        {"sweetcsdesigns.com", "2-3 tablespoons olive oil", 2, siteUnit("tbsp"), "olive oil"},
        {"tatyanaseverydayfood.com", "2 to 3 tbsp soy sauce (for marinating)", 2, siteUnit("tbsp"),
            "soy sauce (for marinating)"},
        {"blogghetti.com", "4 - 5 cups strawberries, sliced (see recipe notes on slicing)", 4, siteUnit("cup"),
            "strawberries, sliced (see recipe notes on slicing)"},
        {"im-worthy.com", "1/2-1 cup non-dairy milk (plus more, if needed)", 0.5, siteUnit("cup"),
            "non-dairy milk (plus more, if needed)"},
        {"wedishitup.com", "6-8 oz Sour Cream", 6, siteUnit("oz"), "Sour Cream"},
        {"spicysouthernkitchen.com", "12 to 15 Double Stuff Oreo Cookies", 12, std::nullopt, "Double Stuff Oreo Cookies"},
        {"festligare.se", "11-12 dl vetemjöl", 11, siteUnit("dl"), "vetemjöl"},
    });
    // The rows above state only the low end; this shows that the high end is kept in upperAmount
    // and that toString() writes both, with the unit in its short form.
    const ParsedIngredient range = parseIngredient(u"2-3 tablespoons olive oil");
    EXPECT_EQ(range.upperAmount, 3);
    EXPECT_EQ(range.toString(), QStringLiteral("2-3 tbsp olive oil"));
}

TEST_F(RealIngredientLines, ReadsKitchenUnitsInTheirCanonicalForm)
{
    // Plurals and capitals are folded away, so pinches is stored as pinch and Cloves as clove. In
    // the graham cracker row whole is no unit, and the cups in the closing brackets are not taken
    // for one either.
    expectSiteLines(s_lines, {
        {"cookingclassy.com", "2 pinches salt", 2, siteUnit("pinch"), "salt"},
        {"im-worthy.com", "2 handfuls parsley (roughly chopped)", 2, siteUnit("handful"), "parsley (roughly chopped)"},
        {"zenbelly.com", "1 handful cilantro leaves and stems, chopped", 1, siteUnit("handful"),
            "cilantro leaves and stems, chopped"},
        {"erinscozykitchen.com", "2 bulbs garlic", 2, siteUnit("bulb"), "garlic"},
        {"simplyrecipes.com", "2 ribs celery, thinly sliced", 2, siteUnit("rib"), "celery, thinly sliced"},
        {"allnutritious.com", "2 sticks celery (chopped)", 2, siteUnit("stick"), "celery (chopped)"},
        {"tatyanaseverydayfood.com", "1 inch ginger root (grated or finely minced)", 1, siteUnit("inch"),
            "ginger root (grated or finely minced)"},
        {"kalejunkie.com", "4-5 Cloves Garlic (mashed)", 4, siteUnit("clove"), "Garlic (mashed)"},
        {"barefootinthepines.com", "12 whole honey graham cracker sheets (1 1/2 cups, packed )", 12, std::nullopt,
            "whole honey graham cracker sheets (1 1/2 cups, packed )"},
    });
}

TEST_F(RealIngredientLines, SkipsRoughWordsAndNamesWhatIsUsed)
{
    // A leading about is dropped, but one inside brackets stays. Juice of 1/2 lemon is turned
    // round into 0.5 of lemon juice, which takes a written number; without one the line is left
    // whole as the name. The unit may also follow the food: 5 to 6 garlic cloves gives 5, clove
    // and garlic.
    expectSiteLines(s_lines, {
        {"thespicetrain.com", "about 1 cup shredded lettuce", 1, siteUnit("cup"), "shredded lettuce"},
        {"thespicetrain.com", "about 3 tablespoons sour cream", 3, siteUnit("tbsp"), "sour cream"},
        {"simplyrecipes.com", "Juice of 1/2 lemon (about 3 tablespoons)", 0.5, std::nullopt,
            "lemon juice (about 3 tablespoons)"},
        // Number words are not read.
        {"zenbelly.com", "Juice of one lime", std::nullopt, std::nullopt, "Juice of one lime"},
        {"tatyanaseverydayfood.com", "5 to 6 garlic cloves (finely minced or pressed)", 5, siteUnit("clove"),
            "garlic (finely minced or pressed)"},
    });
}

TEST_F(RealIngredientLines, ReadsADecimalCommaThatIsNoList)
{
    // A comma between digits is read as a decimal point, so 0,75 becomes 0.75. The German units
    // are lower-cased but not translated, and rote, being no unit, stays in the name.
    expectSiteLines(s_lines, {
        {"ndr.de", "0,5 Päckchen Trockenhefe", 0.5, siteUnit("päckchen"), "Trockenhefe"},
        {"reishunger.de", "0,75 TL Salz", 0.75, siteUnit("tl"), "Salz"},
        {"reishunger.de", "0,5 rote Paprika", 0.5, std::nullopt, "rote Paprika"},
    });
}

TEST_F(RealIngredientLines, DoublingPromotesToTheNextUnitWhereItReadsCleanly)
{
    struct Case {
        const char* line;
        const char* label;
    };
    // Doubling 1 1/2 tsp gives 3 tsp, which is exactly 1 tbsp, and 4 1/2 cups give 9 cups, or 9 /
    // 4 = 2 ¼ quart. The doubled cup and pound rows come to 1 and keep their unit.
    const Case cases[] = {
        {"1 1/2 teaspoon baking powder", "1 tbsp baking powder"},
        {"½ cup vegetable oil", "1 cup vegetable oil"},
        {"4 1/2 cups water", "2 ¼ quart water"},
        {"½ pound provolone, sliced ⅛\" thick and then cut into ¼\" ribbons",
            "1 lb provolone, sliced ⅛\" thick and then cut into ¼\" ribbons"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedIngredient parsed = parseIngredient(QString::fromUtf8(c.line));
        // Must come before the dereference below, since a line without a quantity has no amount to
        // double.
        ASSERT_TRUE(parsed.amount.has_value());
        const ScaledQuantity scaled = formatScaledWithUnit(*parsed.amount * 2, parsed.unit.value_or(QString()));
        // The label always puts a space on both sides of the unit, so a row needs a line that has
        // one; a bare count would come out with two spaces.
        EXPECT_EQ(scaled.amount + u' ' + scaled.unit + u' ' + parsed.ingredientName, QString::fromUtf8(c.label));
    }
}

} // namespace
