/*
 * Pins the built-in food table and the two kinds of matching that rest on it. The hand-kept name
 * list fixes the table's order and size, and entryNamed() serves the later tests as an exact
 * lookup from a name to its row. Further tests check nutrient values, which names share a row,
 * what findMatch() picks for free ingredient text, and when isLikelyBadLocalMatch() turns a
 * candidate down. Order matters because a tie between equally long names goes to the earlier one,
 * so moving a table entry can change a match.
 */
#include "services/nutrition/nutrition_database.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

using namespace quillmere;

namespace nutrition_database_test {

// The table's names in their fixed order.
const QStringList& expectedNames()
{
    // Built once, on the first call. The text ends in a semicolon, so splitting leaves an empty
    // last piece, and SkipEmptyParts keeps that from counting as a name.
    static const QStringList names = QString::fromUtf16(
    u"chicken;chicken breast;beef;ground beef;pork;salmon;shrimp;tofu;egg;eggs;rice;pasta;bread;flour;"
    u"oats;onion;garlic;tomato;tomatoes;potato;carrot;broccoli;spinach;bell pepper;mushroom;mushrooms;"
    u"olive;olives;banana pepper;jalapeño;jalapeno;habanero;serrano;poblano;milk;butter;cheese;cream;"
    u"yogurt;olive oil;vegetable oil;oil;sugar;honey;salt;black pepper;pepper;paprika;cumin;cinnamon;"
    u"oregano;basil;thyme;rosemary;chili powder;cayenne;turmeric;ginger;nutmeg;bay leaf;parsley;"
    u"cilantro;dill;red pepper flake;parmesan;parmigiano;pecorino;pecorino romano;mozzarella;cheddar;"
    u"ricotta;cream cheese;feta;gouda;swiss;provolone;goat cheese;blue cheese;gruyere;monterey jack;"
    u"brie;zucchini;eggplant;asparagus;corn;peas;green bean;kale;cabbage;cauliflower;sweet potato;"
    u"leek;radish;artichoke;shallot;celery;lettuce;arugula;strawberry;blueberry;raspberry;grape;"
    u"pineapple;mango;peach;pear;cherry;watermelon;coconut;chickpea;lentil;black bean;kidney bean;"
    u"pinto bean;almond;walnut;peanut;cashew;pistachio;sesame;peanut butter;soy sauce;ketchup;mustard;"
    u"mayonnaise;vinegar;tomato sauce;tomato paste;worcestershire;hot sauce;baking powder;baking soda;"
    u"cocoa powder;chocolate;vanilla;cornstarch;yeast;turkey;bacon;ham;sausage;tuna;cod;lamb;duck;"
    u"sour cream;heavy cream;whipping cream;half and half;buttermilk;cottage cheese;quinoa;couscous;"
    u"noodle;tortilla;breadcrumb;panko;crouton;coconut milk;coconut oil;sesame oil;avocado oil;"
    u"canola oil;maple syrup;brown sugar;powdered sugar;lemon juice;lime juice;chicken broth;"
    u"beef broth;vegetable broth;stock;broth;wine;beer;oyster sauce;hoisin sauce;fish sauce;"
    u"teriyaki sauce;sriracha;gochujang;gochugaru;korean chili flakes;korean red pepper flakes;mirin;"
    u"miso;rice vinegar;bbq sauce;balsamic vinegar;apple cider vinegar;red wine vinegar;"
    u"white wine vinegar;dijon mustard;ranch dressing;pesto;tahini;hummus;garam masala;"
    u"italian seasoning;chive;tarragon;coriander;garlic powder;onion powder;smoked paprika;sage;"
    u"curry powder;five spice;flank steak;skirt steak;ground turkey;ground chicken;ground pork;"
    u"chicken thigh;italian sausage;guanciale;pancetta;prosciutto;anchovy;crab;scallop;clam;mussel;"
    u"greek yogurt;ghee;evaporated milk;condensed milk;almond milk;oat milk;coconut cream;mascarpone;"
    u"queso fresco;cotija;naan;pita;ciabatta;sourdough;focaccia;gnocchi;potato gnocchi;ramen noodle;"
    u"udon;rice noodle;cornmeal;polenta;all-purpose flour;bread flour;whole wheat flour;almond flour;"
    u"coconut flour;cucumber;green onion;scallion;bok choy;fennel;turnip;beet;parsnip;brussels sprout;"
    u"snap pea;bean sprout;water chestnut;bamboo shoot;sun-dried tomato;roasted red pepper;capers;"
    u"banana;apple;orange;lemon;lime;avocado;cranberry;fig;date;raisin;dried cranberry;tempeh;seitan;"
    u"edamame;honey mustard;worcestershire sauce;coleslaw mix;crushed tomato;diced tomato;tomato can;"
    u"wax pepper;hungarian wax pepper;cubanelle;chipotle;ancho;shredded chicken;rotisserie chicken;"
    u"cooked chicken;whole milk;skim milk;2% milk;whole wheat pasta;white pepper;ground pepper;"
    u"italian sausage link;dry mustard;white wine;red wine;cooking wine;doenjang;ssamjang;kimchi;"
    u"glass noodle;dangmyeon;sake;dashi;tamari;ponzu;nori;wasabi;shichimi;togarashi;furikake;"
    u"bonito flakes;katsuobushi;sushi rice;shaoxing wine;shaoxing;chinese rice wine;black vinegar;"
    u"chinkiang vinegar;doubanjiang;chili bean paste;sichuan peppercorn;szechuan peppercorn;xo sauce;"
    u"lap cheong;chinese sausage;dried shiitake;palm sugar;galangal;lemongrass;thai basil;kaffir lime;"
    u"kaffir lime leaves;pandan;tamarind;tamarind paste;shrimp paste;thai chili;birds eye chili;"
    u"bird's eye chili;rice paper;red curry paste;green curry paste;yellow curry paste;"
    u"massaman curry paste;pho noodle;rice stick;paneer;asafoetida;hing;curry leaf;curry leaves;"
    u"fenugreek;kasoori methi;mustard seed;cardamom;chickpea flour;besan;gram flour;rice flour;"
    u"basmati rice;jasmine rice;masoor dal;red lentil;chana dal;moong dal;urad dal;jaggery;"
    u"chaat masala;amchur;biryani masala;harissa;za'atar;zaatar;sumac;pomegranate molasses;labneh;"
    u"halloumi;dukkah;freekeh;bulgur;preserved lemon;shawarma seasoning;pearl couscous;"
    u"israeli couscous;masa harina;crema;crema mexicana;tomatillo;epazote;achiote;annatto;"
    u"queso oaxaca;mexican chorizo;spanish chorizo;chorizo;plantain;yuca;cassava;guajillo;pasilla;"
    u"arbol chili;chipotle in adobo;adobo sauce;jerk seasoning;scotch bonnet;callaloo;berbere;teff;"
    u"fonio;crème fraîche;creme fraiche;cornichon;cornichons;herbes de provence;fines herbes;comte;"
    u"emmental;camembert;sauerkraut;horseradish;spaetzle;kasha;buckwheat;kielbasa;bratwurst;marmite;"
    u"hp sauce;daikon;napa cabbage;gai lan;chinese broccoli;yu choy;snow pea;lotus root;chayote;"
    u"jicama;okra;taro;malanga;phyllo;filo;orzo;tzatziki;duck breast;duck fat;venison;rabbit;octopus;"
    u"squid;calamari;"
    ).split(u';', Qt::SkipEmptyParts);
    return names;
}

// Compares whole names with case and accents significant, so "Egg" would find nothing, and returns
// nullptr for an absent name. The pointer leads into the storage behind entries(), which therefore
// has to outlive the call.
const NutritionDatabase::Entry* entryNamed(QStringView name)
{
    for (const auto& entry : NutritionDatabase::entries()) {
        if (QStringView(entry.name) == name)
            return &entry;
    }
    return nullptr;
}

// One set of names expected to point at the same row, with that row's values. The initializers
// below are positional and all five numbers are doubles, so a swapped pair compiles without
// complaint: chicken's 165, 31, 0, 3.6, 0 reads as calories, protein, carbohydrates, fat, fiber.
struct ListedGroup {
    QStringList names;
    double calories, protein, carbohydrates, fat, fiber;
};

} // namespace nutrition_database_test

