#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace quillmere {

// The content of the dialog where the user types the name of a product the databases did not
// know. "Add" finishes its sheet with the field's text as typed (the scan screen trims it);
// "Cancel" and every other close give nothing. Owned by its dialog sheet; GUI thread.
class ManualEntryDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManualEntryDialog)

public:
    explicit ManualEntryDialog(QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* addButton() const { return m_add; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_field = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace quillmere
