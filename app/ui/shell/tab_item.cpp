#include "ui/shell/tab_item.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"

#include <QPainter>

#include <algorithm>

namespace quillmere {

QString tabIcon(MobileTab tab, bool selected)
{
    switch (tab) {
    case MobileTab::Home: return selected ? QStringLiteral("⌂") : QStringLiteral("⌂");
    case MobileTab::Planner: return selected ? QStringLiteral("▦") : QStringLiteral("▢");
    case MobileTab::Shopping: return selected ? QStringLiteral("■") : QStringLiteral("□");
    case MobileTab::Community: return selected ? QStringLiteral("●") : QStringLiteral("○");
    case MobileTab::More: return QStringLiteral("⋯");
    }
    return {};
}

void updateTabItems(const QList<TabItem*>& items, int selectedIndex, int shoppingCount)
{
    for (TabItem* item : items) {
        item->setSelected(int(item->tab()) == selectedIndex);
        item->setBadgeCount(item->tab() == MobileTab::Shopping ? shoppingCount : 0);
    }
}

TabItem::TabItem(MobileTab tab, const QString& label, QWidget* parent)
    : QAbstractButton(parent), m_tab(tab), m_label(label)
{
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(56);
    updateAccessibleName();
}

QString TabItem::badgeText(int count)
{
    if (count < 1)
        return {};
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

void TabItem::setSelected(bool selected)
{
    m_selected = selected;
    setChecked(selected);
    update();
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
    const int pillWidth = m_selected ? 56 : 40;
    const QRectF pill((width() - pillWidth) / 2.0, 4, pillWidth, 30);
    if (m_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(tones.selectedFill);
        painter.drawRoundedRect(pill, 15, 15);
    }
    QFont iconFont = font();
    iconFont.setPixelSize(20);
    painter.setFont(iconFont);
    painter.setPen(m_selected ? colors.accent : colors.inkMuted);
    painter.drawText(pill, Qt::AlignCenter, tabIcon(m_tab, m_selected));

    const QString badge = badgeText(m_badgeCount);
    if (!badge.isEmpty()) {
        QFont badgeFont = font();
        badgeFont.setPixelSize(10);
        badgeFont.setBold(true);
        const int w = std::max(16, QFontMetrics(badgeFont).horizontalAdvance(badge) + 8);
        const QRectF badgeRect(pill.center().x() + 10 - w / 2.0 + 6, pill.top() - 2, w, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        painter.drawRoundedRect(badgeRect, 8, 8);
        painter.setFont(badgeFont);
        painter.setPen(colors.onAccent);
        painter.drawText(badgeRect, Qt::AlignCenter, badge);
    }

    QFont labelFont = font();
    labelFont.setPixelSize(12);
    labelFont.setWeight(m_selected ? QFont::DemiBold : QFont::Medium);
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    painter.setFont(labelFont);
    painter.setPen(m_selected ? colors.ink : colors.inkSecondary);
    const QRect labelRect(2, int(pill.bottom()) + 4, width() - 4, 16);
    painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop,
        QFontMetrics(labelFont).elidedText(m_label, Qt::ElideRight, labelRect.width()));
}

} // namespace quillmere
