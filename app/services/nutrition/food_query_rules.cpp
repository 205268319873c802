/*
 * Shapes the search text for a food name and screens the foods found for it. refineSearchQuery
 * tries a table of whole names first, then word rules in a fixed order, and falls back to the name
 * as given. isLikelyBadMatch sets the name against a food's description in a series of
 * contradiction rules, where one hit is enough to reject. Both compare lower-cased copies, mostly
 * by substring, so a short word can also match inside a longer one.
 */
#include "services/nutrition/food_query_rules.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace quillmere {

namespace {

using Words = std::initializer_list<const char16_t*>;

// A substring test, not a word test: "oat" is also found in "goat". Case counts, so callers pass
// lower-cased text.
bool containsAny(QStringView text, Words words)
{
    return std::any_of(words.begin(), words.end(), [&](const char16_t* w) { return text.contains(QStringView(w)); });
}

bool isOneOf(QStringView text, Words words)
{
    return std::any_of(words.begin(), words.end(), [&](const char16_t* w) { return text == QStringView(w); });
}

} // namespace

// Expects lower-cased text; "Feta" would not match.
bool isCheeseVarietyName(QStringView text)
{
    return containsAny(text, {u"cheddar", u"mozzarella", u"gruyere", u"gruyère", u"gouda", u"colby", u"provolone",
                              u"swiss", u"emmental", u"brie", u"camembert", u"feta", u"ricotta", u"mascarpone",
                              u"gorgonzola", u"roquefort", u"stilton", u"manchego", u"havarti", u"fontina",
                              u"asiago", u"pecorino", u"cotija", u"halloumi", u"paneer", u"parmigiano",
                              u"monterey jack", u"pepper jack"});
}

QString refineSearchQuery(QStringView strippedName)
{
    // A key has to equal the whole trimmed name, so "rice" is replaced here but "brown rice"
    // misses the table, meets none of the rules below and is returned as given.
    static const std::pair<const char16_t*, const char16_t*> queries[] = {
        {u"milk", u"milk whole cow"},
        {u"pepper", u"pepper black ground spice"},
        {u"cream", u"cream heavy whipping"},
        {u"cheese", u"cheese cheddar"},
        {u"flour", u"flour wheat all-purpose"},
        {u"oil", u"oil vegetable"},
        {u"sugar", u"sugar granulated white"},
        {u"broth", u"broth chicken ready-to-serve"},
        {u"stock", u"stock chicken ready-to-serve"},
        {u"wine", u"wine table red"},
        {u"beer", u"beer regular"},
        {u"vinegar", u"vinegar distilled"},
        {u"mustard", u"mustard prepared yellow"},
        {u"yogurt", u"yogurt whole milk plain"},
        {u"rice", u"rice white long-grain cooked"},
        {u"pasta", u"pasta cooked enriched"},
        {u"noodle", u"noodle egg cooked"},
        {u"bread", u"bread white commercial"},
        {u"tortilla", u"tortilla flour"},
        {u"tostada", u"tortilla corn crispy fried"},
        {u"tostadas", u"tortilla corn crispy fried"},
        {u"chocolate", u"chocolate dark"},
        {u"cocoa", u"cocoa powder unsweetened"},
        {u"coconut", u"coconut meat raw"},
        {u"oat", u"oats rolled regular"},
        {u"honey", u"honey"},
        {u"salt", u"salt table"},
        {u"yeast", u"yeast bakers dry"},
    };
    const QString t = strippedName.toString().toLower().trimmed();
    for (const auto& [key, query] : queries) {
        if (t == QStringView(key))
            return QString::fromUtf16(query);
    }
    // The test for "ready" keeps the phrase from being added twice; "beef broth" becomes "beef
    // broth ready-to-serve".
    if (t.contains(u"broth") && !t.contains(u"ready"))
        return t + QStringLiteral(" ready-to-serve");
    if (t.contains(u"stock") && !t.contains(u"ready"))
        return t + QStringLiteral(" ready-to-serve");
    // A name that already tells the source of the milk is left alone: "skim milk" becomes "skim
    // milk cow", "almond milk" does not change.
    if (t.contains(u"milk") && !containsAny(t, {u"coconut", u"almond", u"oat", u"soy", u"sheep", u"goat", u"cow"}))
        return t + QStringLiteral(" cow");
    if (isOneOf(t, {u"pepper", u"ground pepper", u"cracked pepper"}))
        return QStringLiteral("pepper black ground spice");
    if (isOneOf(t, {u"chicken", u"shredded chicken", u"cooked chicken"}))
        return t + QStringLiteral(" breast meat cooked");
    if (isOneOf(t, {u"heavy cream", u"whipping cream"}))
        return QStringLiteral("cream fluid heavy whipping");
    if (t == u"sour cream")
        return QStringLiteral("sour cream cultured");
    if (t == u"cream cheese")
        return QStringLiteral("cream cheese regular");
    // "feta" becomes "cheese feta", while "feta cheese" already has the word and falls through.
    if (isCheeseVarietyName(t) && !t.contains(u"cheese"))
        return QStringLiteral("cheese ") + t;
    // The caller's own text, neither lower-cased nor trimmed, unlike the results built from t.
    return strippedName.toString();
}

bool isLikelyBadMatch(QStringView strippedName, const UsdaFoodResult& food)
{
    const QString q = strippedName.toString().toLower();
    const QString d = food.description.toLower();
    // Broth and stock stand in for each other, and a soup is accepted for either.
    if (containsAny(q, {u"broth", u"stock"}) && !containsAny(d, {u"broth", u"stock", u"soup"}))
        return true;
    // The exemptions keep a name such as "goat milk" from rejecting the very food it asks for.
    if (q.contains(u"milk") && !containsAny(q, {u"sheep", u"goat", u"coconut", u"almond", u"oat", u"soy"}) &&
        containsAny(d, {u"sheep", u"goat", u"buffalo", u"donkey", u"camel"}))
        return true;
    // Only these exact names are meant, so "red pepper" can still be answered with a bell pepper.
    if (isOneOf(q, {u"pepper", u"black pepper", u"ground pepper"}) && containsAny(d, {u"peppermint", u"bell"}))
        return true;
    // A name that itself asks for broth, soup, stock or spread skips this rule, so "chicken soup"
    // may match a soup.
    if (q.contains(u"chicken") && !containsAny(q, {u"broth", u"soup", u"stock", u"spread"}) &&
        containsAny(d, {u"spread", u"soup", u"nugget", u"patties"}))
        return true;
    if (q.contains(u"cream") && !q.contains(u"ice") && containsAny(d, {u"ice cream", u"soda", u"candy"}))
        return true;
    // Looks at the end of the name only: "olive oil" demands oil in the description, "oil-packed
    // tuna" does not.
    if (q.endsWith(u"oil") && !d.contains(u"oil"))
        return true;
    return false;
}

} // namespace quillmere
