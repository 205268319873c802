#pragma once

#include <QPushButton>

namespace quillmere {

// A push button whose face is a layout of its own widgets (a badge beside a title and a
// subtitle, say). A plain QPushButton sizes itself from its text alone, and the application's
// button rule sets its minimum height, so such a row was squeezed below its texts; this one
// asks its layout. Owned by its parent; GUI thread.
class LayoutButton final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LayoutButton)

public:
    explicit LayoutButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
};

} // namespace quillmere
