/*
 * Fixes how ProductInfo is read from Open Food Facts and UPC item JSON and what it then offers: a
 * display name, a grade check, a product page URL and recipe data. Test JSON passes through
 * parsed, and readOff adds the Open Food Facts reader for inputs that must succeed. The
 * parameterised suites hold the rules for alternate members, ingredient splitting, member types
 * and UPC items, while the single tests cover nutriments, times and the derived output. Absent,
 * empty and wrongly typed values are kept apart throughout: an absent optional, a present empty
 * one and an error.
 */
#include <gtest/gtest.h>

#include "services/import/lookup/product_info.h"
#include "support/param_name.h"
#include "support/scoped_local_zone.h"

using namespace quillmere;
using namespace quillmere::test;

namespace product_info_test {

// Uses EXPECT because the ASSERT macros need a function that returns void. After a parse failure
// the test therefore goes on with whatever value the result holds.
Json parsed(const char* text)
{
    JsonParseResult result = parseJson(QByteArrayView(text));
    EXPECT_TRUE(result.ok()) << result.error.toStdString() << " in " << text;
    return result.value;
}

// A failed read is recorded and then replaced by a default ProductInfo, so callers can look at
// members without checking the result first. Inputs that should fail must call fromOpenFoodFacts
// themselves.
ProductInfo readOff(const char* product)
{
    ProductReadResult read = ProductInfo::fromOpenFoodFacts(parsed(product));
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    return read.product.value_or(ProductInfo{});
}

TEST(BarcodeScannerService, AnEmptyOpenFoodFactsProductHasOnlyItsDefaults)
{
    const ProductInfo product = readOff("{}");
    EXPECT_EQ(product.source, ProductSource::OpenFoodFacts);
    EXPECT_EQ(product.barcode, QString());
    // The optionals are tested for presence here, so a member that is present but empty would fail
    // this check too.
    EXPECT_FALSE(product.name || product.brand || product.category || product.imageUrl || product.nutriments
                 || product.ingredients || product.servingSize || product.novaGroup || product.nutriScore
                 || product.lastModified || product.completeness);
    EXPECT_TRUE(product.additivesTags.isEmpty());
    EXPECT_EQ(product.displayName(), u"Unknown Product"_qs);
}

TEST(BarcodeScannerService, ReadsEveryMemberOfAnOpenFoodFactsProduct)
{
    // The zone is pinned before the product is read, because the hour expected below is a local
    // one and would otherwise depend on the machine.
    const ScopedLocalZone zone("Europe/Berlin");
    // Several members are given together with their alternates, such as both names and both
    // grades, so the expectations also show that the first one wins.
    const ProductInfo product = readOff(R"({"code": "3017620422003", "product_name": "Spread",
        "product_name_en": "English", "brands": "Acme, Other", "categories": " Spreads , Sweet",
        "image_url": "https://img/p.jpg", "image_front_url": "https://img/f.jpg",
        "ingredients_text": "Sugar,   palm oil, hazelnuts (13%, roasted),",
        "serving_size": "15 g", "nova_group": 4, "nutriscore_grade": "e", "nutrition_grades": "d",
        "additives_tags": ["en:e322", "en:e322i"], "allergens_tags": ["en:milk"],
        "ingredients_analysis_tags": [], "last_modified_t": 1710000000.9, "completeness": 0.875})");
    EXPECT_EQ(product.barcode, u"3017620422003"_qs);
    EXPECT_EQ(product.name, u"Spread"_qs);
    EXPECT_EQ(product.brand, u"Acme, Other"_qs);
    // The category is the trimmed text before the first comma, whereas the brands above keep the
    // whole text.
    EXPECT_EQ(product.category, u"Spreads"_qs);
    EXPECT_EQ(product.imageUrl, u"https://img/p.jpg"_qs);
    // The split takes no account of brackets: "hazelnuts (13%, roasted)" becomes two entries. The
    // trailing comma adds none.
    EXPECT_EQ(product.ingredients, (QStringList{u"Sugar"_qs, u"palm oil"_qs, u"hazelnuts (13%"_qs, u"roasted)"_qs}));
    EXPECT_EQ(product.servingSize, u"15 g"_qs);
    EXPECT_EQ(product.novaGroup, 4);
    EXPECT_EQ(product.nutriScore, u"e"_qs);
    EXPECT_EQ(product.additivesTags, (QStringList{u"en:e322"_qs, u"en:e322i"_qs}));
    ASSERT_TRUE(product.lastModified);
    // The fraction of 1710000000.9 is cut off before the conversion to milliseconds, so the result
    // ends in 000 and not 900.
    EXPECT_EQ(product.lastModified->toMSecsSinceEpoch(), 1710000000000);
    EXPECT_EQ(product.lastModified->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(product.lastModified->time().hour(), 17); // 16:00 UTC in Berlin's winter time
    EXPECT_EQ(product.completeness, 0.875);
    EXPECT_FALSE(product.nutriments);
}

// The field name labels the case, while name_ is the product name expected from it. A std::nullopt
// expects the member to be absent, which differs from an expected empty text.
struct AlternateCase {
    const char* name;
    const char* product;
    std::optional<QString> name_;
    std::optional<QString> imageUrl;
    std::optional<QString> nutriScore;
    std::optional<QString> category;
};

class OpenFoodFactsAlternates : public ::testing::TestWithParam<AlternateCase> {};

TEST_P(OpenFoodFactsAlternates, TakeTheSecondMemberOnlyWhenTheFirstIsAbsent)
{
    const AlternateCase c = GetParam();
    const ProductInfo product = readOff(c.product);
    EXPECT_EQ(product.name, c.name_);
    EXPECT_EQ(product.imageUrl, c.imageUrl);
    EXPECT_EQ(product.nutriScore, c.nutriScore);
    EXPECT_EQ(product.category, c.category);
}

// A null first member counts as absent and lets the second one in, but an empty text counts as
// present and stays. ", Snacks" gives an empty category, because the part before the first comma
// is taken even when nothing is in it.
INSTANTIATE_TEST_SUITE_P(BarcodeScannerService, OpenFoodFactsAlternates, ::testing::Values(
    AlternateCase{"SecondMembers", R"({"product_name_en": "N", "image_front_url": "F", "nutrition_grades": "b"})",
                  u"N"_qs, u"F"_qs, u"b"_qs, std::nullopt},
    AlternateCase{"NullFirstMembers", R"({"product_name": null, "product_name_en": "N", "image_url": null,
                  "image_front_url": "F", "nutriscore_grade": null, "nutrition_grades": "b"})",
                  u"N"_qs, u"F"_qs, u"b"_qs, std::nullopt},
    AlternateCase{"EmptyFirstMembersStay", R"({"product_name": "", "product_name_en": "N", "image_url": "",
                  "image_front_url": "F", "nutriscore_grade": "", "nutrition_grades": "b", "categories": ""})",
                  u""_qs, u""_qs, u""_qs, u""_qs},
    AlternateCase{"OneCategory", R"({"categories": "Snacks"})", std::nullopt, std::nullopt, std::nullopt, u"Snacks"_qs},
    AlternateCase{"LeadingComma", R"({"categories": ", Snacks"})", std::nullopt, std::nullopt, std::nullopt, u""_qs}),
    ParamName());

// In expected, std::nullopt means that there was no ingredients text at all, and an empty list
// that there was a text without any names in it.
struct IngredientsCase {
    const char* name;
    const char* product;
    std::optional<QStringList> expected;
};

class OpenFoodFactsIngredients : public ::testing::TestWithParam<IngredientsCase> {};

TEST_P(OpenFoodFactsIngredients, SplitAtCommasTrimmedAndWithoutEmptyNames)
{
    EXPECT_EQ(readOff(GetParam().product).ingredients, GetParam().expected);
}

// The line break case writes its special characters as JSON escapes, so the doubled backslashes
// are needed in this ordinary literal. Trimming has to cover U+00A0, U+2028, U+FEFF and U+0085 as
// well as plain spaces.
INSTANTIATE_TEST_SUITE_P(BarcodeScannerService, OpenFoodFactsIngredients, ::testing::Values(
    IngredientsCase{"SpacesAfterCommasAndATrailingComma", R"({"ingredients_text": "water,    salt,sugar ,"})",
                    QStringList{u"water"_qs, u"salt"_qs, u"sugar"_qs}},
    IngredientsCase{"EmptyText", R"({"ingredients_text": ""})", QStringList{}},
    IngredientsCase{"OnlyCommas", R"({"ingredients_text": " , ,, "})", QStringList{}},
    IngredientsCase{"LineBreaksAndNoBreakSpaces", "{\"ingredients_text\": \"milk,\\n\\u00a0cocoa\\u2028, \\ufeffnuts\\u0085\"}",
                    QStringList{u"milk"_qs, u"cocoa"_qs, u"nuts"_qs}},
    IngredientsCase{"Absent", "{}", std::nullopt},
    IngredientsCase{"Null", R"({"ingredients_text": null})", std::nullopt}),
    ParamName());

