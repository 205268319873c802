/*
 * Text rules for typed shopping items: a regular expression cuts off the leading amount, an
 * ordered table picks an emoji, and a substring search splits a name for marking. chosenText
 * builds on keptPrefix, and suggestionEmoji walks the table with containsAny. highlightQuery
 * produces the lower-case query that highlight needs, so its result is what should be passed
 * there.
 */
#include "services/shopping/typed_item_rules.h"

#include "services/ingredients/ingredient_suggestion_service.h"
#include "utils/js_regexp.h"

#include <array>

namespace quillmere {

namespace {

// An amount (mixed number, decimal, fraction, digits with or without a vulgar fraction, or a
// vulgar fraction alone), then optionally one whole unit word, then optionally "of".
const JsRegExp& keptPrefixPattern()
{
    // Alternatives are tried from left to right, so the longer number forms stand before the plain
    // digits: with those first, "1 1/2 cups" would match only "1 ". The word boundary after the
    // unit keeps it from biting into a word: in "2 lemons" the "l" is not taken as a unit and the
    // prefix is "2 ".
    static const JsRegExp pattern(
        uR"(^(?:\d+\s+\d+\/\d+|\d+\.\d+|\d+\/\d+|\d+\s*[½¼¾⅓⅔⅛⅜⅝⅞]|[½¼¾⅓⅔⅛⅜⅝⅞]|\d+)\s*)"
        uR"((?:(?:cups?|tbsp|tsp|tablespoons?|teaspoons?|oz|ounces?|lbs?|pounds?|kg|g|grams?|ml|liters?|l)"
        uR"(|quarts?|qt|pints?|pt|gallons?|gal|pinch(?:es)?|bunch(?:es)?|cloves?|cans?|sticks?|slices?)"
        uR"(|pieces?|heads?|stalks?|sprigs?|handfuls?|dash(?:es)?|drops?|packages?|pkgs?|bags?|box(?:es)?)"
        uR"(|bottles?|jars?|containers?)\b)?\s*(?:of\s+)?)",
        JsRegExp::IgnoreCase);
    return pattern;
}

// Unused word slots stay null.
struct EmojiRule {
    // True tests the rule against the name, false against the category.
    bool onName;
    // Nine slots are just enough for the cheese rule, and three below for the butter rule; a
    // longer word list needs a larger array.
    std::array<QStringView, 9> any;
    std::array<QStringView, 3> unless;
    QStringView emoji;
};

// Tried in order; the name's rules first, then the category's.
const std::array<EmojiRule, 58> kEmojiRules{{
    {true, {u"egg"}, {}, u"🥚"},
    {true, {u"butter"}, {u"peanut", u"almond", u"butternut"}, u"🧈"},
    {true, {u"cheese", u"cheddar", u"mozzarella", u"parmesan", u"gouda", u"brie", u"feta", u"ricotta", u"gruyere"}, {}, u"🧀"},
    {true, {u"yogurt", u"kefir"}, {}, u"🫙"},
    {true, {u"milk", u"cream", u"half and half", u"buttermilk", u"whey"}, {}, u"🥛"},
    {true, {u"chicken", u"poultry"}, {}, u"🍗"},
    {true, {u"beef", u"steak", u"ground beef"}, {}, u"🥩"},
    {true, {u"pork", u"bacon", u"ham"}, {}, u"🥓"},
    {true, {u"fish", u"salmon", u"tuna", u"cod", u"tilapia"}, {}, u"🐟"},
    {true, {u"shrimp", u"prawn"}, {}, u"🦐"},
    {true, {u"rice"}, {}, u"🍚"},
    {true, {u"pasta", u"spaghetti", u"noodle"}, {}, u"🍝"},
    {true, {u"bread", u"toast", u"tortilla"}, {}, u"🍞"},
    {true, {u"flour", u"wheat", u"oat"}, {}, u"🌾"},
    {true, {u"tomato"}, {}, u"🍅"},
    {true, {u"onion", u"shallot"}, {}, u"🧅"},
    {true, {u"garlic"}, {}, u"🧄"},
    {true, {u"pepper"}, {u"peppercorn"}, u"🌶️"},
    {true, {u"carrot"}, {}, u"🥕"},
    {true, {u"potato"}, {u"sweet potato"}, u"🥔"},
    {true, {u"lettuce", u"spinach", u"kale"}, {}, u"🥬"},
    {true, {u"apple"}, {u"pineapple"}, u"🍎"},
    {true, {u"banana"}, {}, u"🍌"},
    {true, {u"lemon", u"lime"}, {}, u"🍋"},
    {true, {u"orange"}, {}, u"🍊"},
    {true, {u"avocado"}, {}, u"🥑"},
    {true, {u"mushroom"}, {}, u"🍄"},
    {true, {u"corn"}, {u"corned"}, u"🌽"},
    {true, {u"broccoli"}, {}, u"🥦"},
    {true, {u"cucumber"}, {}, u"🥒"},
    {true, {u"salt"}, {}, u"🧂"},
    {true, {u"oil"}, {u"foil"}, u"🫒"},
    {true, {u"sugar", u"honey"}, {}, u"🍯"},
    {true, {u"sauce", u"soy", u"vinegar"}, {}, u"🫗"},
    {true, {u"spice", u"cumin", u"paprika", u"cinnamon"}, {}, u"✨"},
    {true, {u"herb", u"basil", u"cilantro", u"parsley"}, {}, u"🌿"},
    {true, {u"chocolate", u"cocoa"}, {}, u"🍫"},
    {true, {u"coffee"}, {}, u"☕"},
    {true, {u"tea"}, {}, u"🍵"},
    {true, {u"water", u"seltzer"}, {}, u"💧"},
    {true, {u"juice"}, {}, u"🧃"},
    {true, {u"wine"}, {}, u"🍷"},
    {true, {u"beer"}, {}, u"🍺"},
    {false, {u"fruit"}, {}, u"🍎"},
    {false, {u"vegetable", u"legume"}, {}, u"🥬"},
    {false, {u"dairy", u"egg"}, {}, u"🥛"},
    {false, {u"beef", u"pork", u"lamb"}, {}, u"🥩"},
    {false, {u"poultry"}, {}, u"🍗"},
    {false, {u"finfish", u"shellfish"}, {}, u"🐟"},
    {false, {u"cereal", u"baked"}, {}, u"🌾"},
    {false, {u"nut", u"seed"}, {}, u"🌰"},
    {false, {u"fat", u"oil"}, {}, u"🫒"},
    {false, {u"spice", u"herb"}, {}, u"✨"},
    {false, {u"soup", u"sauce"}, {}, u"🫗"},
    {false, {u"beverage"}, {}, u"🥤"},
    {false, {u"sweet", u"candy"}, {}, u"🍬"},
    {false, {u"snack"}, {}, u"🍿"},
    {false, {u"sausage", u"lunch"}, {}, u"🌭"},
}};

// A substring test, so "egg" also holds for "eggs". Null slots have to be skipped because every
// text contains an empty string: without the check, a rule with unused "unless" slots could never
// apply.
template <std::size_t N>
bool containsAny(const QString& text, const std::array<QStringView, N>& words)
{
    for (QStringView word : words) {
        if (!word.isNull() && text.contains(word))
            return true;
    }
    return false;
}

} // namespace

QString TypedItemRules::keptPrefix(QStringView typed)
{
    const std::optional<JsMatch> match = keptPrefixPattern().exec(typed);
    // The whole match includes the white space after the amount or unit, which chosenText looks at
    // before adding a space of its own.
    return match ? match->captured(0) : QString();
}

QString TypedItemRules::chosenText(QStringView typed, QStringView suggestion)
{
    QString prefix = keptPrefix(typed);
    // "2" chosen as "2 milk", not "2milk".
    if (!prefix.isEmpty() && !prefix.back().isSpace())
        prefix.append(u' ');
    // Trimming also removes the space added above when the suggestion is empty: "2 cups" with no
    // suggestion stays "2 cups".
    return (prefix + suggestion.toString()).trimmed();
}

QString TypedItemRules::suggestionEmoji(QStringView name, QStringView category)
{
    // The table's words are lower case and the search is case-sensitive, so both texts are lowered
    // once before the loop.
    const QString lowerName = name.toString().toLower();
    const QString lowerCategory = category.toString().toLower();
    // The first rule that holds decides: "tomato sauce" gets the tomato, whose rule stands before
    // the one for sauce. "peanut butter" is turned away by the butter rule's "unless" words, meets
    // no other name rule and is left to its category.
    for (const EmojiRule& rule : kEmojiRules) {
        const QString& text = rule.onName ? lowerName : lowerCategory;
        if (containsAny(text, rule.any) && !containsAny(text, rule.unless))
            return rule.emoji.toString();
    }
    return QStringLiteral("🛒");
}

QString TypedItemRules::highlightQuery(QStringView typed)
{
    return IngredientSuggestionService::stripQuantityAndUnit(typed.trimmed().toString().toLower());
}

// The position is found in the lowered name but the cuts are made in the original, which keeps its
// capitals: "Whole Milk" with "milk" is found at 6 and gives "Whole ", "Milk" and an empty rest.
// The query must already be lower case, or a capital in it prevents a match.
std::optional<TypedItemRules::Highlight> TypedItemRules::highlight(const QString& name, const QString& query)
{
    if (query.isEmpty())
        return std::nullopt;
    const QString lower = name.toLower();
    const qsizetype at = lower.indexOf(query);
    // A name whose lower case changes its length has no offsets to cut at.
    if (at < 0 || lower.size() != name.size())
        return std::nullopt;
    return Highlight{name.left(at), name.mid(at, query.size()), name.mid(at + query.size())};
}

} // namespace quillmere
