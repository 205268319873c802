/*
 * Wires the feed and the publication page to the sheets, dialogs and pages they open, by
 * installing handlers on screens that already exist. The feed's handlers share one
 * CommunityFeedSaves object and send results back through the feed's controller, as a reload, a
 * saved mark or new filters. The handlers keep a reference to the AppContext, so it must outlive
 * both screens.
 */
#include "ui/screens/community/community_entries.h"

#include "providers/app_context.h"
#include "router/route_table.h"
#include "ui/screens/community/admin_moderation_screen.h"
#include "ui/screens/community/community_detail_screen.h"
#include "ui/screens/community/community_feed_controller.h"
#include "ui/screens/community/community_feed_saves.h"
#include "ui/screens/community/community_recipe_preview_dialog.h"
#include "ui/screens/community/community_screen.h"
#include "ui/screens/community/filter_sheet/community_filter_sheet.h"
#include "ui/screens/community/publish/publish_chooser.h"

#include <QPointer>

namespace quillmere {

void connectCommunityFeedEntries(CommunityScreen& feed, AppContext& context)
{
    // Parented to the feed, so it lives as long as the handlers that capture its raw pointer can
    // be called from the feed.
    auto* saves = new CommunityFeedSaves(context, &feed);
    QPointer<CommunityScreen> self(&feed);
    const auto reload = [self] {
        if (self)
            self->controller().load();
    };
    // The whole set of ids is sent again on each change; the controller keeps them in a set, so
    // repeats add no entries.
    QObject::connect(saves, &CommunityFeedSaves::savedIdsChanged, &feed, [self, saves] {
        for (const QString& id : saves->savedIds())
            self->controller().markSaved(id);
    });
    feed.setRecipeOpenHandler([self, saves, reload](const CommunityRecipeFeedItem& item) {
        saves->openPreview(self, item, reload);
    });
    feed.setRecipeSaveHandler([self, saves](const CommunityRecipeFeedItem& item) { saves->showSaveRecipeSheet(self, item); });
    feed.setPublishHandler([self, &context, reload] { showPublishChooser(self, context, reload); });
    // The sheet starts from a snapshot of the current filters. Of its choice, tags and the picture
    // filter are applied; sort and query go in but are not read back.
    feed.setFilterSheetHandler([self, &context] {
        const CommunityFeedController& shown = self->controller();
        const CommunityFilterSheet::State state{shown.browseMode() == CommunityFeedController::BrowseMode::recipes
                ? CommunityFilterSheet::BrowseMode::recipes
                : CommunityFilterSheet::BrowseMode::cookbooks,
            shown.selectedTags(), shown.hasImagesFilter(), shown.sort(), shown.query()};
        showCommunityFilterSheet(self, context.community(), state, [self](CommunityFilterSheet::Choice choice) {
            if (self)
                self->controller().setFilters(choice.tags, choice.hasImages);
        });
    });
    feed.setMyPublicationsHandler([self] { self->push(routeLocation(Route::CommunityMyPublications), true); });
    feed.setAdminPanelHook([self, &context] {
        openAdminModeration(self, context, [self] {
            if (self)
                self->reloadAdminCount();
        });
    });
}

void connectCommunityDetailEntries(CommunityDetailScreen& page, AppContext& context)
{
    page.setRecipePreviewHandler([&context](QWidget* from, const CommunityDetail& publication, int index) {
        // An index outside the recipe list is ignored, since QList::at requires a valid one.
        if (index >= 0 && index < publication.recipes.size())
            showCommunityRecipePreviewDialog(from, context, publication.recipes.at(index), publication.id, index);
    });
}

} // namespace quillmere
