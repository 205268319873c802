/*
 * Paints one planned meal as a card and turns mouse input into editing, opening the recipe,
 * selecting or deleting. The constructor works out the texts once, and sizing and painting then
 * only read them. Press, move and release share the gesture flags and the swipe offset, and
 * release decides the outcome unless the long press has already acted. The selection is not kept
 * here: it is read from the planner state whenever it matters, and a watcher refreshes the block
 * when it changes. The swipe offset shifts the card, the picture and the open button together.
 */
#include "ui/screens/planner/meal_block.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/haptics.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "providers/planner_state.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/planner/meal_types.h"
#include "theme/color_math.h"
#include "theme/emoji_font.h"
#include "theme/meal_card_colors.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/planner_texts.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/recipe_cards/recipe_card_text.h"
#include "ui/widgets/recipe_image.h"
#include "utils/display_title.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr int kBlockPadding = 14;
constexpr int kMarkerRoom = 30;
constexpr double kBlockRadius = 16;
constexpr double kSwipeStart = 8; // pixels of travel before a press becomes a drag
const QString kMetaJoin = QStringLiteral("  \u00B7  ");


// The parameters are taken by value, so the coroutine holds its own id and a guarded window
// pointer even if the block is deleted while the database works. The context is a plain pointer
// and must outlive the deletion. swipeAway() does not await the task, so a failure has to be
// caught and logged here; no caller would see it.
QCoro::Task<void> deleteSwipedMeal(QPointer<QWidget> window, AppContext* context, QString id)
{
    try {
        co_await context->database().mealPlanDao().deleteMealPlan(id);
    } catch (...) {
        error_report::logged(window, u"Planner", u"Removing a meal failed", std::current_exception());
    }
}

} // namespace

