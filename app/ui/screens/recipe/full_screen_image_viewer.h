#pragma once

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QVariantAnimation;

namespace quillmere {

class NetworkImageCache;

// A recipe's header picture or a step photo over the dimmed page: fitted without cropping,
// dragged to pan, zoomed by the wheel or a pinch between 0.8× and 2.5×. A click that did not
// drag closes it, and so do Esc and the close button. It fades in and out over 150 ms (the
// picture does not fly from its thumbnail). A picture that cannot be loaded leaves an empty
// page that still closes. A child of the window, which owns it; it deletes itself when closed.
// GUI thread.
class FullScreenImageViewer final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FullScreenImageViewer)

public:
    static constexpr double kMinZoom = 0.8;
    static constexpr double kMaxZoom = 2.5;
    static constexpr int kFadeMs = 150;

    enum class State { Loading, Shown, Failed };

    // Opens the viewer over context's window for a file path or an http(s) address and returns
    // at once; null when context has no window. The tag names the picture for the screen.
    static FullScreenImageViewer* show(QWidget* context, const QString& tag, const QString& source,
        NetworkImageCache& pictures);

    const QString& tag() const { return m_tag; }
    State state() const { return m_state; }
    double zoom() const { return m_zoom; }
    QPointF pan() const { return m_pan; }
    // Where the picture is drawn now, in the viewer's coordinates; empty without a picture.
    QRectF pictureRect() const;
    QAbstractButton* closeButton() const;
    bool isClosing() const { return m_closing; }

    // Zooms by factor around a point of the viewer, within the limits.
    void zoomBy(double factor, const QPointF& around);
    void close();

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FullScreenImageViewer(QWidget* window, QString tag, NetworkImageCache& pictures);
    void load(const QString& source);
    void placeCloseButton();

    NetworkImageCache& m_pictures;
    QString m_tag;
    QImage m_image;
    State m_state = State::Loading;
    double m_zoom = 1.0;
    QPointF m_pan;
    QPointF m_pressAt;
    QPointF m_panAtPress;
    bool m_pressed = false;
    bool m_dragged = false;
    bool m_closing = false;
    double m_opacity = 0.0;
    QAbstractButton* m_close = nullptr;
    QVariantAnimation* m_fade = nullptr;
};

} // namespace quillmere
