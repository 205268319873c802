/*
 * Draws one tab and animates its selection. Two values carry that state: m_selected flips at once
 * and picks the icon, the text colours and the label weight, while m_selection glides between 0
 * and 1 and drives the width and opacity of the pill. setSelected() changes both, and each
 * animation step stores m_selection and asks for a repaint. updateTabItems() pushes the selected
 * index and the shopping count into a whole bar.
 */
#include "ui/shell/tab_item.h"

#include "theme/theme_context.h"
#include "ui/shell/shell_icons.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QVariantAnimation>

#include <algorithm>

namespace quillmere {

void updateTabItems(const QList<TabItem*>& items, int selectedIndex, int shoppingCount)
{
    for (TabItem* item : items) {
        // The enum value serves as the index; one that matches no item leaves them all unselected.
        item->setSelected(int(item->tab()) == selectedIndex);
        item->setBadgeCount(item->tab() == MobileTab::Shopping ? shoppingCount : 0);
    }
}

TabItem::TabItem(MobileTab tab, const QString& label, QWidget* parent)
    : QAbstractButton(parent), m_tab(tab), m_label(label)
{
    // The checked state mirrors m_selected. nextCheckState() is empty, so a click alone does not
    // change it; setSelected() does.
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(56);
    updateAccessibleName();
    m_pillAnimation = new QVariantAnimation(this);
    m_pillAnimation->setDuration(kPillMs);
    m_pillAnimation->setEasingCurve(standardEasing());
    connect(m_pillAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_selection = value.toDouble();
        update();
    });
}

QString TabItem::badgeText(int count)
{
    if (count < 1)
        return {};
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

void TabItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setChecked(selected);
    // Stopped before m_selection is read, so a change of mind midway starts from the look on
    // screen: at 0.4 the pill goes back from 0.4 without a jump.
    m_pillAnimation->stop();
    const double target = selected ? 1.0 : 0.0;
    // A bar that is not on screen takes the new look at once.
    if (isVisible()) {
        {
            // Setting the values of a finished run would report its end value as a step.
            const QSignalBlocker quiet(m_pillAnimation);
            m_pillAnimation->setStartValue(m_selection);
            m_pillAnimation->setEndValue(target);
        }
        m_pillAnimation->start();
    } else {
        m_selection = target;
    }
    update();
}

// Grows from 40 to 56 with the selection; halfway, at 0.5, it is 48.
double TabItem::pillWidth() const
{
    return kPillWidth + (kSelectedPillWidth - kPillWidth) * m_selection;
}

// paintEvent() works out the same fill for itself, so a change here belongs there too.
QColor TabItem::pillFill() const
{
    return withOpacity(ChromeTones::of(appColors(this)).selectedFill, m_selection);
}

void TabItem::setBadgeCount(int count)
{
    m_badgeCount = count;
    updateAccessibleName();
    update();
}

void TabItem::setLabel(const QString& label)
{
    m_label = label;
    updateAccessibleName();
    update();
}

void TabItem::updateAccessibleName()
{
    // The badge is announced with the real count, not the capped text.
    setAccessibleName(m_badgeCount >= 1 ? m_label + QStringLiteral(", ") + QString::number(m_badgeCount) : m_label);
}

void TabItem::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(tones.hoverFill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 1, -2, -1), 12, 12);
    }
    // The local variable hides the method of the same name, hence the `this->`.
    const double pillWidth = this->pillWidth();
    const QRectF pill((width() - pillWidth) / 2.0, 4, pillWidth, 30);
    if (m_selection > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(tones.selectedFill, m_selection));
        painter.drawRoundedRect(pill, 15, 15);
    }
    paintIcon(painter, this, pill, mobileTabIcon(m_tab, m_selected), 22, m_selected ? colors.accent : colors.inkMuted);

    const QString badge = badgeText(m_badgeCount);
    if (!badge.isEmpty()) {
        QFont badgeFont = font();
        badgeFont.setPixelSize(10);
        badgeFont.setBold(true);
        // At least as wide as it is high, so a single digit sits in a circle; longer text
        // stretches it to a capsule.
        const int w = std::max(16, QFontMetrics(badgeFont).horizontalAdvance(badge) + 8);
        // The offsets put the badge's centre 16 to the right of the pill's centre whatever its
        // width, so it grows evenly to both sides.
        const QRectF badgeRect(pill.center().x() + 10 - w / 2.0 + 6, pill.top() - 2, w, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        painter.drawRoundedRect(badgeRect, 8, 8);
        painter.setFont(badgeFont);
        painter.setPen(colors.onAccent);
        painter.drawText(badgeRect, Qt::AlignCenter, badge);
    }

    QFont labelFont = font();
    // setPixelSize() takes whole numbers only, so the size goes through points: at 96 dpi, 11.5 *
    // 72 / 96 = 8.625.
    labelFont.setPointSizeF(11.5 * 72.0 / logicalDpiY()); // 11.5 logical pixels
    labelFont.setWeight(m_selected ? QFont::DemiBold : QFont::Medium);
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    painter.setFont(labelFont);
    painter.setPen(m_selected ? colors.ink : colors.inkSecondary);
    // The pill ends at 34, so the label spans 38 to 54 and fits the fixed height of 56.
    const QRect labelRect(2, int(pill.bottom()) + 4, width() - 4, 16);
    painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop,
        QFontMetrics(labelFont).elidedText(m_label, Qt::ElideRight, labelRect.width()));
}

} // namespace quillmere

#include "moc_tab_item.cpp"
