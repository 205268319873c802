/*
 * Lays out, paints and hit-tests the rows of a feed view, where one view row holds several cards
 * side by side. sizeHint adds paddings and gap to the tallest card, and paint and hitTest cut a
 * row rectangle back into cells with cellRect, so a change to one sum must be made in the other.
 * All of them read the cards from one cache, filled on first use and keyed by feed item. Pictures
 * are requested only while painting. A feed must be set before any card appears.
 */
#include "ui/screens/community/community_feed_delegate.h"

#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/community/community_feed_pictures.h"
#include "ui/screens/community/community_feed_rows_model.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quillmere {

CommunityFeedDelegate::CommunityFeedDelegate(const CommunityFeedRowsModel& rows, CommunityFeedPictures& pictures,
    QAbstractItemView* view)
    : QStyledItemDelegate(view), m_rows(rows), m_pictures(pictures), m_view(view)
{
}

// Either setter leaves exactly one feed pointer for cardOf to choose the card type by. The cache
// is cleared because its item numbers now mean another feed.
void CommunityFeedDelegate::setRecipes(const CommunityRecipeFeedModel* recipes, bool list)
{
    m_kind = list ? Kind::recipeList : Kind::recipeGrid;
    m_recipes = recipes;
    m_cookbooks = nullptr;
    invalidate();
}

void CommunityFeedDelegate::setCookbooks(const CommunityCookbookFeedModel* cookbooks)
{
    m_kind = Kind::cookbookGrid;
    m_cookbooks = cookbooks;
    m_recipes = nullptr;
    invalidate();
}

double CommunityFeedDelegate::rowGap() const
{
    switch (m_kind) {
    case Kind::recipeGrid:
        return 16;
    case Kind::recipeList:
        return 20;
    case Kind::cookbookGrid:
        return 12;
    }
    return 16;
}

void CommunityFeedDelegate::invalidate(int fromItem)
{
    if (fromItem <= 0) {
        m_cards.clear();
        return;
    }
    // When only the tail changes the rest stays measured: invalidate(20) keeps cards 0 to 19.
    // erase() already returns the following entry, so the iterator is stepped only when a card
    // stays.
    for (auto it = m_cards.begin(); it != m_cards.end();)
        it = it.key() >= fromItem ? m_cards.erase(it) : std::next(it);
}

double CommunityFeedDelegate::cellWidth() const
{
    const int columns = m_rows.columns();
    const double content = std::max(0.0, m_view->viewport()->width() - 2 * kSidePadding);
    // With a viewport of 1000 and 3 columns the content is 968, and (968 - 24) / 3 floors to 314.
    // The lower bound of 1 keeps the width positive in a view too narrow for its padding.
    const double width = std::max(1.0, std::floor((content - kCellGap * (columns - 1)) / columns));
    // A list card as wide as a desktop window would be mostly picture.
    return m_kind == Kind::recipeList ? std::min(width, kMaxListCardWidth) : width;
}

QRectF CommunityFeedDelegate::cellRect(const QRect& rowRect, int row, int column) const
{
    const double width = cellWidth();
    const double content = std::max(0.0, m_view->viewport()->width() - 2 * kSidePadding);
    const double inset = m_kind == Kind::recipeList ? std::floor((content - width) / 2) : 0;
    const double left = rowRect.left() + kSidePadding + inset + column * (width + kCellGap);
    const double top = rowRect.top() + topOf(row);
    // Undoes sizeHint: a sole recipe grid row of 434, less 14 above, 16 of gap and 104 below,
    // leaves 300 for the tallest card. The loading row counts as a row here, so it takes the
    // bottom padding while it is there.
    const double height = rowRect.height() - topOf(row) - rowGap() - (row == m_rows.rowCount() - 1 ? kBottomPadding : 0);
    return QRectF(left, top, width, std::max(0.0, height));
}

// Builds the content once per item and the geometry once per width, so a resize measures again
// without rebuilding the content. The returned reference lies inside m_cards and a later call that
// inserts may move it: finish with it before asking for another item.
CommunityFeedDelegate::Card& CommunityFeedDelegate::cardOf(int item) const
{
    auto found = m_cards.find(item);
    if (found == m_cards.end()) {
        Card card;
        const std::shared_ptr<const AppLocalizations> l10n = contextCatalogue(m_view);
        if (m_recipes) {
            const CommunityRecipeFeedItem& recipe = m_recipes->at(item);
            // The saved mark and the current time are fixed when the content is built; a later
            // change shows only after invalidate() drops the card.
            const bool saved = recipe.id && m_isSaved && m_isSaved(*recipe.id);
            card.recipe = CommunityFeedCardPainter::Content::of(recipe, saved, m_kind == Kind::recipeGrid, *l10n,
                QDateTime::currentDateTime());
        } else if (m_cookbooks) {
            card.cookbook = CommunityCookbookCardPainter::Content::of(m_cookbooks->at(item), *l10n);
        }
        found = m_cards.insert(item, std::move(card));
    }
    Card& card = *found;
    const double width = cellWidth();
    if (card.geometryWidth != width) {
        card.geometryWidth = width;
        if (card.recipe)
            card.recipeGeometry = CommunityFeedCardPainter::Geometry::of(m_view, *card.recipe, width);
        if (card.cookbook)
            card.cookbookGeometry = CommunityCookbookCardPainter::Geometry::of(m_view, *card.cookbook, width);
    }
    return card;
}

