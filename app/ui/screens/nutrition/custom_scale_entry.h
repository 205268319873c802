#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;

// The linked recipe picker's question for a scale of one's own: one field keeping digits with
// at most one point; Set takes a number above 0 and otherwise leaves the dialog open. The
// dialog's result is the value as a double. Owned by its dialog; GUI thread.
class CustomScaleEntry final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomScaleEntry)

public:
    CustomScaleEntry(const QString& text, QWidget* parent = nullptr);
    static AdaptiveSheet* open(QWidget* context, const QString& text);

    QLineEdit* field() const { return m_field; }
    QPushButton* setButton() const { return m_set; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLineEdit* m_field = nullptr;
    QPushButton* m_set = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace quillmere
