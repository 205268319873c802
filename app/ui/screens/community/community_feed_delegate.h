#pragma once

#include "ui/screens/community/community_feed_model.h"
#include "ui/widgets/community/community_cookbook_card_painter.h"
#include "ui/widgets/community/community_feed_card_painter.h"

#include <QHash>
#include <QAbstractItemView>
#include <QStyledItemDelegate>

#include <functional>

namespace quillmere {

class CommunityFeedPictures;
class CommunityFeedRowsModel;

// Paints one row of a community feed view: its cards through the card paint routines, side
// by side in equal cells 12 apart and top-aligned, or the centred progress indicator of the
// loading row. The view is padded 16 left and right, 14 above the first row and 104 below the
// last; under each row lies the feed's gap (16 in the recipe grid, 12 in the cookbook grid, 20
// in the list, whose cards are at most 640 wide and centred). Card contents and heights are kept until the feed or the width changes. Owned
// by the feed view; GUI thread.
class CommunityFeedDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityFeedDelegate)

public:
    enum class Kind { recipeGrid, recipeList, cookbookGrid };
    enum class Part { none, card, save, byline };

    static constexpr double kSidePadding = 16;
    static constexpr double kTopPadding = 14;
    static constexpr double kBottomPadding = 104;
    static constexpr double kCellGap = 12;
    static constexpr double kLoadingRowHeight = 16 + 28 + 16;
    static constexpr double kMaxListCardWidth = 640;

    struct Hit {
        int item = -1;
        Part part = Part::none;
    };

    CommunityFeedDelegate(const CommunityFeedRowsModel& rows, CommunityFeedPictures& pictures, QAbstractItemView* view);

    void setRecipes(const CommunityRecipeFeedModel* recipes, bool list);
    void setCookbooks(const CommunityCookbookFeedModel* cookbooks);
    // Whether a feed recipe was saved during this visit.
    void setSavedCheck(std::function<bool(const QString&)> isSaved) { m_isSaved = std::move(isSaved); }
    Kind kind() const { return m_kind; }
    double rowGap() const;
    // Forgets the cards from the feed's item `fromItem` on.
    void invalidate(int fromItem = 0);

    // The cell of `column` in a row drawn in `rowRect`, without the row's padding and gap.
    QRectF cellRect(const QRect& rowRect, int row, int column) const;
    double cellWidth() const;
    Hit hitTest(const QModelIndex& index, const QRect& rowRect, const QPointF& point) const;
    // The key of the picture the item's card shows.
    QString pictureKeyOf(int item) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct Card {
        std::optional<CommunityFeedCardPainter::Content> recipe;
        std::optional<CommunityCookbookCardPainter::Content> cookbook;
        double geometryWidth = -1;
        std::optional<CommunityFeedCardPainter::Geometry> recipeGeometry;
        std::optional<CommunityCookbookCardPainter::Geometry> cookbookGeometry;
    };

    Card& cardOf(int item) const;
    double cardHeight(int item) const;
    QSize devicePixels(const QSizeF& size) const;
    double topOf(int row) const { return row == 0 ? kTopPadding : 0; }

    const CommunityFeedRowsModel& m_rows;
    CommunityFeedPictures& m_pictures;
    QAbstractItemView* m_view = nullptr;
    Kind m_kind = Kind::recipeGrid;
    const CommunityRecipeFeedModel* m_recipes = nullptr;
    const CommunityCookbookFeedModel* m_cookbooks = nullptr;
    std::function<bool(const QString&)> m_isSaved;
    mutable QHash<int, Card> m_cards;
};

} // namespace quillmere
