#pragma once

#include <QWidget>

#include <functional>

namespace quillmere {

// A generic click target whose look depends on whether it is highlighted (pointer over it, or
// keyboard focus reached by Tab). The builder paints the content for that flag; a click, Enter
// or Space runs the action. Owned by its parent; GUI thread.
class Clickable final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Clickable)

public:
    using Painter = std::function<void(QPainter& painter, const QRect& rect, bool highlighted)>;
    Clickable(Painter painter, std::function<void()> action, const QString& semanticLabel = {},
        QWidget* parent = nullptr);

    bool isHighlighted() const { return m_hovered || m_focusHighlighted; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Painter m_painter;
    std::function<void()> m_action;
    bool m_hovered = false;
    bool m_focusHighlighted = false;
};

} // namespace quillmere
