#include "services/import/web/page_recipe_extractor.h"

#include "services/import/course_category_detector.h"
#include "services/import/web/html_document.h"
#include "services/import/web/schema_org_extractor.h"
#include "services/import/web/selector_extractor.h"

namespace quillmere {

std::optional<ImportedRecipe> PageRecipeExtractor::tryStructuredData(const HtmlDocument& document)
{
    if (std::optional<ImportedRecipe> recipe = SchemaOrgExtractor::tryJsonLd(document))
        return recipe;
    if (std::optional<ImportedRecipe> recipe = SchemaOrgExtractor::tryMicrodata(document))
        return recipe;
    return SelectorExtractor::tryCommonSelectors(document);
}

ImportedRecipe PageRecipeExtractor::extract(QStringView html)
{
    const HtmlDocument document(html);
    ImportedRecipe recipe = tryStructuredData(document).value_or(
        ImportedRecipe(QStringLiteral("Imported Recipe"), {}, {}));
    if (!recipe.imageUrl)
        recipe.imageUrl = SelectorExtractor::findBestImage(document);
    CourseCategoryDetector::detectCourseAndCategory(recipe);
    return recipe;
}

} // namespace quillmere
