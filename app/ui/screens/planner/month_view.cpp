/*
 * Draws a month as six weeks of day cells with meal chips and opens a day on a click. setMonth()
 * chooses the date range and subscribes to its meals, bucket() groups them by local date on every
 * change, and painting reads the groups through contentOf(). Painting and clicking share
 * cellRect() and cellDate(), so what is drawn is what is hit. setMonth() has to come first, as it
 * supplies the range and the meals that the rest works on.
 */
#include "ui/screens/planner/month_view.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "services/planner/meal_types.h"
#include "theme/meal_card_colors.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "utils/display_title.h"
#include "utils/locale_dates.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr double kMonthCellGap = 4;
constexpr double kMonthChipGap = 2;

} // namespace

MonthView::MonthView(AppContext& context, std::function<void(const QDateTime&)> openDay, QWidget* parent)
    : QWidget(parent), m_context(context), m_openDay(std::move(openDay))
{
    setObjectName(QStringLiteral("plannerMonthView"));
    setCursor(Qt::PointingHandCursor);
    // Leaves at least 40 pixels for each of the six week rows, gaps included.
    setMinimumHeight(int(kWeekdayRowHeight) + 6 * 40);
}

MonthView::~MonthView() = default;

// The grid begins at the start of the week that holds the first of the month, so the leading cells
// can belong to the month before. The end is the day after the last cell, since cell i is the
// start plus i days.
LocalRange MonthView::gridRange(const QDateTime& monthAnchor)
{
    const QDateTime start = PlannerState::weekStart(PlannerState::monthStart(monthAnchor));
    return {start, PlannerState::addDays(start, kCells)};
}

// Takes off the band for the day number and counts the whole chip rows that fit in the rest. With
// both scaled font sizes at 10, a height of 90 gives (90 - 23) / 20 = 3.35, so 3 rows before the
// upper limit applies. A cell too low even for the number gives a negative count, which becomes 0.
int MonthView::chipSlots(double height, double textScale)
{
    const double day = kDayFontSize * textScale;
    const double chip = kChipFontSize * textScale;
    const double lines = std::floor((height - (1.4 * day + 9)) / (1.4 * chip + 6));
    return std::clamp(int(lines), 0, kMostSlots);
}

// When the meals do not fit, the last line is given up for the count. Five meals on 3 lines give 2
// chips and "+3"; four meals on 1 line give no chip and "+4".
MonthView::CellContent MonthView::cellContent(int lines, const QList<MealPlanWithRecipe>& meals)
{
    if (lines <= 0)
        return {};
    if (meals.size() <= lines)
        return {meals, {}};
    return {meals.mid(0, lines - 1), QStringLiteral("+%1").arg(meals.size() - (lines - 1))};
}

// Without a recipe or custom text the type's emoji stands in, so the chip is not left without a
// label.
QString MonthView::chipLabel(const MealPlanWithRecipe& meal)
{
    if (meal.recipe)
        return normalizeTitle(meal.recipe->title).title;
    const QString custom = meal.mealPlan.customMeal.value_or(QString());
    return custom.isEmpty() ? MealTypes::emoji(meal.mealPlan.mealType) : custom;
}

void MonthView::setMonth(const QDateTime& monthAnchor, const QDateTime& selected, QDate today)
{
    m_selected = selected;
    m_today = today;
    const QDateTime anchor = PlannerState::monthStart(monthAnchor);
    // The same month keeps its subscription; only the selected day and today are refreshed.
    if (anchor != m_anchor || !m_meals) {
        m_anchor = anchor;
        m_range = gridRange(anchor);
        // The new month's stream first, so the old one is dropped only after.
        std::shared_ptr<PlannerState::Meals> next = m_context.planner().mealsForRange(m_range.start, m_range.end);
        // The old stream is shared and may live on elsewhere, and it would then keep calling
        // bucket() for a month no longer shown.
        if (m_meals)
            disconnect(m_meals.get(), nullptr, this, nullptr);
        m_meals = std::move(next);
        connect(m_meals.get(), &ChangeNotifier::changed, this, &MonthView::bucket);
        // Fills the cells from what the stream holds already, without waiting for its next change,
        // and clears the old month's meals.
        bucket();
    }
    update();
}

bool MonthView::hasMeals() const
{
    return m_meals && m_meals->value().hasValue();
}

void MonthView::bucket()
{
    // Cleared before looking at the value, so a stream without a value leaves the cells empty. The
    // local date is the key because cells look up theirs the same way: 23:00 UTC belongs to the
    // next day in a zone two hours ahead.
    m_buckets.clear();
    if (const QList<MealPlanWithRecipe>* meals = m_meals->value().valueOrNull()) {
        for (const MealPlanWithRecipe& meal : *meals)
            m_buckets[meal.mealPlan.date.toLocalTime().date()].append(meal);
    }
    update();
}

double MonthView::textScale() const
{
    const std::optional<ThemeData> theme = themeOf(this);
    return theme ? theme->textScale : 1.0;
}

QDateTime MonthView::cellDate(int index) const
{
    return PlannerState::addDays(m_range.start, index);
}

