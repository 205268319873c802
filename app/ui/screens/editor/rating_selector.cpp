/*
 * Paints a label over a row of five stars and turns a mouse release on a star into a signal. The
 * value shown changes only through setRating: a click reports what it would set, and the owner has
 * to pass that back for the stars to follow. Painting and hit testing share starRect, so they
 * cannot drift apart.
 */
#include "ui/screens/editor/rating_selector.h"

#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kLabelHeight = 20;

// Ten points, outer and inner in turn, 36 degrees apart, starting straight up. A 28 px box gives
// radii of 11.76 and about 5.3.
QPainterPath starPath(const QRectF& box)
{
    QPainterPath path;
    const QPointF centre = box.center();
    const double outer = box.width() * 0.42;
    const double inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

} // namespace

RatingSelector::RatingSelector(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ratingSelector"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void RatingSelector::setRating(int rating)
{
    // Values out of range are pulled in, 7 to 5; no signal is sent, so an owner answering
    // ratingChosen starts no loop.
    rating = std::clamp(rating, 0, 5);
    if (rating == m_rating)
        return;
    m_rating = rating;
    update();
}

QRect RatingSelector::starRect(int star) const
{
    // Cells touch without gaps: star 3 starts at x 72, y 24.
    return QRect((star - 1) * kStar, kLabelHeight + 4, kStar, kStar);
}

QSize RatingSelector::sizeHint() const
{
    return {5 * kStar, kLabelHeight + 4 + kStar};
}

void RatingSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto theme = themeOf(this);
    const QColor muted = theme ? theme->colorScheme.onSurfaceVariant : palette().color(QPalette::PlaceholderText);
    QFont font = this->font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(muted);
    painter.drawText(QRect(0, 0, width(), kLabelHeight), Qt::AlignLeft | Qt::AlignVCenter,
        contextCatalogue(this)->rating());
    const QColor amber(0xFF, 0xC1, 0x07);
    for (int star = 1; star <= 5; ++star) {
        // The drawn star is inset 4 px, but the whole 36 px cell takes the click.
        const QPainterPath path = starPath(QRectF(starRect(star)).adjusted(4, 4, -4, -4));
        if (m_rating >= star) {
            painter.fillPath(path, amber);
        } else {
            painter.setPen(QPen(muted, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    }
}

void RatingSelector::mouseReleaseEvent(QMouseEvent* event)
{
    for (int star = 1; star <= 5; ++star) {
        if (starRect(star).contains(event->position().toPoint())) {
            Q_EMIT ratingChosen(ratingForClick(star));
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace quillmere

#include "moc_rating_selector.cpp"
