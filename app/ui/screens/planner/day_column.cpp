/*
 * Paints a day's header itself and leaves the area below it to a child meal list. The header has
 * no widgets of its own: the layout's top margin, the drawing in paintEvent and the click test in
 * mouseReleaseEvent all rely on kHeaderHeight and have to agree on it. setDay stores the day for
 * the header and passes it on to the list, which watches that day's meals by itself.
 */
#include "ui/screens/planner/day_column.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/day_meal_list.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "utils/locale_dates.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

DayColumn::DayColumn(AppContext& context, QDateTime day, bool isToday, std::function<void(const QDateTime&)> onOpen,
    QWidget* parent)
    : QWidget(parent), m_day(std::move(day)), m_isToday(isToday), m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("plannerDayColumn"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kHeaderHeight, 0, 0);
    m_meals = new DayMealList(context, m_day, DayMealList::ErrorForm::icon, this);
    layout->addWidget(m_meals);
}

// The list returns early when the day is the one it has, but the header is repainted regardless,
// since isToday can change while the day stays the same.
void DayColumn::setDay(const QDateTime& day, bool isToday)
{
    m_day = day;
    m_isToday = isToday;
    m_meals->setDay(day);
    update();
}

QString DayColumn::weekdayText() const
{
    return formatSkeleton(m_day, u"EEEE", contextCatalogue(this)->catalogueLocale());
}

QString DayColumn::monthText() const
{
    return formatSkeleton(m_day, u"MMM", contextCatalogue(this)->catalogueLocale());
}

// The limit is exclusive: with a header of 64, a left release at y = 63.5 opens the day and one at
// y = 64 does not. An empty m_onOpen makes the header inert.
void DayColumn::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && event->position().y() < kHeaderHeight && m_onOpen)
        m_onOpen(m_day);
}

void DayColumn::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_isToday) {
        painter.fillRect(rect(), withOpacity(colors.accent, 0.08));
        painter.fillRect(QRectF(0, 0, width(), kHeaderHeight), withOpacity(colors.accent, 0.15));
    }
    painter.fillRect(QRectF(0, kHeaderHeight - 1, width(), 1), ChromeTones::of(colors).hairline);
    const QFont weekday = controlFont(this, {12, 600});
    painter.setFont(weekday);
    painter.setPen(m_isToday ? colors.accent : colors.inkSecondary);
    const QRectF weekdayBox(10, 8, width() - 20, 18);
    painter.drawText(weekdayBox, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(weekday).elidedText(weekdayText(), Qt::ElideRight, weekdayBox.width()));
    const QRectF number(10, 30, 28, 28);
    if (m_isToday) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        painter.drawEllipse(number);
    }
    painter.setFont(controlFont(this, {15, 700}));
    // The circle was drawn with NoPen, so a pen has to be set again here or today's number would
    // not appear.
    painter.setPen(m_isToday ? QColor(Qt::white) : colors.ink);
    painter.drawText(number, Qt::AlignCenter, QString::number(m_day.date().day()));
    const QFont month = controlFont(this, {12, 500});
    painter.setFont(month);
    painter.setPen(m_isToday ? colors.accent : colors.inkMuted);
    // QRectF::right() is x plus width, here 38, so the month starts at 44 and ends 8 px before the
    // column's edge: a column 160 px wide leaves it 108 px before it is elided.
    const QRectF monthBox(number.right() + 6, number.top(), width() - number.right() - 14, number.height());
    painter.drawText(monthBox, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(month).elidedText(monthText(), Qt::ElideRight, monthBox.width()));
}

} // namespace quillmere

#include "moc_day_column.cpp"
