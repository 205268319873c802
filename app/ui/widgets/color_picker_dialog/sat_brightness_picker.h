#pragma once

#include "theme/color_math.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace quillmere {

// The colour dialog's saturation and brightness square: white to the pure hue across, clear to
// black downwards, with a ring at the current colour. The gradient is drawn once per hue and
// size and kept, because a drag repaints at every pointer move. It takes no focus, so a click
// here leaves the hex field in its edit. Owned by the dialog; GUI thread.
class SatBrightnessPicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SatBrightnessPicker)

public:
    explicit SatBrightnessPicker(QWidget* parent = nullptr);

    void setHsv(const color::Hsv& hsv);
    // Where the ring is centred, in the square's coordinates.
    QPointF markerCentre() const;
    // How often the gradient was drawn: once per hue and size.
    int gradientRenders() const { return m_renders; }

    QSize sizeHint() const override { return {320, kHeight}; }

    static constexpr int kHeight = 200;

signals:
    // A tap or drag at a point, clamped to the square.
    void picked(double saturation, double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pickAt(QPointF point);
    const QImage& gradient();

    color::Hsv m_hsv;
    QImage m_gradient;
    double m_gradientHue = -1.0;
    int m_renders = 0;
    bool m_dragging = false;
};

} // namespace quillmere
