#pragma once

#include <QAbstractTextDocumentLayout>

#include <vector>

namespace quillmere {

// The layout of a plain-text edit whose blocks carry a line height: blocks stacked in the root
// frame, each line placed as the rich-text layout places it, so the look is the same. That
// layout moves every block below a change, one by one, after each keystroke; this one lays out
// only the blocks a change touched and keeps the others' heights, summing them into offsets
// only when asked. No frames, tables, lists, floats or block margins: plain text only. Owned by
// its document; GUI thread.
class LineHeightTextLayout final : public QAbstractTextDocumentLayout {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LineHeightTextLayout)
    // The text control sets and reads the cursor's width by this name.
    Q_PROPERTY(int cursorWidth READ cursorWidth WRITE setCursorWidth)

public:
    explicit LineHeightTextLayout(QTextDocument* document);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    int cursorWidth() const { return m_cursorWidth; }
    void setCursorWidth(int width) { m_cursorWidth = width; }

protected:
    void documentChanged(int from, int removed, int added) override;

private:
    struct Extent {
        // In 64ths of a pixel, as the rich-text layout sums them, so offsets never drift.
        int height = 0;
        int width = 0;
    };

    Extent layoutBlock(const QTextBlock& block) const;
    // Offsets of the blocks up to and including index are summed first.
    int topOf(int index) const;
    int blockIndexAt(int y) const;
    void drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block, QPointF origin,
        const QRectF& clip) const;
    QSizeF sizeNow() const;

    std::vector<Extent> m_extents;
    // Top of each block; the first m_validTops of them are right.
    mutable std::vector<int> m_tops;
    mutable std::size_t m_validTops = 0;
    qint64 m_height = 0;
    qreal m_laidOutWidth = -1;
    bool m_laidOut = false;
    QSizeF m_reportedSize;
    int m_cursorWidth = 1;
};

} // namespace quillmere
