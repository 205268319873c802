#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QToolButton;

namespace quillmere {

class WindowManagerClient;

// The 38 px strip that replaces the hidden system title bar: drag it to move the window,
// double-click it to maximise or restore. The system draws no window buttons on a frameless
// window here, so the 76 px gap at the left holds our own close, minimise and maximise buttons.
// Child of the root view; UI thread.
class DesktopTitleBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopTitleBar)

public:
    static constexpr int kHeight = 38;
    static constexpr int kButtonGap = 76;

    DesktopTitleBar(const WindowManagerClient& window, QWidget* parent = nullptr);

    // Also re-reads the button tooltips, so a language change reaches them with the title.
    void setTitle(const QString& title);
    // Asks the window whether it is maximised, then restores or maximises it.
    void toggleMaximized();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();

    const WindowManagerClient& m_window;
    QLabel* m_title = nullptr;
    std::array<QToolButton*, 3> m_buttons{}; // close, minimise, maximise
    QPoint m_pressPos;
    bool m_pressed = false;
};

} // namespace quillmere
