#pragma once

#include <QAbstractButton>

#include <functional>

namespace quillmere {

// The common ground of the painted touch controls (chips, rows, segments, the add button):
// a button that runs its action on a click or on Enter, Return or Space, reachable with Tab,
// repainted on hover and on every theme change. Subclasses paint it. Owned by its parent;
// GUI thread.
class PaintedButton : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaintedButton)

public:
    explicit PaintedButton(std::function<void()> action, QWidget* parent = nullptr);

    void setAction(std::function<void()> action) { m_action = std::move(action); }

protected:
    // Hovered and not pressed, or pressed, for the fills.
    bool isHovered() const { return underMouse(); }
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    // Called after a theme change or a move to another parent, before the repaint.
    virtual void themeChanged() {}

private:
    std::function<void()> m_action;
};

} // namespace quillmere
