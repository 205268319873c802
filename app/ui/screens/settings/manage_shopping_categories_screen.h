#pragma once

#include <QPoint>
#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace quillmere {

class AppContext;
class IngredientMappingsTab;
class ShoppingCategoriesTab;

// The page of "manage-shopping-categories": two tabs, the aisles themselves and the ingredient
// mappings, each at most 820 px wide. A sideways swipe over a tab's body turns to the other tab.
// Owned by the router view or the settings pane; UI thread.
class ManageShoppingCategoriesScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManageShoppingCategoriesScreen)

public:
    enum Tab { Categories = 0, Mappings = 1 };
    static constexpr double kMaxContentWidth = 820;
    // How far a press must travel sideways to turn the tab.
    static constexpr int kSwipeDistance = 80;

    explicit ManageShoppingCategoriesScreen(AppContext& context, QWidget* parent = nullptr);

    QTabBar* tabBar() const { return m_tabBar; }
    ShoppingCategoriesTab* categoriesTab() const { return m_categories; }
    IngredientMappingsTab* mappingsTab() const { return m_mappings; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void watchSwipes(QWidget* body);

    QTabBar* m_tabBar = nullptr;
    QStackedWidget* m_tabs = nullptr;
    ShoppingCategoriesTab* m_categories = nullptr;
    IngredientMappingsTab* m_mappings = nullptr;
    QPoint m_pressAt;
    bool m_pressed = false;
};

} // namespace quillmere
