#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;

// The scale sheet's question for a factor of one's own: one field, prefilled with the current
// factor, read as a decimal number above 0 and at most 100 ("2,5", letters and values out of
// range give nothing). The dialog's result is the value, or empty when cancelled or unreadable.
// Owned by its dialog; GUI thread.
class CustomScaleDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomScaleDialog)

public:
    CustomScaleDialog(double scale, QWidget* parent = nullptr);

    // Opens the dialog over context's window, always as a centred dialog; its finished signal
    // carries the value as a double, or an empty value.
    static AdaptiveSheet* open(QWidget* context, double scale);

    QLineEdit* field() const { return m_field; }
    QPushButton* doneButton() const { return m_done; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void submit();

    QLineEdit* m_field = nullptr;
    QPushButton* m_done = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace quillmere
