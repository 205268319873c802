/*
 * Collects colours, fonts, placeholder art, texts and the pixel ratio from a view's surroundings
 * and the settings into one value that card painting can pass along.
 */
#include "ui/widgets/recipe_cards/recipe_card_look.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_settings.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QWidget>

namespace quillmere {

RecipeCardLook RecipeCardLook::of(const QWidget* view, const AppSettings& settings)
{
    RecipeCardLook look;
    look.colors = appColors(view);
    look.tones = ChromeTones::of(look.colors);
    look.shadow = shadowColor(view);
    const std::optional<ThemeData> theme = themeOf(view);
    // Without a theme around the view, the placeholder is chosen as for a light one.
    const Brightness brightness = theme ? theme->colorScheme.brightness : Brightness::light;
    look.placeholder = PlaceholderArt::choose(settings.recipePlaceholderMode, settings.appTheme, true, brightness);
    look.l10n = contextCatalogue(view);
    look.titleFont = controlFont(view, {14, 600});
    look.metaFont = controlFont(view, {12, 400});
    look.rowTitleFont = controlFont(view, {13.5, 500});
    look.rowActiveTitleFont = controlFont(view, {13.5, 600});
    // With no view, one logical pixel counts as one device pixel.
    look.pixelRatio = view ? view->devicePixelRatioF() : 1;
    return look;
}

} // namespace quillmere
