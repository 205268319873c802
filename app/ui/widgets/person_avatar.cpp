/*
 * Shows a person as a coloured circle with a letter or an icon, and lays a child image view over
 * it when there is a picture link. The letter and icon are painted by this widget, so they remain
 * underneath whatever the child draws. The child exists only while there is a link: setPicture
 * creates it on demand, reuses it for later links and deletes it when the link is empty.
 */
#include "ui/widgets/person_avatar.h"

#include "services/community/avatar_url.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/network_image_view.h"

#include <QPainter>

namespace quillmere {

PersonAvatar::PersonAvatar(NetworkImageCache& pictures, QString apiBaseUrl, int diameter, QWidget* parent)
    : QWidget(parent), m_pictures(pictures), m_apiBaseUrl(std::move(apiBaseUrl)), m_diameter(diameter)
{
    setObjectName(QStringLiteral("personAvatar"));
    setFixedSize(diameter, diameter);
}

void PersonAvatar::setLetter(const QString& letter)
{
    m_letter = letter;
    // Setting a letter drops the icon, while setIcon keeps the letter, so the later of the two
    // calls decides what is painted.
    m_icon.clear();
    update();
}

void PersonAvatar::setIcon(const QString& icon)
{
    m_icon = icon;
    update();
}

void PersonAvatar::setPicture(const QString& value)
{
    const QString link = value.trimmed().isEmpty() ? QString() : resolveAvatarUrl(value.trimmed(), m_apiBaseUrl);
    if (link.isEmpty()) {
        delete m_picture;
        m_picture = nullptr;
        return;
    }
    if (!m_picture) {
        NetworkImageView::Options options;
        options.circle = true;
        options.brokenMarkOnFailure = false;
        options.decodeHeight = m_diameter * 2;
        m_picture = new NetworkImageView(m_pictures, options, this);
        m_picture->setObjectName(QStringLiteral("personAvatarPicture"));
        // Setting the geometry once is enough because the avatar's size is fixed.
        m_picture->setGeometry(rect());
        // Qt does not show a child added to an already visible parent by itself.
        m_picture->show();
    }
    m_picture->setSource(link);
}

void PersonAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    // Without a theme the app colours stand in.
    const std::optional<ThemeData> theme = themeOf(this);
    const QColor fill = theme ? theme->colorScheme.primaryContainer : colors.surfaceHigh;
    const QColor ink = theme ? theme->colorScheme.onPrimaryContainer : colors.accent;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(rect()));
    if (!m_icon.isEmpty()) {
        // A diameter of 48 gives a 26 pixel icon, 11 from the left and top.
        const int side = int(m_diameter * 0.55);
        const QPixmap glyph = AppIcons::pixmap(m_icon, side, ink, devicePixelRatioF());
        painter.drawPixmap(QRect((width() - side) / 2, (height() - side) / 2, side, side), glyph);
        return;
    }
    if (m_letter.isEmpty())
        return;
    painter.setPen(ink);
    // The size is 42 % of the diameter but at least 10: 48 gives 20, while 20 would give 8 and is
    // raised to 10.
    painter.setFont(controlFont(this, {double(std::max(10, int(m_diameter * 0.42))), 600}));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, m_letter);
}

} // namespace quillmere

#include "moc_person_avatar.cpp"
