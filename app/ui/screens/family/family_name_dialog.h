#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace quillmere {

class DialogFooter;

// The dialog that asks for a family's name, to create one or to rename it: a title, one
// focused field (words capitalised as typed), Cancel and the confirm button. Confirm and Enter
// close it with the name trimmed at both ends, but only when that is not empty; a blank name
// keeps the dialog open. Content of a dialog sheet, which owns it; GUI thread.
class FamilyNameDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FamilyNameDialog)

public:
    struct Texts {
        QString title;
        QString initialName;
        QString hint;
        QString confirm;
    };

    explicit FamilyNameDialog(const Texts& texts, QWidget* parent = nullptr);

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
