#pragma once

#include <QAbstractButton>

class QPainter;

namespace quillmere {

// What every clickable row of the sidebar shares: Tab reaches it, Enter or Space presses it,
// the pointer shows the click cursor, and one rounded fill shows selected, pressed, focused or
// hovered. A base class, hence not final. Owned by its parent; GUI thread.
class SidebarButton : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SidebarButton)

public:
    explicit SidebarButton(QWidget* parent = nullptr);

protected:
    // The fill for the current state; transparent when there is nothing to show.
    QColor stateFill(bool selected) const;
    // Paints stateFill over the whole button with corners of radius 8.
    void paintStateFill(QPainter& painter, bool selected) const;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool m_keyboardFocus = false;
};

} // namespace quillmere
