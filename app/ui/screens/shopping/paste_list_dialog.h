#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QPlainTextEdit;
class QPushButton;

namespace quillmere {

// The dialog into which a whole shopping list is pasted or typed, one item per line: a field of
// three to six lines, Cancel and Add items. Content of a dialog sheet, which owns it; GUI thread.
class PasteListDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PasteListDialog)

public:
    explicit PasteListDialog(QWidget* parent = nullptr);

    // The field's text on Add items, or none when cancelled or dismissed.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context);

    QPlainTextEdit* field() const { return m_field; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QPlainTextEdit* m_field = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace quillmere
