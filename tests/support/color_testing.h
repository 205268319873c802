#pragma once

#include <QColor>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace quillmere::test {

// "FFRRGGBB", for readable failure messages.
inline QString argbHex(const QColor& color)
{
    return QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0')).toUpper();
}

// The largest difference of the four 8-bit channels.
inline int channelDistance(const QColor& a, const QColor& b)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    return std::max({std::abs(x.red() - y.red()), std::abs(x.green() - y.green()),
        std::abs(x.blue() - y.blue()), std::abs(x.alpha() - y.alpha())});
}

} // namespace quillmere::test

// Colours equal within one step of 8 bits per channel (rounding of derived colours).
#define EXPECT_COLOR_NEAR(actual, expected)                                                        \
    EXPECT_LE(::quillmere::test::channelDistance((actual), (expected)), 1)                          \
        << ::quillmere::test::argbHex(actual).toStdString() << " vs "                             \
        << ::quillmere::test::argbHex(expected).toStdString()
