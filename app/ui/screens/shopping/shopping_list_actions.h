#pragma once

#include "database/schema_rows.h"
#include "ui/screens/shopping/shopping_list_switcher_sheet.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppContext;
class AppLocalizations;
class ShoppingScreenController;
class ShoppingSharingFlows;

// The list-level actions of the shopping screen: the switcher with its row menu and the join
// row, new, rename, delete (revoking a shared list's shares first, or only those), the default
// mark, more options with the bulk ticks, copying the list as text, and the export and import
// sheets. The single-column header and the wide view both call these. Every flow checks that
// the screen still exists after each wait. Owned by the shopping screen; UI thread.
class ShoppingListActions final {
public:
    static constexpr char kResourceType[] = "shopping_list";

    // What the import sheet's text and photo rows open: the screen's full-screen add page.
    using OpenAddPage = std::function<void(bool pasteFirst)>;
    // The picked ".json" file, or none when the user cancelled.
    using PickJsonFile = std::function<QCoro::Task<std::optional<QString>>(QWidget* screen)>;

    ShoppingListActions(QWidget* screen, ShoppingScreenController& controller, AppContext& context,
        ShoppingSharingFlows& sharing, OpenAddPage openAddPage);

    void showListSwitcher();
    QCoro::Task<void> createNewList();
    QCoro::Task<void> renameList(ShoppingList list);
    QCoro::Task<void> deleteList(ShoppingList list);
    void setDefaultList(const QString& listId);

    void showMoreOptions();
    QCoro::Task<void> copyListAsText();
    void showExportSheet();
    QCoro::Task<void> exportAs(QString format);
    void showImportSheet();
    QCoro::Task<void> importFromJsonFile();

    // The clipboard text: the name, then "☐ " or "☑ " and the name of each item in sort order.
    static QString copyText(const QString& listName, const QList<ShoppingListItem>& items);
    // The delete question: the shared-list warning with the number of people, else the plain one.
    static QString deleteMessage(const AppLocalizations& l10n, const QString& listName, int shareCount);

    // Tests answer the file dialog themselves.
    void setPickJsonFile(PickJsonFile pick) { m_pickJsonFile = std::move(pick); }
    // The switcher while it is open, else null.
    ShoppingListSwitcherSheet* switcher() const { return m_switcher; }

private:
    void openRowMenu(const ShoppingList& list, QWidget* anchor);
    QCoro::Task<void> revokeShares(QString listId);

    QPointer<QWidget> m_screen;
    ShoppingScreenController& m_controller;
    AppContext& m_context;
    ShoppingSharingFlows& m_sharing;
    OpenAddPage m_openAddPage;
    PickJsonFile m_pickJsonFile;
    QPointer<ShoppingListSwitcherSheet> m_switcher;
};

} // namespace quillmere
