#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace quillmere {

class CookingIconButton;

// The bottom row of cooking mode, at most 520 pixels wide and centred: back, the timer picker,
// and next, which becomes Finish on the last step. Owned by the cooking screen; GUI thread.
class CookingBottomBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookingBottomBar)

public:
    struct Actions {
        std::function<void()> previous;
        std::function<void()> next;
        std::function<void()> timer;
        std::function<void()> finish;
    };

    CookingBottomBar(Actions actions, QWidget* parent = nullptr);

    // Back is enabled from the second step on; next until the last; Finish only on the last.
    void setStep(int currentStep, int stepCount);

    CookingIconButton* backButton() const { return m_back; }
    CookingIconButton* timerButton() const { return m_timer; }
    CookingIconButton* nextButton() const { return m_next; }
    QPushButton* finishButton() const { return m_finish; }

private:
    CookingIconButton* m_back = nullptr;
    CookingIconButton* m_timer = nullptr;
    CookingIconButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
};

} // namespace quillmere
