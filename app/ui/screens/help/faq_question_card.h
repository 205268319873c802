#pragma once

#include "ui/screens/help/faq_content.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace quillmere {

class ElidedLabel;

// One common question of the FAQ, collapsed at first: its icon on a tile of its accent, the
// question and its subtitle. A click on the head (or Enter, Space) opens and closes it; open, it
// shows the answer and, for a question with a how-to, the "See how-to guide" button in the
// accent, which runs the action the page gives. Owned by the FAQ page; GUI thread.
class FaqQuestionCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FaqQuestionCard)

public:
    // seeHowTo: empty for a question without a how-to.
    FaqQuestionCard(const faq::TextQuestion& question, std::function<void()> seeHowTo, QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void toggle();
    QString questionText() const;
    QWidget* answer() const { return m_answer; }
    // Null for a question without a how-to.
    QPushButton* seeHowToButton() const { return m_seeHowTo; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* m_head = nullptr;
    ElidedLabel* m_question = nullptr;
    QWidget* m_answer = nullptr;
    QPushButton* m_seeHowTo = nullptr;
    bool m_expanded = false;
    bool m_hovered = false;
};

} // namespace quillmere
