/*
 * Paints a grid of clickable preset tiles and reports the chosen theme through a callback. The
 * list of themes is fixed at construction, and a tile's index in it also picks its picture and its
 * place. Painting, hit testing and tileRect() share one geometry function, so what is drawn and
 * what is clickable cannot drift apart. Mouse moves keep the hovered index, which painting reads
 * to lighten that tile. The grid keeps no selection: a click only calls the callback.
 */
#include "ui/screens/settings/custom_theme_preset_grid.h"

#include "theme/app_color_theme.h"
#include "theme/bundled_assets.h"
#include "ui/widgets/control_paint.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

// heightForWidth() repeats the tile arithmetic of tileAt() with these values, so a change to the
// layout formula has to be made in both.
constexpr int kPresetColumns = 3;
constexpr double kPresetGap = 8;
constexpr double kPresetAspect = 1.3;
constexpr double kPresetRadius = 12;

} // namespace

QList<AppColorTheme> CustomThemePresetGrid::presetThemes()
{
    QList<AppColorTheme> themes = allAppColorThemes();
    // The custom theme is what the editor is building, so it is not offered as its own starting
    // point.
    themes.removeAll(AppColorTheme::custom);
    return themes;
}

QList<QImage> CustomThemePresetGrid::presetPictures()
{
    // The banners are listed in presetThemes() order because the grid matches pictures to themes
    // by index alone.
    QStringList banners;
    for (const AppColorTheme theme : presetThemes())
        banners.append(appColorThemeBannerAsset(theme));
    return BundledAssets::loadImages(banners);
}

CustomThemePresetGrid::CustomThemePresetGrid(const QList<QImage>& pictures, std::function<void(AppColorTheme)> choose, QWidget* parent)
    : QWidget(parent)
    , m_choose(std::move(choose))
    , m_themes(presetThemes())
    , m_pictures(pictures)
{
    setObjectName(QStringLiteral("customThemePresetGrid"));
    // Without tracking, Qt sends move events only while a button is held, and the hover highlight
    // would not follow a free pointer.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Painting and showsPicture() index m_pictures by theme index without a bounds check, so both
    // lists must be equally long. A short list is filled up with null images, which paint as
    // gradients; extra pictures are dropped.
    m_pictures.resize(m_themes.size());
}