struct TypeRuleCase {
    const char* name;
    const char* member;
};

class OpenFoodFactsTypeRules : public ::testing::TestWithParam<TypeRuleCase> {};

TEST_P(OpenFoodFactsTypeRules, AMemberOfTheWrongKindGivesAnErrorNamingIt)
{
    const std::string product = std::string("{") + GetParam().member + "}";
    const ProductReadResult read = ProductInfo::fromOpenFoodFacts(parsed(product.c_str()));
    EXPECT_FALSE(read.ok());
    // Takes the text between the first two quotation marks of the fragment, so "code":
    // 3017620422003 gives code. The key must therefore be the first quoted text in a case.
    const QString key = QString::fromUtf8(GetParam().member).section(u'"', 1, 1);
    EXPECT_TRUE(read.error.contains(key)) << read.error.toStdString();
}

// Each fragment is the sole member of its object, so an alternate such as product_name_en is
// checked in its own right. A nova_group of 4.0 is refused although its value is whole, and a list
// of tags is refused for one entry that is not a text.
INSTANTIATE_TEST_SUITE_P(BarcodeScannerService, OpenFoodFactsTypeRules, ::testing::Values(
    TypeRuleCase{"CodeNumber", R"("code": 3017620422003)"},
    TypeRuleCase{"IngredientsTextList", R"("ingredients_text": ["salt"])"},
    TypeRuleCase{"CategoriesList", R"("categories": ["a"])"},
    TypeRuleCase{"ProductNameNumber", R"("product_name": 1)"},
    TypeRuleCase{"ProductNameEnObject", R"("product_name_en": {})"},
    TypeRuleCase{"BrandsList", R"("brands": ["a"])"},
    TypeRuleCase{"ImageUrlBool", R"("image_url": true)"},
    TypeRuleCase{"ImageFrontUrlNumber", R"("image_front_url": 2)"},
    TypeRuleCase{"ServingSizeNumber", R"("serving_size": 15)"},
    TypeRuleCase{"NutriscoreGradeNumber", R"("nutriscore_grade": 1)"},
    TypeRuleCase{"NutritionGradesList", R"("nutrition_grades": [])"},
    TypeRuleCase{"NovaGroupReal", R"("nova_group": 4.0)"},
    TypeRuleCase{"NovaGroupText", R"("nova_group": "4")"},
    TypeRuleCase{"AdditivesTagsText", R"("additives_tags": "en:e330")"},
    TypeRuleCase{"AdditivesTagsNumberEntry", R"("additives_tags": [330])"},
    TypeRuleCase{"AllergensTagsText", R"("allergens_tags": "en:milk")"},
    TypeRuleCase{"IngredientsAnalysisTagsObject", R"("ingredients_analysis_tags": {})"},
    TypeRuleCase{"LastModifiedText", R"("last_modified_t": "1710000000")"},
    TypeRuleCase{"CompletenessText", R"("completeness": "0.5")"}),
    ParamName());

// A list, a text and a number stand for the JSON kinds that are no object, and both readers must
// turn them down.
TEST(BarcodeScannerService, AProductThatIsNoObjectIsAnError)
{
    for (const char* product : {"[]", "\"x\"", "4"}) {
        SCOPED_TRACE(product);
        EXPECT_FALSE(ProductInfo::fromOpenFoodFacts(parsed(product)).ok());
        EXPECT_FALSE(ProductInfo::fromUpcDatabase(parsed(product)).ok());
    }
}

