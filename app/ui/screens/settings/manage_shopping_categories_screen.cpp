/*
 * Puts two editing tabs behind one tab bar and lets a sideways mouse drag turn between them. The
 * bar leads: a click or a swipe changes its index, and its signal moves the stack along. Swipes
 * are found by an event filter on the tab bodies and their item views, which remembers the press
 * and judges the distance at the release.
 */
#include "ui/screens/settings/manage_shopping_categories_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/screens/settings/ingredient_mappings_tab.h"
#include "ui/screens/settings/shopping_categories_tab.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/wheel_forwarder.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace quillmere {

ManageShoppingCategoriesScreen::ManageShoppingCategoriesScreen(AppContext& context, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("manageShoppingCategoriesScreen"));
    setFocusPolicy(Qt::StrongFocus);
    const auto l10n = contextCatalogue(parent);

    PageHeader::Parts parts;
    parts.title = l10n->settingsShoppingCategories();
    parts.backButton = new HeaderBackButton(guardedBackFrom, this);
    auto* header = new PageHeader(std::move(parts), this);

    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("shoppingCategoriesTabs"));
    m_tabBar->setExpanding(true);
    m_tabBar->setDrawBase(false);
    // Tabs here and pages in the stack below must be added in the order of the Tab values, because
    // one index serves all three.
    m_tabBar->addTab(l10n->categoriesTitle());
    m_tabBar->addTab(l10n->shoppingIngredientMappings());

    m_categories = new ShoppingCategoriesTab(context, this);
    m_mappings = new IngredientMappingsTab(context, this);
    m_tabs = new QStackedWidget(this);
    m_tabs->addWidget(constrainWidth({}, m_categories, kMaxContentWidth));
    m_tabs->addWidget(constrainWidth({}, m_mappings, kMaxContentWidth));
    // The link runs one way only. Code that turns the page must set the tab bar's index, or bar
    // and stack would disagree.
    connect(m_tabBar, &QTabBar::currentChanged, m_tabs, &QStackedWidget::setCurrentIndex);
    for (QWidget* body : {static_cast<QWidget*>(m_categories), static_cast<QWidget*>(m_mappings)})
        watchSwipes(body);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(m_tabBar);
    column->addWidget(m_tabs, 1);
}

void ManageShoppingCategoriesScreen::watchSwipes(QWidget* body)
{
    // An item view gets its mouse events on its viewport, so a filter on the body alone would miss
    // drags over a list. Only views that exist at this call are watched.
    body->installEventFilter(this);
    for (QAbstractItemView* view : body->findChildren<QAbstractItemView*>())
        view->viewport()->installEventFilter(this);
}

bool ManageShoppingCategoriesScreen::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The press is noted but passed on, so clicks still work. A press of another button clears
        // the flag, and the next release then counts as no swipe.
        m_pressed = mouse->button() == Qt::LeftButton;
        m_pressAt = mouse->globalPosition().toPoint();
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            break;
        m_pressed = false;
        const QPoint moved = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_pressAt;
        // The travel must reach kSwipeDistance and be at least twice as wide as high. A move of
        // (-100, 30) passes, as 100 >= 80 and 100 >= 60; (-100, 60) fails, as 100 < 120, and stays
        // an ordinary release.
        if (std::abs(moved.x()) < kSwipeDistance || std::abs(moved.x()) < 2 * std::abs(moved.y()))
            break;
        // Leftwards shows the next tab, rightwards the one before; the release is no tap.
        m_tabBar->setCurrentIndex(moved.x() < 0 ? Mappings : Categories);
        // Swallowed even when the swipe points at the tab already shown.
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ManageShoppingCategoriesScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        guardedBackFrom(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_manage_shopping_categories_screen.cpp"
