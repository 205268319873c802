#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace quillmere {

class ShoppingListWizardModel;
class WizardBottomBar;
class WizardConflictCard;
struct RecipeImageServices;

// Page 0 of the wizard: one card per ingredient that links to several recipes, and Continue
// once each has a choice. Owned by the wizard; GUI thread.
class WizardConflictPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardConflictPage)

public:
    WizardConflictPage(ShoppingListWizardModel& model, const RecipeImageServices& images, QWidget* parent = nullptr);

    // Cards anew for the model's conflicts.
    void rebuild();
    void refresh();
    WizardBottomBar* bottomBar() const { return m_bottom; }
    WizardConflictCard* card(qsizetype index) const { return m_cards.at(index); }
    qsizetype cardCount() const { return m_cards.size(); }

signals:
    void continueRequested();

private:
    ShoppingListWizardModel& m_model;
    const RecipeImageServices& m_images;
    QVBoxLayout* m_column = nullptr;
    QList<WizardConflictCard*> m_cards;
    WizardBottomBar* m_bottom = nullptr;
};

} // namespace quillmere
