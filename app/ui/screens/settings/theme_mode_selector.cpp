/*
 * Draws three theme modes side by side and reports the one the user picks, without selecting it
 * itself. Clicks and arrow keys only call m_choose; the marked option changes when setMode is
 * called. setMode then remembers the option it leaves and runs m_progress from 0 to 1, and fill
 * turns that single number into the fade of both options for paintEvent.
 */
#include "ui/screens/settings/theme_mode_selector.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/settings_values.h"
#include "ui/widgets/control_paint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace quillmere {

namespace {

// This order is the order on screen. Hit testing, arrow keys and option rectangles use it too, and
// the literal 3 and 2 further down rely on its length.
constexpr std::array<ThemeMode, 3> kSelectorModes{ThemeMode::system, ThemeMode::light, ThemeMode::dark};
constexpr int kSelectorHeight = 84;
constexpr double kSelectorInset = 6;

int indexOfMode(ThemeMode mode)
{
    for (int i = 0; i < 3; ++i) {
        if (kSelectorModes[size_t(i)] == mode)
            return i;
    }
    // A mode outside the table is treated as the first option.
    return 0;
}

} // namespace

// Both modes start equal and m_progress starts at 1, so the current option is fully filled from
// the first paint with no animation.
ThemeModeSelector::ThemeModeSelector(ThemeMode current, std::function<void(ThemeMode)> choose, QWidget* parent)
    : QWidget(parent)
    , m_choose(std::move(choose))
    , m_mode(current)
    , m_previous(current)
{
    setObjectName(QStringLiteral("themeModeSelector"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(200);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(standardEasing());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
}

void ThemeModeSelector::setMode(ThemeMode mode)
{
    // Besides saving a repaint, this keeps a running fade going and keeps m_previous from becoming
    // the same as m_mode.
    if (mode == m_mode)
        return;
    // Only one earlier option is remembered. If dark is set while the fill moves from system to
    // light, light becomes the previous option and system is no longer filled.
    m_previous = m_mode;
    m_mode = mode;
    m_progress = 0;
    m_animation->stop();
    m_animation->start();
    update();
}

double ThemeModeSelector::fill(ThemeMode mode) const
{
    // The current mode has to be tested first: before any change both members are equal, and the
    // answer must be 1, not 0. During a change the two fills add up to 1, for example 0.25 and
    // 0.75.
    if (mode == m_mode)
        return m_progress;
    if (mode == m_previous)
        return 1 - m_progress;
    return 0;
}

QRectF ThemeModeSelector::optionRect(ThemeMode mode) const
{
    // At a width of 360 the inset leaves 348, so each option is 116 wide and dark begins at 6 + 2
    // * 116 = 238.
    const QRectF inner = QRectF(rect()).adjusted(kSelectorInset, kSelectorInset, -kSelectorInset, -kSelectorInset);
    const double width = inner.width() / 3;
    return {inner.left() + indexOfMode(mode) * width, inner.top(), width, inner.height()};
}

QSize ThemeModeSelector::sizeHint() const
{
    return {360, kSelectorHeight};
}

QSize ThemeModeSelector::minimumSizeHint() const
{
    return {210, kSelectorHeight};
}

void ThemeModeSelector::paintEvent(QPaintEvent*)
{
    const std::optional<ThemeData> theme = themeOf(this);
    const AppColors colors = appColors(this);
    const QColor container = theme ? theme->colorScheme.primaryContainer : colors.surfaceHigh;
    const QColor onContainer = theme ? theme->colorScheme.onPrimaryContainer : colors.ink;
    const QColor variant = theme ? theme->colorScheme.onSurfaceVariant : colors.inkSecondary;
    const auto l10n = contextCatalogue(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    for (const ThemeMode mode : kSelectorModes) {
        const QRectF box = optionRect(mode);
        const double filled = fill(mode);
        if (filled > 0) {
            painter.setPen(Qt::NoPen);
            // Scales the container colour's own alpha, so a translucent colour never ends up more
            // opaque than the theme made it.
            painter.setBrush(color::withOpacity(container, container.alphaF() * filled));
            painter.drawRoundedRect(box, 12, 12);
        }
        const QColor ink = color::mix(variant, onContainer, filled);
        paintIcon(painter, this, QRectF(box.center().x() - 12, box.top() + 12, 24, 24), themeModeIcon(mode), 24, ink);
        // The weight follows m_mode and switches at once, while fill and ink colour fade.
        const QFont font = controlFont(this, TextLook(13, mode == m_mode ? 700 : 500));
        painter.setFont(font);
        painter.setPen(ink);
        const QRectF label(box.left() + 4, box.top() + 42, box.width() - 8, 22);
        painter.drawText(label, Qt::AlignCenter, QFontMetricsF(font).elidedText(themeModeName(*l10n, mode), Qt::ElideRight, label.width()));
    }
    if (hasFocus())
        paintFocusRing(painter, this, QRectF(rect()), 16);
}

void ThemeModeSelector::mouseReleaseEvent(QMouseEvent* event)
{
    for (const ThemeMode mode : kSelectorModes) {
        // Neighbouring rectangles share an edge, and QRectF counts edges as inside; the loop stops
        // at the first match, so the left option gets it. A release in the inset around the
        // options matches none and goes to the base class.
        if (event->button() == Qt::LeftButton && optionRect(mode).contains(event->position()) && m_choose) {
            m_choose(mode);
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void ThemeModeSelector::keyPressEvent(QKeyEvent* event)
{
    // Left and right choose the neighbouring option, as in a segmented control.
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step != 0 && m_choose) {
        // The ends do not wrap: Left on system stays at 0 and reports system again. The step
        // counts from m_mode, so a choice that is not followed by setMode leaves the next key
        // press starting from the same option.
        const int next = std::clamp(indexOfMode(m_mode) + step, 0, 2);
        m_choose(kSelectorModes[size_t(next)]);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_theme_mode_selector.cpp"
