/*
 * Lays out one column per day in a scrollable row and reuses those columns when the week changes.
 * fitColumns runs once at construction and again on each resize, switching between columns that
 * share the width and columns of fixed width with sideways scrolling. The lines between the
 * columns are painted on the row itself, in the gaps the layout leaves, through an event filter.
 */
#include "ui/screens/planner/week_grid_view.h"

#include "theme/theme_context.h"
#include "ui/screens/planner/day_column.h"
#include "ui/screens/planner/day_meal_list.h"
#include "ui/widgets/chrome_tones.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>


namespace quillmere {

WeekGridView::WeekGridView(AppContext& context, QList<QDateTime> days, QDate today,
    std::function<void(const QDateTime&)> onOpenDay, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("plannerWeekGrid"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroller = new QScrollArea(this);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setWidgetResizable(true);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->viewport()->setAutoFillBackground(false);
    layout->addWidget(m_scroller);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    m_row = new QWidget;
    m_row->setObjectName(QStringLiteral("plannerWeekRow"));
    m_row->installEventFilter(this);
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    // The one-pixel gap is where eventFilter paints the divider; without it the columns would
    // cover the line.
    row->setSpacing(1);
    for (const QDateTime& day : days) {
        auto* column = new DayColumn(context, day, day.date() == today, onOpenDay, m_row);
        // Ignoring the width hint keeps a column with long contents from growing wider than the
        // others; together with the equal stretch it gives equal shares.
        column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        row->addWidget(column, 1);
        m_columns.append(column);
    }
    m_scroller->setWidget(m_row);
    fitColumns();
}

void WeekGridView::setOnAdd(const std::function<void(const QDateTime&)>& onAdd)
{
    for (DayColumn* column : m_columns)
        column->meals()->setOnAdd(onAdd);
}

void WeekGridView::setWeek(const QList<QDateTime>& days, QDate today)
{
    // Stops at the shorter of the two lists: surplus days are dropped, and surplus columns keep
    // their former day.
    for (int i = 0; i < m_columns.size() && i < days.size(); ++i)
        m_columns[i]->setDay(days[i], days[i].date() == today);
    m_row->update();
}

void WeekGridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

void WeekGridView::fitColumns()
{
    const int count = int(m_columns.size());
    // Seven columns make the limit 7 * 120 = 840: at 840 they stretch, at 839 they are fixed.
    const bool stretch = width() >= count * kMinColumnWidth;
    for (DayColumn* column : m_columns) {
        column->setMinimumWidth(stretch ? 0 : kMinColumnWidth);
        column->setMaximumWidth(stretch ? QWIDGETSIZE_MAX : kMinColumnWidth);
    }
    // Counts the gaps as well, so seven columns need 840 + 6 = 846. Stretching has to clear this
    // minimum again, or the row would stay too wide.
    m_row->setMinimumWidth(stretch ? 0 : count * kMinColumnWidth + (count - 1));
    m_scroller->setHorizontalScrollBarPolicy(stretch ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

bool WeekGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_row && event->type() == QEvent::Paint) {
        QPainter painter(m_row);
        QColor line = appColors(this).ink;
        line.setAlphaF(0.09);
        // right() is the last pixel inside a column, so one more is the gap: a column from 0 to
        // 119 has its line at 120 and its neighbour starts at 121. The loop ends before the last
        // column, which has no line after it.
        for (int i = 0; i + 1 < m_columns.size(); ++i)
            painter.fillRect(QRect(m_columns[i]->geometry().right() + 1, 0, 1, m_row->height()), line);
    }
    // The paint event is passed on, not consumed, so the row still handles it after the lines are
    // drawn.
    return QWidget::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_week_grid_view.cpp"
