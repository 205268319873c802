/*
 * Paints a recipe as a list row and turns mouse input on it into taps, long presses and context
 * menus. attach connects it to a view, both as delegate and as event filter on the viewport, and
 * has to be called before input arrives. A left press records the row and starts a timer; the
 * timer reports a long press, the release a tap, and m_longPressFired keeps one press from giving
 * both. The recorded row also feeds back into paint, which shows it as pressed.
 */
#include "ui/widgets/recipe_cards/recipe_list_row.h"

#include "database/recipe_summary.h"
#include "providers/app_settings.h"
#include "providers/observable.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "ui/widgets/recipe_cards/recipe_picture_paint.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "utils/display_title.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

namespace quillmere {

namespace {

constexpr double kTextGap = 12;
constexpr double kRowMetaGap = 2;
constexpr double kHeart = 14;
constexpr double kHeartGap = 8;

} // namespace

// Thumbnails and settings are used through references and must outlive the delegate.
RecipeListRow::RecipeListRow(RecipeThumbnailCache& thumbnails, const ValueSource<AppSettings>& settings, QObject* parent)
    : QStyledItemDelegate(parent), m_thumbnails(thumbnails), m_settings(settings)
{
    m_longPress.setSingleShot(true);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // The row may have left the list while the button was held, and then there is nothing to
        // report.
        if (!m_pressed.isValid())
            return;
        // Set before the signal, so a release handled while the receiver is still running does not
        // count as a tap as well.
        m_longPressFired = true;
        emit longPressed(m_pressed.data(RecipeListModel::IdRole).toString());
    });
}

// Serves one view at a time, since a second call replaces the view and viewport that eventFilter
// compares against. The view does not take ownership of its delegate.
void RecipeListRow::attach(QAbstractItemView* view)
{
    m_view = view;
    m_viewport = view->viewport();
    view->setItemDelegate(this);
    // Without tracking, moves arrive only while a button is down, and the hover fill would not
    // follow the pointer.
    view->setMouseTracking(true);
    m_viewport->installEventFilter(this);
    // The signal's argument is ignored and the whole viewport repainted. With the view as context,
    // the connection ends when the view is destroyed.
    connect(&m_thumbnails, &RecipeThumbnailCache::pictureReady, view, [view](const QString&) { view->viewport()->update(); });
}

// paint reserves the strip only when there is a painter and a positive width; the title and meta
// line lose that much room.
void RecipeListRow::setTrailing(TrailingPainter painter, int width)
{
    m_trailing = std::move(painter);
    m_trailingWidth = width;
}

QRectF RecipeListRow::rowRect(const QRect& item)
{
    return QRectF(item).adjusted(kOuterH, kOuterV, -kOuterH, -kOuterV);
}

QRectF RecipeListRow::pictureRect(const QRect& item)
{
    const QRectF row = rowRect(item);
    return {row.left() + kInnerH, row.center().y() - kPicture / 2.0, double(kPicture), double(kPicture)};
}

QSize RecipeListRow::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Adds back the outer margins that rowRect takes off, so the painted row is exactly kRowHeight
    // high.
    return {320, kRowHeight + 2 * kOuterV};
}

void RecipeListRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const RecipeListModel*>(index.model());
    const RecipeSummary* recipe = model ? model->recipeAt(index.row()) : nullptr;
    if (!recipe)
        return;
    const QWidget* view = option.widget;
    const RecipeCardLook look = RecipeCardLook::of(view, m_settings.value());
    if (!look.l10n)
        return;
    const bool active = index.data(RecipeListModel::ActiveRole).toBool();
    const bool selected = index.data(RecipeListModel::SelectedRole).toBool();
    const bool selecting = index.data(RecipeListModel::SelectionModeRole).toBool();
    const QRectF row = rowRect(option.rect);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // The first match wins: a press shows even on an active or selected row, and hover only on a
    // row that is neither.
    if (m_pressed.isValid() && m_pressed == index)
        painter->setBrush(look.tones.hairline);
    else if (active || selected)
        painter->setBrush(look.tones.selectedFill);
    else if (option.state & QStyle::State_MouseOver)
        painter->setBrush(look.tones.hoverFill);
    else
        painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(row, kRadius, kRadius);

    const QRectF picture = pictureRect(option.rect);
    QPainterPath shape;
    shape.addRoundedRect(picture, kRadius, kRadius);
    paintRecipePicture(*painter, picture, shape, *recipe, RecipeThumbnailCache::kRowHeight, m_thumbnails, view, look);
    // The dot overhangs the picture's top left corner by 2 pixels. Its fill is 0 or 1, as rows
    // have no selection motion.
    if (selecting)
        paintRecipeSelectionDot(*painter, QRectF(picture.left() - 2, picture.top() - 2, kDotDiameter, kDotDiameter),
            selected ? 1 : 0, look, view);

    // The right edge moves inwards as parts are placed: first the trailing strip, then the heart,
    // which takes 14 + 8 = 22 pixels. What remains up to the picture belongs to the text.
    double right = row.right() - kInnerH;
    if (m_trailing && m_trailingWidth > 0) {
        m_trailing(*painter, QRectF(right - m_trailingWidth, row.top(), m_trailingWidth, row.height()), *recipe);
        right -= m_trailingWidth;
    }
    if (recipe->isFavorite) {
        const QRectF heart(right - kHeart, row.center().y() - kHeart / 2, kHeart, kHeart);
        paintIcon(*painter, view, heart, QStringLiteral(":/icons/favorite.svg"), kHeart, look.colors.danger);
        right = heart.left() - kHeartGap;
    }
    const double left = picture.right() + kTextGap;
    // In a very narrow row the parts can meet, and the width must not turn negative.
    const double width = std::max(0.0, right - left);
    const QFont& titleFont = active ? look.rowActiveTitleFont : look.rowTitleFont;
    const QFontMetricsF titleMetrics(titleFont);
    const QString& meta = m_meta.of(*look.l10n, *recipe);
    const QFontMetricsF metaMetrics(look.metaFont);
    // Title and meta line are centred as one block: heights of 20 and 16 make 20 + 2 + 16 = 38,
    // starting 19 above the middle. Without a meta line the title is centred alone.
    const double block = titleMetrics.height() + (meta.isEmpty() ? 0 : kRowMetaGap + metaMetrics.height());
    const double top = row.center().y() - block / 2;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->setFont(titleFont);
    painter->setPen(look.colors.ink);
    painter->drawText(QRectF(left, top, width, titleMetrics.height()), flags,
        titleMetrics.elidedText(normalizeTitle(recipe->title).title, Qt::ElideRight, width));
    if (!meta.isEmpty()) {
        painter->setFont(look.metaFont);
        painter->setPen(look.colors.inkMuted);
        painter->drawText(QRectF(left, top + titleMetrics.height() + kRowMetaGap, width, metaMetrics.height()), flags,
            metaMetrics.elidedText(meta, Qt::ElideRight, width));
    }
    painter->restore();
}

bool RecipeListRow::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other watched objects, such as editors, go to the base class, which has its own
    // handling for them.
    if (!m_viewport || watched != m_viewport)
        return QStyledItemDelegate::eventFilter(watched, event);
    // The view tears its viewport down from its QWidget destructor, where it is no item view
    // any more: the viewport's last events pass untouched.
    auto* view = qobject_cast<QAbstractItemView*>(m_view.data());
    if (!view)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a quick pair as a double click, so it is treated as a press and
    // two fast taps both count.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        const QModelIndex index = view->indexAt(pos);
        if (!index.isValid())
            return false;
        const auto* model = qobject_cast<const RecipeListModel*>(index.model());
        if (mouse->button() == Qt::RightButton) {
            if (m_contextMenu && model) {
                const std::vector<ContextMenuItem> items = m_contextMenu(*model->recipeAt(index.row()));
                if (!items.empty())
                    showAppContextMenu(view, mouse->globalPosition().toPoint(), items);
            }
            // Consumed even when no menu opens, so a right press on a row does not reach the
            // view's own handling.
            return true;
        }
        if (mouse->button() != Qt::LeftButton)
            return false;
        // From here the press belongs to the delegate. Returning true keeps the view from starting
        // its own selection or drag with it.
        m_pressed = index;
        m_pressPos = pos;
        m_longPressFired = false;
        m_longPress.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
        m_viewport->update();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Moving as far as a drag would need cancels the long press but not the tap: a release
        // over the same row still counts. The event goes on to the view, which needs it for hover.
        if (m_pressed.isValid() && (mouse->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
            m_longPress.stop();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_longPress.stop();
        // The press is copied and its state cleared before any signal goes out, so a receiver that
        // changes the list or opens a dialog finds no press pending.
        const QPersistentModelIndex pressed = m_pressed;
        m_pressed = QPersistentModelIndex();
        m_viewport->update();
        const bool fired = m_longPressFired;
        m_longPressFired = false;
        // A release that ends a recorded press is consumed even without a tap, because the view
        // never saw that press; others pass through.
        if (mouse->button() != Qt::LeftButton || !pressed.isValid() || fired)
            return pressed.isValid();
        // Sliding to another row before letting go cancels the tap.
        if (view->indexAt(mouse->position().toPoint()) == QModelIndex(pressed))
            emit tapped(pressed.data(RecipeListModel::IdRole).toString());
        return true;
    }
    case QEvent::ContextMenu:
        return true; // answered on the press already
    default:
        return false;
    }
}

} // namespace quillmere

#include "moc_recipe_list_row.cpp"
