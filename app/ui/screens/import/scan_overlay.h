#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QWidget>

namespace quillmere {

// The frame over the camera picture that shows where to hold the code: a clear window, 80% of
// the body's width by 120 px, centred, corners rounded by 12; black at 54% over everything
// else; and a 24 px bracket at each corner in the scanner's accent. Paints only and lets every
// click through. Owned by the scan screen; GUI thread.
class ScanOverlay final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScanOverlay)

public:
    static constexpr double kWidthShare = 0.8;
    static constexpr double kWindowHeight = 120;
    static constexpr double kRadius = 12;
    static constexpr double kBracket = 24;
    static constexpr double kStroke = 4;
    static constexpr QRgb kAccent = 0xFFE8A860;
    static constexpr int kDimAlpha = 138; // 54% of 255

    explicit ScanOverlay(QWidget* parent = nullptr);

    static QRectF scanWindow(const QSizeF& body);
    // The four brackets: along each edge 24 px from where the rounded corner ends, joined by
    // that corner's arc.
    static QPainterPath brackets(const QRectF& window);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillmere
