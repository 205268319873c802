/*
 * Paints a rating as a row of five star icons, followed by the count in brackets when it is above
 * zero. starFor() decides each star on its own from the rating and its position, and sizeHint()
 * reserves the same width that paintEvent() fills. Stars and count must therefore keep the same
 * gap and font in both.
 */
#include "ui/screens/community/community_star_rating.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetrics>
#include <QPainter>

namespace quillmere {

namespace {

const QString kStarFullIcon = QStringLiteral(":/icons/star.svg");
const QString kStarEmptyIcon = QStringLiteral(":/icons/star_outlined.svg");
const QColor kStarAmber(0xFF, 0xC1, 0x07);
constexpr int kStarCountGap = 4;

} // namespace

CommunityStarRating::CommunityStarRating(double rating, qint64 count, int size, QWidget* parent)
    : QWidget(parent)
    , m_rating(rating)
    , m_count(count)
    , m_size(size)
{
    setObjectName(QStringLiteral("communityStarRating"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Clicks pass through to the widget underneath, so the stars do not block a tap on it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CommunityStarRating::setRating(double rating, qint64 count)
{
    m_rating = rating;
    m_count = count;
    // The hinted width depends on the count's digits and on whether it is shown, so the layout has
    // to ask again.
    updateGeometry();
    update();
}

// Star n counts from 1. A rating of 4.4 fills stars 1 to 4 and leaves the fifth empty, as 4.4 is
// below 4.5; 4.5 would make it a half.
CommunityStarRating::Star CommunityStarRating::starFor(double rating, int n)
{
    if (rating >= n)
        return Star::full;
    if (rating >= n - 0.5)
        return Star::half;
    return Star::empty;
}

QString CommunityStarRating::countText() const
{
    return m_count > 0 ? QStringLiteral("(%1)").arg(m_count) : QString();
}

QSize CommunityStarRating::sizeHint() const
{
    // With a size of 18 the stars take 90 px and the count starts at 94.
    int width = 5 * m_size;
    if (m_count > 0)
        width += kStarCountGap + QFontMetrics(controlFont(this, {16, 400})).horizontalAdvance(countText()) + 2;
    return {width, std::max(m_size, QFontMetrics(controlFont(this, {16, 400})).height())};
}

void CommunityStarRating::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double top = (height() - m_size) / 2.0;
    const QColor empty = withOpacity(colors.inkMuted, 0.3 / 0.55);
    for (int n = 1; n <= 5; ++n) {
        const QRectF box((n - 1) * m_size, top, m_size, m_size);
        const Star star = starFor(m_rating, n);
        if (star == Star::full) {
            paintIcon(painter, this, box, kStarFullIcon, m_size, kStarAmber);
            continue;
        }
        paintIcon(painter, this, box, star == Star::half ? kStarEmptyIcon : kStarEmptyIcon, m_size, star == Star::half ? kStarAmber : empty);
        if (star == Star::half) {
            // A half star is the outline with the left half of the full icon over it. The clip
            // must be undone, or it would cut off the following stars and the count.
            painter.save();
            painter.setClipRect(QRectF(box.left(), box.top(), box.width() / 2, box.height()));
            paintIcon(painter, this, box, kStarFullIcon, m_size, kStarAmber);
            painter.restore();
        }
    }
    if (m_count > 0) {
        painter.setFont(controlFont(this, {16, 400}));
        painter.setPen(colors.inkMuted);
        painter.drawText(QRectF(5 * m_size + kStarCountGap, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, countText());
    }
}

} // namespace quillmere

#include "moc_community_star_rating.cpp"
