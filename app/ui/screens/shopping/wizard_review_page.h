#pragma once

#include "services/shopping/shopping_categories.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace quillmere {

class ShoppingListWizardModel;
class WizardBottomBar;
class WizardListDestinationPicker;
class WizardMealPlanCard;

// Page 2 of the wizard: the merged ingredients by aisle, the destination list, the meal-plan
// choice and the add button. Drawn anew from the model whenever it is shown or a choice changes.
// Owned by the wizard; GUI thread.
class WizardReviewPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardReviewPage)

public:
    WizardReviewPage(ShoppingListWizardModel& model, QDate today, QWidget* parent = nullptr);

    // The user's aisle choices, which only the preview's grouping uses.
    void setUserMappings(const IngredientCategoryMappings& mappings);
    void refresh();

    QLabel* countLine() const { return m_count; }
    WizardListDestinationPicker* destinationPicker() const { return m_picker; }
    WizardMealPlanCard* mealPlanCard() const { return m_mealPlan; }
    WizardBottomBar* bottomBar() const { return m_bottom; }
    // The aisle headings of the preview, in order, as shown ("PRODUCE").
    QStringList aisleHeadings() const;
    // The preview lines, in order, as "amount unit name".
    QStringList previewLines() const;

signals:
    void changed();
    void addRequested();

private:
    void rebuildPreview();

    ShoppingListWizardModel& m_model;
    IngredientCategoryMappings m_mappings;
    QLabel* m_count = nullptr;
    WizardListDestinationPicker* m_picker = nullptr;
    WizardMealPlanCard* m_mealPlan = nullptr;
    QWidget* m_preview = nullptr;
    QVBoxLayout* m_previewColumn = nullptr;
    QStringList m_headings;
    QStringList m_lines;
    WizardBottomBar* m_bottom = nullptr;
};

} // namespace quillmere
