/*
 * Builds one item per mobile tab, passes clicks on as tab indexes and paints the bar's background.
 * A click does not change the selection here; the new state comes in through setState.
 */
#include "ui/shell/phone_tab_bar.h"

#include "theme/theme_context.h"
#include "ui/shell/shell_labels.h"
#include "ui/shell/tab_item.h"
#include "ui/widgets/chrome_tones.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quillmere {

PhoneTabBar::PhoneTabBar(std::function<void(int)> onSelect, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("nav-bar"));
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(0);
    // The loop needs More to be the last enumerator and the values to run from 0 without gaps,
    // since i is at once the tab, the position in m_items and the index reported.
    for (int i = 0; i <= int(MobileTab::More); ++i) {
        auto* item = new TabItem(MobileTab(i), mobileTabLabel(this, MobileTab(i)), this);
        connect(item, &QAbstractButton::clicked, this, [onSelect, i] { onSelect(i); });
        row->addWidget(item, 1);
        m_items.append(item);
    }
}

void PhoneTabBar::setState(int selectedIndex, int shoppingCount)
{
    updateTabItems(m_items, selectedIndex, shoppingCount);
}

void PhoneTabBar::retranslate()
{
    for (TabItem* item : m_items)
        item->setLabel(mobileTabLabel(this, item->tab()));
}

void PhoneTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), chromeColor(this));
    painter.fillRect(QRect(0, 0, width(), 1), ChromeTones::of(this).hairline);
}

} // namespace quillmere

#include "moc_phone_tab_bar.cpp"
