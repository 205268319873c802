#pragma once

#include "services/community/community_records.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace quillmere {

class AuthService;
class CommunityService;
class CreatorChip;
class NetworkImageCache;

// The creators the signed-in user follows, as a heading and a row of chips that scrolls
// sideways (88 high, 12 apart). It loads once, when the screen first starts it: signed out
// nothing is asked and the list is empty. While the list is unknown or empty the rail is
// hidden and takes no space. A chip's tap gives the creator's id. Owned by the community
// screen; GUI thread.
class CreatorsYouFollowRail final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreatorsYouFollowRail)

public:
    struct Parts {
        const CommunityService& community;
        const AuthService& auth;
        NetworkImageCache& pictures;
        QString apiBaseUrl;
    };

    CreatorsYouFollowRail(Parts parts, std::function<void(const QString& creatorId)> onOpen, QWidget* parent = nullptr);

    // Loads the list the first time it is called; later calls do nothing.
    void load();
    const std::optional<QList<FollowedCreator>>& creators() const { return m_creators; }
    QList<CreatorChip*> chips() const { return m_chips; }

private:
    static QCoro::Task<void> fetch(QPointer<CreatorsYouFollowRail> self);
    void show(QList<FollowedCreator> creators);

    Parts m_parts;
    std::function<void(const QString&)> m_onOpen;
    bool m_started = false;
    std::optional<QList<FollowedCreator>> m_creators;
    QHBoxLayout* m_row = nullptr;
    QList<CreatorChip*> m_chips;
};

} // namespace quillmere
