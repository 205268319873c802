/*
 * Saves recipes from the community feed into a cookbook and opens their previews and publication
 * pages. Both ways of saving end in saveRecipeToCookbook: the card's button gets there through
 * askAndSave, the preview directly when there is exactly one cookbook. A successful save puts the
 * recipe's id in m_savedIds, which isSaved reads when the next preview opens. The feed or this
 * object may go away while a save or a sheet is awaited, so the coroutines and callbacks hold
 * QPointers and test them again before use.
 */
#include "ui/screens/community/community_feed_saves.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/community/community_recipe_saver.h"
#include "ui/screens/community/community_recipe_preview_sheet.h"
#include "ui/screens/community/community_save_picker.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/error_report.h"

namespace quillmere {

CommunityFeedSaves::CommunityFeedSaves(AppContext& context, QObject* parent) : QObject(parent), m_context(context) {}

bool CommunityFeedSaves::isSaved(const CommunityRecipeFeedItem& item) const
{
    // A recipe without an id can't be remembered, so it never counts as saved.
    return item.id && m_savedIds.contains(*item.id);
}

void CommunityFeedSaves::showSaveRecipeSheet(QWidget* from, CommunityRecipeFeedItem item)
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs to its end
    // without an owner.
    askAndSave(this, from, std::move(item));
}

// Static, so that no bare `this` lives in the suspended coroutine; the object is reached only
// through `self`.
QCoro::Task<void> CommunityFeedSaves::askAndSave(QPointer<CommunityFeedSaves> self, QPointer<QWidget> from, CommunityRecipeFeedItem item)
{
    if (!self || !from)
        co_return;
    auto asking = askCommunityCookbook(from, self->m_context, item.title, currentCookbooks(self->m_context),
        CommunitySaveEmpty::openCookbooks);
    const std::optional<QString> chosen = co_await std::move(asking);
    // `from` isn't tested here: if it went away after the choice, the save still runs, only
    // without toasts.
    if (!self || !chosen)
        co_return;
    auto saving = self->saveRecipeToCookbook(from, std::move(item), *chosen);
    co_await std::move(saving);
}

QCoro::Task<void> CommunityFeedSaves::saveRecipeToCookbook(QPointer<QWidget> from, CommunityRecipeFeedItem item, QString cookbookId)
{
    // `this` may dangle once the save has been awaited, so the code after it goes through `self`.
    QPointer<CommunityFeedSaves> self(this);
    AppContext& context = m_context;
    // Null only when `from` is already gone. A cleared QPointer stays null, so wherever `from`
    // passes a test below, the catalogue is there too.
    const auto l10n = from ? contextCatalogue(from) : nullptr;
    if (from)
        AppSnackbar::loading(from, l10n->communitySavingRecipe());
    const CommunityRecipeSaver saver(context.database().database(), context.images(), context.community());
    // Title and id are copied first, because the item is moved into the save and both are needed
    // afterwards.
    const QString title = item.title;
    const std::optional<QString> id = item.id;
    auto saving = saver.saveFeedRecipe(std::move(item), std::move(cookbookId));
    const CommunityRecipeSave saved = co_await std::move(saving);
    // Recorded before `from` is looked at, so a save that outlives the feed's widget still counts.
    if (saved.ok() && self && id) {
        self->m_savedIds.insert(*id);
        emit self->savedIdsChanged();
    }
    if (!from)
        co_return;
    AppSnackbar::dismiss();
    // A failure object is worded through the catalogue; without one, the saver's own error text is
    // shown.
    if (saved.ok())
        AppSnackbar::success(from, l10n->communityRecipeSaved(title));
    else
        AppSnackbar::error(from, l10n->communityFailedToSave(saved.failure ? error_report::userText(*l10n, saved.failure) : saved.error));
}

