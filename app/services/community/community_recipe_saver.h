#pragma once

#include "services/community/community_records.h"

#include <QString>

#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;
class CommunityService;
class ImageService;

struct [[nodiscard]] CommunityRecipeSave {
    std::optional<QString> recipeId; // the new library recipe; none when nothing was written
    int missingPictures = 0;         // pictures that could not be fetched and were left out
    QString error;                   // the failed write's text, for the toast and the log
    std::exception_ptr failure;

    bool ok() const { return recipeId.has_value(); }
};

// Copies a community recipe into a cookbook of the library as a new recipe "cr_<ms>" with its
// ingredients "…_ing_i" and steps "…_step_i" by position (headings included, sort orders as the
// server gave them), all in one transaction, so a failure leaves no row. The stamp comes from
// the database's id stamps, so two saves in one millisecond still get two recipes. Tags and
// sub-recipe links are never copied. A plain value over the context's services, which must
// outlive each call; UI thread (the rows are written on the database worker).
class CommunityRecipeSaver {
public:
    CommunityRecipeSaver(AppDatabase& database, ImageService& images, const CommunityService& community);

    // A recipe of the feed: no picture at all, then one download counted for a recipe with an
    // id (started, not awaited; its failure is only logged).
    QCoro::Task<CommunityRecipeSave> saveFeedRecipe(CommunityRecipeFeedItem item, QString cookbookId) const;
    // A recipe of a publication's page: the cover and then each step picture fetched one at a
    // time (one that fails is left out), then the rows, copying source, category, rating, notes
    // and nutrition too. Nothing is counted. A failed write also removes the fetched files.
    QCoro::Task<CommunityRecipeSave> saveRecipe(CommunityRecipe recipe, QString publicationId, QString cookbookId) const;

    // The page's form of a feed recipe, so the full page can show it without a fetch.
    static CommunityRecipe recipeOf(const CommunityRecipeFeedItem& item);

private:
    AppDatabase& m_database;
    ImageService& m_images;
    const CommunityService& m_community;
};

} // namespace quillmere
