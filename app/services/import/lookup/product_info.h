#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace quillmere {

// Which database a product record came from, so the product sheet credits the right one.
enum class ProductSource { OpenFoodFacts, UpcItemDb };

// One nutriment per 100 g: a JSON number as the database gave it (whole or real), or absent.
struct ProductNutriment {
    QString key;
    std::optional<Json> value;

    bool operator==(const ProductNutriment&) const = default;
};

struct ProductReadResult;

// A grocery product as Open Food Facts or the UPC item database describe it, after a barcode
// look-up. A plain value; any thread. Absent and empty differ throughout.
struct ProductInfo {
    // The eight keys of `nutriments`, in order, with their Open Food Facts members.
    static const QStringList& nutrimentKeys();

    // From an Open Food Facts product object, by its type rules: a member of the wrong kind
    // gives an error naming it, never a partial record. A nutriment that is not a number
    // counts as absent for its key; a "nutriments" member that is no object gives none.
    static ProductReadResult fromOpenFoodFacts(const Json& product);
    // From one item of the UPC item database answer.
    static ProductReadResult fromUpcDatabase(const Json& item);

    bool operator==(const ProductInfo&) const = default;

    // Brand and name, else either one, else "Unknown Product"; empty texts count as present.
    QString displayName() const;
    // A Nutri-Score grade from "a" to "e", any case.
    bool hasValidNutriScore() const;
    // The product's page on the Open Food Facts site, "/product/<barcode>", built for every
    // record, also one from the UPC database (the sheet credits `source` beside it).
    QUrl openFoodFactsUrl(const QUrl& openFoodFactsSite) const;
    // The data of a new recipe made from the product, keys in this order: "title",
    // "description", "servings", "imageUrl", "nutritionJson", "ingredients", "category"; an
    // absent value is null. "nutritionJson" is the JSON text of the eight nutriments as real
    // numbers (null where absent) and "calculatedServings" 1.
    Json toRecipeData() const;
    // A nutriment's value as a real number; none when absent.
    std::optional<double> nutriment(QStringView key) const;

    ProductSource source = ProductSource::OpenFoodFacts;
    QString barcode;
    std::optional<QString> name;
    std::optional<QString> brand;
    std::optional<QString> category;
    std::optional<QString> imageUrl;
    // The eight keys of nutrimentKeys() in order when present.
    std::optional<QList<ProductNutriment>> nutriments;
    std::optional<QStringList> ingredients;
    std::optional<QString> servingSize;
    std::optional<qint64> novaGroup;
    std::optional<QString> nutriScore;
    QStringList additivesTags;
    // Local time.
    std::optional<QDateTime> lastModified;
    std::optional<double> completeness;
};

// A record, or the error that stopped reading one. A plain value.
struct [[nodiscard]] ProductReadResult {
    std::optional<ProductInfo> product;
    QString error;

    bool ok() const { return product.has_value(); }
};

} // namespace quillmere
