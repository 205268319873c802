#pragma once

#include "database/schema_rows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace quillmere {

class ToolbarIconButton;
template <typename T>
class LiveQuery;

// The list switcher: "Shopping Lists" with New, one row per list (the current one marked) with
// its open count as read when the sheet opened, "Default" and "Shared", a menu per row, and the
// row that joins a list from an invite link. The rows follow the lists as they change; the
// counts do not. Names are shown as plain text. Content of an adaptive sheet, which owns it;
// GUI thread.
class ShoppingListSwitcherSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingListSwitcherSheet)

public:
    struct Parts {
        LiveQuery<QList<ShoppingList>>& lists;
        QHash<QString, int> openCounts; // of the moment the sheet opened
        std::function<QString()> currentListId;
        std::function<bool(const QString& listId)> isShared;
        std::function<void()> onNew;
        std::function<void(const ShoppingList& list)> onPick;
        std::function<void(const ShoppingList& list, QWidget* anchor)> onMenu;
        std::function<void()> onJoin;
    };

    explicit ShoppingListSwitcherSheet(Parts parts, QWidget* parent = nullptr);

    // Draws the rows again (a list's shares went, say).
    void refresh();

    QPushButton* newButton() const { return m_new; }
    QPushButton* joinRow() const { return m_join; }
    QStringList rowIds() const;
    QPushButton* row(const QString& listId) const;
    ToolbarIconButton* menuButton(const QString& listId) const;
    // The line under the row's name: its count, "Default", "Shared".
    QString subtitle(const QString& listId) const;
    bool isMarkedCurrent(const QString& listId) const;

    static QString subtitleFor(const ShoppingList& list, int openCount, bool shared, const class AppLocalizations& l10n);

private:
    void addRow(const ShoppingList& list, bool current);

    Parts m_parts;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_scroller = nullptr;
    int m_maxRowsHeight = 480;
    QPushButton* m_new = nullptr;
    QPushButton* m_join = nullptr;
    QList<QPushButton*> m_rowButtons;
};

} // namespace quillmere
