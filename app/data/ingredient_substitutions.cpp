/*
 * Holds a fixed list of ingredients with what can stand in for them, and a text search over it. A
 * builder fills the list once, on the first call of the accessor, through a local helper that
 * turns each block of UTF-16 literals into one entry. The search reads the list through the same
 * accessor and hands back matching entries in table order. Ratios and notes are plain text that
 * nothing here parses or scales.
 */
#include "data/ingredient_substitutions.h"

#include <initializer_list>

namespace quillmere {
namespace {

// Raw form of one substitute, needed only while its entry is built. All three fields have the same
// type, so a row with ratio and note swapped still compiles and shows each text in the wrong
// place.
struct SubRow {
    const char16_t* name;
    const char16_t* ratio;
    const char16_t* note;
};

// Builds the entries in the order of the add calls. Blocks of one group stand together, and the
// group text is repeated in each call, so a misspelt copy would give that entry a group of its
// own. A ratio belongs to the pair, not to the substitute: applesauce is 1/2 cup per cup of
// butter, 1/4 cup per egg and 1:1 for vegetable oil.
QList<IngredientSubEntry> buildTable()
{
    QList<IngredientSubEntry> table;
    // Appends one entry per call and does not look for an earlier one, so a second block for the
    // same ingredient would become a second entry instead of extending the first.
    const auto add = [&table](const char16_t* group, const char16_t* ingredient,
                         std::initializer_list<SubRow> rows) {
        // The entry takes the ingredient before the group, the reverse of the parameters. Both are
        // strings, so the compiler would not notice them exchanged. The empty braces start the
        // substitutes list, which the loop fills in row order.
        IngredientSubEntry entry{QString::fromUtf16(ingredient), QString::fromUtf16(group), {}};
        for (const auto& row : rows) {
            entry.substitutes.append({QString::fromUtf16(row.name), QString::fromUtf16(row.ratio),
                QString::fromUtf16(row.note)});
        }
        table.append(std::move(entry));
    };

    // Ratios are for the substitute against the ingredient it replaces; temperatures in °F
    // match the US measures used throughout.
    add(u"Dairy & Eggs", u"Butter",
        {
            {u"Coconut oil", u"1:1", u"Best for baking. Adds slight coconut flavor."},
            {u"Olive oil", u"3/4 cup per 1 cup",
                u"Good for savory dishes. Don't use for delicate baked goods."},
            {u"Applesauce", u"1/2 cup per 1 cup",
                u"Cuts fat in muffins and quick breads. Makes them denser and moister."},
            {u"Greek yogurt", u"1/2 cup per 1 cup", u"Works in cakes and muffins. Adds tang and moisture."},
            {u"Avocado", u"1:1",
                u"Mashed ripe avocado for brownies and cookies. Can tint light batters green."},
        });
    add(u"Dairy & Eggs", u"Milk",
        {
            {u"Oat milk", u"1:1", u"Creamy and neutral. Good for baking and sauces."},
            {u"Almond milk", u"1:1",
                u"Thinner with a mild nutty taste. Choose unsweetened for savory dishes."},
            {u"Coconut milk", u"1:1",
                u"Rich and creamy. Use the carton kind for drinking, canned for curries and desserts."},
            {u"Soy milk", u"1:1", u"Closest to dairy milk in protein. Works in almost any recipe."},
        });
    // The parts of the milk and butter mix add up to the cup they replace. For 1/2 cup of cream,
    // which is 8 tbsp, that is 6 tbsp milk and 2 tbsp butter.
    add(u"Dairy & Eggs", u"Heavy cream",
        {
            {u"Coconut cream", u"1:1", u"Dairy-free and whips when chilled. Adds coconut flavor."},
            {u"Milk + butter", u"3/4 cup milk + 1/4 cup melted butter per 1 cup",
                u"Works in sauces and baking. Will not whip."},
            {u"Cashew cream", u"1:1",
                u"Blend soaked cashews with water until smooth. Good for creamy soups and sauces."},
            {u"Evaporated milk", u"1:1", u"Lighter, for soups and sauces. Will not whip."},
        });
    // Lowercasing leaves accents in place, so "crème" finds this entry through "Crème fraîche"
    // while "creme" does not.
    add(u"Dairy & Eggs", u"Sour cream",
        {
            {u"Greek yogurt", u"1:1", u"Best swap. Tangy with a similar texture."},
            {u"Cottage cheese", u"1:1", u"Blend until smooth first. Good in dips and baking."},
            {u"Crème fraîche", u"1:1", u"Richer and milder. Does not curdle when heated."},
        });
    add(u"Dairy & Eggs", u"Cream cheese",
        {
            {u"Mascarpone", u"1:1", u"Richer and sweeter. Great in desserts and frostings."},
            {u"Ricotta (strained)", u"1:1", u"Drain well or blend smooth. Lighter and less tangy."},
            {u"Cashew cream cheese", u"1:1", u"Dairy-free. Good for spreads and no-bake cheesecakes."},
        });
    // Measured per egg, so the recipe's egg count is the multiplier: 2 eggs take 2 tbsp flax with
    // 6 tbsp water, or 1/2 cup applesauce, or 6 tbsp aquafaba. The plural name still answers to
    // "egg", because the search looks for the query inside the name.
    add(u"Dairy & Eggs", u"Eggs",
        {
            {u"Flax egg", u"1 tbsp ground flax + 3 tbsp water per egg",
                u"Let sit 5 min. Best for cookies, muffins, pancakes."},
            {u"Chia egg", u"1 tbsp chia seeds + 3 tbsp water per egg",
                u"Let sit 10 min until gel-like. Best for dense baked goods."},
            {u"Applesauce", u"1/4 cup per egg",
                u"Adds moisture and a little sweetness. Best for cakes and muffins."},
            {u"Mashed banana", u"1/4 cup per egg",
                u"Adds banana flavor. Best for pancakes, muffins and quick breads."},
            {u"Aquafaba", u"3 tbsp per egg", u"Chickpea liquid. Whips like egg whites. Great for meringues."},
        });
    add(u"Dairy & Eggs", u"Yogurt",
        {
            {u"Sour cream", u"1:1", u"Richer and tangier. Good for baking and dips."},
            {u"Coconut yogurt", u"1:1", u"Dairy-free with a mild coconut taste."},
            {u"Buttermilk", u"1:1", u"Thinner. Best in baking and marinades."},
        });
    add(u"Dairy & Eggs", u"Buttermilk",
        {
            {u"Milk + vinegar", u"1 cup milk + 1 tbsp vinegar",
                u"Let sit 5-10 min until curdled. Most common substitute."},
            {u"Milk + lemon juice", u"1 cup milk + 1 tbsp lemon juice",
                u"Let sit 5-10 min. Works like buttermilk in baking."},
            {u"Yogurt + milk", u"3/4 cup yogurt + 1/4 cup milk per 1 cup",
                u"Stir until smooth. Thick and tangy."},
        });
    // Nutritional yeast goes in at half the volume: 1 cup of grated cheese becomes 1/2 cup. Its
    // name also brings this entry up in a search for "yeast", ahead of the Yeast entry.
    add(u"Dairy & Eggs", u"Parmesan",
        {
            {u"Pecorino Romano", u"1:1", u"Saltier and sharper. Use a little less salt elsewhere."},
            {u"Nutritional yeast", u"1/4 cup per 1/2 cup grated",
                u"Dairy-free with a cheesy, nutty taste. Sprinkle on pasta or popcorn."},
            {u"Asiago", u"1:1", u"Milder and nuttier. Grates and melts well."},
        });
    add(u"Fats & Oils", u"Vegetable oil",
        {
            {u"Canola oil", u"1:1", u"Neutral taste and high smoke point. Direct swap."},
            {u"Melted coconut oil", u"1:1", u"Adds a light coconut flavor. Solidifies when cold."},
            {u"Applesauce", u"1:1", u"For baking only. Lowers fat; makes baked goods moister and denser."},
            {u"Melted butter", u"1:1", u"Adds rich flavor. Lower smoke point, so not for deep frying."},
        });
    add(u"Fats & Oils", u"Olive oil",
        {
            {u"Avocado oil", u"1:1", u"Mild taste and high smoke point. Good for high-heat cooking."},
            {u"Grapeseed oil", u"1:1", u"Neutral taste. Good for dressings and sautéing."},
            {u"Butter", u"1:1", u"Richer flavor. Burns at lower heat."},
        });
    // Honey and maple syrup go in at 3/4, so 2 cups of sugar become 1 1/2 cups of either. The
    // equal figures agree with the Honey entry, which swaps honey for maple syrup at 1:1, so a
    // change to one of the three affects the others.
    add(u"Sweeteners", u"White sugar",
        {
            {u"Brown sugar", u"1:1", u"Adds moisture and a caramel taste. Pack it when measuring."},
            {u"Honey", u"3/4 cup per 1 cup", u"Reduce other liquids by 1/4 cup and lower the oven by 25°F."},
            {u"Maple syrup", u"3/4 cup per 1 cup", u"Reduce other liquids by 3 tbsp. Adds maple flavor."},
            {u"Coconut sugar", u"1:1", u"Less sweet with a caramel note. Makes baked goods darker."},
        });
    add(u"Sweeteners", u"Brown sugar",
        {
            {u"White sugar + molasses", u"1 cup sugar + 1 tbsp molasses",
                u"Mix well. Use 2 tbsp molasses for dark brown sugar."},
            {u"Coconut sugar", u"1:1", u"Similar caramel taste. Slightly drier."},
            {u"Maple sugar", u"1:1", u"Adds maple flavor. Can be pricey."},
        });
    add(u"Sweeteners", u"Honey",
        {
            {u"Maple syrup", u"1:1", u"Thinner with its own flavor. Vegan."},
            {u"Agave nectar", u"1:1", u"Sweeter and thinner. Vegan."},
            {u"Corn syrup", u"1:1", u"Less flavor. Good for candies and glazes."},
        });
    // 3 cups take 4 cups of oat flour but only 3/4 cup of coconut flour, whose note asks for an
    // extra egg and more liquid. Ratio and note therefore have to be changed together.
    add(u"Flour & Grains", u"All-purpose flour",
        {
            {u"Whole wheat flour", u"1:1 or half and half", u"Denser and nuttier. Add a little more liquid."},
            {u"Almond flour", u"1:1 plus an extra egg",
                u"Gluten-free and rich. Best for cookies and quick breads."},
            {u"Oat flour", u"1 1/3 cups per 1 cup",
                u"Gluten-free if made from certified oats. Makes tender baked goods."},
            {u"Coconut flour", u"1/4 cup per 1 cup", u"Very absorbent. Add an extra egg and more liquid."},
            {u"Cassava flour", u"1:1",
                u"Gluten-free with a neutral taste. Good for tortillas and flatbreads."},
        });
    add(u"Flour & Grains", u"Bread flour",
        {
            {u"All-purpose flour + vital wheat gluten", u"1 cup all-purpose flour + 1 tsp vital wheat gluten",
                u"Adds back the protein for a chewy crumb."},
            {u"All-purpose flour", u"1:1", u"Softer, less chewy bread. Works in most recipes."},
        });
    // Two of the four swaps double the amount: 1 1/2 tbsp cornstarch becomes 3 tbsp flour or
    // tapioca starch, but stays 1 1/2 tbsp with arrowroot or potato starch.
    add(u"Flour & Grains", u"Cornstarch",
        {
            {u"Arrowroot powder", u"1:1", u"Clear and glossy. Do not boil long and avoid with dairy."},
            {u"All-purpose flour", u"2 tbsp per 1 tbsp cornstarch",
                u"Use double the amount. Makes sauces slightly cloudy."},
            {u"Tapioca starch", u"2 tbsp per 1 tbsp cornstarch", u"Glossy finish. Good for pie fillings."},
            {u"Potato starch", u"1:1", u"Thickens fast. Add near the end and do not boil."},
        });
    add(u"Flour & Grains", u"Rice",
        {
            {u"Quinoa", u"1:1", u"More protein. Cooks in about 15 min."},
            {u"Cauliflower rice", u"1:1", u"Low carb. Cooks in about 5 min."},
            {u"Couscous", u"1:1", u"Cooks in 5 min off the heat. Contains wheat."},
            {u"Bulgur wheat", u"1:1", u"Chewy and nutty. Contains wheat."},
        });
    add(u"Flour & Grains", u"Pasta",
        {
            {u"Zucchini noodles", u"1 medium zucchini per serving", u"Low carb. Cook briefly or serve raw."},
            {u"Spaghetti squash", u"1:1 by volume", u"Roast, then scrape into strands. Mild and low carb."},
            {u"Rice noodles", u"1:1", u"Gluten-free. Soak or boil briefly."},
            {u"Chickpea pasta", u"1:1", u"Gluten-free and high in protein. Cooks faster than wheat pasta."},
        });
    // 2 tsp of powder become 1/2 tsp soda and 1 tsp cream of tartar. The self-rising row is
    // measured against flour and powder together: 2 cups flour with 3 tsp powder become 2 cups of
    // it.
    add(u"Leavening", u"Baking powder",
        {
            {u"Baking soda + cream of tartar", u"1/4 tsp baking soda + 1/2 tsp cream of tartar per 1 tsp",
                u"Mix just before using. Works like double-acting powder."},
            {u"Self-rising flour", u"1 cup per 1 cup flour + 1 1/2 tsp baking powder",
                u"Replace the flour and leave out the baking powder and salt."},
            {u"Whipped egg whites", u"2 egg whites per 1 tsp",
                u"Fold in gently. Best for cakes and pancakes."},
        });
    // Three to one, so 1/2 tsp soda becomes 1 1/2 tsp powder. This is not the inverse of the
    // Baking powder entry, where 1 tsp powder takes 1/4 tsp soda plus cream of tartar.
    add(u"Leavening", u"Baking soda",
        {
            {u"Baking powder", u"3 tsp per 1 tsp", u"Use three times the amount. Can taste slightly bitter."},
            {u"Potassium bicarbonate", u"1:1", u"Sodium-free. Add a pinch of salt for flavor."},
        });
    add(u"Leavening", u"Yeast",
        {
            {u"Baking powder", u"1 tsp per 1 packet (2 1/4 tsp)",
                u"For quick breads only. No rising time needed, no yeasty flavor."},
            {u"Sourdough starter", u"1 cup per packet",
                u"Replace some flour and water. Needs a longer rise."},
        });
    add(u"Proteins", u"Chicken breast",
        {
            {u"Turkey breast", u"1:1", u"Similar taste and texture. Lean."},
            {u"Tofu (extra firm)", u"1:1", u"Press out the water first. Takes on the marinade's flavor."},
            {u"Pork tenderloin", u"1:1", u"Lean and mild. Cook to 145°F."},
            {u"Chickpeas", u"1 can per 2 breasts", u"Vegan. Good in curries and salads."},
        });
    add(u"Proteins", u"Ground beef",
        {
            {u"Ground turkey", u"1:1", u"Leaner. Add a little oil and seasoning."},
            {u"Lentils", u"1 cup cooked per 1/2 lb", u"Vegan and high in fiber. Great in sauces and tacos."},
            {u"Mushrooms (finely chopped)", u"1:1",
                u"Savory and meaty. Mix half and half with beef or use alone."},
            {u"Ground pork", u"1:1", u"Richer and juicier. Good in meatballs."},
        });
    // Two of the rows are measured per 2 slices: 6 slices take 3/4 cup coconut flakes, or 1 1/2
    // tsp paprika with 3 tbsp oil.
    add(u"Proteins", u"Bacon",
        {
            {u"Turkey bacon", u"1:1", u"Leaner. Crisp it in a little oil."},
            {u"Coconut bacon", u"1/4 cup flakes per 2 slices", u"Vegan. Smoky and crisp flakes."},
            {u"Prosciutto", u"1:1", u"Cured, no smoke. Crisps quickly."},
            {u"Smoked paprika + oil", u"1/2 tsp paprika + 1 tbsp oil per 2 slices",
                u"For smoky flavor in soups and beans."},
        });
    // Shallots are counted whole here and in minced tablespoons in the Garlic entry, so a search
    // for them shows two different ratios.
    add(u"Vegetables", u"Onion",
        {
            {u"Shallots", u"3 shallots per 1 medium onion", u"Milder and sweeter."},
            {u"Leek (white part)", u"1 cup chopped per 1 onion", u"Mild and delicate. Rinse well."},
            {u"Celery", u"1 cup chopped per 1 onion", u"Adds crunch and aroma, not onion flavor."},
            {u"Onion powder", u"1 tbsp per 1 medium onion", u"For flavor only. No texture."},
        });
    add(u"Vegetables", u"Garlic",
        {
            {u"Garlic powder", u"1/8 tsp per clove", u"Less pungent. Add with the other dry spices."},
            {u"Garlic paste/minced jar", u"1/2 tsp per clove", u"Convenient. Milder than fresh."},
            {u"Shallots", u"1 tbsp minced per clove", u"Milder, slightly sweet."},
        });
    // The query must follow the word order of the name, so "tomato" matches here and "canned
    // tomatoes" does not.
    add(u"Vegetables", u"Tomatoes (canned)",
        {
            {u"Fresh tomatoes", u"1 1/2 lb per 28 oz can", u"Peel and chop. Simmer longer."},
            {u"Tomato paste + water", u"1 tbsp paste + 1/2 cup water per 1/2 cup",
                u"Stir smooth. Concentrated flavor."},
            {u"Roasted red peppers", u"1:1", u"Sweeter and smoky. No acidity."},
        });
    add(u"Vegetables", u"Spinach",
        {
            {u"Kale", u"1:1", u"Heartier. Remove stems and cook longer."},
            {u"Swiss chard", u"1:1", u"Similar texture. Stems take longer to cook."},
            {u"Arugula", u"1:1", u"Peppery. Best raw or barely wilted."},
        });
    // A tablespoon is 3 tsp, so dried basil goes in at a third: 2 tbsp fresh take 2 tsp dried, or
    // 1 tbsp oregano at half the amount.
    add(u"Herbs & Spices", u"Fresh basil",
        {
            {u"Dried basil", u"1 tsp per 1 tbsp fresh", u"Add early in cooking. Less aromatic."},
            {u"Fresh oregano", u"1/2 the amount", u"Stronger. Best in Italian dishes."},
            {u"Fresh mint", u"1:1", u"Different but fresh. Good in salads and Asian dishes."},
        });
    add(u"Herbs & Spices", u"Fresh cilantro",
        {
            {u"Fresh parsley + lime", u"1:1 plus a squeeze of lime",
                u"Similar freshness. For people who dislike cilantro."},
            {u"Fresh dill", u"1:1", u"Fresh and grassy. Good with fish and yogurt."},
            {u"Culantro", u"1/2 the amount", u"Same flavor, much stronger."},
        });
    add(u"Herbs & Spices", u"Cumin",
        {
            {u"Coriander", u"1:1", u"Milder and citrusy."},
            {u"Caraway seeds", u"1/2 the amount", u"Similar earthiness. Stronger taste."},
            {u"Chili powder", u"1:1", u"Contains cumin. Adds heat."},
        });
    add(u"Herbs & Spices", u"Ginger (fresh)",
        {
            {u"Ground ginger", u"1/4 tsp per 1 tbsp fresh", u"Less bright. Add early."},
            {u"Ginger paste", u"1:1", u"Convenient. Same flavor."},
            {u"Galangal", u"1:1", u"Sharper and more citrusy. Used in Thai cooking."},
        });
    add(u"Sauces & Condiments", u"Soy sauce",
        {
            {u"Coconut aminos", u"1:1", u"Soy-free, sweeter and less salty."},
            {u"Tamari", u"1:1", u"Usually gluten-free. Richer."},
            {u"Worcestershire sauce", u"1/2 the amount + water", u"Tangy. Contains anchovies."},
            {u"Fish sauce", u"1/2 the amount", u"Saltier and funkier. Use sparingly."},
        });
    add(u"Sauces & Condiments", u"Tomato paste",
        {
            {u"Ketchup", u"1:1", u"Sweeter. Reduce sugar elsewhere."},
            {u"Tomato sauce (reduced)", u"3 tbsp per 1 tbsp", u"Simmer until thick."},
            {u"Sun-dried tomatoes (blended)", u"1:1", u"Intense flavor. Blend with a little oil."},
        });
    add(u"Sauces & Condiments", u"Dijon mustard",
        {
            {u"Yellow mustard", u"1:1", u"Milder. Add a dash of white wine or vinegar."},
            {u"Whole grain mustard", u"1:1", u"Coarser texture. Similar taste."},
            {u"Horseradish + vinegar", u"1/2 tsp horseradish + 1 tsp vinegar per 1 tsp",
                u"Sharp heat. Use sparingly."},
        });
    // The kind stands in brackets after the main word, so "vinegar" and "white wine" both match,
    // but "white wine vinegar" does not.
    add(u"Sauces & Condiments", u"Vinegar (white wine)",
        {
            {u"Apple cider vinegar", u"1:1", u"Fruity. Works in dressings and marinades."},
            {u"Lemon juice", u"1:1", u"Fresh acidity. Best in dressings."},
            {u"Rice vinegar", u"1:1", u"Milder and slightly sweet."},
        });
    add(u"Sauces & Condiments", u"Mayonnaise",
        {
            {u"Greek yogurt", u"1:1", u"Lighter and tangy. Good in dressings and salads."},
            {u"Avocado", u"1:1", u"Mashed. Creamy and egg-free."},
            {u"Hummus", u"1:1", u"Good for sandwiches and wraps. Egg-free."},
        });
    add(u"Liquids", u"Chicken broth",
        {
            {u"Vegetable broth", u"1:1", u"Vegetarian. Slightly sweeter."},
            {u"Bouillon cube + water", u"1 cube per 1 cup water", u"Saltier. Reduce salt elsewhere."},
            {u"Mushroom broth", u"1:1", u"Rich and savory. Vegetarian."},
            {u"Water + soy sauce", u"1 cup water + 1 tsp soy sauce", u"In a pinch. Adds savory depth."},
        });
    add(u"Liquids", u"Wine (red, for cooking)",
        {
            {u"Beef broth", u"1:1", u"Savory. Add a splash of vinegar for acidity."},
            {u"Grape juice + vinegar", u"1 cup juice + 1 tbsp vinegar", u"Sweeter. Good for braises."},
            {u"Pomegranate juice", u"1:1", u"Fruity and tart. Use unsweetened."},
        });
    // The vinegar mix comes to slightly less than it replaces, 13 tbsp for a cup of 16 tbsp; 1/2
    // cup wine takes 1 1/2 tsp vinegar and 6 tbsp water.
    add(u"Liquids", u"Wine (white, for cooking)",
        {
            {u"Chicken broth + lemon", u"1 cup broth + 1 tsp lemon juice",
                u"Best overall swap for risotto and sauces."},
            {u"Apple cider vinegar + water", u"1 tbsp vinegar + 3/4 cup water per 1 cup",
                u"For acidity. Not for large amounts."},
            {u"White grape juice", u"1:1", u"Sweeter. Add a splash of vinegar."},
        });
    add(u"Nuts & Seeds", u"Peanut butter",
        {
            {u"Almond butter", u"1:1", u"Similar texture. Milder flavor."},
            {u"Sunflower seed butter", u"1:1", u"Nut-free. Can turn green in baking; harmless."},
            {u"Tahini", u"1:1", u"Nut-free, more bitter. Add a little sweetener."},
            {u"Cashew butter", u"1:1", u"Creamy and mild."},
        });
    // A search for "almonds" finds this entry alone, while "almond" also finds Milk, All-purpose
    // flour and Peanut butter through their substitutes.
    add(u"Nuts & Seeds", u"Almonds",
        {
            {u"Cashews", u"1:1", u"Softer and sweeter."},
            {u"Sunflower seeds", u"1:1", u"Nut-free. Good in granola and salads."},
            {u"Pumpkin seeds", u"1:1", u"Nut-free with a green color."},
        });
    // Pectin's ratio is an instruction instead of a figure, so code that wants to compute with
    // ratios cannot count on a number. Agar-agar goes in at a third by volume: 2 tbsp gelatin take
    // 2 tsp.
    add(u"Thickeners", u"Gelatin",
        {
            {u"Agar-agar", u"1 tsp powder per 1 tbsp gelatin",
                u"Vegan. Sets firmer and at room temperature. Must be boiled."},
            {u"Pectin", u"Follow the package", u"Best for jams and jellies. Needs sugar and acid."},
            {u"Cornstarch", u"1 tbsp per 1 tbsp", u"For puddings and fillings. Will not set firm."},
        });
    add(u"Thickeners", u"Xanthan gum",
        {
            {u"Psyllium husk", u"2 tsp per 1 tsp", u"Good for gluten-free bread. Adds fiber."},
            {u"Chia seeds (ground)", u"1:1 with 2 tbsp water", u"Mix with water first. Adds texture."},
            {u"Guar gum", u"1 1/2 tsp per 1 tsp", u"Best for cold foods like ice cream."},
        });
    return table;
}

} // namespace

// Builds the table on the first call. C++ makes the initialization of a local static thread-safe,
// and later calls return the same list. The reference stays valid until the program's statics are
// destroyed, and it is const because all callers share one table.
const QList<IngredientSubEntry>& ingredientSubstitutions()
{
    static const QList<IngredientSubEntry> table = buildTable();
    return table;
}

// Finds entries whose ingredient or one of whose substitutes contains the query, ignoring case.
// Groups, ratios and notes are not searched, so "vegan", which occurs only in notes, gives an
// empty list. Matches are not ranked: "butter" gives Butter, Heavy cream, Yogurt, Buttermilk,
// Vegetable oil, Olive oil and Peanut butter, in that order.
QList<IngredientSubEntry> searchSubstitutions(const QString& query)
{
    const auto& table = ingredientSubstitutions();
    // An empty or blank query means no filter. Returning the whole list by value is cheap, because
    // QList shares its data until one of the copies is written to.
    if (query.trimmed().isEmpty())
        return table;
    const QString needle = query.toLower();
    QList<IngredientSubEntry> found;
    for (const auto& entry : table) {
        bool matches = entry.ingredient.toLower().contains(needle);
        // Substitutes are tried only while nothing has matched, so an entry is added once however
        // many of its names fit. For "cream", Heavy cream is settled by its ingredient and the
        // loop body does not run.
        for (qsizetype i = 0; !matches && i < entry.substitutes.size(); ++i)
            matches = entry.substitutes.at(i).name.toLower().contains(needle);
        // The entry goes in with its full list of substitutes, not just the one that matched:
        // "quinoa" brings Rice together with cauliflower rice, couscous and bulgur wheat.
        if (matches)
            found.append(entry);
    }
    return found;
}

} // namespace quillmere
