#pragma once

#include <QPointF>
#include <QWidget>

namespace quillmere {

// The grip of a step card. A press starts the card's reorder at once (no long-press wait); the
// moves and the release that follow reach the handle through the press's implicit grab and go
// out in global coordinates, for the list to follow. Owned by its card; GUI thread.
class StepDragHandle final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StepDragHandle)

public:
    explicit StepDragHandle(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {28, 32}; }

signals:
    void pressed(const QPointF& globalPos);
    void moved(const QPointF& globalPos);
    void released(const QPointF& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_down = false;
};

} // namespace quillmere
