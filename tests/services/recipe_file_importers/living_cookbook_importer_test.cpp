/*
 * Checks the Living Cookbook import, first with one data file sent through the dispatcher and then
 * by calling the importer's static functions on short texts. The data file covers whole recipes
 * and their fallbacks, while the direct calls pin down the two parts those results rest on:
 * reading durations and finding an element by name. The last test bounds the running time on a
 * large document whose recipe elements stay open.
 */
#include "services/recipe_file_importers/living_cookbook_importer.h"

#include "services/import/files/file_import_dispatcher.h"
#include "support/data_paths.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

using namespace quillmere;
using namespace quillmere::test;

namespace living_cookbook_importer_test {

// EXPECT is used because ASSERT cannot stand in a function that returns a value. If the file does
// not open, the test goes on with empty bytes and ends at the caller's check for three recipes.
QByteArray dataFile()
{
    QFile file(testDataDir() + QStringLiteral("/services/recipe_file_importers/data/living_cookbook.fdx"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

TEST(LivingCookbookImporter, ReadsEveryRecipeElementInOrder)
{
    // The upper-case ending must still select this importer, and the name must come back unchanged
    // in sourceFile.
    const FileImportResult result = FileImportDispatcher::importFromBytesSync(dataFile(), QStringLiteral("Book.FDX"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.recipes.size(), 3);

    const ImportedRecipe& bread = result.recipes[0];
    EXPECT_EQ(bread.title, "Flour & Water") << "fdx: and plain names read alike";
    // The extra parentheses are needed: the macro would otherwise split its arguments at the comma
    // inside the braces.
    EXPECT_EQ(bread.ingredients, (QStringList{"2 cups flour (sifted)", "salt"}));
    EXPECT_EQ(bread.instructions, (QStringList{"Mix well.", "Rest."}));
    EXPECT_EQ(bread.tags, (QStringList{"Dessert", "Baking", "Quick"}));
    EXPECT_EQ(bread.prepTimeMinutes, 90);
    EXPECT_EQ(bread.cookTimeMinutes, std::nullopt) << "\"optional\" holds no ISO duration";
    EXPECT_EQ(bread.servings, "4");
    EXPECT_EQ(bread.sourceUrl, "https://example.com/bread");
    EXPECT_EQ(bread.notes, "Keeps a week.");
    EXPECT_EQ(bread.description, "Plain.");
    EXPECT_EQ(bread.sourceApp, "livingcookbook");
    EXPECT_EQ(bread.sourceFile, "Book.FDX");
    EXPECT_FALSE(bread.imageData || bread.imageUrl || bread.suggestedCourse);

    // No RecipeName: the first Name element of the block, an ingredient's, is the title.
    const ImportedRecipe& oats = result.recipes[1];
    EXPECT_EQ(oats.title, "Porridge oats");
    EXPECT_EQ(oats.ingredients, QStringList{"Porridge oats"});
    EXPECT_EQ(oats.instructions, (QStringList{"Cook.", "Stir."}));
    EXPECT_EQ(oats.prepTimeMinutes, 70);
    EXPECT_EQ(oats.cookTimeMinutes, 25);

    const ImportedRecipe& listed = result.recipes[2];
    EXPECT_EQ(listed.title, "Listed");
    EXPECT_EQ(listed.ingredients, (QStringList{"3 eggs", "1 onion"})) << "one ingredient per line of the text";
    EXPECT_EQ(listed.instructions, QStringList{"Fry."});
}

TEST(LivingCookbookImporter, DurationsTable)
{
    // An ISO duration must fill the whole text, so "about PT20M" and "PT20MX" give nothing, though
    // its letters may be in either case. Seconds are dropped rather than rounded: PT10M30S is 10.
    // Zero is a valid time and differs from no time.
    const struct {
        const char* text;
        std::optional<int> minutes;
    } cases[] = {
        {"PT1H30M", 90}, {"PT45M", 45}, {"pt2h", 120}, {"PT0M", 0}, {"PT10M30S", 10}, {"1 hour 10 minutes", 70}, {"2 hrs", 120},
        {"25", 25}, {"0", 0}, {"soon", std::nullopt}, {"optional", std::nullopt}, {"about PT20M", std::nullopt},
        {"PT20MX", std::nullopt}, {"", std::nullopt},
        // Twenty-one digits saturate instead of wrapping to a negative number.
        {"202222222222222222222 hours", std::nullopt}, {"99999999999999999999 min", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LivingCookbookImporter::parseTime(QString::fromUtf8(c.text)), c.minutes);
    }
    EXPECT_EQ(LivingCookbookImporter::parseTime(std::nullopt), std::nullopt);
}

TEST(LivingCookbookImporter, ElementNamesAndTheirEnds)
{
    // RecipeName ends in "Name" but must be passed over, so the result is "b" and not "a".
    // Attributes and a closing tag in other letter case do not hinder the match.
    EXPECT_EQ(LivingCookbookImporter::tag(u"<RecipeName>a</RecipeName><name x='1'>b</NAME>", u"Name"), "b");
    EXPECT_EQ(LivingCookbookImporter::tag(u"<Name>a</fdx:Name>", u"name"), "a") << "either closing form ends it";
    EXPECT_EQ(LivingCookbookImporter::tag(u"<Names>a</Names>", u"Name"), std::nullopt);
    // Content that is blank once its markup is gone counts as no element at all.
    EXPECT_EQ(LivingCookbookImporter::tag(u"<Name> <br> </Name>", u"Name"), std::nullopt);
    // Recipes must not be read as an opening Recipe tag, even with a title inside.
    EXPECT_TRUE(LivingCookbookImporter::import(u"<Recipes><RecipeName>x</RecipeName></Recipes>", QString()).recipes.isEmpty());
}

// Unclosed recipe elements: every search is a forward one, so even a large document without a
// single closing tag reads in linear time.
TEST(LivingCookbookImporter, UnclosedElementsStayLinear)
{
    // Each round adds 46 characters, 4.6 million in all. Searching to the end again from each of
    // the 100,000 openings would take over 200 billion character steps.
    QString text;
    for (int i = 0; i < 100'000; ++i)
        text += QStringLiteral("<Recipe><RecipeName>R</RecipeName><Ingredient>");
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(LivingCookbookImporter::import(text, QString()).recipes.isEmpty());
    // The bound is wide on purpose: it tells linear from quadratic time and says nothing finer
    // about speed.
    EXPECT_LT(timer.elapsed(), 5000);
    // One closing tag at the very end turns the whole text into a single block, whose first
    // RecipeName gives the title.
    text.append(QStringLiteral("</Recipe>"));
    const FileImportResult closed = LivingCookbookImporter::import(text, QString());
    ASSERT_EQ(closed.recipes.size(), 1) << "the first opening tag's recipe reaches the one closing tag";
    EXPECT_EQ(closed.recipes[0].title, "R");
}

} // namespace living_cookbook_importer_test
