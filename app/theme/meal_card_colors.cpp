#include "theme/meal_card_colors.h"

#include "theme/color_math.h"

#include <array>

namespace quillmere {

namespace {

const QString kAutoKey = QStringLiteral("auto");
const QString kRotationPrefix = QStringLiteral("rot:");
const QString kCustomPrefix = QStringLiteral("custom:");

constexpr std::array<int, 5> kPresetRotations = {0, 40, 150, 210, 280};

} // namespace

QColor resolveMealCardColor(
    const std::optional<QString>& key, const AppColors& colors, const QColor& fallback)
{
    if (!key || key->isEmpty() || *key == kAutoKey)
        return fallback;
    bool ok = false;
    if (key->startsWith(kCustomPrefix)) {
        // Only the lowest four bytes count, so longer digit runs still give a colour.
        const qulonglong value = key->mid(kCustomPrefix.size()).toULongLong(&ok, 16);
        return ok ? QColor::fromRgba(quint32(value & 0xFFFFFFFFull)) : fallback;
    }
    if (key->startsWith(kRotationPrefix)) {
        const qlonglong degrees = key->mid(kRotationPrefix.size()).toLongLong(&ok, 10);
        return ok ? color::rotateHue(colors.accent, double(degrees % 360)) : fallback;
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
    return kCustomPrefix
        + QStringLiteral("%1").arg(quint32(color.rgba()), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace quillmere
