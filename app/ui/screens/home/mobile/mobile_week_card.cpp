/*
 * Paints a strip of days with the chosen day's planned meals below it, all by hand in one widget.
 * A live query feeds refresh, which sorts the meals into m_days; select changes the chosen index,
 * and both then steer the height of the lower block towards what that day needs. Animations write
 * into m_fill and m_blockHeight, which painting and sizeHint read. Painting and mouse handling
 * share cellRect, mealRect and planButtonRect, so what is drawn and what can be tapped stay in
 * step. makePanel wraps the card in its panel and connects it to the planner.
 */
#include "ui/screens/home/mobile/mobile_week_card.h"

#include "database/recipe_summary.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "providers/planner_state.h"
#include "providers/settings_notifier.h"
#include "router/route_table.h"
#include "theme/meal_card_colors.h"
#include "theme/theme_context.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/screens/home/home_panel.h"
#include "ui/screens/home/home_text_button.h"
#include "ui/screens/home/painted_tooltip.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_cards/recipe_card_look.h"
#include "ui/widgets/recipe_cards/recipe_picture_paint.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "utils/calendar_range.h"
#include "utils/clock.h"
#include "utils/locale_dates.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr double kCellRadius = 8;
constexpr double kDot = 5;
constexpr double kThumb = 44;

QString weekdayText(QDate date, const QString& locale)
{
    // Noon is used because some time zones skip midnight when the clocks change, while noon exists
    // on every such day. Longer weekday names are cut to three characters to fit the narrow cell.
    return formatSkeleton(QDateTime(date, QTime(12, 0)), u"E", locale).left(3);
}

// Restarts a motion from the value shown now; a card that is not on screen takes the target at once.
void moveTo(QVariantAnimation* motion, const QWidget* owner, double& value, double target)
{
    motion->stop();
    {
        // Setting the values of a finished run would report its end value as a step.
        const QSignalBlocker quiet(motion);
        motion->setStartValue(value);
        motion->setEndValue(target);
    }
    // The direct assignment emits no valueChanged, so callers must repaint or apply the value
    // themselves after this call. It also covers a value that is already at its target, where a
    // run would show nothing.
    if (owner->isVisible() && value != target)
        motion->start();
    else
        value = target;
}

} // namespace

MobileWeekCard::MobileWeekCard(AppContext& context, RecipeThumbnailCache& thumbnails, bool plannerBuilt,
    QWidget* parent)
    : QWidget(parent), m_context(context), m_thumbnails(thumbnails), m_plannerBuilt(plannerBuilt)
{
    setObjectName(QStringLiteral("mobileWeekCard"));
    // Without tracking, move events arrive only while a button is held, and the cursor would not
    // change on hover.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_heightMotion = new QVariantAnimation(this);
    m_heightMotion->setDuration(kHeightMs);
    m_heightMotion->setEasingCurve(standardEasing());
    // followBlockHeight reads the end value as the last target, so it needs one before the first
    // refresh. Seeding it before the connection below keeps the handler from running during
    // construction.
    m_heightMotion->setStartValue(double(kNothingHeight));
    m_heightMotion->setEndValue(double(kNothingHeight));
    connect(m_heightMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_blockHeight = value.toDouble();
        applyHeight();
    });
    for (int i = 0; i < kDays; ++i) {
        auto* motion = new QVariantAnimation(this);
        motion->setDuration(kFillMs);
        motion->setEasingCurve(standardEasing());
        // The index is captured by value, since the handler runs long after the loop has ended.
        // Only the fading cell is repainted.
        connect(motion, &QVariantAnimation::valueChanged, this, [this, i](const QVariant& value) {
            m_fill[i] = value.toDouble();
            update(cellRect(i).toAlignedRect());
        });
        m_fillMotion[i] = motion;
    }
    connect(&m_thumbnails, &RecipeThumbnailCache::pictureReady, this, [this] { update(); });
    // The query has to exist before refresh, which reads m_meals without a null check. The direct
    // refresh sets up the days without waiting for the first change signal.
    watchWeek(m_context.clock().nowLocal().date());
    refresh();
}

MobileWeekCard::~MobileWeekCard() = default;

