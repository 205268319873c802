#include <gtest/gtest.h>

#include "utils/uuid.h"

#include <QRegularExpression>
#include <QSet>

using quillmere::uuidV4;

TEST(UuidV4, IsLowercaseHyphenatedWithVersionFourAndRfcVariant)
{
    // Third group starts with the version digit 4; fourth starts with the variant bits 10xx.
    static const QRegularExpression shape(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (int i = 0; i < 200; ++i) {
        const QString id = uuidV4();
        ASSERT_TRUE(shape.match(id).hasMatch()) << id.toStdString();
    }
}

TEST(UuidV4, DoesNotRepeatOverManyDraws)
{
    QSet<QString> seen;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i)
        seen.insert(uuidV4());
    EXPECT_EQ(seen.size(), kDraws);
}
