#pragma once

#include <QWidget>

class QPushButton;

namespace quillmere {

// The bar below the step list in selection mode: one filled button in the error colour,
// "Delete <n>" for the rows chosen. Owned by the instructions editor; GUI thread.
class StepDeleteBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StepDeleteBar)

public:
    explicit StepDeleteBar(QWidget* parent = nullptr);

    void setCount(qsizetype count);
    QPushButton* button() const { return m_button; }

signals:
    void deleteChosen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyInks();

    QPushButton* m_button = nullptr;
};

} // namespace quillmere
