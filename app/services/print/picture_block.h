#pragma once

#include "services/print/paged_block.h"

#include <QImage>

namespace quillmere {

// A picture across the full width at a fixed height, scaled to cover it, centred and cropped,
// with rounded corners. The crop is kept at print resolution so the file stays small.
class PictureBlock final : public PagedBlock {
public:
    PictureBlock(QImage image, qreal height, qreal radius);

    void layout(const LayoutContext& context, qreal width) override;
    void paint(const PaintSlice& slice) const override;

private:
    QImage m_image;
    qreal m_radius = 0;
    qreal m_width = 0;
    QImage m_cropped;
};

} // namespace quillmere
