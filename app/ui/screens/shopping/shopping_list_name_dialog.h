#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;

namespace quillmere {

// The dialog that names a new shopping list or renames one: a title, one field focused at once,
// Cancel and the confirm button. A name that is empty once trimmed is refused silently: the
// dialog stays open. Content of a dialog sheet, which owns it; GUI thread.
class ShoppingListNameDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingListNameDialog)

public:
    struct Texts {
        QString title;
        QString initial;
        QString hint;
        QString confirm;
    };

    ShoppingListNameDialog(const Texts& texts, QWidget* parent = nullptr);

    // The trimmed name, or none when cancelled or dismissed.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context, Texts texts);

    QLineEdit* field() const { return m_field; }
    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void confirm();

    QLineEdit* m_field = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace quillmere
