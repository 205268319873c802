#pragma once

#include "models/imported_recipe.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace quillmere {

class HtmlDocument;

// Reads a recipe described with the schema.org Recipe vocabulary (https://schema.org/Recipe),
// as JSON-LD in a script element or as microdata attributes on the HTML. The web-link import
// runs it first on every page; the readers of other apps' export files use its JSON-LD node
// reader, its time reader and its microdata reader on their own. Static operations only, no
// state: safe on any thread.
class SchemaOrgExtractor {
public:
    using Json = nlohmann::ordered_json;

    // Raised by recipeFromJsonLd for a node it cannot read: a "recipeCategory" or "keywords"
    // list holding something other than text, or a node that is not an object.
    class UnreadableNode : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The first JSON-LD script of the page holding a recipe node; a broken script is skipped.
    static std::optional<ImportedRecipe> tryJsonLd(const HtmlDocument& document);
    // Whether an "@type" value names a recipe (its lower-cased text form holds "recipe").
    static bool isRecipeType(const Json* value);
    // Throws UnreadableNode (see above).
    static ImportedRecipe recipeFromJsonLd(const Json& node);

    static QStringList extractJsonInstructions(const Json* value);
    static QStringList toStringList(const Json* value);
    static QString flattenMapToString(const Json& object);
    static std::optional<QString> extractImage(const Json* value);
    static std::optional<QString> extractServings(const Json* value);
    // Whole minutes from a number, an ISO-8601 duration's hours and minutes, or a bare number
    // in text; none for anything else (days and seconds are not read).
    static std::optional<int> parseTimeValue(const Json* value);
    // White-space runs become one space, then trimmed; markup is left as it is.
    static QString cleanHtmlText(QStringView text);
    // Drops long prose lines that slipped into an ingredient list, but never empties the list.
    static QStringList filterIngredientProse(const QStringList& lines);

    static std::optional<ImportedRecipe> tryMicrodata(const HtmlDocument& document);
};

} // namespace quillmere
