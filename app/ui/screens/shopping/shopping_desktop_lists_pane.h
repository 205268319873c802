#pragma once

#include "database/schema_rows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quillmere {

class ShoppingDesktopListRow;
class ToolbarIconButton;

// The left pane of the wide shopping view, 236 px on a tinted ground: the heading with the
// join and new-list buttons, then one row per list in the order of the lists stream. It draws
// what it is given and reports what is clicked; the view decides. Owned by the wide view; GUI
// thread.
class ShoppingDesktopListsPane final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingDesktopListsPane)

public:
    static constexpr int kWidth = 236;

    struct Actions {
        std::function<void(const ShoppingList&)> select;
        std::function<void(const ShoppingList&, const QPoint& globalPos)> menu;
        std::function<void()> create;
        std::function<void()> join;
    };

    ShoppingDesktopListsPane(Actions actions, QWidget* parent = nullptr);

    // The lists in stream order, their unchecked counts, the share counts and the current list.
    void setState(const QList<ShoppingList>& lists, const QHash<QString, int>& openCounts,
        const QHash<QString, int>& shareCounts, const QString& currentId);

    const QList<ShoppingDesktopListRow*>& rows() const { return m_rows; }
    ShoppingDesktopListRow* rowOf(const QString& listId) const;
    ToolbarIconButton* joinButton() const { return m_join; }
    ToolbarIconButton* newButton() const { return m_new; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Actions m_actions;
    QList<ShoppingList> m_lists;
    QList<ShoppingDesktopListRow*> m_rows;
    QVBoxLayout* m_rowsLayout = nullptr;
    ToolbarIconButton* m_join = nullptr;
    ToolbarIconButton* m_new = nullptr;
};

} // namespace quillmere
