#pragma once

#include "services/community/community_records.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QVariantAnimation;

namespace quillmere {

class AccentFab;
class ActiveFilterChip;
class AdminService;
class AppContext;
class AppRefreshIndicator;
class AuthService;
class Clock;
class CommunityFeedController;
class CommunityFeedRowsModel;
class CommunityFeedView;
class CommunityService;
class CommunityTitle;
class CreatorsYouFollowRail;
class EmptyState;
class FlowLayout;
class NetworkImageCache;
class PreferenceStore;
class ToolbarIconButton;

// The page of "/community": the public feed of single recipes or of published cookbooks, with
// search, sort, filters, grid or list, the creators the user follows and the entries to
// publishing, to the user's publications and (for moderators) to moderation. From 900 px of
// window width it shows the page header and the filter row; below, a top bar with the touch
// search, feed switch and sort chips, a swipe between the feeds, and below 600 the floating
// publish button. The state lives in CommunityFeedController; the cards are painted by the feed
// view. Entries whose pages come later stay visible but disabled until their handler is set.
// Owned by the router view; GUI thread.
class CommunityScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityScreen)

public:
    static constexpr double kMaxBodyWidth = 1800;

    enum class LayoutClass { narrow, medium, wide };

    struct Parts {
        const CommunityService& community;
        const AdminService& admin;
        const AuthService& auth;
        PreferenceStore& preferences;
        const Clock& clock;
        NetworkImageCache& pictures;
        QString apiBaseUrl;

        static Parts from(AppContext& context);
    };

    explicit CommunityScreen(AppContext& context, QWidget* parent = nullptr);
    CommunityScreen(Parts parts, QWidget* parent = nullptr);
    ~CommunityScreen() override;

    // The entries that other pages fill in; unset, their controls are disabled.
    void setFilterSheetHandler(std::function<void()> handler);
    void setMyPublicationsHandler(std::function<void()> handler);
    void setPublishHandler(std::function<void()> handler);
    void setRecipeOpenHandler(std::function<void(const CommunityRecipeFeedItem&)> handler);
    // After a save, controller().markSaved(id) fills the card's bookmark.
    void setRecipeSaveHandler(std::function<void(const CommunityRecipeFeedItem&)> handler);
    // Five quick taps on the title by a moderator; when its page closes, call reloadAdminCount().
    void setAdminPanelHook(std::function<void()> hook);
    void reloadAdminCount();
    // Pushes the location; reloads the feed when the page over this one is closed.
    void push(const QString& location, bool reloadOnReturn);

    CommunityFeedController& controller() const { return *m_controller; }
    // For tests: the window width the layout is chosen by.
    void setWindowWidthOverride(std::optional<double> width);
    LayoutClass layoutClass() const { return m_layout; }
    static LayoutClass layoutClassFor(double windowWidth);
    // The cookbook grid's columns: 5, 4, 3 or 2 by window width, at most 4.
    static int feedColumnsFor(double windowWidth);

    CommunityFeedView* feedView() const { return m_view; }
    CommunityFeedRowsModel* feedRows() const { return m_rows; }
    CreatorsYouFollowRail* rail() const { return m_rail; }
    CommunityTitle* title() const { return m_title; }
    QLineEdit* searchField() const { return m_search; }
    QWidget* feedSwitch() const { return m_feedSwitch; }
    QWidget* filterRow() const { return m_filterRow; }
    QWidget* header() const { return m_header; }
    ToolbarIconButton* tagsButton() const { return m_tags; }
    ToolbarIconButton* viewButton() const { return m_viewToggle; }
    ToolbarIconButton* myPublicationsButton() const { return m_myPublications; }
    // The header's or top bar's publish button; null below 600.
    QPushButton* publishButton() const { return m_publish; }
    AccentFab* publishFab() const { return m_fab; }
    bool isFabShown() const;
    QList<QAbstractButton*> sortChips() const { return m_sortChips; }
    QList<ActiveFilterChip*> filterChips() const { return m_filterChips; }
    // The empty state shown instead of the feed, or null.
    EmptyState* emptyState() const { return m_empty; }
    QLabel* filterBadge() const { return m_tagsBadge; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    double windowWidth() const;
    // Rebuilds the header and controls when the window passed a breakpoint.
    void adoptLayoutClass();
    QPushButton* makePublishButton(QWidget* parent);
    void buildChrome();
    QWidget* buildWideHeader();
    QWidget* buildWideFilterRow();
    QWidget* buildTopBar();
    void buildNarrowControls(QVBoxLayout* column);
    ToolbarIconButton* toolbarButton(const QString& icon, const QString& tooltip, std::function<void()> action,
        bool selected);
    void refresh();
    void refreshFilters();
    void refreshFeed();
    void refreshFab();
    void placeFab();
    void onPartTapped(int item, int part);
    QString tooltipFor(int item, int part) const;
    void openPublication(const QString& publicationId);
    void openCreator(const QString& creatorId);
    void handleTitleTap();
    bool isAtOwnLocation() const;

    Parts m_parts;
    CommunityFeedController* m_controller = nullptr;
    std::optional<double> m_windowWidthOverride;
    LayoutClass m_layout = LayoutClass::wide;
    bool m_chromeBuilt = false;
    bool m_started = false;

    std::function<void()> m_filterSheet;
    std::function<void()> m_myPublicationsHandler;
    std::function<void()> m_publishHandler;
    std::function<void(const CommunityRecipeFeedItem&)> m_recipeOpen;
    std::function<void(const CommunityRecipeFeedItem&)> m_recipeSave;
    std::function<void()> m_adminPanel;

    QVBoxLayout* m_root = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyColumn = nullptr;
    QWidget* m_chrome = nullptr; // the header or top bar
    QWidget* m_controls = nullptr; // the filter row or the touch controls
    QWidget* m_header = nullptr;
    QWidget* m_filterRow = nullptr;
    QWidget* m_feedSwitch = nullptr;
    CommunityTitle* m_title = nullptr;
    QLineEdit* m_search = nullptr;
    ToolbarIconButton* m_tags = nullptr;
    QLabel* m_tagsBadge = nullptr;
    ToolbarIconButton* m_viewToggle = nullptr;
    ToolbarIconButton* m_myPublications = nullptr;
    QPushButton* m_publish = nullptr;
    QList<QAbstractButton*> m_sortChips;
    QWidget* m_sortRow = nullptr;
    CreatorsYouFollowRail* m_rail = nullptr;
    QWidget* m_filters = nullptr;
    FlowLayout* m_filtersFlow = nullptr;
    QList<ActiveFilterChip*> m_filterChips;
    QStackedWidget* m_feedStack = nullptr;
    CommunityFeedRowsModel* m_rows = nullptr;
    CommunityFeedView* m_view = nullptr;
    AppRefreshIndicator* m_feedRefresh = nullptr;
    QWidget* m_emptyPage = nullptr;
    EmptyState* m_empty = nullptr;
    QString m_emptyKey;
    AccentFab* m_fab = nullptr;
    QVariantAnimation* m_fabMotion = nullptr;
    bool m_fabShown = false;
    QPointer<QObject> m_returnWatch;
    qsizetype m_savedShown = 0;
};

} // namespace quillmere