TEST(BarcodeScannerService, NutrimentsKeepTheirEightKeysInOrderAndTheirKindOfNumber)
{
    // The fiber member is left out and salt_100g is one that the result has no key for. The list
    // must still hold its eight entries, with no value where the source gave null, a text or
    // nothing.
    const ProductInfo product = readOff(R"({"nutriments": {"energy-kcal_100g": 250, "proteins_100g": 6.3,
        "carbohydrates_100g": "57", "fat_100g": null, "sugars_100g": 56.3, "sodium_100g": 0.4,
        "saturated-fat_100g": 10.6, "salt_100g": 1.0}})");
    ASSERT_TRUE(product.nutriments);
    QStringList keys;
    for (const ProductNutriment& nutriment : *product.nutriments)
        keys.append(nutriment.key);
    EXPECT_EQ(keys, ProductInfo::nutrimentKeys());
    EXPECT_EQ(keys, (QStringList{u"calories"_qs, u"protein"_qs, u"carbs"_qs, u"fat"_qs, u"fiber"_qs,
                                 u"sugar"_qs, u"sodium"_qs, u"saturatedFat"_qs}));
    // The indexes used below are safe to read in this order because the keys were compared first:
    // 0 is calories, 1 protein, 2 carbs, 3 fat and 4 fiber.
    const QList<ProductNutriment>& values = *product.nutriments;
    EXPECT_EQ(values[0].value, Json(250));
    // Json compares numbers by value across kinds, so 250 would also equal 250.0. This line is
    // what shows that the integer stayed an integer.
    EXPECT_TRUE(values[0].value->is_number_integer());
    EXPECT_EQ(values[1].value, Json(6.3));
    EXPECT_FALSE(values[2].value) << "a text is not a number";
    EXPECT_FALSE(values[3].value);
    EXPECT_FALSE(values[4].value);
    // The source gives sodium in grams and the product holds milligrams: 0.4 becomes 400.
    EXPECT_EQ(product.nutriment(u"sodium"), 400.0);
    EXPECT_EQ(product.nutriment(u"calories"), 250.0);
    EXPECT_EQ(product.nutriment(u"fiber"), std::nullopt);
}

TEST(BarcodeScannerService, SodiumInMilligramsKeepsAWholeNumberWhole)
{
    const ProductInfo whole = readOff(R"({"nutriments": {"sodium_100g": 2}})");
    EXPECT_EQ((*whole.nutriments)[6].value, Json(2000));
    // The largest 64-bit integer times 1000 does not fit in 64 bits, so the product is expected as
    // a floating-point number of about 9.2e21 and not as a wrapped integer.
    const ProductInfo huge = readOff(R"({"nutriments": {"sodium_100g": 9223372036854775807}})");
    EXPECT_DOUBLE_EQ((*huge.nutriments)[6].value->get<double>(), 9223372036854775807.0 * 1000);
}

// Nutriments of the wrong kind are left out without an error, unlike the members in the type rule
// cases; readOff would report one. An empty object still gives a list.
TEST(BarcodeScannerService, NutrimentsThatAreNoObjectGiveNone)
{
    EXPECT_FALSE(readOff(R"({"nutriments": []})").nutriments);
    EXPECT_FALSE(readOff(R"({"nutriments": null})").nutriments);
    EXPECT_TRUE(readOff(R"({"nutriments": {}})").nutriments);
}

TEST(BarcodeScannerService, LastModifiedTakesWholeSecondsAndLeavesImpossibleTimesAbsent)
{
    EXPECT_EQ(readOff(R"({"last_modified_t": 1700000000})").lastModified->toMSecsSinceEpoch(), 1700000000000);
    // Fractions are cut towards zero: -1.5 becomes -1 second, where rounding down would give -2000
    // milliseconds.
    EXPECT_EQ(readOff(R"({"last_modified_t": -1.5})").lastModified->toMSecsSinceEpoch(), -1000);
    EXPECT_FALSE(readOff(R"({"last_modified_t": 1e300})").lastModified);
    // This number still fits in 64 bits as seconds, but not once it is multiplied by 1000 for
    // milliseconds. The 1e300 above does not fit even as seconds.
    EXPECT_FALSE(readOff(R"({"last_modified_t": -9223372036854775808})").lastModified);
}

struct UpcCase {
    const char* name;
    const char* item;
    // Compared only when ok is true; failing cases leave it empty.
    const char* barcode;
    std::optional<QString> imageUrl;
    bool ok;
};

class UpcItems : public ::testing::TestWithParam<UpcCase> {};

