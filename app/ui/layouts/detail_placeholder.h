#pragma once

#include <QWidget>

namespace quillmere {

// What the detail pane shows before anything is chosen: an open book in a circle, "Choose a
// recipe" and a hint, centred on the canvas. Painted from the theme at every paint. Owned by
// the master-detail layout; UI thread.
class DetailPlaceholder final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DetailPlaceholder)

public:
    explicit DetailPlaceholder(QWidget* parent = nullptr);

    QString title() const;
    QString hint() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillmere
