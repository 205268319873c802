#pragma once

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// What one publication sends: POST /v1/community with these fields in this order, the optional
// ones only when present. `recipes` is the list of recipe maps as the caller built them; the
// tags go as one text joined by ",".
struct CommunityPublishRequest {
    QString title;
    std::optional<QString> description;
    std::optional<QString> imagePath;
    Json recipes = Json::array();
    qint64 imageCount = 0;
    qint64 totalImageBytes = 0;
    std::optional<QStringList> tags;
    QString kind = QStringLiteral("cookbook");

    Json toBody() const;
};

// What a republication sends: PUT /v1/community/{id}/recipes with "recipes", "imageCount",
// "totalImageBytes" and "imagePath" only when present, in this order.
struct CommunityRecipesReplacement {
    Json recipes = Json::array();
    qint64 imageCount = 0;
    qint64 totalImageBytes = 0;
    std::optional<QString> imagePath;

    Json toBody() const;
};

// The answer to a publication: the new id and its review status on success, else the text to
// show ("Unknown error", "Request failed", "Connection error" or the server's own).
struct CommunityPublishResult {
    bool success = false;
    QString id;
    QString status;
    QString error;
};

} // namespace quillmere
