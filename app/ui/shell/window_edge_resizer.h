#pragma once

#include <QObject>

namespace quillmere {

// Lets the user resize a frameless window by its edges and corners, through the desktop's own
// resize (QWindow::startSystemResize). Installed on the main window; UI thread.
class WindowEdgeResizer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowEdgeResizer)

public:
    static constexpr int kGrip = 6;

    explicit WindowEdgeResizer(QWidget* window);

    // The edges a point (in window coordinates) is close enough to grab.
    static Qt::Edges edgesAt(const QPoint& pos, const QSize& size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};

} // namespace quillmere
