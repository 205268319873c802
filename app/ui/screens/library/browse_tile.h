#pragma once

#include "ui/widgets/painted_button.h"

#include <QString>

namespace quillmere {

// One course or category of the browser: its emoji, its name and how many recipes carry it.
// The desktop card centres the three; the touch tile puts the emoji beside the name and the
// count text, dimmed while no recipe carries it. A click runs the tile's action. Owned by its
// grid; GUI thread.
class BrowseTile final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BrowseTile)

public:
    struct Parts {
        QString emoji;
        QString name;
        int count = 0;
        bool touch = false;
    };

    BrowseTile(Parts parts, std::function<void()> action, QWidget* parent = nullptr);

    const Parts& parts() const { return m_parts; }
    // The count as the tile writes it: the number on desktop, the count text on touch.
    QString countText() const;
    bool isDimmed() const { return m_parts.touch && m_parts.count == 0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintDesktop(QPainter& painter);
    void paintTouch(QPainter& painter);

    Parts m_parts;
};

} // namespace quillmere
