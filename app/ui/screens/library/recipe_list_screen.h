#pragma once

#include "ui/screens/library/bulk_recipe_actions.h"
#include "ui/screens/library/recipe_list_controller.h"
#include "ui/widgets/app_refresh_indicator.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/recipe_cards/scroll_offsets.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace quillmere {

class AppContext;
class AppLocalizations;
struct RecipeListArguments;
class CollabRevisionProvider;
class RecipeListBody;
class RecipeListFeed;
class RecipeThumbnailCache;
class SelectionBarPublisher;

// The main list of the recipe library: one cookbook's recipes, optionally narrowed to a course
// and a category, for the routes "/recipes", "/recipes/all" and "/recipes/list". The state lives
// in its RecipeListController; this screen feeds it from the database, keeps the add right and
// the cookbook in step, runs the actions that leave the list (opening, trashing, adding,
// refreshing) and shows one of two thin layouts: touch below 900 px of window, the desktop one
// (with the recipe beside the list when two panes fit) from 900. Owned by the router view; UI
// thread.
class RecipeListScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeListScreen)

public:
    RecipeListScreen(AppContext& context, RecipeListParams params, QWidget* parent = nullptr);
    ~RecipeListScreen() override;

    // What a pull asks of the account: by default whether the user is signed in, and no sync yet,
    // so every pull ends after the indicator's idle pause; the app hands the library sync in here.
    void setAccount(AppRefreshIndicator::Account account);
    // Lays out as if the window were this wide (tests of the narrow layouts); none follows it.
    void setWindowWidthOverride(std::optional<double> width);

    RecipeListController& controller() { return *m_controller; }
    AppContext& context() { return m_context; }
    RecipeThumbnailCache& thumbnails() { return *m_thumbnails; }
    ScrollOffsets& offsets() { return m_offsets; }
    bool isDesktop() const;
    double contentWidth() const;
    // The layout shown now, and its body (the list's keyboard focus holder).
    QWidget* layoutView() const { return m_view; }
    RecipeListBody* body() const;

    // Heading and subtitle: the route's title, and the name of the cookbook listed.
    QString title() const { return m_controller->params().title; }
    QString cookbookName() const;
    const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    AppRefreshIndicator::Account refreshAccount() const;

    // The actions the layouts wire to their controls.
    void pick(const QString& recipeId);
    void longPress(const QString& recipeId);
    void toggleFavorite(const QString& recipeId);
    std::vector<ContextMenuItem> contextItems(const RecipeSummary& recipe);
    void showTagSheet();
    void showSortMenu(QWidget* anchor);
    void showAddRecipeDialog();
    void trashWithUndo(const QString& recipeId);
    // One action of the selection bar over the selection; the bar starts it without waiting.
    QCoro::Task<BulkActionOutcome> runBulkAction(BulkAction action);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Form {
        bool desktop = true;
        bool paneOpen = false;
        bool selecting = false; // the touch top bar changes with it
        bool operator==(const Form&) const = default;
    };

    Form currentForm() const;
    void sync();
    void rebuild();
    void updateCanAdd();
    void navigateTo(const QString& recipeId);
    void trashActive(RecipeTrashPlan plan);
    void publishSelection(bool selecting, int count);

    AppContext& m_context;
    std::unique_ptr<RecipeListController> m_controller;
    std::unique_ptr<RecipeListFeed> m_feed;
    std::unique_ptr<RecipeThumbnailCache> m_thumbnails;
    CollabRevisionProvider* m_collabRevision = nullptr;
    SelectionBarPublisher* m_publisher = nullptr;
    ScrollOffsets m_offsets;
    QString m_searchText;
    AppRefreshIndicator::Account m_account;
    std::optional<double> m_windowWidthOverride;
    QWidget* m_view = nullptr;
    std::optional<Form> m_form;
};

// The parameters of a route's arguments, its title read from the catalogue when it names a key.
RecipeListParams recipeListParams(const RecipeListArguments& args, const AppLocalizations& l10n);

} // namespace quillmere
