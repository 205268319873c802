#pragma once

#include <QImage>
#include <QWidget>

namespace quillmere {

// The app's icon as a small rounded tile (the rail's top, the cookbook switcher with no
// cookbook); the accent tile with the initial when the picture is not shipped. Owned by its
// parent; GUI thread.
class AppIconTile final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppIconTile)

public:
    AppIconTile(int edge, double cornerRadius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    double m_radius = 8;
};

} // namespace quillmere
