/*
 * Holds the built-in aisle rules to a long table of ingredient names, each paired with the
 * category id that must come back. One test walks the table and asks for one name at a time
 * without any user mappings, so nothing but the rules decides the answer. The rows share no state
 * and their order does not matter. A wrong row is reported and the walk goes on, so after a change
 * to a keyword or phrase a single run shows which of these names moved to another aisle.
 */
#include "services/shopping/shopping_categories.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

// One row of the table. Both members point to string literals, so the table is constant data and
// no QString is built before the test runs. Rows that share a word are worth keeping together in
// mind when a rule changes: "coconut" is produce, "coconut milk" cannedGoods, "coconut oil"
// cookingAndBaking and "coconut water" beverages. A keyword for coconut alone would get three of
// the four wrong, so the longer names have to win over it.
struct AisleCase {
    // Passed to the lookup exactly as written, in UTF-8, with plurals and describing words left
    // on: "boneless skinless chicken thighs" or "freshly ground black pepper". The names here are
    // lower case and carry no amounts, so a failure points to the choice of aisle and not to the
    // handling of capitals or numbers. "jalapeño" is the name that needs the encoding to be right.
    const char* ingredient;
    // The id of a current category, compared character by character, so capitals count:
    // "cannedGoods" passes where "cannedgoods" would fail. An older id such as "canned" would fail
    // too, because the lookup answers with current ids. No row expects "other", the answer for a
    // name that no rule knows, so each name here must be recognised by some rule and cannot pass
    // by falling through.
    const char* aisle;
};

