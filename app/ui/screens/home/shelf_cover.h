#pragma once

#include "database/schema_rows.h"

#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace quillmere {

class AppContext;

// One cookbook on the home's shelf: the cover picture in a 3:4 frame (the cookbook's own picture
// when its file exists, else the cookbook placeholder) and the name below. The frame rises by 2
// and its border changes over 120 ms while the pointer is over it or it holds the keyboard focus;
// the selected cookbook's border is 2 wide in the accent. A click, Enter or Space runs the action.
// Owned by the shelf; GUI thread.
class ShelfCover final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShelfCover)

public:
    static constexpr int kNameGap = 8;
    static constexpr int kLift = 2;

    ShelfCover(AppContext& context, const Cookbook& cookbook, bool selected, std::function<void()> action,
        QWidget* parent = nullptr);

    const Cookbook& cookbook() const { return m_cookbook; }
    bool isSelected() const { return m_selected; }
    // The height for a cover of the given width.
    int heightFor(int width) const;
    QWidget* picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF frameRect() const;
    void setRaised(bool raised);
    void placePicture();

    Cookbook m_cookbook;
    bool m_selected = false;
    std::function<void()> m_action;
    QWidget* m_picture = nullptr;
    QVariantAnimation* m_motion = nullptr;
    double m_raise = 0;
};

} // namespace quillmere
