#include "services/images/decoded_picture_lru.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace decoded_picture_lru_test {

DecodedPicture picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return {image, image.scaled(std::max(1, width / 8), std::max(1, height / 8))};
}


TEST(DecodedPictureLru, StaysUnderItsBudgetAfterManyDistinctPictures)
{
    DecodedPictureLru lru;
    for (int i = 0; i < 500; ++i) {
        lru.insert(QStringLiteral("p%1").arg(i), picture(1200, 800));
        ASSERT_LE(lru.bytes(), DecodedPictureLru::kDefaultBudgetBytes) << i;
    }
    EXPECT_LE(lru.peakBytes(), DecodedPictureLru::kDefaultBudgetBytes);
    // 1200 x 800 at four bytes a pixel (3,840,000) plus its eighth (60,000): 25 fit in 96 MiB.
    EXPECT_EQ(lru.size(), 25);
    EXPECT_TRUE(lru.find(QStringLiteral("p499")));
    EXPECT_FALSE(lru.find(QStringLiteral("p0")));
}

TEST(DecodedPictureLru, CountsBytesPerLineAndDropsTheLeastRecentlyUsed)
{
    const DecodedPicture one = picture(100, 100);
    EXPECT_EQ(one.bytes(), 100 * 400 + 12 * 48);
    DecodedPictureLru lru(2 * one.bytes());
    lru.insert(QStringLiteral("a"), one);
    lru.insert(QStringLiteral("b"), one);
    ASSERT_TRUE(lru.find(QStringLiteral("a"))); // a is now the most recent
    lru.insert(QStringLiteral("c"), one);
    EXPECT_TRUE(lru.find(QStringLiteral("a")));
    EXPECT_FALSE(lru.find(QStringLiteral("b")));
    EXPECT_TRUE(lru.find(QStringLiteral("c")));
    // The same key again replaces, never counts twice.
    lru.insert(QStringLiteral("c"), one);
    EXPECT_EQ(lru.bytes(), 2 * one.bytes());
    // One picture above the whole budget is not kept, and drops nothing.
    lru.insert(QStringLiteral("huge"), picture(400, 400));
    EXPECT_FALSE(lru.find(QStringLiteral("huge")));
    EXPECT_EQ(lru.size(), 2);
}

} // namespace decoded_picture_lru_test

} // namespace quillmere
