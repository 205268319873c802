/*
 * Builds a recipe record from a page's HTML, preferring JSON-LD and turning to the markup for what
 * that lacks. The quick path reads scripts and meta tags from a text scan and stops there if the
 * recipe is complete; otherwise the page is parsed into a tree and read afresh. On the tree, a
 * JSON-LD recipe has its gaps filled from the later stages, and without one those stages supply
 * the recipe themselves. Image, course and category are settled at the end, on the assembled
 * record.
 */
#include "services/import/web/page_recipe_extractor.h"

#include "services/import/web/course_category_detector.h"
#include "services/import/web/html_document.h"
#include "services/import/web/html_tag_scanner.h"
#include "services/import/web/page_structure_reader.h"
#include "services/import/web/schema_org_extractor.h"
#include "services/import/web/selector_extractor.h"

namespace quillmere {

namespace {

// Headers are positions in the lines, so the two move together; new lines with old headers would
// mark the wrong lines as group names.
void takeList(QStringList& lines, QList<qsizetype>& headers, GroupedLines& from)
{
    lines = std::move(from.lines);
    headers = std::move(from.headers);
}

// Microdata, then the recipe-card plug-ins' markup, then the page's structure, with the blog
// themes' layouts filling a list the structure did not give.
std::optional<ImportedRecipe> laterStages(const HtmlDocument& document,
                                          std::optional<ImportedRecipe> emptyJsonLdRecipe)
{
    using Set = SelectorExtractor::SelectorSet;
    // The first stage with a recipe ends the search, even if one of its lists is empty; stages are
    // not merged here.
    if (std::optional<ImportedRecipe> recipe = SchemaOrgExtractor::tryMicrodata(document))
        return recipe;
    if (std::optional<ImportedRecipe> recipe = SelectorExtractor::tryCommonSelectors(document, Set::RecipeCards))
        return recipe;
    std::optional<ImportedRecipe> layout = SelectorExtractor::tryCommonSelectors(document, Set::PageLayouts);
    std::optional<PageStructureLists> structure = PageStructureReader::read(document);
    // Without structure the layout's recipe wins, then the empty JSON-LD one, which may itself be
    // none. Once structure is found, the empty JSON-LD recipe is dropped, title included.
    if (!structure)
        return layout ? std::move(layout) : std::move(emptyJsonLdRecipe);
    ImportedRecipe recipe = layout ? std::move(*layout)
                                   : ImportedRecipe(SelectorExtractor::extractBestTitle(document), {}, {});
    // An empty list from the structure must not wipe the layout's. With 8 ingredients and 5 steps
    // from the layout, and 10 and 0 from the structure, the result has 10 ingredients and 5 steps.
    if (!structure->ingredients.lines.isEmpty())
        takeList(recipe.ingredients, recipe.ingredientHeaders, structure->ingredients);
    if (!structure->instructions.lines.isEmpty())
        takeList(recipe.instructions, recipe.instructionHeaders, structure->instructions);
    return recipe;
}

// A JSON-LD recipe that lacks one of its lists (sites leave the steps in the HTML) takes that
// list from the stages that read the HTML.
void fillMissingList(ImportedRecipe& recipe, const HtmlDocument& document)
{
    if (!recipe.ingredients.isEmpty() && !recipe.instructions.isEmpty())
        return;
    // No fallback is passed, so a search that finds nothing comes back as none and the recipe
    // stays as it was.
    std::optional<ImportedRecipe> fromHtml = laterStages(document, std::nullopt);
    if (!fromHtml)
        return;
    // A list that JSON-LD did give is kept, and nothing but the lists is taken: title and image
    // from the HTML stages are ignored.
    if (recipe.ingredients.isEmpty()) {
        recipe.ingredients = std::move(fromHtml->ingredients);
        recipe.ingredientHeaders = std::move(fromHtml->ingredientHeaders);
    }
    if (recipe.instructions.isEmpty()) {
        recipe.instructions = std::move(fromHtml->instructions);
        recipe.instructionHeaders = std::move(fromHtml->instructionHeaders);
    }
}

// A JSON-LD recipe without a name of its own takes the one the page shows.
void nameFromPage(JsonLdResult& jsonLd, const HtmlDocument& document)
{
    // Has to run before the callers move either recipe out of the result.
    if (jsonLd.recipe && !jsonLd.recipeNamed)
        jsonLd.recipe->title = SelectorExtractor::extractBestTitle(document);
    if (jsonLd.emptyRecipe && !jsonLd.emptyRecipeNamed)
        jsonLd.emptyRecipe->title = SelectorExtractor::extractBestTitle(document);
}

void noteLosses(PageExtraction& extraction, JsonLdResult& jsonLd)
{
    extraction.unreadableScripts = jsonLd.unreadableScripts;
    extraction.lost = std::move(jsonLd.lost);
}

} // namespace

std::optional<ImportedRecipe> PageRecipeExtractor::tryStructuredData(const HtmlDocument& document)
{
    JsonLdResult jsonLd = SchemaOrgExtractor::tryJsonLd(document);
    nameFromPage(jsonLd, document);
    if (jsonLd.recipe) {
        fillMissingList(*jsonLd.recipe, document);
        return std::move(jsonLd.recipe);
    }
    return laterStages(document, std::move(jsonLd.emptyRecipe));
}

PageExtraction PageRecipeExtractor::extract(QStringView html)
{
    // No tags means the scan could not settle the page, so the tree decides alone.
    const std::optional<HtmlPageTags> tags = HtmlTagScanner::scan(html);
    if (!tags)
        return extractFromTree(html);
    JsonLdResult jsonLd = SchemaOrgExtractor::readJsonLd(tags->jsonLdScripts);
    // A recipe without a name needs the page's heading, which only the tree has.
    if (jsonLd.recipe && jsonLd.recipeNamed) {
        ImportedRecipe& recipe = *jsonLd.recipe;
        if (!recipe.imageUrl)
            recipe.imageUrl = SelectorExtractor::imageFromMetaTags(*tags);
        // Image and both lists must all be there. If one is missing, this recipe is discarded,
        // filled-in image included, and the tree path reads the JSON-LD again.
        if (recipe.imageUrl && !recipe.ingredients.isEmpty() && !recipe.instructions.isEmpty()) {
            PageExtraction extraction{std::move(recipe)};
            // The recipe has been moved out by now, but the loss notes are separate fields and
            // still intact. builtTree keeps its default, false.
            noteLosses(extraction, jsonLd);
            CourseCategoryDetector::detectCourseAndCategory(extraction.recipe);
            return extraction;
        }
    }
    return extractFromTree(html);
}

PageExtraction PageRecipeExtractor::extractFromTree(QStringView html)
{
    // This placeholder title survives only when no stage finds a recipe; otherwise the whole
    // record is replaced below.
    PageExtraction extraction{ImportedRecipe(QStringLiteral("Imported Recipe"), {}, {})};
    const HtmlDocument document(html);
    extraction.builtTree = true;
    JsonLdResult jsonLd = SchemaOrgExtractor::tryJsonLd(document);
    nameFromPage(jsonLd, document);
    noteLosses(extraction, jsonLd);
    // A JSON-LD recipe skips the later stages here; fillMissingList runs them afterwards if one of
    // its lists is empty.
    std::optional<ImportedRecipe> recipe =
        jsonLd.recipe ? std::move(jsonLd.recipe) : laterStages(document, std::move(jsonLd.emptyRecipe));
    if (recipe) {
        extraction.recipe = std::move(*recipe);
        fillMissingList(extraction.recipe, document);
    }
    if (!extraction.recipe.imageUrl)
        extraction.recipe.imageUrl = SelectorExtractor::findBestImage(document);
    // Comes after the lists are filled, so that the guess sees the finished record.
    CourseCategoryDetector::detectCourseAndCategory(extraction.recipe);
    return extraction;
}

} // namespace quillmere
