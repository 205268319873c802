/*
 * Shows a creator as an avatar with the name centred below it on at most two lines, and runs a
 * callback when clicked. The avatar is a child widget, while the name is painted by the chip
 * itself, starting 4 px under the avatar. Text layout finds the line breaks first, then each line
 * is drawn separately.
 */
#include "ui/screens/community/creator_chip.h"

#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/person_avatar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace quillmere {

namespace {

QFont chipNameFont(const QWidget* widget)
{
    return controlFont(widget, TextLook(11, 500));
}

} // namespace

CreatorChip::CreatorChip(NetworkImageCache& pictures, const QString& apiBaseUrl, FollowedCreator creator,
    std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_creator(std::move(creator)), m_onTap(std::move(onTap)),
      m_avatar(new PersonAvatar(pictures, apiBaseUrl, kAvatar, this))
{
    setFixedWidth(kWidth);
    setCursor(Qt::PointingHandCursor);
    // Read from the member, because the parameter has already been moved from.
    setAccessibleName(m_creator.name);
    m_avatar->setLetter(initialOf(m_creator.name));
    // Resolved there: a server path loads from the service, an http link loads nothing.
    m_avatar->setPicture(m_creator.avatarUrl.value_or(QString()));
    // Lets clicks on the picture reach the chip's own mouseReleaseEvent().
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_avatar->move((kWidth - kAvatar) / 2, 0);
}

QString CreatorChip::initialOf(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

QSize CreatorChip::sizeHint() const
{
    return {kWidth, 88};
}

void CreatorChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = chipNameFont(this);
    const QFontMetricsF metrics(font);
    const double lineHeight = std::ceil(metrics.height());
    const double top = kAvatar + 4;
    const QString& name = m_creator.name;
    QTextLayout layout(name, font);
    layout.beginLayout();
    QList<QPair<int, int>> ranges;
    while (ranges.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The line takes its text only once its width is set, so start and length must be read
        // after this.
        line.setLineWidth(width());
        ranges.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    painter.setFont(font);
    painter.setPen(appColors(this).ink);
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        // The space at a line break is trimmed, or it would shift the centred text.
        QString piece = name.mid(ranges[i].first, ranges[i].second).trimmed();
        // If text remains after the last line, that line is redrawn from its start to the end of
        // the name and elided. A name broken into "Maria", "Fernandez" and "Lopez" gets "Fernandez
        // Lopez" cut with an ellipsis as its second line.
        if (i == ranges.size() - 1 && ranges[i].first + ranges[i].second < name.size())
            piece = metrics.elidedText(name.mid(ranges[i].first).simplified(), Qt::ElideRight, width());
        painter.drawText(QRectF(0, top + i * lineHeight, width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, piece);
    }
}

void CreatorChip::mouseReleaseEvent(QMouseEvent* event)
{
    // An empty callback is allowed and makes the click do nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

} // namespace quillmere

#include "moc_creator_chip.cpp"
