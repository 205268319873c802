/*
 * Draws the account button of the settings list in two looks and keeps its texts and picture in
 * step with the sign-in state. The constructor fixes the look and builds the two labels;
 * setState() then fills them and creates, redirects or deletes the picture view. Only the labels
 * are in the layout: circle, initial, icon and chevron are painted by hand, and the picture is a
 * child widget laid over the circle. Painting and picture placement share avatarRect(), so the
 * constructor's margins must agree with it.
 */
#include "ui/screens/settings/settings_account_view.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/shell/account_row.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/network_image_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

SettingsAccountView::SettingsAccountView(Look look, NetworkImageCache& pictures, QString apiBaseUrl,
    std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_look(look)
    , m_pictures(pictures)
    , m_apiBaseUrl(std::move(apiBaseUrl))
{
    setObjectName(look == Look::Card ? QStringLiteral("settingsAccountCard") : QStringLiteral("settingsAccountRow"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const bool card = look == Look::Card;
    auto* row = new QHBoxLayout(this);
    // The card sits 16 px in from the sides with 14 px inside; the row has 10 px all round.
    const int avatar = card ? 48 : 36;
    // The margins keep the labels clear of what lies outside the layout. Card text starts at 16 +
    // 14 + 48 + 14 = 92 px and stops 56 px from the right edge, before the chevron; row text
    // starts at 10 + 36 + 12 = 58 px. The avatar adds nothing to the size hint, so the height
    // follows from the texts and these margins.
    if (card)
        row->setContentsMargins(16 + 14 + avatar + 14, 4 + 14, 16 + 12 + 20 + 8, 4 + 14);
    else
        row->setContentsMargins(10 + avatar + 12, 10, 10, 10);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    m_title = new ElidedLabel({}, card ? TextLook(16, 600) : TextLook(14, 600), [](const AppColors& c) { return c.ink; }, 1, this);
    m_subtitle = new ElidedLabel({}, card ? TextLook(13, 400) : TextLook(12, 400), [](const AppColors& c) { return c.inkMuted; },
        1, this);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    // Both labels must exist before this call, as setState() writes to them unchecked.
    setState({});
}

void SettingsAccountView::setState(const AuthState& auth)
{
    const auto l10n = contextCatalogue(this);
    const bool signedIn = auth.isSignedIn();
    if (signedIn) {
        m_title->setText(auth.user->displayName());
        m_subtitle->setText(auth.user->email);
    } else {
        m_title->setText(l10n->signIn());
        m_subtitle->setText(m_look == Look::Card ? l10n->signInDescription() : l10n->sidebarSignInToSync());
    }
    setAccessibleName(m_title->text());
    // Only the card draws an initial, so the row leaves it empty. No user or an empty display name
    // gives "?", while "anna" gives "A".
    if (m_look == Look::Card) {
        const QString name = auth.user ? auth.user->displayName() : QString();
        m_initial = name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
    }
    const QString link = avatarLink(auth, m_apiBaseUrl);
    // The pointer is cleared along with the view because painting, resizing and avatarSource() all
    // read null as "no picture".
    if (link.isEmpty()) {
        delete m_avatar;
        m_avatar = nullptr;
    } else {
        if (!m_avatar) {
            NetworkImageView::Options options;
            options.circle = true;
            options.decodeHeight = m_look == Look::Card ? 96 : 72;
            options.brokenMarkOnFailure = false;
            m_avatar = new NetworkImageView(m_pictures, options, this);
            // Outside the layout nothing else places the view, and a child added to a parent
            // already on screen stays hidden until shown.
            m_avatar->setGeometry(avatarRect().toRect());
            m_avatar->show();
            // The card's initial depends on the load state, so a change there must repaint this
            // widget too.
            connect(m_avatar, &NetworkImageView::stateChanged, this, qOverload<>(&QWidget::update));
        }
        m_avatar->setSource(link);
    }
    update();
}

void SettingsAccountView::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QString SettingsAccountView::titleText() const
{
    return m_title->text();
}

QString SettingsAccountView::subtitleText() const
{
    return m_subtitle->text();
}

QString SettingsAccountView::avatarSource() const
{
    return m_avatar ? m_avatar->source() : QString();
}

QRectF SettingsAccountView::avatarRect() const
{
    if (m_look == Look::Card)
        return QRectF(16 + 14, (height() - 48) / 2.0, 48, 48);
    return QRectF(10, (height() - 36) / 2.0, 36, 36);
}

void SettingsAccountView::resizeEvent(QResizeEvent* event)
{
    // avatarRect() centres on the current height, so the picture has to be moved after each resize
    // to stay over the painted circle.
    PaintedButton::resizeEvent(event);
    if (m_avatar)
        m_avatar->setGeometry(avatarRect().toRect());
}

void SettingsAccountView::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = avatarRect();
    if (m_look == Look::Card) {
        // The half pixels put the 1 px outline on whole pixels, since a pen is centred on its
        // path.
        const QRectF card = QRectF(rect()).adjusted(16.5, 4.5, -16.5, -4.5);
        painter.setPen(QPen(tones.hairline, 1));
        painter.setBrush(isHovered() ? tones.hoverFill : colors.canvas);
        painter.drawRoundedRect(card, 12, 12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(colors.accent, 0.15));
        painter.drawEllipse(circle);
        // The initial stays until the picture has loaded, so loading or failure does not leave the
        // card's circle bare.
        if (!m_avatar || m_avatar->state() != NetworkImageView::State::Loaded) {
            QFont font = controlFont(this, TextLook(20, 700));
            painter.setFont(font);
            painter.setPen(colors.accent);
            painter.drawText(circle, Qt::AlignCenter, m_initial);
        }
        paintIcon(painter, this, QRectF(card.right() - 12 - 20, (height() - 20) / 2.0, 20, 20),
            QStringLiteral(":/icons/chevron_right.svg"), 20, colors.inkMuted);
    } else {
        QColor fill = Qt::transparent;
        // Selection wins over hover, so the highlighted row does not change under the pointer.
        if (m_selected)
            fill = tones.selectedFill;
        else if (isHovered())
            fill = tones.hoverFill;
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        painter.setBrush(withOpacity(colors.accent, 0.16));
        painter.drawEllipse(circle);
        if (!m_avatar)
            paintIcon(painter, this, circle, QStringLiteral(":/icons/person_outlined.svg"), 18, colors.accent);
    }
    if (hasFocus())
        paintFocusRing(painter, this, QRectF(rect()).adjusted(1, 1, -1, -1), m_look == Look::Card ? 12 : 8);
}

} // namespace quillmere

#include "moc_settings_account_view.cpp"