using namespace nutrition_database_test;

TEST(NutritionDatabase, HoldsEveryNameInTableOrderEachWithARow)
{
    // Both sizes are asserted before the loop. A failed assertion ends the test, so at() is not
    // reached with an index past the shorter list.
    ASSERT_EQ(expectedNames().size(), 459);
    const auto entries = NutritionDatabase::entries();
    ASSERT_EQ(entries.size(), 459u);
    // Holds row addresses, not contents: two names count once only if they point at the very same
    // row object.
    QSet<const FoodPer100g*> rows;
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expectedNames().at(qsizetype(i)).toStdString());
        EXPECT_EQ(QStringView(entries[i].name), expectedNames().at(qsizetype(i)));
        // A null row has to stop the test here, since the next line reads through it.
        ASSERT_NE(entries[i].row, nullptr);
        EXPECT_GE(entries[i].row->calories, 0.0);
        rows.insert(entries[i].row);
    }
    // Synonyms and stand-in foods share rows.
    EXPECT_LT(rows.size(), 459);
}

// Equal numbers alone would not prove sharing, so the test compares row addresses and then the
// values. Those comparisons are exact, without tolerance: a 3.6 that had passed through float
// would fail.
TEST(NutritionDatabase, ListedGroupsShareOneRowWithTheirFixedValues)
{
    const ListedGroup groups[] = {
        {{"chicken", "chicken breast"}, 165, 31, 0, 3.6, 0},
        {{"beef", "ground beef"}, 250, 26, 0, 15, 0},
        {{"egg", "eggs"}, 155, 13, 1.1, 11, 0},
        {{"rice"}, 130, 2.7, 28, 0.3, 0.4},
        {{"flour"}, 364, 10, 76, 1, 2.7},
        {{"onion"}, 40, 1.1, 9.3, 0.1, 1.7},
        {{"tomato", "tomatoes"}, 18, 0.9, 3.9, 0.2, 1.2},
        {{"milk"}, 42, 3.4, 5, 1, 0},
        {{"butter"}, 717, 0.9, 0.1, 81, 0},
        {{"cheese"}, 402, 25, 1.3, 33, 0},
        {{"olive oil", "vegetable oil", "oil"}, 884, 0, 0, 100, 0},
        {{"sugar"}, 387, 0, 100, 0, 0},
        {{"honey"}, 304, 0.3, 82, 0, 0},
        {{"salt"}, 0, 0, 0, 0, 0},
        {{"black pepper", "pepper"}, 251, 10, 64, 3.3, 25},
        {{"banana"}, 89, 1.1, 23, 0.3, 2.6},
        {{"soy sauce"}, 53, 8.1, 4.9, 0.6, 0},
        {{"baking powder"}, 53, 0, 28, 0, 0},
        {{"baking soda"}, 0, 0, 0, 0, 0},
        {{"chicken broth"}, 5, 0.5, 0.4, 0.2, 0},
        {{"stock", "broth"}, 7, 0.6, 0.4, 0.2, 0},
        {{"crushed tomato", "diced tomato", "tomato can"}, 32, 1.6, 7, 0.3, 1.9},
        {{"gochugaru", "korean chili flakes", "korean red pepper flakes"}, 282, 12, 56, 17, 27},
        {{"squid", "calamari"}, 92, 16, 3.1, 1.4, 0},
    };
    for (const ListedGroup& group : groups) {
        // The group's first name supplies the reference row. For "oil" the address must equal that
        // of "olive oil"; for a one-name group such as rice, the address check compares a row with
        // itself and only the numbers tell.
        const auto* first = entryNamed(group.names.first());
        ASSERT_NE(first, nullptr) << group.names.first().toStdString();
        for (const QString& name : group.names) {
            SCOPED_TRACE(name.toStdString());
            const auto* entry = entryNamed(name);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->row, first->row);
            EXPECT_EQ(entry->row->calories, group.calories);
            EXPECT_EQ(entry->row->protein, group.protein);
            EXPECT_EQ(entry->row->carbohydrates, group.carbohydrates);
            EXPECT_EQ(entry->row->fat, group.fat);
            EXPECT_EQ(entry->row->fiber, group.fiber);
        }
    }
}

