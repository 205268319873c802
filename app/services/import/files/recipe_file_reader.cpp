/*
 * Chooses a reader for a file's text and wraps what it gives in a FileImportResult.
 * parseFromFileBulk() and parseFromFile() branch on the extension first and on the content second,
 * and end in parseFromText() when no format matches. The bulk entry keeps several records and may
 * return none; the single entry returns one record, the placeholder if need be. hasContent()
 * separates the two: it tells the bulk entry which single records to drop. HTML takes its own path
 * from app exports over JSON-LD to the saved-page reader.
 */
#include "services/import/files/recipe_file_reader.h"

#include "services/import/files/app_export_html_reader.h"
#include "services/import/files/app_json_reader.h"
#include "services/import/files/markdown_note_reader.h"
#include "services/import/files/master_cook_text_reader.h"
#include "services/import/files/meal_master_text_reader.h"
#include "services/import/recipe_import_engine.h"
#include "services/import/text/generic_recipe_json_reader.h"
#include "services/import/text/structured_text_parser.h"
#include "services/import/web/css_selector.h"
#include "services/import/web/html_document.h"
#include "services/import/web/html_page_tags.h"
#include "services/import/web/schema_org_extractor.h"
#include "utils/js_string.h"
#include "utils/json.h"
#include "utils/unicode_trim.h"

#include <algorithm>

