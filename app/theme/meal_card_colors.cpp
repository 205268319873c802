/*
 * Translates between the text keys of card colours and the colours to paint.
 * resolveMealCardColor() tells the kind of key by its prefix and passes the rest to a strict
 * number parser, and a failure at any point leads to the fallback. mealColorPresets() sends its
 * own keys through the same function, so a swatch shows what its key will paint. A rotation key
 * follows the accent of the theme, while a custom key does not.
 */
#include "theme/meal_card_colors.h"

#include "theme/color_math.h"

#include <array>

namespace quillmere {

namespace {

const QString kAutoKey = QStringLiteral("auto");
const QString kRotationPrefix = QStringLiteral("rot:");
const QString kCustomPrefix = QStringLiteral("custom:");

constexpr std::array<int, 5> kPresetRotations = {0, 40, 150, 210, 280};

// Hexadecimal digits in either case and nothing else; only the lowest 32 bits count, so a run
// of any length still gives a colour.
std::optional<quint32> hexValue(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint32 value = 0;
    for (const QChar c : digits) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0 || c.unicode() > 0x7f)
            return std::nullopt;
        // Older digits drop off the top: "1FF112233" reads as FF112233.
        value = (value << 4) | quint32(digit);
    }
    return value;
}

// An optional sign and decimal digits, no blanks, taken modulo 360 as they are read so that
// no length overflows.
std::optional<int> degreesModulo(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // "400" runs through 4 and 40 to 400, which is reduced to 40.
        value = (value * 10 + (c.unicode() - u'0')) % 360;
    }
    // "-40" gives 320; the outer modulo makes "-0" and "-360" 0 instead of 360.
    return negative ? (360 - value) % 360 : value;
}

} // namespace

QColor resolveMealCardColor(
    const std::optional<QString>& key, const AppColors& colors, const QColor& fallback)
{
    if (!key || key->isEmpty() || *key == kAutoKey)
        return fallback;
    if (key->startsWith(kCustomPrefix)) {
        const std::optional<quint32> value = hexValue(QStringView(*key).mid(kCustomPrefix.size()));
        return value ? QColor::fromRgba(*value) : fallback;
    }
    if (key->startsWith(kRotationPrefix)) {
        const std::optional<int> degrees = degreesModulo(QStringView(*key).mid(kRotationPrefix.size()));
        return degrees ? color::rotateHue(colors.accent, double(*degrees)) : fallback;
    }
    return fallback;
}

QList<MealSwatch> mealColorPresets(const AppColors& colors)
{
    QList<MealSwatch> swatches;
    swatches.append(MealSwatch{kAutoKey, std::nullopt, true});
    for (const int degrees : kPresetRotations) {
        const QString key = kRotationPrefix + QString::number(degrees);
        swatches.append(MealSwatch{key, resolveMealCardColor(key, colors, colors.accent), false});
    }
    return swatches;
}

QString customColorKey(const QColor& color)
{
    // Only the digits are put in upper case, since the prefix is matched in lower case. Padding to
    // eight keeps a low alpha's leading zeros.
    return kCustomPrefix
        + QStringLiteral("%1").arg(quint32(color.rgba()), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace quillmere