// Covers two nutrients that ListedGroup leaves out. Onion and egg have only lower bounds, so their
// exact figures may change; salt must stay within 1 of 38758.
TEST(NutritionDatabase, PlainFoodsCarryTheirSugarAndSodium)
{
    // A raw onion has sugar and an egg has sodium; salt is nearly all sodium.
    EXPECT_GT(entryNamed(u"onion")->row->sugar, 3.0);
    EXPECT_GT(entryNamed(u"egg")->row->sodium, 100.0);
    EXPECT_NEAR(entryNamed(u"salt")->row->sodium, 38758.0, 1.0);
}

// The strings are read as UTF-8, which matters for the accented input. The name becomes part of
// the generated test's name, so it must be unique and made of letters, digits or underscores.
struct Lookup {
    const char* name;
    const char* input;
    const char* found; // empty: nothing
};

class NutritionDatabaseFindMatch : public testing::TestWithParam<Lookup> {};

TEST_P(NutritionDatabaseFindMatch, TakesTheLongestNameInTableOrder)
{
    const auto match = NutritionDatabase::findMatch(QString::fromUtf8(GetParam().input));
    const QString found = QString::fromUtf8(GetParam().found);
    if (found.isEmpty()) {
        // The message reads match->name, yet it is evaluated only when the expectation fails,
        // which is when match holds a value.
        EXPECT_FALSE(match.has_value()) << match->name.toStdString();
        return;
    }
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->name, found);
    // Row contents are compared here, not addresses, so "oil" and "olive oil" would look alike;
    // the name check above tells such synonyms apart.
    EXPECT_EQ(match->row, *entryNamed(found)->row);
}