MealBlock::MealBlock(AppContext& context, MealPlanWithRecipe meal, QDateTime day, std::function<void()> onEdit,
    QWidget* parent)
    : QWidget(parent), m_context(context), m_meal(std::move(meal)), m_day(std::move(day)), m_onEdit(std::move(onEdit))
{
    setObjectName(QStringLiteral("plannerMealBlock"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    const auto l10n = contextCatalogue(parent ? static_cast<const QObject*>(parent) : this);
    m_title = normalizeTitle(rawTitle(m_meal, l10n->meal())).title;
    m_type = MealTypes::label(*l10n, m_meal.mealPlan.mealType).toUpper();
    const std::optional<QString> servings = m_meal.recipe ? servingsLabel(*l10n, m_meal.recipe->servings) : std::nullopt;
    m_meta = metaLine(m_meal, m_day, servings.value_or(QString()));
    if (m_meal.recipe) {
        const Recipe& recipe = *m_meal.recipe;
        m_thumbnail = new RecipeImage(RecipeImageServices::of(context),
            RecipeImageSource{recipe.imagePath.value_or(QString()), recipe.id, recipe.title, recipe.courseId,
                recipe.categoryId, 320},
            double(kThumb), double(kThumb), this);
        // Presses on the picture must reach the block itself, because tap() decides by position
        // whether to open the recipe.
        m_thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setAccessibleName(m_title);
    // Comes after m_meta is set: sizeHint() adds a line for it only when it is not empty.
    setFixedHeight(sizeHint().height());
    // Entering or leaving selection mode changes markerRoom(), so the picture has to move as well
    // as the card being repainted.
    watch(m_context.planner().selection(), this, [this](const QStringList&) {
        placeThumbnail();
        update();
    });
}

// With a recipe its title is returned as it is, even if empty. Otherwise the name and then the
// custom text are tried, and an empty string counts as missing.
QString MealBlock::rawTitle(const MealPlanWithRecipe& meal, const QString& fallback)
{
    if (meal.recipe)
        return meal.recipe->title;
    for (const std::optional<QString>& text : {meal.mealPlan.name, meal.mealPlan.customMeal}) {
        if (text && !text->isEmpty())
            return *text;
    }
    return fallback;
}

QString MealBlock::metaLine(const MealPlanWithRecipe& meal, const QDateTime& day, const QString& servings)
{
    QStringList parts;
    if (meal.mealPlan.time) {
        // The time is shown in the local zone and handed on as minutes since midnight: 18:30
        // becomes 18 * 60 + 30 = 1110.
        const QTime at = meal.mealPlan.time->toLocalTime().time();
        parts.append(plannerClock(day, at.hour() * 60 + at.minute()));
    }
    if (!servings.isEmpty())
        parts.append(servings);
    return parts.join(kMetaJoin);
}

QColor MealBlock::background() const
{
    return resolveMealCardColor(m_meal.mealPlan.cardColor, appColors(this),
        QColor::fromRgba(MealTypes::cardColor(m_meal.mealPlan.mealType)));
}

// Selection mode is on while any meal at all is selected, so a block can be in it without being
// selected itself.
bool MealBlock::isSelectionMode() const
{
    return !m_context.planner().selection().value().isEmpty();
}

int MealBlock::markerRoom() const
{
    // The selection mark sits in the top corner; the picture steps aside so it never covers it.
    return isSelectionMode() ? kMarkerRoom : 0;
}

bool MealBlock::isSelected() const
{
    return m_context.planner().selection().value().contains(m_meal.mealPlan.id);
}

// Gives the place at rest, without the swipe offset; paintEvent() adds that. In a block 300 wide,
// x is 300 - 14 - 26 + 6 = 266, which leaves 8 pixels to the right edge. An empty rectangle
// contains no point, so tap() can test it without asking whether the button is shown.
QRect MealBlock::openButtonRect() const
{
    if (!m_meal.recipe || isSelectionMode())
        return {};
    return {width() - kBlockPadding - kOpenButton + 6, 6, kOpenButton, kOpenButton};
}

// Room for two title lines is reserved whatever the title needs, so the height does not depend on
// the width or the wrapping. With line spacings of 13 and 19 and a meta line, the text takes 13 +
// 4 + 38 + 4 + 13 = 72, and the block is 72 + 28 = 100 high. The picture sets the lower limit, 58
// + 28 = 86.
QSize MealBlock::sizeHint() const
{
    const QFontMetricsF title(controlFont(this, {16, 700}));
    const QFontMetricsF small(controlFont(this, {11, 600}));
    const double text = small.lineSpacing() + 4 + 2 * title.lineSpacing() + (m_meta.isEmpty() ? 0 : 4 + small.lineSpacing());
    return {240, int(std::ceil(std::max<double>(kThumb, text))) + 2 * kBlockPadding};
}

void MealBlock::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeThumbnail();
}

// The picture is a child widget, so painting the card shifted does not move it; whatever changes
// the size, the swipe or the selection must call this. At width 300 it sits at x = 300 - 14 - 58 =
// 228, and at 188 once dragged 40 to the left. Meals without a recipe have no picture to place.
void MealBlock::placeThumbnail()
{
    if (m_thumbnail)
        m_thumbnail->move(int(width() - kBlockPadding - markerRoom() - kThumb - m_swipe), (height() - kThumb) / 2);
}

void MealBlock::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragging = false;
    m_longPressFired = false;
    m_pressAt = event->position();
    // Made at the first press: a timeline of blocks should not cost a timer each.
    if (!m_longPress) {
        m_longPress = new QTimer(this);
        m_longPress->setSingleShot(true);
        m_longPress->setInterval(kLongPressMs);
        // Fires while the button is still down. The flag makes the release skip tap(), which would
        // toggle the meal that was just added.
        connect(m_longPress, &QTimer::timeout, this, [this] {
            m_longPressFired = true;
            m_context.haptics().selectionClick();
            m_context.planner().addToSelection(m_meal.mealPlan.id);
        });
    }
    m_longPress->start();
}

void MealBlock::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const QPointF travel = event->position() - m_pressAt;
    // Travel on either axis counts, and m_dragging then holds until release, so moving back to the
    // start does not turn the drag into a tap again. Exactly 8 pixels is still a press.
    if (!m_dragging && (std::abs(travel.x()) > kSwipeStart || std::abs(travel.y()) > kSwipeStart)) {
        if (m_longPress)
            m_longPress->stop();
        // Only a leftward drag outside selection mode swipes; any other travel just ends the tap.
        m_dragging = true;
    }
    if (m_dragging && !m_longPressFired && !isSelectionMode()) {
        // Leftward travel is negative, so a pointer 100 pixels to the left gives 100. Rightward
        // travel is clamped to 0, and the card cannot go further than its own width.
        m_swipe = std::clamp(-travel.x(), 0.0, double(width()));
        placeThumbnail();
        update();
    }
}

void MealBlock::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (m_longPress)
        m_longPress->stop();
    if (m_dragging) {
        m_dragging = false;
        // In a block 300 wide the limit is 120 pixels; a shorter drag falls through and the card
        // returns to its place. A vertical drag also ends there, with an offset of 0.
        if (m_swipe >= width() * kSwipeShare && !isSelectionMode()) {
            swipeAway();
            return;
        }
        m_swipe = 0;
        placeThumbnail();
        update();
        return;
    }
    // A long press has already done its work, and letting go outside the block cancels the tap.
    if (m_longPressFired || !rect().contains(event->position().toPoint()))
        return;
    tap(event->position().toPoint());
}

// Selection mode is tested first, so while it is on neither the recipe nor the editor can open
// from a tap.
void MealBlock::tap(const QPoint& at)
{
    if (isSelectionMode()) {
        m_context.planner().toggleSelection(m_meal.mealPlan.id);
        return;
    }
    // After this event: leaving the page or a new list may delete this block.
    if (m_meal.recipe && (at.x() >= width() - kRecipeArea || openButtonRect().contains(at))) {
        // The block is the timer's receiver, so the queued call is dropped if the block is deleted
        // first. The edit call below relies on the same rule.
        QTimer::singleShot(0, this, &MealBlock::openRecipe);
        return;
    }
    if (m_onEdit)
        QTimer::singleShot(0, this, [this] { m_onEdit(); });
}

void MealBlock::openRecipe()
{
    if (const auto navigator = Navigator::of(this); navigator && navigator->router && m_meal.recipe)
        navigator->router->push(routeLocation(Route::Recipe, {m_meal.recipe->id}));
}

