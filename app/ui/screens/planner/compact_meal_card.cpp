/*
 * Shows one planned meal as a small card and handles two gestures on it. A press starts a timer:
 * released early inside the card it opens the recipe, held long enough it asks to remove the meal.
 * Title, thumbnail and height are fixed in the constructor, while colours are looked up at each
 * paint. Removal runs in a free coroutine that keeps its own copies of the id and title, so it
 * does not rely on the card after the dialog.
 */
#include "ui/screens/planner/compact_meal_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/planner/meal_types.h"
#include "theme/meal_card_colors.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/planner_texts.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/recipe_image.h"
#include "utils/display_title.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace quillmere {

namespace {

constexpr int kCardPadding = 8;
constexpr double kCardTitleSize = 12.5;

// Removes the meal after a yes; a free coroutine so it outlives the card, which the list may
// rebuild while the dialog is open.
QCoro::Task<void> removeMealFlow(QPointer<QWidget> card, AppContext* context, QString mealId, QString title)
{
    const auto l10n = contextCatalogue(card);
    ChoiceDialogParts question{l10n->removeMeal(), l10n->removeMealConfirm(title), l10n->actionCancel(),
        l10n->actionRemove(), true};
    // The window is remembered before the wait because the card may be deleted by the time the
    // answer comes; the message and the error report both need it.
    QPointer<QWidget> window = card ? card->window() : nullptr;
    auto asking = askChoice(card, std::move(question));
    const std::optional<bool> answer = co_await std::move(asking);
    // The answer is optional: closing the dialog without choosing and answering no both end here.
    // So does a window that has gone.
    if (answer != true || !window)
        co_return;
    // The toast goes up at once; the delete is not waited for.
    AppSnackbar::info(window, l10n->plannerMealRemoved());
    try {
        co_await context->database().mealPlanDao().deleteMealPlan(mealId);
    } catch (...) {
        // The message is already up by now, so a failed delete is reported separately.
        error_report::logged(window, u"Planner", u"Removing a meal failed", std::current_exception());
    }
}

} // namespace

CompactMealCard::CompactMealCard(AppContext& context, MealPlanWithRecipe meal, QWidget* parent)
    : QWidget(parent), m_context(context), m_meal(std::move(meal))
{
    setObjectName(QStringLiteral("plannerCompactMealCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The normalized title is only for painting; the removal question uses the raw one.
    m_shownTitle = normalizeTitle(rawTitle()).title;
    // A thumbnail exists only for a recipe with a non-empty image path; otherwise m_thumbnail
    // stays unset and paintEvent() gives its space to the title.
    if (m_meal.recipe && !m_meal.recipe->imagePath.value_or(QString()).isEmpty()) {
        const Recipe& recipe = *m_meal.recipe;
        m_thumbnail = new RecipeImage(RecipeImageServices::of(context),
            RecipeImageSource{recipe.imagePath.value_or(QString()), recipe.id, recipe.title, recipe.courseId,
                recipe.categoryId, kThumb * 3},
            double(kThumb), double(kThumb), this);
        // Presses on the picture must reach the card, or neither tap nor long press would work
        // there.
        m_thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (m_meal.recipe)
        setCursor(Qt::PointingHandCursor);
    setFixedHeight(sizeHint().height());
}

QString CompactMealCard::rawTitle() const
{
    // The recipe's title comes first, then the meal's own name, and a missing or empty name falls
    // back to the localized word for a meal.
    if (m_meal.recipe)
        return m_meal.recipe->title;
    const QString name = m_meal.mealPlan.name.value_or(QString());
    return name.isEmpty() ? contextCatalogue(this)->meal() : name;
}

QColor CompactMealCard::barColor() const
{
    const AppColors colors = appColors(this);
    return resolveMealCardColor(m_meal.mealPlan.cardColor, colors,
        QColor::fromRgba(MealTypes::cardColor(m_meal.mealPlan.mealType)));
}

QSize CompactMealCard::sizeHint() const
{
    const QFontMetricsF metrics(controlFont(this, {kCardTitleSize, 500}));
    // Room for two title lines whatever the title's length, so cards with the same font are
    // equally high: a line spacing of 15.2 gives 31 + 16 = 47.
    return {120, int(std::ceil(2 * metrics.lineSpacing())) + 2 * kCardPadding};
}

void CompactMealCard::askToRemove()
{
    removeMealFlow(this, &m_context, m_meal.mealPlan.id, rawTitle());
}

void CompactMealCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Cleared on each press, otherwise one long press would block every later tap.
    m_longPressFired = false;
    // Made at the first press: a week of cards should not cost a timer each.
    if (!m_longPress) {
        m_longPress = new QTimer(this);
        m_longPress->setSingleShot(true);
        m_longPress->setInterval(kLongPressMs);
        connect(m_longPress, &QTimer::timeout, this, [this] {
            // Set before the question opens, so the release that ends this press does not also
            // open the recipe.
            m_longPressFired = true;
            askToRemove();
        });
    }
    m_longPress->start();
}

void CompactMealCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // An early release stops the timer, so a short tap never turns into the removal question.
    if (m_longPress)
        m_longPress->stop();
    // A meal without a recipe has nothing to open, but it can still be removed by a long press.
    if (m_longPressFired || !rect().contains(event->position().toPoint()) || !m_meal.recipe)
        return;
    if (const auto navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->push(routeLocation(Route::Recipe, {m_meal.recipe->id}));
}

void CompactMealCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.surfaceHigh);
    painter.drawRoundedRect(card, 8, 8);
    painter.save();
    // The same rounded card is painted again in the bar colour, clipped to the left 3 pixels, so
    // the bar follows the card's rounded corners. The restore below lifts the clip for the
    // content.
    painter.setClipRect(QRectF(0, 0, 3, height()));
    painter.setBrush(barColor());
    painter.drawRoundedRect(card, 8, 8);
    painter.restore();

    // From here x is the running left edge: past the bar and padding it starts at 11, then moves
    // on by the thumbnail and the emoji.
    double x = 3 + kCardPadding;
    const double middle = height() / 2.0;
    if (m_thumbnail) {
        m_thumbnail->move(int(x), int(middle - kThumb / 2.0));
        x += kThumb + 6;
    }
    const QFont emoji = controlFont(this, {13, 400});
    painter.setFont(emoji);
    painter.setPen(colors.ink);
    const QString glyph = MealTypes::emoji(m_meal.mealPlan.mealType);
    const double glyphWidth = QFontMetricsF(emoji).horizontalAdvance(glyph) + 4;
    painter.drawText(QRectF(x, 0, glyphWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, glyph);
    x += glyphWidth + 2;

    const QFont title = controlFont(this, {kCardTitleSize, 500});
    painter.setFont(title);
    // On a very narrow card the remaining space could be zero or negative, so the title always
    // gets at least 10.
    const double width = std::max(10.0, this->width() - x - kCardPadding);
    const QStringList lines = plannerTitleLines(m_shownTitle, title, width);
    const double lineHeight = QFontMetricsF(title).lineSpacing();
    // Centres the block of lines: in a card 47 high with lines of 15, two lines start at 8.5 and a
    // single one at 16.
    double y = middle - lines.size() * lineHeight / 2;
    for (const QString& line : lines) {
        painter.drawText(QRectF(x, y, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

} // namespace quillmere

#include "moc_compact_meal_card.cpp"
