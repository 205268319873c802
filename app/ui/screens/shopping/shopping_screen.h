#pragma once

#include "ui/screens/shopping/shopping_row_builder.h"
#include "ui/screens/shopping/shopping_screen_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QStackedWidget;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class AppRefreshIndicator;
class QuickAddPanel;
class ShoppingDesktopView;
class EmptyState;
class NoticeBox;
class SelectionBarPublisher;
class ShoppingHeader;
class ShoppingItemListView;
class ShoppingItemModel;
class ShoppingListActions;
class ShoppingSharingFlows;
class ShoppingSelectionHeader;

// The page of "/shopping": one list at a time, its items grouped by aisle or by recipe with the
// checked ones below, ticked with a 2 s grace, selected for the bulk actions of the bar the
// shell shows. The state is its ShoppingScreenController's; this screen lays it out by the
// window's width: from 900 px the two-pane ShoppingDesktopView, below it one column (at most
// 760 px wide and centred from 600 px of window, with the quick-add side panel beside it when
// open), publishes the selection bar and runs the actions that need sheets and toasts. While items are selected, Back and Esc
// clear the selection and the page stays; the sidebar, tabs and palette still leave, the
// selection kept. Owned by the router view; UI thread.
class ShoppingScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingScreen)

public:
    static constexpr int kColumnMaxWidth = 760;
    static constexpr int kPanelAnimationMs = 220;

    // What a row tap on an editable list opens: the item editor unless a test hands its own.
    using ItemEditor = std::function<void(QWidget* screen, const ShoppingListItem& item)>;

    explicit ShoppingScreen(AppContext& context, QWidget* parent = nullptr);
    // Over given parts (tests hand their own timers).
    ShoppingScreen(AppContext& context, ShoppingScreenController::Parts parts, QWidget* parent = nullptr);
    ~ShoppingScreen() override;

    ShoppingScreenController& controller() { return *m_controller; }
    // The list actions (switcher, new, rename, delete, more options, export, import) and the
    // sharing flows; the header and the wide view call them.
    ShoppingListActions& listActions() { return *m_listActions; }
    ShoppingSharingFlows& sharing() { return *m_sharing; }
    ShoppingItemModel& model() { return *m_model; }
    ShoppingItemListView* listView() const { return m_list; }
    ShoppingHeader* header() const { return m_header; }
    ShoppingSelectionHeader* selectionHeader() const { return m_selectionHeader; }
    // The collab banner shown now, or null.
    NoticeBox* banner() const;
    EmptyState* emptyState() const { return m_empty; }
    QWidget* column() const { return m_column; }
    QWidget* published() const;

    void setItemEditor(ItemEditor editor) { m_itemEditor = std::move(editor); }
    // The two-pane view from 900 px of window; the single column below.
    bool isWide() const;
    // The wide view while it is shown, else null.
    ShoppingDesktopView* desktopView() const;
    // Windows below the navigation rail add on the full-screen add page; `pasteFirst` opens its
    // paste dialog at once (the import sheet asks for that at every width).
    bool addsOnThePage() const;
    void openAddPage(bool pasteFirst = false);
    // The add field and "Add your first item": the page below 600 px, the side panel above.
    void openQuickAdd();
    void closeQuickAdd();
    // The side panel while it is shown, else null.
    QuickAddPanel* quickAddPanel() const;
    void openItemEditor(const ShoppingListItem& item);
    // Lays out as if the window were this wide (tests of the narrow layouts); none follows it.
    void setWindowWidthOverride(std::optional<double> width);

    // The row gestures, as the list reports them.
    void tapTick(const QString& itemId);
    void tapRow(const QString& itemId);
    void longPress(const QString& itemId);
    void swipeAway(const QString& itemId);

    // The selection bar's actions; each reads the selection when it runs.
    QCoro::Task<void> bulkToggleChecked();
    QCoro::Task<void> bulkMoveToList();
    QCoro::Task<void> bulkChangeCategory();
    QCoro::Task<void> bulkDelete();
    // The picked category id, or none when the sheet closed without a choice.
    QCoro::Task<std::optional<QString>> pickCategory();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void rebuild();
    void applyWidth();
    void publishSelection();
    void rebuildEmptyState(bool canEdit);
    void applyAddAction();
    void rebuildNarrow();
    void applyPanel();
    void editItem(const ShoppingListItem& item);
    double layoutWidth() const;
    bool takesBackKey(const QObject* watched, const QKeyEvent& key) const;
    void openRecipe(const QString& recipeId);
    // The Undo of a removal toast: puts the rows back, or says it could not.
    static std::function<void()> undoRemoval(QPointer<ShoppingScreen> self, QList<ShoppingListItem> rows);

    AppContext& m_context;
    std::unique_ptr<ShoppingScreenController> m_controller;
    std::unique_ptr<ShoppingItemModel> m_model;
    std::unique_ptr<ShoppingSharingFlows> m_sharing;
    std::unique_ptr<ShoppingListActions> m_listActions;
    ShoppingRowBuilder m_builder;
    QWidget* m_narrow = nullptr;
    QWidget* m_panelHolder = nullptr;
    QPointer<QuickAddPanel> m_panel;
    bool m_quickAddOpen = false;
    QString m_shownListId;
    ShoppingDesktopView* m_desktop = nullptr;
    std::optional<bool> m_wideShown;
    QVBoxLayout* m_columnLayout = nullptr;
    QWidget* m_column = nullptr;
    ShoppingHeader* m_header = nullptr;
    ShoppingSelectionHeader* m_selectionHeader = nullptr;
    NoticeBox* m_checkBanner = nullptr;
    NoticeBox* m_viewBanner = nullptr;
    QStackedWidget* m_body = nullptr;
    EmptyState* m_empty = nullptr;
    std::optional<bool> m_emptyState;
    ShoppingItemListView* m_list = nullptr;
    AppRefreshIndicator* m_refresh = nullptr;
    SelectionBarPublisher* m_publisher = nullptr;
    ItemEditor m_itemEditor;
    std::optional<double> m_windowWidthOverride;
};

} // namespace quillmere
