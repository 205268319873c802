/*
 * Paints a tinted circle with a letter and lays child widgets over it: the picture at the bottom,
 * then the progress ring, then the camera badge. The letter is painted by the button itself, so it
 * lies beneath all of them, and showsLetter decides at each paint whether it is drawn. setPicture,
 * setLetter and setBusy may come in any order, since each one updates its part and asks for a
 * repaint.
 */
#include "ui/screens/account/profile_avatar.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/progress_ring.h"

#include <QPainter>

namespace quillmere {

namespace {

constexpr int kBadge = 30;

QRect circleRect()
{
    return QRect(0, 0, ProfileAvatar::kSize, ProfileAvatar::kSize);
}

} // namespace

ProfileAvatar::ProfileAvatar(NetworkImageCache& pictures, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent), m_pictures(pictures)
{
    setObjectName(QStringLiteral("profileAvatar"));
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    m_ring = new ProgressRing(32, [](const AppColors& c) { return c.accent; }, this);
    m_ring->move((kSize - m_ring->width()) / 2, (kSize - m_ring->height()) / 2);
    m_ring->hide();
    auto* badge = new IconView(QStringLiteral(":/icons/photo_camera.svg"), 16, [](const AppColors& c) { return c.onAccent; }, this);
    badge->setObjectName(QStringLiteral("profileAvatarBadge"));
    badge->setFixedSize(kBadge, kBadge);
    // A plain QWidget subclass draws a style sheet's background only with this attribute. The
    // radius of half the side, 15 of 30, makes the badge a circle.
    badge->setAttribute(Qt::WA_StyledBackground);
    badge->setStyleSheet(QStringLiteral("#profileAvatarBadge { background: %1; border-radius: %2px; border: 2px solid %3; }")
                             .arg(appColors(parent ? parent : this).accent.name(), QString::number(kBadge / 2),
                                 appColors(parent ? parent : this).canvas.name()));
    // Puts the badge in the bottom right corner, at 96 - 30 = 66 both ways.
    badge->move(kSize - kBadge, kSize - kBadge);
}

// The view is made at the first link and reused for later ones. An empty link deletes it, which
// brings the letter back. The same link again does not set the source a second time.
void ProfileAvatar::setPicture(const QString& link)
{
    if (link.isEmpty()) {
        delete m_picture;
        m_picture = nullptr;
    } else {
        if (!m_picture) {
            NetworkImageView::Options options;
            options.circle = true;
            options.decodeHeight = kSize * 2;
            // With no broken mark drawn, a failed picture leaves the letter beneath it in view.
            options.brokenMarkOnFailure = false;
            m_picture = new NetworkImageView(m_pictures, options, this);
            m_picture->setGeometry(circleRect());
            m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
            // A picture that arrives while busy stays hidden until setBusy(false) shows it.
            m_picture->setVisible(!m_busy);
            m_picture->lower(); // under the ring and the badge
            // The letter depends on the picture's state, so this button must repaint whenever that
            // state changes.
            connect(m_picture, &NetworkImageView::stateChanged, this, [this] { update(); });
        }
        if (m_picture->source() != link)
            m_picture->setSource(link);
    }
    update();
}

void ProfileAvatar::setLetter(const QString& letter)
{
    m_letter = letter;
    update();
}

// Only the look changes here. The cursor does not block a tap; ProfileHeader's action returns
// early while it is busy.
void ProfileAvatar::setBusy(bool busy)
{
    m_busy = busy;
    m_ring->setVisible(busy);
    if (m_picture)
        m_picture->setVisible(!busy);
    setCursor(busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

bool ProfileAvatar::showsLetter() const
{
    return !m_busy && (!m_picture || m_picture->state() != NetworkImageView::State::Loaded);
}

void ProfileAvatar::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(colors.accent, 0.14));
    const QRectF circle(circleRect());
    painter.drawEllipse(circle);
    if (showsLetter()) {
        painter.setFont(controlFont(this, TextLook(38, 700)));
        painter.setPen(colors.accent);
        painter.drawText(circle, Qt::AlignCenter, m_letter);
    }
    if (hasFocus()) {
        painter.setPen(QPen(colors.accent, 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path, so an inset of 1 keeps the focus ring's outer
        // edge on the circle instead of clipped by the widget.
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
}

} // namespace quillmere

#include "moc_profile_avatar.cpp"
