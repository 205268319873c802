#pragma once

#include "ui/widgets/recipe_cards/meta_line_cache.h"

#include <QStyledItemDelegate>

namespace quillmere {

class RecipeThumbnailCache;
struct AppSettings;
template <typename T>
class ValueSource;

// One touch search result, painted over a RecipeListModel row: in selection mode the circle
// (empty, or checked in the accent colour), the 60 x 60 picture, the display title on up to two
// lines, the description on one, the meta line, and a heart for a favourite, on the selected fill
// when chosen. The rows are of one height, so a long list lays out by arithmetic. The pointer is
// read by the RecipeListRow attached to the same view. Owned by its view; UI thread.
class SearchResultCard final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchResultCard)

public:
    static constexpr int kOuterH = 8;
    static constexpr int kOuterV = 1;
    static constexpr int kInner = 8;
    static constexpr int kPicture = 60;
    static constexpr int kCircle = 22;
    static constexpr int kHeart = 18;
    static constexpr int kHeight = 96;
    static constexpr double kRadius = 12;
    static constexpr double kPictureRadius = 8;
    static constexpr int kDecodeHeight = 320;

    SearchResultCard(RecipeThumbnailCache& thumbnails, const ValueSource<AppSettings>& settings,
        QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    RecipeThumbnailCache& m_thumbnails;
    const ValueSource<AppSettings>& m_settings;
    mutable MetaLineCache m_meta;
};

} // namespace quillmere
