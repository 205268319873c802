// Other apps' archives read as the import worker reads them (FileImportDispatcher's synchronous
// road): a Paprika export of 2,000 recipes with photos, and a Cookmate document of 20 MB, once
// well formed and once with its elements left open. Time and peak memory of one import.
#include <benchmark/benchmark.h>

#include "peak_rss.h"

#include "services/import/files/file_import_dispatcher.h"
#include "support/zip_builder.h"

using namespace quillmere;
using quillmere::test::ZipBuilder;

namespace {

// Bytes that do not pack, as a photo's would not.
QByteArray noise(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    // The product wraps modulo 2^32, and the added 1 gives seed 0 a start of 1: a xorshift state
    // of zero would stay zero and fill the photo with a single value.
    quint32 x = seed * 2654435761u + 1;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Keeps the low byte of each 32-bit state. Nothing here depends on time or a global
        // generator, so a seed gives the same bytes on every run.
        c = char(x);
    }
    return bytes;
}

// Covers three photo cases in one archive: recipes 0 to 499 carry theirs as Base64 inside the
// JSON, 500 to 999 have it as a separate entry, and the last 1,000 have none.
QByteArray paprikaArchive()
{
    ZipBuilder zip;
    // 75 * 1024 is 76,800, a multiple of three, so the Base64 is 102,400 characters without
    // padding. It is encoded once, but each of the 500 recipes packs its own copy.
    const QByteArray photo = noise(75 * 1024, 7).toBase64(); // 100 KB of Base64
    for (int i = 0; i < 2000; ++i) {
        // The doubled backslash in these lines puts a backslash and an n into the JSON, its escape
        // for a line break; a raw line break inside a JSON string would be invalid.
        QByteArray ingredients;
        for (int k = 0; k < 12; ++k)
            ingredients += QByteArray::number(k + 1) + " cups of ingredient number " + QByteArray::number(k) + "\\n";
        QByteArray directions;
        for (int k = 0; k < 8; ++k)
            directions += "Step " + QByteArray::number(k + 1) + ": stir the pot gently and wait a few minutes.\\n";
        const QByteArray name = "Recipe " + QByteArray::number(i);
        // The object stays without its closing brace here so that photo_data can still be appended
        // as its last member.
        QByteArray json = "{\"name\":\"" + name + "\",\"ingredients\":\"" + ingredients + "\",\"directions\":\"" + directions
            + "\",\"prep_time\":\"20 mins\",\"cook_time\":\"1 hour 5 mins\",\"servings\":\"4\",\"categories\":[\"Dinner\",\"Easy\"]";
        if (i < 500)
            json += ",\"photo_data\":\"" + photo + "\"";
        json += "}";
        // The entry is already a gzip stream, so the ZIP stores it as it is rather than packing it
        // twice.
        zip.add(QString::fromLatin1(name) + QStringLiteral(".paprikarecipe"), ZipBuilder::gzip(json), {.deflate = false});
        // The picture takes the recipe's name, so "Recipe 500.paprikarecipe" goes with
        // "photos/Recipe 500.jpg". Its number is also the seed, so the pictures differ.
        if (i >= 500 && i < 1000)
            zip.add(QStringLiteral("photos/") + QString::fromLatin1(name) + QStringLiteral(".jpg"), noise(100 * 1024, quint32(i)),
                {.deflate = false});
    }
    return zip.bytes();
}

// Both forms carry the same text. With closed false each recipe leaves 23 elements open: twelve
// and eight li, then ingredient, recipetext and category. The recipe's own end tag stays, so it
// arrives while those are still open.
QByteArray cookmateDocument(bool closed)
{
    QByteArray recipe = "<recipe><title>Brownies</title><preptime>P0DT0H25M</preptime><cooktime>PT35M</cooktime>"
                        "<quantity>16</quantity><url>https://example.test/b</url><ingredient>";
    for (int k = 0; k < 12; ++k)
        recipe += closed ? "<li>1 cup of sugar &amp; butter</li>\n" : "<li>1 cup of sugar &amp; butter\n";
    recipe += closed ? "</ingredient><recipetext>" : "<recipetext>";
    for (int k = 0; k < 8; ++k)
        recipe += closed ? "<li>Stir the batter<br/>and bake.</li>\n" : "<li>Stir the batter<br/>and bake.\n";
    recipe += closed ? "</recipetext><category>Dessert, Baking</category></recipe>\n" : "<category>Dessert, Baking</recipe>\n";
    QByteArray document = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cookbook version=\"66\">\n";
    // Appends whole recipes only and counts the header, so the document passes 20 MB by less than
    // one recipe.
    while (document.size() < 20 * 1024 * 1024)
        document += recipe;
    // The open form also breaks off at its end, with cookbook, a last recipe and that recipe's
    // title unclosed.
    document += closed ? "</cookbook>\n" : "<recipe><title>Never closed";
    // Stored: one recipe repeated packs far past the 100:1 a real document reaches.
    return ZipBuilder().add(QStringLiteral("my_cookbook2024_01_01.xml"), document, {.deflate = false}).bytes();
}

