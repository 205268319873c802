#pragma once

#include "ui/widgets/context_menu.h"

#include <QWidget>

#include <functional>

namespace quillmere {

// How a chosen-from entry of the app's drop-down and context menus looks in its states.
struct MenuItemStyle {
    QColor text;
    int minHeight = 34;
    QColor pressedFill;
    QColor hoverFill; // hovered or reached by the keyboard
};

MenuItemStyle menuItemStyle(const AppColors& colors);

// One row of an AppContextMenu: an action (glyph or picture, label, optional check mark), a
// small bold heading, or a hairline divider. Only actions react to the pointer. Owned by the
// menu's panel; GUI thread.
class ContextMenuEntry final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContextMenuEntry)

public:
    ContextMenuEntry(const ContextMenuItem& item, std::function<QColor(const AppColors&)> iconInk,
        std::function<void()> onChoose, QWidget* parent = nullptr);

    ContextMenuEntryKind kind() const { return m_item.kind; }
    bool isChoosable() const { return m_item.kind == ContextMenuEntryKind::action && m_item.disabledReason.isEmpty(); }
    QString text() const { return m_item.label; }
    bool isChecked() const { return m_item.checked; }
    // The picture drawn in the glyph's place, or null.
    QWidget* leading() const { return m_leading; }
    // The width the label is drawn in at the current size.
    int labelWidth() const;

    void setKeyboardHighlight(bool on);
    bool isHighlighted() const;
    bool isPressed() const { return m_pressed; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont labelFont() const;
    int leadingWidth() const;
    int labelLeft() const;
    int labelRight() const;

    ContextMenuItem m_item;
    std::function<QColor(const AppColors&)> m_iconInk;
    std::function<void()> m_onChoose;
    QWidget* m_leading = nullptr;
    bool m_keyboardHighlight = false;
    bool m_pressed = false;
};

} // namespace quillmere
