#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;

namespace quillmere {

class CookingIconButton;

// The countdown strip of cooking mode: a timer icon, the time left over a progress bar that
// empties, and a stop button. At 10 seconds or less it turns urgent (error colours). It shows
// what it is handed; the cooking screen owns the countdown. GUI thread.
class CookingTimerBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookingTimerBar)

public:
    CookingTimerBar(std::function<void()> stop, QWidget* parent = nullptr);

    void setCountdown(int remainingSeconds, int totalSeconds);

    QString timeText() const;
    double progress() const { return m_progress; }
    bool isUrgent() const { return m_urgent; }
    CookingIconButton* stopButton() const { return m_stop; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_icon = nullptr;
    QLabel* m_time = nullptr;
    QProgressBar* m_bar = nullptr;
    CookingIconButton* m_stop = nullptr;
    double m_progress = 0;
    bool m_urgent = false;
};

} // namespace quillmere