double CommunityFeedDelegate::cardHeight(int item) const
{
    const Card& card = cardOf(item);
    if (card.recipeGeometry)
        return card.recipeGeometry->height;
    if (card.cookbookGeometry)
        return card.cookbookGeometry->height;
    return 0;
}

// Must use the same id, path and decode width that paint() passes on, otherwise the key matches no
// entry in m_pictures.
QString CommunityFeedDelegate::pictureKeyOf(int item) const
{
    const Card& card = cardOf(item);
    if (card.recipe)
        return CommunityFeedPictures::keyOf(card.recipe->publicationId, card.recipe->imagePath, CommunityFeedCardPainter::kDecodeWidth);
    if (card.cookbook)
        return CommunityFeedPictures::keyOf(card.cookbook->publicationId, card.cookbook->imagePath,
            CommunityCookbookCardPainter::kDecodeWidth);
    return {};
}

QSize CommunityFeedDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int row = index.row();
    const double width = m_view->viewport()->width();
    // A loading row that stands alone is both first and last: 14 + 104 + 60 makes 178.
    double height = topOf(row) + (row == m_rows.rowCount() - 1 ? kBottomPadding : 0);
    if (m_rows.isLoadingRow(row))
        return QSize(int(width), int(std::ceil(height + kLoadingRowHeight)));
    double tallest = 0;
    const int first = m_rows.firstItemOf(row);
    for (int i = 0; i < m_rows.itemCountOf(row); ++i)
        tallest = std::max(tallest, cardHeight(first + i));
    return QSize(int(width), int(std::ceil(height + tallest + rowGap())));
}

CommunityFeedDelegate::Hit CommunityFeedDelegate::hitTest(const QModelIndex& index, const QRect& rowRect,
    const QPointF& point) const
{
    const int row = index.row();
    if (m_rows.isLoadingRow(row))
        return {};
    const int first = m_rows.firstItemOf(row);
    for (int column = 0; column < m_rows.itemCountOf(row); ++column) {
        const QRectF cell = cellRect(rowRect, row, column);
        const int item = first + column;
        const QPointF local = point - cell.topLeft();
        const Card& card = cardOf(item);
        if (card.recipeGeometry) {
            const CommunityFeedCardPainter::Geometry& g = *card.recipeGeometry;
            // Tests the card's own height, not the cell's: below a short card beside a taller one
            // nothing is hit. Points in the gaps between columns end in the empty hit as well.
            if (local.x() < 0 || local.x() > cell.width() || local.y() < 0 || local.y() > g.height)
                continue;
            // Every point reaching here is already on the card, so the button must be tried before
            // byline and card. The corners of its square outside the circle do not count as the
            // button.
            QPainterPath circle;
            circle.addEllipse(g.saveButton);
            if (circle.contains(local))
                return {item, Part::save};
            if (!card.recipe->compact && card.recipe->bylineTitle && g.byline.contains(local))
                return {item, Part::byline};
            return {item, Part::card};
        }
        if (card.cookbookGeometry && card.cookbookGeometry->card.contains(local))
            return {item, Part::card};
    }
    return {};
}

QSize CommunityFeedDelegate::devicePixels(const QSizeF& size) const
{
    const double ratio = m_view->devicePixelRatioF();
    return QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
}

void CommunityFeedDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const AppColors colors = appColors(m_view);
    if (m_rows.isLoadingRow(row)) {
        const QRectF box(option.rect.center().x() - 14.0, option.rect.top() + topOf(row) + 16.0, 28, 28);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(colors.accent, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree: this starts at 12 o'clock and runs 270
        // degrees clockwise. The inset of 2 keeps the 3 wide pen inside the box.
        painter->drawArc(box.adjusted(2, 2, -2, -2), 90 * 16, -270 * 16);
        painter->restore();
        return;
    }
    const CommunityPicturePaint::Tones tones = CommunityPicturePaint::Tones::of(m_view);
    const int first = m_rows.firstItemOf(row);
    for (int column = 0; column < m_rows.itemCountOf(row); ++column) {
        const QRectF cell = cellRect(option.rect, row, column);
        const Card& card = cardOf(first + column);
        painter->save();
        painter->translate(cell.topLeft());
        if (card.recipe && card.recipeGeometry) {
            // Asking for the picture also starts its load the first time. The pointer in the
            // answer is used at once, before another picture() call can move it.
            const CommunityFeedPictures::Shown shown = m_pictures.picture(card.recipe->publicationId, card.recipe->imagePath,
                CommunityFeedCardPainter::kDecodeWidth, devicePixels(card.recipeGeometry->picture.size()));
            CommunityFeedCardPainter::paint(*painter, m_view, *card.recipe, *card.recipeGeometry, shown.state, shown.picture,
                colors, tones);
        } else if (card.cookbook && card.cookbookGeometry) {
            const CommunityFeedPictures::Shown shown = m_pictures.picture(card.cookbook->publicationId,
                card.cookbook->imagePath, CommunityCookbookCardPainter::kDecodeWidth,
                devicePixels(card.cookbookGeometry->picture.size()));
            CommunityCookbookCardPainter::paint(*painter, m_view, *card.cookbook, *card.cookbookGeometry, shown.state,
                shown.picture, colors, tones);
        }
        painter->restore();
    }
}

} // namespace quillmere

#include "moc_community_feed_delegate.cpp"
