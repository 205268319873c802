/*
 * Paints the coming week as columns in a single widget and answers the mouse from the same
 * geometry. A refresh reads the clock, opens a seven-day meal query when the date differs from the
 * stored one, sorts the latest meals into day buckets and asks for a repaint. Painting, hover,
 * clicks and tooltips take their rectangles from the same column and chip helpers, so a change
 * there moves what is drawn and what is hit together. No rectangle is stored; the helpers work
 * from the current width and buckets.
 */
#include "ui/screens/home/week_glance_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "theme/app_theme.h"
#include "theme/meal_card_colors.h"
#include "theme/theme_context.h"
#include "ui/screens/home/home_layout_rules.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/screens/home/home_panel.h"
#include "ui/screens/home/home_text_button.h"
#include "ui/screens/home/painted_tooltip.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "utils/calendar_range.h"
#include "utils/clock.h"
#include "utils/locale_dates.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace quillmere {

namespace {

// These insets separate a column's content from its edges. The chips' clip gives the bottom one
// back, so only the layout keeps clear of it.
constexpr double kInsetSide = 6;
constexpr double kInsetTop = 8;
constexpr double kInsetBottom = 4;
constexpr double kRadius = 8;
constexpr double kChipRadius = 6;
// The strip must stay narrower than kChipLeftInset: with 2.5 against 6, the text starts 3.5 past
// it.
constexpr double kChipEdge = 2.5;
constexpr double kChipGap = 4;
constexpr double kMealsGap = 4;
constexpr double kChipLeftInset = 6;
constexpr double kChipInset = 4;

QFont weekdayFont(const QWidget* widget)
{
    return controlFont(widget, {10.5, 700, 0.6});
}

QFont dayFont(const QWidget* widget)
{
    return controlFont(widget, {22, 600, 0, AppTheme::displayFamily()});
}

QFont chipFont(const QWidget* widget)
{
    return controlFont(widget, {11.5, 500});
}

// The chip's text laid out in at most two lines, the second cut with an ellipsis.
QStringList chipLines(const QString& text, const QFont& font, double width)
{
    // Only the first line goes through the text layout; whatever is left over becomes one elided
    // line. "Roast chicken with lemon potatoes" may give "Roast chicken" and "with lemon pot…". At
    // least one line comes back, even if empty, so a chip keeps a height.
    const QFontMetricsF metrics(font);
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (!first.isValid()) {
        layout.endLayout();
        return {QString()};
    }
    first.setLineWidth(width);
    lines.append(text.mid(first.textStart(), first.textLength()).trimmed());
    // This is an offset into the whole text, so the rest starts where the first line broke;
    // trimming then drops the space at the break.
    const int rest = first.textStart() + first.textLength();
    layout.endLayout();
    if (rest < text.size())
        lines.append(metrics.elidedText(text.mid(rest).trimmed(), Qt::ElideRight, width));
    return lines;
}

} // namespace

// m_today starts as a null date, so this first refresh finds a new day and makes the query before
// anything reads it. Mouse tracking brings move events while no button is held, which the hover
// needs.
WeekGlanceCard::WeekGlanceCard(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("weekGlanceCard"));
    setMouseTracking(true);
    refresh();
}

// Defined here, where LiveQuery is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
WeekGlanceCard::~WeekGlanceCard() = default;

HomePanel* WeekGlanceCard::makePanel(AppContext& context, QWidget* parent)
{
    // The catalogue comes from the parent because the card has none yet. The card is made before
    // the button, whose action captures it.
    const auto l10n = contextCatalogue(parent);
    auto* card = new WeekGlanceCard(context);
    auto* planner = new HomeTextButton(l10n->navPlanner(),
        [card] { home_navigation::goTo(card, ShellDestination::Planner); });
    auto* panel = new HomePanel(QStringLiteral(":/icons/calendar_month_outlined.svg"), l10n->homeNextSevenDays(),
        planner, card, parent);
    panel->setObjectName(QStringLiteral("weekGlancePanel"));
    return panel;
}

void WeekGlanceCard::watchWeek(QDate today)
{
    m_today = today;
    // Seven days are asked for whatever the width, so a card that grows from three columns to
    // seven needs no new query.
    const LocalRange week = localDaysFrom(QDateTime(today, QTime(0, 0)), 7);
    MealPlanDao* dao = &m_context.database().mealPlanDao();
    // The lambda copies the range and the dao pointer, so this query keeps to the week it was made
    // for.
    m_meals = std::make_unique<LiveQuery<QList<MealPlanWithRecipe>>>(streamStart<QList<MealPlanWithRecipe>>(
        [dao, week] { return dao->watchMealPlansWithRecipesForRange(week.start, week.end); }));
    connect(m_meals.get(), &ChangeNotifier::changed, this, &WeekGlanceCard::refresh);
}

