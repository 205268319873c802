/*
 * Builds one row of a share list and turns clicks on it into calls to two callbacks its owner
 * supplies. The constructor lays out the avatar, name, permission chip and revoke button from a
 * copy of the share. The row never edits that copy: a picked option goes out through the callback,
 * and the chip keeps its old label until the owner builds a new row. The owner also switches the
 * row between busy and idle.
 */
#include "ui/widgets/resource_share_sheet/existing_share_tile.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/person_avatar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace quillmere {

namespace {

constexpr int kShareAvatarRadius = 18;
constexpr int kShareMenuEntry = 48;

} // namespace

// Falls through name, e-mail and a localized fallback. An empty string counts as missing, so a
// share with an empty name and the e-mail "ann@host" is titled "ann@host".
QString ExistingShareTile::titleFor(const FamilyShareInfo& share, const AppLocalizations& l10n)
{
    if (share.sharedWithName && !share.sharedWithName->isEmpty())
        return *share.sharedWithName;
    if (share.sharedWithEmail && !share.sharedWithEmail->isEmpty())
        return *share.sharedWithEmail;
    return l10n.shareUnknownMember();
}

// Looks at the name alone, not at the e-mail the title may fall back on: "ann" gives "A", while a
// share titled by its e-mail gives "?".
QString ExistingShareTile::letterFor(const FamilyShareInfo& share)
{
    const QString name = share.sharedWithName.value_or(QString());
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

// The options and actions are moved into the members before the body runs, so the body and later
// clicks must read m_options and m_actions; the parameters are already emptied.
ExistingShareTile::ExistingShareTile(const FamilyShareInfo& share, QList<SharePermissionOption> options, Actions actions,
    NetworkImageCache& pictures, const QString& apiBaseUrl, QWidget* parent)
    : QWidget(parent), m_share(share), m_options(std::move(options)), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("existingShareTile"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);
    m_avatar = new PersonAvatar(pictures, apiBaseUrl, kShareAvatarRadius * 2, this);
    m_avatar->setLetter(letterFor(share));
    m_avatar->setPicture(share.sharedWithAvatarUrl.value_or(QString()));
    row->addWidget(m_avatar);
    m_title = new QLabel(titleFor(share, *l10n), this);
    m_title->setObjectName(QStringLiteral("existingShareName"));
    // The name comes from another person's account, so it is shown literally and markup in it is
    // not rendered.
    m_title->setTextFormat(Qt::PlainText);
    // The Ignored policy drops the text's own width from the layout. With the stretch of 1 below,
    // the name takes what the avatar, chip and button leave, and a long one cannot widen the
    // sheet.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setStyleSheet(QStringLiteral("font-weight: 600; color: %1;").arg(colors.ink.name(QColor::HexArgb)));
    row->addWidget(m_title, 1);
    m_chip = new QPushButton(SharePermissionOptions::optionFor(m_options, share.permission).label, this);
    m_chip->setObjectName(QStringLiteral("existingSharePermission"));
    m_chip->setIcon(AppIcons::icon(QStringLiteral(":/icons/arrow_drop_down.svg"), colors.accent, 18));
    // Reversing the direction puts the arrow icon after the label instead of before it.
    m_chip->setLayoutDirection(Qt::RightToLeft);
    m_chip->setCursor(Qt::PointingHandCursor);
    m_chip->setStyleSheet(QStringLiteral("#existingSharePermission { background: %1; color: %2; border: none; border-radius: 14px;"
                                         " padding: 4px 8px 4px 12px; min-height: 20px; font-size: 12px; font-weight: 600; }"
                                         " #existingSharePermission:disabled { color: %3; }")
            .arg(color::withOpacity(colors.accent, 0.12).name(QColor::HexArgb), colors.accent.name(QColor::HexArgb),
                colors.inkMuted.name(QColor::HexArgb)));
    connect(m_chip, &QPushButton::clicked, this, [this] { openMenu(); });
    row->addWidget(m_chip);
    m_revoke = new QToolButton(this);
    m_revoke->setObjectName(QStringLiteral("existingShareRevoke"));
    m_revoke->setIcon(AppIcons::icon(QStringLiteral(":/icons/remove.svg"), colors.error, 22));
    m_revoke->setIconSize({22, 22});
    m_revoke->setAutoRaise(true);
    m_revoke->setCursor(Qt::PointingHandCursor);
    m_revoke->setToolTip(l10n->shareRevoke());
    m_revoke->setAccessibleName(l10n->shareRevoke());
    connect(m_revoke, &QToolButton::clicked, this, [this] {
        // An empty std::function throws when called, so an owner may leave the callback unset and
        // the click then does nothing.
        if (m_actions.revoke)
            m_actions.revoke();
    });
    row->addWidget(m_revoke);
}

// Disables both controls together, so that a permission change and a revoke of the same share
// cannot be started side by side from this row.
void ExistingShareTile::setBusy(bool busy)
{
    m_chip->setEnabled(!busy);
    m_revoke->setEnabled(!busy);
}

AppContextMenu* ExistingShareTile::openMenu()
{
    // The method is public and can be called without a click, so the busy state has to be checked
    // here as well.
    if (!m_chip->isEnabled())
        return nullptr;
    // Uses the same lookup as the chip's label, so the ticked entry is the option the chip shows.
    const QString current = SharePermissionOptions::optionFor(m_options, m_share.permission).value;
    const QPointer<ExistingShareTile> self(this);
    std::vector<ContextMenuItem> items;
    for (const SharePermissionOption& option : std::as_const(m_options)) {
        ContextMenuItem item;
        item.label = option.label;
        item.checked = option.value == current;
        // The menu may still be open when the sheet rebuilds its body and deletes this row, hence
        // the guarded pointer and the value held by copy. Picking the ticked entry calls back too.
        item.action = [self, value = option.value] {
            if (self && self->m_actions.permissionChanged)
                self->m_actions.permissionChanged(value);
        };
        items.push_back(std::move(item));
    }
    ContextMenuStyle style;
    style.entryHeight = kShareMenuEntry;
    return showAnchoredMenu(m_chip, items, style, 4);
}

} // namespace quillmere

#include "moc_existing_share_tile.cpp"
