#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace quillmere {

// A place where a page may end inside a block, in the block's own points: the page ends at
// `cut` and the next page goes on from `resume`, so blank space between the two is dropped.
struct BlockBreak {
    qreal cut = 0;
    qreal resume = 0;
};

// Where something was painted, in points from the page's top-left corner, for tests and
// callers that check a page. `detail` says more where a role has variants ("open-bottom").
struct PlacedRect {
    int page = 0;
    QString role;
    QRectF rect;
    QString detail = {};
};

// What a block is laid out against: the device whose fonts measure the text (never a screen)
// and the height a page offers the body, so a block can tell whether it fits on one.
struct LayoutContext {
    QPaintDevice* device = nullptr;
    qreal pageHeight = 0;
};

// One page's share of a block: the block's points from `top` up to `bottom` are painted, the
// block's y = 0 standing at `origin` on the page. Only parts that start inside the share are
// painted, so a part is never painted twice or cut.
struct PaintSlice {
    QPainter* painter = nullptr;
    int page = 0;
    qreal top = 0;
    qreal bottom = 0;
    QPointF origin = {};
    QList<PlacedRect>* placed = nullptr;

    // Whether a part starting at `y` (block points) belongs to this share.
    bool holds(qreal y) const;
    // The same share as seen by a part standing at `offset` inside this block.
    PaintSlice inner(QPointF offset) const;
    void place(const QString& role, const QRectF& blockRect, const QString& detail = {}) const;
};

// One piece of a paged document: a heading, a paragraph, a row, a box. It is laid out once
// against the target device, then painted share by share on the pages pagination gives it.
// Owned by its parent block or the document; UI thread.
class PagedBlock {
public:
    PagedBlock() = default;
    virtual ~PagedBlock() = default;
    PagedBlock(const PagedBlock&) = delete;
    PagedBlock& operator=(const PagedBlock&) = delete;

    // Lays the block out across `width` points; called once before anything below.
    virtual void layout(const LayoutContext& context, qreal width) = 0;
    virtual void paint(const PaintSlice& slice) const = 0;
    // The places a page may end inside the block, in order; none means it is painted whole.
    virtual QList<BlockBreak> breaks() const { return {}; }
    // Blank points at the block's top that a page starting with it leaves out.
    virtual qreal leadingSpace() const { return 0; }
    // Whether a page may not end between this block and the next (a heading).
    virtual bool keepWithNext() const { return false; }
    // A spacer: never the first thing on a page.
    virtual bool isSpace() const { return false; }

    qreal height() const { return m_height; }

protected:
    qreal m_height = 0;
};

} // namespace quillmere
