/*
 * Assigns English grocery words and phrases to shopping category keys, in four tables: exact
 * words, phrases, keywords and fallback words. A table has two levels, arrays of words and then
 * rows that pair a key with one of those arrays, so a new array has no effect until a row names
 * it. The functions at the end hand the tables out as spans over constant static data; no text is
 * compared here. The same word may stand in several tables, and in two rows of one table, so row
 * order is part of what a caller receives.
 */
#include "data/shopping_category_words.h"

namespace quillmere {

namespace {

constexpr std::u16string_view kExactBakery[] = {u"muffin", u"muffins", u"bread", u"bagel", u"croissant", u"donut", u"cake"};
// Bare "pizza" stands in this list alone; the later tables have it just as part of longer entries
// such as "frozen pizza" and "pizza sauce".
constexpr std::u16string_view kExactFrozen[] = {u"pizza", u"ice cream", u"frozen pizza", u"ice"};
constexpr std::u16string_view kExactDairy[] = {u"milk", u"cheese", u"butter", u"yogurt", u"cream"};
constexpr std::u16string_view kExactMeat[] = {u"chicken", u"beef", u"pork", u"steak", u"bacon"};
constexpr std::u16string_view kExactProduce[] = {u"apple", u"banana", u"lettuce", u"tomato", u"onion", u"garlic"};
// None of these seven is a bare entry in kPhrases or kKeywords, which list particular kinds
// instead ("rice flour", "brown sugar"). A general "flour" or "cocoa" keyword would compete with
// "flour tortilla" in bakery and "cocoa mix" in beverages.
constexpr std::u16string_view kExactCookingAndBaking[] = {
    u"flour", u"sugar", u"oil", u"vinegar", u"yeast", u"vanilla", u"cocoa"};

// No word appears under two keys here, so a test for equality gives the same answer in whatever
// order the rows are read. A new word must not break that; kPhrases and kKeywords do hold repeats.
constexpr CategoryWords kExact[] = {
    {u"bakery", kExactBakery},
    {u"frozen", kExactFrozen},
    {u"dairy", kExactDairy},
    {u"meat", kExactMeat},
    {u"produce", kExactProduce},
    {u"cookingAndBaking", kExactCookingAndBaking},
};

// Several entries contain a word that has another category by itself: "chicken" is meat and
// "fruit" is produce, yet "chicken nuggets" and "frozen fruit" belong here.
constexpr std::u16string_view kPhrasesFrozen[] = {
    u"frozen pizza", u"frozen dinner", u"frozen vegetable", u"frozen fruit", u"frozen meal",
    u"ice cream", u"frozen yogurt", u"frozen waffle", u"fish sticks", u"chicken nuggets",
    u"frozen chicken", u"frozen fish", u"tv dinner", u"lean cuisine", u"hot pocket",
    u"frozen fries", u"french fries", u"tater tots", u"frozen concentrate"};
// The meat keywords "hamburger" and "hot dog" are inside "hamburger bun" and "hot dog bun", and
// the produce word "garlic" is inside "garlic bread". The whole phrase is what ties them to
// bakery.
constexpr std::u16string_view kPhrasesBakery[] = {
    u"blueberry muffin", u"chocolate muffin", u"bran muffin", u"corn muffin", u"banana bread",
    u"zucchini bread", u"pumpkin bread", u"garlic bread", u"dinner roll", u"hamburger bun",
    u"hot dog bun", u"pie crust", u"puff pastry"};
constexpr std::u16string_view kPhrasesBreakfast[] = {
    u"breakfast cereal", u"corn flakes", u"cheerios", u"oatmeal", u"pancake mix", u"waffle mix",
    u"maple syrup", u"breakfast bar"};
// "peanut butter" contains both "butter" (dairy) and "peanut" (snacks). "cashew butter" is listed
// in this array alone, unlike the peanut, almond and apple butters, which kKeywordsCondiments
// repeats.
constexpr std::u16string_view kPhrasesCondiments[] = {
    u"salad dressing", u"bbq sauce", u"hot sauce", u"soy sauce", u"teriyaki sauce", u"pasta sauce",
    u"tomato sauce", u"pizza sauce", u"peanut butter", u"almond butter", u"apple butter",
    u"cashew butter", u"fish sauce", u"oyster sauce", u"steak sauce"};
// "potato chips" contains the produce keyword "potato", "beef jerky" the meat keyword "beef", and
// "granola bar" the breakfastCereal keyword "granola".
constexpr std::u16string_view kPhrasesSnacks[] = {
    u"potato chips", u"tortilla chips", u"corn chips", u"granola bar", u"protein bar",
    u"trail mix", u"fruit snacks", u"beef jerky"};
// "chickpeas" is listed although it is a single word, because it ends in the produce keyword
// "peas" and a substring test would find that too.
constexpr std::u16string_view kPhrasesCanned[] = {
    u"canned tomatoes", u"canned beans", u"canned corn", u"canned tuna", u"tomato paste",
    u"tomato sauce", u"diced tomatoes", u"crushed tomatoes", u"black beans", u"kidney beans",
    u"chickpeas", u"chicken broth", u"beef broth", u"coconut milk", u"coconut cream",
    u"tomato soup", u"onion soup", u"dried tomatoes", u"sun-dried tomatoes", u"sun dried tomatoes",
    u"vegetable broth", u"bone broth", u"tomato concentrate"};
constexpr std::u16string_view kPhrasesPasta[] = {
    u"pasta sauce", u"spaghetti sauce", u"alfredo sauce", u"mac and cheese",
    u"macaroni and cheese"};
// Bare "pepper" is a keyword of both produce and spices, so these phrases separate the seasoning
// from the vegetable. The words must adjoin as written: "ground black pepper" contains "black
// pepper" but not "ground pepper".
constexpr std::u16string_view kPhrasesSpices[] = {
    u"onion powder", u"garlic powder", u"celery salt", u"celery seed", u"chili powder",
    u"mustard powder", u"dry mustard", u"lemon pepper", u"garlic salt", u"seasoned salt",
    u"black pepper", u"white pepper", u"cracked pepper", u"ground pepper", u"cayenne pepper",
    u"crushed red pepper", u"red pepper flakes", u"chili flakes", u"red chili flakes",
    u"pepper flakes"};
// The eleven entries are repeated in kKeywordsCookingAndBaking. Their first word often has another
// category by itself: "rice" is grainsAndPasta, "coconut" and "avocado" are produce, "peanut" is
// snacks.
constexpr std::u16string_view kPhrasesCookingAndBaking[] = {
    u"rice vinegar", u"rice flour", u"coconut oil", u"sesame oil", u"avocado oil", u"olive oil",
    u"vegetable oil", u"canola oil", u"peanut oil", u"corn oil", u"cooking oil"};
// "dish soap" contains the personalCare keyword "soap", and "cling wrap" the bakery keyword
// "wrap". The plural "trash bags" contains the singular in kKeywordsHousehold, but a text that
// says "trash bag" does not contain this phrase.
constexpr std::u16string_view kPhrasesHousehold[] = {
    u"plastic wrap", u"cling wrap", u"trash bags", u"garbage bags", u"paper towels",
    u"toilet paper", u"dish soap", u"laundry detergent"};
// The parts point elsewhere: "pad thai" contains "pad" (personalCare), "egg rolls" contains "egg"
// (dairy) and "rolls" (bakery), and "rice paper" contains "rice" (grainsAndPasta).
constexpr std::u16string_view kPhrasesInternational[] = {
    u"curry paste", u"curry leaves", u"pad thai", u"egg rolls", u"spring rolls", u"rice paper",
    u"wonton wrappers", u"dumpling wrappers"};
// "egg" alone is a dairy keyword, and bare "noodles" is known just to the fallback table, so the
// pair needs its own phrase.
constexpr std::u16string_view kPhrasesGrainsAndPasta[] = {
    u"egg noodles"};

// Row order decides repeated phrases for a reader that stops at the first hit: condiments precedes
// canned and pasta, so "tomato sauce" and "pasta sauce" meet condiments first. The keys
// "breakfast", "canned" and "pasta" have no row in kKeywords, which uses "breakfastCereal",
// "cannedGoods" and "grainsAndPasta". Keys are plain strings, so the compiler does not check their
// spelling.
constexpr CategoryWords kPhrases[] = {
    {u"frozen", kPhrasesFrozen},
    {u"bakery", kPhrasesBakery},
    {u"breakfast", kPhrasesBreakfast},
    {u"condiments", kPhrasesCondiments},
    {u"snacks", kPhrasesSnacks},
    {u"canned", kPhrasesCanned},
    {u"pasta", kPhrasesPasta},
    {u"spices", kPhrasesSpices},
    {u"cookingAndBaking", kPhrasesCookingAndBaking},
    {u"household", kPhrasesHousehold},
    {u"international", kPhrasesInternational},
    {u"grainsAndPasta", kPhrasesGrainsAndPasta},
};

// A plural that changes the ending needs its own entry: "cherries" does not contain "cherry",
// whereas "peaches" does contain "peach". Herbs stand here with "fresh" in front, because bare
// "basil" or "thyme" is under spices. "jalapeño" is written with ñ, so a text without the accent
// is a different string.
constexpr std::u16string_view kKeywordsProduce[] = {
    u"apple", u"apples", u"banana", u"bananas", u"orange", u"oranges", u"lemon", u"lemons",
    u"lime", u"limes", u"grapefruit", u"grapes", u"grape", u"strawberry", u"strawberries",
    u"blueberry", u"blueberries", u"raspberry", u"raspberries", u"blackberry", u"blackberries",
    u"cherry", u"cherries", u"peach", u"peaches", u"pear", u"pears", u"plum", u"plums", u"mango",
    u"mangoes", u"pineapple", u"watermelon", u"cantaloupe", u"honeydew", u"kiwi", u"pomegranate",
    u"fig", u"figs", u"coconut", u"avocado", u"fruit", u"fruits", u"berry", u"berries", u"melon",
    u"papaya", u"guava", u"passion fruit", u"dragon fruit", u"lychee", u"starfruit", u"persimmon",
    u"apricot", u"nectarine", u"clementine", u"cranberry", u"cranberries", u"lettuce", u"spinach",
    u"kale", u"arugula", u"cabbage", u"broccoli", u"cauliflower", u"brussels sprouts",
    u"asparagus", u"celery", u"carrot", u"carrots", u"potato", u"potatoes", u"sweet potato",
    u"yam", u"onion", u"onions", u"garlic", u"shallot", u"leek", u"leeks", u"scallion",
    u"scallions", u"green onion", u"chive", u"chives", u"tomato", u"tomatoes", u"pepper",
    u"peppers", u"bell pepper", u"jalapeño", u"serrano", u"habanero", u"poblano", u"cucumber",
    u"zucchini", u"squash", u"eggplant", u"mushroom", u"mushrooms", u"peas", u"green beans",
    u"snap peas", u"snow peas", u"artichoke", u"beet", u"beets", u"radish", u"turnip", u"parsnip",
    u"rutabaga", u"fennel", u"bok choy", u"swiss chard", u"collard greens", u"mustard greens",
    u"vegetable", u"vegetables", u"veggie", u"veggies", u"salad", u"greens", u"romaine",
    u"iceberg", u"endive", u"radicchio", u"watercress", u"fresh basil", u"fresh cilantro",
    u"fresh parsley", u"fresh mint", u"fresh dill", u"fresh rosemary", u"fresh thyme",
    u"fresh sage", u"fresh oregano", u"fresh tarragon", u"lemongrass", u"fresh ginger",
    u"fresh turmeric"};
// "cream" and "butter" are also inside entries of other rows, such as "ice cream", "cream of
// tartar" and "peanut butter", so a hit on the short word alone does not settle the category.
constexpr std::u16string_view kKeywordsDairy[] = {
    u"milk", u"cream", u"half and half", u"half-and-half", u"heavy cream", u"whipping cream",
    u"sour cream", u"crème fraîche", u"buttermilk", u"butter", u"margarine", u"cheese", u"cheddar",
    u"mozzarella", u"parmesan", u"swiss", u"provolone", u"gouda", u"brie", u"camembert", u"feta",
    u"goat cheese", u"ricotta", u"cottage cheese", u"cream cheese", u"mascarpone", u"blue cheese",
    u"gorgonzola", u"gruyere", u"monterey jack", u"pepper jack", u"american cheese", u"colby",
    u"havarti", u"muenster", u"fontina", u"yogurt", u"greek yogurt", u"kefir", u"egg", u"eggs",
    u"egg white", u"egg yolk", u"whipped cream", u"cool whip", u"oat milk", u"almond milk",
    u"soy milk", u"coconut milk creamer"};
// Some words here occur inside unrelated ones: "ham" in "graham crackers", "shampoo" and
// "champagne", and "round" in "ground ginger". A bare substring test on this list alone would
// claim those for meat.
constexpr std::u16string_view kKeywordsMeat[] = {
    u"beef", u"steak", u"ribeye", u"sirloin", u"filet", u"tenderloin", u"flank", u"skirt",
    u"brisket", u"chuck", u"round", u"ground beef", u"hamburger", u"roast", u"prime rib",
    u"short rib", u"oxtail", u"beef stew", u"pork", u"pork chop", u"pork loin", u"pork tenderloin",
    u"pork belly", u"ham", u"bacon", u"pancetta", u"prosciutto", u"sausage", u"italian sausage",
    u"bratwurst", u"chorizo", u"kielbasa", u"andouille", u"hot dog", u"ground pork",
    u"pork shoulder", u"pulled pork", u"spare ribs", u"baby back ribs", u"chicken",
    u"chicken breast", u"chicken thigh", u"chicken wing", u"chicken leg", u"chicken drumstick",
    u"whole chicken", u"ground chicken", u"rotisserie chicken", u"turkey", u"ground turkey",
    u"turkey breast", u"turkey bacon", u"duck", u"duck breast", u"cornish hen", u"quail", u"lamb",
    u"lamb chop", u"lamb shank", u"leg of lamb", u"ground lamb", u"rack of lamb", u"veal",
    u"venison", u"bison", u"rabbit", u"goat"};
// The "deli" entries extend words that belong elsewhere: "turkey" (6 characters) is meat, "deli
// turkey" (11) is deli. Dropping the longer entry would leave just the meat keyword in that text.
constexpr std::u16string_view kKeywordsDeli[] = {
    u"deli meat", u"salami", u"pepperoni", u"bologna", u"pastrami", u"corned beef", u"liverwurst",
    u"mortadella", u"capicola", u"sopressata", u"deli turkey", u"deli ham", u"deli chicken",
    u"deli roast beef", u"sliced cheese", u"deli cheese", u"prepared salad", u"potato salad",
    u"coleslaw", u"macaroni salad", u"hummus", u"baba ganoush", u"tzatziki", u"olives", u"pickles",
    u"pepperoncini"};
constexpr std::u16string_view kKeywordsSeafood[] = {
    u"fish", u"salmon", u"tuna", u"cod", u"halibut", u"tilapia", u"mahi mahi", u"swordfish",
    u"sea bass", u"snapper", u"trout", u"catfish", u"flounder", u"sole", u"haddock", u"mackerel",
    u"sardine", u"sardines", u"anchovy", u"anchovies", u"herring", u"shrimp", u"prawn", u"prawns",
    u"crab", u"crab meat", u"lobster", u"crawfish", u"crayfish", u"scallop", u"scallops",
    u"mussel", u"mussels", u"clam", u"clams", u"oyster", u"oysters", u"calamari", u"squid",
    u"octopus", u"smoked salmon", u"lox", u"caviar", u"roe", u"imitation crab", u"surimi"};
// "whole wheat" (11 characters) is also the start of "whole wheat flour" (17) in cookingAndBaking,
// and "tortilla" is the start of "tortilla chips" in snacks.
constexpr std::u16string_view kKeywordsBakery[] = {
    u"bread", u"white bread", u"wheat bread", u"whole wheat", u"sourdough", u"rye bread",
    u"french bread", u"italian bread", u"ciabatta", u"focaccia", u"baguette", u"brioche",
    u"challah", u"pita", u"naan", u"flatbread", u"roll", u"rolls", u"dinner roll", u"kaiser roll",
    u"hoagie roll", u"sub roll", u"bun", u"buns", u"hamburger bun", u"hot dog bun", u"slider bun",
    u"bagel", u"bagels", u"english muffin", u"croissant", u"danish", u"scone", u"muffin",
    u"muffins", u"donut", u"doughnut", u"tortilla", u"flour tortilla", u"corn tortilla", u"wrap",
    u"lavash", u"cake", u"cupcake", u"pie", u"pastry"};
// "ice" also ends "rice" and "juice", which matters to any substring test. Pairs such as "frozen
// berries" give this row an entry longer than the produce keyword "berries" inside it, which bare
// "frozen" (6 characters against 7) is not.
constexpr std::u16string_view kKeywordsFrozen[] = {
    u"frozen", u"ice cream", u"gelato", u"sorbet", u"sherbet", u"frozen yogurt", u"popsicle",
    u"ice pop", u"frozen pizza", u"frozen dinner", u"tv dinner", u"frozen meal",
    u"frozen vegetable", u"frozen fruit", u"frozen berry", u"frozen berries", u"frozen fish",
    u"fish sticks", u"frozen shrimp", u"frozen chicken", u"chicken nuggets", u"chicken tenders",
    u"frozen waffle", u"frozen pancake", u"frozen breakfast", u"ice", u"ice cubes", u"frozen pie",
    u"frozen cake", u"frozen dessert", u"frozen juice", u"juice concentrate",
    u"frozen concentrate", u"frozen burrito", u"frozen pizza rolls", u"hot pocket"};
constexpr std::u16string_view kKeywordsBreakfastCereal[] = {
    u"cereal", u"oatmeal", u"oats", u"granola", u"muesli", u"pancake mix", u"waffle mix",
    u"bisquick", u"maple syrup", u"pancake syrup", u"breakfast sausage", u"instant oatmeal",
    u"cream of wheat", u"grits", u"breakfast bar", u"pop tart", u"toaster pastry"};
// Both "breadcrumbs" and "bread crumbs" are listed because the space makes them different strings.
// "rice" also ends "licorice" (snacks) and begins "rice vinegar" (cookingAndBaking).
constexpr std::u16string_view kKeywordsGrainsAndPasta[] = {
    u"rice", u"white rice", u"brown rice", u"jasmine rice", u"basmati rice", u"arborio",
    u"wild rice", u"quinoa", u"couscous", u"bulgur", u"farro", u"barley", u"pasta", u"spaghetti",
    u"penne", u"rigatoni", u"linguine", u"fettuccine", u"lasagna", u"macaroni", u"orzo", u"rotini",
    u"farfalle", u"angel hair", u"egg noodles", u"ramen", u"rice noodles", u"udon", u"soba",
    u"breadcrumbs", u"bread crumbs", u"panko", u"croutons", u"stuffing"};
// With no general "oil" or "vinegar" here, a kind that is not spelled out has no keyword in this
// row: "walnut oil" contains the snacks keyword "walnut" and nothing from this list. Full names
// also cover parts with other keys, as "red wine vinegar" does for "red wine" (beerWineSpirits).
constexpr std::u16string_view kKeywordsCookingAndBaking[] = {
    u"bread flour", u"00 flour", u"tipo 00", u"cake flour", u"pastry flour", u"almond flour",
    u"coconut flour", u"rice flour", u"semolina flour", u"whole wheat flour", u"self-rising flour",
    u"self rising flour", u"rye flour", u"oat flour", u"tapioca flour", u"chickpea flour",
    u"all-purpose flour", u"all purpose flour", u"ap flour", u"brown sugar", u"powdered sugar",
    u"confectioners sugar", u"coconut sugar", u"baking powder", u"baking soda",
    u"baking chocolate", u"cocoa powder", u"chocolate chips", u"vanilla extract",
    u"almond extract", u"cornstarch", u"corn starch", u"arrowroot", u"tapioca starch",
    u"cream of tartar", u"active dry yeast", u"instant yeast", u"shortening", u"molasses",
    u"corn syrup", u"light corn syrup", u"food coloring", u"gelatin", u"pectin", u"xanthan gum",
    u"marshmallow", u"marshmallows", u"sprinkles", u"olive oil", u"vegetable oil", u"canola oil",
    u"coconut oil", u"sesame oil", u"avocado oil", u"peanut oil", u"corn oil", u"cooking oil",
    u"frying oil", u"neutral oil", u"cooking spray", u"nonstick spray", u"apple cider vinegar",
    u"balsamic vinegar", u"red wine vinegar", u"white wine vinegar", u"rice vinegar",
    u"sherry vinegar"};
// Longer entries in other rows carve exceptions out of the short ones here. "beans" is
// cannedGoods, but "green beans" is produce and "coffee beans" is beverages; "stock" is
// cannedGoods, but "stock cube" is spices.
constexpr std::u16string_view kKeywordsCannedGoods[] = {
    u"canned", u"can of", u"tomato sauce", u"tomato paste", u"crushed tomatoes", u"diced tomatoes",
    u"tomato puree", u"marinara", u"pasta sauce", u"beans", u"black beans", u"kidney beans",
    u"pinto beans", u"cannellini", u"chickpeas", u"garbanzo", u"lentils", u"split peas",
    u"refried beans", u"baked beans", u"canned corn", u"creamed corn", u"hominy", u"soup",
    u"broth", u"stock", u"chicken broth", u"beef broth", u"vegetable broth", u"bouillon",
    u"consommé", u"coconut milk", u"coconut cream", u"evaporated milk", u"condensed milk",
    u"sweetened condensed milk", u"canned tuna", u"canned salmon", u"canned chicken",
    u"artichoke hearts", u"roasted peppers", u"sundried tomatoes", u"sun-dried tomatoes",
    u"sun dried tomatoes", u"dried tomatoes"};
// "mustard" is a condiment, "mustard greens" produce and "mustard powder" a spice, and "honey" is
// also the start of "honeydew" in produce. The apostrophe in "frank's red hot" is the plain ASCII
// one; a typographic apostrophe makes a different string.
constexpr std::u16string_view kKeywordsCondiments[] = {
    u"ketchup", u"mustard", u"mayonnaise", u"mayo", u"miracle whip", u"hot sauce", u"tabasco",
    u"sriracha", u"frank's red hot", u"cholula", u"soy sauce", u"tamari", u"teriyaki", u"hoisin",
    u"oyster sauce", u"fish sauce", u"worcestershire", u"steak sauce", u"a1", u"bbq sauce",
    u"barbecue sauce", u"salsa", u"pico de gallo", u"ranch", u"blue cheese dressing",
    u"italian dressing", u"caesar dressing", u"salad dressing", u"vinaigrette", u"peanut butter",
    u"almond butter", u"nutella", u"jam", u"jelly", u"preserves", u"marmalade", u"apple butter",
    u"honey", u"relish", u"sauerkraut", u"kimchi", u"capers"};
// "everything bagel seasoning" and "ranch seasoning" contain keywords of bakery and condiments.
// The dried herbs contain the bare herb, which has the same key, so they agree whichever of the
// two is found.
constexpr std::u16string_view kKeywordsSpices[] = {
    u"salt", u"sea salt", u"kosher salt", u"table salt", u"himalayan salt", u"pepper",
    u"black pepper", u"white pepper", u"peppercorn", u"cayenne", u"paprika", u"smoked paprika",
    u"hungarian paprika", u"cinnamon", u"nutmeg", u"clove", u"cloves", u"allspice",
    u"ground ginger", u"turmeric", u"curry", u"curry powder", u"garam masala", u"cumin",
    u"coriander", u"cardamom", u"saffron", u"star anise", u"fennel seed", u"anise", u"oregano",
    u"basil", u"thyme", u"rosemary", u"sage", u"marjoram", u"tarragon", u"dill", u"parsley",
    u"cilantro", u"mint", u"peppermint", u"spearmint", u"chives", u"dried oregano", u"dried basil",
    u"dried thyme", u"dried rosemary", u"dried sage", u"dried marjoram", u"dried tarragon",
    u"dried dill", u"dried parsley", u"bay leaf", u"bay leaves", u"garlic powder", u"onion powder",
    u"celery salt", u"celery seed", u"chili powder", u"chipotle", u"ancho", u"red pepper flakes",
    u"crushed red pepper", u"chili flakes", u"red chili flakes", u"pepper flakes",
    u"mustard powder", u"dry mustard", u"wasabi", u"italian seasoning", u"herbs de provence",
    u"poultry seasoning", u"old bay", u"cajun seasoning", u"taco seasoning", u"fajita seasoning",
    u"ranch seasoning", u"everything bagel seasoning", u"lemon pepper", u"garlic salt",
    u"seasoned salt", u"msg", u"bouillon cube", u"stock cube"};
// "nut" is inside "nutmeg", "coconut" and "donut", and "chip" is inside "chipotle", none of which
// are snacks in these tables. Dried fruit is named in full ("dried fig", "dried apricot") because
// the bare fruit is produce.
constexpr std::u16string_view kKeywordsSnacks[] = {
    u"chip", u"chips", u"potato chips", u"tortilla chips", u"corn chips", u"popcorn", u"pretzels",
    u"crackers", u"cheese crackers", u"graham crackers", u"rice cakes", u"pita chips",
    u"veggie straws", u"nuts", u"trail mix", u"granola bar", u"protein bar", u"energy bar",
    u"fruit snacks", u"dried fruit", u"beef jerky", u"jerky", u"candy", u"chocolate bar", u"gummy",
    u"licorice", u"cookies", u"oreos", u"chips ahoy", u"dip", u"bean dip", u"queso",
    u"spinach dip", u"nut", u"peanut", u"peanuts", u"almond", u"almonds", u"walnut", u"walnuts",
    u"pecan", u"pecans", u"cashew", u"cashews", u"pistachio", u"pistachios", u"macadamia",
    u"hazelnut", u"hazelnuts", u"pine nuts", u"sunflower seeds", u"pumpkin seeds", u"sesame seeds",
    u"chia seeds", u"flax seeds", u"flaxseed", u"raisin", u"raisins", u"dried cranberry",
    u"craisins", u"dried apricot", u"dried fig", u"prune", u"prunes", u"date", u"dates"};
// "tea" is inside "steak", "water" inside "watermelon" and "pop" inside "popcorn". "ginger ale"
// and "root beer" are listed whole because "ale" and "beer" are beerWineSpirits keywords.
constexpr std::u16string_view kKeywordsBeverages[] = {
    u"water", u"sparkling water", u"mineral water", u"seltzer", u"tonic water", u"juice",
    u"orange juice", u"apple juice", u"grape juice", u"cranberry juice", u"tomato juice",
    u"vegetable juice", u"lemonade", u"limeade", u"soda", u"cola", u"pop", u"soft drink",
    u"ginger ale", u"root beer", u"sprite", u"energy drink", u"sports drink", u"gatorade",
    u"powerade", u"coffee", u"espresso", u"cold brew", u"instant coffee", u"coffee beans",
    u"ground coffee", u"tea", u"green tea", u"black tea", u"herbal tea", u"iced tea", u"chai",
    u"hot chocolate", u"cocoa mix", u"chocolate milk", u"coconut water", u"kombucha",
    u"protein powder", u"protein shake"};
// "gin" begins "ginger", "ale" ends "kale" and "rum" is inside "chicken drumstick", so these short
// words name a drink just where they stand as whole words.
constexpr std::u16string_view kKeywordsBeerWineSpirits[] = {
    u"wine", u"red wine", u"white wine", u"rosé", u"champagne", u"prosecco", u"beer", u"ale",
    u"lager", u"stout", u"ipa", u"craft beer", u"liquor", u"vodka", u"rum", u"whiskey", u"bourbon",
    u"tequila", u"gin", u"brandy", u"cocktail", u"mixer", u"margarita mix", u"bloody mary mix",
    u"vermouth", u"sake", u"mirin", u"cooking wine", u"sherry", u"liqueur", u"kahlua", u"baileys",
    u"amaretto", u"triple sec", u"grand marnier"};
// "green curry" extends "curry" (spices), "napa cabbage" extends "cabbage" (produce) and "queso
// fresco" extends "queso" (snacks). "masa" is also the first four letters of "masala", so the
// spice "garam masala" contains it. The singular "pickle" has this key, while the plural "pickles"
// is under deli.
constexpr std::u16string_view kKeywordsInternational[] = {
    u"miso", u"miso paste", u"tofu", u"tempeh", u"seitan", u"nori", u"seaweed", u"wakame",
    u"kombu", u"bonito", u"dashi", u"rice paper", u"spring roll wrapper", u"wonton wrapper",
    u"dumpling wrapper", u"sambal", u"gochujang", u"gochugaru", u"curry paste", u"red curry",
    u"green curry", u"massaman", u"panang", u"tamarind", u"palm sugar", u"rice wine", u"shaoxing",
    u"bamboo shoots", u"water chestnuts", u"bean sprouts", u"napa cabbage", u"taco shell",
    u"tostada", u"enchilada sauce", u"mole", u"adobo", u"sazon", u"achiote", u"epazote",
    u"queso fresco", u"cotija", u"oaxaca cheese", u"crema", u"mexican crema",
    u"canned green chiles", u"pickled jalapeño", u"peppers in adobo", u"masa", u"masa harina",
    u"tahini", u"falafel", u"za'atar", u"sumac", u"harissa", u"ras el hanout", u"preserved lemon",
    u"olive tapenade", u"halloumi", u"freekeh", u"ghee", u"paneer", u"papadum", u"chutney",
    u"pickle", u"achaar", u"tandoori", u"tikka masala", u"vindaloo", u"korma", u"dal", u"chana",
    u"cardamom pods", u"curry leaves", u"asafoetida"};
// Bare "baby" is left out, so "baby spinach" and "baby back ribs" meet no keyword of this row and
// keep those of produce and meat.
constexpr std::u16string_view kKeywordsBaby[] = {
    u"baby food", u"baby formula", u"infant formula", u"baby cereal", u"baby snacks",
    u"baby puffs", u"baby wipes", u"diaper", u"diapers", u"baby lotion", u"baby shampoo",
    u"baby wash", u"sippy cup", u"bottle", u"pacifier"};
// Neither "dog" nor "cat" stands alone here, since "hot dog" is meat and "catfish" is seafood.
constexpr std::u16string_view kKeywordsPet[] = {
    u"dog food", u"cat food", u"pet food", u"dog treats", u"cat treats", u"pet treats",
    u"cat litter", u"kitty litter", u"pet toy", u"dog toy", u"cat toy"};
// The bag and towel entries are singular and are contained in their plurals; "batteries" is listed
// beside "battery" because its ending changes.
constexpr std::u16string_view kKeywordsHousehold[] = {
    u"paper towel", u"toilet paper", u"tissue", u"napkin", u"napkins", u"dish soap",
    u"dishwasher detergent", u"laundry detergent", u"cleaning", u"cleaner", u"disinfectant",
    u"bleach", u"sponge", u"scrubber", u"trash bag", u"garbage bag", u"aluminum foil",
    u"plastic wrap", u"parchment paper", u"wax paper", u"zip lock", u"ziploc", u"storage bag",
    u"freezer bag", u"light bulb", u"battery", u"batteries"};
// "gel" is inside "bagel" and "gelatin", and "pad" is inside "papadum". "shaving cream" contains
// the dairy keyword "cream".
constexpr std::u16string_view kKeywordsPersonalCare[] = {
    u"shampoo", u"conditioner", u"body wash", u"soap", u"bar soap", u"toothpaste", u"toothbrush",
    u"mouthwash", u"floss", u"deodorant", u"antiperspirant", u"lotion", u"moisturizer",
    u"sunscreen", u"razor", u"shaving cream", u"makeup", u"cosmetic", u"lipstick", u"mascara",
    u"hair product", u"gel", u"mousse", u"hairspray", u"feminine", u"tampon", u"pad", u"sanitary",
    u"band-aid", u"bandage", u"first aid", u"medicine", u"vitamin", u"supplement", u"cotton ball",
    u"cotton swab", u"q-tip"};

// Row order alone cannot rank overlapping entries: "coconut" is produce, "coconut milk"
// cannedGoods and "coconut milk creamer" dairy, and a scan that stopped at the first substring
// would call all three produce. Order does matter for identical entries: "pepper" and "chives" are
// in both produce and spices, and produce comes first.
constexpr CategoryWords kKeywords[] = {
    {u"produce", kKeywordsProduce},
    {u"dairy", kKeywordsDairy},
    {u"meat", kKeywordsMeat},
    {u"deli", kKeywordsDeli},
    {u"seafood", kKeywordsSeafood},
    {u"bakery", kKeywordsBakery},
    {u"frozen", kKeywordsFrozen},
    {u"breakfastCereal", kKeywordsBreakfastCereal},
    {u"grainsAndPasta", kKeywordsGrainsAndPasta},
    {u"cookingAndBaking", kKeywordsCookingAndBaking},
    {u"cannedGoods", kKeywordsCannedGoods},
    {u"condiments", kKeywordsCondiments},
    {u"spices", kKeywordsSpices},
    {u"snacks", kKeywordsSnacks},
    {u"beverages", kKeywordsBeverages},
    {u"beerWineSpirits", kKeywordsBeerWineSpirits},
    {u"international", kKeywordsInternational},
    {u"baby", kKeywordsBaby},
    {u"pet", kKeywordsPet},
    {u"household", kKeywordsHousehold},
    {u"personalCare", kKeywordsPersonalCare},
};

// Everyday ingredients that none of the tables above name. Tried last, as whole words, so they
// only ever replace an "other".
constexpr std::u16string_view kFallbackProduce[] = {u"ginger", u"corn", u"tomatillo"};
// "cornmeal" needs its own entry because the whole word "corn" in kFallbackProduce does not match
// inside it. "egg noodles" and "rice noodles" are keywords already; this list adds the bare word.
constexpr std::u16string_view kFallbackGrainsAndPasta[] = {
    u"noodles", u"gnocchi", u"ravioli", u"tortellini", u"cornmeal", u"polenta"};
constexpr std::u16string_view kFallbackCondiments[] = {u"pesto", u"gravy"};
constexpr std::u16string_view kFallbackSpices[] = {u"poppy seeds", u"caraway seeds"};
// Whole-word matching keeps "lard" from being found in "collard greens". "vinegar" here reaches
// names such as "malt vinegar", for which kKeywords has no entry.
constexpr std::u16string_view kFallbackCookingAndBaking[] = {
    u"chocolate", u"vinegar", u"lard", u"nutritional yeast"};

// These five keys also occur in kKeywords, so the fallback introduces no category of its own.
constexpr CategoryWords kFallback[] = {
    {u"produce", kFallbackProduce},
    {u"grainsAndPasta", kFallbackGrainsAndPasta},
    {u"condiments", kFallbackCondiments},
    {u"spices", kFallbackSpices},
    {u"cookingAndBaking", kFallbackCookingAndBaking},
};

} // namespace

// The spans point at constexpr arrays with static storage, so no words are copied and the spans
// stay valid for the whole run. Their lengths follow the arrays, so a new row needs no change
// here.
std::span<const CategoryWords> shoppingExactWords() { return kExact; }
std::span<const CategoryWords> shoppingPhrases() { return kPhrases; }
std::span<const CategoryWords> shoppingKeywords() { return kKeywords; }
// Trying this table before the keywords would change results: "corn oil" contains the whole word
// "corn" and would become produce, although kKeywords has it under cookingAndBaking.
std::span<const CategoryWords> shoppingFallbackWords() { return kFallback; }

} // namespace quillmere
