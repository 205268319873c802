#pragma once

#include "database/home_overview.h"
#include "database/schema_rows.h"
#include "ui/screens/home/mobile/fab_scroll_tracker.h"

#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace quillmere {

class AccentFab;
class AppContext;
class BackupReminderBanner;
class EmptyCookbookState;
class HomePanel;
class MobileBrowseSection;
class MobileCookbookShelf;
class MobileHomeHeader;
class MobileRecipeCarousel;
class PillChip;
class RecipeThumbnailCache;
class SidewaysRow;
template <typename T>
class LiveQuery;

// The home of a window narrower than 900: one scrolling page about the selected cookbook with
// the greeting and cookbook switcher, three library shortcuts, the backup reminder, the week
// and shopping panels, "Jump back in", favourites, the browse rows and the cookbook shelf, and
// a floating "Add Recipe" button that folds to its icon while the user scrolls down. From 600
// wide the content is inset 24 and centred at 1040 at most, the panels stand side by side and
// cards and covers grow. Every part follows its live query. Owned by the home page; UI thread.
class MobileHome final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MobileHome)

public:
    enum class Shown { Loading, Empty, Content };

    explicit MobileHome(AppContext& context, QWidget* parent = nullptr);
    ~MobileHome() override;

    void setCookbook(const std::optional<Cookbook>& cookbook, const QString& cookbookId);

    Shown shown() const { return m_shown; }
    const QString& cookbookId() const { return m_cookbookId; }
    bool isWide() const { return m_wide; }
    int pageInset() const { return m_inset; }
    MobileHomeHeader* header() const { return m_header; }
    EmptyCookbookState* emptyState() const { return m_empty; }
    QLabel* loadingIndicator() const { return m_loading; }
    QScrollArea* scrollArea() const { return m_scroll; }
    SidewaysRow* libraryChips() const { return m_chips; }
    PillChip* libraryChip(int index) const;
    BackupReminderBanner* backupBanner() const { return m_banner; }
    HomePanel* weekPanel() const { return m_weekPanel; }
    HomePanel* shoppingPanel() const { return m_shoppingPanel; }
    bool panelsSideBySide() const;
    MobileRecipeCarousel* jumpBackInRow() const { return m_jumpBackIn; }
    MobileRecipeCarousel* favoritesRow() const { return m_favorites; }
    MobileBrowseSection* browseSection() const { return m_browse; }
    MobileCookbookShelf* shelf() const { return m_shelf; }
    // None while the cookbook holds no recipe.
    AccentFab* fab() const;
    const FabScrollTracker& fabTracker() const { return m_fabTracker; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildContent();
    void refresh();
    void refreshHeader(qsizetype recipeCount);
    void refreshJumpBackIn();
    QCoro::Task<> loadPinned(QString cookbookId);
    void watchRecent();
    void layoutForWidth();
    void placeFab();
    void onScrolled(int offset);
    void showPart(Shown shown);

    AppContext& m_context;
    std::unique_ptr<RecipeThumbnailCache> m_thumbnails;
    std::optional<Cookbook> m_cookbook;
    QString m_cookbookId;
    // The cookbook's counts and the first favourites, by bounded reads; none before a cookbook.
    std::unique_ptr<WatchStream<HomeOverview>> m_overviewStream;
    std::optional<HomeOverview> m_overview;
    std::unique_ptr<WatchStream<QList<Recipe>>> m_favoritesStream;
    QList<Recipe> m_favoriteRows;
    std::unique_ptr<LiveQuery<QList<Recipe>>> m_recent;
    qint64 m_recentLimit = -1;
    QList<Recipe> m_pinned;
    quint64 m_pinnedRun = 0;
    Shown m_shown = Shown::Loading;
    bool m_wide = false;
    int m_inset = 16;
    QVBoxLayout* m_column = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    MobileHomeHeader* m_header = nullptr;
    QLabel* m_loading = nullptr;
    EmptyCookbookState* m_empty = nullptr;
    QVBoxLayout* m_emptySlot = nullptr;
    QWidget* m_sections = nullptr;
    SidewaysRow* m_chips = nullptr;
    BackupReminderBanner* m_banner = nullptr;
    QWidget* m_panels = nullptr;
    HomePanel* m_weekPanel = nullptr;
    HomePanel* m_shoppingPanel = nullptr;
    MobileRecipeCarousel* m_jumpBackIn = nullptr;
    MobileRecipeCarousel* m_favorites = nullptr;
    MobileBrowseSection* m_browse = nullptr;
    MobileCookbookShelf* m_shelf = nullptr;
    AccentFab* m_fab = nullptr;
    FabScrollTracker m_fabTracker;
    QTimer* m_scrollIdle = nullptr;
};

} // namespace quillmere
