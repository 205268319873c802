#pragma once

#include <QImage>
#include <QWidget>

namespace quillmere {

// The app's icon as a small rounded tile: the rail's top, and the cookbook switcher when no
// cookbook is current. The bundled picture is scaled once per size, not on every paint.
// Owned by its parent; GUI thread.
class AppIconTile final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppIconTile)

public:
    AppIconTile(int edge, double cornerRadius, QWidget* parent = nullptr);

    // The bundled icon picture, full size.
    static QImage picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_scaled;
    double m_radius = 8;
};

} // namespace quillmere
