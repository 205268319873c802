/*
 * Holds the book's fixed contents and the numbering of its pages. The pager takes an entry from
 * the table by its position modulo 10 and hands it to a page together with the entry's index plus
 * one, which the page turns into a Roman numeral for its corner. Nothing here changes at run time.
 */
#include "ui/screens/onboarding/book_recipes.h"

namespace quillmere {

namespace {

// The order here is the order of the pages: the first entry is page I, the last page X. The length
// must agree with `BookPager::kEntries`, by which positions are wrapped: with a larger count
// there, `at` would throw, and with a smaller one the last entries would never show. Each entry
// gives title, subtitle, picture file, ingredients and the opening of the method, which breaks off
// in dots. The picture is a bare file name, as the page puts the folder in front. The title
// matters beyond its label, since the fallback tile is generated from it. All entries have eight
// ingredients, so both columns get four.
const std::array<BookRecipe, 10> kPages{
    BookRecipe{"Korean Ground Beef Bowls", "Savory-sweet gochujang glaze over rice with crisp veggies and a fried egg.",
        "korean_beef_bowls.png",
        {"1.5 lbs ground beef", "4 garlic cloves, minced", "Fresh ginger, grated", "1/4 cup soy sauce",
            "2 tbsp brown sugar", "1 tbsp gochujang", "1 tbsp sesame oil", "3 cups cooked rice"},
        "Heat a skillet over medium-high heat. Add the ground beef and cook until browned, breaking it apart as it cooks. Add garlic and ginger, then stir in soy sauce, brown sugar, gochujang, vinegar, and sesame oil. Simmer until the glaze turns thick and glossy, about 3 to 5 minutes..."},
    BookRecipe{"Butter Chicken", "Creamy tomato-spiced sauce enveloping tender marinated chicken.", "butter_chicken.png",
        {"2 lbs chicken thighs", "1/2 cup plain yogurt", "3 tbsp butter", "1 onion, chopped", "4 garlic cloves",
            "1 1/2 cups tomato puree", "1 cup heavy cream", "2 tsp garam masala"},
        "Marinate the chicken in yogurt, lemon and warm spices for at least an hour. Sear it until charred at the edges, then melt butter in a wide pan and soften the onion until golden. Add garlic, ginger and the tomato puree and let it simmer until the sauce turns deep red..."},
    BookRecipe{"Spaghetti alla Carbonara", "Silky egg-and-cheese sauce clinging to perfectly cooked pasta.", "carbonara.png",
        {"1/2 lb spaghetti", "4 oz guanciale", "2 eggs", "2 egg yolks", "1 cup pecorino romano", "2 tsp black pepper",
            "Salt for the water", "A cup of pasta water"},
        "Render the guanciale slowly until its fat runs clear and the edges crisp. Whisk the eggs and yolks with pecorino and pepper into a thick paste. Toss the hot pasta with the guanciale off the heat, then add the eggs with a splash of pasta water, tossing until..."},
    BookRecipe{"Mexican Street Tacos", "Quick, punchy flavors on warm soft corn tortillas.", "street_tacos.png",
        {"1.5 lbs flank steak", "1/4 cup lime juice", "1/4 cup orange juice", "4 garlic cloves", "1 tsp cumin",
            "12 corn tortillas", "1 white onion, diced", "Fresh cilantro"},
        "Marinate the steak in citrus, garlic and cumin for an hour. Sear it over the highest heat until charred outside and still juicy within, then let it rest before chopping it small. Warm the tortillas on a dry pan until they blister and soften..."},
    BookRecipe{"Creamy Tuscan Shrimp", "Shrimp and crisp bacon in a Parmesan cream with blistered tomatoes and spinach.",
        "tuscan_shrimp.png",
        {"1.5 lbs large shrimp", "6 slices bacon", "2 tbsp butter", "4 garlic cloves", "1 1/2 cups cherry tomatoes",
            "3 cups baby spinach", "1 cup heavy cream", "1/2 cup Parmesan"},
        "Crisp the bacon in a wide skillet and keep a spoonful of its fat. Sear the seasoned shrimp just until pink and set them aside. Melt butter in the same pan and let the tomatoes blister and burst, then pour in the broth and cream and stir in the Parmesan until..."},
    BookRecipe{"Lomo Saltado", "Peruvian stir-fried beef with onions, tomatoes, and crispy fries.", "lomo_saltado.png",
        {"1.5 lbs beef sirloin", "3 tbsp soy sauce", "2 tbsp red wine vinegar", "1 red onion", "3 roma tomatoes",
            "1 tbsp aji amarillo", "1 lb french fries", "Fresh cilantro"},
        "Heat the wok until it smokes. Sear the beef in small batches so it browns instead of steaming, then toss in the onion, garlic and aji amarillo. Add the tomatoes with soy sauce and vinegar for just a moment, until their edges soften, and fold in the fries..."},
    BookRecipe{"Chicken Potato Gnocchi Soup", "A hearty, creamy soup with pillowy gnocchi and tender chicken.", "chicken_gnocchi.png",
        {"3 tbsp butter", "1 onion, diced", "2 carrots, diced", "2 celery stalks", "6 cups chicken broth",
            "3 cups cooked chicken", "1 lb potato gnocchi", "1 cup heavy cream"},
        "Melt the butter and soften the onion, carrots and celery until sweet. Stir in the flour, then whisk in the broth a little at a time so it stays smooth. Let it simmer with thyme until it thickens, then add the chicken and the gnocchi and wait for them to float..."},
    BookRecipe{"Stuffed Hungarian Wax Peppers", "Blistered wax peppers with a sausage and cheese filling, drizzled in chive oil.",
        "stuffed_peppers.png",
        {"8 Hungarian wax peppers", "1 lb Italian sausage", "8 oz cream cheese", "1 cup mozzarella",
            "1 tsp garlic powder", "A handful of chives", "1/2 cup olive oil", "Parmesan to finish"},
        "Slit the peppers along one side and scrape out the seeds, leaving the stems on. Brown the sausage, let it cool a little, and fold it into the cream cheese and mozzarella. Stuff each pepper generously and bake until the skins blister and the filling turns golden..."},
    BookRecipe{"Eggroll Bowl", "All the flavor of an egg roll, no wrapper needed.", "eggroll_bowl.png",
        {"1 lb ground pork", "1 tbsp sesame oil", "1 onion, diced", "3 garlic cloves", "14 oz coleslaw mix",
            "1/4 cup soy sauce", "2 tbsp hoisin sauce", "4 green onions"},
        "Brown the pork in sesame oil, breaking it into small crumbles. Add the onion, garlic and ginger and cook until fragrant. Tip in the coleslaw mix with soy sauce, vinegar and hoisin and toss over high heat until the cabbage wilts but still keeps a little crunch..."},
    BookRecipe{"White Pizza", "Garlic cream sauce, mozzarella, ricotta, and fresh herbs.", "white_pizza.png",
        {"1 pizza dough ball", "1 cup white pizza sauce", "8 oz fresh mozzarella", "1/2 cup ricotta",
            "1/4 cup Parmesan", "1 cup mushrooms", "1/2 red onion", "Fresh basil"},
        "Heat the stone in the hottest oven for the better part of an hour. Stretch the dough by hand into a round and spread the garlic cream over it, leaving a border. Scatter the mozzarella and toppings, dot with ricotta, and slide it onto the stone until the crust..."},
};

// One step of the conversion: a value and the letters that stand for it. The letters are plain
// ASCII literals, which is why they can be appended as Latin-1.
struct Numeral {
    int value;
    const char* text;
};

// Must stay in descending order, because `romanNumeral` takes the first value that fits and never
// goes back to a larger one. The subtractive pairs stand as entries of their own, each before the
// next smaller single letter: without the 9, the number 9 would come out as VIIII, and with 5
// placed before it, as VIV.
constexpr std::array kNumerals{Numeral{1000, "M"}, Numeral{900, "CM"}, Numeral{500, "D"}, Numeral{400, "CD"},
    Numeral{100, "C"}, Numeral{90, "XC"}, Numeral{50, "L"}, Numeral{40, "XL"}, Numeral{10, "X"}, Numeral{9, "IX"},
    Numeral{5, "V"}, Numeral{4, "IV"}, Numeral{1, "I"}};

} // namespace

// Gives a reference to the one constant table, so callers copy nothing and may keep references to
// its entries.
const std::array<BookRecipe, 10>& bookRecipes()
{
    return kPages;
}

QString romanNumeral(int n)
{
    QString text;
    for (const Numeral& numeral : kNumerals) {
        while (n >= numeral.value) {
            text += QLatin1String(numeral.text);
            // What remains is smaller than the value just used once the loop ends, so the numeral
            // is complete when the last entry, 1, has brought n down to 0.
            n -= numeral.value;
        }
    }
    return text;
}

} // namespace quillmere
