#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

enum class ShareType { recipe, cookbook, shoppingList };

// Who made a share link, as the envelope names them.
struct ShareSharer {
    std::optional<QString> id;
    std::optional<QString> name;
    // Only an https address: the viewer loads it without asking, so nothing else is offered.
    std::optional<QString> avatarUrl;
};

// What GET /v1/share/<code> holds, read leniently: a member of the wrong kind counts as
// absent, so one odd field never hides the rest. A plain value.
struct ShareEnvelope {
    ShareType type = ShareType::recipe;
    bool collab = false;
    ShareSharer sharedBy;
    std::optional<QDateTime> expiresAt;
    // The shared recipe alone when "recipe" is there, else the objects of "recipes".
    QList<Json> recipes;
    std::optional<QString> cookbookName;
    // The list's "name" and "color"; its items come from the top level of the envelope.
    std::optional<QString> listName;
    std::optional<QString> listColor;
    QList<Json> items;

    bool isCollabCookbook() const { return type == ShareType::cookbook && collab; }
    // The sharer's name, or "Someone".
    QString sharerName() const;

    // None when the value is not an object.
    static std::optional<ShareEnvelope> read(const Json& value);
};

} // namespace quillmere
