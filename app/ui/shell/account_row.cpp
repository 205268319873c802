/*
 * Turns the account and sync states into the texts of the sidebar's account row, and draws that
 * row. The free functions work out the name, status, initial and link; the row just stores the
 * results it is handed through its setters. The avatar circle and texts are painted by hand, while
 * the menu button and the picture are child widgets placed by geometry, without a layout.
 */
#include "ui/shell/account_row.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/community/avatar_url.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "utils/locale_dates.h"

#include <QPainter>

#include <algorithm>

namespace quillmere {

QString syncLine(const AppLocalizations& l10n, const AuthState& auth, const SyncState& sync, const QDateTime& now)
{
    // The order of the checks matters: being signed out hides a running sync, and a running sync
    // hides the age of the last one.
    if (!auth.isSignedIn())
        return l10n.sidebarSignInToSync();
    if (sync.status == SyncStatus::syncing)
        return l10n.syncing();
    if (!sync.lastSyncAt)
        return l10n.syncStatusLocal();
    // A sync time ahead of `now` counts as zero. Whole units are cut off, not rounded: 59 seconds
    // is "just now", 3599 seconds is 59 minutes, 3600 is 1 hour, and 1440 minutes gives 24 hours
    // and so the date.
    const qint64 minutes = std::max<qint64>(0, sync.lastSyncAt->secsTo(now)) / 60;
    if (minutes < 1)
        return l10n.syncStatusJustNow();
    if (minutes < 60)
        return l10n.syncStatusMinutes(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return l10n.syncStatusHours(hours);
    return l10n.lastSynced(formatSkeleton(sync.lastSyncAt->toLocalTime(), u"MMMd", l10n.catalogueLocale()));
}

QString accountName(const AppLocalizations& l10n, const AuthState& auth)
{
    if (!auth.isSignedIn())
        return l10n.signIn();
    const QString name = auth.user->displayName();
    return name.isEmpty() ? l10n.accountTitle() : name;
}

QString avatarInitial(const AuthState& auth, const QString& name)
{
    // Looks at the user's own display name, not at `name`, because `accountName` fills an empty
    // one with the account title, whose first letter must not show as an initial.
    if (!auth.isSignedIn() || auth.user->displayName().isEmpty())
        return {};
    return name.left(1).toUpper();
}

QString avatarLink(const AuthState& auth, const QString& apiBaseUrl)
{
    // A missing and an empty avatar are treated alike, so the dereference below has a value to
    // read.
    if (!auth.isSignedIn() || auth.user->avatarUrl.value_or(QString()).isEmpty())
        return {};
    return resolveAvatarUrl(*auth.user->avatarUrl, apiBaseUrl);
}

// The picture cache is kept by reference and must outlive the row. The menu button has to exist
// before `refresh` runs, as that sets its visibility and tooltip.
AccountRow::AccountRow(NetworkImageCache& pictures, std::function<void()> onOpenAccount,
    std::function<void(QWidget*)> onMenu, QWidget* parent)
    : SidebarButton(parent), m_pictures(pictures)
{
    setObjectName(QStringLiteral("account-row"));
    setFixedHeight(48);
    connect(this, &QAbstractButton::clicked, this, [onOpenAccount] { onOpenAccount(); });
    ToolbarIconButton::Options options;
    options.boxSize = 28;
    options.iconSize = 17;
    m_menuButton = new ToolbarIconButton(QStringLiteral(":/icons/more_horiz.svg"), contextCatalogue(this)->moreLabel(),
        [this, onMenu] { onMenu(m_menuButton); }, options, this);
    refresh();
}

void AccountRow::setState(const QString& name, const QString& status, const QString& initial, bool syncing)
{
    m_name = name;
    m_status = status;
    m_initial = initial;
    m_syncing = syncing;
    refresh();
}

void AccountRow::setAvatarLink(const QString& link)
{
    // Removing the widget, not just its source, matters: `paintEvent` draws the initial or icon
    // when `m_avatar` is null.
    if (link.isEmpty()) {
        delete m_avatar;
        m_avatar = nullptr;
    } else {
        if (!m_avatar) {
            NetworkImageView::Options options;
            options.circle = true;
            // Twice the circle's side of 28.
            options.decodeHeight = 56;
            options.brokenMarkOnFailure = false;
            m_avatar = new NetworkImageView(m_pictures, options, this);
            m_avatar->setGeometry(avatarRect());
            // A child made after its parent is visible stays hidden until shown.
            m_avatar->show();
        }
        m_avatar->setSource(link);
    }
    update();
}

void AccountRow::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    refresh();
}

void AccountRow::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

// Brings the child widgets, tooltip and accessible texts in line with the stored state. A change
// of selection skips it, since that affects painting alone.
void AccountRow::refresh()
{
    if (m_avatar)
        m_avatar->setGeometry(avatarRect());
    m_menuButton->setVisible(!m_collapsed);
    // A collapsed row paints no text, so the tooltip carries the name and status.
    setToolTip(m_collapsed ? m_name + QLatin1Char('\n') + m_status : QString());
    setAccessibleName(m_name);
    setAccessibleDescription(m_status);
    m_menuButton->setToolTip(contextCatalogue(this)->moreLabel());
    update();
}

QRect AccountRow::avatarRect() const
{
    const int avatarSize = 28;
    // At a height of 48 the circle starts at y = 10. Collapsed to a width of 56, for example, it
    // is centred at x = 14; otherwise x is 8.
    return m_collapsed ? QRect((width() - avatarSize) / 2, (height() - avatarSize) / 2, avatarSize, avatarSize)
                       : QRect(8, (height() - avatarSize) / 2, avatarSize, avatarSize);
}

void AccountRow::resizeEvent(QResizeEvent*)
{
    if (m_avatar)
        m_avatar->setGeometry(avatarRect());
    // The button's place depends on the row's size and not on the collapsed flag, so it is set
    // here and not in `refresh`.
    const QSize hint = m_menuButton->sizeHint();
    m_menuButton->setGeometry(width() - hint.width() - 6, (height() - hint.height()) / 2, hint.width(), hint.height());
}

void AccountRow::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintStateFill(painter, m_selected);
    const QRect avatar = avatarRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(colors.accent, 0.16));
    painter.drawEllipse(avatar);
    if (m_avatar) {
        // The picture lies over the circle; a failed one leaves the circle plain.
    } else if (m_initial.isEmpty()) {
        paintIcon(painter, this, avatar, QStringLiteral(":/icons/person_outlined.svg"), 17, colors.accent);
    } else {
        QFont initial = font();
        initial.setPixelSize(13);
        initial.setBold(true);
        painter.setFont(initial);
        painter.setPen(colors.accent);
        painter.drawText(avatar, Qt::AlignCenter, m_initial);
    }
    if (m_collapsed)
        return;

    // `right()` is the last pixel inside the rectangle: 8 + 28 - 1 = 35, so the text starts at 45.
    const int left = avatar.right() + 10;
    const int right = m_menuButton->geometry().left() - 4;
    QFont nameFont = font();
    nameFont.setPixelSize(13);
    nameFont.setWeight(QFont::DemiBold);
    painter.setFont(nameFont);
    painter.setPen(colors.ink);
    // A row too narrow for text gives a width of zero here, never a negative one.
    const QRect nameRect(left, 6, std::max(0, right - left), 18);
    painter.drawText(nameRect, Qt::AlignVCenter, QFontMetrics(nameFont).elidedText(m_name, Qt::ElideRight, nameRect.width()));
    QFont statusFont = font();
    statusFont.setPixelSize(11);
    painter.setFont(statusFont);
    int statusLeft = left;
    if (m_syncing) {
        painter.setPen(QPen(colors.accent, 1.5));
        painter.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree and run anticlockwise: the arc starts at the top
        // and covers three quarters, leaving the upper right open. The status text then moves 14
        // pixels, the 9 of the arc and a gap of 5.
        painter.drawArc(QRect(left, 29, 9, 9), 90 * 16, 270 * 16);
        statusLeft += 14;
    }
    painter.setPen(colors.inkMuted);
    const QRect statusRect(statusLeft, 25, std::max(0, right - statusLeft), 16);
    painter.drawText(statusRect, Qt::AlignVCenter,
        QFontMetrics(statusFont).elidedText(m_status, Qt::ElideRight, statusRect.width()));
}

} // namespace quillmere

#include "moc_account_row.cpp"