// Everyday ingredients as recipes and shoppers write them, and the aisle a shopper looks in.
// Among them the names whose words hide other keywords: "ground" holds "round", "chocolate"
// holds "cola", "pearl" holds "pear", "rolled oats" holds "roll", and "cream of tartar",
// "apple cider vinegar" or "orange juice" begin with the name of another aisle's food.
const AisleCase kAisles[] = {
    // produce
    {"apples", "produce"}, {"bananas", "produce"}, {"oranges", "produce"}, {"lemons", "produce"},
    {"limes", "produce"}, {"lemon zest", "produce"}, {"lime juice", "produce"},
    {"grapefruit", "produce"}, {"red grapes", "produce"}, {"strawberries", "produce"},
    {"blueberries", "produce"}, {"raspberries", "produce"}, {"blackberries", "produce"},
    {"cherries", "produce"}, {"peaches", "produce"}, {"pears", "produce"}, {"plums", "produce"},
    {"mango", "produce"}, {"pineapple", "produce"}, {"watermelon", "produce"},
    {"cantaloupe", "produce"}, {"kiwi", "produce"}, {"pomegranate", "produce"},
    {"avocado", "produce"}, {"avocados", "produce"}, {"coconut", "produce"},
    {"cranberries", "produce"}, {"lettuce", "produce"}, {"romaine lettuce", "produce"},
    {"iceberg lettuce", "produce"}, {"baby spinach", "produce"}, {"kale", "produce"},
    {"arugula", "produce"}, {"cabbage", "produce"}, {"red cabbage", "produce"},
    {"broccoli", "produce"}, {"cauliflower", "produce"}, {"brussels sprouts", "produce"},
    {"asparagus", "produce"}, {"celery", "produce"}, {"celery stalks", "produce"},
    {"carrots", "produce"}, {"baby carrots", "produce"}, {"potatoes", "produce"},
    {"russet potatoes", "produce"}, {"sweet potatoes", "produce"}, {"yams", "produce"},
    {"onion", "produce"}, {"red onion", "produce"}, {"yellow onions", "produce"},
    {"green onions", "produce"}, {"scallions", "produce"}, {"shallots", "produce"},
    {"leeks", "produce"}, {"garlic", "produce"}, {"garlic cloves", "produce"},
    {"chives", "produce"}, {"tomatoes", "produce"}, {"cherry tomatoes", "produce"},
    {"roma tomatoes", "produce"}, {"bell peppers", "produce"}, {"red bell pepper", "produce"},
    {"jalapeño", "produce"}, {"jalapeño peppers", "produce"}, {"serrano peppers", "produce"},
    {"poblano peppers", "produce"}, {"cucumber", "produce"}, {"zucchini", "produce"},
    {"butternut squash", "produce"}, {"eggplant", "produce"}, {"mushrooms", "produce"},
    {"portobello mushrooms", "produce"}, {"snow peas", "produce"}, {"green beans", "produce"},
    {"artichoke", "produce"}, {"beets", "produce"}, {"radishes", "produce"}, {"turnips", "produce"},
    {"parsnips", "produce"}, {"fennel bulb", "produce"}, {"bok choy", "produce"},
    {"swiss chard", "produce"}, {"collard greens", "produce"}, {"mixed greens", "produce"},
    {"watercress", "produce"}, {"fresh basil", "produce"}, {"fresh cilantro", "produce"},
    {"fresh parsley", "produce"}, {"fresh mint", "produce"}, {"fresh dill", "produce"},
    {"fresh rosemary", "produce"}, {"fresh thyme", "produce"}, {"fresh ginger", "produce"},
    {"lemongrass", "produce"}, {"pearl onions", "produce"},
    // dairy
    {"milk", "dairy"}, {"whole milk", "dairy"}, {"skim milk", "dairy"}, {"buttermilk", "dairy"},
    {"heavy cream", "dairy"}, {"whipping cream", "dairy"}, {"sour cream", "dairy"},
    {"half and half", "dairy"}, {"butter", "dairy"}, {"unsalted butter", "dairy"},
    {"margarine", "dairy"}, {"cheddar cheese", "dairy"}, {"shredded mozzarella", "dairy"},
    {"parmesan cheese", "dairy"}, {"grated parmesan", "dairy"}, {"feta cheese", "dairy"},
    {"goat cheese", "dairy"}, {"ricotta cheese", "dairy"}, {"cottage cheese", "dairy"},
    {"cream cheese", "dairy"}, {"mascarpone", "dairy"}, {"blue cheese", "dairy"},
    {"gruyere", "dairy"}, {"monterey jack", "dairy"}, {"pepper jack cheese", "dairy"},
    {"yogurt", "dairy"}, {"greek yogurt", "dairy"}, {"eggs", "dairy"}, {"large eggs", "dairy"},
    {"egg whites", "dairy"}, {"egg yolks", "dairy"}, {"almond milk", "dairy"},
    {"oat milk", "dairy"}, {"evaporated milk", "dairy"}, {"coffee creamer", "dairy"},
    {"whipped cream", "dairy"},
    // meat
    {"chicken breasts", "meat"}, {"boneless skinless chicken thighs", "meat"},
    {"chicken wings", "meat"}, {"whole chicken", "meat"}, {"ground beef", "meat"},
    {"ground turkey", "meat"}, {"ground pork", "meat"}, {"ground lamb", "meat"}, {"steak", "meat"},
    {"ribeye steak", "meat"}, {"sirloin", "meat"}, {"flank steak", "meat"},
    {"beef brisket", "meat"}, {"chuck roast", "meat"}, {"pork chops", "meat"},
    {"pork tenderloin", "meat"}, {"pork shoulder", "meat"}, {"bacon", "meat"}, {"ham", "meat"},
    {"italian sausage", "meat"}, {"chorizo", "meat"}, {"prosciutto", "meat"}, {"hot dogs", "meat"},
    {"turkey breast", "meat"}, {"duck breast", "meat"}, {"lamb chops", "meat"}, {"veal", "meat"},
    {"eye of round roast", "meat"}, {"chicken stock", "meat"},
    // deli
    {"salami", "deli"}, {"pepperoni", "deli"}, {"pastrami", "deli"}, {"hummus", "deli"},
    {"kalamata olives", "deli"}, {"dill pickles", "deli"}, {"pepperoncini", "deli"},
    // seafood
    {"salmon fillet", "seafood"}, {"tuna", "seafood"}, {"cod", "seafood"}, {"halibut", "seafood"},
    {"tilapia", "seafood"}, {"shrimp", "seafood"}, {"large shrimp", "seafood"},
    {"crab meat", "seafood"}, {"lobster tail", "seafood"}, {"scallops", "seafood"},
    {"mussels", "seafood"}, {"clams", "seafood"}, {"anchovies", "seafood"}, {"sardines", "seafood"},
    {"catfish", "seafood"}, {"swordfish", "seafood"}, {"smoked salmon", "seafood"},
    // bakery
    {"bread", "bakery"}, {"sourdough bread", "bakery"}, {"baguette", "bakery"},
    {"pita bread", "bakery"}, {"naan", "bakery"}, {"hamburger buns", "bakery"},
    {"hot dog buns", "bakery"}, {"bagels", "bakery"}, {"croissants", "bakery"},
    {"flour tortillas", "bakery"}, {"corn tortillas", "bakery"}, {"english muffins", "bakery"},
    {"dinner rolls", "bakery"}, {"cinnamon rolls", "bakery"}, {"puff pastry", "bakery"},
    {"pie crust", "bakery"},
    // frozen
    {"frozen peas", "frozen"}, {"frozen corn", "frozen"}, {"ice cream", "frozen"},
    {"vanilla ice cream", "frozen"}, {"ice cubes", "frozen"}, {"frozen spinach", "frozen"},
    {"sorbet", "frozen"}, {"frozen pizza", "frozen"},
    // breakfastCereal
    {"rolled oats", "breakfastCereal"}, {"oats", "breakfastCereal"}, {"oatmeal", "breakfastCereal"},
    {"granola", "breakfastCereal"}, {"cereal", "breakfastCereal"},
    {"maple syrup", "breakfastCereal"}, {"pancake mix", "breakfastCereal"},
    {"grits", "breakfastCereal"}, {"cream of wheat", "breakfastCereal"},
    {"pancake syrup", "breakfastCereal"},
    // grainsAndPasta
    {"rice", "grainsAndPasta"}, {"white rice", "grainsAndPasta"}, {"brown rice", "grainsAndPasta"},
    {"jasmine rice", "grainsAndPasta"}, {"basmati rice", "grainsAndPasta"},
    {"arborio rice", "grainsAndPasta"}, {"wild rice", "grainsAndPasta"},
    {"quinoa", "grainsAndPasta"}, {"couscous", "grainsAndPasta"},
    {"pearl couscous", "grainsAndPasta"}, {"bulgur", "grainsAndPasta"},
    {"barley", "grainsAndPasta"}, {"pearl barley", "grainsAndPasta"},
    {"spaghetti", "grainsAndPasta"}, {"penne", "grainsAndPasta"},
    {"lasagna noodles", "grainsAndPasta"}, {"macaroni", "grainsAndPasta"},
    {"orzo", "grainsAndPasta"}, {"egg noodles", "grainsAndPasta"},
    {"rice noodles", "grainsAndPasta"}, {"panko", "grainsAndPasta"},
    {"breadcrumbs", "grainsAndPasta"}, {"bread crumbs", "grainsAndPasta"},
    // cannedGoods
    {"tomato paste", "cannedGoods"}, {"diced tomatoes", "cannedGoods"},
    {"crushed tomatoes", "cannedGoods"}, {"canned tomatoes", "cannedGoods"},
    {"tomato puree", "cannedGoods"}, {"black beans", "cannedGoods"},
    {"kidney beans", "cannedGoods"}, {"pinto beans", "cannedGoods"},
    {"cannellini beans", "cannedGoods"}, {"chickpeas", "cannedGoods"}, {"lentils", "cannedGoods"},
    {"refried beans", "cannedGoods"}, {"chicken broth", "cannedGoods"},
    {"beef broth", "cannedGoods"}, {"vegetable broth", "cannedGoods"},
    {"coconut milk", "cannedGoods"}, {"creamed corn", "cannedGoods"},
    {"sun-dried tomatoes", "cannedGoods"},
    // condiments
    {"ketchup", "condiments"}, {"mustard", "condiments"}, {"dijon mustard", "condiments"},
    {"mayonnaise", "condiments"}, {"hot sauce", "condiments"}, {"sriracha", "condiments"},
    {"soy sauce", "condiments"}, {"hoisin sauce", "condiments"}, {"fish sauce", "condiments"},
    {"worcestershire sauce", "condiments"}, {"bbq sauce", "condiments"}, {"salsa", "condiments"},
    {"ranch dressing", "condiments"}, {"peanut butter", "condiments"}, {"honey", "condiments"},
    {"jam", "condiments"}, {"capers", "condiments"}, {"relish", "condiments"},
    // spices
    {"salt", "spices"}, {"sea salt", "spices"}, {"kosher salt", "spices"},
    {"black pepper", "spices"}, {"freshly ground black pepper", "spices"},
    {"ground cinnamon", "spices"}, {"ground nutmeg", "spices"}, {"ground cumin", "spices"},
    {"ground coriander", "spices"}, {"ground cloves", "spices"}, {"ground ginger", "spices"},
    {"ground cardamom", "spices"}, {"paprika", "spices"}, {"smoked paprika", "spices"},
    {"cayenne pepper", "spices"}, {"chili powder", "spices"}, {"garlic powder", "spices"},
    {"onion powder", "spices"}, {"dried oregano", "spices"}, {"dried basil", "spices"},
    {"dried thyme", "spices"}, {"bay leaves", "spices"}, {"italian seasoning", "spices"},
    {"red pepper flakes", "spices"}, {"curry powder", "spices"}, {"turmeric", "spices"},
    {"garam masala", "spices"}, {"whole cloves", "spices"}, {"peppercorns", "spices"},
    {"star anise", "spices"}, {"saffron", "spices"}, {"allspice", "spices"},
    {"cinnamon sticks", "spices"}, {"old bay", "spices"},
    // cookingAndBaking
    {"all-purpose flour", "cookingAndBaking"}, {"flour", "cookingAndBaking"},
    {"bread flour", "cookingAndBaking"}, {"cake flour", "cookingAndBaking"},
    {"almond flour", "cookingAndBaking"}, {"sugar", "cookingAndBaking"},
    {"brown sugar", "cookingAndBaking"}, {"powdered sugar", "cookingAndBaking"},
    {"baking powder", "cookingAndBaking"}, {"baking soda", "cookingAndBaking"},
    {"cornstarch", "cookingAndBaking"}, {"cream of tartar", "cookingAndBaking"},
    {"vanilla extract", "cookingAndBaking"}, {"almond extract", "cookingAndBaking"},
    {"active dry yeast", "cookingAndBaking"}, {"cocoa powder", "cookingAndBaking"},
    {"chocolate chips", "cookingAndBaking"}, {"dark chocolate", "cookingAndBaking"},
    {"semisweet chocolate", "cookingAndBaking"}, {"bittersweet chocolate", "cookingAndBaking"},
    {"white chocolate", "cookingAndBaking"}, {"olive oil", "cookingAndBaking"},
    {"extra virgin olive oil", "cookingAndBaking"}, {"vegetable oil", "cookingAndBaking"},
    {"canola oil", "cookingAndBaking"}, {"coconut oil", "cookingAndBaking"},
    {"sesame oil", "cookingAndBaking"}, {"cooking spray", "cookingAndBaking"},
    {"balsamic vinegar", "cookingAndBaking"}, {"apple cider vinegar", "cookingAndBaking"},
    {"red wine vinegar", "cookingAndBaking"}, {"rice vinegar", "cookingAndBaking"},
    {"molasses", "cookingAndBaking"}, {"corn syrup", "cookingAndBaking"},
    {"gelatin", "cookingAndBaking"}, {"shortening", "cookingAndBaking"},
    {"marshmallows", "cookingAndBaking"},
    // snacks
    {"almonds", "snacks"}, {"sliced almonds", "snacks"}, {"walnuts", "snacks"},
    {"pecans", "snacks"}, {"cashews", "snacks"}, {"pistachios", "snacks"}, {"peanuts", "snacks"},
    {"roasted peanuts", "snacks"}, {"pine nuts", "snacks"}, {"sunflower seeds", "snacks"},
    {"sesame seeds", "snacks"}, {"chia seeds", "snacks"}, {"raisins", "snacks"},
    {"dates", "snacks"}, {"saltine crackers", "snacks"}, {"graham crackers", "snacks"},
    {"tortilla chips", "snacks"}, {"potato chips", "snacks"}, {"popcorn", "snacks"},
    {"pretzels", "snacks"}, {"licorice", "snacks"},
    // beverages
    {"orange juice", "beverages"}, {"apple juice", "beverages"}, {"coffee", "beverages"},
    {"ground coffee", "beverages"}, {"espresso", "beverages"}, {"green tea", "beverages"},
    {"black tea", "beverages"}, {"sparkling water", "beverages"}, {"club soda", "beverages"},
    {"lemonade", "beverages"}, {"coconut water", "beverages"}, {"ginger ale", "beverages"},
    {"cola", "beverages"},
    // beerWineSpirits
    {"red wine", "beerWineSpirits"}, {"white wine", "beerWineSpirits"},
    {"dry white wine", "beerWineSpirits"}, {"beer", "beerWineSpirits"},
    {"vodka", "beerWineSpirits"}, {"rum", "beerWineSpirits"}, {"bourbon", "beerWineSpirits"},
    {"brandy", "beerWineSpirits"}, {"tequila", "beerWineSpirits"}, {"sherry", "beerWineSpirits"},
    {"mirin", "beerWineSpirits"}, {"sake", "beerWineSpirits"},
    // international
    {"tofu", "international"}, {"firm tofu", "international"}, {"miso paste", "international"},
    {"tahini", "international"}, {"rice paper", "international"},
    {"wonton wrappers", "international"}, {"curry paste", "international"},
    {"red curry paste", "international"}, {"gochujang", "international"},
    {"tamarind paste", "international"}, {"nori", "international"}, {"ghee", "international"},
    {"paneer", "international"}, {"chutney", "international"}, {"masa harina", "international"},
    {"water chestnuts", "international"},
    // household
    {"aluminum foil", "household"}, {"parchment paper", "household"}, {"plastic wrap", "household"},
    {"paper towels", "household"}, {"dish soap", "household"},
};

