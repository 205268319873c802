#pragma once

#include "services/print/paged_block.h"
#include "services/print/spacer_block.h"

#include <memory>
#include <vector>

namespace quillmere {

// Blocks stacked top to bottom across the full width. A page may end inside a child or between
// two children, never right after a heading, and a page never starts with a spacer. Owns its
// children; UI thread.
class ColumnBlock final : public PagedBlock {
public:
    template <typename Block, typename... Args>
    Block& add(Args&&... args)
    {
        auto block = std::make_unique<Block>(std::forward<Args>(args)...);
        Block& added = *block;
        m_children.push_back(std::move(block));
        return added;
    }
    void addSpace(qreal points);
    bool isEmpty() const { return m_children.empty(); }

    void layout(const LayoutContext& context, qreal width) override;
    void paint(const PaintSlice& slice) const override;
    QList<BlockBreak> breaks() const override;
    qreal leadingSpace() const override;

private:
    std::vector<std::unique_ptr<PagedBlock>> m_children;
    std::vector<qreal> m_tops;
};

} // namespace quillmere
