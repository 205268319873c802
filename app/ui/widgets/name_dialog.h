#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace quillmere {

class DialogFooter;

// The dialog that asks for one name, to create something or to rename it (a family, a shopping
// list, a shopping category): a title, an optional label, one focused field, Cancel and the
// confirm button. Confirm and Enter close it with the name trimmed at both ends, but only when
// that is not empty; a blank name keeps the dialog open. Content of a dialog sheet, which owns
// it; GUI thread.
class NameDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NameDialog)

public:
    struct Texts {
        QString title;
        QString initial;
        QString hint;
        QString confirm;
        QString label; // above the field; none when empty
    };

    explicit NameDialog(const Texts& texts, QWidget* parent = nullptr);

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
