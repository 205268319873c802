#pragma once

#include "data/app_enums.h"

#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace quillmere {

class ShoppingListWizardModel;
class WizardBottomBar;
class WizardRecipeCard;
struct RecipeImageServices;

// Page 1 of the wizard: the counts, the notice when a limit cut the resolution, one card per
// resolved recipe, and the button to the review. Owned by the wizard; GUI thread.
class WizardSelectionPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardSelectionPage)

public:
    WizardSelectionPage(ShoppingListWizardModel& model, const RecipeImageServices& images, IngredientLayout layout,
        QWidget* parent = nullptr);

    // Cards anew for the model's nodes.
    void rebuild();
    void refresh();
    // Expands the node's card and, once it is laid out, scrolls it to a tenth of the view.
    void scrollToAndExpand(qsizetype nodeIndex);

    QLabel* countLine() const { return m_count; }
    QLabel* notice() const { return m_notice; }
    WizardBottomBar* bottomBar() const { return m_bottom; }
    qsizetype cardCount() const { return m_cards.size(); }
    WizardRecipeCard* card(qsizetype index) const { return m_cards.at(index); }
    QScrollArea* scrollArea() const { return m_scroll; }

signals:
    void changed();
    void reviewRequested();

private:
    ShoppingListWizardModel& m_model;
    const RecipeImageServices& m_images;
    IngredientLayout m_layout = IngredientLayout::inline_;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_notice = nullptr;
    QList<WizardRecipeCard*> m_cards;
    WizardBottomBar* m_bottom = nullptr;
};

} // namespace quillmere
