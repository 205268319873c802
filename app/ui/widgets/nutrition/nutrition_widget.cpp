/*
 * Keeps one card in step with its inputs by throwing its contents away and building them anew. New
 * inputs, a press on the servings chip and a theme change all end in rebuild, which derives the
 * content from the inputs and the per-serving flag, then puts either the empty card or the full
 * panel into the layout. The child pointers belong to the current body and are replaced with it.
 * The empty card's clicks and keys are handled by the widget itself, while the full panel relies
 * on its buttons.
 */
#include "ui/widgets/nutrition/nutrition_widget.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "theme/app_icons.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/nutrition/nutrition_bar_view.h"
#include "ui/widgets/nutrition/nutrition_donut_view.h"
#include "ui/widgets/nutrition/nutrition_style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kPadding = 16;
constexpr double kRadius = 16;

QIcon tinted(const QString& icon, const QColor& color)
{
    return AppIcons::icon(icon, color, 16);
}

} // namespace

NutritionWidget::NutritionWidget(NutritionPanelInputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("nutritionWidget"));
    setAttribute(Qt::WA_StyledBackground, false);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_layout->setSpacing(0);
    rebuild();
}

void NutritionWidget::setInputs(NutritionPanelInputs inputs)
{
    m_inputs = std::move(inputs);
    rebuild();
}

// The shown content is computed from this flag, so flipping it without a rebuild would change
// nothing on screen.
void NutritionWidget::toggleServingsMode()
{
    m_perServing = !m_perServing;
    rebuild();
}

// The order matters: m_content decides which body is built and whether the card is clickable, so
// it is made first, and the old body is let go before its pointers are cleared and m_body is
// overwritten.
void NutritionWidget::rebuild()
{
    m_content = NutritionPanelContent::make(m_inputs, m_perServing, *contextCatalogue(this), NutritionInks::of(this).primary);
    if (m_body) {
        // The chip that asked for this redraw may still be inside its click.
        m_body->hide();
        // Losing its parent takes the old body out of the layout at once, so it does not share the
        // space with the new one until the deferred delete runs.
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    // These point into the old body. The builders set the ones they create and the rest stay null,
    // such as m_bars while the donut is shown.
    m_title = nullptr;
    m_chip = nullptr;
    m_settingsLink = nullptr;
    m_donut = nullptr;
    m_bars = nullptr;
    // It takes both an empty panel and a callback. Cursor and focus are also reset in the other
    // case because this widget outlives its bodies: once filled, the panel must stop taking focus.
    const bool clickable = m_content.isEmpty && m_inputs.onCalculate;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(clickable ? Qt::StrongFocus : Qt::NoFocus);
    m_body = m_content.isEmpty ? buildEmpty() : buildPanel();
    m_layout->addWidget(m_body);
    update();
}

// Whether onCalculate is set decides three things here: the hint's words, its colour and the
// chevron at the end of the row.
QWidget* NutritionWidget::buildEmpty()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("nutritionEmpty"));
    // Lets clicks on the icon and texts through to the panel, whose mouseReleaseEvent starts the
    // calculation. buildPanel does not set this, as its buttons need their clicks.
    body->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new IconView(QStringLiteral(":/icons/local_fire_department_outlined.svg"), 28,
        [](const AppColors& c) { return c.inkMuted; }, body));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(nutritionLabel(l10n->nutritionEmpty(), 15, 600, colors.ink, body));
    const QString hint = m_inputs.onCalculate ? l10n->nutritionTapToCalculate() : l10n->nutritionCalculateFromEdit();
    auto* second = nutritionLabel(hint, 13, 400, m_inputs.onCalculate ? colors.accent : colors.inkSecondary, body);
    second->setObjectName(QStringLiteral("nutritionEmptyHint"));
    texts->addWidget(second);
    row->addLayout(texts, 1);
    if (m_inputs.onCalculate)
        row->addWidget(new IconView(QStringLiteral(":/icons/chevron_right.svg"), 22,
            [](const AppColors& c) { return c.inkSecondary; }, body));
    return body;
}

