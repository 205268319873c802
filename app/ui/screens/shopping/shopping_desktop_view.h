#pragma once

#include "database/schema_rows.h"
#include "ui/screens/shopping/shopping_row_builder.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class QKeyEvent;
class QStackedWidget;

namespace quillmere {

class AppContext;
class EmptyState;
class NoticeBox;
class PageHeader;
class ShoppingAvatarStack;
class ShoppingDesktopItemList;
class ShoppingDesktopListsPane;
class ShoppingDesktopQuickAdd;
class ShoppingItemModel;
class ShoppingListActions;
class ShoppingScreenController;
class ShoppingSharingFlows;
class ToolbarIconButton;
class TouchSegmentedBase;

// The shopping screen from 900 px of window: the lists on the left; on the right the current
// list's header, the add field, and its items grouped by aisle or by recipe (recipes by title)
// with the checked ones below, each row with its own actions, a menu, Ctrl-click selection and
// the list's whole keyboard. Its only state is the keyboard cursor (an item id that outlives
// rebuilds) and the order the rows were laid out in; everything else is the screen's
// controller's, and the screen calls refresh() whenever that changes. Recipe titles come from
// one map made per emission of the library's recipes; a title is normalised once per emission,
// when a group first needs it, so a tick walks neither the library nor its titles. Owned by the shopping screen; UI thread.
class ShoppingDesktopView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingDesktopView)

public:
    static constexpr int kContentMaxWidth = 760;

    // What the view asks of the screen.
    struct Hooks {
        std::function<void(const ShoppingListItem& item)> editItem;
        std::function<void(const QString& recipeId)> openRecipe;
    };

    ShoppingDesktopView(AppContext& context, ShoppingScreenController& controller, ShoppingListActions& listActions,
        ShoppingSharingFlows& sharing, Hooks hooks, QWidget* parent = nullptr);
    ~ShoppingDesktopView() override;

    // Lays the controller's state out again.
    void refresh();

    // The state's operations. Each does nothing without the permission it needs.
    void toggle(const QString& itemId);
    void edit(const QString& itemId);
    QCoro::Task<void> remove(QString itemId);
    void showItemMenu(const QString& itemId, const QPoint& globalPos);
    void showListMenu(const ShoppingList& list, const QPoint& globalPos);
    // The row-click rule: focus to the list, then select (Ctrl held or a selection open, and the
    // list editable) or move the cursor.
    void clickRow(const QString& itemId, Qt::KeyboardModifiers modifiers);
    // The key table; false for a key it leaves to the parent.
    bool handleKey(QKeyEvent* event);

    // None when empty.
    const QString& cursor() const { return m_cursor; }
    void setCursor(const QString& itemId);
    const QStringList& navigationOrder() const { return m_order; }
    // The library's recipe titles as the recipes stream last gave them (trashed ones absent).
    const QHash<QString, QString>& recipeTitles() const { return m_libraryTitles; }
    // The shown titles made from them so far, by recipe id.
    const QHash<QString, QString>& shownTitles() const { return m_titles; }

    ShoppingDesktopListsPane* listsPane() const { return m_lists; }
    PageHeader* header() const { return m_header; }
    ShoppingAvatarStack* avatars() const { return m_avatars; }
    TouchSegmentedBase* modeToggle() const { return m_toggle; }
    ToolbarIconButton* shareButton() const { return m_share; }
    ToolbarIconButton* moreButton() const { return m_more; }
    ShoppingDesktopQuickAdd* quickAdd() const { return m_quickAdd; }
    ShoppingDesktopItemList* itemList() const { return m_list; }
    ShoppingItemModel& model() const { return *m_model; }
    EmptyState* emptyState() const { return m_empty; }
    // The banner shown now, or null.
    NoticeBox* banner() const;

private:
    void build();
    void recipesArrived();
    void refreshLists();
    const QHash<QString, QString>& titlesFor(const QList<ShoppingListItem>& open);
    const ShoppingListItem* itemOf(const QString& itemId) const;
    bool canEdit() const;
    bool canCheck() const;

    AppContext& m_context;
    ShoppingScreenController& m_controller;
    ShoppingListActions& m_listActions;
    ShoppingSharingFlows& m_sharing;
    Hooks m_hooks;
    std::unique_ptr<ShoppingItemModel> m_model;
    ShoppingRowBuilder m_builder;
    QHash<QString, QString> m_libraryTitles;
    QHash<QString, QString> m_titles;
    QString m_cursor;
    QStringList m_order;

    ShoppingDesktopListsPane* m_lists = nullptr;
    PageHeader* m_header = nullptr;
    ShoppingAvatarStack* m_avatars = nullptr;
    TouchSegmentedBase* m_toggle = nullptr;
    ToolbarIconButton* m_share = nullptr;
    ToolbarIconButton* m_more = nullptr;
    NoticeBox* m_checkBanner = nullptr;
    NoticeBox* m_viewBanner = nullptr;
    QWidget* m_quickAddRow = nullptr;
    ShoppingDesktopQuickAdd* m_quickAdd = nullptr;
    QStackedWidget* m_body = nullptr;
    EmptyState* m_empty = nullptr;
    ShoppingDesktopItemList* m_list = nullptr;
};

} // namespace quillmere
