#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace quillmere {

class ShoppingListWizardModel;
class WizardCheckMark;
class WizardTapRow;
struct RecipeImageServices;

// One ingredient that links to several recipes: its name, the recipe that holds it, and a tile
// per linked recipe that ticks it in or out. Owned by the conflict page; GUI thread.
class WizardConflictCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardConflictCard)

public:
    WizardConflictCard(ShoppingListWizardModel& model, qsizetype conflictIndex, const RecipeImageServices& images,
        QWidget* parent = nullptr);

    void refresh();
    WizardTapRow* tile(qsizetype option) const { return m_tiles.at(option); }

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShoppingListWizardModel& m_model;
    qsizetype m_index = 0;
    QList<WizardTapRow*> m_tiles;
    QList<WizardCheckMark*> m_marks;
    QList<QLabel*> m_titles;
};

} // namespace quillmere
