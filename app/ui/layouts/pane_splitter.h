#pragma once

#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace quillmere {

// The 9 px handle between the panes of a master-detail layout: a hairline that turns into an
// accent line while hovered or dragged. Reports each horizontal movement of a drag, the end of
// the drag and a double click; the layout decides what they mean. Owned by the layout; UI thread.
class PaneSplitter final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaneSplitter)

public:
    static constexpr int kWidth = 9;

    struct Actions {
        std::function<void(double dx)> drag;
        std::function<void()> dragEnd;
        std::function<void()> reset;
    };

    explicit PaneSplitter(Actions actions, QWidget* parent = nullptr);

    bool isHovered() const { return m_hovered; }
    bool isDragging() const { return m_dragging; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setEmphasis();

    Actions m_actions;
    bool m_hovered = false;
    bool m_dragging = false;
    double m_lastX = 0;
    double m_emphasis = 0; // 0 hairline .. 1 accent line
    QVariantAnimation* m_fade = nullptr;
};

} // namespace quillmere
