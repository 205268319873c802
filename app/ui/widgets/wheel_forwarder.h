#pragma once

#include "utils/responsive.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace quillmere {

// Holds a column centred in a wider area and at most a given width, and lets the mouse wheel
// turned over the empty margins beside it scroll the column: such a turn is sent again, after
// the current event, to whatever lies under the nearest point inside the column (the column's
// scroll area then scrolls as if the wheel had been turned over it). The column is the first
// widget marked as the wheel target in a depth-first walk of the forwarder's children; a turn
// inside the column takes the normal way and is never sent twice. Owned by its parent;
// GUI thread.
class WheelForwarder final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WheelForwarder)

public:
    // Takes over content; the content fills the forwarder up to maxWidth, centred.
    explicit WheelForwarder(QWidget* content, std::optional<int> maxWidth = {}, QWidget* parent = nullptr);

    static void markTarget(QWidget* column);
    // The first marked widget in a depth-first walk of the children, or null.
    QWidget* target() const;
    QWidget* content() const { return m_content; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPointer<QWidget> m_content;
    std::optional<int> m_maxWidth;
};

// The child centred in a box at most maxWidth wide (the content cap of the window when
// absent), with wheel turns over the margins forwarded to it; the child itself when there is
// no cap (narrow windows).
QWidget* constrainWidth(const ResponsiveContext& where, QWidget* child, std::optional<double> maxWidth = {});

} // namespace quillmere
