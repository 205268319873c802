#include "services/images/crop_mapping.h"

#include <algorithm>
#include <cmath>

namespace quillmere {

std::optional<QRect> CropMapping::visibleRect(QSizeF frame, QSize picture, const QTransform& view)
{
    const double vw = frame.width();
    const double vh = frame.height();
    const double w = picture.width();
    const double h = picture.height();
    if (!(vw > 0) || !(vh > 0) || w <= 0 || h <= 0)
        return std::nullopt;
    const double fit = std::min(vw / w, vh / h);
    const double offX = (vw - w * fit) / 2;
    const double offY = (vh - h * fit) / 2;
    const double s = view.m11();
    const double tx = view.dx();
    const double ty = view.dy();
    if (!(std::abs(s) >= kMinScale))
        return std::nullopt;
    const auto toImgX = [&](double vx) { return std::clamp(((vx - tx) / s - offX) / fit, 0.0, w); };
    const auto toImgY = [&](double vy) { return std::clamp(((vy - ty) / s - offY) / fit, 0.0, h); };
    const double left = toImgX(0);
    const double right = toImgX(vw);
    const double top = toImgY(0);
    const double bottom = toImgY(vh);
    // Width and height come from the real edges, not the rounded ones.
    const QRect rounded(int(std::lround(left)), int(std::lround(top)), int(std::lround(right - left)),
        int(std::lround(bottom - top)));
    // Rounding both ways can reach one pixel past the picture, and QImage::copy pads with black.
    const QRect inside = rounded & QRect(QPoint(0, 0), picture);
    if (inside.width() < kMinSide || inside.height() < kMinSide)
        return std::nullopt;
    return inside;
}

} // namespace quillmere
