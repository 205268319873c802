/*
 * Holds the starter recipes as constant data: ingredient rows and preparation steps in one pair of
 * arrays per recipe, gathered with the titles, times, notes and figures into a single recipe
 * table. A second, smaller table links ingredients that are themselves starter recipes to the
 * recipe that makes them. The two accessors at the end expose these tables by reference, and no
 * code here changes them. Texts are narrow literals with characters such as ½, é and °, so a
 * reader must decode them as UTF-8 rather than Latin-1.
 */
#include "data/default_recipes.h"

namespace quillmere {
namespace {

// Makes a section title that sits among the ingredients. It occupies a row of its own, so it
// counts when a position in the list is worked out, as the link table below relies on.
constexpr DefaultIngredient heading(const char* name)
{
    // The last flag is what marks a heading. Null amount and unit are not enough to tell, because
    // item("salt") has them too.
    return {name, nullptr, nullptr, true};
}

// Makes an ordinary ingredient row. Amount and unit are optional and default to null, not to an
// empty string, so code that reads a row must test them before use: item("salt") has neither,
// item("eggs", "4") has an amount without a unit, and item("soy sauce", "0.25", "cup") has both.
// Amounts are decimal text, so a quarter is written "0.25" and not "1/4".
constexpr DefaultIngredient item(const char* name, const char* amount = nullptr, const char* unit = nullptr)
{
    return {name, amount, unit, false};
}

// 1
constexpr std::array kKoreanBeefIngredients{
    heading("Beef"),
    item("ground beef", "1.5", "lbs"),
    item("garlic cloves, minced", "4"),
    item("fresh ginger, grated", "1", "piece"),
    item("soy sauce", "0.25", "cup"),
    item("brown sugar", "2", "tbsp"),
    item("gochujang or sriracha", "1", "tbsp"),
    item("rice vinegar", "1", "tbsp"),
    item("sesame oil", "1", "tbsp"),
    item("salt"),
    item("black pepper"),
    heading("For Serving"),
    item("cucumber, thinly sliced", "1"),
    item("carrots, shredded", "2"),
    item("red onion, thinly sliced", "1"),
    item("eggs", "4"),
    item("cooked rice", "3", "cups"),
    item("green onions"),
    item("sesame seeds"),
};
// The array's length is deduced from its literals, here six steps of type const char*. A comma
// left out between two sentences would still compile: the compiler joins neighbouring literals,
// giving five steps with two of them run together. The texts carry no numbers, so the position in
// the array is the order of work. Pickling comes first because the onions need at least 30
// minutes, and the brine's quantities stand in the sentence itself, so changing the ingredient
// rows does not change them.
constexpr std::array kKoreanBeefSteps{
    "Make quick pickled onions: combine ½ cup vinegar, ½ cup hot water, 1 tsp sugar, and ½ tsp salt in a jar. Add sliced red onion and let sit at least 30 minutes.",
    "Heat a skillet over medium-high heat. Add ground beef and cook until browned, breaking apart as it cooks.",
    "Add garlic and ginger, sauté 1-2 min until fragrant.",
    "Stir in soy sauce, brown sugar, gochujang, vinegar, and sesame oil. Simmer until thickened and glossy, about 3-5 minutes. Season with salt and pepper.",
    "In a separate pan, fry eggs sunny-side up or over-easy so the yolks stay runny.",
    "Assemble bowls: scoop rice, top with beef mixture, cucumber, carrot, pickled onions, and a fried egg. Garnish with green onions and sesame seeds.",
};

// 2
constexpr std::array kLomoSaltadoIngredients{
    heading("Stir-Fry"),
    item("beef sirloin, cut into strips", "1.5", "lbs"),
    item("soy sauce", "3", "tbsp"),
    item("red wine vinegar", "2", "tbsp"),
    item("ground cumin", "1", "tsp"),
    item("garlic cloves, minced", "4"),
    item("aji amarillo paste", "1", "tbsp"),
    item("red onion, cut into thick wedges", "1"),
    item("roma tomatoes, cut into wedges", "3"),
    item("vegetable oil", "2", "tbsp"),
    item("fresh cilantro, chopped", "1", "handful"),
    item("salt"),
    item("black pepper"),
    heading("For Serving"),
    item("french fries", "1", "lbs"),
    item("cooked white rice", "3", "cups"),
    item("lime, cut into wedges", "1"),
    item("béarnaise sauce, for serving"),
};
// The listed 3 tbsp of soy sauce are used twice: 1 tbsp goes on the beef in the first step, and
// "the remaining soy sauce", 2 tbsp, goes into the wok in the fourth. If the listed amount
// changes, the split has to be thought through again. The béarnaise sauce served at the end is the
// last ingredient row and is tied to its own recipe through the link table, so moving that row
// also affects the link.
constexpr std::array kLomoSaltadoSteps{
    "Toss the beef with 1 tbsp soy sauce, the cumin, salt and pepper. Let it sit while you prepare the vegetables.",
    "Bake or fry the french fries until crisp and keep them warm.",
    "Heat the oil in a wok over very high heat until smoking. Sear the beef in two batches, 1-2 minutes per side, and set aside.",
    "Add the onion, garlic and aji amarillo to the wok and stir-fry 1 minute. Add the tomatoes, the remaining soy sauce and the vinegar and toss 30 seconds, just until the tomatoes soften at the edges.",
    "Return the beef, fold in the fries and cilantro, and serve at once with rice, lime wedges and béarnaise sauce on the side.",
};

// 3
constexpr std::array kButterChickenIngredients{
    heading("Chicken Marinade"),
    item("boneless chicken thighs, cut into pieces", "2", "lbs"),
    item("plain yogurt", "0.5", "cup"),
    item("lemon juice", "1", "tbsp"),
    item("garam masala", "2", "tsp"),
    item("ground turmeric", "1", "tsp"),
    item("ground cumin", "1", "tsp"),
    item("salt", "1", "tsp"),
    heading("Sauce"),
    item("butter", "3", "tbsp"),
    item("onion, finely chopped", "1"),
    item("garlic cloves, minced", "4"),
    item("fresh ginger, grated", "1", "piece"),
    item("tomato puree", "1.5", "cups"),
    item("heavy cream", "1", "cup"),
    item("garam masala", "1", "tsp"),
    item("kashmiri chili powder", "1", "tsp"),
    item("ground coriander", "1", "tsp"),
    item("sugar", "1", "tsp"),
    item("dried fenugreek leaves", "1", "tbsp"),
    item("fresh cilantro, chopped"),
};
// Ingredient names are not unique within a recipe. Garam masala is listed at position 4 with 2 tsp
// for the marinade and again at position 15 with 1 tsp for the sauce, counting from zero with
// headings included. The first step uses the former and the fourth step the latter. Code that
// looked an ingredient up by name would find just one of them, and merging the two rows would lose
// the split between the sections.
constexpr std::array kButterChickenSteps{
    "Mix the yogurt, lemon juice, garam masala, turmeric, cumin and salt. Coat the chicken and marinate at least 1 hour, or overnight in the fridge.",
    "Broil or sear the chicken in a hot pan until charred in spots and nearly cooked through. Set aside.",
    "Melt the butter in a large pan over medium heat. Cook the onion until soft and golden, about 8 minutes.",
    "Add the garlic and ginger and cook 1 minute, then stir in the garam masala, chili powder and coriander.",
    "Pour in the tomato puree, add the sugar and simmer 15 minutes, stirring now and then, until the sauce darkens and thickens.",
    "Stir in the cream and the fenugreek leaves crushed between your palms, then add the chicken and simmer 10 minutes more.",
    "Taste for salt, garnish with cilantro and serve with basmati rice or naan.",
};

// 4
constexpr std::array kEggrollBowlIngredients{
    heading("Bowl"),
    item("ground pork", "1", "lbs"),
    item("sesame oil", "1", "tbsp"),
    item("onion, diced", "1"),
    item("garlic cloves, minced", "3"),
    item("fresh ginger, grated", "1", "piece"),
    item("coleslaw mix", "14", "oz"),
    item("carrots, shredded", "2"),
    item("soy sauce", "0.25", "cup"),
    item("rice vinegar", "1", "tbsp"),
    item("hoisin sauce", "2", "tbsp"),
    item("sriracha", "1", "tsp"),
    item("green onions, sliced", "4"),
    item("salt"),
    item("black pepper"),
    heading("For Serving"),
    item("cooked rice", "3", "cups"),
    item("sesame seeds", "1", "tbsp"),
    item("crispy wonton strips", "1", "cup"),
    item("sriracha mayo", "0.25", "cup"),
    item("lime wedges", "1"),
    item("fresh cilantro"),
};
// The headings follow the flow of the work: the first three steps use the rows under "Bowl", and
// the last step uses those under "For Serving". The "cabbage" in the third step is the coleslaw
// mix of the ingredient list. Sriracha and sriracha mayo are separate rows, the first cooked into
// the bowl and the second drizzled on top, so they should not be merged.
constexpr std::array kEggrollBowlSteps{
    "Heat the sesame oil in a large skillet over medium-high heat. Brown the pork, breaking it up, about 6 minutes.",
    "Add the onion, garlic and ginger and cook until the onion turns translucent.",
    "Add the coleslaw mix and carrots with the soy sauce, vinegar, hoisin and sriracha. Toss until the cabbage wilts but keeps some crunch, 4-5 minutes. Season with salt and pepper and stir in the green onions.",
    "Serve over rice, topped with wonton strips, sesame seeds, a drizzle of sriracha mayo, cilantro and a lime wedge.",
};

// 5
constexpr std::array kCarbonaraIngredients{
    item("spaghetti", "0.5", "lbs"),
    item("guanciale or pancetta, diced", "4", "oz"),
    item("eggs", "2"),
    item("egg yolks", "2"),
    item("pecorino romano, finely grated", "1", "cup"),
    item("black pepper", "2", "tsp"),
    item("salt"),
};
// This recipe's ingredient list has no heading and starts straight with an item, as do those of
// the shrimp, both sauces and the dough, so a reader can't expect row 0 to open a section. The
// order of the steps matters: a cup of pasta water is set aside before draining, since the last
// step needs it, and the pan is off the heat before the eggs go in, because they would scramble
// otherwise.
constexpr std::array kCarbonaraSteps{
    "Bring a large pot of well-salted water to a boil and cook the spaghetti until just al dente.",
    "Meanwhile, cook the guanciale in a cold skillet brought slowly to medium heat until the fat renders and the edges crisp. Turn off the heat.",
    "Whisk the eggs, yolks, pecorino and most of the pepper into a thick paste.",
    "Reserve a cup of pasta water, then drain the pasta and toss it in the skillet with the guanciale off the heat.",
    "Add the egg mixture and a splash of pasta water, tossing quickly until the sauce turns creamy and clings to the pasta. Finish with more pecorino and pepper.",
};

// 6
constexpr std::array kWhitePizzaIngredients{
    heading("Base"),
    item("pizza dough ball", "1"),
    item("olive oil", "1", "tbsp"),
    item("cornmeal, for dusting", "1", "tbsp"),
    item("white pizza sauce", "1", "cup"),
    heading("Toppings"),
    item("fresh mozzarella, torn", "8", "oz"),
    item("ricotta", "0.5", "cup"),
    item("parmesan, grated", "0.25", "cup"),
    item("italian sausage, cooked and crumbled", "0.5", "lbs"),
    item("mushrooms, sliced", "1", "cup"),
    item("red onion, thinly sliced", "0.5"),
    item("fresh basil", "1", "handful"),
    item("red pepper flakes", "1", "pinch"),
};
// Two ingredients are starter recipes themselves, and the amounts fit together. The dough recipe
// gives two balls and this pizza takes one; the sauce recipe gives about one cup and this pizza
// takes one cup. A change to either yield should be checked against these rows. The closing cut
// into 8 slices likewise agrees with the "8 slices" in the recipe table.
constexpr std::array kWhitePizzaSteps{
    "Place a pizza stone or steel in the oven and heat it to 500°F (260°C) for at least 45 minutes.",
    "Stretch the dough into a 12-inch round on a peel dusted with cornmeal and brush the rim with olive oil.",
    "Spread the white sauce over the dough, leaving a 1-inch border.",
    "Scatter the mozzarella, sausage, mushrooms and onion, then add spoonfuls of ricotta and a dusting of parmesan.",
    "Slide onto the stone and bake 8-10 minutes, until the crust is deep golden and the cheese bubbles.",
    "Top with basil and red pepper flakes, rest 2 minutes and cut into 8 slices.",
};

// 7
constexpr std::array kTuscanShrimpIngredients{
    item("large shrimp, peeled and deveined", "1.5", "lbs"),
    item("bacon, chopped", "6", "slices"),
    item("olive oil", "1", "tbsp"),
    item("butter", "2", "tbsp"),
    item("garlic cloves, minced", "4"),
    item("cherry tomatoes", "1.5", "cups"),
    item("baby spinach", "3", "cups"),
    item("heavy cream", "1", "cup"),
    item("parmesan, grated", "0.5", "cup"),
    item("chicken broth", "0.5", "cup"),
    item("italian seasoning", "1", "tsp"),
    item("red pepper flakes", "0.5", "tsp"),
    item("salt"),
    item("black pepper"),
};
// The bacon has to be cooked first because its fat is used in the next step: 1 tbsp stays in the
// pan and joins 1 tbsp of olive oil, making 2 tbsp for searing. Shrimp and bacon are both set
// aside and return in the last step, which keeps the shrimp from overcooking while the sauce
// simmers. Steps that take something out and put it back have to be edited together.
constexpr std::array kTuscanShrimpSteps{
    "Cook the bacon in a large skillet over medium heat until crisp. Move to a plate, leaving 1 tbsp of the fat in the pan.",
    "Season the shrimp with salt, pepper and Italian seasoning. Sear in the bacon fat and olive oil, 1-2 minutes per side, and set aside.",
    "Melt the butter in the same pan and cook the tomatoes until they blister and begin to burst, about 5 minutes. Add the garlic for the last minute.",
    "Pour in the broth, scraping up the browned bits, then add the cream and red pepper flakes and simmer until slightly thickened.",
    "Stir in the parmesan until smooth, then the spinach until just wilted.",
    "Return the shrimp and bacon to the sauce, warm through and serve over pasta, rice or with crusty bread.",
};

// 8
constexpr std::array kGnocchiSoupIngredients{
    heading("Soup Base"),
    item("butter", "3", "tbsp"),
    item("onion, diced", "1"),
    item("carrots, diced", "2"),
    item("celery stalks, diced", "2"),
    item("garlic cloves, minced", "3"),
    item("all-purpose flour", "0.25", "cup"),
    item("chicken broth", "6", "cups"),
    item("cooked chicken, shredded", "3", "cups"),
    item("dried thyme", "1", "tsp"),
    item("bay leaf", "1"),
    heading("Finish"),
    item("potato gnocchi", "1", "lbs"),
    item("heavy cream", "1", "cup"),
    item("baby spinach", "2", "cups"),
    item("parmesan, grated", "0.5", "cup"),
    item("salt"),
    item("black pepper"),
};
// The flour is cooked in the butter before any broth is added, and the broth goes in slowly, so
// that the soup thickens without lumps. Cream, spinach and parmesan wait until the boiling is
// over, since the sixth step must stay below a boil. The bay leaf added in the third step is taken
// out in the last one, so dropping either mention would leave the other without sense.
constexpr std::array kGnocchiSoupSteps{
    "Melt the butter in a large pot over medium heat. Add the onion, carrots and celery and cook until softened, about 6 minutes.",
    "Add the garlic and cook 1 minute, then sprinkle in the flour and stir for another minute.",
    "Slowly whisk in the broth so no lumps form, then add the thyme and bay leaf.",
    "Bring to a boil, lower the heat and simmer 10 minutes, until slightly thickened.",
    "Add the chicken and the gnocchi and simmer 3-4 minutes, until the gnocchi float.",
    "Stir in the cream, spinach and parmesan and heat through without boiling.",
    "Remove the bay leaf, season with salt and pepper and serve hot.",
};

// 9
constexpr std::array kStreetTacosIngredients{
    heading("Marinade"),
    item("flank steak", "1.5", "lbs"),
    item("lime juice", "0.25", "cup"),
    item("orange juice", "0.25", "cup"),
    item("garlic cloves, minced", "4"),
    item("ground cumin", "1", "tsp"),
    item("chili powder", "1", "tsp"),
    item("olive oil", "2", "tbsp"),
    heading("For Serving"),
    item("corn tortillas", "12"),
    item("white onion, finely diced", "1"),
    item("fresh cilantro, chopped", "1", "handful"),
    item("salsa verde", "0.5", "cup"),
    item("lime, cut into wedges", "2"),
};
// The count of tortillas follows from the stacking: 12 tortillas at two per taco make 6 tacos,
// which is the yield "6" in the recipe table. Changing one of the three numbers calls for the
// other two. The marinating hour of the first step is part of the 75 minutes of preparation given
// there, which leaves 15 minutes for the other work.
constexpr std::array kStreetTacosSteps{
    "Whisk the lime juice, orange juice, garlic, cumin, chili powder and olive oil. Marinate the steak for at least 1 hour.",
    "Grill or sear the steak over high heat, 4-5 minutes per side, then rest it 10 minutes and chop it small.",
    "Warm the tortillas on a dry skillet until soft and lightly charred, and stack two per taco.",
    "Fill with the steak and top with onion, cilantro and salsa verde. Serve with lime wedges.",
};

// 10
constexpr std::array kStuffedPeppersIngredients{
    heading("Filling"),
    item("hungarian wax peppers", "8"),
    item("italian sausage", "1", "lbs"),
    item("cream cheese, softened", "8", "oz"),
    item("shredded mozzarella", "1", "cup"),
    item("garlic powder", "1", "tsp"),
    heading("Chive Oil"),
    item("fresh chives", "1", "handful"),
    item("olive oil", "0.5", "cup"),
    item("salt", "1", "pinch"),
    heading("For Serving"),
    item("parmesan, grated", "0.25", "cup"),
    item("crusty bread", "1", "piece"),
};
// With nine entries this is the longest list of steps; the shortest have four, so code showing
// them can't assume a fixed number. The ingredients fall into three sections, and "Chive Oil" is a
// small preparation of its own: its seventh step doesn't depend on the baking before it, but must
// be done before the drizzling in the eighth.
constexpr std::array kStuffedPeppersSteps{
    "Heat the oven to 400°F (200°C) and line a baking sheet with parchment.",
    "Slit each pepper lengthwise on one side and scrape out the seeds and ribs, keeping the stems on.",
    "Brown the sausage in a skillet, breaking it up, then drain and let it cool for a few minutes.",
    "Mix the sausage with the cream cheese, mozzarella and garlic powder.",
    "Stuff the peppers generously and lay them slit side up on the baking sheet.",
    "Bake 15 minutes, then broil 2-3 minutes until the skins blister and the filling browns.",
    "For the chive oil, blend the chives, olive oil and salt until smooth and strain through a fine sieve.",
    "Drizzle the peppers with chive oil and dust with parmesan.",
    "Serve warm with crusty bread for the drippings.",
};

// 11
constexpr std::array kWhitePizzaSauceIngredients{
    item("butter", "2", "tbsp"),
    item("garlic cloves, minced", "4"),
    item("all-purpose flour", "1", "tbsp"),
    item("milk", "0.75", "cup"),
    item("heavy cream", "0.25", "cup"),
    item("parmesan, grated", "0.25", "cup"),
    item("dried oregano", "0.5", "tsp"),
    item("salt", "1", "pinch"),
    item("black pepper", "1", "pinch"),
};
// The yield can be followed from the liquids: 0.75 cup of milk and 0.25 cup of cream make 1 cup,
// in line with the "~1 cup" in the recipe table and with the one cup the white pizza asks for. The
// cheese goes in after the pan leaves the heat. The last step allows for the sauce thickening
// further as it cools, so the fourth should not be extended to make it stiffer.
constexpr std::array kWhitePizzaSauceSteps{
    "Melt the butter in a small saucepan over medium-low heat.",
    "Add the garlic and cook gently for 1 minute without letting it brown.",
    "Whisk in the flour and cook 1 minute more.",
    "Slowly whisk in the milk and cream and simmer, whisking, until it coats a spoon, 3-4 minutes.",
    "Take off the heat and stir in the parmesan and oregano, then season with salt and pepper.",
    "Let it cool slightly before spreading; it thickens as it cools and keeps 4 days in the fridge.",
};

// 12
constexpr std::array kPizzaDoughIngredients{
    item("bread flour", "3.5", "cups"),
    item("warm water", "1.5", "cups"),
    item("instant yeast", "2", "tsp"),
    item("olive oil", "2", "tbsp"),
    item("sugar", "1", "tsp"),
    item("salt", "2", "tsp"),
};
// One batch is divided into 2 balls, matching the yield "2 pizzas", while the white pizza uses one
// of them. The rise of about 1 hour and the 20-minute rest are told in the steps and are not part
// of the 15 and 10 minutes in the recipe table. The yeast stands in the warm water before it meets
// the flour, and the foam shows that it is active.
constexpr std::array kPizzaDoughSteps{
    "Stir the yeast and sugar into the warm water and let it stand 5 minutes, until foamy.",
    "Mix the flour and salt in a large bowl, then add the yeast water and olive oil.",
    "Stir into a shaggy dough, then knead 8-10 minutes until smooth and elastic.",
    "Place in an oiled bowl, cover and let rise in a warm spot until doubled, about 1 hour.",
    "Punch down and divide into 2 equal balls.",
    "Cover the balls and rest 20 minutes before stretching, or refrigerate up to 3 days for more flavor.",
    "Stretch by hand on a floured surface; a rolling pin presses out the air bubbles.",
};

// 13
constexpr std::array kBearnaiseIngredients{
    item("egg yolks", "3"),
    item("butter, melted", "0.5", "cup"),
    item("white wine vinegar", "2", "tbsp"),
    item("dry white wine", "2", "tbsp"),
    item("shallot, minced", "1"),
    item("fresh tarragon, chopped", "2", "tbsp"),
    item("lemon juice", "1", "tsp"),
    item("black peppercorns, crushed", "0.5", "tsp"),
    item("cayenne pepper", "1", "pinch"),
    item("salt", "1", "pinch"),
    item("fresh chervil, chopped", "1", "tsp"),
};
// The tarragon is divided: of the listed 2 tbsp, half goes into the reduction and is strained out,
// and the other 1 tbsp is stirred in at the end. Vinegar and wine start at 2 tbsp each and boil
// down from 4 tablespoons to about 2. The butter must still be hot when it is poured in, since its
// heat is what cooks the yolks, and a thin stream keeps the sauce from breaking.
constexpr std::array kBearnaiseSteps{
    "Simmer the vinegar, wine, shallot, peppercorns and half the tarragon until only about 2 tablespoons remain. Strain and cool slightly.",
    "Blend the egg yolks with the reduction and lemon juice for a few seconds.",
    "With the blender running, pour in the hot melted butter in a thin stream until the sauce is thick and creamy.",
    "Stir in the remaining tarragon, the chervil, salt and cayenne. Serve warm with steak, eggs or fries.",
};

// Rows are filled by position, so a figure dropped from the inner braces shifts those after it.
// The two numbers after the yield are minutes of preparation and cooking. The closing integer of
// each group equals the last number in the yield: "4-6" goes with 6, "~1 cup" with 1. Ids are keys
// shared with the picture table and the links, and can't be derived from titles:
// "default_gnocchi_soup" is "Chicken Potato Gnocchi Soup". Nothing checks that an ingredient array
// and a step array belong together. Adding a recipe means raising the 13 here and in the accessor.
const std::array<DefaultRecipeData, 13> kRecipes{
    DefaultRecipeData{"default_korean_beef_bowls", "Korean Ground Beef Bowls",
        "A fast, flavorful weeknight meal with caramelized ground beef, spicy-sweet sauce, crunchy vegetables, and a perfectly fried egg over rice. Inspired by Korean bulgogi flavors.",
        "3-4", 15, 20, "Meat", "Main",
        "Meal prep tip: Keeps 4 days in fridge. Use ground turkey or chicken for a leaner version. Add gochugaru or chili crisp for extra heat.",
        kKoreanBeefIngredients, kKoreanBeefSteps,
        {3671.6, 263.6, 168.8, 254.4, 14.0, 48.8, 57.6, 5.52, 71.2, 20.0, 7621.6, 4408.4, 693.2, 31.6, 432.8,
            2410.4, 50.4, 2.12, 5.0, 261.2, 1576.4, 32.8, 5.2, 5.6, 168.4, 1.04, 2.92, 46.0, 12.1, 4.48, 22.0,
            299.6, 1269.6, 1459.2, 1620.0, 4}},
    DefaultRecipeData{"default_lomo_saltado", "Lomo Saltado",
        "A Peruvian classic where Chinese stir-fry meets Andean ingredients: seared beef, juicy tomatoes and onions tossed with soy and vinegar, served with fries and rice.",
        "4", 15, 15, "Meat", "Main",
        "The wok must be smoking hot so the beef sears instead of stewing. Cook in batches. Aji amarillo paste is sold in Latin grocers; a little sriracha stands in.",
        kLomoSaltadoIngredients, kLomoSaltadoSteps,
        {1655.6, 142.8, 68.4, 118.2, 12.6, 18.4, 21.2, 1.6, 30.4, 9.8, 4210.5, 3620.0, 186.0, 14.2, 238.0,
            1412.0, 28.6, 1.18, 1.9, 148.4, 210.6, 86.2, 0.4, 6.8, 58.2, 0.82, 1.36, 38.4, 6.2, 3.9, 12.4,
            168.0, 520.4, 402.6, 2140.0, 4}},
    DefaultRecipeData{"default_butter_chicken", "Butter Chicken (Murgh Makhani)",
        "Tender marinated chicken simmered in a velvety tomato, butter and cream sauce warmed with garam masala and fenugreek.",
        "4-5", 20, 45, "Meat", "Main",
        "Marinate overnight for the most tender chicken. Dried fenugreek leaves (kasoori methi) give the restaurant flavor; do not skip them. Freezes well for up to 3 months.",
        kButterChickenIngredients, kButterChickenSteps,
        {3114.5, 198.6, 218.4, 84.2, 14.8, 42.6, 118.4, 4.2, 62.8, 18.6, 4980.2, 3840.6, 712.4, 18.6, 312.0,
            2086.4, 24.8, 1.42, 2.6, 196.2, 2480.6, 68.4, 4.6, 14.2, 62.4, 0.96, 2.18, 62.6, 10.4, 4.12, 4.8,
            186.2, 1028.4, 1186.0, 2480.0, 5}},
    DefaultRecipeData{"default_eggroll_bowl", "Eggroll Bowl",
        "Everything you love about an egg roll without the wrapper: savory pork and crisp cabbage in a gingery soy glaze, ready in 30 minutes.",
        "4-6", 10, 20, "Meat", "Main",
        "Skip the rice for a low-carb version. Ground chicken or turkey work too. Add the cabbage late so it keeps a little crunch.",
        kEggrollBowlIngredients, kEggrollBowlSteps,
        {2808.6, 124.2, 148.6, 246.8, 22.4, 38.2, 42.8, 1.2, 58.6, 30.4, 6420.8, 3012.4, 412.6, 16.8, 286.4,
            1548.2, 18.2, 1.26, 3.4, 142.8, 1820.4, 196.2, 2.6, 8.4, 312.6, 3.42, 1.24, 42.8, 6.8, 3.26, 3.6,
            312.4, 486.2, 412.0, 1840.0, 6}},
    DefaultRecipeData{"default_carbonara", "Spaghetti alla Carbonara",
        "The Roman classic: silky sauce of egg, pecorino and black pepper clinging to spaghetti, with crisp guanciale. No cream needed.",
        "2-3", 10, 15, "Pasta", "Main",
        "Take the pan off the heat before adding the eggs, or they scramble. Pasta water is the secret to a glossy sauce. Pancetta works when guanciale is hard to find.",
        kCarbonaraIngredients, kCarbonaraSteps,
        {2986.8, 126.4, 148.2, 268.6, 12.4, 8.2, 62.4, 0.8, 58.4, 14.6, 3620.4, 1120.6, 1486.2, 9.8, 186.4,
            1842.6, 14.2, 0.92, 2.4, 212.6, 820.4, 0.0, 3.8, 3.2, 12.6, 1.68, 1.42, 18.6, 4.8, 1.12, 4.2,
            486.2, 862.4, 1182.4, 420.0, 3}},
    DefaultRecipeData{"default_white_pizza", "Combination White Pizza",
        "A garlic cream sauce base topped with mozzarella, ricotta, sausage, mushrooms and red onion, finished with fresh basil.",
        "8 slices", 15, 10, "Bread", "Main",
        "Uses one ball of the pizza dough and the creamy garlic white pizza sauce from your starter recipes. A very hot stone gives the crispest crust.",
        kWhitePizzaIngredients, kWhitePizzaSteps,
        {3306.0, 148.2, 164.8, 298.4, 14.2, 18.6, 78.4, 1.4, 52.6, 16.2, 5820.4, 1486.2, 1840.6, 18.4, 186.2,
            2186.4, 16.8, 1.06, 2.2, 86.4, 1240.6, 12.4, 2.2, 4.6, 42.8, 2.14, 1.86, 28.4, 5.2, 1.42, 4.8,
            412.6, 486.4, 386.2, 920.0, 8}},
    DefaultRecipeData{"default_tuscan_shrimp", "Creamy Tuscan Shrimp",
        "Plump shrimp and crisp bacon in a garlicky Parmesan cream sauce with blistered cherry tomatoes and spinach.",
        "4", 15, 35, "Seafood", "Main",
        "Do not overcook the shrimp: they finish cooking in the sauce. Sun-dried tomatoes can replace the cherry tomatoes. Serve over pasta to catch every drop of sauce.",
        kTuscanShrimpIngredients, kTuscanShrimpSteps,
        {3266.8, 212.4, 248.6, 42.8, 6.4, 14.2, 128.6, 2.4, 78.2, 18.4, 6840.2, 2840.6, 1260.4, 12.8, 412.6,
            2680.4, 16.4, 2.84, 1.8, 312.4, 2860.2, 68.4, 3.6, 12.8, 486.2, 0.84, 1.12, 24.6, 4.2, 2.14, 8.6,
            248.6, 1486.2, 1862.4, 1520.0, 4}},
    DefaultRecipeData{"default_gnocchi_soup", "Chicken Potato Gnocchi Soup",
        "A cozy, creamy soup with pillowy potato gnocchi, shredded chicken, vegetables and spinach, like the restaurant favorite.",
        "6-8", 20, 35, "Soup", "Main",
        "Rotisserie chicken saves time. Add the gnocchi just before serving so it does not turn mushy. Thin leftovers with a splash of broth when reheating.",
        kGnocchiSoupIngredients, kGnocchiSoupSteps,
        {4015.2, 248.6, 186.4, 312.8, 18.6, 28.4, 98.2, 1.8, 54.6, 22.4, 7420.6, 3860.4, 986.2, 18.4, 312.6,
            2486.4, 18.6, 1.42, 3.2, 186.4, 4820.6, 22.4, 3.4, 6.8, 312.4, 1.86, 2.42, 86.4, 12.6, 4.86, 4.2,
            368.4, 1240.6, 962.4, 4860.0, 8}},
    DefaultRecipeData{"default_street_tacos", "Mexican Street Tacos",
        "Citrus-marinated steak, charred and chopped, piled on warm corn tortillas with onion, cilantro and salsa verde.",
        "6", 75, 15, "Tacos", "Main",
        "Prep time includes an hour of marinating; overnight is even better. Slice against the grain before chopping. Skirt steak is a good swap for flank.",
        kStreetTacosIngredients, kStreetTacosSteps,
        {2900.4, 212.6, 118.4, 248.2, 32.6, 18.4, 38.6, 1.2, 52.4, 12.6, 2840.6, 3620.4, 486.2, 18.6, 412.8,
            2240.6, 42.6, 1.12, 2.8, 186.4, 182.4, 124.6, 0.6, 6.4, 42.8, 0.86, 1.42, 48.6, 6.2, 4.12, 12.8,
            186.2, 812.4, 486.0, 1860.0, 6}},
    DefaultRecipeData{"default_stuffed_peppers", "Stuffed Hungarian Wax Peppers",
        "Blistered wax peppers stuffed with sausage and melty cheese, drizzled with bright green chive oil.",
        "4", 25, 15, "Vegetable", "Appetizer",
        "Wear gloves when seeding the peppers. For milder peppers use banana peppers. The chive oil keeps a week in the fridge and is great on eggs.",
        kStuffedPeppersIngredients, kStuffedPeppersSteps,
        {4748.8, 148.6, 428.4, 68.2, 8.6, 18.2, 128.4, 1.6, 212.6, 48.2, 5420.8, 1860.4, 986.4, 8.6, 142.8,
            1286.4, 12.6, 0.62, 0.8, 62.4, 1420.6, 286.4, 1.8, 22.4, 186.2, 1.42, 1.08, 28.6, 4.2, 2.48, 6.4,
            142.6, 486.2, 612.4, 820.0, 4}},
    DefaultRecipeData{"default_white_pizza_sauce", "Creamy Garlic White Pizza Sauce",
        "A quick garlic cream sauce thickened with a little roux and Parmesan: the base of a good white pizza.",
        "~1 cup", 5, 10, "Sauce", "Sauce",
        "Whisk steadily while adding the milk to keep it smooth. Also good tossed with pasta or spooned over roasted vegetables.",
        kWhitePizzaSauceIngredients, kWhitePizzaSauceSteps,
        {586.7, 18.4, 48.6, 22.4, 0.6, 10.8, 30.2, 1.2, 12.6, 2.2, 612.4, 420.6, 486.2, 0.8, 42.6, 386.4, 2.4,
            0.08, 0.2, 12.4, 486.2, 2.4, 1.8, 1.6, 4.2, 0.18, 0.62, 0.8, 1.4, 0.18, 1.2, 24.6, 86.4, 142.8,
            186.0, 1}},
    DefaultRecipeData{"default_pizza_dough", "Pizza Dough",
        "A simple, reliable dough for two chewy, crisp-edged pizzas, made with bread flour and instant yeast.",
        "2 pizzas", 15, 10, "Bread", "Side",
        "Cook time is for baking one pizza at 500°F. A long cold rise in the fridge gives the best flavor. The balls freeze well: thaw overnight in the fridge.",
        kPizzaDoughIngredients, kPizzaDoughSteps,
        {1753.0, 56.4, 32.6, 302.4, 12.2, 6.4, 4.8, 0.0, 20.4, 4.6, 4680.2, 620.4, 72.4, 20.8, 124.6, 568.2,
            4.8, 0.92, 3.8, 148.6, 0.0, 0.0, 0.0, 4.2, 18.4, 3.86, 2.42, 28.6, 2.8, 0.62, 0.0, 812.4, 68.2, 0.0,
            392.0, 2}},
    DefaultRecipeData{"default_bearnaise_sauce", "Easy Béarnaise Sauce",
        "A blender béarnaise: rich, buttery and bright with tarragon, ready in ten minutes without a double boiler.",
        "4", 5, 5, "Sauce", "Sauce",
        "The butter must be hot to cook the yolks. If the sauce breaks, blend in a spoonful of hot water. Serve right away or keep warm in a thermos.",
        kBearnaiseIngredients, kBearnaiseSteps,
        {1219.2, 9.8, 128.4, 4.6, 0.6, 1.2, 78.6, 4.8, 34.2, 5.6, 620.4, 142.6, 86.4, 1.8, 12.4, 186.2, 1.4,
            0.06, 0.2, 14.6, 1186.4, 2.6, 3.2, 4.8, 12.6, 0.08, 0.28, 0.2, 1.6, 0.16, 0.8, 62.4, 312.4, 712.6,
            96.0, 4}},
};

// Each row names the recipe that uses an ingredient, that ingredient's id, and the recipe that
// makes it. The number ending the middle id is the row's position in the ingredient array, counted
// from zero with headings included. In the white pizza, "Base" is 0, the dough ball 1, olive oil
// 2, cornmeal 3 and the white sauce 4, hence ing_1 and ing_4; in the lomo saltado the béarnaise is
// row 17. Inserting, removing or moving a row above a linked one therefore requires a new number
// here, and the compiler won't notice a stale one.
const std::array<DefaultRecipeLink, 3> kLinks{
    DefaultRecipeLink{"default_white_pizza", "default_white_pizza_ing_1", "default_pizza_dough"},
    DefaultRecipeLink{"default_white_pizza", "default_white_pizza_ing_4", "default_white_pizza_sauce"},
    DefaultRecipeLink{"default_lomo_saltado", "default_lomo_saltado_ing_17", "default_bearnaise_sauce"},
};

} // namespace

// Hands out the table itself, not a copy, so the reference can be kept and read from several
// threads without a lock. The size is part of the return type, which means a change in the number
// of recipes also changes this signature.
const std::array<DefaultRecipeData, 13>& defaultRecipes()
{
    return kRecipes;
}

// The links refer to recipes by id and not by index, so reordering the recipe table leaves them
// valid, whereas renaming an id has to be repeated in them. The reference can be kept just like
// that of defaultRecipes().
const std::array<DefaultRecipeLink, 3>& defaultRecipeLinks()
{
    return kLinks;
}

} // namespace quillmere
