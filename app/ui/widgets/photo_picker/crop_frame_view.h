#pragma once

#include <QImage>
#include <QPointF>
#include <QTransform>
#include <QWidget>

#include <optional>

namespace quillmere {

// The 4:3 frame of the crop dialog: the picture fitted whole and centred, moved by our own
// pan and zoom held in one QTransform in frame coordinates (identity = fitted). A drag pans;
// the wheel and a pinch zoom about the pointer between 0.5× and 8× of the fit; there is no pan
// limit. The crop reads frame size and transform from here. Owned by the dialog; UI thread.
class CropFrameView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CropFrameView)

public:
    static constexpr double kMinZoom = 0.5;
    static constexpr double kMaxZoom = 8.0;

    explicit CropFrameView(QWidget* parent = nullptr);

    // A null image shows the broken-picture mark.
    void setImage(QImage image);
    const QImage& image() const { return m_image; }
    bool hasImage() const { return !m_image.isNull(); }
    // Whether the picture was read, readable or not.
    bool isLoaded() const { return m_loaded; }

    const QTransform& view() const { return m_view; }
    // Zoom by factor about a frame point, the zoom kept within its range.
    void zoomAt(QPointF point, double factor);
    void panBy(QPointF delta);

signals:
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setView(const QTransform& view);

    QImage m_image;
    bool m_loaded = false;
    QTransform m_view;
    std::optional<QPointF> m_dragFrom;
};

} // namespace quillmere
