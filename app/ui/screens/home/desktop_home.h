#pragma once

#include "database/home_overview.h"
#include "database/schema_rows.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace quillmere {

class AddRecipeSplitButton;
class AppContext;
class AppLocalizations;
class BackupReminderBanner;
class CookbookShelf;
class EmptyCookbookState;
class HomeBrowseSection;
class HomePanel;
class HomeRecipeRow;
class HomeTextButton;
class PageHeader;
class RecipeThumbnailCache;

// The home of a window at least 900 wide: a header with the greeting, the cookbook, its recipe
// count and today's date, and the add button; below it one scrolling list with the backup
// reminder, the week and shopping panels, the recently opened and favourite recipes, the
// cookbook's courses and the cookbook shelf. Every section reads a live query of the few rows it
// shows (counts, not the cookbook's recipes) and updates in place, so a change anywhere redraws
// only what it touches and the list keeps its scroll position. Owned by the home page; UI thread.
class DesktopHome final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopHome)

public:
    enum class Shown { Loading, Empty, Content };

    DesktopHome(AppContext& context, QWidget* parent = nullptr);
    ~DesktopHome() override;

    // The home's inputs: the selected cookbook (none when no cookbook has the selected id) and
    // the id new recipes go to ("starter" without a cookbook).
    void setCookbook(const std::optional<Cookbook>& cookbook, const QString& cookbookId);

    Shown shown() const { return m_shown; }
    const QString& cookbookId() const { return m_cookbookId; }
    PageHeader* header() const { return m_header; }
    AddRecipeSplitButton* addButton() const { return m_addButton; }
    // None while the craving button is not offered.
    HomeTextButton* cravingButton() const { return m_craving; }
    EmptyCookbookState* emptyState() const { return m_empty; }
    QScrollArea* scrollArea() const { return m_scroll; }
    // The width W the sections are laid out for.
    double availableWidth() const { return m_width; }
    BackupReminderBanner* backupBanner() const { return m_banner; }
    HomePanel* weekPanel() const { return m_weekPanel; }
    HomePanel* shoppingPanel() const { return m_shoppingPanel; }
    bool panelsSideBySide() const;
    HomeRecipeRow* recentRow() const { return m_recent; }
    HomeRecipeRow* favoritesRow() const { return m_favorites; }
    HomeBrowseSection* browseSection() const { return m_browse; }
    CookbookShelf* shelf() const { return m_shelf; }
    // The last counts read; none before the first.
    const std::optional<HomeOverview>& overview() const { return m_overview; }

    // The greeting for an hour of the local day; not refreshed by a timer.
    static QString greeting(const AppLocalizations& l10n, int hour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildContent();
    void refresh();
    void rebuildHeader(qsizetype recipeCount);
    void layoutForWidth();
    void showPart(Shown shown);

    AppContext& m_context;
    std::unique_ptr<RecipeThumbnailCache> m_thumbnails;
    std::optional<Cookbook> m_cookbook;
    QString m_cookbookId;
    std::unique_ptr<WatchStream<HomeOverview>> m_overviewStream;
    std::optional<HomeOverview> m_overview;
    std::unique_ptr<WatchStream<QList<Recipe>>> m_favoritesStream;
    QList<Recipe> m_favoriteRows;
    Shown m_shown = Shown::Loading;
    QVBoxLayout* m_column = nullptr;
    PageHeader* m_header = nullptr;
    AddRecipeSplitButton* m_addButton = nullptr;
    HomeTextButton* m_craving = nullptr;
    QString m_headerKey;
    QStackedWidget* m_body = nullptr;
    QLabel* m_loading = nullptr;
    EmptyCookbookState* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    BackupReminderBanner* m_banner = nullptr;
    QWidget* m_panels = nullptr;
    HomePanel* m_weekPanel = nullptr;
    HomePanel* m_shoppingPanel = nullptr;
    HomeRecipeRow* m_recent = nullptr;
    HomeRecipeRow* m_favorites = nullptr;
    HomeBrowseSection* m_browse = nullptr;
    CookbookShelf* m_shelf = nullptr;
    double m_width = 0;
};

} // namespace quillmere
