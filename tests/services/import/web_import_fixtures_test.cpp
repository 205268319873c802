/*
 * Serves the stored recipe pages from a loopback server, imports them through their links and
 * scores the results against the reference records. The same bytes also go straight through the
 * offline extractor, so two tallies grow side by side in one loop. At the end the link import must
 * match the references on all three fields for at least as many pages as the offline road. Field
 * differences between the two roads are counted and printed but do not fail the run by themselves.
 */
#include <gtest/gtest.h>

#include "services/import/recipe_import_engine.h"
#include "services/import/web/page_recipe_extractor.h"
#include "support/web_link_test_server.h"
#include "support/web_page_references.h"

#include <cstdio>

using namespace quillmere;
using namespace quillmere::test;

namespace web_import_fixtures_test {

// One tally is kept per road. add() runs once for a page, so the counters can be read against the
// page count handed to print().
struct Tally {
    int titles = 0;
    int ingredients = 0;
    int steps = 0;
    int all = 0;

    void add(const ReferenceAgreement& got)
    {
        titles += got.title;
        ingredients += got.ingredients;
        steps += got.steps;
        all += got.all();
    }
    void print(const char* label, qsizetype pages) const
    {
        std::printf("[fixture %s] of %lld pages, after trimming and white-space folding: title %d, "
                    "ingredients %d, steps %d, all three %d\n",
                    label, pages, titles, ingredients, steps, all);
    }
};

// Every real page served from loopback and imported by its link, against the offline
// extraction of the same bytes: the network road must not lose what the page gives.
TEST(WebImportFixtures, ImportingEachPageByItsLinkAgreesWithTheReferenceAtLeastAsOftenAsOffline)
{
    const QList<FixtureWebPage> pages = loadFixtureWebPages();
    // With no pages both tallies would stay at 0 and the closing comparison, 0 >= 0, would pass
    // without testing anything.
    ASSERT_GE(pages.size(), 75) << "fixture pages missing";
    WebLinkTestServer web;
    Tally offline;
    Tally pipeline;
    int titleDiffers = 0, ingredientsDiffer = 0, stepsDiffer = 0, pictureDiffers = 0;
    const bool detail = qEnvironmentVariableIsSet("FIXTURE_DETAIL");
    for (const FixtureWebPage& page : pages) {
        SCOPED_TRACE(page.site.toStdString());
        const QString path = QStringLiteral("/pages/") + page.site;
        web.server.on("GET", path, WebLinkTestServer::html(page.bytes));

        ImportedRecipe extracted = PageRecipeExtractor::extract(QString::fromUtf8(page.bytes)).recipe;
        const WebImportResult imported = web.import(web.link(path));
        // Ends the whole test at the first failed import, because the next line dereferences
        // imported.recipe.
        ASSERT_FALSE(imported.isError()) << imported.detail.toStdString();
        const ImportedRecipe& recipe = *imported.recipe;
        EXPECT_EQ(recipe.sourceUrl, web.link(path));
        EXPECT_TRUE(recipe.suggestedCourse.has_value());

        extracted.sourceUrl = recipe.sourceUrl; // only the import knows the link
        offline.add(compareWithReference(extracted, page.expected));
        pipeline.add(compareWithReference(recipe, page.expected));
        // A comparison adds 0 or 1, so these sums are numbers of pages; they feed the report only.
        titleDiffers += recipe.title != extracted.title;
        ingredientsDiffer += recipe.ingredients != extracted.ingredients;
        stepsDiffer += recipe.instructions != extracted.instructions;
        pictureDiffers += recipe.imageUrl != extracted.imageUrl;
        if (detail && !(recipe == extracted)) {
            std::printf("[fixture pipeline] %s differs from offline\n", qPrintable(page.site));
            printReferenceDifferences(recipe, page.expected);
        }
    }
    offline.print("offline", pages.size());
    pipeline.print("pipeline", pages.size());
    std::printf("[fixture pipeline] differs from offline on: title %d, ingredients %d, steps %d, "
                "picture %d pages\n",
                titleDiffers, ingredientsDiffer, stepsDiffer, pictureDiffers);
    // With 40 full matches offline, 40 or more through the links pass and 39 fail.
    EXPECT_GE(pipeline.all, offline.all);
}

} // namespace web_import_fixtures_test
