#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "services/community/community_records.h"

namespace quillmere {

// One suggestion of the craving search: a summary of a library recipe or of a community feed
// recipe, with a preview of its first ingredients and steps. A plain value.
struct CravingResult {
    QString id;
    QString title;
    std::optional<QString> description;
    std::optional<QString> imagePath;
    std::optional<QString> servings;
    std::optional<qint64> prepTimeMinutes;
    std::optional<qint64> cookTimeMinutes;
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
    bool isLocal = true;
    // The publication a community recipe belongs to.
    std::optional<QString> communityCookbookId;
    // At most 4 lines of "amount unit name" and at most 2 step texts.
    QStringList ingredientPreview;
    int ingredientCount = 0;
    QStringList stepPreview;
    int stepCount = 0;
    std::optional<CommunityRecipeFeedItem> communityRecipe;

    bool operator==(const CravingResult&) const = default;
};

} // namespace quillmere
