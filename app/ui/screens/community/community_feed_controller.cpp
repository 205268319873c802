/*
 * Holds the state of the community feed: mode, sort, query, filters, paging, saved marks and the
 * publish button's visibility. Setters that affect the results change their field and then call
 * load, which starts again at page 1; scrolling near the end appends further pages through
 * loadMore. Both go through fetch, which fills one of two list models, depending on the browse
 * mode. A generation number ties each request to the load it belongs to, so a late answer cannot
 * overwrite newer results. The view learns of changes through the changed signal and reads the
 * state back.
 */
#include "ui/screens/community/community_feed_controller.h"

#include "platform/preference_store.h"
#include "services/community/admin_service.h"
#include "utils/clock.h"

#include <QPointer>

#include <cmath>

namespace quillmere {

CommunityFeedController::CommunityFeedController(Parts parts, QObject* parent)
    : QObject(parent), m_community(parts.community), m_admin(parts.admin), m_preferences(parts.preferences),
      m_clock(parts.clock), m_recipes(this), m_cookbooks(this)
{
}

bool CommunityFeedController::isAdmin() const
{
    return m_admin.isAdmin();
}

bool CommunityFeedController::isFeedEmpty() const
{
    // A running load does not count as empty, so an empty-feed notice cannot flash up before the
    // answer is in.
    if (m_loading)
        return false;
    return m_browseMode == BrowseMode::recipes ? m_recipes.rowCount() == 0 : m_cookbooks.rowCount() == 0;
}

CommunityService::FeedQuery CommunityFeedController::feedQuery(qint64 page) const
{
    CommunityService::FeedQuery query;
    // The recipe feed is asked for "popular" in place of "top_rated". m_sort itself is left alone,
    // so going back to cookbooks sends "top_rated" again.
    query.sort = m_browseMode == BrowseMode::recipes && m_sort == u"top_rated" ? QStringLiteral("popular") : m_sort;
    query.page = page;
    if (!m_query.isEmpty())
        query.query = m_query;
    if (!m_tags.isEmpty())
        query.tags = m_tags;
    query.hasImages = m_hasImages;
    return query;
}

void CommunityFeedController::start()
{
    loadViewMode();
    load();
    loadAdminCount();
}

QCoro::Task<void> CommunityFeedController::load()
{
    m_loading = true;
    m_page = 1;
    emit changed();
    // Raising the generation makes every request still under way stale, including a loadMore, so
    // load may be called at any time without waiting.
    return fetch(QPointer(this), 1, ++m_generation, false);
}

// Does not test m_hasMore itself; onScroll does that before calling.
void CommunityFeedController::loadMore()
{
    if (m_loading)
        return;
    m_loading = true;
    ++m_page;
    emit changed();
    // Keeps the current generation instead of raising it, so this page belongs to the list being
    // shown and is dropped if a load starts meanwhile.
    fetch(QPointer(this), m_page, m_generation, true);
}

// Static with a QPointer because the controller may be destroyed while the request is out; self
// must be tested after each co_await before it is used. The query is built before the first
// suspension, so later changes to the filters do not alter it.
QCoro::Task<void> CommunityFeedController::fetch(QPointer<CommunityFeedController> self, qint64 page, quint64 generation,
    bool append)
{
    const CommunityService& community = self->m_community;
    const CommunityService::FeedQuery query = self->feedQuery(page);
    // Pages of a feed are counted by the answer; none counts as the last page.
    qint64 answeredPage = 1;
    qint64 totalPages = 1;
    if (self->m_browseMode == BrowseMode::recipes) {
        auto browsing = community.browseRecipes(query);
        std::optional<CommunityRecipeFeedResult> answer = co_await std::move(browsing);
        if (!self)
            co_return;
        // A stale answer leaves m_loading and the models untouched: they now belong to the newer
        // request, which will settle them itself.
        if (generation != self->m_generation) {
            ++self->m_dropped;
            co_return;
        }
        QList<CommunityRecipeFeedItem> recipes;
        if (answer) {
            recipes = std::move(answer->recipes);
            answeredPage = answer->page;
            totalPages = answer->totalPages;
        }
        if (append)
            self->m_recipes.append(std::move(recipes));
        else
            self->m_recipes.replace(std::move(recipes));
    } else {
        auto browsing = community.browse(query);
        std::optional<CommunityFeedResult> answer = co_await std::move(browsing);
        if (!self)
            co_return;
        if (generation != self->m_generation) {
            ++self->m_dropped;
            co_return;
        }
        QList<CommunityListItem> publications;
        if (answer) {
            // Single recipes have their own feed.
            for (CommunityListItem& item : answer->publications) {
                // Filtering happens after the page arrives, so a page of 20 entries with 5 single
                // recipes adds 15 rows. Paging relies on the page numbers, not on the row count.
                if (!item.isSingleRecipe())
                    publications.append(std::move(item));
            }
            answeredPage = answer->page;
            totalPages = answer->totalPages;
        }
        if (append)
            self->m_cookbooks.append(std::move(publications));
        else
            self->m_cookbooks.replace(std::move(publications));
    }
    // Page 2 of 5 leaves more to load, page 5 of 5 does not. Without an answer both values stay 1,
    // so scrolling asks for nothing further until a new load.
    self->m_hasMore = answeredPage < totalPages;
    self->m_loading = false;
    emit self->changed();
}

void CommunityFeedController::onScroll(double offset, double maxOffset, bool narrow)
{
    if (offset >= maxOffset - kPagingDistance && !m_loading && m_hasMore)
        loadMore();
    // Hiding needs a downward move past kHideOffset, while any upward move shows the button again.
    // An unchanged offset counts as neither.
    const bool down = offset > m_lastOffset && offset > kHideOffset;
    const bool up = offset < m_lastOffset;
    m_lastOffset = offset;
    // The offset is recorded before this return, so the direction is right when the layout turns
    // narrow later.
    if (!narrow)
        return;
    if (down && m_publishShown) {
        m_publishShown = false;
        emit changed();
    } else if (up && !m_publishShown) {
        m_publishShown = true;
        emit changed();
    }
}

void CommunityFeedController::loadViewMode()
{
    const PreferenceRead<QString> stored = m_preferences.readString(QString::fromLatin1(kViewModeKey));
    // A missing or unknown stored value falls back to the grid.
    const ViewMode mode = stored.value && *stored.value == u"list" ? ViewMode::list : ViewMode::grid;
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    emit changed();
}

void CommunityFeedController::saveViewMode(ViewMode mode) const
{
    // Not reported: the open screen keeps the mode either way.
    (void)m_preferences.write(PreferenceChange::set(QString::fromLatin1(kViewModeKey),
        mode == ViewMode::list ? QStringLiteral("list") : QStringLiteral("grid")));
}

void CommunityFeedController::loadAdminCount()
{
    // The server would refuse anyone else; nothing is asked for them.
    if (!m_admin.isAdmin())
        return;
    fetchAdminCount(QPointer(this));
}

QCoro::Task<void> CommunityFeedController::fetchAdminCount(QPointer<CommunityFeedController> self)
{
    auto counting = self->m_admin.getPendingCount();
    const qint64 count = co_await std::move(counting);
    // The null test must come first, as the comparison reads through self. An unchanged count
    // emits nothing.
    if (!self || count == self->m_pendingCount)
        co_return;
    self->m_pendingCount = count;
    emit self->changed();
}

void CommunityFeedController::setSort(const QString& sort)
{
    m_sort = sort;
    load();
}

void CommunityFeedController::setBrowseMode(BrowseMode mode)
{
    m_browseMode = mode;
    load();
}

void CommunityFeedController::submitQuery(const QString& text)
{
    m_query = text.trimmed();
    load();
}

void CommunityFeedController::searchTextChanged(const QString& text)
{
    // Acts just when the box becomes empty while a query is active; other typing waits for
    // submitQuery.
    if (!text.isEmpty() || m_query.isEmpty())
        return;
    m_query.clear();
    load();
}

void CommunityFeedController::clearSearch()
{
    // Cleared before the signal: if the view empties its search box in response, searchTextChanged
    // finds no active query and does not start a second load.
    m_query.clear();
    emit searchCleared();
    load();
}

void CommunityFeedController::toggleViewMode()
{
    m_viewMode = m_viewMode == ViewMode::grid ? ViewMode::list : ViewMode::grid;
    emit changed();
    saveViewMode(m_viewMode);
}

void CommunityFeedController::removeTag(const QString& tag)
{
    m_tags.removeAll(tag);
    load();
}

void CommunityFeedController::clearHasImages()
{
    m_hasImages = false;
    load();
}

void CommunityFeedController::setFilters(QStringList tags, bool hasImages)
{
    tags.removeDuplicates();
    m_tags = std::move(tags);
    m_hasImages = hasImages;
    load();
}

void CommunityFeedController::fling(double velocity)
{
    // Slow drags are ignored. Otherwise the sign picks the mode, positive for recipes and negative
    // for cookbooks, and the feed reloads even if that mode was already shown.
    if (std::abs(velocity) < kFlingSpeed)
        return;
    m_browseMode = velocity >= 0 ? BrowseMode::recipes : BrowseMode::cookbooks;
    load();
}

bool CommunityFeedController::adminTap()
{
    if (!m_admin.isAdmin())
        return false;
    const qint64 now = m_clock.nowMs();
    // The window runs from the first tap of a series, not from the previous one. A tap that comes
    // too late is not lost but becomes the first of a new series.
    if (!m_firstAdminTapMs || now - *m_firstAdminTapMs > kAdminTapWindowMs) {
        m_adminTaps = 1;
        m_firstAdminTapMs = now;
        return false;
    }
    if (++m_adminTaps < kAdminTaps)
        return false;
    // Both are reset so that opening the panel again takes a complete new series of taps.
    m_adminTaps = 0;
    m_firstAdminTapMs.reset();
    return true;
}

void CommunityFeedController::markSaved(const QString& recipeId)
{
    QSet<QString> saved = m_savedRecipeIds;
    saved.insert(recipeId);
    m_savedRecipeIds = std::move(saved);
    emit changed();
}

} // namespace quillmere

#include "moc_community_feed_controller.cpp"
