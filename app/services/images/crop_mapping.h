#pragma once

#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QTransform>

#include <optional>

namespace quillmere {

// Which pixels of a picture the crop frame shows. The picture is fitted whole and centred in
// the frame; the view's transform (frame coordinates, identity = fitted) holds the user's zoom
// in m11 and pan in dx, dy. Pure; any thread.
class CropMapping {
public:
    static constexpr int kMinSide = 8;
    static constexpr double kMinScale = 1e-6;

    // The visible rectangle in picture pixels, inside the picture; none when there is no frame,
    // no picture, a degenerate zoom, or less than 8 × 8 pixels in view (the picked file is
    // then kept as it is).
    static std::optional<QRect> visibleRect(QSizeF frame, QSize picture, const QTransform& view);
};

} // namespace quillmere
