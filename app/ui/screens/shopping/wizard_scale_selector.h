#pragma once

#include <QList>
#include <QWidget>

class QPushButton;

namespace quillmere {

class ShoppingListWizardModel;

// The ruler and the four scale chips (½×, 1×, 2×, 3×) of one recipe card; the chip within 0.01
// of the recipe's wizard scale shows as chosen. Owned by its card; GUI thread.
class WizardScaleSelector final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardScaleSelector)

public:
    WizardScaleSelector(ShoppingListWizardModel& model, qsizetype nodeIndex, QWidget* parent = nullptr);

    void refresh();
    QPushButton* chip(int index) const { return m_chips.at(index); }
    // The index of the chip shown as chosen, or -1.
    int selectedChip() const;

signals:
    void changed();

private:
    ShoppingListWizardModel& m_model;
    qsizetype m_node = 0;
    QList<QPushButton*> m_chips;
};

} // namespace quillmere
