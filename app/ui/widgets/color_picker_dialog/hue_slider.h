#pragma once

#include <QWidget>

namespace quillmere {

// The colour dialog's hue strip: a pill through the seven pure colours of 0 to 360 degrees, with
// a disc of the current hue. Takes no focus, like the square. Owned by the dialog; GUI thread.
class HueSlider final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HueSlider)

public:
    explicit HueSlider(QWidget* parent = nullptr);

    void setHue(double hue);
    double hue() const { return m_hue; }
    // The disc's centre along the strip.
    double markerX() const;

    QSize sizeHint() const override { return {320, kHeight}; }

    static constexpr int kHeight = 28;

signals:
    // A tap or drag, hue clamped to 0..359.99.
    void picked(double hue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double m_hue = 0.0;
    bool m_dragging = false;
};

} // namespace quillmere
