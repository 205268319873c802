/*
 * Renders the tile into a transparent image and compares it with the bundled picture, at one
 * corner and at three points inside.
 */
#include "ui/shell/app_icon_tile.h"

#include "support/themed_window.h"

#include <gtest/gtest.h>

#include <QImage>

namespace quillmere {
namespace {

TEST(AppIconTile, DrawsTheBundledIconScaledAndClippedToItsCorners)
{
    const QImage picture = AppIconTile::picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(512, 512));

    auto window = test::themedWindow();
    auto* tile = new AppIconTile(34, 8, window.get());
    QImage shot(tile->size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which would otherwise fill the corners
    // and hide the clipping.
    tile->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);

    // Outside the rounded corner nothing is painted.
    EXPECT_EQ(qAlpha(shot.pixel(0, 0)), 0);
    // Inside, the tile shows the icon's own colours at the same place.
    for (const QPointF at : {QPointF(0.5, 0.15), QPointF(0.15, 0.5), QPointF(0.85, 0.55)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(at.x()).arg(at.y()).toStdString());
        // 511 and 33 are the last pixel indexes of picture and tile, so 0.5 means pixel 255 in one
        // and 16 in the other.
        const QColor expected = picture.pixelColor(int(at.x() * 511), int(at.y() * 511));
        const QColor drawn = shot.pixelColor(int(at.x() * 33), int(at.y() * 33));
        // Scaling blends neighbouring pixels, so the three channels together may differ by up to
        // 45.
        EXPECT_LE(std::abs(drawn.red() - expected.red()) + std::abs(drawn.green() - expected.green())
                + std::abs(drawn.blue() - expected.blue()),
            45);
    }
}

} // namespace
} // namespace quillmere