// Builds the card, its planner button and the panel holding both. The context is captured by
// reference in the callbacks and so must outlive the panel.
HomePanel* MobileWeekCard::makePanel(AppContext& context, RecipeThumbnailCache& thumbnails, bool plannerBuilt,
    QWidget* parent)
{
    const auto l10n = contextCatalogue(parent);
    auto* card = new MobileWeekCard(context, thumbnails, plannerBuilt);
    // The planner opens on the day it is given: the chosen day, or today from the panel's button.
    const auto openPlanner = [card, &context](const QDate& day) {
        // The day is set before navigating, so the planner already finds it when it opens.
        context.planner().selectedDate().set(day.startOfDay());
        home_navigation::go(card, routeLocation(Route::Planner));
    };
    connect(card, &MobileWeekCard::plannerRequested, card, openPlanner);
    // The clock is read on the press, not when the panel is built, so a panel left open past
    // midnight still opens the current day.
    auto* planner = new HomeTextButton(l10n->navPlanner(),
        [openPlanner, &context] { openPlanner(context.clock().nowLocal().date()); });
    if (!plannerBuilt) {
        planner->setEnabled(false);
        planner->setAttribute(Qt::WA_AlwaysShowToolTips);
        planner->setToolTip(l10n->shellNotAvailableYet());
    }
    auto* panel = new HomePanel(QStringLiteral(":/icons/calendar_month_outlined.svg"), l10n->homeNextSevenDays(),
        planner, card, parent);
    panel->setObjectName(QStringLiteral("mobileWeekPanel"));
    return panel;
}

void MobileWeekCard::watchWeek(QDate today)
{
    m_today = today;
    // The range starts at local midnight of today and spans kDays days. It is fixed for the life
    // of the query, so a new day needs a new query.
    const LocalRange week = localDaysFrom(QDateTime(today, QTime(0, 0)), kDays);
    MealPlanDao* dao = &m_context.database().mealPlanDao();
    m_meals = std::make_unique<LiveQuery<QList<MealPlanWithRecipe>>>(streamStart<QList<MealPlanWithRecipe>>(
        [dao, week] { return dao->watchMealPlansWithRecipesForRange(week.start, week.end); }));
    // The connection belongs to this one query object and has to be made again each time the query
    // is replaced.
    connect(m_meals.get(), &ChangeNotifier::changed, this, &MobileWeekCard::refresh);
}

void MobileWeekCard::refresh()
{
    // After midnight the next value moves the strip on to the new day.
    const QDate today = m_context.clock().nowLocal().date();
    if (today != m_today)
        watchWeek(today);
    // Read after the possible watchWeek above, so the value comes from the query for the current
    // day. While there is no value yet, an empty list stands in and the days show without meals.
    const QList<MealPlanWithRecipe>* meals = m_meals->value().valueOrNull();
    m_days = bucketWeekMeals(today, meals ? *meals : QList<MealPlanWithRecipe>(), kDays);
    followBlockHeight();
    update();
}

void MobileWeekCard::select(int index)
{
    // Tapping the chosen day again changes nothing, so its fade is not restarted.
    if (index < 0 || index >= kDays || index == m_selected)
        return;
    // The old cell must be faded out before m_selected is overwritten, and the block height
    // follows after, because it is measured from the newly chosen day's meals.
    fadeCell(m_selected, 0);
    m_selected = index;
    fadeCell(m_selected, 1);
    followBlockHeight();
    update();
}

void MobileWeekCard::fadeCell(int index, double target)
{
    moveTo(m_fillMotion[index], this, m_fill[index], target);
    // Needed for the case where moveTo jumps to the target without a run and so without a repaint
    // from the handler.
    update(cellRect(index).toAlignedRect());
}

double MobileWeekCard::blockTargetHeight() const
{
    const qsizetype meals = selectedMeals().size();
    return meals > 0 ? double(meals * kMealRowHeight) : double(kNothingHeight);
}

void MobileWeekCard::followBlockHeight()
{
    const double target = blockTargetHeight();
    // A refresh often leaves the target unchanged; returning here lets a running animation finish
    // instead of starting over at full length. The second half makes sure that the height is
    // really there or on its way, not merely that the target matches.
    if (target == m_heightMotion->endValue().toDouble()
        && (m_heightMotion->state() == QAbstractAnimation::Running || m_blockHeight == target))
        return;
    moveTo(m_heightMotion, this, m_blockHeight, target);
    // Covers the jump without animation, where no handler applies the new height.
    applyHeight();
}

