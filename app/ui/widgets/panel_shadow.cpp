/*
 * Paints a blurred, tinted rounded rectangle behind a panel from one cached tile. The paint method
 * checks the cache against the colour and pixel ratio, has makeTile rebuild it on a mismatch, then
 * draws eight pieces of the tile around the panel. The tile is measured in device pixels and the
 * panel in painter units, so paint divides by the pixel ratio in between. The reach method uses
 * the same three-sigma limit as the tile's margin.
 */
#include "ui/widgets/panel_shadow.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quillmere {

namespace {

// Samples the bell curve out to three sigma on both sides and divides by the sum. Sigma 1 gives
// radius 3 and 7 weights. Because the weights add up to 1, a fully covered area keeps its coverage
// through the blur.
std::vector<float> gaussianKernel(double sigma)
{
    const int radius = std::max(1, int(std::ceil(3 * sigma)));
    std::vector<float> kernel(size_t(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double weight = std::exp(-(i * i) / (2 * sigma * sigma));
        kernel[size_t(i + radius)] = float(weight);
        sum += weight;
    }
    for (float& weight : kernel)
        weight = float(weight / sum);
    return kernel;
}

// One pass of a separable blur over a side x side coverage grid, along rows or columns.
void blurPass(std::vector<float>& grid, int side, const std::vector<float>& kernel, bool alongRows)
{
    const int radius = int(kernel.size() / 2);
    std::vector<float> out(grid.size(), 0.0f);
    for (int line = 0; line < side; ++line) {
        for (int i = 0; i < side; ++i) {
            float sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int j = i + k;
                // Cells beyond the grid count as empty, which matches the transparent margin
                // makeTile leaves around the shape.
                if (j < 0 || j >= side)
                    continue;
                sum += kernel[size_t(k + radius)] * grid[size_t(alongRows ? line * side + j : j * side + line)];
            }
            out[size_t(alongRows ? line * side + i : i * side + line)] = sum;
        }
    }
    // Results go to a second buffer because later cells still need their neighbours' values from
    // before this pass.
    grid.swap(out);
}

} // namespace

PanelShadow::PanelShadow(double cornerRadius, double blurRadius, QPointF offset)
    : m_cornerRadius(cornerRadius), m_sigma(0.57735 * blurRadius + 0.5), m_offset(offset)
{
}

QMarginsF PanelShadow::reach() const
{
    const double pad = std::ceil(3 * m_sigma);
    // With a blur radius of 10 sigma is 6.2735 and the pad 19; an offset of (0, 8) then gives left
    // 19, top 11, right 19 and bottom 27. The lower bound of 0 covers offsets larger than the pad.
    return {std::max(0.0, pad - m_offset.x()), std::max(0.0, pad - m_offset.y()),
        std::max(0.0, pad + m_offset.x()), std::max(0.0, pad + m_offset.y())};
}

// Draws the shape in white, blurs its alpha and tints the result. It is const and fills the
// mutable cache, key included.
void PanelShadow::makeTile(const QColor& color, qreal pixelRatio) const
{
    const double sigma = m_sigma * pixelRatio;
    m_tilePad = int(std::ceil(3 * sigma));
    // One pad lies outside the shape and one inside, past the curve, so the middle pixel's blur
    // sees only straight edge. Sigma 2 and corner 12 at ratio 1 give pad 6, corner 24 and side 49.
    m_tileCorner = 2 * m_tilePad + int(std::ceil(m_cornerRadius * pixelRatio));
    const int side = 2 * m_tileCorner + 1;

    QImage shape(side, side, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        const double inner = side - 2.0 * m_tilePad;
        painter.drawRoundedRect(QRectF(m_tilePad, m_tilePad, inner, inner), m_cornerRadius * pixelRatio,
            m_cornerRadius * pixelRatio);
    }
    std::vector<float> coverage(size_t(side) * size_t(side));
    for (int y = 0; y < side; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < side; ++x)
            coverage[size_t(y * side + x)] = qAlpha(line[x]) / 255.0f;
    }
    const std::vector<float> kernel = gaussianKernel(sigma);
    // A Gaussian splits into a row pass and a column pass: with 13 weights that is 26 products per
    // cell instead of 169.
    blurPass(coverage, side, kernel, true);
    blurPass(coverage, side, kernel, false);

    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Half coverage of a colour with alpha 80 gives alpha 40; the clamp absorbs float sums
            // slightly above 1.
            const int alpha = std::clamp(int(std::lround(coverage[size_t(y * side + x)] * color.alpha())), 0, 255);
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha));
        }
    }
    m_tile = QPixmap::fromImage(tile);
    m_tileColor = color.rgba();
    m_tileRatio = pixelRatio;
}

void PanelShadow::paint(QPainter& painter, const QRectF& panel, const QColor& color, qreal pixelRatio) const
{
    if (color.alpha() == 0 || panel.isEmpty())
        return;
    // One tile is kept, so switching colour or pixel ratio means a new blur.
    if (m_tile.isNull() || m_tileColor != color.rgba() || m_tileRatio != pixelRatio)
        makeTile(color, pixelRatio);

    const double pad = m_tilePad / pixelRatio;
    const double corner = m_tileCorner / pixelRatio;
    const QRectF target = panel.translated(m_offset).adjusted(-pad, -pad, pad, pad);
    const double c = m_tileCorner;
    // A panel too small for two corners gets the whole tile squeezed onto it.
    if (target.width() < 2 * corner || target.height() < 2 * corner) {
        painter.drawPixmap(target, m_tile, QRectF(m_tile.rect()));
        return;
    }
    const double xs[] = {target.left(), target.left() + corner, target.right() - corner, target.right()};
    const double ys[] = {target.top(), target.top() + corner, target.bottom() - corner, target.bottom()};
    // The middle slice of the tile, from c to c + 1, is the single pixel that gets stretched along
    // the panel's edges.
    const double sx[] = {0, c, c + 1, 2 * c + 1};
    const double sy[] = {0, c, c + 1, 2 * c + 1};
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1)
                continue;
            painter.drawPixmap(QRectF(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1])), m_tile,
                QRectF(QPointF(sx[column], sy[row]), QPointF(sx[column + 1], sy[row + 1])));
        }
    }
    painter.restore();
}

} // namespace quillmere
