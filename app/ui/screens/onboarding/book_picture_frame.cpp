/*
 * Draws the frame and the picture itself, but leaves the fallback to a child tile that is shown
 * only while the image is null. Both are placed by `pictureRect`, which follows from the set
 * height and the current width, so they cover the same box.
 */
#include "ui/screens/onboarding/book_picture_frame.h"

#include "theme/bundled_assets.h"
#include "theme/recipe_tile.h"
#include "ui/screens/onboarding/book_style.h"
#include "ui/widgets/recipe_tile_view.h"

#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

constexpr double kAspect = 1.35;
constexpr double kRadius = 10;
// The two frame lines and the gap between them, around the picture.
constexpr double kFrame = 6;

} // namespace

BookPictureFrame::BookPictureFrame(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_tile = new RecipeTileView(this);
    m_tile->hide();
}

void BookPictureFrame::setPicture(const QString& assetPath, const QString& title)
{
    m_picture = BundledAssets::loadImage(assetPath);
    // Asked with the title alone, as a page has no course or category.
    m_tile->setTile(generateRecipeTile(title));
    m_tile->setVisible(m_picture.isNull());
    update();
}

void BookPictureFrame::setPictureHeight(int height)
{
    m_height = height;
    updateGeometry();
    // The layout may leave the widget's size as it is, so the tile is refitted here directly; the
    // handler ignores its event, which makes null acceptable.
    resizeEvent(nullptr);
}

bool BookPictureFrame::showsGeneratedTile() const
{
    // Also true before the first `setPicture`, when the tile is still hidden.
    return m_picture.isNull();
}

QSize BookPictureFrame::sizeHint() const
{
    // A height of 130 gives 175.5 + 12, rounded to 188, by 142.
    return {qRound(m_height * kAspect + 2 * kFrame), m_height + qRound(2 * kFrame)};
}

QRectF BookPictureFrame::pictureRect() const
{
    const double w = m_height * kAspect;
    return QRectF((width() - w) / 2.0, kFrame, w, m_height);
}

void BookPictureFrame::resizeEvent(QResizeEvent*)
{
    const QRectF box = pictureRect();
    m_tile->setGeometry(box.toRect());
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), box.size()), kRadius, kRadius);
    // The tile paints itself, out of reach of the clip set in `paintEvent`, so its corners are cut
    // by a mask in its own coordinates.
    m_tile->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void BookPictureFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = pictureRect();
    // A soft shadow under the frame.
    for (int i = 3; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 35, 10, 14));
        // The three translucent layers overlap, so the shadow fades outwards; the offset of 2
        // moves it down.
        p.drawRoundedRect(box.adjusted(-kFrame - i, -kFrame - i + 2, kFrame + i, kFrame + i + 2), kRadius + 6, kRadius + 6);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(book_style::kGold, 1.5));
    p.drawRoundedRect(box.adjusted(-kFrame + 1, -kFrame + 1, kFrame - 1, kFrame - 1), kRadius + 4, kRadius + 4);
    p.setPen(QPen(book_style::kGold, 1));
    p.drawRoundedRect(box.adjusted(-2.5, -2.5, 2.5, 2.5), kRadius + 2, kRadius + 2);
    if (m_picture.isNull())
        return;
    QPainterPath clip;
    clip.addRoundedRect(box, kRadius, kRadius);
    p.setClipPath(clip);
    // Cover: the picture's middle, cut to the box's shape.
    const QSizeF source = QSizeF(box.size()).scaled(m_picture.size(), Qt::KeepAspectRatio);
    // For a picture of 1000 by 1000, the largest area of the box's shape is about 1000 by 741, so
    // about 130 rows are cut at the top and at the bottom.
    const QRectF cut((m_picture.width() - source.width()) / 2, (m_picture.height() - source.height()) / 2,
        source.width(), source.height());
    p.drawImage(box, m_picture, cut);
}

} // namespace quillmere

#include "moc_book_picture_frame.cpp"
