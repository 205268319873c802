/*
 * Draws the rows of the recipe list from the model's roles and tells the view how tall each row
 * is. sizeHint and paint share the sizes below, so the height reserved and the height drawn have
 * to change together. Painting moves from left to right: choosing mark, sub-recipe arrow, picture
 * or badge, then the text up to the chevron. Pictures come from loaderFor, which starts a load on
 * first use; a change in a loader repaints the viewport, and paint then reads the loader's new
 * state.
 */
#include "ui/screens/community/community_recipe_card_delegate.h"

#include "theme/theme_context.h"
#include "ui/screens/community/community_recipe_card_model.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/community/community_picture_loader.h"
#include "ui/widgets/community/community_picture_paint.h"
#include "ui/widgets/control_paint.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

// When the thumbnail is taller than the text, a top-level row is 56 + 2 * 10 + 8 = 84 pixels high
// and a sub-recipe row 44 + 20 + 8 = 72.
constexpr int kCardPadding = 10;
constexpr int kCardThumb = 56;
constexpr int kCardSubThumb = 44;

} // namespace

CommunityRecipeCardDelegate::CommunityRecipeCardDelegate(NetworkImageCache& cache, QUrl apiBaseUrl, QString publicationId,
    QString subRecipeLabel, QAbstractItemView* view)
    : QStyledItemDelegate(view)
    , m_cache(cache)
    , m_apiBaseUrl(std::move(apiBaseUrl))
    , m_publicationId(std::move(publicationId))
    , m_subRecipeLabel(std::move(subRecipeLabel))
    , m_view(view)
{
}

// Depth 2 gives 56 pixels; depth 5 is held at three levels, 84, so deep nesting still leaves width
// for the text. A negative depth gives 0.
int CommunityRecipeCardDelegate::indentFor(int depth)
{
    return kIndent * std::clamp(depth, 0, kMaxIndentLevels);
}

QRect CommunityRecipeCardDelegate::cardRect(const QRect& row, int depth)
{
    return row.adjusted(indentFor(depth), 0, 0, -kGap);
}

// The text is measured in the larger fonts of a top-level card and with a meta line even when
// there is none, so the smaller text of a sub-recipe fits as well. The 16 for a rated recipe is
// the 2 pixel gap plus the 14 pixel stars in paint.
QSize CommunityRecipeCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool sub = index.data(CommunityRecipeCardModel::SubRecipeRole).toBool();
    const bool rated = index.data(CommunityRecipeCardModel::RatingRole).toInt() > 0;
    const int text = QFontMetrics(controlFont(m_view, {14, 500})).height() + QFontMetrics(controlFont(m_view, {11, 400})).height()
        + (rated ? 16 : 0);
    const int inner = std::max(sub ? kCardSubThumb : kCardThumb, text);
    return {option.rect.width(), inner + 2 * kCardPadding + kGap};
}

CommunityPictureLoader* CommunityRecipeCardDelegate::loaderFor(const QString& path) const
{
    auto it = m_loaders.find(path);
    if (it != m_loaders.end())
        return *it;
    // paint is const, but the loader needs a non-const parent to be deleted with the delegate,
    // hence the cast and the mutable hash.
    auto* loader = new CommunityPictureLoader(m_cache, m_apiBaseUrl, const_cast<CommunityRecipeCardDelegate*>(this));
    // Connected before load, so a change reported during that call is not missed. update only
    // schedules a repaint and does not re-enter paint.
    connect(loader, &CommunityPictureLoader::changed, m_view->viewport(), qOverload<>(&QWidget::update));
    m_loaders.insert(path, loader);
    loader->load(m_publicationId, path, QSize(112, 112));
    return loader;
}

void CommunityRecipeCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const AppColors colors = appColors(m_view);
    const int depth = index.data(CommunityRecipeCardModel::DepthRole).toInt();
    const bool sub = depth > 0;
    const bool choosing = index.data(CommunityRecipeCardModel::SelectionModeRole).toBool();
    const bool chosen = index.data(CommunityRecipeCardModel::SelectedRole).toBool();
    const bool hasSubs = index.data(CommunityRecipeCardModel::HasSubRecipesRole).toBool();
    const int rating = index.data(CommunityRecipeCardModel::RatingRole).toInt();
    const QString path = index.data(CommunityRecipeCardModel::ImagePathRole).toString();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward puts the 1 pixel outline on pixel centres, so it is drawn sharp and
    // stays inside the card's box.
    const QRectF card = QRectF(cardRect(option.rect, depth)).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = chosen ? withOpacity(colors.accent, 0.3) : colors.surface;
    if (!chosen && (option.state & QStyle::State_MouseOver) && choosing)
        fill = ChromeTones::of(colors).hoverFill;
    painter->setPen(QPen(ChromeTones::of(colors).hairline, 1));
    painter->setBrush(fill);
    painter->drawRoundedRect(card, 10, 10);

    QRectF content = card.adjusted(kCardPadding, kCardPadding, -kCardPadding, -kCardPadding);
    // x is the left edge of the next item. The choosing mark moves it by 22 + 10 and the arrow by
    // 18 + 6, so a sub-recipe shown while choosing has its thumbnail 56 pixels further right.
    double x = content.left();
    const double midY = content.center().y();
    if (choosing) {
        const QRectF box(x, midY - 11, 22, 22);
        paintIcon(*painter, m_view, box, chosen ? QStringLiteral(":/icons/check_circle.svg") : QStringLiteral(":/icons/radio_button_unchecked.svg"),
            22, chosen ? colors.accent : colors.inkMuted);
        x += 22 + 10;
    }
    if (sub) {
        paintIcon(*painter, m_view, QRectF(x, midY - 9, 18, 18), QStringLiteral(":/icons/subdirectory_arrow_right.svg"), 18, colors.inkMuted);
        x += 18 + 6;
    }
    const int thumb = sub ? kCardSubThumb : kCardThumb;
    const QRectF thumbBox(x, midY - thumb / 2.0, thumb, thumb);
    if (!path.isEmpty()) {
        CommunityPictureLoader* loader = loaderFor(path);
        QPainterPath round;
        round.addRoundedRect(thumbBox, 8, 8);
        // The rounded clip needs its own save and restore, or it would also cut off the text and
        // icons drawn later.
        painter->save();
        painter->setClipPath(round);
        CommunityPicturePaint::paint(*painter, m_view, thumbBox, loader->state(), loader->picture() ? &*loader->picture() : nullptr,
            false, double(thumb), CommunityPicturePaint::Tones::of(m_view));
        painter->restore();
    } else {
        const double radius = sub ? 12 : 16;
        const QRectF badge(thumbBox.center().x() - radius, thumbBox.center().y() - radius, 2 * radius, 2 * radius);
        painter->setPen(Qt::NoPen);
        painter->setBrush(sub ? colors.surfaceHigh : withOpacity(colors.accent, 0.18));
        painter->drawEllipse(badge);
        paintIcon(*painter, m_view, badge, sub ? QStringLiteral(":/icons/link.svg") : QStringLiteral(":/icons/restaurant.svg"), sub ? 12 : 14,
            sub ? colors.inkMuted : colors.accent);
    }
    x = thumbBox.right() + 12;
    const double chevronLeft = content.right() - 20;
    // For a row 400 wide at depth 0 without marks, the text starts at 10.5 + 56 + 12 = 78.5 and
    // the chevron at 369.5, which leaves 369.5 - 4 - 78.5 = 287.
    const double textWidth = chevronLeft - 4 - x;

    const QFont titleFont = sub ? controlFont(m_view, {13, 500}) : controlFont(m_view, {14, 500});
    const QFont metaFont = controlFont(m_view, {sub ? 10.0 : 11.0, 400});
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF metaMetrics(metaFont);
    const QString meta = sub ? m_subRecipeLabel : index.data(CommunityRecipeCardModel::MetaRole).toString();
    double blockHeight = titleMetrics.height() + (meta.isEmpty() ? 0 : metaMetrics.height()) + (rating > 0 ? 16 : 0);
    double y = midY - blockHeight / 2;
    // The 14 pixel tree mark and its 4 pixel gap are taken off the title's room before eliding, so
    // the mark right after the title stays clear of the chevron.
    const double treeRoom = hasSubs && !choosing ? 18 : 0;
    painter->setFont(titleFont);
    painter->setPen(sub ? colors.inkSecondary : colors.ink);
    const QString title = titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth - treeRoom);
    painter->drawText(QRectF(x, y, textWidth - treeRoom, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
    if (treeRoom > 0) {
        const double after = x + titleMetrics.horizontalAdvance(title) + 4;
        paintIcon(*painter, m_view, QRectF(after, y + (titleMetrics.height() - 14) / 2, 14, 14), QStringLiteral(":/icons/segment.svg"), 14,
            colors.inkMuted);
    }
    y += titleMetrics.height();
    if (!meta.isEmpty()) {
        painter->setFont(metaFont);
        painter->setPen(colors.inkMuted);
        painter->drawText(QRectF(x, y, textWidth, metaMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
            metaMetrics.elidedText(meta, Qt::ElideRight, textWidth));
        y += metaMetrics.height();
    }
    if (rating > 0) {
        y += 2;
        for (int n = 1; n <= 5; ++n)
            paintIcon(*painter, m_view, QRectF(x + (n - 1) * 14, y, 14, 14),
                n <= rating ? QStringLiteral(":/icons/star.svg") : QStringLiteral(":/icons/star_outlined.svg"), 14,
                n <= rating ? colors.accent : withOpacity(colors.inkMuted, 0.3 / 0.55));
    }
    paintIcon(*painter, m_view, QRectF(chevronLeft, midY - 10, 20, 20), QStringLiteral(":/icons/chevron_right.svg"), 20, colors.inkMuted);
    painter->restore();
}

} // namespace quillmere

#include "moc_community_recipe_card_delegate.cpp"