// The callers build the bytes as an argument, before this function is entered, so building them is
// not timed. They are already in memory when the peak measurement starts.
void readOnce(benchmark::State& state, const QByteArray& bytes, const QString& fileName)
{
    const bench::PeakRss peak;
    qsizetype recipes = 0;
    for (auto _ : state) {
        // The result belongs to the loop body, so freeing its recipes falls within the measured
        // time as well.
        const FileImportResult result = FileImportDispatcher::importFromBytesSync(bytes, fileName);
        // A failed import ends the run with its error text and sets none of the counters below.
        if (!result.ok()) {
            state.SkipWithError(result.error.toStdString().c_str());
            return;
        }
        recipes = result.recipes.size();
    }
    peak.report(state);
    state.counters["file_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
    state.counters["recipes"] = double(recipes);
}

void BM_PaprikaArchive2000(benchmark::State& state)
{
    readOnce(state, paprikaArchive(), QStringLiteral("export.paprikarecipes"));
}

void BM_CookmateXml20MB(benchmark::State& state)
{
    readOnce(state, cookmateDocument(state.range(0) == 1), QStringLiteral("book.mcb"));
}

} // namespace

// The fixed count of one keeps the library from repeating the import to fill its minimum time, so
// the peak is that of a single import.
BENCHMARK(BM_PaprikaArchive2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CookmateXml20MB)->ArgName("closed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// Plain-text exports: a Meal-Master archive of 50,000 recipes (about 50 MB), a MasterCook text
// export of 20 MB and a Plan to Eat CSV of 10,000 rows, each read once as a picked file.
namespace {

// Each recipe gets its own title by replacing the word NUMBER in a shared template, from "Bean
// Soup 0" to "Bean Soup 49999".
QByteArray mealMasterArchive()
{
    QByteArray recipe = "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: Bean Soup NUMBER\n"
                        " Categories: Soups, Beans\n      Yield: 6 servings\n\n";
    // Each line holds two ingredients side by side, so these eight lines give sixteen.
    for (int k = 0; k < 8; ++k)
        recipe += "      1 c  Dried beans, soaked                    2 tb Olive oil\n";
    // The dash line carries on an ingredient above it instead of starting a new one, and the
    // GARNISH rule opens a second group.
    recipe += "           -and drained\nMMMMM-----GARNISH-----\n      1 ts Parsley, chopped\n\n";
    for (int k = 0; k < 6; ++k)
        recipe += "  Simmer the beans with the oil until tender and the broth has thickened\n  a little.\n";
    recipe += "\nMMMMM\n\n";
    QByteArray archive;
    // The number has at most five digits where NUMBER has six letters, so no copy is longer than
    // the template and the reserved space is enough to avoid regrowth.
    archive.reserve(50000 * (recipe.size() + 8));
    // replace() changes the array it is called on, hence the copy: without it the first pass would
    // use up NUMBER and every title would be "Bean Soup 0".
    for (int i = 0; i < 50000; ++i)
        archive += QByteArray(recipe).replace("NUMBER", QByteArray::number(i));
    return archive;
}

// Repeats one unchanged recipe, with CRLF line ends, until the text reaches 20 MB; the titles are
// therefore all equal.
QByteArray masterCookExport()
{
    QByteArray recipe = "                     *  Exported from  MasterCook  *\r\n\r\n                         Lentil Stew\r\n\r\n"
                        "Recipe By     : Ann\r\nServing Size  : 4    Preparation Time :1:15\r\n"
                        "Categories    : Soups                            Winter\r\n\r\n"
                        "  Amount  Measure       Ingredient -- Preparation Method\r\n"
                        "--------  ------------  --------------------------------\r\n";
    // The lines follow the column widths of the dashed header above, with a mixed number as the
    // amount and the preparation after a double dash.
    for (int k = 0; k < 10; ++k)
        recipe += "   1 1/2  cups          Red lentils -- rinsed and drained\r\n";
    recipe += "\r\n";
    for (int k = 0; k < 5; ++k)
        recipe += "Simmer the lentils with the onion until soft, then season and serve hot.\r\n\r\n";
    recipe += "                   - - - - - - - - - - - - - - - - - - \r\n\r\n";
    QByteArray text;
    while (text.size() < 20 * 1024 * 1024)
        text += recipe;
    return text;
}

// The rows need a real CSV reader: quoted fields hold commas, doubled quotes and bare line feeds,
// while the records themselves end in CRLF.
QByteArray planToEatCsv()
{
    QByteArray csv = "Title,Course,Description,Prep Time,Cook Time,Total Time,Servings,Ingredients,Directions,Tags,Photo Url\r\n";
    for (int i = 0; i < 10000; ++i) {
        // Eleven fields to match the header, with Cook Time left empty. Five line feeds in the
        // ingredients and two in the directions spread one record over eight physical lines, so
        // splitting at line ends would tear it apart.
        csv += "Recipe " + QByteArray::number(i) + ",Main Course,\"A hearty, simple dinner.\",15,,60,4,\", Sauce\n"
               "2 cups tomatoes\n1 \"\"large\"\" onion\n3 cloves garlic\n, Pasta\n400 g spaghetti\","
               "\"1. Boil the pasta.\n2. Simmer the sauce.\n3. Toss together.\",\"dinner, pasta\","
               "https://example.test/p.jpg\r\n";
    }
    return csv;
}

void BM_MealMaster50000(benchmark::State& state)
{
    readOnce(state, mealMasterArchive(), QStringLiteral("archive.mmf"));
}

void BM_MasterCook20MB(benchmark::State& state)
{
    readOnce(state, masterCookExport(), QStringLiteral("export.mxp"));
}

void BM_PlanToEat10000(benchmark::State& state)
{
    readOnce(state, planToEatCsv(), QStringLiteral("recipes.csv"));
}

} // namespace

// Recipe Keeper's ZIP of one page of 2,000 recipes and 2,000 photos, and a Living Cookbook
// document of 20 MB, closed and with every recipe's closing tag removed.
namespace {

QByteArray recipeKeeperArchive()
{
    ZipBuilder zip;
    QByteArray page = "<!DOCTYPE html><html><body>";
    for (int i = 0; i < 2000; ++i) {
        const QByteArray id = QByteArray::number(i);
        // The attributes are unquoted, and meta and img have no end tags, which HTML allows but
        // XML does not. The img path must match the entry name added below for recipe and photo to
        // meet.
        page += "<div class=recipe-details><meta content=" + id + " itemprop=recipeId><img src=images/" + id
            + "_0.jpg class=recipe-photo><h2 itemprop=name>Recipe " + id + "</h2><span itemprop=recipeCourse>Dinner</span>"
            "<meta content=Easy itemprop=recipeCategory><span itemprop=recipeYield>Serves 4</span>"
            "<meta content=PT20M itemprop=prepTime><meta content=PT1H5M itemprop=cookTime>"
            "<div class=recipe-ingredients itemprop=recipeIngredients>";
        for (int k = 0; k < 12; ++k)
            page += "<p>" + QByteArray::number(k + 1) + " cups of ingredient number " + QByteArray::number(k) + "</p>";
        page += "</div><div itemprop=recipeDirections>";
        // An empty paragraph follows each step, so sixteen paragraphs hold eight steps.
        for (int k = 0; k < 8; ++k)
            page += "<p>" + QByteArray::number(k + 1) + ". Stir the pot gently and wait a few minutes.</p><p></p>";
        page += "</div><div class=recipe-notes itemprop=recipeNotes><p>Keeps a week.</p></div></div>";
        zip.add(QStringLiteral("images/%1_0.jpg").arg(i), noise(60 * 1024, quint32(i)), {.deflate = false});
    }
    page += "</body></html>";
    zip.add(QStringLiteral("recipes.html"), page);
    return zip.bytes();
}

// With closed false only the Recipe end tags are missing, so each recipe opens inside the one
// before and the nesting grows thousands deep. The end tags of Recipes and fdx are written in both
// forms.
QByteArray livingCookbookDocument(bool closed)
{
    // The two times are written differently, one as an ISO 8601 duration and one in words.
    QByteArray recipe = "<Recipe ID=\"1\"><RecipeName>Barbecued Beef</RecipeName><Servings>8</Servings>"
                        "<PreparationTime>PT7M</PreparationTime><CookTime>1 hour 15 minutes</CookTime><Ingredients>";
    for (int k = 0; k < 12; ++k)
        recipe += "<Ingredient><IngredientQuantity>2</IngredientQuantity><IngredientUnit>cups</IngredientUnit>"
                  "<IngredientItem>flour &amp; salt</IngredientItem></Ingredient>\n";
    recipe += "</Ingredients><Procedures>";
    for (int k = 0; k < 8; ++k)
        recipe += "<ProcedureText>Stir the batter<br/>and bake.</ProcedureText>\n";
    recipe += "</Procedures><RecipeCategory>Dinner; Beef</RecipeCategory>";
    recipe += closed ? "</Recipe>\n" : "\n";
    QByteArray document = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<fdx Source=\"Living Cookbook\"><Recipes>\n";
    while (document.size() < 20 * 1024 * 1024)
        document += recipe;
    document += "</Recipes></fdx>\n";
    return document;
}

void BM_RecipeKeeperZip2000(benchmark::State& state)
{
    readOnce(state, recipeKeeperArchive(), QStringLiteral("recipes.zip"));
}

void BM_LivingCookbook20MB(benchmark::State& state)
{
    readOnce(state, livingCookbookDocument(state.range(0) == 1), QStringLiteral("book.fdx"));
}

} // namespace

BENCHMARK(BM_MealMaster50000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MasterCook20MB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlanToEat10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RecipeKeeperZip2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LivingCookbook20MB)->ArgName("closed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
