#pragma once

#include "database/schema_rows.h"
#include "services/shopping/shopping_categories.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;
class ShoppingCategoryDropdown;
class ShoppingDao;
class TouchRow;
template <typename T>
class LiveQuery;

// The sheet in which one shopping item is renamed, given another aisle, moved to another list
// or deleted with an undo that puts the whole row back. It has two fields, name and aisle; an
// aisle change goes through the screen's handler (which learns the mapping) and drops an unsaved
// name. Every action closes the sheet, except a move with nowhere to go. Content of an adaptive
// sheet, which owns it; GUI thread.
class ShoppingItemEditor final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingItemEditor)

public:
    struct Services {
        ShoppingDao& dao;
        LiveQuery<QList<ShoppingCategory>>& categories;
        // The screen's category change: item id, the name the editor opened with, aisle id.
        std::function<void(const QString&, const QString&, const QString&)> onCategoryChanged;
        // Every other list the user may edit, by name.
        std::function<QCoro::Task<QList<ShoppingList>>()> moveTargets;
        // Where the toasts go, while it is shown.
        QPointer<QWidget> screen;
    };

    ShoppingItemEditor(Services services, ShoppingListItem item, const IngredientCategoryMappings& userMappings,
        QWidget* parent = nullptr);

    // Opens the sheet over the window of context and returns it at once.
    static AdaptiveSheet* show(QWidget* context, Services services, ShoppingListItem item,
        IngredientCategoryMappings userMappings);

    void save();
    void chooseCategory(const QString& categoryId);
    void deleteItem();
    QCoro::Task<void> moveToList();

    QLineEdit* nameField() const { return m_name; }
    ShoppingCategoryDropdown* dropdown() const { return m_dropdown; }
    TouchRow* moveRow() const { return m_move; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* saveButton() const { return m_save; }

private:
    void close();

    Services m_services;
    ShoppingListItem m_item;
    QLineEdit* m_name = nullptr;
    ShoppingCategoryDropdown* m_dropdown = nullptr;
    TouchRow* m_move = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace quillmere
