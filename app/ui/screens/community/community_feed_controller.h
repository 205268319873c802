#pragma once

#include "services/community/community_service.h"
#include "ui/screens/community/community_feed_model.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quillmere {

class AdminService;
class Clock;
class PreferenceStore;

// The state of the community screen without its widgets: which feed, sort, query and filters,
// the paging of the shown feed, the grid or list choice (kept in "community_view_mode"), the
// floating publish button, the moderator's pending count and the five-tap count on the title.
// Every reload takes a new generation; an answer of an older generation (a reload overtaken by
// another, or a further page of the query before) is dropped, so the shown feed always answers
// the last request. Owned by the community screen; GUI thread.
class CommunityFeedController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityFeedController)

public:
    enum class BrowseMode { recipes, cookbooks };
    enum class ViewMode { grid, list };

    static constexpr const char* kViewModeKey = "community_view_mode";
    // The next page is asked for this close to the end of the feed.
    static constexpr double kPagingDistance = 200;
    // Scrolling down hides the floating publish button past this offset.
    static constexpr double kHideOffset = 50;
    static constexpr double kFlingSpeed = 300;
    static constexpr qint64 kAdminTapWindowMs = 3000;
    static constexpr int kAdminTaps = 5;

    struct Parts {
        const CommunityService& community;
        const AdminService& admin;
        PreferenceStore& preferences;
        const Clock& clock;
    };

    explicit CommunityFeedController(Parts parts, QObject* parent = nullptr);

    BrowseMode browseMode() const { return m_browseMode; }
    ViewMode viewMode() const { return m_viewMode; }
    const QString& sort() const { return m_sort; }
    const QString& query() const { return m_query; }
    qint64 page() const { return m_page; }
    bool isLoading() const { return m_loading; }
    bool hasMore() const { return m_hasMore; }
    const QStringList& selectedTags() const { return m_tags; }
    bool hasImagesFilter() const { return m_hasImages; }
    // The selected tags, plus one for the has-images filter.
    int activeFilterCount() const { return int(m_tags.size()) + (m_hasImages ? 1 : 0); }
    bool isPublishButtonShown() const { return m_publishShown; }
    qint64 pendingCount() const { return m_pendingCount; }
    bool isAdmin() const;
    // The feed shown holds nothing and nothing is loading.
    bool isFeedEmpty() const;
    // Answers dropped for being older than the last reload, for diagnostics and tests.
    int droppedAnswers() const { return m_dropped; }
    const QSet<QString>& savedRecipeIds() const { return m_savedRecipeIds; }
    CommunityRecipeFeedModel& recipes() { return m_recipes; }
    CommunityCookbookFeedModel& cookbooks() { return m_cookbooks; }

    // What a page of the shown feed asks for; the recipe feed sends "top_rated" as "popular".
    CommunityService::FeedQuery feedQuery(qint64 page) const;

    // Opening: the stored view mode, the first page and, for a moderator, the pending count.
    void start();
    // Page 1 of the shown feed, replacing its rows when it arrives.
    QCoro::Task<void> load();
    // The next page, appended; nothing while a page loads or when there are no more.
    void loadMore();
    // A scroll of the feed to `offset` of `maxOffset`; `narrow` below 600 px of window width.
    void onScroll(double offset, double maxOffset, bool narrow);
    void loadViewMode();
    void saveViewMode(ViewMode mode) const;
    void loadAdminCount();

    void setSort(const QString& sort);
    void setBrowseMode(BrowseMode mode);
    // The field's text submitted: the query becomes it trimmed.
    void submitQuery(const QString& text);
    // Emptying the field drops a query that was set; other edits wait for a submit.
    void searchTextChanged(const QString& text);
    // The clear-search button of the empty cookbook feed: field and query emptied, reloaded.
    void clearSearch();
    void toggleViewMode();
    void removeTag(const QString& tag);
    void clearHasImages();
    // What the filter sheet applies.
    void setFilters(QStringList tags, bool hasImages);
    // A horizontal fling over the feed, in px/s; 0 or more is rightwards.
    void fling(double velocity);
    // One tap on the title; true on the fifth within the window of the first (moderators only).
    bool adminTap();
    void markSaved(const QString& recipeId);

signals:
    void changed();
    // The search field should be emptied (the clear-search button).
    void searchCleared();

private:
    static QCoro::Task<void> fetch(QPointer<CommunityFeedController> self, qint64 page, quint64 generation, bool append);
    static QCoro::Task<void> fetchAdminCount(QPointer<CommunityFeedController> self);

    const CommunityService& m_community;
    const AdminService& m_admin;
    PreferenceStore& m_preferences;
    const Clock& m_clock;

    BrowseMode m_browseMode = BrowseMode::recipes;
    ViewMode m_viewMode = ViewMode::grid;
    QString m_sort = QStringLiteral("recent");
    QString m_query;
    qint64 m_page = 1;
    bool m_loading = false;
    bool m_hasMore = true;
    bool m_hasImages = false;
    bool m_publishShown = true;
    double m_lastOffset = 0;
    int m_adminTaps = 0;
    std::optional<qint64> m_firstAdminTapMs;
    qint64 m_pendingCount = 0;
    QStringList m_tags;
    QSet<QString> m_savedRecipeIds;
    quint64 m_generation = 0;
    int m_dropped = 0;
    CommunityRecipeFeedModel m_recipes;
    CommunityCookbookFeedModel m_cookbooks;
};

} // namespace quillmere
