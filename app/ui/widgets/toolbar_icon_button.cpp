/*
 * Draws a square icon button whose look depends on its options and on whether it was given an
 * action. The action is set once at construction and decides the enabled state, the cursor, the
 * icon's ink and whether press and hover show; clicked() runs it.
 */
#include "ui/widgets/toolbar_icon_button.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/keycap.h"
#include "ui/widgets/tooltip_controller.h"

#include <QPainter>

namespace quillmere {

ToolbarIconButton::ToolbarIconButton(const QString& icon, const QString& tooltip,
    std::function<void()> action, Options options, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_action(std::move(action))
    , m_options(std::move(options))
{
    // Shown as plain text by the controller, after the pointer rests half a second.
    setToolTip(withShortcut(tooltip, m_options.shortcutLabel));
    TooltipController::install(this, TooltipPlacement{kTooltipWaitMs});
    setFixedSize(m_options.boxSize, m_options.boxSize);
    // Makes Qt repaint on enter and leave, which the underMouse() test in paintEvent() relies on.
    setAttribute(Qt::WA_Hover);
    setEnabled(bool(m_action));
    setCursor(m_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so this holds even if a caller enables the button
        // later.
        if (m_action)
            m_action();
    });
}

QSize ToolbarIconButton::sizeHint() const
{
    return {m_options.boxSize, m_options.boxSize};
}

QColor ToolbarIconButton::iconColor() const
{
    const AppColors colors = appColors(this);
    // Tested before selection, so a selected button without an action is still faded.
    if (!m_action)
        return withOpacity(colors.inkMuted, 0.5);
    return m_options.selected ? colors.accent : colors.inkSecondary;
}

void ToolbarIconButton::paintEvent(QPaintEvent*)
{
    const ChromeTones tones = ChromeTones::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = Qt::transparent;
    if (m_options.selected)
        fill = tones.selectedFill;
    // Press wins over hover, and both replace the selected fill.
    if (m_action && isDown())
        fill = tones.hairline;
    else if (m_action && underMouse())
        fill = tones.hoverFill;
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(rect(), 8, 8);
    paintIcon(p, this, rect(), m_icon, m_options.iconSize, iconColor());
}

} // namespace quillmere

#include "moc_toolbar_icon_button.cpp"
