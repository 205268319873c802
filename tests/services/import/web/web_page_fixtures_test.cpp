#include <gtest/gtest.h>

#include "services/import/web/page_recipe_extractor.h"
#include "support/data_paths.h"
#include "support/web_page_references.h"

#include <cstdio>
#include <map>

using quillmere::ImportedRecipe;
using quillmere::PageRecipeExtractor;
using quillmere::test::FixtureWebPage;

namespace {

// Which fields of each page agree with the reference after white-space folding: t the title,
// i the ingredient lines, s the steps. A page that stops agreeing fails the run; one that starts
// agreeing is reported so that its line can be raised. Pages not listed agree on nothing yet.
// Most of the misses follow the reference's own rules: it reads some sites' HTML where their
// JSON-LD is shorter, and for some it drops the step titles the JSON-LD gives ("Prepare
// Chicken"), which we keep as headings over their steps as it does for other sites. Both kinds
// come from the same recipe plug-in, and neither page shows its step names outside the
// JSON-LD, so nothing on the page tells them apart.
const std::map<QString, QString>& expectedAgreement()
{
    static const std::map<QString, QString> table = {
#include "web_page_agreement.inc"
    };
    return table;
}

} // namespace

TEST(WebPageFixtures, EveryPageKeepsTheFieldsThatAgreeWithItsReferenceRecord)
{
    const QList<FixtureWebPage> pages = quillmere::test::loadFixtureWebPages();
    ASSERT_GE(pages.size(), 75) << "fixture pages missing under "
                                << qPrintable(quillmere::test::fixturesDir());
    int titles = 0, ingredients = 0, steps = 0, all = 0;
    const bool detail = qEnvironmentVariableIsSet("FIXTURE_DETAIL");
    for (const FixtureWebPage& page : pages) {
        SCOPED_TRACE(page.site.toStdString());
        ASSERT_TRUE(page.expected.is_object());
        const ImportedRecipe recipe = PageRecipeExtractor::extract(QString::fromUtf8(page.bytes)).recipe;
        EXPECT_FALSE(recipe.title.isEmpty());
        EXPECT_TRUE(recipe.suggestedCourse.has_value());
        const quillmere::test::ReferenceAgreement got =
            quillmere::test::compareWithReference(recipe, page.expected);
        titles += got.title;
        ingredients += got.ingredients;
        steps += got.steps;
        all += got.all();

        const auto it = expectedAgreement().find(page.site);
        const QString want = it == expectedAgreement().end() ? QString() : it->second;
        EXPECT_TRUE(!want.contains(u't') || got.title) << "title no longer agrees";
        EXPECT_TRUE(!want.contains(u'i') || got.ingredients) << "ingredients no longer agree";
        EXPECT_TRUE(!want.contains(u's') || got.steps) << "steps no longer agree";
        const QString now = got.letters();
        if (now != want)
            std::printf("[fixture] %s now agrees on \"%s\" (listed \"%s\")\n", qPrintable(page.site),
                        qPrintable(now), qPrintable(want));
        if (detail) {
            std::printf("[fixture] %-48s %s\n", qPrintable(page.site), qPrintable(now));
            quillmere::test::printReferenceDifferences(recipe, page.expected);
        }
        // FIXTURE_DUMP=part-of-a-name prints the whole record of the pages it names.
        if (const QString dump = qEnvironmentVariable("FIXTURE_DUMP"); !dump.isEmpty() && page.site.contains(dump))
            quillmere::test::printRecord(recipe);
    }
    const int n = int(pages.size());
    std::printf("[fixture] of %d pages, after white-space folding: title %d, ingredients %d, "
                "steps %d, all three %d\n",
                n, titles, ingredients, steps, all);
}

// The scan that skips the tree must never change the answer, only its cost.
TEST(WebPageFixtures, SkippingTheTreeGivesTheSameRecordAsBuildingIt)
{
    int skipped = 0;
    const QList<FixtureWebPage> pages = quillmere::test::loadFixtureWebPages();
    for (const FixtureWebPage& page : pages) {
        SCOPED_TRACE(page.site.toStdString());
        const QString html = QString::fromUtf8(page.bytes);
        const quillmere::PageExtraction fast = PageRecipeExtractor::extract(html);
        const quillmere::PageExtraction tree = PageRecipeExtractor::extractFromTree(html);
        EXPECT_EQ(fast.recipe, tree.recipe);
        EXPECT_EQ(fast.unreadableScripts, tree.unreadableScripts);
        skipped += !fast.builtTree;
    }
    std::printf("[fixture] %d of %lld pages were read without the HTML tree\n", skipped,
                qsizetype(pages.size()));
    EXPECT_GE(skipped * 2, int(pages.size()));
}
