#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quillmere {

class CommunityService;

// The signed-in user's community figures on the More page: downloads summed over their
// publications, and their followers and following. A plain value.
struct CommunityFigures {
    qint64 downloads = 0;
    qint64 followers = 0;
    qint64 following = 0;

    bool operator==(const CommunityFigures&) const = default;
};

// Asks for the user's publications, then their creator profile, one after the other. None,
// so the figures shown before stay, for an empty user id, and for a user with no
// publications whose profile is missing or has no followers.
QCoro::Task<std::optional<CommunityFigures>> loadCommunityFigures(const CommunityService& community, QString userId);

} // namespace quillmere
