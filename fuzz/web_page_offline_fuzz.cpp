// Fuzz target of the web-link import without the network: any bytes taken as a page's answer
// must give a record with its link and a course, and the same bytes read as an oEmbed answer
// must give a record or nothing, never a crash, a hang or a sanitizer report. The first byte
// picks the platform (low three bits) and the answer's content type (next two).
#include "services/import/recipe_import_engine.h"
#include "services/import/social/oembed_reader.h"
#include "services/net/http_result.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::array<quillmere::SourcePlatform, 6> kPlatforms = {
    quillmere::SourcePlatform::Instagram, quillmere::SourcePlatform::TikTok,
    quillmere::SourcePlatform::Pinterest, quillmere::SourcePlatform::YouTube,
    quillmere::SourcePlatform::Squarespace, quillmere::SourcePlatform::Generic,
};

constexpr std::array<const char*, 4> kContentTypes = {
    "text/html; charset=utf-8",
    "text/html",
    "text/html; charset=ISO-8859-1",
    "text/html; charset=shift_jis",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const quillmere::SourcePlatform platform = kPlatforms[(data[0] & 7) % kPlatforms.size()];
    const QString link = QStringLiteral("https://www.example.com/recipes/tart");

    quillmere::HttpResult response;
    response.status = 200;
    response.headers = {{"content-type", kContentTypes[(data[0] >> 3) & 3]}};
    response.body = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    response.finalUrl = QUrl(QStringLiteral("https://www.example.com/recipes/final/"));
    const quillmere::ImportedRecipe recipe =
        quillmere::RecipeImportEngine::readFetchedPage(response, platform, link);
    if (!recipe.suggestedCourse || recipe.sourceUrl != link)
        __builtin_trap();

    const QString answer = QString::fromUtf8(response.body);
    for (const quillmere::SourcePlatform reader :
         {quillmere::SourcePlatform::TikTok, quillmere::SourcePlatform::Pinterest}) {
        const std::optional<quillmere::ImportedRecipe> pin =
            quillmere::OEmbedReader::readAnswer(answer, link, reader);
        if (pin && !pin->sourceUrl)
            __builtin_trap();
    }
    return 0;
}
