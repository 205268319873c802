#pragma once

#include "services/account/auth_user.h"

#include <QWidget>

namespace quillmere {

class AppContext;
class CloudSyncCard;
class CommunityStatsSection;
class DangerZoneCard;
class IntegrationsCard;
class ProfileHeader;

// The account page of a signed-in user: a scrolling column at most 600 px wide with the profile
// header and the community, cloud sync, integrations and danger-zone cards. The cards keep what
// they fetched for as long as the body stays; a new user value only re-renders the header.
// Owned by the account page; GUI thread.
class SignedInBody final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignedInBody)

public:
    SignedInBody(AppContext& context, const AuthUser& user, QWidget* parent = nullptr);

    void setUser(const AuthUser& user);
    const QString& userId() const { return m_userId; }

    ProfileHeader* header() const { return m_header; }
    CommunityStatsSection* stats() const { return m_stats; }
    CloudSyncCard* cloudSync() const { return m_cloudSync; }
    IntegrationsCard* integrations() const { return m_integrations; }
    DangerZoneCard* dangerZone() const { return m_dangerZone; }

private:
    QString m_userId;
    ProfileHeader* m_header = nullptr;
    CommunityStatsSection* m_stats = nullptr;
    CloudSyncCard* m_cloudSync = nullptr;
    IntegrationsCard* m_integrations = nullptr;
    DangerZoneCard* m_dangerZone = nullptr;
};

} // namespace quillmere
