/*
 * Shows one cookbook as a clickable card and works out whether it may be chosen. The constructor
 * starts a single asynchronous count read, and loadCount() stores the answer in the tile. The
 * cursor, the count text, the click handler and the painting all go by isSelectable(), which
 * compares that stored count with the minimum. So one assignment switches the whole tile from
 * muted to selectable, and the repaint that follows makes it visible.
 */
#include "ui/screens/community/publish/cookbook_select_tile.h"

#include "database/recipe_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace quillmere {

CookbookSelectTile::CookbookSelectTile(Cookbook cookbook, RecipeDao dao, std::function<void(const Cookbook&)> onSelect,
    QWidget* parent)
    : QAbstractButton(parent), m_cookbook(std::move(cookbook)), m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("cookbookSelectTile"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(m_cookbook.name);
    // The button stays enabled for a cookbook that is too small, so the check happens at click
    // time. A click made before the count arrives is dropped too, because the count is still 0.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (isSelectable() && m_onSelect)
            m_onSelect(m_cookbook);
    });
    setCursor(Qt::ArrowCursor);
    // The returned task is not kept or awaited: the read continues by itself and may finish after
    // the tile is gone, hence the QPointer.
    loadCount(QPointer<CookbookSelectTile>(this), dao, m_cookbook.id);
}

// Static, with its arguments taken by value, so the coroutine holds its own copies and depends on
// no tile member while it is suspended.
QCoro::Task<void> CookbookSelectTile::loadCount(QPointer<CookbookSelectTile> self, RecipeDao dao, QString cookbookId)
{
    qint64 count = 0;
    try {
        auto counting = dao.getRecipeCountForCookbook(std::move(cookbookId));
        count = co_await std::move(counting);
    } catch (...) {
        // A failed read still goes on to mark the tile as loaded and to emit countLoaded(), so a
        // listener is not left waiting.
        count = 0;
    }
    // The tile may have been deleted during the wait; nothing below may run without it.
    if (!self)
        co_return;
    self->m_count = count;
    self->m_loaded = true;
    self->setCursor(self->isSelectable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    self->update();
    emit self->countLoaded();
}

QString CookbookSelectTile::countText() const
{
    const auto l10n = contextCatalogue(this);
    return isSelectable() ? l10n->communityRecipeCount(int(m_count)) : l10n->communityRecipeCountNeedMore(int(m_count));
}

QSize CookbookSelectTile::sizeHint() const
{
    return {320, 72};
}

void CookbookSelectTile::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const bool selectable = isSelectable();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // 8 of space below each card.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -8.5);
    QPainterPath shape;
    shape.addRoundedRect(card, 12, 12);
    painter.fillPath(shape, selectable && underMouse() ? colors.surfaceHigh : colors.surface);
    painter.setPen(QPen(colors.border, 1));
    painter.drawPath(shape);

    const int iconSize = 28;
    // In a tile of 320 by 72 the card's middle is at y 32, so the icon spans y 18 to 45 and x 16
    // to 43, and the text starts at x 59.
    const QRect icon(int(card.left()) + 16, int(card.center().y()) - iconSize / 2, iconSize, iconSize);
    painter.drawPixmap(icon, AppIcons::pixmap(QStringLiteral(":/icons/menu_book.svg"), iconSize,
                                 selectable ? colors.accent : colors.inkMuted, devicePixelRatioF()));
    const int textLeft = icon.right() + 16;
    // The chevron begins 36 from the card's right edge, so reserving 44 keeps 8 between it and the
    // text.
    const int textRight = int(card.right()) - (selectable ? 44 : 16);
    QFont name = font();
    name.setPixelSize(15);
    name.setWeight(QFont::Medium);
    painter.setFont(name);
    painter.setPen(selectable ? colors.ink : colors.inkMuted);
    const QFontMetrics nameMetrics(name);
    // The name ends at the card's middle and the count starts 2 below it, so the pair stays
    // centred whatever the font's height.
    const int nameTop = int(card.center().y()) - nameMetrics.height();
    painter.drawText(QRect(textLeft, nameTop, textRight - textLeft, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        nameMetrics.elidedText(m_cookbook.name, Qt::ElideRight, textRight - textLeft));
    QFont small = font();
    small.setPixelSize(13);
    painter.setFont(small);
    painter.setPen(selectable ? colors.inkMuted : colors.error);
    const QFontMetrics smallMetrics(small);
    painter.drawText(QRect(textLeft, int(card.center().y()) + 2, textRight - textLeft, smallMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, countText());
    if (selectable) {
        const QRect chevron(int(card.right()) - 36, int(card.center().y()) - 10, 20, 20);
        painter.drawPixmap(chevron, AppIcons::pixmap(QStringLiteral(":/icons/chevron_right.svg"), 20, colors.inkMuted,
                                        devicePixelRatioF()));
    }
}

} // namespace quillmere

#include "moc_cookbook_select_tile.cpp"