// For "eggplant" both "egg" and "eggplant" fit, and the longer wins. "chicken stock" holds
// "chicken" (7) and "stock" (5), so the result is chicken. No name lies inside "ribeye steak", so
// the word "steak" is looked up inside names: "flank steak" and "skirt steak" tie at eleven
// characters and the earlier entry wins. "jalapèno" equals no spelling in the table until its
// accent is stripped. "xq zz" shows the three-letter minimum, since "zz" does occur in
// "mozzarella".
INSTANTIATE_TEST_SUITE_P(
    NutritionDatabase, NutritionDatabaseFindMatch,
    testing::Values(Lookup{"LongestNameWins", "eggplant", "eggplant"},
                    Lookup{"ThirdPassByWord", "ribeye steak", "flank steak"},
                    Lookup{"ChickenStock", "chicken stock", "chicken"},
                    Lookup{"CoconutSugar", "coconut sugar", "coconut"},
                    Lookup{"ChickenBroth", "chicken broth", "chicken broth"},
                    Lookup{"OliveOil", "Olive Oil", "olive oil"},
                    Lookup{"RedBellPeppers", "red bell peppers", "bell pepper"},
                    Lookup{"Spaghetti", "spaghetti", ""},
                    Lookup{"StrippedFormIsTriedSecond", "jalapèno", "jalapeno"},
                    Lookup{"NoWordOfThreeLetters", "xq zz", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A pair of ingredient text and table name; bad is true when the row should be turned down as a
// different food.
struct LocalJudgement {
    const char* name;
    const char* ingredient;
    const char* table;
    bool bad;
};

class NutritionDatabaseLocalMatch : public testing::TestWithParam<LocalJudgement> {};

TEST_P(NutritionDatabaseLocalMatch, JudgesWhetherTheRowIsTheIngredient)
{
    EXPECT_EQ(isLikelyBadLocalMatch(QString::fromUtf8(GetParam().ingredient), QString::fromUtf8(GetParam().table)),
              GetParam().bad);
}

// Letters are compared from the start of the words. For "beex" and "beef", 4 x 0.7 = 2.8 rounds up
// to 3, and "bee" agrees. "flaxk" has four of its five letters in the same places as "flank", yet
// the first four differ, so it is rejected. Sharing "steak" does not save "ribeye steak", as
// "flank" finds no partner there, while "flanksteak" contains both table words. An extra "powder"
// or "cream" counts against the row; the three-letter "can" does not.
INSTANTIATE_TEST_SUITE_P(
    NutritionDatabase, NutritionDatabaseLocalMatch,
    testing::Values(LocalJudgement{"TableWordsAllInIngredient", "chicken stock", "chicken", false},
                    LocalJudgement{"PluralCorresponds", "Red Bell Peppers", "bell pepper", false},
                    LocalJudgement{"ExtraFormWordOnTableSide", "garlic", "garlic powder", true},
                    LocalJudgement{"ExtraFormWordOnIngredientSide", "coconut sugar", "coconut cream", true},
                    LocalJudgement{"NoSimilarWord", "ribeye steak", "flank steak", true},
                    LocalJudgement{"SimilarByContaining", "flanksteak cut", "flank steak", false},
                    LocalJudgement{"SimilarByPrefixOfFour", "beex stew", "beef", false},
                    // The shorter length times 0.7, rounded up: ten letters compare seven, five four.
                    LocalJudgement{"TenLettersSevenEqual", "buttermxlk", "buttermilk", false},
                    LocalJudgement{"TenLettersSixEqual", "buttemilkx", "buttermilk", true},
                    LocalJudgement{"FiveLettersFourEqual", "flanx steak", "flank steak", false},
                    LocalJudgement{"FiveLettersThreeEqual", "flaxk steak", "flank steak", true},
                    LocalJudgement{"ShortExtraWordIsIgnored", "ham hock", "ham can", false}),
    [](const auto& info) { return std::string(info.param.name); });
