#include "services/print/paged_block.h"

namespace quillmere {

namespace {

// Points are summed from many text lines; this keeps rounding from moving a part across a cut.
constexpr qreal kBlockEpsilon = 1e-4;

} // namespace

bool PaintSlice::holds(qreal y) const
{
    return y >= top - kBlockEpsilon && y < bottom - kBlockEpsilon;
}

PaintSlice PaintSlice::inner(QPointF offset) const
{
    PaintSlice slice = *this;
    slice.top -= offset.y();
    slice.bottom -= offset.y();
    slice.origin += offset;
    return slice;
}

void PaintSlice::place(const QString& role, const QRectF& blockRect, const QString& detail) const
{
    if (placed)
        placed->append({page, role, blockRect.translated(origin), detail});
}

} // namespace quillmere
