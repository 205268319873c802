/*
 * Measures and paints one menu row and turns a left click on it into a callback. The constructor
 * fixes the height by kind and gives hover tracking, a cursor or tooltip and the optional picture
 * to actions alone. The size hint and the painting share the same label position helpers, so a row
 * given its hinted width has room for its label up to the cap. Highlight and press are plain
 * flags, read again at each paint.
 */
#include "ui/widgets/context_menu_entry.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kPad = 12;
constexpr int kGlyphWidth = 20;
constexpr int kEntryGap = 8;
constexpr int kCheckWidth = 16;
constexpr int kHeadingHeight = 28;
constexpr int kDividerHeight = 9;

const TextLook kHeading{11, 700, 0.6};

} // namespace

MenuItemStyle menuItemStyle(const AppColors& colors)
{
    const ChromeTones tones = ChromeTones::of(colors);
    MenuItemStyle style;
    style.text = colors.ink;
    style.minHeight = AppContextMenu::kEntryHeight;
    style.pressedFill = tones.hairline;
    style.hoverFill = tones.hoverFill;
    return style;
}

ContextMenuEntry::ContextMenuEntry(const ContextMenuItem& item, std::function<QColor(const AppColors&)> iconInk,
    std::function<void()> onChoose, QWidget* parent)
    : QWidget(parent), m_item(item), m_iconInk(std::move(iconInk)), m_onChoose(std::move(onChoose))
{
    setAccessibleName(m_item.label);
    switch (m_item.kind) {
    // Headings and dividers return from the switch early, so they get no hover tracking, cursor,
    // tooltip or picture.
    case ContextMenuEntryKind::heading:
        setFixedHeight(kHeadingHeight);
        setObjectName(QStringLiteral("menu-heading"));
        return;
    case ContextMenuEntryKind::divider:
        setFixedHeight(kDividerHeight);
        setObjectName(QStringLiteral("menu-divider"));
        return;
    case ContextMenuEntryKind::action:
        break;
    }
    setObjectName(QStringLiteral("menu-item"));
    setFixedHeight(AppContextMenu::kEntryHeight);
    // Qt repaints a WA_Hover widget when the pointer enters or leaves. The hover fill needs that,
    // as it is worked out from underMouse() only while painting.
    setAttribute(Qt::WA_Hover);
    if (m_item.disabledReason.isEmpty())
        setCursor(Qt::PointingHandCursor);
    else
        setToolTip(m_item.disabledReason);
    if (m_item.leading) {
        m_leading = m_item.leading(this);
        // The factory may return null, and then the glyph is painted as usual. A picture lets
        // mouse events through so that a press on it reaches this row.
        if (m_leading)
            m_leading->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QFont ContextMenuEntry::labelFont() const
{
    return m_item.kind == ContextMenuEntryKind::heading ? controlFont(this, kHeading) : font();
}

int ContextMenuEntry::leadingWidth() const
{
    return m_leading ? std::max(kGlyphWidth, m_leading->width()) : kGlyphWidth;
}

int ContextMenuEntry::labelLeft() const
{
    return m_item.kind == ContextMenuEntryKind::heading ? kPad : kPad + leadingWidth() + kEntryGap;
}

int ContextMenuEntry::labelRight() const
{
    return width() - kPad - (m_item.checked ? kCheckWidth + kEntryGap : 0);
}

int ContextMenuEntry::labelWidth() const
{
    // In a checked row 240 wide with no picture, the label runs from 12 + 20 + 8 = 40 to 240 - 12
    // - 24 = 204, which leaves 164. A row narrower than its margins yields 0 rather than a
    // negative width.
    const int room = std::max(0, labelRight() - labelLeft());
    return m_item.maxLabelWidth > 0 ? std::min(room, m_item.maxLabelWidth) : room;
}

QSize ContextMenuEntry::sizeHint() const
{
    if (m_item.kind == ContextMenuEntryKind::divider)
        return {0, kDividerHeight};
    // The 4 extra pixels give the label slightly more than its measured advance, so it is not
    // elided at the hinted width. A checked row with a 100 pixel label asks for 40 + 104 + 24 + 12
    // = 180.
    int label = QFontMetrics(labelFont()).horizontalAdvance(m_item.label) + 4;
    if (m_item.maxLabelWidth > 0)
        label = std::min(label, m_item.maxLabelWidth);
    const int check = m_item.checked ? kCheckWidth + kEntryGap : 0;
    return {labelLeft() + label + check + kPad, height()};
}

void ContextMenuEntry::setKeyboardHighlight(bool on)
{
    m_keyboardHighlight = on;
    update();
}

bool ContextMenuEntry::isHighlighted() const
{
    return isChoosable() && (m_keyboardHighlight || underMouse());
}

void ContextMenuEntry::resizeEvent(QResizeEvent*)
{
    if (m_leading)
        m_leading->move(kPad + (leadingWidth() - m_leading->width()) / 2, (height() - m_leading->height()) / 2);
}

void ContextMenuEntry::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_item.kind == ContextMenuEntryKind::divider) {
        p.fillRect(QRect(kEntryGap, height() / 2, width() - 2 * kEntryGap, 1), ChromeTones::of(colors).hairline);
        return;
    }
    if (m_item.kind == ContextMenuEntryKind::heading) {
        p.setFont(labelFont());
        p.setPen(colors.inkMuted);
        const QRect box(labelLeft(), 0, labelWidth(), height() - 4);
        p.drawText(box, Qt::AlignBottom | Qt::AlignLeft,
            QFontMetrics(labelFont()).elidedText(m_item.label, Qt::ElideRight, box.width()));
        return;
    }
    const MenuItemStyle style = menuItemStyle(colors);
    // A press outranks the highlight, and a row with neither gets a transparent fill, which is
    // skipped below.
    const QColor fill = m_pressed ? style.pressedFill : isHighlighted() ? style.hoverFill : QColor(Qt::transparent);
    if (fill.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 1, -4, -1), 6, 6);
    }
    // From here on the opacity dims the glyph, label and check mark of a disabled row.
    if (!isChoosable())
        p.setOpacity(0.4);
    if (!m_leading) {
        // The error colour of a destructive entry wins over the caller's ink, and muted ink is
        // used when no ink function was given.
        const QColor iconColor = m_item.destructive ? colors.error : m_iconInk ? m_iconInk(colors) : colors.inkMuted;
        paintIcon(p, this, QRect(kPad, 0, kGlyphWidth, height()), m_item.icon, 18, iconColor);
    }
    p.setPen(m_item.destructive ? colors.error : style.text);
    const QRect labelBox(labelLeft(), 0, labelWidth(), height());
    p.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeft,
        fontMetrics().elidedText(m_item.label, Qt::ElideRight, labelBox.width()));
    if (m_item.checked) {
        paintIcon(p, this, QRect(width() - kPad - kCheckWidth, 0, kCheckWidth, height()),
            QStringLiteral(":/icons/check.svg"), kCheckWidth, colors.accent);
    }
}

void ContextMenuEntry::mousePressEvent(QMouseEvent* event)
{
    // The event is not handed on to QWidget, whose handler would ignore it, so a press on a
    // heading or disabled row also stops here instead of travelling to the parent.
    if (isChoosable() && event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
}

void ContextMenuEntry::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    update();
    // Qt keeps sending mouse events to the widget that was pressed, so the release may lie outside
    // the row. Such a release only clears the press. The callback runs last, when the row's own
    // state is already settled.
    if (rect().contains(event->position().toPoint()) && m_onChoose)
        m_onChoose();
}

} // namespace quillmere

#include "moc_context_menu_entry.cpp"
