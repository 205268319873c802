/*
 * Paints a column of seven day rows, each with weekday, day number and dots for its count, and
 * reports the day that is clicked. setWeek is the single entry for data: it stores the week and
 * gives m_marks new targets, whose levels paintEvent reads as the strength of fill and frame.
 * Dates are derived from the week start by row index wherever they are needed. A click changes
 * nothing here; the owner answers it with another setWeek.
 */
#include "ui/screens/planner/week_rail.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/planner_state.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "utils/locale_dates.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace quillmere {

namespace {

constexpr double kRailDot = 6;

} // namespace

WeekRail::WeekRail(std::function<void(const QDateTime&)> select, QWidget* parent)
    : QWidget(parent), m_select(std::move(select)), m_marks(kMarkMs, this)
{
    setObjectName(QStringLiteral("plannerWeekRail"));
    // Room for seven rows plus 4 pixels above and 4 below; sizeHint and rowRect count on the same
    // figures and have to change with it.
    setMinimumHeight(7 * kRowHeight + 8);
    setCursor(Qt::PointingHandCursor);
}

void WeekRail::setWeek(const QDateTime& weekStart, const QDateTime& selected, QDate today, QMap<QDateTime, int> counts)
{
    m_weekStart = weekStart;
    m_selected = selected;
    m_today = today;
    m_counts = std::move(counts);
    // Fourteen targets in a fixed order: 0 to 6 are the fills of the selected day, 7 to 13 the
    // frames of today. With row 2 selected and today in row 4, entries 2 and 11 are 1 and the rest
    // 0. paintEvent relies on this order when it reads 7 + i.
    QList<double> marks;
    for (int i = 0; i < 7; ++i)
        marks.append(isSelected(i) ? 1.0 : 0.0);
    for (int i = 0; i < 7; ++i)
        marks.append(isFramed(i) ? 1.0 : 0.0);
    m_marks.setTargets(marks);
    update();
}

QSize WeekRail::sizeHint() const
{
    return {kWidth, 7 * kRowHeight + 8};
}

QDateTime WeekRail::dayAt(int index) const
{
    return PlannerState::addDays(m_weekStart, index);
}

QRectF WeekRail::rowRect(int index) const
{
    // Rows repeat every kRowHeight but are 4 pixels shorter, which leaves a gap between
    // neighbours. The first one starts at 4.
    return {6, 4 + double(index * kRowHeight), width() - 12.0, kRowHeight - 4.0};
}

QString WeekRail::weekdayText(int index) const
{
    return formatSkeleton(dayAt(index), u"E", contextCatalogue(this)->catalogueLocale());
}

int WeekRail::dotCount(int index) const
{
    // The counts are looked up by the whole date-time, so their keys must equal what dayAt gives,
    // not just fall on the same date. A day without an entry has no dots.
    return std::clamp(m_counts.value(dayAt(index), 0), 0, kMostDots);
}

bool WeekRail::isSelected(int index) const
{
    return dayAt(index).date() == m_selected.date();
}

bool WeekRail::isFramed(int index) const
{
    // When today is also the selected day it gets the fill only, so a row never has both marks as
    // its target.
    return dayAt(index).date() == m_today && !isSelected(index);
}

void WeekRail::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont weekday = controlFont(this, {11.5, 600, 0.2});
    const QFont number = controlFont(this, {20, 600, 0, QStringLiteral("Fraunces")});
    for (int i = 0; i < 7; ++i) {
        const QRectF row = rowRect(i);
        const bool selected = isSelected(i);
        // Goes by the level and not by the selected flag, so a row that has just lost the
        // selection is still filled while its level is above 0. The text colours follow the flag
        // and change at once.
        if (const double fill = m_marks.level(i); fill > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(tones.selectedFill, fill));
            painter.drawRoundedRect(row, 10, 10);
        }
        if (const double frame = m_marks.level(7 + i); frame > 0) {
            painter.setPen(QPen(withOpacity(tones.hairline, frame), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(row.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        }
        painter.setFont(weekday);
        painter.setPen(selected ? colors.accent : colors.inkMuted);
        // The width ends the text 46 pixels short of the row's right edge, the side where the dots
        // sit.
        painter.drawText(QRectF(row.left() + 14, row.top() + 5, row.width() - 60, 16), Qt::AlignLeft | Qt::AlignVCenter,
            weekdayText(i));
        painter.setFont(number);
        painter.setPen(selected ? colors.accent : colors.ink);
        painter.drawText(QRectF(row.left() + 14, row.top() + 20, row.width() - 60, 28), Qt::AlignLeft | Qt::AlignVCenter,
            QString::number(dayAt(i).date().day()));
        const int dots = dotCount(i);
        QColor dot = selected ? colors.accent : colors.inkMuted;
        if (!selected)
            dot.setAlphaF(0.6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        for (int d = 0; d < dots; ++d)
            painter.drawEllipse(QRectF(row.right() - 14 - (dots - d) * (kRailDot + 4) + 4, row.center().y() - kRailDot / 2,
                kRailDot, kRailDot));
    }
}

void WeekRail::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < 7; ++i) {
        // A click in the gap between two rows hits none and is dropped. The day already selected
        // is reported like the others.
        if (rowRect(i).contains(event->position())) {
            if (m_select)
                m_select(dayAt(i));
            return;
        }
    }
}

} // namespace quillmere

#include "moc_week_rail.cpp"
