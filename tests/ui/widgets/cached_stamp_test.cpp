// Stamps are drawn once and then copied from the application's pixmap cache, which keeps a
// window's worth of them.
#include <gtest/gtest.h>

#include "ui/widgets/cached_stamp.h"

#include <QPainter>
#include <QPixmapCache>

using namespace quillmere;

namespace cached_stamp_test {

// A window of cards keeps stamps of a quarter of a megabyte each: forty megabytes of them are
// all still kept when the first is asked for again, where Qt's 10 MB default had thrown it out.
TEST(CachedStamp, AWindowsWorthOfLargeStampsIsDrawnOnce)
{
    reserveStampRoom();
    QPixmapCache::clear();
    int draws = 0;
    const auto stamp = [&draws](int i) {
        return cachedStamp(QStringLiteral("cached-stamp-test|%1").arg(i), QSize(256, 256), 1, [&draws, i](QPainter& p) {
            ++draws;
            p.fillRect(QRect(0, 0, 256, 256), QColor::fromHsv(i * 2, 200, 200));
        });
    };
    for (int i = 0; i < 160; ++i)
        stamp(i);
    ASSERT_EQ(draws, 160);
    const QImage first = stamp(0).toImage();
    EXPECT_EQ(draws, 160);
    EXPECT_EQ(first.pixel(10, 10), QColor::fromHsv(0, 200, 200).rgb());
    // A key that differs is drawn afresh, never taken for a kept one.
    stamp(160);
    EXPECT_EQ(draws, 161);
    QPixmapCache::clear();
}

} // namespace cached_stamp_test
