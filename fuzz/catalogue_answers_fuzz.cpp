// Fuzz target of the catalogue readers: the same bytes as an Open Food Facts product, a UPC item,
// an Open Library and a Google Books answer, and as an ISBN to normalise. None may crash, and a
// normalised ISBN must be a fixed point of 978 or 979 and ten digits.
#include "services/import/lookup/isbn_lookup_service.h"
#include "services/import/lookup/product_info.h"

#include <QString>
#include <QUrl>

#include <cstddef>
#include <cstdint>

namespace {

void exercise(const quillmere::ProductReadResult& read)
{
    if (!read.product)
        return;
    const quillmere::ProductInfo& product = *read.product;
    (void)product.displayName();
    (void)product.hasValidNutriScore();
    (void)product.openFoodFactsUrl(QUrl(QStringLiteral("https://world.openfoodfacts.org")));
    (void)quillmere::writeJson(product.toRecipeData());
}

void exercise(const std::optional<quillmere::BookInfo>& book)
{
    if (!book)
        return;
    if (book->title.isEmpty())
        __builtin_trap();
    (void)quillmere::IsbnLookupService::isbnFromDescription(book->cookbookDescription());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using quillmere::IsbnLookupService;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const quillmere::JsonParseResult parsed = quillmere::parseJson(bytes);
    if (parsed.ok()) {
        exercise(quillmere::ProductInfo::fromOpenFoodFacts(parsed.value));
        exercise(quillmere::ProductInfo::fromUpcDatabase(parsed.value));
        if (parsed.value.is_object()) {
            for (const auto& [key, value] : parsed.value.items()) {
                exercise(quillmere::ProductInfo::fromOpenFoodFacts(value));
                exercise(quillmere::ProductInfo::fromUpcDatabase(value));
            }
        }
    }
    const QString isbn13 = QStringLiteral("9780306406157");
    exercise(IsbnLookupService::readOpenLibraryAnswer(bytes, isbn13));
    exercise(IsbnLookupService::readGoogleBooksAnswer(bytes, isbn13));

    const QString text = QString::fromUtf8(bytes);
    if (const std::optional<QString> normalized = IsbnLookupService::normalize(text)) {
        if (normalized->size() != 13 || !(normalized->startsWith(u"978") || normalized->startsWith(u"979"))
            || IsbnLookupService::normalize(*normalized) != normalized)
            __builtin_trap();
    }
    return 0;
}
