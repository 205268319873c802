#pragma once

#include "models/imported_recipe.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace quillmere {

class HtmlDocument;

// What the JSON-LD scripts of a page gave, and what could not be read.
struct [[nodiscard]] JsonLdResult {
    // The first recipe node with ingredients or steps.
    std::optional<ImportedRecipe> recipe;
    // The first recipe node with neither (a stub, or a page that keeps its lists in the HTML):
    // its title and picture are still worth having when no later stage finds the lists.
    std::optional<ImportedRecipe> emptyRecipe;
    // Whether those nodes had a "name" of their own; without one the page's heading names the
    // recipe (a nameless node reads as "Imported Recipe").
    bool recipeNamed = false;
    bool emptyRecipeNamed = false;
    // Scripts that are not JSON even when read leniently, or whose recipe node is unreadable.
    int unreadableScripts = 0;
    // One plain line per script or node that was skipped, for the import's diagnostics.
    QStringList lost;
};

// The steps of "recipeInstructions"; a section's name is a heading line among them.
struct JsonInstructions {
    QStringList lines;
    QList<qsizetype> headers; // positions in `lines`, ascending
};

// Reads a recipe described with the schema.org Recipe vocabulary (https://schema.org/Recipe),
// as JSON-LD in a script element or as microdata attributes on the HTML. The web-link import
// runs it first on every page; the readers of other apps' export files use its JSON-LD node
// reader, its time reader and its microdata reader on their own. Static operations only, no
// state: safe on any thread.
class SchemaOrgExtractor {
public:
    using Json = nlohmann::ordered_json;

    // Raised by recipeFromJsonLd for a node that is not an object.
    class UnreadableNode : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The page's scripts whose type holds "ld+json", in document order, read by readJsonLd.
    static JsonLdResult tryJsonLd(const HtmlDocument& document);
    // Recipe nodes are looked for in each script in order: the value itself, list entries,
    // "@graph" (nested too) and "mainEntity". A node without ingredients and steps does not end
    // the search. Keys in another case, raw control characters inside strings, trailing commas
    // and a comment or CDATA wrapper are tolerated (see JsonLdText).
    static JsonLdResult readJsonLd(const QList<QString>& scripts);
    // Whether an "@type" value names a recipe (its lower-cased text form holds "recipe").
    static bool isRecipeType(const Json* value);
    // Throws UnreadableNode (see above).
    static ImportedRecipe recipeFromJsonLd(const Json& node);

    // A text holding several lines (or "\r" breaks) gives one step per line, and one numbered
    // "1. … 2. …" one step per number; a HowToStep's "name" heads its text when it titles the
    // step (see InstructionLines::isStepTitle) and is neither the recipe's name nor one that
    // several steps share. Lists nest to any depth.
    static JsonInstructions extractJsonInstructions(const Json* value, QStringView recipeName = {});
    static QStringList toStringList(const Json* value);
    static QString flattenMapToString(const Json& object);
    static std::optional<QString> extractImage(const Json* value);
    static std::optional<QString> extractServings(const Json* value);
    // Whole minutes from a number, an ISO-8601 duration's hours and minutes, or a bare number
    // in text; none for anything else (days and seconds are not read).
    static std::optional<int> parseTimeValue(const Json* value);
    // For text read from the HTML tree: escaped tags removed, mojibake mended, white-space runs
    // as one space, trimmed (see HtmlTextCleaner::cleanTreeText).
    static QString cleanHtmlText(QStringView text);
    // Drops long prose lines that slipped into an ingredient list, but never empties the list.
    static QStringList filterIngredientProse(const QStringList& lines);

    // Microdata: "recipeIngredient" and the older "ingredients", meta elements by their
    // "content", an instructions container split into its lines, and the recipe's own "name"
    // (not that of an author or another item nested in it).
    static std::optional<ImportedRecipe> tryMicrodata(const HtmlDocument& document);
};

} // namespace quillmere
