/*
 * Estimates the grams of an ingredient from its amount, unit and name. parseAmountToGrams leads:
 * without a usable amount it returns one flat weight for the food; otherwise it tries weight
 * units, then volume units with a density, then a weight per piece, and the first converter that
 * gives a value wins. No value means that none of them could convert, which is not the same as 0
 * g. Foods are found by substring in ordered tables, so the row order decides between overlapping
 * names.
 */
#include "services/nutrition/grams_conversion.h"

#include "services/ingredients/ingredient_parser.h"

#include <initializer_list>

namespace quillmere {

namespace {

using GramWords = std::initializer_list<std::u16string_view>;

// Borrows the characters without copying them, so the result must not outlive the text; the string
// literals in the tables live as long as the program.
QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

bool containsAnyWord(QStringView text, GramWords words)
{
    for (const auto word : words) {
        if (text.contains(view(word)))
            return true;
    }
    return false;
}

bool isOneOfWords(QStringView text, GramWords words)
{
    for (const auto word : words) {
        if (text == view(word))
            return true;
    }
    return false;
}

// One row of a unit table, with several spellings for one factor. The list refers to its words and
// does not own them, so a row must not be kept beyond the expression that builds it.
struct Factor {
    GramWords units;
    double factor;
};

// Compares the whole unit, unlike the food look-up: as substrings, "g" would match "gallon" and
// "l" would match "lb".
std::optional<double> exactUnit(QStringView unit, std::initializer_list<Factor> table)
{
    for (const Factor& row : table) {
        if (isOneOfWords(unit, row.units))
            return row.factor;
    }
    return std::nullopt;
}

// The number is grams per piece in the count tables, but grams per millilitre in density.
struct Food {
    GramWords names;
    double grams;
};

// The grams of the first food one of whose names occurs in the name. The tables are passed as
// braced lists in the call, so every list lives until the call returns.
std::optional<double> firstFood(QStringView name, std::initializer_list<Food> foods)
{
    for (const Food& food : foods) {
        if (containsAnyWord(name, food.names))
            return food.grams;
    }
    return std::nullopt;
}

// The fallback makes a unit rule final: an unlisted food gets the unit's usual weight and no later
// rule is tried.
double firstFood(QStringView name, std::initializer_list<Food> foods, double fallback)
{
    return firstFood(name, foods).value_or(fallback);
}

// Grams per millilitre for a lower-cased name. Cheese is asked about only when no row fits:
// "cheddar" gets 0.45, while "cream cheese" has already matched its own row at 1.0. An unknown
// food weighs as much as water.
double density(QStringView name)
{
    // Order matters: peanut butter is a butter, buttermilk too, and rice flour a flour.
    const auto byName = firstFood(name, {
        {{u"flour"}, 0.53},         {{u"sugar"}, 0.85}, {{u"butter"}, 0.92},     {{u"oil"}, 0.92},
        {{u"honey"}, 1.4},          {{u"syrup"}, 1.4},  {{u"rice"}, 0.8},        {{u"oat"}, 0.8},
        {{u"cream cheese"}, 1.0},   {{u"sour cream"}, 1.0}, {{u"cream"}, 0.97},  {{u"milk"}, 1.03},
        {{u"broth", u"stock"}, 1.0},
    });
    if (byName)
        return *byName;
    return isCheeseIngredient(name) ? 0.45 : 1.0;
}

} // namespace

// Expects lower-cased text, since case counts. The word "cheese" catches the names that spell it
// out; the variety words serve names without it, such as "grated parmesan".
bool isCheeseIngredient(QStringView name)
{
    return containsAnyWord(name, {u"cheese", u"parmesan", u"cheddar", u"mozzarella", u"gruyere", u"gruyère",
                              u"gouda", u"colby", u"monterey jack", u"provolone", u"swiss", u"emmental",
                              u"brie", u"camembert", u"feta", u"ricotta", u"mascarpone", u"gorgonzola",
                              u"roquefort", u"stilton", u"manchego", u"havarti", u"fontina", u"asiago",
                              u"pecorino", u"cotija", u"queso", u"goat cheese", u"burrata", u"halloumi",
                              u"paneer", u"american cheese", u"velveeta", u"parmigiano"});
}

// 2 lb give 2 x 453.592 = 907.184 g. The unit must arrive lower-cased and trimmed. "oz" is taken
// as a weight here; fluid ounces have their own spellings in the volume table.
std::optional<double> convertDirectWeight(double amount, QStringView unit)
{
    const auto factor = exactUnit(unit, {
        {{u"g", u"gram", u"grams"}, 1},
        {{u"kg", u"kilogram", u"kilograms"}, 1000},
        {{u"oz", u"ounce", u"ounces"}, 28.3495},
        {{u"lb", u"lbs", u"pound", u"pounds"}, 453.592},
        {{u"mg", u"milligram", u"milligrams"}, 0.001},
    });
    if (!factor)
        return std::nullopt;
    return amount * *factor;
}

// Goes through millilitres to grams: 2 cups of flour are 2 x 236.588 x 0.53, about 250.8 g. The
// unit must arrive lower-cased and trimmed, while the name may have any case.
std::optional<double> convertVolumeToGrams(double amount, QStringView unit, QStringView name)
{
    const auto millilitres = exactUnit(unit, {
        {{u"ml", u"milliliter", u"milliliters"}, 1},
        {{u"l", u"liter", u"liters"}, 1000},
        {{u"cup", u"cups", u"c"}, 236.588},
        {{u"tbsp", u"tablespoon", u"tablespoons", u"tbs"}, 14.787},
        {{u"tsp", u"teaspoon", u"teaspoons"}, 4.929},
        {{u"fl oz", u"fluid ounce", u"fluid ounces"}, 29.574},
        {{u"pint", u"pints", u"pt"}, 473.176},
        {{u"quart", u"quarts", u"qt"}, 946.353},
        {{u"gallon", u"gallons", u"gal"}, 3785.41},
        {{u"pinch", u"pinches"}, 0.36},
        {{u"dash", u"dashes"}, 0.62},
    });
    if (!millilitres)
        return std::nullopt;
    // The lower-cased temporary lives until the whole expression ends, so the view handed to
    // density stays valid.
    return amount * *millilitres * density(name.toString().toLower());
}

// Finds the weight of one piece and multiplies it by the amount. The unit is asked before the
// name, so 2 heads of garlic give 2 x 40 = 80 g, although a garlic without a unit counts 3 g. Most
// unit words are found by substring, which covers their plurals; the unit must be lower-cased
// already.
std::optional<double> convertCountToGrams(double amount, QStringView unit, QStringView rawName)
{
    // Has to stay a named variable, because name only points into it.
    const QString lowered = rawName.toString().toLower();
    const QStringView name(lowered);
    // Called on the spot: each return inside ends only the search for one piece's weight, and the
    // multiplication at the end serves all the rules.
    const auto each = [&]() -> std::optional<double> {
        if (unit.contains(u"clove"))
            return 3;
        // "leaves" does not contain "leaf", so both are listed. 4 leaves of bay give 4 x 0.6 = 2.4
        // g.
        if (containsAnyWord(unit, {u"leaf", u"leaves"}))
            return firstFood(name, {{{u"bay"}, 0.6}, {{u"kaffir", u"lime leaf"}, 1}, {{u"basil"}, 0.5},
                                    {{u"mint"}, 0.5}, {{u"sage"}, 0.7}}, 0.5);
        if (unit.contains(u"sprig"))
            return 2;
        // Tender herbs and leafy greens differ about tenfold, 30 g against 340 g; any other bunch
        // counts 50 g.
        if (unit.contains(u"bunch"))
            return firstFood(name, {{{u"parsley", u"cilantro", u"basil", u"mint", u"dill", u"chive"}, 30},
                                    {{u"kale", u"spinach", u"chard", u"collard"}, 340}}, 50);
        if (unit.contains(u"head"))
            return firstFood(name, {{{u"garlic"}, 40}, {{u"lettuce"}, 500}, {{u"cabbage"}, 900},
                                    {{u"cauliflower"}, 600}, {{u"broccoli"}, 400}}, 300);
        // Compared as whole words, because "can" is also part of "canister" and "tin" of "tiny".
        if (isOneOfWords(unit, {u"can", u"cans", u"tin", u"tins"}))
            return 425;
        if (containsAnyWord(unit, {u"stalk", u"rib"}))
            return firstFood(name, {{{u"celery"}, 40}, {{u"rhubarb"}, 51}, {{u"lemongrass", u"lemon grass"}, 20}}, 40);
        if (unit.contains(u"ear"))
            return 90;
        if (unit.contains(u"link"))
            return 68;
        if (containsAnyWord(unit, {u"strip", u"rasher"}))
            return 28;
        // 2 slices of rye bread give 60 g; a food outside the list also counts 30 g a slice.
        if (unit.contains(u"slice"))
            return firstFood(name, {{{u"bacon"}, 28}, {{u"bread"}, 30}, {{u"toast"}, 30}, {{u"cheese"}, 21},
                                    {{u"ham", u"turkey", u"salami", u"deli"}, 28}, {{u"tomato"}, 27},
                                    {{u"onion"}, 14}, {{u"lemon"}, 8}, {{u"lime"}, 8}, {{u"pizza"}, 107},
                                    {{u"cake"}, 80}, {{u"pie"}, 125}}, 30);
        // An unlisted food weighs as much as a stick of butter, so 1 stick of margarine gives 113
        // g.
        if (unit.contains(u"stick"))
            return firstFood(name, {{{u"butter"}, 113}, {{u"celery"}, 40}, {{u"cinnamon"}, 7}}, 113);
        // Neither spelling contains the other, so both are needed.
        if (containsAnyWord(unit, {u"fillet", u"filet"}))
            return firstFood(name, {{{u"salmon"}, 178}}, 170);

        // No unit rule: the first item in this order wins, not the longest (pineapple weighs as
        // an apple).
        const auto item = firstFood(name, {
            {{u"chicken breast"}, 170}, {{u"chicken thigh"}, 110}, {{u"chicken drumstick"}, 130},
            {{u"chicken leg"}, 130}, {{u"chicken wing"}, 45}, {{u"bell pepper"}, 150},
            {{u"sweet potato"}, 130}, {{u"russet potato"}, 213}, {{u"green onion"}, 15},
            {{u"cherry tomato"}, 17}, {{u"grape tomato"}, 8}, {{u"roma tomato"}, 62},
            {{u"plum tomato"}, 62}, {{u"brussels sprout"}, 21}, {{u"potato"}, 170}, {{u"tomato"}, 150},
            {{u"onion"}, 150}, {{u"zucchini"}, 200}, {{u"cucumber"}, 200}, {{u"carrot"}, 60},
            {{u"celery"}, 40}, {{u"avocado"}, 200}, {{u"apple"}, 180}, {{u"banana"}, 120},
            {{u"orange"}, 130}, {{u"lemon"}, 60}, {{u"lime"}, 45}, {{u"peach"}, 150}, {{u"pear"}, 178},
            {{u"plum"}, 66}, {{u"apricot"}, 35}, {{u"mango"}, 200}, {{u"kiwi"}, 76}, {{u"fig"}, 40},
            {{u"clementine"}, 74}, {{u"tangerine"}, 88}, {{u"nectarine"}, 142}, {{u"grapefruit"}, 230},
            {{u"pomegranate"}, 282}, {{u"coconut"}, 400}, {{u"shallot"}, 30}, {{u"garlic"}, 3},
            {{u"eggplant"}, 458}, {{u"squash"}, 340}, {{u"beet"}, 82}, {{u"turnip"}, 122},
            {{u"radish"}, 5}, {{u"artichoke"}, 128}, {{u"mushroom"}, 18}, {{u"jalapeno"}, 14},
            {{u"habanero"}, 8}, {{u"serrano"}, 6}, {{u"poblano"}, 65}, {{u"broccoli"}, 150},
            {{u"cauliflower"}, 100}, {{u"bay leaf"}, 0.6}, {{u"bay leaves"}, 0.6},
            {{u"kaffir lime leaf"}, 1}, {{u"kaffir lime leaves"}, 1}, {{u"dried oregano"}, 1},
            {{u"dried basil"}, 1}, {{u"dried thyme"}, 1}, {{u"dried rosemary"}, 1},
            {{u"dried parsley"}, 1}, {{u"dried dill"}, 1}, {{u"dried sage"}, 1},
            {{u"dried tarragon"}, 1}, {{u"dried marjoram"}, 1}, {{u"egg"}, 50}, {{u"tostada"}, 25},
            {{u"tortilla"}, 45}, {{u"pita"}, 60}, {{u"bagel"}, 105}, {{u"muffin"}, 57},
            {{u"croissant"}, 67}, {{u"roll"}, 43}, {{u"biscuit"}, 45}, {{u"waffle"}, 75},
            {{u"pancake"}, 38},
        });
        // A match here ignores the unit, so 2 "handful" of carrot still give 2 x 60 = 120 g. When
        // adding a row to the table, put longer names before the words they contain: "sweet
        // potato" gets its 130 only because it stands ahead of "potato" at 170.
        if (item)
            return item;
        // Needs a word from each list: "ground cumin" counts 1 g, "cumin" alone does not. Names
        // with a row in the item table never get this far.
        if (containsAnyWord(name, {u"dried", u"ground", u"powder"}) &&
            containsAnyWord(name, {u"oregano", u"basil", u"thyme", u"rosemary", u"parsley", u"dill", u"sage",
                               u"tarragon", u"marjoram", u"cilantro", u"chive", u"mint", u"cumin", u"paprika",
                               u"cayenne", u"cinnamon", u"nutmeg", u"allspice", u"clove", u"cardamom",
                               u"coriander", u"turmeric", u"ginger", u"fennel", u"anise", u"fenugreek",
                               u"mustard", u"celery seed", u"caraway", u"saffron", u"chili", u"chile",
                               u"herb", u"spice", u"seasoning"}))
            return 1;
        // A bare count or a size word of an unlisted food counts 100 g a piece. With another unit
        // there is no basis for a guess, and the result is none.
        if (unit.isEmpty() || containsAnyWord(unit, {u"piece", u"item", u"whole", u"medium", u"large", u"small"}))
            return 100;
        return std::nullopt;
    }();
    if (!each)
        return std::nullopt;
    return amount * *each;
}

// A flat weight for the whole ingredient, never multiplied by an amount. The groups are tried in
// order and the first hit wins: "peanut butter" counts as a fat with 14 g, and "pepper sauce" as a
// sauce with 16 g, since sauces are asked before spices.
double defaultGramsForIngredient(QStringView rawName)
{
    const QString lowered = rawName.toString().toLower().trimmed();
    const QStringView name(lowered);
    if (containsAnyWord(name, {u"oil", u"ghee", u"butter", u"lard", u"shortening"}))
        return 14;
    if (containsAnyWord(name, {u"sauce", u"syrup", u"juice", u"vinegar", u"paste", u"ketchup", u"mayo", u"mustard",
                           u"honey", u"molasses", u"wine", u"mirin", u"sake", u"extract", u"gochujang",
                           u"doenjang", u"ssamjang", u"doubanjiang", u"shaoxing", u"tamari", u"ponzu", u"dashi",
                           u"tahini", u"hummus", u"harissa", u"salsa", u"pesto", u"crema", u"jam", u"jelly",
                           u"preserves", u"marmalade", u"glaze"}))
        return 16;
    if (containsAnyWord(name, {u"salt", u"pepper", u"powder", u"flakes", u"gochugaru", u"paprika", u"cumin",
                           u"oregano", u"basil", u"thyme", u"rosemary", u"cinnamon", u"nutmeg", u"turmeric",
                           u"chili", u"curry", u"garam", u"masala", u"cayenne", u"seeds", u"sesame", u"poppy",
                           u"sumac", u"za'atar", u"zaatar", u"dukkah", u"shichimi", u"togarashi", u"furikake",
                           u"berbere", u"jerk", u"shawarma", u"sage", u"tarragon", u"dill", u"chive",
                           u"coriander", u"cardamom", u"fenugreek", u"methi", u"amchur", u"asafoetida", u"hing",
                           u"biryani", u"chaat", u"five spice", u"sichuan", u"szechuan"}))
        return 3;
    // Reached only by names without a word from the groups above; "brown sugar" gives 12 g.
    if (containsAnyWord(name, {u"sugar", u"jaggery"}))
        return 12;
    if (containsAnyWord(name, {u"parsley", u"cilantro", u"mint"}))
        return 3;
    return 15;
}

std::optional<double> parseAmountToGrams(const std::optional<QString>& amount, QStringView name,
                                         const std::optional<QString>& unit)
{
    // Without an amount the unit is ignored too, so a lone "kg" still gives the flat weight.
    if (!amount || amount->isEmpty())
        return defaultGramsForIngredient(name);
    const std::optional<double> value = parseAmount(*amount);
    // Written as a negation so that a NaN is caught as well, which a test for <= 0 would let
    // through. An amount of 0 gets the flat weight, not 0 g.
    if (!value || !(*value > 0))
        return defaultGramsForIngredient(name);
    // The unit tables need this form. An absent unit becomes empty, which neither exact table
    // lists, so 2 eggs without a unit reach the count step and give 2 x 50 = 100 g.
    const QString u = unit ? unit->toLower().trimmed() : QString();
    // Tests whether the unit was known, not whether the grams differ from zero.
    if (const auto grams = convertDirectWeight(*value, u))
        return grams;
    // 3 tbsp of honey end here with 3 x 14.787 x 1.4, about 62.1 g.
    if (const auto grams = convertVolumeToGrams(*value, u, name))
        return grams;
    // The last converter, so its missing value becomes the answer; the flat weight is not used for
    // an unknown unit.
    return convertCountToGrams(*value, u, name);
}

} // namespace quillmere