void MobileWeekCard::applyHeight()
{
    // The rows stay where they end up; the bottom edge moves, so the block grows from the top.
    updateGeometry();
    // The minimum follows every step of the animation, downwards as well as upwards, so the layout
    // gives the card its current height and can take it back.
    setMinimumHeight(sizeHint().height());
    update();
}

double MobileWeekCard::cellFill(int index) const
{
    return index >= 0 && index < kDays ? m_fill[index] : 0;
}

QVariantAnimation* MobileWeekCard::fillMotion(int index) const
{
    return index >= 0 && index < kDays ? m_fillMotion[index] : nullptr;
}

QDate MobileWeekCard::selectedDate() const
{
    // The selection is a position, not a date: with the third cell chosen on a Monday this is
    // Wednesday, and once the strip moves on a day it is Thursday.
    return m_today.addDays(m_selected);
}

const QList<MealPlanWithRecipe>& MobileWeekCard::selectedMeals() const
{
    // The shared empty list lets the method return a reference even when m_days has no entry for
    // the chosen day. A reference into m_days holds only until refresh replaces the list.
    static const QList<MealPlanWithRecipe> none;
    return m_selected < m_days.size() ? m_days[m_selected].meals : none;
}

QString MobileWeekCard::caption() const
{
    const auto l10n = contextCatalogue(this);
    const QString text = m_selected == 0
        ? l10n->today()
        : formatSkeleton(QDateTime(selectedDate(), QTime(12, 0)), u"MMMEd", l10n->catalogueLocale());
    return text.toUpper();
}

int MobileWeekCard::dotCount(int index) const
{
    // Days with more than kMostDots meals show just that many dots.
    return index < m_days.size() ? std::clamp(int(m_days[index].meals.size()), 0, kMostDots) : 0;
}

QRectF MobileWeekCard::cellRect(int index) const
{
    const double width = double(this->width()) / kDays;
    return {index * width, 0, width, double(kStripHeight)};
}

QRectF MobileWeekCard::mealRect(int index) const
{
    // Rows start below the strip, the hairline of 1 and the caption. Positions do not depend on
    // the animated height, so a row can be tapped where it will finally stand.
    return {0, double(kStripHeight + 1 + kCaptionHeight + index * kMealRowHeight), double(width()),
        double(kMealRowHeight)};
}

QRectF MobileWeekCard::planButtonRect() const
{
    // The empty rectangle contains no point, so opensPlanner needs no check of its own for days
    // with meals.
    if (!selectedMeals().isEmpty())
        return {};
    const QFont font = controlFont(this, {13, 600});
    // The text gets 8 before the icon, 18 for the icon, 6 between and 8 after: a text 80 wide
    // makes a button of 120. Font and text must match those in paintEvent, or the tappable area
    // drifts from the drawn one.
    const double width = QFontMetricsF(font).horizontalAdvance(contextCatalogue(this)->homePlanAMeal()) + 18 + 6 + 16;
    return {this->width() - width, double(kStripHeight + 1 + kCaptionHeight), width, double(kNothingHeight)};
}

QSize MobileWeekCard::sizeHint() const
{
    // Rounding up keeps a fractional height during the animation from cutting into the block: 52.3
    // becomes 53.
    return {280, kStripHeight + 1 + kCaptionHeight + int(std::ceil(m_blockHeight))};
}

