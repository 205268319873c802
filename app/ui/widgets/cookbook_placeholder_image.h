#pragma once

#include "theme/placeholder_art.h"

#include <QWidget>

#include <optional>

namespace quillmere {

// The picture that stands in for a cookbook (or, with forRecipe, a recipe) without a photo:
// the theme's banner, the app's own artwork or a gradient in the theme's colours, as the
// placeholder mode says. The owner passes the colour theme and the mode from the settings.
// Owned by the card or header that shows it; GUI thread.
class CookbookPlaceholderImage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookPlaceholderImage)

public:
    explicit CookbookPlaceholderImage(std::optional<int> width = {}, std::optional<int> height = {},
        bool forRecipe = false, QWidget* parent = nullptr);

    void setColorTheme(AppColorTheme theme);
    void setMode(PlaceholderImageMode mode);
    // Rounds the corners of what is painted; 0 (the default) keeps them square.
    void setCornerRadius(double radius);
    // What is painted now, for the colour theme, mode and the brightness of the current theme.
    const PlaceholderArt& art() const { return m_art; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    AppColorTheme m_colorTheme = AppColorTheme::quillmere;
    PlaceholderImageMode m_mode = PlaceholderImageMode::custom;
    bool m_forRecipe = false;
    double m_cornerRadius = 0;
    PlaceholderArt m_art;
};

} // namespace quillmere