QWidget* NutritionWidget::buildPanel()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("nutritionPanel"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    const QColor flame = m_content.colors.calories;
    // The colour is copied into the lambda, which can then be called after this function has
    // returned. The app colours passed in are ignored, so the flame keeps the content's calorie
    // colour.
    header->addWidget(new IconView(QStringLiteral(":/icons/local_fire_department.svg"), 22,
        [flame](const AppColors&) { return flame; }, body));
    m_title = nutritionLabel(m_content.title, 17, 700, colors.ink, body);
    m_title->setObjectName(QStringLiteral("nutritionTitle"));
    header->addWidget(m_title, 1);
    if (m_content.chip) {
        m_chip = new QPushButton(*m_content.chip, body);
        m_chip->setObjectName(QStringLiteral("nutritionServingsChip"));
        m_chip->setCursor(Qt::PointingHandCursor);
        m_chip->setIcon(tinted(QStringLiteral(":/icons/swap_horiz.svg"), colors.accent));
        m_chip->setLayoutDirection(Qt::RightToLeft); // the swap mark after the text
        m_chip->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 14px;"
                                             " padding: 4px 10px; font-size: 13px; font-weight: 600; min-height: 20px; }"
                                             "QPushButton:hover { background: %4; }")
                                  .arg(WidgetTheme::css(colors.accent), WidgetTheme::css(colors.surfaceHigh),
                                      WidgetTheme::css(colors.border), WidgetTheme::css(colors.canvas)));
        connect(m_chip, &QPushButton::clicked, this, &NutritionWidget::toggleServingsMode);
        header->addWidget(m_chip);
    }
    column->addLayout(header);

    // A style other than bars gets the donut.
    if (m_inputs.chartStyle == NutritionChartStyle::bars) {
        m_bars = new NutritionBarView(m_content, body);
        column->addWidget(m_bars);
    } else {
        m_donut = new NutritionDonutView(m_content, body);
        column->addWidget(m_donut);
    }

    if (m_inputs.showSettingsLink) {
        m_settingsLink = new QPushButton(l10n->nutritionSettingsLink(), body);
        m_settingsLink->setObjectName(QStringLiteral("nutritionSettingsLink"));
        m_settingsLink->setCursor(Qt::PointingHandCursor);
        m_settingsLink->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                                     " text-decoration: underline; font-size: 13px; padding: 0; text-align: left; }")
                                          .arg(WidgetTheme::css(colors.accent)));
        connect(m_settingsLink, &QPushButton::clicked, this, &NutritionWidget::openSettings);
        column->addWidget(m_settingsLink, 0, Qt::AlignLeft);
    }
    return body;
}

// Checks the state itself because mouseReleaseEvent calls it without looking; on a filled panel or
// without a callback it does nothing.
void NutritionWidget::runCalculate()
{
    if (m_content.isEmpty && m_inputs.onCalculate)
        m_inputs.onCalculate();
}

// Without a navigator for this widget, or a router in it, the click has no effect.
void NutritionWidget::openSettings()
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (navigator && navigator->router)
        navigator->router->push(routeLocation(Route::NutritionSettings));
}

bool NutritionWidget::event(QEvent* event)
{
    // Every colour is set when the parts are made, so a new theme makes them again.
    if (event->type() == ThemeApplier::themeChangeEventType())
        rebuild();
    return QWidget::event(event);
}

void NutritionWidget::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    // The half-pixel inset keeps the one-pixel outline whole: at a width of 200 its centre line
    // runs from 0.5 to 199.5 and the stroke covers 0 to 200, so the edge does not cut it.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

// Qt sends the release to the widget that got the press, even when the pointer has moved away, so
// the position test lets the user cancel by dragging off the card.
void NutritionWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        runCalculate();
    QWidget::mouseReleaseEvent(event);
}

// Lets the focused empty card act like a button. A handled key returns early because the base
// class would ignore the event and pass it on to the parent.
void NutritionWidget::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_content.isEmpty && m_inputs.onCalculate
        && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        runCalculate();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_nutrition_widget.cpp"
