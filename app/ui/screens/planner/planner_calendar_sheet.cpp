/*
 * Builds the sheet in one pass: a handle, a title row with Today at its right end, and a month
 * calendar that takes the remaining height. Both callbacks are copied into the click handlers, and
 * either may be empty, in which case the click does nothing. The sheet neither stores the picked
 * day nor closes itself; acting on a pick is left to the callbacks.
 */
#include "ui/screens/planner/planner_calendar_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/sheet_chrome.h"

#include <QCalendarWidget>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quillmere {

PlannerCalendarSheet::PlannerCalendarSheet(QDate selected, std::function<void(QDate)> onPick,
    std::function<void()> onToday, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("plannerCalendarSheet"));
    const auto l10n = contextCatalogue(parent ? static_cast<const QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->addWidget(new SheetHandle(8, 4, this));
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(l10n->calendar(), this);
    title->setFont(controlFont(this, {17, 700}));
    titleRow->addWidget(title, 1);
    const QString todayText = l10n->today();
    // The painter runs long after the constructor returns, so it holds its own copy of the text.
    // Colours are looked up at each paint instead.
    m_today = new Clickable(
        [this, todayText](QPainter& painter, const QRect& box, bool highlighted) {
            const AppColors colors = appColors(this);
            painter.setRenderHint(QPainter::Antialiasing);
            if (highlighted) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(withOpacity(colors.accent, 0.1));
                painter.drawRoundedRect(QRectF(box), 8, 8);
            }
            painter.setFont(controlFont(this, {14, 600}));
            painter.setPen(colors.accent);
            painter.drawText(box, Qt::AlignCenter, todayText);
        },
        [onToday] {
            if (onToday)
                onToday();
        },
        todayText, this);
    m_today->setObjectName(QStringLiteral("plannerCalendarToday"));
    // Measured in the font the painter uses, then rounded up: a text 37.2 wide gives 38 + 24 = 62,
    // about 12 free on each side.
    m_today->setFixedSize(int(std::ceil(QFontMetricsF(controlFont(this, {14, 600})).horizontalAdvance(todayText))) + 24, 34);
    titleRow->addWidget(m_today);
    column->addLayout(titleRow);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setLocale(locale());
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setDateRange(firstDay(), lastDay());
    // Preselecting a day does not emit clicked, so opening the sheet never calls onPick.
    m_calendar->setSelectedDate(std::clamp(selected, firstDay(), lastDay()));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    column->addWidget(m_calendar, 1);
    // A click on a day picks it; paging months with the arrows does not.
    connect(m_calendar, &QCalendarWidget::clicked, this, [onPick](QDate day) {
        if (onPick)
            onPick(day);
    });
}

} // namespace quillmere

#include "moc_planner_calendar_sheet.cpp"
