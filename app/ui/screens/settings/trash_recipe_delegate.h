#pragma once

#include <QDateTime>
#include <QStyledItemDelegate>

#include <functional>

namespace quillmere {

class RecipeThumbnailCache;
class TrashSelection;

// Paints a row of the trash: in select mode a check circle, the 64 × 64 picture (through the
// thumbnail cache, so only the app's own regular files; else the plate icon), the struck-through
// title, the deleted-date line, the days-left badge (error colours from 7 days down) and, outside
// select mode, the restore button it answers clicks and tooltips for. Reads the selection and the
// clock it is given at every paint. Owned by the trash screen; GUI thread.
class TrashRecipeDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrashRecipeDelegate)

public:
    static constexpr int kRowHeight = 88;
    static constexpr int kPicture = 64;

    TrashRecipeDelegate(const TrashSelection& selection, RecipeThumbnailCache& thumbnails,
        std::function<QDateTime()> now, QObject* parent = nullptr);

    static QRect restoreButtonRect(const QRect& rowRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

signals:
    void restoreClicked(const QString& recipeId);

private:
    const TrashSelection& m_selection;
    RecipeThumbnailCache& m_thumbnails;
    std::function<QDateTime()> m_now;
};

} // namespace quillmere
