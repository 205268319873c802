/*
 * Shows a book cover picture over a painted shadow, with a tinted icon label as the fallback. The
 * picture view is a child placed at coverRect(), and paintEvent() draws the shadow around that
 * same rectangle, so the two stay aligned. tint() colours the fallback at construction and again
 * whenever the palette or style changes.
 */
#include "ui/screens/cookbooks/book_cover_view.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/network_image_view.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

constexpr int kShadow = 8;
constexpr double kRadius = 8;

QRect coverRect()
{
    // The widget is 120 by 172 and the cover starts at (8, 4), which leaves 8 pixels at each side,
    // 4 above and 12 below, where the shadow falls.
    return QRect(QPoint(kShadow, kShadow / 2), BookCoverView::kCover);
}

} // namespace

BookCoverView::BookCoverView(NetworkImageCache& images, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bookCover"));
    setFixedSize(kCover.width() + 2 * kShadow, kCover.height() + 2 * kShadow);
    NetworkImageView::Options options;
    options.decodeHeight = kCover.height();
    options.cornerRadius = kRadius;
    m_picture = new NetworkImageView(images, options, this);
    m_picture->setGeometry(coverRect());
    m_fallback = new QLabel;
    m_fallback->setObjectName(QStringLiteral("bookCoverFallback"));
    m_fallback->setAlignment(Qt::AlignCenter);
    m_picture->setFallback(m_fallback);
    tint();
    setCoverUrl({});
}

void BookCoverView::setCoverUrl(const QString& url)
{
    // The address is kept as given, so coverUrl() still returns an http one although the picture
    // view receives an empty source for it.
    m_url = url;
    // Only a secure address is asked for; anything else shows the book.
    m_picture->setSource(url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ? url : QString());
}

bool BookCoverView::showsPicture() const
{
    return m_picture->state() == NetworkImageView::State::Loaded;
}

bool BookCoverView::event(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        tint();
    return QWidget::event(event);
}

void BookCoverView::tint()
{
    const std::optional<ThemeData> theme = themeOf(this);
    const QColor container = theme ? theme->colorScheme.primaryContainer : appColors(this).surfaceHigh;
    const QColor primary = theme ? theme->colorScheme.primary : appColors(this).accent;
    m_fallback->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/menu_book.svg"), 40, primary, devicePixelRatioF()));
    // The style sheet is set on the label and not on this widget, so event() does not see a style
    // change of its own and call tint() again.
    m_fallback->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                  .arg(container.name(QColor::HexArgb))
                                  .arg(int(kRadius)));
}

void BookCoverView::paintEvent(QPaintEvent*)
{
    // A soft shadow: a few widening, fainter outlines under the cover.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor shade = shadowColor(this);
    const QRectF cover = QRectF(coverRect()).translated(0, 3);
    // The shapes are filled and overlap, so their faint alphas add up: about 25% where all eight
    // lie, 3.5% at the outer edge. The widest grows 4 pixels each way and spans y 3 to 167, inside
    // the widget's 172.
    for (int step = kShadow; step >= 1; --step) {
        shade.setAlphaF(0.035);
        painter.setBrush(shade);
        const QRectF ring = cover.adjusted(-step / 2.0, -step / 2.0, step / 2.0, step / 2.0);
        painter.drawRoundedRect(ring, kRadius + step / 2.0, kRadius + step / 2.0);
    }
}

} // namespace quillmere

#include "moc_book_cover_view.cpp"
