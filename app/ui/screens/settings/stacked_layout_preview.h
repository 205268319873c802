#pragma once

#include <QWidget>

namespace quillmere {

// The stacked recipe layout in small: the ingredients, instructions and nutrition sections one
// below the other, with placeholder rows and the sample nutrition. Painted; no input. Owned by
// its option card; UI thread.
class StackedLayoutPreview final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StackedLayoutPreview)

public:
    explicit StackedLayoutPreview(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillmere
