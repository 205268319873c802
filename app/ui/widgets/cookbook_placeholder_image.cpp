#include "ui/widgets/cookbook_placeholder_image.h"

#include "theme/bundled_assets.h"
#include "theme/color_math.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"

#include <QLinearGradient>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kIconSize = 48;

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

bool CookbookPlaceholderImage::event(QEvent* event)
{
    if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::ParentChange)
        rebuild();
    return QWidget::event(event);
}

void CookbookPlaceholderImage::rebuild()
{
    const std::optional<ThemeData> theme = themeOf(this);
    const Brightness brightness = theme ? theme->brightness : Brightness::light;
    m_art = PlaceholderArt::choose(m_mode, m_colorTheme, m_forRecipe, brightness);
    update();
}

void CookbookPlaceholderImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (m_art.kind == PlaceholderArt::Kind::picture) {
        // Cover: scale to fill the box and crop the overflow around the centre.
        const QSizeF scaled = QSizeF(m_art.picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
            scaled.width(), scaled.height());
        painter.setClipRect(box);
        painter.drawImage(target, m_art.picture);
        return;
    }
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0.0, m_art.gradient[0]);
    gradient.setColorAt(1.0, m_art.gradient[1]);
    painter.fillRect(box, gradient);
    const QPixmap icon = BundledAssets::tintedIcon(
        m_art.iconAsset, kIconSize, color::withOpacity(Qt::white, 0.9), devicePixelRatioF());
    painter.drawPixmap(QPointF(box.center().x() - kIconSize / 2.0, box.center().y() - kIconSize / 2.0), icon);
}

} // namespace quillmere
