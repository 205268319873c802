#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace quillmere {

class FlowLayout;
class ShoppingListWizardModel;

// The review page's "Add to list" card: a chip per shopping list, the chip that starts a new
// list, and the name field while a new list is chosen. Owned by the review page; GUI thread.
class WizardListDestinationPicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardListDestinationPicker)

public:
    WizardListDestinationPicker(ShoppingListWizardModel& model, QWidget* parent = nullptr);

    void refresh();
    QList<QPushButton*> listChips() const { return m_chips; }
    QPushButton* newListChip() const { return m_newChip; }
    QLineEdit* nameField() const { return m_name; }

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildChips();

    ShoppingListWizardModel& m_model;
    FlowLayout* m_flow = nullptr;
    QList<QPushButton*> m_chips;
    QPushButton* m_newChip = nullptr;
    QLineEdit* m_name = nullptr;
    qsizetype m_shownLists = -1;
};

} // namespace quillmere