namespace quillmere {

namespace {

// Has a title but no lines, so hasContent() is false for it and the bulk entry can drop it without
// comparing titles.
ImportedRecipe emptyRecord()
{
    return ImportedRecipe(QStringLiteral("Imported Recipe"), {}, {});
}

FileImportResult one(ImportedRecipe recipe)
{
    FileImportResult result;
    result.recipes << std::move(recipe);
    return result;
}

FileImportResult all(QList<ImportedRecipe> recipes)
{
    FileImportResult result;
    result.recipes = std::move(recipes);
    return result;
}

// For the entry that promises one record: later records of the file are discarded, and an empty
// list gives the placeholder.
FileImportResult firstOrEmpty(QList<ImportedRecipe> recipes)
{
    return one(recipes.isEmpty() ? emptyRecord() : std::move(recipes.first()));
}

// "---" after the leading white space: a note that opens with front matter.
bool startsWithFrontMatter(QStringView text)
{
    // The bound comes before the character access. A text of white space alone ends with start at
    // its size, and the empty remainder does not match.
    qsizetype start = 0;
    while (start < text.size() && isJsWhiteSpace(text[start].unicode()))
        ++start;
    return text.sliced(start).startsWith(u"---");
}

// Turns a record without lines into a result without records, so that a bulk import does not list
// an empty recipe.
FileImportResult oneWithContent(ImportedRecipe recipe)
{
    return RecipeFileReader::hasContent(recipe) ? one(std::move(recipe)) : FileImportResult{};
}

// The recipe nodes of one JSON-LD script; an unreadable script gives none.
QList<ImportedRecipe> scriptRecipes(const QString& script)
{
    JsonParseResult parsed = parseJson(unicodeTrim(script));
    if (!parsed.ok())
        return {};
    // The candidates point into `parsed`, which must stay alive and unchanged until the loop below
    // has read them.
    QList<const Json*> candidates;
    const Json& value = parsed.value;
    // A script holds its nodes in an array, under "@graph", or is itself the one node. Only one
    // level is opened: an array entry with its own "@graph" is tested as a node, not expanded.
    if (value.is_array()) {
        for (const Json& entry : value)
            candidates << &entry;
    } else if (const Json* graph = jsonMember(value, "@graph"); graph && graph->is_array()) {
        for (const Json& entry : *graph)
            candidates << &entry;
    } else {
        candidates << &value;
    }
    QList<ImportedRecipe> recipes;
    try {
        for (const Json* candidate : candidates) {
            if (candidate->is_object() && SchemaOrgExtractor::isRecipeType(jsonMember(*candidate, "@type")))
                recipes << SchemaOrgExtractor::recipeFromJsonLd(*candidate);
        }
    } catch (const std::exception&) {
        // One node that throws drops the script's other recipes too, also those already read. The
        // caller goes on with the page's remaining scripts.
        return {};
    }
    return recipes;
}

} // namespace

// Only the last dot counts: "cake.old.TXT" gives "txt", "cake." gives an empty text and "README"
// gives "readme".
QString RecipeFileReader::extensionOf(QStringView fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return (dot < 0 ? fileName : fileName.mid(dot + 1)).toString().toLower();
}

bool RecipeFileReader::hasContent(const ImportedRecipe& recipe)
{
    return !recipe.ingredients.isEmpty() || !recipe.instructions.isEmpty();
}

bool RecipeFileReader::looksLikeMealMaster(QStringView text)
{
    return MealMasterTextReader::looksLikeMealMaster(text);
}

bool RecipeFileReader::looksLikeMasterCook(QStringView text)
{
    return MasterCookTextReader::looksLikeMasterCook(text);
}

// The formats that can hold many recipes are handled here with all their records; the remaining
// extensions go through parseFromFile() and yield at most one.
FileImportResult RecipeFileReader::parseFromFileBulk(QStringView text, QStringView fileName)
{
    const QString extension = extensionOf(fileName);
    if (extension == u"json" || extension == u"crumb") {
        // The app readers go first because they can return a whole collection, while the generic
        // reader gives one recipe at most. When both find nothing the result is empty; JSON is not
        // read on as plain text.
        if (QList<ImportedRecipe> recipes = AppJsonReader::tryAppJsonBulk(text); !recipes.isEmpty()) {
            FileImportResult result;
            result.recipes = std::move(recipes);
            return result;
        }
        if (std::optional<ImportedRecipe> recipe = GenericRecipeJsonReader::tryParseJson(text))
            return one(std::move(*recipe));
        return {};
    }
    if (extension == u"html" || extension == u"htm")
        return parseFromHtml(text, extension);
    if (extension == u"mmf" || extension == u"mk")
        return all(MealMasterTextReader::parse(text));
    if (extension == u"mxp")
        return all(MasterCookTextReader::parse(text));
    if (extension == u"txt") {
        // Once the content names a format, its reader's answer stands, also when empty.
        if (looksLikeMealMaster(text))
            return all(MealMasterTextReader::parse(text));
        if (looksLikeMasterCook(text))
            return all(MasterCookTextReader::parse(text));
        return oneWithContent(parseFromText(text));
    }
    FileImportResult single = parseFromFile(text, fileName);
    if (!single.ok())
        return single;
    // parseFromFile() puts one record into each result it returns, which is what makes first()
    // valid here. Its placeholder has no lines and is dropped.
    return oneWithContent(std::move(single.recipes.first()));
}

// The extension settles the format where it is specific. Otherwise the content tests run in turn,
// and whatever they leave is read as plain text.
FileImportResult RecipeFileReader::parseFromFile(QStringView text, QStringView fileName)
{
    const QString extension = extensionOf(fileName);
    if (extension == u"json" || extension == u"crumb") {
        if (std::optional<ImportedRecipe> recipe = AppJsonReader::tryAppJson(text))
            return one(std::move(*recipe));
        return one(GenericRecipeJsonReader::tryParseJson(text).value_or(emptyRecord()));
    }
    if (extension == u"md" || extension == u"markdown")
        return one(startsWithFrontMatter(text) ? MarkdownNoteReader::parseObsidianMarkdown(text) : MarkdownNoteReader::parseMarkdown(text));
    if (extension == u"mmf" || extension == u"mk")
        return firstOrEmpty(MealMasterTextReader::parse(text));
    if (extension == u"mxp")
        return firstOrEmpty(MasterCookTextReader::parse(text));
    // Unlike the "mmf" branch above, a match on content is only a hint: if the reader finds no
    // recipe, the next tests still get their chance.
    if (looksLikeMealMaster(text)) {
        if (QList<ImportedRecipe> recipes = MealMasterTextReader::parse(text); !recipes.isEmpty())
            return one(std::move(recipes.first()));
    }
    if (looksLikeMasterCook(text)) {
        if (QList<ImportedRecipe> recipes = MasterCookTextReader::parse(text); !recipes.isEmpty())
            return one(std::move(recipes.first()));
    }
    return one(parseFromText(text));
}

ImportedRecipe RecipeFileReader::parseFromText(QStringView input)
{
    QString text = input.toString();
    // The pair must go before the single "\r": "a\r\nb" becomes "a\nb", while the other order
    // would give "a\n\nb" and an extra blank line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(u'\t', u' ');
    // Text that looks like JSON but yields no recipe is not given up; it goes on to the front
    // matter test and the structured parser.
    if (GenericRecipeJsonReader::looksLikeJson(text)) {
        if (std::optional<ImportedRecipe> recipe = GenericRecipeJsonReader::tryParseJson(text))
            return std::move(*recipe);
    }
    if (startsWithFrontMatter(text))
        return MarkdownNoteReader::parseObsidianMarkdown(text);
    return StructuredTextParser::parseStructuredText(text);
}

FileImportResult RecipeFileReader::parseFromHtml(QStringView html, const QString& /*extension*/)
{
    const HtmlDocument document(html);
    // An export of either app whose reader finds nothing is read as any page.
    if (QList<ImportedRecipe> exported = AppExportHtmlReader::tryAppSpecificHtml(document, html); !exported.isEmpty()) {
        FileImportResult result;
        result.recipes = std::move(exported);
        return result;
    }
    QList<ImportedRecipe> jsonLd;
    for (const QString& script : document.pageTags().jsonLdScripts)
        jsonLd << scriptRecipes(script);
    // A page of several recipes keeps them all (the link of such a page gives only the first);
    // nodes without lines are a plugin's extra markup, not recipes.
    jsonLd.removeIf([](const ImportedRecipe& recipe) { return !hasContent(recipe); });
    // One remaining record is not returned from here: such a page goes to readSavedPage() as a
    // whole. With two nodes of which one has no lines, the filter leaves one and that route is
    // taken.
    if (jsonLd.size() > 1) {
        FileImportResult result;
        result.recipes = std::move(jsonLd);
        return result;
    }
    if (std::optional<ImportedRecipe> recipe = RecipeImportEngine::readSavedPage(html))
        return one(std::move(*recipe));
    return {};
}

} // namespace quillmere