void WeekGlanceCard::refresh()
{
    // Worked out again on every change, so after midnight the columns move on to the new day.
    const QDate today = m_context.clock().nowLocal().date();
    // This must come before m_meals is read, because on the first call the query does not exist
    // yet.
    if (today != m_today)
        watchWeek(today);
    // While the query has no value, an empty list stands in for the meals.
    const QList<MealPlanWithRecipe>* meals = m_meals->value().valueOrNull();
    m_days = bucketWeekMeals(today, meals ? *meals : QList<MealPlanWithRecipe>());
    update();
}

int WeekGlanceCard::columnCount() const
{
    return HomeLayoutRules::weekColumns(width());
}

QRectF WeekGlanceCard::columnRect(int index) const
{
    const int columns = columnCount();
    // The gaps are taken off before the width is shared out. Seven columns in a width of 736 leave
    // 736 - 36 = 700, so 100 for each, and column 2 starts at 2 * 106 = 212.
    const double columnWidth = (width() - (columns - 1) * kColumnGap) / columns;
    return {index * (columnWidth + kColumnGap), 0, columnWidth, double(height())};
}

QRectF WeekGlanceCard::contentRect(int index) const
{
    return columnRect(index).adjusted(kInsetSide, kInsetTop, -kInsetSide, -kInsetBottom);
}

double WeekGlanceCard::headerHeight() const
{
    // This must add up to the distance paintEvent moves down before the chips: weekday line, day
    // number rounded up, gap. Otherwise chips would be placed over the date or away from it.
    return QFontMetricsF(weekdayFont(this)).height() + std::ceil(QFontMetricsF(dayFont(this)).height() * 1.0)
        + kMealsGap;
}

QList<QRectF> WeekGlanceCard::chipRects(int index) const
{
    QList<QRectF> rects;
    // An index outside the buckets gives no rectangles.
    if (index < 0 || index >= m_days.size())
        return rects;
    const QRectF content = contentRect(index);
    const QFont font = chipFont(this);
    // Must equal chipLine in paintEvent, or the text would not fit the box measured for it.
    const double lineHeight = QFontMetricsF(font).height() * 1.3 / 1.2;
    double y = content.top() + headerHeight();
    const QList<MealPlanWithRecipe>& meals = m_days[index].meals;
    for (int i = 0; i < std::min<int>(kChipsShown, int(meals.size())); ++i) {
        const int lines = int(chipLines(mealChipText(meals[i]), font, content.width() - kChipLeftInset - kChipInset).size());
        // A chip is as tall as its text needs. At a line height of 15, one line gives 15 + 8 = 23
        // and two give 38; the next chip starts a further 4 down. The column's height sets no
        // limit here; the painter's clip does that.
        const double height = lines * lineHeight + 2 * kChipInset;
        rects.append(QRectF(content.left(), y, content.width(), height));
        y += height + kChipGap;
    }
    return rects;
}

QString WeekGlanceCard::moreText(int index) const
{
    if (index < 0 || index >= m_days.size() || m_days[index].meals.size() <= kChipsShown)
        return {};
    // Five meals with two chips shown give "+3"; exactly two give no line.
    return QStringLiteral("+%1").arg(m_days[index].meals.size() - kChipsShown);
}

QString WeekGlanceCard::chipTooltip(int column, int chip) const
{
    // A Hit that found no column or chip carries -1 and ends here, so the tooltip code can pass
    // its result on untested.
    if (column < 0 || column >= m_days.size() || chip < 0 || chip >= m_days[column].meals.size())
        return {};
    const MealPlanWithRecipe& meal = m_days[column].meals[chip];
    if (!meal.recipe)
        return {};
    return meal.mealPlan.mealType + QStringLiteral(" · ") + meal.recipe->title;
}

void WeekGlanceCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    const auto l10n = contextCatalogue(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont weekday = weekdayFont(this);
    const QFont day = dayFont(this);
    const QFont chip = chipFont(this);
    const double chipLine = QFontMetricsF(chip).height() * 1.3 / 1.2;
    // Days beyond the columns that fit are left out, and the bucket count guards the indexing.
    for (int i = 0; i < std::min<int>(columnCount(), int(m_days.size())); ++i) {
        const WeekGlanceDay& entry = m_days[i];
        const bool isToday = i == 0;
        const QRectF column = columnRect(i);
        // Today is tested first, so it keeps its selected fill under the pointer as well.
        QColor fill = isToday ? tones.selectedFill : i == m_hovered ? tones.hoverFill : QColor(Qt::transparent);
        if (fill.alpha() > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(column, kRadius, kRadius);
        }
        painter.save();
        // Text wider than the column is cut here instead of running into the next day.
        painter.setClipRect(column);
        const QRectF content = contentRect(i);
        double y = content.top();
        const QString label = isToday
            ? l10n->today()
            : formatSkeleton(QDateTime(entry.date, QTime(12, 0)), u"E", l10n->catalogueLocale());
        painter.setFont(weekday);
        painter.setPen(isToday ? colors.accent : colors.inkMuted);
        const double weekdayHeight = QFontMetricsF(weekday).height();
        painter.drawText(QRectF(content.left(), y, content.width(), weekdayHeight), Qt::AlignLeft | Qt::AlignVCenter,
            label.toUpper());
        y += weekdayHeight;
        painter.setFont(day);
        painter.setPen(isToday ? colors.accent : colors.ink);
        const double dayHeight = std::ceil(QFontMetricsF(day).height());
        painter.drawText(QRectF(content.left(), y, content.width(), dayHeight), Qt::AlignLeft | Qt::AlignVCenter,
            QString::number(entry.date.day()));
        y += dayHeight + kMealsGap;
        if (entry.meals.isEmpty()) {
            painter.setFont(chip);
            painter.setPen(withOpacity(colors.inkMuted, 0.6));
            painter.drawText(QRectF(content.left(), y, content.width(), chipLine), Qt::AlignLeft | Qt::AlignTop,
                QStringLiteral("—"));
            // Balances the save above, since the continue skips the restore at the end of the
            // loop.
            painter.restore();
            continue;
        }
        // Replaces the column's clip. Chips are cut at the content's sides but may run down to the
        // column's edge: in a height of 200 the content ends at 196 and the clip at 200.
        painter.setClipRect(content.adjusted(0, 0, 0, kInsetBottom));
        const QList<QRectF> rects = chipRects(i);
        for (int c = 0; c < rects.size(); ++c) {
            const MealPlanWithRecipe& meal = entry.meals[c];
            const QColor tint = resolveMealCardColor(meal.mealPlan.cardColor, colors, colors.accent);
            const QRectF box = rects[c];
            QPainterPath shape;
            shape.addRoundedRect(box, kChipRadius, kChipRadius);
            painter.fillPath(shape, withOpacity(tint, 0.12));
            // The strip is a plain rectangle, so the chip's shape has to round its corners.
            // Intersecting keeps the outer clip in force, and the restore lifts the shape before
            // the text is drawn.
            painter.save();
            painter.setClipPath(shape, Qt::IntersectClip);
            painter.fillRect(QRectF(box.left(), box.top(), kChipEdge, box.height()), tint);
            painter.restore();
            painter.setFont(chip);
            painter.setPen(colors.ink);
            // The width is the one chipRects measured with, so the text breaks into the number of
            // lines the box was made for.
            const QStringList lines = chipLines(mealChipText(meal), chip, box.width() - kChipLeftInset - kChipInset);
            for (int l = 0; l < lines.size(); ++l) {
                painter.drawText(QRectF(box.left() + kChipLeftInset, box.top() + kChipInset + l * chipLine,
                                     box.width() - kChipLeftInset - kChipInset, chipLine),
                    Qt::AlignLeft | Qt::AlignVCenter, lines[l]);
            }
        }
        if (const QString more = moreText(i); !more.isEmpty()) {
            const double top = rects.isEmpty() ? y : rects.last().bottom() + kChipGap;
            painter.setFont(controlFont(this, {11, 400}));
            painter.setPen(colors.inkMuted);
            painter.drawText(QRectF(content.left(), top, content.width(), chipLine), Qt::AlignLeft | Qt::AlignVCenter, more);
        }
        painter.restore();
    }
}

// A point in a gap between columns gives -1 for both parts; one in a column but on no recipe chip
// gives the column with chip -1.
WeekGlanceCard::Hit WeekGlanceCard::hitAt(const QPointF& point) const
{
    for (int i = 0; i < std::min<int>(columnCount(), int(m_days.size())); ++i) {
        if (!columnRect(i).contains(point))
            continue;
        const QList<QRectF> rects = chipRects(i);
        for (int c = 0; c < rects.size(); ++c) {
            // A chip without a recipe is no target: the click belongs to the day.
            if (rects[c].contains(point) && m_days[i].meals[c].recipe)
                return {i, c};
        }
        return {i, -1};
    }
    return {};
}

void WeekGlanceCard::mouseMoveEvent(QMouseEvent* event)
{
    const Hit hit = hitAt(event->position());
    setCursor(hit.column >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Only the column is highlighted, so moving between chips of one day needs no repaint.
    if (hit.column != m_hovered) {
        m_hovered = hit.column;
        update();
    }
}

void WeekGlanceCard::leaveEvent(QEvent*)
{
    // Move events stop once the pointer is outside, so the highlight has to be dropped here.
    m_hovered = -1;
    update();
}

void WeekGlanceCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Hit hit = hitAt(event->position());
    if (hit.column < 0)
        return;
    // hitAt gives a chip index only for a meal with a recipe, so the recipe is set here.
    if (hit.chip >= 0)
        home_navigation::push(this, routeLocation(Route::Recipe, {m_days[hit.column].meals[hit.chip].recipe->id}));
    else
        home_navigation::goTo(this, ShellDestination::Planner);
}

bool WeekGlanceCard::event(QEvent* event)
{
    // The chips are painted, not widgets with tooltips of their own, so the text is looked up by
    // position.
    if (event->type() == QEvent::ToolTip) {
        const auto& help = static_cast<const QHelpEvent&>(*event);
        const Hit hit = hitAt(help.pos());
        answerPaintedTooltip(this, help, chipTooltip(hit.column, hit.chip));
        return true;
    }
    return QWidget::event(event);
}

} // namespace quillmere

#include "moc_week_glance_card.cpp"
