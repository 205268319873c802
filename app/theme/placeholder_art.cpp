#include "theme/placeholder_art.h"

#include "theme/bundled_assets.h"

#include <QHash>
#include <QMutex>
#include <QPainter>

namespace quillmere {

QString placeholderImageModeName(PlaceholderImageMode mode)
{
    switch (mode) {
    case PlaceholderImageMode::theme:
        return QStringLiteral("theme");
    case PlaceholderImageMode::custom:
        return QStringLiteral("custom");
    case PlaceholderImageMode::gradient:
        return QStringLiteral("gradient");
    }
    return QStringLiteral("custom");
}

PlaceholderImageMode placeholderImageModeFromName(const QString& name)
{
    for (const auto mode :
        {PlaceholderImageMode::theme, PlaceholderImageMode::custom, PlaceholderImageMode::gradient}) {
        if (placeholderImageModeName(mode) == name)
            return mode;
    }
    return PlaceholderImageMode::custom;
}

QString defaultPlaceholderAsset(bool isRecipe)
{
    return isRecipe ? QStringLiteral("assets/images/recipe_placeholder_normal.png")
                    : QStringLiteral("assets/images/cookbook_placeholder_normal.png");
}

PlaceholderArt PlaceholderArt::choose(
    PlaceholderImageMode mode, AppColorTheme theme, bool isRecipe, Brightness brightness)
{
    // A list shows hundreds of placeholders and decoding the artwork takes milliseconds, so each
    // picture is decoded once; QImage shares its pixels between the copies handed out. A
    // gradient costs nothing to make and may stand in for artwork that did not load, so it is
    // never kept.
    static QMutex lock;
    static QHash<quint32, PlaceholderArt> made;
    const quint32 key = (quint32(mode) << 16) | (quint32(theme) << 2) | (quint32(isRecipe) << 1)
        | quint32(brightness == Brightness::dark);
    const QMutexLocker hold(&lock);
    if (const auto it = made.constFind(key); it != made.cend())
        return *it;
    PlaceholderArt art = make(mode, theme, isRecipe, brightness);
    if (art.kind == Kind::picture)
        made.insert(key, art);
    return art;
}

PlaceholderArt PlaceholderArt::make(
    PlaceholderImageMode mode, AppColorTheme theme, bool isRecipe, Brightness brightness)
{
    switch (mode) {
    case PlaceholderImageMode::theme:
        return themeBanner(theme, isRecipe, brightness);
    case PlaceholderImageMode::custom:
        return defaultImage(theme, isRecipe, brightness);
    case PlaceholderImageMode::gradient:
        break;
    }
    return gradientFor(theme, isRecipe, brightness);
}

PlaceholderArt PlaceholderArt::themeBanner(AppColorTheme theme, bool isRecipe, Brightness brightness)
{
    QImage banner = BundledAssets::loadImage(appColorThemeBannerAsset(theme));
    if (banner.isNull())
        return gradientFor(theme, isRecipe, brightness);
    PlaceholderArt art;
    art.kind = Kind::picture;
    art.picture = std::move(banner);
    return art;
}

PlaceholderArt PlaceholderArt::defaultImage(AppColorTheme theme, bool isRecipe, Brightness brightness)
{
    QImage picture = BundledAssets::loadImage(defaultPlaceholderAsset(isRecipe));
    if (picture.isNull())
        return themeBanner(theme, isRecipe, brightness);
    if (brightness == Brightness::dark) {
        // The artwork is painted for light pages; under a dark theme it is veiled so that it
        // does not glare out of the dark chrome.
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter veil(&picture);
        veil.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        veil.fillRect(picture.rect(), QColor(0, 0, 0, 140));
    }
    PlaceholderArt art;
    art.kind = Kind::picture;
    art.picture = std::move(picture);
    return art;
}

PlaceholderArt PlaceholderArt::gradientFor(AppColorTheme theme, bool isRecipe, Brightness brightness)
{
    // The fixed rows of the palette table, also for the custom theme: not the user's colours.
    const ThemePalette palette = brightness == Brightness::dark ? appColorThemeDarkPalette(theme)
                                                                : appColorThemeLightPalette(theme);
    PlaceholderArt art;
    art.kind = Kind::gradient;
    art.gradient = {palette.primary, palette.secondary};
    art.iconAsset = isRecipe ? QStringLiteral(":/icons/restaurant.svg")
                             : QStringLiteral(":/icons/menu_book.svg");
    return art;
}

} // namespace quillmere