void MealBlock::swipeAway()
{
    // The block leaves at once; the re-delivered day confirms it.
    hide();
    deleteSwipedMeal(window(), &m_context, m_meal.mealPlan.id);
}

// Paints from back to front: the delete panel while swiped, the card, the texts, the emoji tile
// and the corner marks. A recipe picture is a child widget and is drawn by itself above all of
// this.
void MealBlock::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    if (m_swipe > 0) {
        const std::optional<ThemeData> theme = themeOf(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme ? theme->colorScheme.error : colors.error);
        painter.drawRoundedRect(whole, kBlockRadius, kBlockRadius);
        paintIcon(painter, this, QRectF(width() - 44, height() / 2.0 - 12, 24, 24),
            QStringLiteral(":/icons/delete_outlined.svg"), 24, theme ? theme->colorScheme.onError : QColor(Qt::white));
    }
    const QRectF card = whole.translated(-m_swipe, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background());
    painter.drawRoundedRect(card, kBlockRadius, kBlockRadius);
    const bool selecting = isSelectionMode();
    const bool selected = isSelected();
    if (selected) {
        painter.setPen(QPen(Qt::white, 2.5));
        painter.setBrush(Qt::NoBrush);
        // The inset is half the 2.5 pen width, so the ring's outer edge meets the card's edge and
        // does not spill over it.
        painter.drawRoundedRect(card.adjusted(1.25, 1.25, -1.25, -1.25), kBlockRadius - 1, kBlockRadius - 1);
    }

    const double left = card.left() + kBlockPadding;
    // At width 300 the text runs from 15.5 to 298.5 - 14 - 58 - 12 = 214.5, so it is 199 wide, or
    // 169 in selection mode. Both ends move with the swipe, so the title does not wrap anew during
    // a drag. The lower limit of 10 keeps the width positive in a very narrow block.
    const double textRight = card.right() - kBlockPadding - markerRoom() - kThumb - 12;
    const double textWidth = std::max(10.0, textRight - left);
    const QFont small = controlFont(this, {11, 600});
    const QFont titleFont = controlFont(this, {16, 700});
    const QFontMetricsF smallMetrics(small);
    const QFontMetricsF titleMetrics(titleFont);
    const QStringList lines = plannerTitleLines(m_title, titleFont, textWidth);
    // Counts the lines really drawn, unlike sizeHint(), so a one-line title is still centred. The
    // steps of y below must use the same gaps of 4.
    const double textHeight = smallMetrics.lineSpacing() + 4 + lines.size() * titleMetrics.lineSpacing()
        + (m_meta.isEmpty() ? 0 : 4 + smallMetrics.lineSpacing());
    double y = card.top() + (card.height() - textHeight) / 2;
    painter.setFont(small);
    painter.setPen(color::withOpacity(Qt::white, 0.75));
    painter.drawText(QRectF(left, y, textWidth, smallMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
        smallMetrics.elidedText(m_type, Qt::ElideRight, textWidth));
    y += smallMetrics.lineSpacing() + 4;
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    for (const QString& line : lines) {
        painter.drawText(QRectF(left, y, textWidth, titleMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += titleMetrics.lineSpacing();
    }
    if (!m_meta.isEmpty()) {
        y += 4;
        painter.setFont(small);
        painter.setPen(color::withOpacity(Qt::white, 0.85));
        painter.drawText(QRectF(left, y, textWidth, smallMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
            smallMetrics.elidedText(m_meta, Qt::ElideRight, textWidth));
    }

    const QRectF thumb(card.right() - kBlockPadding - markerRoom() - kThumb, card.top() + (card.height() - kThumb) / 2, kThumb, kThumb);
    if (!m_thumbnail) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color::withOpacity(Qt::white, 0.16));
        painter.drawRoundedRect(thumb, 12, 12);
        painter.setFont(withColorEmoji(controlFont(this, {26, 400})));
        painter.setPen(Qt::white);
        painter.drawText(thumb, Qt::AlignCenter, MealTypes::emoji(m_meal.mealPlan.mealType));
    }

    if (selecting) {
        // The circle covers the span from 30 to 8 pixels before the card's right edge, within the
        // room that markerRoom() keeps free.
        const QRectF marker(card.right() - 30, card.top() + 8, 22, 22);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(selected ? QBrush(Qt::white) : QBrush(color::withOpacity(Qt::black, 0.15)));
        painter.drawEllipse(marker);
        if (selected)
            paintIcon(painter, this, marker.adjusted(3, 3, -3, -3), QStringLiteral(":/icons/check.svg"), 16, background());
    } else if (const QRect open = openButtonRect(); !open.isEmpty()) {
        const QRectF button = QRectF(open).translated(-m_swipe, 0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color::withOpacity(Qt::black, 0.35));
        painter.drawEllipse(button);
        paintIcon(painter, this, button.adjusted(6, 6, -6, -6), QStringLiteral(":/icons/open_in_new.svg"), 14, Qt::white);
    }
}

} // namespace quillmere

#include "moc_meal_block.cpp"