QString CustomThemePresetGrid::presetLabel(AppColorTheme theme)
{
    QString name = appColorThemeName(theme);
    // name[0] needs at least one character, so an empty name is returned as it is.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

bool CustomThemePresetGrid::showsPicture(AppColorTheme theme) const
{
    const qsizetype index = m_themes.indexOf(theme);
    return index >= 0 && !m_pictures[index].isNull();
}

// Fills the grid row by row from the left. At width 360 a tile is (360 - 16) / 3 = 114.7 wide and
// 114.7 / 1.3 = 88.2 high, so index 4 lies in column 1, row 1, at about (122.7, 96.2).
QRectF CustomThemePresetGrid::tileAt(int index, int width) const
{
    const double tileWidth = (width - kPresetGap * (kPresetColumns - 1)) / kPresetColumns;
    const double tileHeight = tileWidth / kPresetAspect;
    return {(index % kPresetColumns) * (tileWidth + kPresetGap), (index / kPresetColumns) * (tileHeight + kPresetGap), tileWidth, tileHeight};
}

QRectF CustomThemePresetGrid::tileRect(AppColorTheme theme) const
{
    const qsizetype index = m_themes.indexOf(theme);
    return index < 0 ? QRectF() : tileAt(int(index), width());
}

// Gives -1 for a point in a gap or in the unused end of the last row, which callers take as no
// tile.
int CustomThemePresetGrid::indexAt(QPointF point) const
{
    for (int i = 0; i < m_themes.size(); ++i) {
        if (tileAt(i, width()).contains(point))
            return i;
    }
    return -1;
}

int CustomThemePresetGrid::heightForWidth(int width) const
{
    // Integer division rounded up, so a partly filled row counts in full: 7 themes give (7 + 2) /
    // 3 = 3 rows.
    const int rows = int((m_themes.size() + kPresetColumns - 1) / kPresetColumns);
    const double tileHeight = (width - kPresetGap * (kPresetColumns - 1)) / kPresetColumns / kPresetAspect;
    // Rounded up so that the last row is not cut by a fraction of a pixel: 3 rows at width 360
    // need 280.6, which becomes 281.
    return int(std::ceil(rows * tileHeight + (rows - 1) * kPresetGap));
}

QSize CustomThemePresetGrid::sizeHint() const
{
    return {360, heightForWidth(360)};
}

QSize CustomThemePresetGrid::minimumSizeHint() const
{
    return {180, heightForWidth(180)};
}

void CustomThemePresetGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QFont nameFont = controlFont(this, TextLook(12, 600));
    for (int i = 0; i < m_themes.size(); ++i) {
        const AppColorTheme theme = m_themes[i];
        const QRectF tile = tileAt(i, width());
        QPainterPath clip;
        clip.addRoundedRect(tile, kPresetRadius, kPresetRadius);
        painter.save();
        // The clip rounds everything painted for this tile, from picture to hover veil; restore()
        // at the end of the pass removes it together with the font and pen.
        painter.setClipPath(clip);
        const QImage& picture = m_pictures[i];
        if (picture.isNull()) {
            const ThemePalette light = appColorThemeLightPalette(theme);
            QLinearGradient diagonal(tile.topLeft(), tile.bottomRight());
            diagonal.setColorAt(0, light.primary);
            diagonal.setColorAt(1, light.accent);
            painter.fillRect(tile, diagonal);
        } else {
            // Scales the picture to cover the tile and centres it, leaving the overhang to the
            // clip. A 400 x 200 picture on a 114.7 x 88.2 tile becomes 176.4 x 88.2 and loses
            // about 31 on each side.
            const QSizeF scaled = QSizeF(picture.size()).scaled(tile.size(), Qt::KeepAspectRatioByExpanding);
            painter.drawImage(QRectF(tile.center().x() - scaled.width() / 2, tile.center().y() - scaled.height() / 2, scaled.width(),
                                  scaled.height()),
                picture);
        }
        // The band is 30 high but at most half the tile: at width 180 a tile is about 42 high, so
        // the band shrinks to 21.
        const double bandHeight = std::min(30.0, tile.height() * 0.5);
        const QRectF band(tile.left(), tile.bottom() - bandHeight, tile.width(), bandHeight);
        QLinearGradient fade(band.topLeft(), band.bottomLeft());
        fade.setColorAt(0, Qt::transparent);
        fade.setColorAt(1, QColor(0, 0, 0, 166));
        painter.fillRect(band, fade);
        // Painted after the band and before the name, so the highlight lightens the whole tile
        // without veiling the text.
        if (i == m_hovered)
            painter.fillRect(tile, QColor(255, 255, 255, 28));
        const QRectF line = band.adjusted(8, 4, -8, -4);
        const QString text = appColorThemeEmoji(theme) + QLatin1Char(' ') + presetLabel(theme);
        painter.setFont(nameFont);
        painter.setPen(Qt::white);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignBottom, QFontMetricsF(nameFont).elidedText(text, Qt::ElideRight, line.width()));
        painter.restore();
    }
}

void CustomThemePresetGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The tile under the release point counts, wherever the press began. The callback may be
    // empty, and calling an empty std::function would throw.
    const int index = indexAt(event->position());
    if (event->button() == Qt::LeftButton && index >= 0 && m_choose)
        m_choose(m_themes[index]);
    QWidget::mouseReleaseEvent(event);
}

void CustomThemePresetGrid::mouseMoveEvent(QMouseEvent* event)
{
    const int index = indexAt(event->position());
    // Repaints only when the pointer enters another tile or a gap, not on each move within one.
    if (index != m_hovered) {
        m_hovered = index;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void CustomThemePresetGrid::leaveEvent(QEvent* event)
{
    // No further move event comes once the pointer has left, so the highlight must be cleared
    // here.
    m_hovered = -1;
    update();
    QWidget::leaveEvent(event);
}

} // namespace quillmere

#include "moc_custom_theme_preset_grid.cpp"
