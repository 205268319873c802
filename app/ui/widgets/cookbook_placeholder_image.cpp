/*
 * Chooses placeholder artwork and paints it as a picture cropped to cover the widget, or as a
 * gradient with a centred icon. Changes to the theme, mode or parent go through rebuild(), which
 * stores the chosen art and asks for a repaint, so painting itself decides nothing about the
 * choice. Scaled pictures are held in a list that all instances share, bounded by bytes.
 */
#include "ui/widgets/cookbook_placeholder_image.h"

#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"

#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quillmere {

namespace {

constexpr int kIconSize = 48;
constexpr qint64 kCoverBudgetBytes = 16 * 1024 * 1024;

// The artwork scaled to cover a box. Smooth scaling costs several milliseconds a paint, more than
// the rest of a recipe page, while headers and shelves show the same artwork at a few sizes. Kept
// apart from QPixmapCache, so a collapsing header, a new height every frame, pushes nothing else out.
QPixmap coverPixmap(const QImage& picture, const QSize& box, qreal ratio)
{
    struct Kept {
        qint64 image = 0;
        QSize box;
        qreal ratio = 1;
        QPixmap pixmap;
    };
    // Shared by all widgets of this class and ordered by use: a hit moves to the end, so the front
    // entry is the one unused for longest. The image's cache key identifies its content without
    // comparing pixels.
    static QList<Kept> kept; // the latest used last
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (kept[i].image == picture.cacheKey() && kept[i].box == box && kept[i].ratio == ratio) {
            kept.move(i, kept.size() - 1);
            return kept.last().pixmap;
        }
    }
    // The pixmap is allocated in device pixels, but once its ratio is set the painter works in
    // logical ones, so the geometry below uses the plain box.
    QPixmap made((QSizeF(box) * ratio).toSize());
    made.setDevicePixelRatio(ratio);
    made.fill(Qt::transparent);
    {
        QPainter painter(&made);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Cover: scale to fill the box and crop the overflow around the centre.
        const QRectF area(QPointF(0, 0), QSizeF(box));
        // A 1000 by 500 picture in a 400 by 300 box grows to 600 by 300. Its left edge lands at
        // 200 - 300 = -100, so 100 pixels are cut off at either side.
        const QSizeF scaled = QSizeF(picture.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(area.center().x() - scaled.width() / 2, area.center().y() - scaled.height() / 2,
            scaled.width(), scaled.height());
        painter.drawImage(target, picture);
    }
    kept.append({picture.cacheKey(), box, ratio, made});
    qint64 bytes = 0;
    for (const Kept& entry : kept)
        bytes += qint64(entry.pixmap.width()) * entry.pixmap.height() * 4;
    // A 400 by 200 box at ratio 2 takes 800 * 400 * 4 = 1,280,000 bytes, so 13 such covers fit and
    // a 14th drops the oldest. The newest entry stays even when it exceeds the budget alone.
    while (kept.size() > 1 && bytes > kCoverBudgetBytes) {
        bytes -= qint64(kept.first().pixmap.width()) * kept.first().pixmap.height() * 4;
        kept.removeFirst();
    }
    return made;
}

} // namespace

CookbookPlaceholderImage::CookbookPlaceholderImage(
    std::optional<int> width, std::optional<int> height, bool forRecipe, QWidget* parent)
    : QWidget(parent)
    , m_forRecipe(forRecipe)
{
    if (width)
        setFixedWidth(*width);
    if (height)
        setFixedHeight(*height);
    rebuild();
}

void CookbookPlaceholderImage::setColorTheme(AppColorTheme theme)
{
    m_colorTheme = theme;
    rebuild();
}

void CookbookPlaceholderImage::setMode(PlaceholderImageMode mode)
{
    m_mode = mode;
    rebuild();
}

void CookbookPlaceholderImage::setCornerRadius(double radius)
{
    // The radius affects only the clip at paint time, so the art need not be chosen again.
    m_cornerRadius = radius;
    update();
}

bool CookbookPlaceholderImage::event(QEvent* event)
{
    // The brightness comes from the theme found for this widget, and a new parent can bring a
    // different theme, so reparenting counts as a theme change here.
    if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::ParentChange)
        rebuild();
    return QWidget::event(event);
}

void CookbookPlaceholderImage::rebuild()
{
    const std::optional<ThemeData> theme = themeOf(this);
    // Without a theme the art is chosen as for a light one.
    const Brightness brightness = theme ? theme->brightness : Brightness::light;
    m_art = PlaceholderArt::choose(m_mode, m_colorTheme, m_forRecipe, brightness);
    update();
}

void CookbookPlaceholderImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF box = rect();
    if (m_cornerRadius > 0) {
        QPainterPath corners;
        corners.addRoundedRect(box, m_cornerRadius, m_cornerRadius);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(corners);
    }
    if (m_art.kind == PlaceholderArt::Kind::picture) {
        // An empty size would give a pixmap with no pixels, on which no painter can be opened.
        if (!size().isEmpty())
            painter.drawPixmap(QPointF(0, 0), coverPixmap(m_art.picture, size(), devicePixelRatioF()));
        return;
    }
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0.0, m_art.gradient[0]);
    gradient.setColorAt(1.0, m_art.gradient[1]);
    painter.fillRect(box, gradient);
    const QPixmap icon = AppIcons::pixmap(
        m_art.iconAsset, kIconSize, color::withOpacity(Qt::white, 0.9), devicePixelRatioF());
    painter.drawPixmap(QPointF(box.center().x() - kIconSize / 2.0, box.center().y() - kIconSize / 2.0), icon);
}

} // namespace quillmere

#include "moc_cookbook_placeholder_image.cpp"
