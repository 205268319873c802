#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;

// The question before an account is deleted: what goes with it, and a field where the user
// types DELETE; "Delete Forever" is enabled only while the field, trimmed, is exactly that.
// Confirming closes the dialog, then calls back. Owned by its sheet; GUI thread.
class DeleteAccountDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeleteAccountDialog)

public:
    DeleteAccountDialog(std::function<void()> onConfirm, QWidget* parent = nullptr);

    static bool confirms(const QString& typed);

    QLineEdit* field() const { return m_field; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* deleteButton() const { return m_delete; }

private:
    QLineEdit* m_field = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_delete = nullptr;
};

AdaptiveSheet* showDeleteAccountDialog(QWidget* context, std::function<void()> onConfirm);

} // namespace quillmere
