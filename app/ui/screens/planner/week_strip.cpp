/*
 * Lays out, paints and handles the pointer for seven equal day cells. setWeek stores the week's
 * data, and dayAt derives each cell's day from the stored start for the labels, dots, selection
 * and painting. A press records place and time, and the release passes them to finishDrag, which
 * ends in the swipe callback, in activate or in nothing. A tap doesn't move the highlight by
 * itself: activate only calls the select callback, and m_selected changes in setWeek.
 */
#include "ui/screens/planner/week_strip.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/haptics.h"
#include "providers/planner_state.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/week_strip_accessible.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "utils/locale_dates.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr double kStripDot = 5;
// Shorter moves are taps, whatever their speed.
constexpr double kStripSwipeDistance = 24;

} // namespace

WeekStrip::WeekStrip(Haptics& haptics, Actions actions, QWidget* parent)
    : QWidget(parent), m_haptics(haptics), m_actions(std::move(actions)), m_fill(kFillMs, this)
{
    setObjectName(QStringLiteral("plannerWeekStrip"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    WeekStripAccessible::install();
}

void WeekStrip::setWeek(const QDateTime& weekStart, const QDateTime& selected, QDate today,
    QMap<QDateTime, int> counts)
{
    m_weekStart = weekStart;
    m_selected = selected;
    m_today = today;
    m_counts = std::move(counts);
    // isSelected reads m_weekStart and m_selected, so both must be stored before the targets are
    // built. A selected day outside this week leaves all seven at 0.
    QList<double> fills;
    for (int i = 0; i < 7; ++i)
        fills.append(isSelected(i) ? 1.0 : 0.0);
    m_fill.setTargets(fills);
    update();
}

QSize WeekStrip::sizeHint() const
{
    return {320, kHeight};
}

QDateTime WeekStrip::dayAt(int index) const
{
    return PlannerState::addDays(m_weekStart, index);
}

QRectF WeekStrip::cellRect(int index) const
{
    const double cell = width() / 7.0;
    return {index * cell, 0, cell, double(height())};
}

QString WeekStrip::weekdayText(int index) const
{
    return formatSkeleton(dayAt(index), u"E", contextCatalogue(this)->catalogueLocale()).left(3);
}

int WeekStrip::dotCount(int index) const
{
    // The lookup needs the same instant that dayAt returns, so the counts must be keyed that way;
    // isSelected is looser and compares dates only. A day missing from the map has 0 dots, and
    // five meals give three.
    return std::clamp(m_counts.value(dayAt(index), 0), 0, kMostDots);
}

bool WeekStrip::isSelected(int index) const
{
    return dayAt(index).date() == m_selected.date();
}

QString WeekStrip::dayLabel(int index) const
{
    return formatSkeleton(dayAt(index), u"MMMMEEEEd", contextCatalogue(this)->catalogueLocale());
}

void WeekStrip::activate(int index)
{
    if (index < 0 || index > 6)
        return;
    m_haptics.perform(HapticFeedback::selectionClick);
    if (m_actions.select)
        m_actions.select(dayAt(index));
}

void WeekStrip::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont weekday = controlFont(this, {11, 600, 0.2});
    for (int i = 0; i < 7; ++i) {
        const QDate date = dayAt(i).date();
        const bool selected = isSelected(i);
        const bool today = date == m_today;
        const QRectF cell = cellRect(i).adjusted(2, 2, -2, -2);
        // The fill follows the motion's level and may be partly opaque, while the text colours
        // below switch at once with isSelected.
        if (const double fill = m_fill.level(i); fill > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(ChromeTones::of(colors).selectedFill, fill));
            painter.drawRoundedRect(cell, 8, 8);
        }
        painter.setFont(weekday);
        painter.setPen(selected ? colors.accent : colors.inkMuted);
        painter.drawText(QRectF(cell.left(), cell.top() + 4, cell.width(), 16), Qt::AlignCenter, weekdayText(i));
        painter.setFont(controlFont(this, {20, selected || today ? 700 : 500, 0, QStringLiteral("Fraunces")}));
        painter.setPen(selected ? colors.accent : today ? colors.ink : colors.inkSecondary);
        painter.drawText(QRectF(cell.left(), cell.top() + 20, cell.width(), 26), Qt::AlignCenter,
            QString::number(date.day()));
        const int dots = dotCount(i);
        QColor dot = selected ? colors.accent : colors.inkMuted;
        if (!selected)
            dot.setAlphaF(0.6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        // Dots are 5 wide with gaps of 3, so three span 3 * 5 + 2 * 3 = 21: the first starts 10.5
        // left of the cell's centre and each next one 8 further on.
        const double span = dots * kStripDot + std::max(0, dots - 1) * 3;
        for (int d = 0; d < dots; ++d)
            painter.drawEllipse(QRectF(cell.center().x() - span / 2 + d * (kStripDot + 3), cell.top() + 52, kStripDot,
                kStripDot));
    }
}

void WeekStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressAt = event->position();
    m_pressClock.start();
}

void WeekStrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressClock.isValid())
        return;
    finishDrag(m_pressAt, event->position(), std::max<qint64>(1, m_pressClock.elapsed()));
    // Makes a later release without its own press return early instead of being measured from this
    // one's point and time.
    m_pressClock.invalidate();
}

void WeekStrip::finishDrag(QPointF from, QPointF to, qint64 ms)
{
    const double dx = to.x() - from.x();
    // From 24 pixels on, a drag is never a tap. 60 pixels in 150 ms is 400 per second and changes
    // the week; the same 60 in 300 ms is 200, too slow, and does nothing.
    if (std::abs(dx) >= kStripSwipeDistance) {
        const double speed = std::abs(dx) / (double(std::max<qint64>(1, ms)) / 1000.0);
        if (speed > kFlingSpeed && m_actions.swipe)
            m_actions.swipe(dx < 0 ? 1 : -1);
        return;
    }
    if (!rect().contains(to.toPoint()))
        return;
    // The cell under the release point counts, not the one pressed. On a strip 320 wide, x = 200
    // gives 200 / 45.7 = 4.37, so cell 4.
    activate(std::clamp(int(to.x() / (width() / 7.0)), 0, 6));
}

} // namespace quillmere

#include "moc_week_strip.cpp"
