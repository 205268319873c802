#pragma once

#include "models/imported_recipe.h"
#include "services/links/recipe_links.h"
#include "utils/build_settings.h"
#include "utils/json.h"

#include <QString>
#include <QStringView>
#include <QUrl>

#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class HttpClient;

// Where TikTok's and Pinterest's oEmbed endpoints are (build settings, so tests point them at
// a loopback server) and how long their answer may take. A plain value.
struct OEmbedSettings {
    static constexpr std::chrono::milliseconds kRequestLimit = std::chrono::seconds(15);

    QUrl tiktokEndpoint = QUrl(BuildSettings{}.tiktokOembedUrl);
    QUrl pinterestEndpoint = QUrl(BuildSettings{}.pinterestOembedUrl);
    std::chrono::milliseconds limit = kRequestLimit;

    static OEmbedSettings fromBuildSettings(const BuildSettings& settings);
};

// Asks the public oEmbed endpoints (https://oembed.com) of TikTok and Pinterest about a video
// or a pin and reads the caption or description they give into a recipe, so many such links
// import without fetching their heavy pages. Static operations only; requests run on the UI
// thread through the app's HttpClient, and their answers are read on a worker.
class OEmbedReader {
public:
    // Absent for other platforms, for any answer but a 200 with a JSON object, and on any
    // network failure; never fails.
    static QCoro::Task<std::optional<ImportedRecipe>> tryOEmbed(HttpClient& http, QString url,
                                                                SourcePlatform platform,
                                                                OEmbedSettings settings);

    // A decoded answer body as tryOEmbed reads it: a JSON object whose fields are text or null,
    // else absent.
    static std::optional<ImportedRecipe> readAnswer(QStringView body, const QString& url,
                                                    SourcePlatform platform);

    // Never absent: a description that holds no recipe keeps the link it names (unless it is
    // Pinterest's own) as the record's source, for the pipeline to follow.
    static ImportedRecipe parsePinterestOEmbed(const Json& answer, const QString& url,
                                               const std::optional<QString>& thumbnail);
    // TikTok puts the caption into "title"; absent when it is missing or under 30 characters.
    static std::optional<ImportedRecipe> parseTiktokOEmbed(const Json& answer, const QString& url,
                                                           const std::optional<QString>& thumbnail);
};

} // namespace quillmere
