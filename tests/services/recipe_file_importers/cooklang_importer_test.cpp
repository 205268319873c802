/*
 * Tests the Cooklang importer on three kinds of input: a canonical table of language cases, real
 * recipe files and short inline samples. A small line reader turns the YAML table into cases, and
 * the cases where the importer disagrees must equal a fixed list. A new disagreement therefore
 * fails the test, and so does a listed one that has gone away. The other tests compare imported
 * fields, titles made from file names and parsed times with literal values.
 */
#include "services/recipe_file_importers/cooklang_importer.h"

#include "services/import/files/file_import_dispatcher.h"
#include "support/format_fixtures.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace quillmere;
using namespace quillmere::test;

namespace cooklang_importer_test {

// Takes the bytes through the dispatcher's decoder before the import. The file name goes along
// because the importer reports it as the source file and falls back on it for a title.
ImportedRecipe readFixture(const QString& name)
{
    return CooklangImporter::import(FileImportDispatcher::decodeText(formatFixture(QStringLiteral("cooklang/") + name)), name);
}

// One case of the language's canonical test table: its source, the ingredient names in order,
// each step's text as this reader writes it (a timer as its duration), and the metadata.
struct CanonicalCase {
    QString name;
    QString source;
    QStringList ingredientNames;
    QStringList steps;
    QMap<QString, QString> metadata;
};

QString yamlScalar(QStringView value)
{
    // Takes off one pair of enclosing double quotes and turns \" into a plain quote; other escapes
    // stay as they are. The size check matters for a lone quote, which both starts and ends with
    // one and would otherwise give a negative length.
    QString text = value.trimmed().toString();
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.mid(1, text.size() - 2).replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return text;
}

// Reads just the shape canonical.yaml has: cases at two spaces, "source: |" blocks at six,
// step items at ten with their fields at twelve, metadata pairs at eight.
QList<CanonicalCase> canonicalCases()
{
    const QString yaml = QString::fromUtf8(formatFixture(QStringLiteral("cooklang/_expected/canonical.yaml")));
    QList<CanonicalCase> cases;
    // The section of the current case that the lines belong to. Header lines change it, and lines
    // met in None that are not headers are passed over.
    enum { None, Source, Steps, Metadata } part = None;
    // The type from the latest "- type:" line. The field lines after it don't repeat the type, so
    // it decides how they are read.
    QString pendingType;
    QString stepText;
    QString quantity;
    // Moves the gathered text into the last case as one step; blank text adds none. It has to run
    // before another case is appended, or the text would end up in the wrong case.
    const auto closeStep = [&] {
        if (!cases.isEmpty() && !stepText.trimmed().isEmpty())
            cases.last().steps << stepText.simplified();
        stepText.clear();
    };
    for (const QString& line : yaml.split(u'\n')) {
        const QString t = line.trimmed();
        if (line.startsWith(QStringLiteral("  test")) && line.endsWith(u':')) {
            closeStep();
            // Chopping one character drops the colon: "  testFoo:" gives the name testFoo.
            cases << CanonicalCase{t.chopped(1), {}, {}, {}, {}};
            part = None;
            continue;
        }
        // Lines above the first case have no case to go to, and last() must not be called on an
        // empty list.
        if (cases.isEmpty())
            continue;
        CanonicalCase& c = cases.last();
        if (t == u"source: |") {
            part = Source;
            continue;
        }
        if (part == Source) {
            // The block lasts while lines are indented by six or are blank. Blank lines belong to
            // the source, where they separate steps. Six characters are cut off, so deeper
            // indentation stays part of the text.
            if (line.startsWith(QStringLiteral("      ")) || t.isEmpty()) {
                if (line.startsWith(QStringLiteral("    result:")))
                    part = None;
                else
                    c.source += line.mid(6) + u'\n';
                continue;
            }
            // There is no continue here: the line that ends the block may itself be a header and
            // is tested below.
            part = None;
        }
        // The form with [] has no items after it, so the case simply keeps an empty step list.
        if (t == u"steps:" || t == u"steps: []") {
            part = Steps;
            continue;
        }
        if (t.startsWith(u"metadata:")) {
            closeStep();
            part = Metadata;
            continue;
        }
        if (part == Steps) {
            // A dash alone opens the next step, so the one before it is complete.
            if (t == u"-") {
                closeStep();
            } else if (t.startsWith(u"- type:")) {
                pendingType = t.mid(7).trimmed();
                // Cleared for each item so that a timer cannot take over the quantity of an
                // earlier one.
                quantity.clear();
            } else if (t.startsWith(u"value:") && pendingType == u"text") {
                stepText += yamlScalar(QStringView(t).mid(6));
            } else if (t.startsWith(u"name:")) {
                // The name of a timer is read but not used, since the expected text holds the
                // duration alone.
                const QString name = yamlScalar(QStringView(t).mid(5));
                if (pendingType == u"ingredient") {
                    c.ingredientNames << name;
                    stepText += name;
                } else if (pendingType == u"cookware") {
                    stepText += name;
                }
            } else if (t.startsWith(u"quantity:") && pendingType == u"timer") {
                quantity = yamlScalar(QStringView(t).mid(9));
            } else if (t.startsWith(u"units:") && pendingType == u"timer") {
                // The text is written when the units line comes and uses the quantity stored
                // before it: quantity 10 and units minutes add "10 minutes".
                stepText += quantity + u' ' + yamlScalar(QStringView(t).mid(6));
            }
        } else if (part == Metadata && line.startsWith(QStringLiteral("        ")) && t.contains(u':')) {
            // Splits at the first colon that has a blank after it, so the colon in an address
            // within the value does no harm. Keys are stored in lower case, which lets the test
            // look up "title" directly.
            const qsizetype colon = t.indexOf(QStringLiteral(": "));
            c.metadata.insert(yamlScalar(QStringView(t).first(colon)).toLower(), yamlScalar(QStringView(t).sliced(colon + 2)));
        }
    }
    // No later line closes the step that is still open at the end of the table.
    closeStep();
    return cases;
}

// Where this reader reads the language differently on purpose, case by case.
const QMap<QString, const char*> kDeliberateDifferences{
    // A one-word name is made of ASCII word characters and ends at ASCII punctuation.
    {"testIngredientWithEmoji", "no one-word name of other characters"},
    {"testSingleWordIngredientWithUnicodePunctuation", "the name runs on to the next blank"},
    // "--" starts a comment anywhere on a line, also after other text.
    {"testMetadataBreak", "a comment cuts the line"},
    // A timer is its braced duration: without braces it stays text, with blanks before the
    // braces it is still a timer, and its quantity stays as written.
    {"testSingleWordTimer", "timer without braces"},
    {"testSingleWordTimerWithPunctuation", "timer without braces"},
    {"testSingleWordTimerWithUnicodePunctuation", "timer without braces"},
    {"testTimerWithUnicodeWhitespace", "timer without braces"},
    {"testInvalidMultiWordTimer", "blank before the braces"},
    {"testTimerFractional", "1/2 as written, not 0.5"},
};

TEST(CooklangImporter, AgreesWithTheLanguagesCanonicalTableOutsideItsListedDifferences)
{
    const QList<CanonicalCase> cases = canonicalCases();
    // Stops here if the fixture is missing or has changed shape, instead of reporting a long list
    // of differences that says little.
    ASSERT_GE(cases.size(), 55) << "the table did not read";
    QStringList disagreeing;
    for (const CanonicalCase& c : cases) {
        const ImportedRecipe recipe = CooklangImporter::import(c.source, QStringLiteral("case.cook"));
        // The table names an ingredient at each mention, while the importer lists it once. Repeats
        // are dropped regardless of case and the first spelling is kept.
        QStringList names;
        QSet<QString> seen;
        for (const QString& name : c.ingredientNames) {
            if (!seen.contains(name.toLower()))
                names << name;
            seen.insert(name.toLower());
        }
        // The sizes are compared first, and the loop stops once same is false, so the index stays
        // inside both lists.
        bool same = recipe.ingredients.size() == names.size();
        // An imported line may have an amount and unit before the name, so its end is enough; the
        // amounts themselves are not compared. The blank in front of the name keeps a longer word
        // with the same ending from matching.
        for (qsizetype i = 0; same && i < names.size(); ++i)
            same = recipe.ingredients[i] == names[i] || recipe.ingredients[i].endsWith(u' ' + names[i]);
        QStringList steps;
        for (const QString& step : recipe.instructions)
            steps << step.simplified();
        same = same && steps == c.steps;
        // Compared just where the case sets a title; otherwise the importer would take one from
        // case.cook, which the table knows nothing about.
        if (c.metadata.contains(QStringLiteral("title")))
            same = same && recipe.title == c.metadata.value(QStringLiteral("title"));
        if (!same)
            disagreeing << c.name;
    }
    QStringList expected = kDeliberateDifferences.keys();
    // Both lists are sorted the same way, so the comparison depends on the names and not on their
    // order in the table.
    disagreeing.sort();
    expected.sort();
    EXPECT_EQ(disagreeing, expected);
}

TEST(CooklangImporter, RealFilesGiveTitlesIngredientsAndSteps)
{
    struct Row {
        const char* file;
        const char* title;
        qsizetype ingredients;
        qsizetype steps;
    };
    // The cookies row has a title with a word that its file name lacks, so the title in the text
    // must win over the name.
    const Row rows[] = {
        {"American Pancakes.cook", "American Pancakes", 7, 7},
        // The same name with another unit is one ingredient here (first mention).
        {"Another Lemon Blueberry Bread.cook", "Another Lemon Blueberry Bread", 12, 11},
        {"Butter Swirl Shortbread Cookies.cook", "Christmas Butter Swirl Shortbread Cookies", 6, 7},
        {"Caprese.cook", "Caprese", 6, 6},
        {"Coffee Souffle.cook", "Coffee Souffle", 7, 5},
        {"Easy Pancakes.cook", "Easy Pancakes", 5, 6},
        {"Fried Rice.cook", "Fried Rice", 14, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const ImportedRecipe recipe = readFixture(QString::fromUtf8(row.file));
        EXPECT_EQ(recipe.title, row.title);
        EXPECT_EQ(recipe.ingredients.size(), row.ingredients);
        EXPECT_EQ(recipe.instructions.size(), row.steps);
        EXPECT_EQ(recipe.sourceApp, "cooklang");
        EXPECT_EQ(recipe.sourceFile, row.file);
    }
    // Front matter is metadata: keys in any case, tags as indented items.
    const ImportedRecipe pancakes = readFixture(QStringLiteral("American Pancakes.cook"));
    EXPECT_EQ(pancakes.tags, (QStringList{"Breakfast", "Simple", "From Scratch"}));
    // Front matter that was not recognised would turn up as text in the first step.
    EXPECT_FALSE(pancakes.instructions.first().contains(u"Title")) << pancakes.instructions.first().toStdString();
    // value() gives an empty string for an index out of range, so a short list fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(pancakes.ingredients.value(2), "1/3 tsp salt");
    EXPECT_EQ(pancakes.instructions.value(3), "After half an hour, when bubbles form on the surface of the batter, you can start frying. "
                                              "Heat a small amount of oil in a frying pan 10 1/2 seconds.");
    const ImportedRecipe cookies = readFixture(QStringLiteral("Butter Swirl Shortbread Cookies.cook"));
    EXPECT_EQ(cookies.description, "A great holiday treat for your loved ones");
    EXPECT_EQ(cookies.servings, "24 cookies");
    EXPECT_EQ(cookies.sourceUrl, "https://www.fifteenspatulas.com/butter-swirl-shortbread-cookies/");
    const ImportedRecipe bread = readFixture(QStringLiteral("Another Lemon Blueberry Bread.cook"));
    EXPECT_EQ(bread.servings, "10");
    EXPECT_EQ(bread.tags, (QStringList{"baking", "fresh fruit", "hosting"}));
    EXPECT_EQ(readFixture(QStringLiteral("Caprese.cook")).tags, (QStringList{"italian", "salad", "quick"}));
}

struct MarkupCase {
    const char* name;
    const char* line;
    QStringList ingredients;
    const char* step;
};

class CooklangMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(CooklangMarkup, IngredientsAndStepText)
{
    const ImportedRecipe recipe = CooklangImporter::import(QString::fromUtf8(GetParam().line), "a.cook");
    EXPECT_EQ(recipe.ingredients, GetParam().ingredients);
    // The whole list is compared, so each sample line must give exactly one step.
    EXPECT_EQ(recipe.instructions, QStringList{QString::fromUtf8(GetParam().step)});
}

// In the first row the percent sign parts amount and unit: 200%g becomes "200 g" in the ingredient
// list, while the step keeps just the name. Empty braces mark where a name of several words ends
// and add no amount. The timer ~{5%minutes} leaves "5 minutes" in the step.
INSTANTIATE_TEST_SUITE_P(Table, CooklangMarkup, ::testing::Values(
    MarkupCase{"AllMarks", "Add @flour{200%g} and @eggs{2}, then whisk in a #bowl{} for ~{5%minutes}.",
        {"200 g flour", "2 eggs"}, "Add flour and eggs, then whisk in a bowl for 5 minutes."},
    // A name never runs across another mark.
    MarkupCase{"BracesDoNotReachBackOverAnotherIngredient", "@salt and @pepper{1%tsp}", {"salt", "1 tsp pepper"}, "salt and pepper"},
    MarkupCase{"CookwareWordBeforeABracedOne", "Use a #pot and a #frying pan{} now", {}, "Use a pot and a frying pan now"},
    MarkupCase{"SeenNameAddsNothing", "@salt then @Salt{1%tsp}", {"salt"}, "salt then Salt"},
    MarkupCase{"NamedTimerKeepsTheDuration", "Fry ~oil{10 1/2%seconds}.", {}, "Fry 10 1/2 seconds."},
    MarkupCase{"InlineCommentCut", "Stir @sugar{1%tbsp} -- or not", {"1 tbsp sugar"}, "Stir sugar"},
    MarkupCase{"EmptyQuantity", "Add @flaky salt{} now", {"flaky salt"}, "Add flaky salt now"}),
    ParamName());

TEST(CooklangImporter, LinesMetadataAndComments)
{
    // Lines that follow each other join into one step with a blank between them. The servings line
    // stands between two of them and does not end the step, but the empty lines before Five do.
    const ImportedRecipe recipe = CooklangImporter::import(QStringLiteral(
        ">> Title: Soup\n>> source: https://a.test/x--y\n-- a comment line\nOne\nTwo [- block\ncomment -] three\n>> servings: 4\nFour\n\n\nFive\n"),
        QStringLiteral("x.cook"));
    EXPECT_EQ(recipe.title, "Soup");
    EXPECT_EQ(recipe.sourceUrl, "https://a.test/x") << "a value is cut at a double hyphen";
    EXPECT_EQ(recipe.servings, "4");
    // The block comment goes and leaves the blanks around it.
    EXPECT_EQ(recipe.instructions, (QStringList{"One Two  three Four", "Five"}));
}

struct TitleCase {
    const char* name;
    const char* file;
    const char* title;
};

class CooklangTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(CooklangTitle, FromTheFileName)
{
    EXPECT_EQ(CooklangImporter::titleFromFilename(QString::fromUtf8(GetParam().file)), GetParam().title);
}

// The folders go whichever slash is used, the extension goes, and hyphens and underscores become
// blanks before each word gets its capital. For ".cook" nothing would be left in front of the
// extension, so the name stays whole.
INSTANTIATE_TEST_SUITE_P(Table, CooklangTitle, ::testing::Values(
    TitleCase{"HyphensAndUnderscores", "banana-bread_easy.cook", "Banana Bread Easy"},
    TitleCase{"FoldersAndBackslashes", "Recipes/Soups\\tomato soup.cook", "Tomato Soup"},
    TitleCase{"OnlyAnExtension", ".cook", ".cook"}),
    ParamName());

struct TimeCase {
    const char* name;
    const char* text;
    // Empty means that no time could be read, which is not the same as a time of 0.
    std::optional<int> minutes;
};

class CooklangTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(CooklangTime, ReadsMinutes)
{
    EXPECT_EQ(CooklangImporter::parseTime(QString::fromUtf8(GetParam().text)), GetParam().minutes);
}

// The unit is minutes: 1 hour 30 minutes is 60 + 30, a bare 45 is taken as it is, and 1.5 hours is
// 1.5 * 60 = 90. A minus sign is kept, so the parser itself does not limit the range.
INSTANTIATE_TEST_SUITE_P(Table, CooklangTime, ::testing::Values(
    TimeCase{"HourAndMinutes", "1 hour 30 minutes", 90},
    TimeCase{"BareNumber", "45", 45},
    TimeCase{"BareZero", "0", 0},
    TimeCase{"Negative", "-5", -5},
    // Decimal hours count whole: not the 5 after the point.
    TimeCase{"DecimalHours", "1.5 hours", 90},
    TimeCase{"Soon", "soon", std::nullopt},
    TimeCase{"Empty", "", std::nullopt}),
    ParamName());

TEST(CooklangImporter, MetadataTimesAndTheTitleFromTheName)
{
    // Two spellings of the time keys are used, "Prep Time" and plain "cook". With no title in the
    // text, the name without its folder gives Pea Soup.
    const ImportedRecipe recipe = CooklangImporter::import(QStringLiteral(">> Prep Time: 1 hour 30 minutes\n>> cook: 0\nBoil."),
        QStringLiteral("soups/pea_soup.cook"));
    EXPECT_EQ(recipe.title, "Pea Soup");
    EXPECT_EQ(recipe.prepTimeMinutes, 90);
    // A time of 0 must arrive as a set value and not be mistaken for a missing one.
    EXPECT_EQ(recipe.cookTimeMinutes, 0);
    // Without a tags entry the optional stays unset; it does not hold an empty list.
    EXPECT_FALSE(recipe.tags);
}

} // namespace cooklang_importer_test
