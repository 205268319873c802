/*
 * Lays out and paints one tile of the cookbook grid. CookbookTileGeometry::of turns a tile
 * rectangle into the boxes of its parts, and paint fills them back to front: shadow, cover,
 * border, badge, menu button, avatars, texts. setColumns has to run before tileRect gives useful
 * results, as the column widths and gaps come from there. The model supplies the tile and
 * m_pictures its images, while one hover value drives the lift, the shadow and the menu button's
 * opacity together.
 */
#include "ui/screens/cookbooks/cookbook_tile_delegate.h"

#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/placeholder_art.h"
#include "theme/theme_context.h"
#include "theme/theme_data.h"
#include "ui/screens/cookbooks/cookbook_avatar_painter.h"
#include "ui/screens/cookbooks/cookbook_grid_model.h"
#include "ui/screens/cookbooks/cookbook_pictures.h"
#include "ui/widgets/chrome_tones.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPen>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr double kNameGap = 8;
constexpr double kNameHeight = 19;
constexpr double kCountHeight = 16;

// Scales the picture until it reaches both sides of the box and centres it, so the overhang is
// equal at both ends; the caller's clip cuts it off. A 400 x 400 picture on a 150 x 200 box
// becomes 200 x 200 and overhangs by 25 on the left and on the right.
void drawCovering(QPainter& painter, const QRectF& box, const QImage& picture)
{
    const QSizeF scaled = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2, scaled.width(),
        scaled.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}

} // namespace

CookbookTileGeometry CookbookTileGeometry::of(const QRectF& tile, bool touch, qsizetype members, double lift)
{
    CookbookTileGeometry g;
    const double width = tile.width();
    // The card rests kLift below the tile's top and rises into that strip: lift 0 puts it at top +
    // 3, lift 1 at the top itself. Dividing by 0.75 gives the 3:4 shape, so a width of 150 makes a
    // height of 200.
    g.card = QRectF(tile.left(), tile.top() + kLift * (1 - lift), width, width / 0.75);
    const double button = touch ? 36 : 30;
    g.menuButton = QRectF(g.card.right() - kInset - button, g.card.top() + kInset, button, button);
    g.badge = QRectF(g.card.left() + kInset, g.card.top() + kInset, kBadge, kBadge);
    if (members > 1) {
        const double stack = cookbook_avatars::stackWidth(members);
        g.avatars = QRectF(g.card.left() + kInset, g.card.bottom() - kInset - cookbook_avatars::kStackDiameter, stack,
            cookbook_avatars::kStackDiameter);
    }
    // Measured from the resting card, without the lift, so the texts hold still while the card
    // moves. On a 150 wide tile at top 0 the name starts at 3 + 200 + 8 = 211 and the count at 211
    // + 19 + 2 = 232.
    const double below = tile.top() + kLift + width / 0.75 + kNameGap;
    g.name = QRectF(tile.left(), below, width, kNameHeight);
    g.count = QRectF(tile.left(), below + kNameHeight + 2, width, kCountHeight);
    return g;
}

CookbookTileDelegate::CookbookTileDelegate(const CookbookGridModel& model, CookbookPictures& pictures, Look look,
    QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_pictures(pictures), m_look(look)
{
}

void CookbookTileDelegate::setColumns(int columns, double tileWidth, double cellWidth, double columnGap, double rowGap)
{
    // A minimum of one column keeps the clamp range in tileRect valid, and a minimum cell width of
    // 1 keeps its division away from zero.
    m_columns = std::max(1, columns);
    m_tileWidth = tileWidth;
    m_cellWidth = std::max(1.0, cellWidth);
    m_columnGap = columnGap;
    m_rowGap = rowGap;
}

QRectF CookbookTileDelegate::tileRect(const QRect& cell) const
{
    // Rounding recovers the column even when the cell's x is a fraction off. The tile's x is then
    // rebuilt from tile width and gap, because evenly shared cells do not line up with the tiles:
    // with 3 columns, cells 210 wide, tiles 200 and a gap of 15, the cell at 420 is column 2 and
    // its tile starts at 430.
    const int column = std::clamp(int(std::lround(cell.x() / m_cellWidth)), 0, m_columns - 1);
    return QRectF(column * (m_tileWidth + m_columnGap), cell.y(), m_tileWidth, cell.height() - m_rowGap);
}

QSize CookbookTileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return m_cellSize;
}

void CookbookTileDelegate::paintCover(QPainter& painter, const QWidget* widget, const QRectF& card,
    const CookbookTile& tile) const
{
    const QString path = tile.cookbook.imagePath.value_or(QString());
    const QImage cover = m_pictures.cover(path);
    // A null cover falls through to the placeholder. The screen repaints the grid on pictureReady,
    // which brings the lookup back here.
    if (!cover.isNull()) {
        drawCovering(painter, card, cover);
        return;
    }
    const std::optional<ThemeData> theme = themeOf(widget);
    const PlaceholderArt art = PlaceholderArt::choose(PlaceholderImageMode(m_look.placeholderMode),
        AppColorTheme(m_look.colorTheme), false, theme ? theme->brightness : Brightness::light);
    if (art.kind == PlaceholderArt::Kind::picture && !art.picture.isNull()) {
        drawCovering(painter, card, art.picture);
        return;
    }
    // Also reached when the chosen art is of the picture kind but its image is null.
    QLinearGradient gradient(card.topLeft(), card.bottomRight());
    gradient.setColorAt(0.0, art.gradient[0]);
    gradient.setColorAt(1.0, art.gradient[1]);
    painter.fillRect(card, gradient);
    const int icon = 40;
    const QPixmap glyph = AppIcons::pixmap(art.iconAsset, icon, QColor(255, 255, 255, 230), widget->devicePixelRatioF());
    painter.drawPixmap(QPointF(card.center().x() - icon / 2.0, card.center().y() - icon / 2.0), glyph);
}

void CookbookTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_model.rowCount())
        return;
    const CookbookTile& tile = m_model.tile(index.row());
    const QWidget* widget = option.widget;
    const AppColors colors = appColors(widget);
    const double hover = m_hoverOf ? m_hoverOf(index.row()) : 0.0;
    const CookbookTileGeometry g = CookbookTileGeometry::of(tileRect(option.rect), m_look.touch, tile.members.size(), hover);
    const ChromeTones tones = ChromeTones::of(colors);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The shadow deepens as the card rises.
    for (int i = 0; i < 3; ++i) {
        painter->setPen(Qt::NoPen);
        // Three stacked shapes, each wider and fainter than the last, imitate a blur: the alphas
        // are 6, 3 and 2 at rest, and 16, 8 and 5 at full hover.
        painter->setBrush(QColor(0, 0, 0, int((6 + 10 * hover) / (i + 1))));
        const double spread = 1 + i * 1.5 + hover * 2;
        painter->drawRoundedRect(g.card.adjusted(-spread / 2, spread / 2, spread / 2, spread), CookbookTileGeometry::kRadius + spread,
            CookbookTileGeometry::kRadius + spread);
    }
    QPainterPath clip;
    clip.addRoundedRect(g.card, CookbookTileGeometry::kRadius, CookbookTileGeometry::kRadius);
    // The clip has to end with the cover: the name and the count lie below the card and would be
    // cut away by it.
    painter->save();
    painter->setClipPath(clip);
    paintCover(*painter, widget, g.card, tile);
    painter->restore();
    const double border = tile.selected ? 2 : 1;
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(tile.selected ? colors.accent : tones.hairline, border));
    // A pen straddles its path, so the inset of half its width keeps the whole stroke inside the
    // card: 1 px for the selected border, 0.5 px for the hairline. The radius shrinks by the same
    // amount to keep the curves parallel.
    painter->drawRoundedRect(g.card.adjusted(border / 2, border / 2, -border / 2, -border / 2),
        CookbookTileGeometry::kRadius - border / 2, CookbookTileGeometry::kRadius - border / 2);

    if (tile.selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.accent);
        painter->drawEllipse(g.badge);
        const int size = 16;
        painter->drawPixmap(QPointF(g.badge.center().x() - size / 2.0, g.badge.center().y() - size / 2.0),
            AppIcons::pixmap(QStringLiteral(":/icons/check.svg"), size, colors.onAccent, widget->devicePixelRatioF()));
    }

    const double buttonOpacity = m_look.touch ? 1.0 : hover;
    if (buttonOpacity > 0) {
        painter->setOpacity(buttonOpacity);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 0, 0, 120));
        painter->drawEllipse(g.menuButton);
        const int size = m_look.touch ? 20 : 18;
        painter->drawPixmap(QPointF(g.menuButton.center().x() - size / 2.0, g.menuButton.center().y() - size / 2.0),
            AppIcons::pixmap(QStringLiteral(":/icons/more_horiz.svg"), size, Qt::white, widget->devicePixelRatioF()));
        // The avatars and texts below use the same painter state and would fade with the button
        // otherwise.
        painter->setOpacity(1.0);
    }

    if (!g.avatars.isEmpty()) {
        const std::optional<ThemeData> theme = themeOf(widget);
        const cookbook_avatars::AvatarLook look{theme ? theme->colorScheme.primaryContainer : colors.accent,
            theme ? theme->colorScheme.onPrimaryContainer : colors.onAccent, Qt::white};
        cookbook_avatars::paintStack(*painter, g.avatars.topLeft(), tile.members,
            [this](const QString& url) { return m_pictures.avatar(url); }, look);
    }

    QFont nameFont = widget ? widget->font() : painter->font();
    nameFont.setPixelSize(14);
    nameFont.setWeight(QFont::DemiBold);
    painter->setFont(nameFont);
    painter->setPen(colors.ink);
    const QFontMetricsF nameMetrics(nameFont);
    painter->drawText(g.name, Qt::AlignLeft | Qt::AlignVCenter,
        nameMetrics.elidedText(tile.cookbook.name, Qt::ElideRight, g.name.width()));
    // Tests for the presence of a count, not its value: a known zero is still written out, and an
    // unknown count leaves its reserved line blank.
    if (tile.recipeCount) {
        QFont countFont = nameFont;
        countFont.setPixelSize(12);
        countFont.setWeight(QFont::Normal);
        painter->setFont(countFont);
        painter->setPen(colors.inkSecondary);
        const QString text = contextCatalogue(widget)->countRecipes(int(*tile.recipeCount));
        painter->drawText(g.count, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(countFont).elidedText(text, Qt::ElideRight, g.count.width()));
    }
    painter->restore();
}

} // namespace quillmere

#include "moc_cookbook_tile_delegate.cpp"
