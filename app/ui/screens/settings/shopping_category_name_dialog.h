#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace quillmere {

class DialogFooter;

// The dialog that names a shopping category, for adding one and for renaming it: a title, one
// autofocused field labelled "Name", Cancel and the confirm button (Enter in the field confirms).
// A name that is blank after trimming is refused and the dialog stays open. Content of a dialog
// sheet, which owns it; GUI thread.
class ShoppingCategoryNameDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingCategoryNameDialog)

public:
    struct Texts {
        QString title;
        QString confirm;
        QString name;
    };

    explicit ShoppingCategoryNameDialog(const Texts& texts, QWidget* parent = nullptr);

    // The trimmed name, or none when cancelled or dismissed.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context, Texts texts);

    QLineEdit* field() const { return m_field; }
    DialogFooter* footer() const { return m_footer; }

private:
    void confirm();

    QLineEdit* m_field = nullptr;
    DialogFooter* m_footer = nullptr;
};

} // namespace quillmere