// At width 724 a cell is (724 - 24) / 7 = 100 wide, so column 1 starts at 104. Index 8 is row 1,
// column 1.
QRectF MonthView::cellRect(int index) const
{
    const double cellWidth = (width() - 6 * kMonthCellGap) / 7.0;
    const double cellHeight = (height() - kWeekdayRowHeight - 5 * kMonthCellGap) / 6.0;
    const int row = index / 7;
    const int column = index % 7;
    return {column * (cellWidth + kMonthCellGap), kWeekdayRowHeight + row * (cellHeight + kMonthCellGap), cellWidth,
        cellHeight};
}

MonthView::CellContent MonthView::contentOf(int index) const
{
    const double inner = cellRect(index).height() - 2 * kCellPadding;
    return cellContent(chipSlots(inner, textScale()), m_buckets.value(cellDate(index).date()));
}

// The names come from the dates of the first row, so they follow the day on which the grid's week
// starts.
QString MonthView::weekdayLabel(int column) const
{
    return formatSkeleton(cellDate(column), u"E", contextCatalogue(this)->catalogueLocale()).toUpper();
}

void MonthView::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double cellWidth = cellRect(0).width();
    painter.setFont(controlFont(this, {10.5, 700, 0.5}));
    painter.setPen(colors.inkMuted);
    for (int column = 0; column < 7; ++column)
        painter.drawText(QRectF(column * (cellWidth + kMonthCellGap), 0, cellWidth, kWeekdayRowHeight - 4),
            Qt::AlignCenter, weekdayLabel(column));

    const QFont dayFont = controlFont(this, {kDayFontSize, 600});
    const QFont chipFont = controlFont(this, {kChipFontSize, 500});
    const QFont overflowFont = controlFont(this, {kChipFontSize, 600});
    const QFontMetricsF chipMetrics(chipFont);
    // The chip and the gap below it add up to the row height that chipSlots() divides by: at a
    // scaled size of 10, 18 + 2 = 20. Change both together, or the chips will not fit the counted
    // rows.
    const double chipHeight = 1.4 * kChipFontSize * textScale() + 6 - kMonthChipGap;
    const int month = m_anchor.date().month();
    for (int i = 0; i < kCells; ++i) {
        const QRectF cell = cellRect(i);
        const QDate date = cellDate(i).date();
        const bool inMonth = date.month() == month;
        painter.save();
        // Keeps the number and the chips inside a cell that is too small for them; the restore at
        // the end of the loop lifts the clip again.
        painter.setClipRect(cell);
        QColor border = colors.border;
        border.setAlphaF(inMonth ? 0.25 : 0.12);
        painter.setPen(QPen(border, 1));
        painter.setBrush(date == m_selected.date() ? withOpacity(colors.accent, 0.10) : QColor(Qt::transparent));
        painter.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

        const QRectF number(cell.left() + kCellPadding, cell.top() + kCellPadding, 20, 20);
        if (date == m_today) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.accent);
            painter.drawEllipse(number);
        }
        // Today's colour wins even when today lies outside the shown month; only the other outside
        // days are faded.
        QColor numberInk = date == m_today ? colors.onAccent : inMonth ? colors.ink : colors.inkMuted;
        if (date != m_today && !inMonth)
            numberInk.setAlphaF(0.55);
        painter.setFont(dayFont);
        painter.setPen(numberInk);
        painter.drawText(number, Qt::AlignCenter, QString::number(date.day()));

        const CellContent content = contentOf(i);
        // Starts 3 pixels above the end of the band that chipSlots() sets aside for the day
        // number.
        double y = cell.top() + kCellPadding + 1.4 * kDayFontSize * textScale() + 9 - 3;
        const double chipWidth = cell.width() - 2 * kCellPadding;
        painter.setFont(chipFont);
        for (const MealPlanWithRecipe& meal : content.chips) {
            const QColor tint = resolveMealCardColor(meal.mealPlan.cardColor, colors,
                QColor::fromRgba(MealTypes::cardColor(meal.mealPlan.mealType)));
            const QRectF chip(cell.left() + kCellPadding, y, chipWidth, chipHeight);
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(tint, 0.16));
            painter.drawRoundedRect(chip, 4, 4);
            painter.setBrush(tint);
            painter.drawEllipse(QRectF(chip.left() + 4, chip.center().y() - 2.5, 5, 5));
            painter.setPen(colors.ink);
            const QRectF label = chip.adjusted(13, 0, -3, 0);
            painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                chipMetrics.elidedText(chipLabel(meal), Qt::ElideRight, label.width()));
            y += chipHeight + kMonthChipGap;
        }
        if (!content.overflow.isEmpty()) {
            painter.setFont(overflowFont);
            painter.setPen(colors.inkMuted);
            painter.drawText(QRectF(cell.left() + kCellPadding + 2, y, chipWidth, chipHeight),
                Qt::AlignLeft | Qt::AlignVCenter, content.overflow);
        }
        painter.restore();
    }
    // Counts only the paints made once the meals have arrived.
    if (hasMeals())
        ++m_mealPaints;
}

void MonthView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The weekday row and the gaps belong to no cell, so a click there does nothing. Days of the
    // neighbouring months open like the others. The handler returns right after the callback and
    // does not touch the view again.
    for (int i = 0; i < kCells; ++i) {
        if (cellRect(i).contains(event->position())) {
            if (m_openDay)
                m_openDay(cellDate(i));
            return;
        }
    }
}

} // namespace quillmere

#include "moc_month_view.cpp"
