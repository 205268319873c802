/*
 * Paints member avatars as ringed circles, singly or as an overlapping row with a "+N" badge for
 * those left over. paintStack() lays out the boxes and calls paintAvatar() for each, which crops
 * the picture to a circle or falls back to the member's initial. stackWidth() repeats the same
 * layout arithmetic for callers, so a change to one must be made in the other.
 */
#include "ui/screens/cookbooks/cookbook_avatar_painter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace quillmere::cookbook_avatars {

namespace {

constexpr double kRing = 2;

void paintCroppedCircle(QPainter& painter, const QRectF& inner, const QImage& picture)
{
    QPainterPath circle;
    circle.addEllipse(inner);
    painter.save();
    painter.setClipPath(circle);
    // The picture is enlarged or shrunk until it covers the circle's square, then centred: 400 by
    // 200 in a square of 20 becomes 40 by 20, and 10 pixels are cut off at each side.
    const QSizeF scaled = QSizeF(picture.size()).scaled(inner.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(inner.center().x() - scaled.width() / 2, inner.center().y() - scaled.height() / 2,
        scaled.width(), scaled.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.restore();
}

} // namespace

double stackWidth(qsizetype members)
{
    if (members <= 0)
        return 0;
    const qsizetype shown = std::min<qsizetype>(members, kStackShown);
    const qsizetype circles = shown + (members > kStackShown ? 1 : 0);
    // Each circle after the first adds one step, and the badge counts as a circle. Zero members
    // return early, as the formula would otherwise give a diameter less one step.
    return double(circles - 1) * kStackStep + kStackDiameter;
}

void paintAvatar(QPainter& painter, const QRectF& box, const CookbookMember& member, const QImage& picture,
    const AvatarLook& look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.ring);
    painter.drawEllipse(box);
    const QRectF inner = box.adjusted(kRing, kRing, -kRing, -kRing);
    painter.setBrush(look.fill);
    painter.drawEllipse(inner);
    if (!picture.isNull()) {
        paintCroppedCircle(painter, inner, picture);
    } else {
        QFont font = painter.font();
        // A box 40 high gives 16 pixels; the floor of 1 is there because QFont rejects a pixel
        // size of zero.
        font.setPixelSize(std::max(1, int(box.height() * 0.42)));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(look.initial);
        painter.drawText(box, Qt::AlignCenter, member.initial());
    }
    painter.restore();
}

void paintStack(QPainter& painter, const QPointF& topLeft, const QList<CookbookMember>& members,
    const std::function<QImage(const QString&)>& pictureOf, const AvatarLook& look)
{
    const qsizetype shown = std::min<qsizetype>(members.size(), kStackShown);
    for (qsizetype i = 0; i < shown; ++i) {
        const QRectF box(topLeft.x() + double(i) * kStackStep, topLeft.y(), kStackDiameter, kStackDiameter);
        const CookbookMember& member = members[i];
        const QString url = member.avatarUrl.value_or(QString());
        // The lookup is skipped for a member without an address, and the null image makes
        // paintAvatar() draw the initial.
        paintAvatar(painter, box, member, url.isEmpty() ? QImage() : pictureOf(url), look);
    }
    if (members.size() <= kStackShown)
        return;
    const QRectF more(topLeft.x() + double(shown) * kStackStep, topLeft.y(), kStackDiameter, kStackDiameter);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The dark fill lies over the cover itself, inside its white ring.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 153));
    painter.drawEllipse(more.adjusted(kRing, kRing, -kRing, -kRing));
    painter.setPen(QPen(Qt::white, kRing));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so an inset of half the ring keeps the stroke within the box
    // and its inner edge on the dark fill.
    painter.drawEllipse(more.adjusted(kRing / 2, kRing / 2, -kRing / 2, -kRing / 2));
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // With two members more than kStackShown, the badge reads "+2".
    painter.drawText(more, Qt::AlignCenter, QStringLiteral("+%1").arg(members.size() - shown));
    painter.restore();
}

} // namespace quillmere::cookbook_avatars
