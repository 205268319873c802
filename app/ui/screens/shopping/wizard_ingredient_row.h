#pragma once

#include "data/app_enums.h"

#include <QWidget>

class QLabel;

namespace quillmere {

class ShoppingListWizardModel;
class WizardCheckMark;

// One plain ingredient of a recipe card: tick, emoji, amount after both scalings and name, with
// the "pantry" mark for a pantry match. Clicking anywhere ticks it in or out. Owned by its card;
// GUI thread.
class WizardIngredientRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardIngredientRow)

public:
    WizardIngredientRow(ShoppingListWizardModel& model, qsizetype nodeIndex, qsizetype ingredientIndex,
        IngredientLayout layout, QWidget* parent = nullptr);

    void refresh();
    QString amountText() const;
    QString nameText() const;
    bool isTicked() const;
    bool showsPantryBadge() const;
    bool isStruckThrough() const;

signals:
    void toggled();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ShoppingListWizardModel& m_model;
    qsizetype m_node = 0;
    qsizetype m_ingredient = 0;
    IngredientLayout m_layout = IngredientLayout::inline_;
    WizardCheckMark* m_mark = nullptr;
    QLabel* m_emoji = nullptr;
    QLabel* m_amount = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_pantry = nullptr;
    bool m_pressed = false;
};

} // namespace quillmere
