/*
 * Paints a sidebar row by hand and keeps the button's inherited text, checked state and accessible
 * name in step with what is drawn. The setters store a value and request a repaint, and paintEvent
 * reads the stored values when it runs. Left clicks and the keyboard arrive through the clicked
 * signal and run the tap action, while a right press is taken before the base class sees it. A
 * click does not change the selection; the owner does that through setSelected.
 */
#include "ui/shell/nav_row.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/row_count.h"
#include "ui/widgets/tooltip_controller.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kIconSize = 18;

} // namespace

NavRow::NavRow(const QString& icon, const QString& label, bool selected, std::function<void()> onTap,
    Options options, QWidget* parent)
    : SidebarButton(parent), m_icon(icon), m_selected(selected), m_onTap(std::move(onTap)),
      m_options(std::move(options))
{
    setText(label);
    setAccessibleName(label);
    // Checked carries the selected state to assistive technology; clicks never toggle it.
    setCheckable(true);
    // Has to follow setCheckable, since Qt ignores setChecked on a button that is not checkable.
    setChecked(selected);
    setFixedHeight(m_options.height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
    updateToolTip();
}

QString NavRow::countText() const
{
    // A missing, zero or negative count gives an empty text, which paintEvent takes as leave to
    // give the label the full width.
    if (!m_options.count || *m_options.count < 1)
        return {};
    return RowCount::countText(*m_options.count);
}

QString NavRow::shownIcon() const
{
    return m_selected && !m_options.selectedIcon.isEmpty() ? m_options.selectedIcon : m_icon;
}

void NavRow::setSelected(bool selected)
{
    m_selected = selected;
    setChecked(selected);
    update();
}

void NavRow::setCollapsed(bool collapsed)
{
    m_options.collapsed = collapsed;
    updateToolTip();
    update();
}

void NavRow::setCount(std::optional<int> count)
{
    m_options.count = count;
    update();
}

void NavRow::setLabel(const QString& label, const QString& tooltip)
{
    setText(label);
    setAccessibleName(label);
    m_options.tooltip = tooltip;
    updateToolTip();
    update();
}

// Runs again after each change of label, tooltip or collapsed state, because the result depends on
// all three. A given tooltip wins in both states; without one, the label is offered only while
// collapsed, when it is not painted, and an empty string clears it on expanding.
void NavRow::updateToolTip()
{
    TooltipController::install(this, {kTooltipWaitMs, true, m_options.collapsed ? 0 : 20});
    if (!m_options.tooltip.isEmpty())
        setToolTip(m_options.tooltip);
    else
        setToolTip(m_options.collapsed ? text() : QString());
}

QSize NavRow::sizeHint() const
{
    return {m_options.collapsed ? 44 : 200, m_options.height};
}

void NavRow::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintStateFill(painter, m_selected);

    // A row that cannot act yet is drawn faded, as a toolbar button without an action is.
    const double fade = isEnabled() ? 1.0 : 0.5;
    const QColor iconColor = withOpacity(m_selected ? colors.accent : colors.inkMuted, fade);
    if (m_options.collapsed) {
        paintIcon(painter, this, rect(), shownIcon(), kIconSize, iconColor);
        return;
    }
    const QRect iconRect(10, 0, 22, height());
    paintIcon(painter, this, iconRect, shownIcon(), kIconSize, iconColor);

    // Space is handed out from the right edge inwards. In a 200 px row this starts at 190; a count
    // 14 px wide is drawn from 176 and leaves 190 - 14 - 8 = 168 as the limit for the label.
    int right = width() - 10;
    const QString count = countText();
    if (!count.isEmpty()) {
        QFont countFont = font();
        countFont.setPixelSize(12);
        countFont.setWeight(m_options.emphasizeCount ? QFont::DemiBold : QFont::Medium);
        painter.setFont(countFont);
        painter.setPen(m_options.emphasizeCount ? colors.accent : colors.inkMuted);
        const int countWidth = QFontMetrics(countFont).horizontalAdvance(count);
        painter.drawText(QRect(right - countWidth, 0, countWidth, height()), Qt::AlignVCenter, count);
        right -= countWidth + 8;
    }
    QFont labelFont = font();
    labelFont.setPixelSize(13);
    labelFont.setWeight(m_selected ? QFont::DemiBold : QFont::Normal);
    painter.setFont(labelFont);
    painter.setPen(withOpacity(m_selected ? colors.ink : colors.inkSecondary, fade));
    // QRect::right() is left + width - 1, here 31, so the label starts at 39 and, with a limit of
    // 168, is 129 px wide. The max keeps the width from going negative in a very narrow row.
    const QRect labelRect(iconRect.right() + 8, 0, std::max(0, right - iconRect.right() - 8), height());
    // Elided with the metrics of the font that draws it; measuring with the widget's own font
    // would cut at the wrong place.
    painter.drawText(labelRect, Qt::AlignVCenter,
        QFontMetrics(labelFont).elidedText(text(), Qt::ElideRight, labelRect.width()));
}

void NavRow::mousePressEvent(QMouseEvent* event)
{
    // The secondary action runs on press, not on release. The event is accepted even when no
    // action is set, so a right press does not travel on to the parent widget.
    if (event->button() == Qt::RightButton) {
        if (m_options.onSecondaryClick)
            m_options.onSecondaryClick(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

} // namespace quillmere

#include "moc_nav_row.cpp"
