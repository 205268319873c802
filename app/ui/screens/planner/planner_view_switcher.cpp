/*
 * Draws a pill-shaped control with three equal segments and turns a left click into a picked mode.
 * Painting and hit testing both go through segmentRect, so what is drawn and what reacts to the
 * mouse stay the same area. A click only calls the callback; the highlight moves when the owner
 * answers with setMode, which in turn calls nothing back.
 */
#include "ui/screens/planner/planner_view_switcher.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quillmere {

namespace {

// segmentRect places a mode by its numeric value, so the three values must run 0, 1, 2 for the
// segments to fill the frame in this order.
constexpr PlannerViewMode kSwitcherModes[] = {PlannerViewMode::month, PlannerViewMode::week, PlannerViewMode::day};
constexpr int kSwitcherHeight = 34;

} // namespace

PlannerViewSwitcher::PlannerViewSwitcher(PlannerViewMode mode, std::function<void(PlannerViewMode)> onPick,
    QWidget* parent)
    : QWidget(parent), m_mode(mode), m_onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("plannerViewSwitcher"));
    setFixedHeight(kSwitcherHeight);
    setCursor(Qt::PointingHandCursor);
}

void PlannerViewSwitcher::setMode(PlannerViewMode mode)
{
    m_mode = mode;
    update();
}

QString PlannerViewSwitcher::segmentLabel(PlannerViewMode mode) const
{
    const auto l10n = contextCatalogue(this);
    switch (mode) {
    case PlannerViewMode::month: return l10n->plannerMonth();
    case PlannerViewMode::week: return l10n->plannerWeek();
    case PlannerViewMode::day: return l10n->plannerDay();
    }
    return {};
}

// The widest label sets the width of all three segments, with 28 pixels of padding shared by its
// two sides. A widest label of 41.3 gives 42 + 28 = 70, and sizeHint then asks for 3 * 70 + 2 =
// 212.
double PlannerViewSwitcher::segmentWidth() const
{
    const QFontMetricsF metrics(controlFont(this, {13, 600}));
    double widest = 0;
    for (const PlannerViewMode mode : kSwitcherModes)
        widest = std::max(widest, metrics.horizontalAdvance(segmentLabel(mode)));
    return std::ceil(widest) + 28;
}

QSize PlannerViewSwitcher::sizeHint() const
{
    return {int(3 * segmentWidth()) + 2, kSwitcherHeight};
}

QRectF PlannerViewSwitcher::segmentRect(PlannerViewMode mode) const
{
    // Divides the real width, which a layout may have made other than the hint, after taking off
    // one pixel of border at each side. At 212 wide a segment is 70 and the second starts at 71.
    const double segment = (width() - 2) / 3.0;
    return {1 + int(mode) * segment, 1, segment, height() - 2.0};
}

void PlannerViewSwitcher::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel pen on whole pixels; without it the outline would
    // blur and be clipped at the edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(ChromeTones::of(colors).hairline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, frame.height() / 2, frame.height() / 2);
    painter.setFont(controlFont(this, {13, 600}));
    for (const PlannerViewMode mode : kSwitcherModes) {
        const QRectF segment = segmentRect(mode);
        const bool selected = mode == m_mode;
        if (selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(colors.accent, 0.14));
            // At the fixed height of 34 the segment is 32 high and the inset pill 28, so the
            // radius of 14 gives it fully round ends.
            painter.drawRoundedRect(segment.adjusted(2, 2, -2, -2), (segment.height() - 4) / 2, (segment.height() - 4) / 2);
        }
        painter.setPen(selected ? colors.accent : colors.inkSecondary);
        painter.drawText(segment, Qt::AlignCenter, segmentLabel(mode));
    }
}

void PlannerViewSwitcher::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (const PlannerViewMode mode : kSwitcherModes) {
        // QRectF counts its edges as inside, so a click exactly on a shared edge goes to the first
        // segment that matches.
        if (!segmentRect(mode).contains(event->position()))
            continue;
        if (mode != m_mode && m_onPick)
            m_onPick(mode);
        return;
    }
}

} // namespace quillmere

#include "moc_planner_view_switcher.cpp"
