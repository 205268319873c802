#pragma once

#include "services/recipes/sub_recipe_gathering.h"
#include "ui/widgets/recipe_image.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace quillmere {

class SubRecipeSelectionRow;

// The sheet's content: the title by action, how many sub-recipes are linked, a row per recipe
// (all checked at first, chosen recipes too) and Cancel beside a confirm button that counts the
// checked rows and is disabled at 0. Confirm finishes the sheet with the checked ids in row
// order; Cancel with nothing. Content of an adaptive sheet, which owns it; GUI thread.
class SubRecipeSelectionContent final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SubRecipeSelectionContent)

public:
    SubRecipeSelectionContent(QList<SubRecipeSelectionItem> items, SubRecipeAction action, RecipeImageServices images,
        QWidget* parent = nullptr);

    // The checked ids, in row order.
    QStringList selectedIds() const;
    void toggle(const QString& id);

    const QList<SubRecipeSelectionRow*>& rows() const { return m_rows; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void refresh();
    void confirm();

    QList<SubRecipeSelectionItem> m_items;
    SubRecipeAction m_action = SubRecipeAction::copy;
    QSet<QString> m_selected;
    QList<SubRecipeSelectionRow*> m_rows;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace quillmere
