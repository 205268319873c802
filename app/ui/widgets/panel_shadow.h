#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace quillmere {

// The soft shadow around a rounded panel, painted by the view behind the panel. A graphics
// effect on the panel would re-render everything inside it through an offscreen buffer on each
// frame; instead a small rounded rectangle is blurred once per colour and pixel ratio into a
// nine-patch whose straight middles stretch to any panel size. A plain value owned by the view
// that paints it; GUI thread.
class PanelShadow {
public:
    // blurRadius spreads like a Gaussian of sigma 0.57735 * blurRadius + 0.5.
    PanelShadow(double cornerRadius, double blurRadius, QPointF offset);

    // Paints the shadow of the panel whose rectangle is panel (painter coordinates). The part
    // under the panel's middle is left out: the panel covers it.
    void paint(QPainter& painter, const QRectF& panel, const QColor& color, qreal pixelRatio) const;

    // How far the shadow reaches beyond the panel on each side.
    QMarginsF reach() const;

private:
    void makeTile(const QColor& color, qreal pixelRatio) const;

    double m_cornerRadius = 0;
    double m_sigma = 0;
    QPointF m_offset;
    // The nine-patch of the last colour and pixel ratio, in device pixels: the corners are
    // m_tileCorner wide, with one pixel of straight edge between them.
    mutable QPixmap m_tile;
    mutable QRgb m_tileColor = 0;
    mutable qreal m_tileRatio = 0;
    mutable int m_tileCorner = 0;
    mutable int m_tilePad = 0;
};

} // namespace quillmere
