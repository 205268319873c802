/*
 * Measures and draws one tap target in the shape chosen at construction. The callback goes to the
 * base class; this code decides the size policy, the size hints and the look. sizeHint and
 * paintEvent add up the same insets, icon sizes and gaps, so a spacing changed in one must be
 * changed in the other or labels get cut. Fonts and colours are looked up at each paint and not
 * stored.
 */
#include "ui/widgets/selection_bar/selection_bar_button.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quillmere {

namespace {

constexpr double kTouchIcon = 21;
constexpr double kDesktopIcon = 17;
constexpr double kClearIcon = 18;
constexpr int kDesktopHeight = 34;
constexpr int kClearSide = 32;
constexpr int kSheetRowHeight = 52;

TextLook touchLabel()
{
    return {11.5, 500};
}

TextLook desktopLabel()
{
    return {13, 500};
}

} // namespace

SelectionBarButton::SelectionBarButton(
    Form form, QString icon, QString label, bool destructive, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_form(form)
    , m_icon(std::move(icon))
    , m_label(std::move(label))
    , m_destructive(destructive)
{
    setAccessibleName(m_label);
    setCursor(Qt::PointingHandCursor);
    // A clear button paints no text and a desktop label can be elided, so these two forms offer
    // the full label as a tooltip.
    if (form == Form::desktop || form == Form::clear)
        setToolTip(m_label);
    // Ignored takes the hint out of the width calculation, so a long label cannot make its cell
    // wider than its neighbours; the row's stretch factors decide.
    if (form == Form::touchCell)
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    else if (form == Form::sheetRow)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SelectionBarButton::sizeHint() const
{
    switch (m_form) {
    case Form::touchCell: {
        const QFontMetricsF metrics(controlFont(this, touchLabel()));
        return {64, int(std::ceil(6 + kTouchIcon + 3 + metrics.height() + 6))};
    }
    case Form::desktop: {
        const QFontMetricsF metrics(controlFont(this, desktopLabel()));
        // Inset 10, icon 17, gap 6, text, inset 12: a label 60 wide asks for 105. paintEvent takes
        // off the same 33 and 12, which leaves exactly the 60 the label needs.
        return {int(std::ceil(10 + kDesktopIcon + 6 + metrics.horizontalAdvance(m_label) + 12)), kDesktopHeight};
    }
    case Form::clear:
        return {kClearSide, kClearSide};
    case Form::sheetRow:
        return {280, kSheetRowHeight};
    }
    return {};
}

QSize SelectionBarButton::minimumSizeHint() const
{
    // A touch cell may shrink to no width, its label being elided as it narrows. The other forms
    // do not go below their hint.
    return m_form == Form::touchCell ? QSize(0, sizeHint().height()) : sizeHint();
}

void SelectionBarButton::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isDown() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? tones.hairline : tones.hoverFill);
        painter.drawRoundedRect(box, 8, 8);
    }
    const QColor iconInk = m_destructive ? colors.danger : colors.ink;
    switch (m_form) {
    case Form::touchCell: {
        const QFont font = controlFont(this, touchLabel());
        const QFontMetricsF metrics(font);
        // Centres icon, gap and label as one block: with a text line of 14 the block is 38 high,
        // so in a cell of 60 it starts at 11.
        const double top = (height() - (kTouchIcon + 3 + metrics.height())) / 2;
        paintIcon(painter, this, QRectF((width() - kTouchIcon) / 2, top, kTouchIcon, kTouchIcon), m_icon, kTouchIcon, iconInk);
        painter.setFont(font);
        painter.setPen(m_destructive ? colors.danger : colors.inkSecondary);
        const QRectF label(2, top + kTouchIcon + 3, width() - 4, metrics.height());
        painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, metrics.elidedText(m_label, Qt::ElideRight, label.width()));
        break;
    }
    case Form::desktop: {
        const QFont font = controlFont(this, desktopLabel());
        const QFontMetricsF metrics(font);
        paintIcon(painter, this, QRectF(10, (height() - kDesktopIcon) / 2, kDesktopIcon, kDesktopIcon), m_icon, kDesktopIcon, iconInk);
        painter.setFont(font);
        painter.setPen(iconInk);
        const QRectF label(10 + kDesktopIcon + 6, 0, width() - (10 + kDesktopIcon + 6) - 12, height());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            metrics.elidedText(m_label, Qt::ElideRight, label.width()));
        break;
    }
    case Form::clear:
        paintIcon(painter, this, QRectF(rect()), m_icon, kClearIcon, colors.inkSecondary);
        break;
    case Form::sheetRow: {
        const QFont font = controlFont(this, {15, 500});
        paintIcon(painter, this, QRectF(20, (height() - 22) / 2.0, 22, 22), m_icon, 22, iconInk);
        painter.setFont(font);
        painter.setPen(m_destructive ? colors.danger : colors.ink);
        // The text starts 16 after the icon's right edge (20 + 22 + 16 = 58) and stops 12 before
        // the end of the row.
        painter.drawText(QRectF(58, 0, width() - 70, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_label);
        break;
    }
    }
    // Drawn last, so the icon and the label cannot cover it.
    if (hasFocus())
        paintFocusRing(painter, this, box, 8);
}

} // namespace quillmere

#include "moc_selection_bar_button.cpp"
