#pragma once

#include "data/app_enums.h"
#include "platform/preference_store.h"

#include <QWidget>

#include <vector>

namespace quillmere {

class AppContext;
class CookbookPlaceholderImage;
class PlaceholderOptionCard;

// The page of "/settings/placeholders": what stands in for a recipe or cookbook without a
// picture (the app's artwork, the colour theme's banner, or a gradient of its colours), each
// card previewing its choice in the current colour theme. It keeps no state: a card stores its
// mode for recipes and cookbooks at once, and the page redraws from the settings record. Owned
// by the router view; UI thread.
class PlaceholderSettingsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderSettingsScreen)

public:
    explicit PlaceholderSettingsScreen(AppContext& context, QWidget* parent = nullptr);

    // In page order: default artwork, theme banner, gradient.
    static const std::vector<PlaceholderImageMode>& modes();
    PlaceholderOptionCard* card(PlaceholderImageMode mode) const;
    CookbookPlaceholderImage* preview(PlaceholderImageMode mode) const;

    void choose(PlaceholderImageMode mode);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSettings();

    AppContext& m_context;
    std::vector<PlaceholderOptionCard*> m_cards;
    std::vector<CookbookPlaceholderImage*> m_previews;
};

} // namespace quillmere
