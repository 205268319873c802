/*
 * Builds a column of buttons once and afterwards only updates them. Clicks leave through the two
 * callbacks given at construction, and the selection comes back in through setState. Texts are
 * looked up when the buttons are made, so a language change needs a call to retranslate.
 */
#include "ui/shell/navigation_rail.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/shell/app_icon_tile.h"
#include "ui/shell/shell_labels.h"
#include "ui/shell/tab_item.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

QString searchTooltip(const QObject* context)
{
    const auto l10n = contextCatalogue(context);
    return l10n->searchHint();
}

} // namespace

NavigationRail::NavigationRail(std::function<void(int)> onSelect, std::function<void()> onSearch, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navigation-rail"));
    // With 4 px margins on both sides, the 84 px leave 76 px for each tab item.
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 16, 4, 12);
    column->setSpacing(0);
    column->addWidget(new AppIconTile(34, 8, this), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    m_search = new ToolbarIconButton(QStringLiteral(":/icons/search.svg"), searchTooltip(this), std::move(onSearch), {}, this);
    column->addWidget(m_search, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    // The loop counts from 0 up to and including More, so it relies on More being the last tab and
    // on the values having no gaps.
    for (int i = 0; i <= int(MobileTab::More); ++i) {
        // The stretch goes in just before More and takes the spare height, which pushes that item
        // down.
        if (MobileTab(i) == MobileTab::More)
            column->addStretch(1);
        auto* item = new TabItem(MobileTab(i), mobileTabLabel(this, MobileTab(i)), this);
        item->setFixedHeight(60);
        // The index is captured by value because the loop variable changes. onSelect is called
        // without a check, so it must not be empty.
        connect(item, &QAbstractButton::clicked, this, [onSelect, i] { onSelect(i); });
        column->addSpacing(2);
        column->addWidget(item);
        column->addSpacing(2);
        m_items.append(item);
    }
}

void NavigationRail::setState(int selectedIndex, int shoppingCount)
{
    updateTabItems(m_items, selectedIndex, shoppingCount);
}

void NavigationRail::retranslate()
{
    for (TabItem* item : m_items)
        item->setLabel(mobileTabLabel(this, item->tab()));
    m_search->setToolTip(searchTooltip(this));
}

void NavigationRail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), chromeColor(this));
}

} // namespace quillmere

#include "moc_navigation_rail.cpp"
