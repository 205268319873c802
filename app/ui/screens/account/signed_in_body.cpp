/*
 * Stacks the sections of the signed-in account page in one scrolling column: profile, community
 * statistics, cloud sync, integrations and danger zone. Each section gets just the services it
 * needs from the context, except the header, which takes the whole context. After construction
 * only the header receives user changes.
 */
#include "ui/screens/account/signed_in_body.h"

#include "providers/app_context.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "ui/screens/account/cloud_sync_card.h"
#include "ui/screens/account/community_stats_section.h"
#include "ui/screens/account/danger_zone_card.h"
#include "ui/screens/account/integrations_card.h"
#include "ui/screens/account/profile_header.h"
#include "ui/widgets/centred_scroll_column.h"

#include <QVBoxLayout>

namespace quillmere {

SignedInBody::SignedInBody(AppContext& context, const AuthUser& user, QWidget* parent) : QWidget(parent), m_userId(user.id)
{
    setObjectName(QStringLiteral("accountSignedIn"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new CentredScrollColumn(600, QMargins(0, 8, 0, 40), this);
    layout->addWidget(scroll);
    QWidget* column = scroll->columnWidget();
    QVBoxLayout* list = scroll->column();
    list->setSpacing(24);
    m_header = new ProfileHeader(context, user, column);
    list->addWidget(m_header);
    // The navigator is looked up at the tap, not while the page is being built. Without one, or
    // without a router, the tap does nothing.
    m_stats = new CommunityStatsSection(context.community(), user.id, [this] {
        // On top of this page, so Back returns here.
        if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
            navigator->router->push(routeLocation(Route::Community));
    }, column);
    list->addWidget(m_stats);
    m_cloudSync = new CloudSyncCard(context.syncService(), column);
    list->addWidget(m_cloudSync);
    m_integrations = new IntegrationsCard(context.authService(), context.urlLauncher(), column);
    list->addWidget(m_integrations);
    m_dangerZone = new DangerZoneCard(context.auth(), column);
    list->addWidget(m_dangerZone);
    // Takes up the spare height, so the cards stay together at the top of a tall window.
    list->addStretch(1);
}

// The user id given to the statistics section and m_userId stay as constructed, so this suits
// changes to the same user; another account needs a new body.
void SignedInBody::setUser(const AuthUser& user)
{
    m_header->setUser(user);
}

} // namespace quillmere

#include "moc_signed_in_body.cpp"
