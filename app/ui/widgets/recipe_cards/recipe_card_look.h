#pragma once

#include "theme/app_colors.h"
#include "theme/placeholder_art.h"
#include "ui/widgets/chrome_tones.h"

#include <QColor>
#include <QFont>

#include <memory>

class QWidget;

namespace quillmere {

class AppLocalizations;
struct AppSettings;

// What painting a card or a row reads from its view, gathered once per paint rather than once
// per tile: colours, fonts, the placeholder art of the settings and the catalogue. A plain value.
struct RecipeCardLook {
    AppColors colors;
    ChromeTones tones;
    QColor shadow;
    PlaceholderArt placeholder;
    std::shared_ptr<const AppLocalizations> l10n;
    QFont titleFont;
    QFont metaFont;
    QFont rowTitleFont;
    QFont rowActiveTitleFont;
    qreal pixelRatio = 1;

    static RecipeCardLook of(const QWidget* view, const AppSettings& settings);
};

} // namespace quillmere
