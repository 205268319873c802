/*
 * Offers sign-out and account deletion as two rows of one card. Sign-out calls the auth notifier
 * and leaves the page directly; deletion goes through the confirmation dialog first, then awaits
 * the notifier and leaves only on success. Both use leavePage() to go back.
 */
#include "ui/screens/account/danger_zone_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/auth_notifier.h"
#include "router/navigator_scope.h"
#include "ui/screens/account/card_section.h"
#include "ui/screens/account/delete_account_dialog.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/touch_row.h"

#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

DangerZoneCard::DangerZoneCard(AuthNotifier& auth, QWidget* parent) : QWidget(parent), m_auth(auth)
{
    setObjectName(QStringLiteral("dangerZoneCard"));
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    m_signOut = new TouchRow({QStringLiteral(":/icons/logout.svg"), l10n->signOut(), QString()}, [this] { signOut(); });
    TouchRow::Parts remove{QStringLiteral(":/icons/delete_outlined.svg"), l10n->deleteAccount(), QString()};
    remove.destructive = true;
    m_delete = new TouchRow(remove, [this] {
        // The dialog belongs to its own sheet, so its callback holds a guarded pointer in case the
        // card goes first.
        const QPointer<DangerZoneCard> self(this);
        showDeleteAccountDialog(this, [self] {
            if (self)
                self->deleteAccount();
        });
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CardSection(l10n->dangerZoneSection(), QStringLiteral(":/icons/warning_outlined.svg"), {m_signOut, m_delete}, this));
}

// Looks the navigator up from the card's place in the widget tree at the time of the call; with no
// navigator or router the page simply stays.
void DangerZoneCard::leavePage()
{
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->back();
}

void DangerZoneCard::signOut()
{
    // Not awaited: the page leaves at once and the state follows.
    m_auth.signOut();
    // The card still exists even if the state changed during the call above, because AccountScreen
    // retires its body with a deferred delete.
    leavePage();
}

QCoro::Task<> DangerZoneCard::deleteAccount()
{
    const QPointer<DangerZoneCard> self(this);
    auto deleting = m_auth.deleteAccount();
    const bool deleted = co_await std::move(deleting);
    // If the card went while the request ran, there is neither navigation nor a toast.
    if (!self)
        co_return;
    if (deleted)
        leavePage();
    else
        AppSnackbar::info(this, contextCatalogue(this)->deleteAccountFailed());
}

} // namespace quillmere

#include "moc_danger_zone_card.cpp"
