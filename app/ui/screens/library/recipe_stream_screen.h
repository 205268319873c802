#pragma once

#include "ui/screens/library/recipe_stream_controller.h"
#include "ui/widgets/recipe_cards/scroll_offsets.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace quillmere {

class AppContext;
class RecipeStreamBody;
class RecipeThumbnailCache;

// What the favourites and the recently viewed pages share: the controller over the page's
// stream, the thumbnails and scroll positions, the actions of a card (open, heart) and the
// choice of layout, made again whenever the window crosses 900 px: the desktop view with the
// expanded sidebar, the touch view below. FavoriteRecipesScreen and RecentRecipesScreen name
// the stream. Owned by the router view; UI thread.
class RecipeStreamScreen : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeStreamScreen)

public:
    ~RecipeStreamScreen() override;

    RecipeStreamController& controller() { return *m_controller; }
    AppContext& context() { return m_context; }
    RecipeThumbnailCache& thumbnails() { return *m_thumbnails; }
    ScrollOffsets& offsets() { return m_offsets; }
    // Whether the page was pushed on top of another (it then has a back button).
    bool wasPushed() const { return m_pushed; }
    // Lays out as if the window were this wide (tests of the narrow layouts); none follows it.
    void setWindowWidthOverride(std::optional<double> width);
    bool isDesktop() const;
    bool usesNavRail() const;
    QWidget* layoutView() const { return m_view; }
    RecipeStreamBody* body() const;

    // A card's tap and heart, by the page's rules for the layout shown.
    void open(const QString& recipeId);
    void heart(const QString& recipeId);
    void openSearch();

protected:
    RecipeStreamScreen(AppContext& context, RecipeStreamKind kind, const AsyncSource<QList<Recipe>>& source,
        QWidget* parent);

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    double windowWidth() const;
    void rebuild();
    void removeWithUndo(const QString& recipeId);

    AppContext& m_context;
    std::unique_ptr<RecipeStreamController> m_controller;
    std::unique_ptr<RecipeThumbnailCache> m_thumbnails;
    ScrollOffsets m_offsets;
    bool m_pushed = false;
    std::optional<double> m_windowWidthOverride;
    std::optional<bool> m_desktopShown;
    QWidget* m_view = nullptr;
};

} // namespace quillmere