void MobileWeekCard::paintCell(QPainter& painter, int index) const
{
    const AppColors colors = appColors(this);
    const bool selected = index == m_selected;
    const bool today = index == 0;
    const QRectF cell = cellRect(index).adjusted(2, 2, -2, -2);
    // The fill follows m_fill and not the selection, so the old cell can fade out while the new
    // one fades in. Text and dot colours switch at once.
    if (m_fill[index] > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(ChromeTones::of(colors).selectedFill, m_fill[index]));
        painter.drawRoundedRect(cell, kCellRadius, kCellRadius);
    }
    const QDate date = m_today.addDays(index);
    const QFont weekday = controlFont(this, {11, 600, 0.2});
    painter.setFont(weekday);
    painter.setPen(selected ? colors.accent : colors.inkMuted);
    painter.drawText(QRectF(cell.left(), cell.top() + 4, cell.width(), 16), Qt::AlignCenter,
        weekdayText(date, contextCatalogue(this)->catalogueLocale()));
    const QFont day = controlFont(this, {20, selected || today ? 700 : 500, 0, QStringLiteral("Fraunces")});
    painter.setFont(day);
    painter.setPen(selected ? colors.accent : today ? colors.ink : colors.inkSecondary);
    painter.drawText(QRectF(cell.left(), cell.top() + 20, cell.width(), 24), Qt::AlignCenter, QString::number(date.day()));
    const int dots = dotCount(index);
    QColor dotColor = selected ? colors.accent : colors.inkMuted;
    if (!selected)
        dotColor.setAlphaF(0.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dotColor);
    // Three dots take 3 * 5 + 2 * 3 = 21, so the first starts 10.5 left of the centre and the next
    // ones 8 apart. The max keeps the gap part at zero for a day without meals.
    const double dotsWidth = dots * kDot + std::max(0, dots - 1) * 3;
    for (int i = 0; i < dots; ++i)
        painter.drawEllipse(QRectF(cell.center().x() - dotsWidth / 2 + i * (kDot + 3), cell.top() + 48, kDot, kDot));
}

void MobileWeekCard::paintMeal(QPainter& painter, int index, const MealPlanWithRecipe& meal,
    const RecipeCardLook& look) const
{
    const AppColors& colors = look.colors;
    const QColor tint = resolveMealCardColor(meal.mealPlan.cardColor, colors, colors.accent);
    const QRectF row = mealRect(index);
    const QRectF thumb(row.left(), row.center().y() - kThumb / 2, kThumb, kThumb);
    painter.setPen(Qt::NoPen);
    // A meal may have no recipe; it then gets a tinted square with an icon in place of the
    // picture.
    if (meal.recipe) {
        QPainterPath shape;
        shape.addRoundedRect(thumb, 8, 8);
        paintRecipePicture(painter, thumb, shape, RecipeSummary::fromRecipe(*meal.recipe),
            RecipeThumbnailCache::kRowHeight, m_thumbnails, this, look);
    } else {
        painter.setBrush(withOpacity(tint, 0.14));
        painter.drawRoundedRect(thumb, 8, 8);
        paintIcon(painter, this, thumb.adjusted(12, 12, -12, -12), QStringLiteral(":/icons/restaurant.svg"), 20, tint);
    }
    const double textLeft = thumb.right() + 12;
    // The 24 leaves room for the chevron of 20 and a gap of 4. In a row 300 wide the text starts
    // at 44 + 12 = 56, is 220 wide and ends at 276, with the chevron from 280.
    const double textWidth = row.right() - textLeft - 24;
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(textLeft, row.center().y() - 12, 6, 6));
    painter.setFont(controlFont(this, {10.5, 700, 0.6}));
    painter.setPen(colors.inkMuted);
    painter.drawText(QRectF(textLeft + 10, row.center().y() - 19, textWidth - 10, 20), Qt::AlignLeft | Qt::AlignVCenter,
        meal.mealPlan.mealType.toUpper());
    const QFont title = controlFont(this, {14, 500});
    painter.setFont(title);
    painter.setPen(colors.ink);
    painter.drawText(QRectF(textLeft, row.center().y(), textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(title).elidedText(mealChipText(meal), Qt::ElideRight, textWidth));
    QColor chevron = colors.inkMuted;
    chevron.setAlphaF(0.7);
    paintIcon(painter, this, QRectF(row.right() - 20, row.center().y() - 10, 20, 20),
        QStringLiteral(":/icons/chevron_right.svg"), 20, chevron);
}

void MobileWeekCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const auto l10n = contextCatalogue(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < kDays; ++i)
        paintCell(painter, i);
    painter.fillRect(QRectF(0, kStripHeight, width(), 1), ChromeTones::of(colors).hairline);
    painter.setFont(controlFont(this, {10.5, 700, 0.7}));
    painter.setPen(colors.inkMuted);
    painter.drawText(QRectF(0, kStripHeight + 1, width(), kCaptionHeight), Qt::AlignLeft | Qt::AlignVCenter, caption());
    const QList<MealPlanWithRecipe>& meals = selectedMeals();
    QSet<QString> shown;
    if (!meals.isEmpty()) {
        // The look is worked out once per paint and shared by all rows.
        const RecipeCardLook look = RecipeCardLook::of(this, m_context.settings().state().value());
        for (int i = 0; i < meals.size(); ++i) {
            paintMeal(painter, i, meals[i], look);
            if (meals[i].recipe)
                shown.insert(meals[i].recipe->id);
        }
    }
    // Pictures of another day's meals are not decoded any more.
    m_thumbnails.keepOnly(this, shown);
    // The return comes after keepOnly, so a day without meals passes an empty set and drops its
    // requests too.
    if (!meals.isEmpty())
        return;
    const QRectF line(0, kStripHeight + 1 + kCaptionHeight, width(), kNothingHeight);
    painter.setFont(controlFont(this, {13, 400}));
    painter.setPen(colors.inkMuted);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, l10n->homeNothingPlanned());
    const QRectF button = planButtonRect();
    const QColor action = m_plannerBuilt ? colors.accent : colors.inkMuted;
    paintIcon(painter, this, QRectF(button.left() + 8, button.center().y() - 9, 18, 18), QStringLiteral(":/icons/add.svg"),
        18, action);
    painter.setFont(controlFont(this, {13, 600}));
    painter.setPen(action);
    painter.drawText(button.adjusted(8 + 18 + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, l10n->homePlanAMeal());
}

// Whether the point is on "Plan a meal" or on a meal without a recipe.
bool MobileWeekCard::opensPlanner(const QPointF& at) const
{
    if (planButtonRect().contains(at))
        return true;
    const QList<MealPlanWithRecipe>& meals = selectedMeals();
    // The first row holding the point decides. QRectF::contains counts the edges, so a point on
    // the border between two rows belongs to the upper one.
    for (int i = 0; i < meals.size(); ++i)
        if (mealRect(i).contains(at))
            return !meals[i].recipe;
    return false;
}

QString MobileWeekCard::tooltipAt(const QPointF& at) const
{
    return !m_plannerBuilt && opensPlanner(at) ? contextCatalogue(this)->shellNotAvailableYet() : QString();
}

bool MobileWeekCard::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto& help = static_cast<const QHelpEvent&>(*event);
        answerPaintedTooltip(this, help, tooltipAt(help.pos()));
        // Reporting the event as handled keeps QWidget from adding its own tooltip behaviour.
        return true;
    }
    return QWidget::event(event);
}

void MobileWeekCard::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    bool target = at.y() < kStripHeight;
    for (int i = 0; i < selectedMeals().size() && !target; ++i)
        target = mealRect(i).contains(at);
    // Overrides the row test above: a meal without a recipe lies inside a row, yet gets the
    // pointing hand only if the planner can be opened.
    if (opensPlanner(at))
        target = m_plannerBuilt;
    setCursor(target ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void MobileWeekCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    if (at.y() < kStripHeight) {
        // The release can arrive outside the widget after a drag, because the pressed widget keeps
        // the mouse. Clamping turns a negative x into the first day and anything at or past the
        // right edge into the last.
        select(std::clamp(int(at.x() / (double(width()) / kDays)), 0, kDays - 1));
        return;
    }
    // Tested before the rows, so a meal without a recipe asks for the planner on the chosen day.
    // If the planner is not available, the tap ends here without effect.
    if (opensPlanner(at)) {
        if (m_plannerBuilt)
            emit plannerRequested(selectedDate());
        return;
    }
    const QList<MealPlanWithRecipe>& meals = selectedMeals();
    for (int i = 0; i < meals.size(); ++i) {
        if (!mealRect(i).contains(at))
            continue;
        if (meals[i].recipe)
            home_navigation::push(this, routeLocation(Route::Recipe, {meals[i].recipe->id}));
        return;
    }
}

} // namespace quillmere

#include "moc_mobile_week_card.cpp"