TEST_P(UpcItems, ReadByTheTypeRules)
{
    const UpcCase c = GetParam();
    const ProductReadResult read = ProductInfo::fromUpcDatabase(parsed(c.item));
    // Has to be an ASSERT, because the lines after it dereference read.product, which a failed
    // read need not hold.
    ASSERT_EQ(read.ok(), c.ok) << read.error.toStdString();
    if (!c.ok)
        return;
    EXPECT_EQ(read.product->source, ProductSource::UpcItemDb);
    EXPECT_EQ(read.product->barcode, QLatin1String(c.barcode));
    EXPECT_EQ(read.product->imageUrl, c.imageUrl);
}

// The upc code wins over ean, and the first image is the one taken. A number as the first image
// fails the whole item instead of moving on to the text behind it, and an empty image list simply
// leaves the picture absent.
INSTANTIATE_TEST_SUITE_P(BarcodeScannerService, UpcItems, ::testing::Values(
    UpcCase{"UpcBeforeEan", R"({"upc": "012", "ean": "0012", "images": ["a.jpg", "b.jpg"]})", "012", u"a.jpg"_qs, true},
    UpcCase{"EanWhenNoUpc", R"({"ean": "0012", "images": []})", "0012", std::nullopt, true},
    UpcCase{"NeitherCode", R"({})", "", std::nullopt, true},
    UpcCase{"UpcNumber", R"({"upc": 12})", "", std::nullopt, false},
    UpcCase{"EanNumber", R"({"ean": 12})", "", std::nullopt, false},
    UpcCase{"TitleNumber", R"({"title": 1})", "", std::nullopt, false},
    UpcCase{"BrandList", R"({"brand": []})", "", std::nullopt, false},
    UpcCase{"CategoryObject", R"({"category": {}})", "", std::nullopt, false},
    UpcCase{"ImagesText", R"({"images": "a.jpg"})", "", std::nullopt, false},
    UpcCase{"FirstImageNumber", R"({"images": [1, "a.jpg"]})", "", std::nullopt, false}),
    ParamName());

