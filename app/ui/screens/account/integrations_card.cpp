/*
 * Shows whether a Discord account is linked and carries out linking and unlinking from one row.
 * The constructor draws the checking state and starts checkStatus, the one place that changes
 * m_linked and m_checking; refresh then copies both into the row. A tap opens the sheet, whose
 * callbacks start link or unlink. These are coroutines that nobody waits for, so each holds a
 * QPointer to the card and tests it after its co_await before touching the card again.
 */
#include "ui/screens/account/integrations_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/url_launcher_client.h"
#include "services/account/auth_service.h"
#include "ui/screens/account/card_section.h"
#include "ui/screens/account/discord_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/touch_row.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

IntegrationsCard::IntegrationsCard(AuthService& auth, const UrlLauncherClient& launcher, QWidget* parent)
    : QWidget(parent), m_auth(auth), m_launcher(launcher)
{
    setObjectName(QStringLiteral("integrationsCard"));
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* trailing = new QWidget;
    auto* marks = new QHBoxLayout(trailing);
    marks->setContentsMargins(0, 0, 0, 0);
    m_linkedMark = new IconView(QStringLiteral(":/icons/check_circle.svg"), 20, [](const AppColors&) { return QColor(0xFF2E7D32); }, trailing);
    m_chevron = new IconView(QStringLiteral(":/icons/chevron_right.svg"), 20, [](const AppColors& c) { return c.inkMuted; }, trailing);
    marks->addWidget(m_linkedMark);
    marks->addWidget(m_chevron);
    m_row = new TouchRow({QStringLiteral(":/icons/forum_outlined.svg"), l10n->discord(), l10n->integrationsChecking(), trailing},
        [this] { openSheet(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CardSection(l10n->integrationsSection(), QStringLiteral(":/icons/extension_outlined.svg"), {m_row}, this));
    refresh();
    // The task starts running at once. When nobody is signed in it ends without suspending, so the
    // checking text is already replaced when the constructor returns.
    checkStatus();
}

QString IntegrationsCard::subtitle() const
{
    return m_row->subtitleLabel()->text();
}

// Decided from m_linked rather than from the icons' visibility, because isVisible() is false for
// as long as the card itself is not on screen.
QString IntegrationsCard::trailingIcon() const
{
    return m_linked ? m_linkedMark->icon() : m_chevron->icon();
}

// Checking takes precedence in the text, while the icons follow m_linked alone: during the first
// check the row shows the chevron.
void IntegrationsCard::refresh()
{
    const auto l10n = contextCatalogue(this);
    m_row->subtitleLabel()->setText(m_checking ? l10n->integrationsChecking()
            : m_linked                         ? l10n->integrationsLinkedManage()
                                               : l10n->integrationsTapToLink());
    m_row->setAccessibleDescription(m_row->subtitleLabel()->text());
    m_linkedMark->setVisible(m_linked);
    m_chevron->setVisible(!m_linked);
}

// Signed out counts as not linked and sends no request. m_checking is only ever cleared here, so a
// later check leaves the old text in place until its answer arrives.
QCoro::Task<> IntegrationsCard::checkStatus()
{
    const QPointer<IntegrationsCard> self(this);
    bool linked = false;
    if (m_auth.isSignedIn()) {
        auto asking = m_auth.discordStatus();
        linked = (co_await std::move(asking)).linked;
    }
    if (!self)
        co_return;
    m_linked = linked;
    m_checking = false;
    refresh();
}

// The sheet gets the link state as it is now and does not follow later changes. Its callbacks may
// fire after the card has gone, hence the guarded pointer.
void IntegrationsCard::openSheet()
{
    const QPointer<IntegrationsCard> self(this);
    showDiscordSheet(this, m_linked,
        [self] {
            if (self)
                self->link();
        },
        [self] {
            if (self)
                self->unlink();
        });
}

// Being signed out and getting no address end in the same message. A launch leaves m_linked as it
// is, because opening the page does not tell whether the account was linked there.
QCoro::Task<> IntegrationsCard::link()
{
    const QPointer<IntegrationsCard> self(this);
    const auto l10n = contextCatalogue(this);
    const std::optional<Secret> address = m_auth.isSignedIn() ? m_auth.discordLinkUrl() : std::nullopt;
    if (!address) {
        AppSnackbar::error(this, l10n->discordSignInFirst());
        co_return;
    }
    auto launching = m_launcher.launch(QUrl(address->reveal()));
    const UrlLaunchResult result = co_await std::move(launching);
    // A launch that only says nothing was opened shows nothing.
    if (self && result.outcome == UrlLaunchResult::Outcome::failed)
        AppSnackbar::error(this, l10n->couldNotOpenBrowser());
}

QCoro::Task<> IntegrationsCard::unlink()
{
    const QPointer<IntegrationsCard> self(this);
    const auto l10n = contextCatalogue(this);
    auto unlinking = m_auth.unlinkDiscord();
    const bool unlinked = co_await std::move(unlinking);
    if (!self)
        co_return;
    if (!unlinked) {
        AppSnackbar::error(this, l10n->discordUnlinkFailed());
        co_return;
    }
    // The check runs again quietly: the row keeps its state until the answer.
    checkStatus();
    // Shown without waiting for the check just started, so the message can appear while the row
    // still reads as linked.
    AppSnackbar::success(this, l10n->discordUnlinked());
}

} // namespace quillmere

#include "moc_integrations_card.cpp"
