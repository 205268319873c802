#pragma once

#include "data/app_enums.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace quillmere {

class ShoppingListWizardModel;
class WizardIngredientRow;
class WizardLinkedRow;
class WizardScaleSelector;
class WizardTapRow;
struct RecipeImageServices;

// One resolved recipe on the selection page: a header with its picture, title, counts and
// scale, and, while expanded, All and None, the scale chips, its plain ingredients and the rows
// that point at its sub-recipes. Everything is keyed by node index. Owned by the page; GUI
// thread.
class WizardRecipeCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardRecipeCard)

public:
    WizardRecipeCard(ShoppingListWizardModel& model, qsizetype nodeIndex, const RecipeImageServices& images,
        IngredientLayout layout, QWidget* parent = nullptr);

    void refresh();
    qsizetype nodeIndex() const { return m_node; }
    WizardTapRow* header() const { return m_header; }
    QWidget* body() const { return m_body; }
    QLabel* countLine() const { return m_countLine; }
    QPushButton* allButton() const { return m_all; }
    QPushButton* noneButton() const { return m_none; }
    WizardScaleSelector* scaleSelector() const { return m_scales; }
    WizardIngredientRow* ingredientRow(qsizetype index) const { return m_rows.at(index); }
    WizardLinkedRow* linkedRow(qsizetype index) const { return m_linked.at(index); }

signals:
    void changed();
    // The linked ingredient's sub-recipe node, to be expanded and scrolled near the top.
    void linkRequested(qsizetype nodeIndex);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShoppingListWizardModel& m_model;
    qsizetype m_node = 0;
    WizardTapRow* m_header = nullptr;
    QLabel* m_countLine = nullptr;
    QLabel* m_pill = nullptr;
    QLabel* m_arrow = nullptr;
    QWidget* m_body = nullptr;
    QPushButton* m_all = nullptr;
    QPushButton* m_none = nullptr;
    WizardScaleSelector* m_scales = nullptr;
    QList<WizardIngredientRow*> m_rows;
    QList<WizardLinkedRow*> m_linked;
};

} // namespace quillmere