TEST(BarcodeScannerService, AUpcItemHasNoNutritionGradesOrAdditives)
{
    const ProductReadResult read = ProductInfo::fromUpcDatabase(parsed(
        R"({"upc": "012", "title": "Beans", "brand": "Acme", "category": "Food > Beans, Canned"})"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.product->name, u"Beans"_qs);
    // A UPC category keeps its comma, while an Open Food Facts category is cut at the first one.
    EXPECT_EQ(read.product->category, u"Food > Beans, Canned"_qs);
    EXPECT_FALSE(read.product->nutriments || read.product->ingredients || read.product->novaGroup
                 || read.product->nutriScore || read.product->servingSize);
    EXPECT_TRUE(read.product->additivesTags.isEmpty());
}

TEST(BarcodeScannerService, DisplayNameJoinsBrandAndName)
{
    // Sets the two members directly, so the joining rule is tested without a reader in between.
    const auto named = [](std::optional<QString> brand, std::optional<QString> name) {
        ProductInfo product;
        product.brand = std::move(brand);
        product.name = std::move(name);
        return product.displayName();
    };
    EXPECT_EQ(named(u"Acme"_qs, u"Beans"_qs), u"Acme Beans"_qs);
    EXPECT_EQ(named(u"Acme"_qs, std::nullopt), u"Acme"_qs);
    EXPECT_EQ(named(std::nullopt, u"Beans"_qs), u"Beans"_qs);
    EXPECT_EQ(named(std::nullopt, std::nullopt), u"Unknown Product"_qs);
    // An empty brand is present, so it is joined like any other and leaves the space in front. In
    // the same way the empty name below gives an empty display name and not the fallback.
    EXPECT_EQ(named(u""_qs, u"Beans"_qs), u" Beans"_qs);
    EXPECT_EQ(named(std::nullopt, u""_qs), QString());
}

TEST(BarcodeScannerService, HasValidNutriScoreForTheFiveGradesInAnyCase)
{
    const std::pair<std::optional<QString>, bool> cases[] = {
        {u"a"_qs, true}, {u"B"_qs, true}, {u"e"_qs, true}, {u"unknown"_qs, false}, {u"f"_qs, false},
        {u""_qs, false}, {u"ab"_qs, false}, {std::nullopt, false},
    };
    for (const auto& [grade, valid] : cases) {
        SCOPED_TRACE(grade.value_or(u"(absent)"_qs).toStdString());
        ProductInfo product;
        product.nutriScore = grade;
        EXPECT_EQ(product.hasValidNutriScore(), valid);
    }
}

TEST(BarcodeScannerService, TheProductPageKeepsTheBarcodeInOneSegment)
{
    const QUrl site(u"https://world.openfoodfacts.org"_qs);
    // A slash, question mark or hash in a barcode must not end the path segment, and a percent
    // sign is itself encoded: %2e%2e becomes %252e%252e, so it cannot be read as two dots later.
    const std::pair<const char*, const char*> cases[] = {
        {"3017620422003", "/product/3017620422003"},
        {"../x", "/product/..%2Fx"},
        {"a/b", "/product/a%2Fb"},
        {"?q", "/product/%3Fq"},
        {"%2e%2e", "/product/%252e%252e"},
        {"a#b c", "/product/a%23b%20c"},
    };
    for (const auto& [barcode, path] : cases) {
        SCOPED_TRACE(barcode);
        ProductInfo product;
        product.barcode = QString::fromUtf8(barcode);
        const QUrl url = product.openFoodFactsUrl(site);
        // The fully encoded form is compared because a decoded path would show %2F as a plain
        // slash and hide the difference between one segment and two.
        EXPECT_EQ(url.path(QUrl::FullyEncoded), QLatin1String(path));
        EXPECT_EQ(url.host(), u"world.openfoodfacts.org"_qs);
        EXPECT_FALSE(url.hasQuery());
        EXPECT_FALSE(url.hasFragment());
    }
}

TEST(BarcodeScannerService, RecipeDataOfAProductWithoutNutrimentsHasNoNutrition)
{
    ProductInfo product;
    product.name = u"Beans"_qs;
    const Json data = product.toRecipeData();
    // Comparing the written bytes checks the order of the keys as well as the values. Absent
    // ingredients become an empty list, whereas an absent picture, category or nutrition becomes
    // null.
    EXPECT_EQ(writeJson(data), QByteArray(R"({"title":"Beans","description":"Scanned product","servings":"1 serving",)"
        R"("imageUrl":null,"nutritionJson":null,"ingredients":[],"category":null})"));
}

TEST(BarcodeScannerService, RecipeDataCarriesNutritionAsRealsAndOneServing)
{
    const ProductInfo product = readOff(R"({"brands": "Acme", "product_name": "Beans", "serving_size": "130 g",
        "image_url": "https://img/b.jpg", "categories": "Canned, Beans", "ingredients_text": "beans, water",
        "nutriments": {"energy-kcal_100g": 250, "proteins_100g": 6.5, "sodium_100g": 0.4}})");
    const Json data = product.toRecipeData();
    QStringList keys;
    // Walks the object in its stored order, so a change in the order of the keys fails the
    // comparison below.
    for (const auto& [key, value] : data.items())
        keys.append(QString::fromStdString(key));
    EXPECT_EQ(keys, (QStringList{u"title"_qs, u"description"_qs, u"servings"_qs, u"imageUrl"_qs,
                                 u"nutritionJson"_qs, u"ingredients"_qs, u"category"_qs}));
    EXPECT_EQ(data["title"], "Acme Beans");
    EXPECT_EQ(data["description"], "Scanned product from Acme");
    EXPECT_EQ(data["servings"], "130 g");
    EXPECT_EQ(data["imageUrl"], "https://img/b.jpg");
    EXPECT_EQ(data["ingredients"], Json::array({"beans", "water"}));
    EXPECT_EQ(data["category"], "Canned");
    // The nutrition is a text that itself holds JSON. The integer 250 is written as 250.0 and the
    // 0.4 g of sodium as 400.0, keys without a value are written as null, and the serving count
    // stays an integer.
    EXPECT_EQ(data["nutritionJson"].get<std::string>(),
              R"({"calories":250.0,"protein":6.5,"carbs":null,"fat":null,"fiber":null,"sugar":null,)"
              R"("sodium":400.0,"saturatedFat":null,"calculatedServings":1})");
    // The text is parsed again to check the kind of the numbers, which a comparison by value would
    // not tell apart.
    const JsonParseResult nutrition = parseJson(QByteArrayView(data["nutritionJson"].get_ref<const std::string&>()));
    ASSERT_TRUE(nutrition.ok());
    EXPECT_TRUE(nutrition.value["calories"].is_number_float());
    EXPECT_TRUE(nutrition.value["calculatedServings"].is_number_integer());
}

} // namespace product_info_test
