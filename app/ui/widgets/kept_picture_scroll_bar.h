#pragma once

#include <QScrollBar>

namespace quillmere {

// A scroll bar that, at rest (not under the pointer, its handle not held), repaints from a
// picture kept in the pixmap cache under everything the style draws it from: the bar of a long
// list is repainted whole whenever a sheet or a toast uncovers it, and the style's gradients
// over its full height cost more than the rest of the toolbar. Hovered and pressed bars are drawn
// by the style as usual. Owned by its scroll area; GUI thread.
class KeptPictureScrollBar final : public QScrollBar {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeptPictureScrollBar)

public:
    explicit KeptPictureScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillmere
