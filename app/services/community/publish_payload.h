#pragma once

#include "database/recipe_with_children.h"
#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// The recipe objects of one publication and what the run needs of them: the picture paths in
// the order they are met (each recipe's picture, then its step pictures) and the tags of each
// object before any cut. Keys are written in the server's order; no ids leave the device.
struct PublishPayload {
    Json recipes = Json::array();
    QStringList picturePaths;
    QList<QStringList> recipeTags;
};

// Builds the payload from the recipes in body order. A link becomes {"ingredientIndex",
// "linkedRecipeIndex", "scale"} only when its sub-recipe is one of them; a recipe without tags
// gets its course and then its category as tags (built-in names, lower-cased; an id with "_" and
// no built-in name gives none). Pure; any thread, so a large cookbook is built on a worker.
PublishPayload buildPublishPayload(const QList<RecipeWithChildren>& recipes);

// The course-then-category tags of a recipe that has none of its own.
QStringList defaultPublishTags(const std::optional<QString>& courseId, const std::optional<QString>& categoryId);

// The `limit` tags used most over the recipes, lower-cased and trimmed, ties in the order first
// met; empty texts do not count.
QStringList topPublishTags(const QList<QStringList>& recipeTags, int limit = 5);

// Each object's "tags" keeps its first `limit` entries.
void cutRecipeTags(Json& recipes, int limit = 5);

// A picture path as it is sent: the uploaded server path when the file went up; else, with
// pictures on, the path itself when it already is a server path; none otherwise.
std::optional<QString> sentPicturePath(const std::optional<QString>& path, const QHash<QString, QString>& uploaded,
    bool includeImages);

// Rewrites every recipe and step "imagePath" by sentPicturePath (JSON null for none).
void rewritePicturePaths(Json& recipes, const QHash<QString, QString>& uploaded, bool includeImages);

// The first cover, recipe or step "imagePath" of a body that is neither null nor a server
// path: what must never be sent, since it names a file of this device. None for a clean body.
std::optional<QString> firstLocalPicturePath(const Json& body);

} // namespace quillmere