// Many rows come in pairs that pull a rule in two directions, so a fix for one name can break its
// neighbour. "hot dogs" is meat but "hot dog buns" is bakery; "chicken stock" is meat but "chicken
// broth" is cannedGoods; "ground beef", "ground cumin" and "ground coffee" go to three aisles
// although they begin alike. Others guard against a short word found inside a longer one: "graham"
// holds "ham", "licorice" holds "rice" and "steak" holds "tea", yet they belong to snacks, snacks
// and meat.
TEST(ShoppingAisles, CommonIngredientsLandInTheAisleAShopperExpects)
{
    // The array takes its length from its initialiser, so a new row joins the loop with no count
    // to update. All rows run inside one test and not as separate parameterised ones, so they need
    // no test names of their own, which GoogleTest would require to be unique and free of blanks.
    // The headings between the rows are for readers only: a row placed under the wrong heading is
    // still checked against the aisle it states.
    for (const AisleCase& c : kAisles) {
        // Adds the ingredient to the failure message. Without it a failed row would show only the
        // two aisle ids, say "meat" against "spices", and the same source line for each row, with
        // no hint of which name was asked. The trace lasts until the end of the loop body, so each
        // message carries the name of its own row and not those of earlier ones.
        SCOPED_TRACE(c.ingredient);
        // EXPECT_EQ records a mismatch and lets the loop continue, where ASSERT_EQ would hide the
        // rows after the first wrong one. The result becomes a std::string so that the comparison
        // with the char pointer is by content and a failure prints readable text. Decoding must be
        // UTF-8: the "ñ" of "jalapeño" takes two bytes, and read as Latin-1 it would turn into two
        // characters and the name would no longer be the one written in the table.
        EXPECT_EQ(getShoppingCategory(QString::fromUtf8(c.ingredient)).toStdString(), c.aisle);
    }
}

} // namespace
} // namespace quillmere
