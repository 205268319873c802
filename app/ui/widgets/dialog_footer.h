#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

namespace quillmere {

// The right-aligned Cancel and confirm buttons under a picker dialog; confirm is the default
// button. Owned by the dialog; GUI thread.
class DialogFooter final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogFooter)

public:
    DialogFooter(const QString& cancel, const QString& confirm, QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* confirmButton() const { return m_confirm; }

private:
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};

} // namespace quillmere
