/*
 * Converts one product object from either database into a `ProductInfo`, and derives from that
 * record its display name, page link and recipe data. Both `from...` functions read through a
 * `StrictJsonReader`, which remembers the first violation and then stops giving typed values, so
 * they fill the record straight through and test `failed()` once at the end. A failed read drops
 * the half-filled record and returns just the error. `kNutrimentSources` fixes the nutriment keys
 * and their order, both for reading and for `nutrimentKeys()`.
 */
#include "services/import/lookup/product_info.h"

#include "services/import/lookup/catalogue_settings.h"
#include "services/import/lookup/strict_json_reader.h"
#include "utils/js_regexp.h"
#include "utils/unicode_trim.h"

#include <cmath>
#include <limits>

namespace quillmere {

namespace {

// Seconds beyond this (some 3,000 years either side of 1970) are no record's change time and
// read as absent rather than as a date that cannot be shown.
constexpr double kLastModifiedBoundSeconds = 1e11;

struct NutrimentSource {
    const char* key;
    const char* member;
};

// Pairs the record's own key with the member it is read from. `readNutriments` adds one entry per
// row, with or without a value, so a new row or a changed order shows up in the record's list and
// in the nutrition text of `toRecipeData`.
constexpr NutrimentSource kNutrimentSources[] = {
    {"calories", "energy-kcal_100g"}, {"protein", "proteins_100g"}, {"carbs", "carbohydrates_100g"},
    {"fat", "fat_100g"}, {"fiber", "fiber_100g"}, {"sugar", "sugars_100g"},
    {"sodium", "sodium_100g"}, {"saturatedFat", "saturated-fat_100g"},
};

// An empty first text is still present and wins over the second.
std::optional<QString> firstPresent(const std::optional<QString>& first, const std::optional<QString>& second)
{
    return first ? first : second;
}

// Grams of sodium to milligrams, keeping a whole number whole while it fits.
Json toMilligrams(const Json& grams)
{
    // A whole 2 gives a whole 2000, while 0.4 gives a real number near 400. The limit,
    // 9223372036854775, is the largest value whose product with 1000 still fits; beyond it the
    // multiplication is done as a double instead of overflowing.
    if (const std::optional<qint64> whole = wholeNumberValue(grams)) {
        constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 1000;
        if (*whole >= -kLimit && *whole <= kLimit)
            return Json(*whole * 1000);
    }
    return Json(grams.get<double>() * 1000);
}

std::optional<QList<ProductNutriment>> readNutriments(const Json* nutriments)
{
    if (!nutriments || !nutriments->is_object())
        return std::nullopt;
    QList<ProductNutriment> values;
    for (const NutrimentSource& source : kNutrimentSources) {
        ProductNutriment nutriment{QString::fromLatin1(source.key), std::nullopt};
        const auto found = nutriments->find(source.member);
        if (found != nutriments->end() && found->is_number()) {
            nutriment.value = std::string_view(source.key) == "sodium" ? toMilligrams(*found) : *found;
        }
        values.append(std::move(nutriment));
    }
    return values;
}

// "Sugar, salt,, water" gives three names, as the blank part between the two commas is dropped. An
// empty text gives an empty list, an absent one gives none.
std::optional<QStringList> ingredientNames(const std::optional<QString>& text)
{
    static const JsRegExp separator(u",\\s*");
    if (!text)
        return std::nullopt;
    QStringList names;
    for (const QString& part : separator.split(*text)) {
        QString name = unicodeTrim(part);
        if (!name.isEmpty())
            names.append(std::move(name));
    }
    return names;
}

std::optional<QDateTime> changeTime(const Json* seconds)
{
    if (!seconds)
        return std::nullopt;
    // The bound is tested on the double first, because converting an infinite or out-of-range
    // double to `qint64` is undefined. Within it, the later multiplication by 1000 reaches at most
    // 1e14 and cannot overflow. Fractions are cut toward zero, so 1.9 reads as 1.
    const double whole = std::trunc(seconds->get<double>());
    if (!std::isfinite(whole) || std::abs(whole) > kLastModifiedBoundSeconds)
        return std::nullopt;
    qint64 wholeSeconds = qint64(whole);
    if (const std::optional<qint64> exact = wholeNumberValue(*seconds))
        wholeSeconds = *exact; // a double would round seconds past 2^53
    return QDateTime::fromMSecsSinceEpoch(wholeSeconds * 1000, Qt::LocalTime);
}

// Lists checked for their kind only; with `texts`, each entry must also be a text.
std::optional<QStringList> textList(StrictJsonReader& reader, std::string_view key)
{
    const Json* list = reader.list(key);
    if (!list)
        return std::nullopt;
    QStringList texts;
    for (const Json& entry : *list) {
        if (!entry.is_string()) {
            // The none returned here looks like an absent list to the caller's `value_or`; the
            // error recorded in `reader` is what refuses the record.
            reader.fail(QStringLiteral("an entry of \"%1\" is not a text").arg(QLatin1String(key.data())));
            return std::nullopt;
        }
        texts.append(fromUtf8String(entry.get_ref<const std::string&>()));
    }
    return texts;
}

} // namespace

const QStringList& ProductInfo::nutrimentKeys()
{
    static const QStringList keys = [] {
        QStringList list;
        for (const NutrimentSource& source : kNutrimentSources)
            list.append(QString::fromLatin1(source.key));
        return list;
    }();
    return keys;
}

ProductReadResult ProductInfo::fromOpenFoodFacts(const Json& product)
{
    StrictJsonReader reader(product);
    if (!product.is_object())
        return {std::nullopt, QStringLiteral("the product is not an object")};
    ProductInfo info;
    info.source = ProductSource::OpenFoodFacts;
    info.barcode = reader.text("code").value_or(QString());
    // Both texts are read before one is chosen, so a wrong kind in the second is an error even
    // when the first is there. The image and grade pairs below work the same way.
    const std::optional<QString> productName = reader.text("product_name");
    const std::optional<QString> englishName = reader.text("product_name_en");
    info.name = firstPresent(productName, englishName);
    info.brand = reader.text("brands");
    if (const std::optional<QString> categories = reader.text("categories")) {
        // Keeps the part before the first comma: "Snacks, Sweet snacks" gives "Snacks". Without a
        // comma the whole text is kept.
        const qsizetype comma = categories->indexOf(u',');
        info.category = unicodeTrim(comma < 0 ? QStringView(*categories) : QStringView(*categories).first(comma));
    }
    const std::optional<QString> imageUrl = reader.text("image_url");
    const std::optional<QString> frontImageUrl = reader.text("image_front_url");
    info.imageUrl = firstPresent(imageUrl, frontImageUrl);
    // Read with `any`, not `object`, so that a member of another kind gives no nutriments without
    // failing the record.
    info.nutriments = readNutriments(reader.any("nutriments"));
    info.ingredients = ingredientNames(reader.text("ingredients_text"));
    info.servingSize = reader.text("serving_size");
    info.novaGroup = reader.wholeNumber("nova_group");
    const std::optional<QString> nutriScoreGrade = reader.text("nutriscore_grade");
    const std::optional<QString> nutritionGrades = reader.text("nutrition_grades");
    info.nutriScore = firstPresent(nutriScoreGrade, nutritionGrades);
    info.additivesTags = textList(reader, "additives_tags").value_or(QStringList());
    // Nothing is stored from these two lists; the calls matter because a member of another kind
    // makes the reader fail, and with it the record.
    reader.list("allergens_tags");
    reader.list("ingredients_analysis_tags");
    info.lastModified = changeTime(reader.number("last_modified_t"));
    if (const Json* completeness = reader.number("completeness"))
        info.completeness = completeness->get<double>();
    if (reader.failed())
        return {std::nullopt, reader.error()};
    return {std::move(info), {}};
}

ProductReadResult ProductInfo::fromUpcDatabase(const Json& item)
{
    StrictJsonReader reader(item);
    if (!item.is_object())
        return {std::nullopt, QStringLiteral("the item is not an object")};
    ProductInfo info;
    info.source = ProductSource::UpcItemDb;
    const std::optional<QString> upc = reader.text("upc");
    const std::optional<QString> ean = reader.text("ean");
    info.barcode = firstPresent(upc, ean).value_or(QString());
    info.name = reader.text("title");
    info.brand = reader.text("brand");
    info.category = reader.text("category");
    // Only the first image is looked at, so later entries may be of any kind. An empty list leaves
    // the image absent.
    if (const Json* images = reader.list("images"); images && !images->empty()) {
        if (!images->front().is_string())
            reader.fail(QStringLiteral("the first entry of \"images\" is not a text"));
        else
            info.imageUrl = fromUtf8String(images->front().get_ref<const std::string&>());
    }
    if (reader.failed())
        return {std::nullopt, reader.error()};
    return {std::move(info), {}};
}

QString ProductInfo::displayName() const
{
    if (brand && name)
        return *brand + u' ' + *name;
    if (name)
        return *name;
    if (brand)
        return *brand;
    return QStringLiteral("Unknown Product");
}

bool ProductInfo::hasValidNutriScore() const
{
    if (!nutriScore)
        return false;
    const QString grade = nutriScore->toLower();
    // The length test comes first, so an empty grade is not indexed and a longer word such as
    // "excellent" is not taken for its first letter.
    return grade.size() == 1 && grade[0] >= u'a' && grade[0] <= u'e';
}

QUrl ProductInfo::openFoodFactsUrl(const QUrl& openFoodFactsSite) const
{
    return catalogueUrl(openFoodFactsSite, QStringLiteral("/product/") + encodedPathSegment(barcode));
}

std::optional<double> ProductInfo::nutriment(QStringView key) const
{
    if (!nutriments)
        return std::nullopt;
    for (const ProductNutriment& nutriment : *nutriments) {
        if (nutriment.key == key && nutriment.value)
            return nutriment.value->get<double>();
    }
    return std::nullopt;
}

Json ProductInfo::toRecipeData() const
{
    const auto textOrNull = [](const std::optional<QString>& text) {
        return text ? toJson(*text) : Json(nullptr);
    };
    Json data = Json::object();
    data["title"] = toJson(displayName());
    data["description"] = toJson(brand ? QStringLiteral("Scanned product from ") + *brand
                                       : QStringLiteral("Scanned product"));
    data["servings"] = toJson(servingSize.value_or(QStringLiteral("1 serving")));
    data["imageUrl"] = textOrNull(imageUrl);
    if (nutriments) {
        Json nutrition = Json::object();
        for (const ProductNutriment& entry : *nutriments) {
            nutrition[toUtf8String(entry.key)] = entry.value ? Json(entry.value->get<double>()) : Json(nullptr);
        }
        nutrition["calculatedServings"] = 1;
        // Stored as the object written out to text, not as a nested object. A nutriment without a
        // value stays in it as null, which keeps an unknown amount apart from 0.
        data["nutritionJson"] = toJson(writeJsonText(nutrition));
    } else {
        data["nutritionJson"] = nullptr;
    }
    Json ingredientList = Json::array();
    for (const QString& ingredient : ingredients.value_or(QStringList()))
        ingredientList.push_back(toJson(ingredient));
    data["ingredients"] = std::move(ingredientList);
    data["category"] = textOrNull(category);
    return data;
}

} // namespace quillmere