QCoro::Task<bool> CommunityFeedSaves::saveRecipeFromPreview(QPointer<QWidget> from, CommunityRecipeFeedItem item)
{
    QPointer<CommunityFeedSaves> self(this);
    const QList<Cookbook> cookbooks = currentCookbooks(m_context);
    if (cookbooks.size() == 1) {
        const std::optional<QString> id = item.id;
        auto saving = saveRecipeToCookbook(from, std::move(item), cookbooks.constFirst().id);
        co_await std::move(saving);
        if (!id)
            co_return true;
        // The awaited task carries no result, so success is read from the id it inserted.
        co_return self && self->m_savedIds.contains(*id);
    }
    // With none or several cookbooks the preview closes before the sheet opens. The answer is
    // false because the sheet's save runs on its own and reports through its toasts and
    // savedIdsChanged.
    if (from) {
        closePreview();
        showSaveRecipeSheet(from, std::move(item));
    }
    co_return false;
}

void CommunityFeedSaves::closePreview()
{
    if (m_preview)
        m_preview->finish();
}

AdaptiveSheet* CommunityFeedSaves::openPreview(QWidget* from, CommunityRecipeFeedItem item, std::function<void()> reloadFeed)
{
    QPointer<CommunityFeedSaves> self(this);
    QPointer<QWidget> origin(from);
    CommunityRecipePreviewActions actions;
    // A snapshot taken at opening; later saves reach the preview by other means.
    actions.isSaved = isSaved(item);
    actions.onOpenRecipe = [self, origin, item] {
        if (!self || !origin)
            return;
        // The preview closes before the new page is pushed, and the navigator is looked up from
        // the feed's widget, not from the closing sheet.
        self->closePreview();
        const std::optional<Navigator> navigator = Navigator::of(origin);
        if (navigator && navigator->router)
            navigator->router->push(routeLocation(Route::CommunityRecipe, {item.cookbook.id, QStringLiteral("0")}),
                QVariant::fromValue(CommunityRecipeSaver::recipeOf(item)));
    };
    // Not a coroutine itself: the preview may outlive nothing it captured.
    actions.onSave = [self, origin, item]() -> QCoro::Task<bool> {
        // This inner lambda may be a coroutine because it captures nothing: a coroutine lambda's
        // captures live in the closure, which here is a temporary.
        if (!self)
            return []() -> QCoro::Task<bool> { co_return false; }();
        // The item is copied into the coroutine's parameters, so the save doesn't depend on this
        // callback staying alive, and a second press still has an item to send.
        return self->saveRecipeFromPreview(origin, item);
    };
    if (!item.cookbook.isSingleRecipe()) {
        actions.onViewCookbook = [self, origin, id = item.cookbook.id, reloadFeed] {
            if (!self || !origin)
                return;
            self->closePreview();
            self->openPublication(origin, id, reloadFeed);
        };
    }
    m_preview = showCommunityRecipePreview(from, m_context, std::move(item), std::move(actions));
    return m_preview;
}

void CommunityFeedSaves::openPublication(QWidget* from, const QString& publicationId, std::function<void()> reloadFeed)
{
    const std::optional<Navigator> navigator = Navigator::of(from);
    if (!navigator || !navigator->router)
        return;
    QPointer<AppRouter> router = navigator->router;
    // The depth is taken before the push. With 2 pages below, the publication makes it 3, and the
    // feed counts as back once the depth is 2 or less.
    const qsizetype below = router->stack().size();
    router->push(routeLocation(Route::CommunityDetail, {publicationId}));
    // If the push didn't deepen the stack, there is no return to wait for.
    if (!reloadFeed || router->stack().size() <= below)
        return;
    // Once the publication's page is gone again, the feed (if it is still there) reloads.
    auto connection = std::make_shared<QMetaObject::Connection>();
    QPointer<QWidget> feed(from);
    *connection = connect(router, &AppRouter::stackChanged, this, [router, below, connection, feed, reloadFeed] {
        // Pages opened on top of the publication keep the stack deeper than `below`, so they don't
        // trigger the reload.
        if (!router || router->stack().size() > below)
            return;
        // Disconnected before reloading, so one return gives one reload even if the reload itself
        // changes the stack.
        QObject::disconnect(*connection);
        if (feed)
            reloadFeed();
    });
}

} // namespace quillmere

#include "moc_community_feed_saves.cpp"
