#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace quillmere {

// What the step editor shows instead of an empty list: a numbered-list icon, "No instructions
// yet", a line of guidance and the "Add first step" button. Owned by the instructions editor;
// GUI thread.
class EmptyStepsState final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmptyStepsState)

public:
    explicit EmptyStepsState(QWidget* parent = nullptr);

    QPushButton* addButton() const { return m_add; }

signals:
    void addChosen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyInks();

    QWidget* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_guide = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace quillmere
