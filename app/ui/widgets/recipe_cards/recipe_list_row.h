#pragma once

#include "ui/widgets/context_menu.h"
#include "ui/widgets/recipe_cards/meta_line_cache.h"
#include "ui/widgets/recipe_cards/recipe_card_look.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>

#include <functional>
#include <vector>

class QAbstractItemView;

namespace quillmere {

class RecipeThumbnailCache;
struct AppSettings;
struct RecipeSummary;
template <typename T>
class ValueSource;

// The compact 60-pixel row of one recipe in the library lists: a 44 x 44 picture (with the
// selection dot over its corner in selection mode), the title and meta line, and a heart for a
// favourite. Painted as a delegate of a list view; attached to its view it also reads the
// pointer there: tap, long press (a press held still for the platform's press-and-hold time),
// the secondary click that opens the owner's menu entries, and the pressed fill. Owned by its
// view; UI thread.
class RecipeListRow final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeListRow)

public:
    using ContextMenuBuilder = std::function<std::vector<ContextMenuItem>(const RecipeSummary&)>;
    // The owner's view at a row's end, painted into the box it gets.
    using TrailingPainter = std::function<void(QPainter&, const QRectF&, const RecipeSummary&)>;

    static constexpr int kRowHeight = 60;
    static constexpr int kOuterH = 8;
    static constexpr int kOuterV = 1;
    static constexpr int kInnerH = 8;
    static constexpr int kPicture = 44;
    static constexpr double kRadius = 8;
    static constexpr double kDotDiameter = 18;

    RecipeListRow(RecipeThumbnailCache& thumbnails, const ValueSource<AppSettings>& settings, QObject* parent = nullptr);

    // Reads the pointer over the view's rows from now on.
    void attach(QAbstractItemView* view);
    void setContextMenuBuilder(ContextMenuBuilder builder) { m_contextMenu = std::move(builder); }
    void setTrailing(TrailingPainter painter, int width);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The rounded row inside its item rectangle, and the picture in it.
    static QRectF rowRect(const QRect& item);
    static QRectF pictureRect(const QRect& item);

signals:
    void tapped(const QString& recipeId);
    void longPressed(const QString& recipeId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RecipeThumbnailCache& m_thumbnails;
    const ValueSource<AppSettings>& m_settings;
    // As widgets: a view being destroyed is one no longer, and a cast to the item view would
    // read it as what it was.
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_viewport;
    ContextMenuBuilder m_contextMenu;
    TrailingPainter m_trailing;
    int m_trailingWidth = 0;
    mutable MetaLineCache m_meta;
    QPersistentModelIndex m_pressed;
    QPoint m_pressPos;
    bool m_longPressFired = false;
    QTimer m_longPress;
};

} // namespace quillmere
