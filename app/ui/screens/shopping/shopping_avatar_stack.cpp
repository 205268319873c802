/*
 * Draws a short row of overlapping member circles and fills in their pictures as these arrive.
 * setMembers() stores the list, fixes the width and starts a fetch for each shown member whose
 * address is not yet in m_images; a finished fetch puts its image there and asks for a repaint.
 * paintEvent() takes the number of circles from circleTexts() and looks the pictures up by the
 * same address that was used to fetch them.
 */
#include "ui/screens/shopping/shopping_avatar_stack.h"

#include "services/community/avatar_url.h"
#include "services/images/network_image_cache.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>

#include <cmath>

namespace quillmere {

ShoppingAvatarStack::ShoppingAvatarStack(NetworkImageCache& pictures, QString apiBaseUrl, QWidget* parent)
    : QWidget(parent), m_pictures(pictures), m_apiBaseUrl(std::move(apiBaseUrl))
{
    setObjectName(QStringLiteral("shoppingAvatarStack"));
    setFixedHeight(kCircle + 4);
}

// The "+n" circle takes a place of its own. Five members give 3 + 1 = 4 circles, 3 * 16.12 + 26 =
// 74.36, rounded up to 75 px; two members give 42.12, so 43 px.
int ShoppingAvatarStack::widthFor(int memberCount)
{
    const int shown = std::min(memberCount, kShown);
    if (shown <= 0)
        return 0;
    const int circles = memberCount > kShown ? shown + 1 : shown;
    return int(std::ceil((circles - 1) * kStep + kCircle));
}

QSize ShoppingAvatarStack::sizeHint() const
{
    return {widthFor(int(m_members.size())) + 4, kCircle + 4};
}

QString ShoppingAvatarStack::pictureAddress(const ShopMember& member) const
{
    if (member.avatarUrl.trimmed().isEmpty())
        return {};
    const QUrl url(resolveAvatarUrl(member.avatarUrl.trimmed(), m_apiBaseUrl));
    // Anything but a valid https URL with a host gives an empty address, which setMembers() does
    // not fetch and paintEvent() finds no picture for.
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty() ? url.toString() : QString();
}

QStringList ShoppingAvatarStack::circleTexts() const
{
    QStringList texts;
    for (qsizetype i = 0; i < std::min<qsizetype>(kShown, m_members.size()); ++i) {
        const QString name = m_members[i].name.trimmed();
        texts.append(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper());
    }
    if (m_members.size() > kShown)
        texts.append(QStringLiteral("+") + QString::number(m_members.size() - kShown));
    return texts;
}

void ShoppingAvatarStack::setMembers(const QList<ShopMember>& members)
{
    if (members == m_members)
        return;
    m_members = members;
    // The 4 extra pixels are the 2 px margin on each side that leaves room for the ring around the
    // circles.
    setFixedWidth(widthFor(int(m_members.size())) + 4);
    for (qsizetype i = 0; i < std::min<qsizetype>(kShown, m_members.size()); ++i) {
        const QString address = pictureAddress(m_members[i]);
        if (!address.isEmpty() && !m_images.contains(address))
            fetch(address);
    }
    update();
}

void ShoppingAvatarStack::fetch(const QString& address)
{
    // The null image marks the address as requested before the download starts. Members sharing an
    // address therefore cause one fetch, and a failed one is not tried again by this widget, as
    // the mark stays.
    m_images.insert(address, QImage());
    // The lambda captures nothing and takes parameters instead: a coroutine's parameters live in
    // its frame, whereas captures would die with this temporary lambda at the first suspension.
    [](QPointer<ShoppingAvatarStack> self, NetworkImageCache& pictures, QString address) -> QCoro::Task<void> {
        auto decoding = pictures.fetchDecoded(QUrl(address), kDecodeHeight);
        const DecodedImage decoded = co_await std::move(decoding);
        // The widget may have been destroyed during the download, which the QPointer reveals.
        if (!self || decoded.image.isNull())
            co_return;
        self->m_images.insert(address, decoded.image);
        self->update();
    }(QPointer(this), m_pictures, address);
}

void ShoppingAvatarStack::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    const QStringList texts = circleTexts();
    painter.setFont(controlFont(this, {11, 700}));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QRectF circle(2 + i * kStep, 2, kCircle, kCircle);
        painter.setPen(QPen(colors.surface, 2));
        painter.setBrush(colors.accent.lighter(i % 2 ? 130 : 110));
        painter.drawEllipse(circle);
        // The "+n" circle has index 3 and so gets no picture, even though a fourth member exists
        // at that index.
        const QImage image = i < kShown && i < m_members.size() ? m_images.value(pictureAddress(m_members[i])) : QImage();
        if (!image.isNull()) {
            QPainterPath clip;
            // Clipping 1 px inside the circle keeps the picture from covering the ring that
            // separates the overlapping neighbours.
            clip.addEllipse(circle.adjusted(1, 1, -1, -1));
            painter.save();
            painter.setClipPath(clip);
            // The picture fills the circle and its overhang is cut off: 104 x 52 becomes 52 x 26,
            // centred, with 13 px lost on the left and right.
            const QSizeF scaled = QSizeF(image.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
            painter.drawImage(QRectF(circle.center().x() - scaled.width() / 2, circle.center().y() - scaled.height() / 2,
                                  scaled.width(), scaled.height()),
                image);
            painter.restore();
            continue;
        }
        painter.setPen(colors.onAccent);
        painter.drawText(circle, Qt::AlignCenter, texts[i]);
    }
}

} // namespace quillmere

#include "moc_shopping_avatar_stack.cpp"
