#pragma once

#include "database/schema_rows.h"
#include "services/community/publish_progress.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;
class CommunityService;
class FileExistsCache;
class ImageService;

// What the wizard publishes: a cookbook, or one recipe when `recipe` is given; a new
// publication, or the recipes of `republishId` replaced.
struct PublishRunRequest {
    std::optional<Cookbook> cookbook;
    std::optional<Recipe> recipe;
    QString title;
    QString description;
    // Chosen in the wizard; empty lets the run choose the recipes' most used.
    QStringList tags;
    bool includeImages = true;
    std::optional<QString> republishId;
    // The catalogue's "Upload cancelled" and "Publishing failed".
    QString uploadCancelledText;
    QString publishingFailedText;

    bool isSingleRecipe() const { return recipe.has_value(); }
};

// What the run says to the wizard besides the progress.
enum class PublishNotice { republished, underReview };

// How the run reaches the wizard that started it. Every hook may be called after the wizard has
// gone; each then does nothing (isShown answers false, isCancelled what it last was).
struct PublishRunHooks {
    std::function<bool()> isShown;
    std::function<bool()> isCancelled;
    // Which of the sub-recipes to take along (all ids offered, the cookbook's recipes first);
    // none when the question was dismissed.
    std::function<QCoro::Task<std::optional<QStringList>>(QStringList recipeIds)> askSubRecipes;
    // The run has started sending: the wizard shows its progress step.
    std::function<void()> enterProgress;
    // The publication tags the run chose, so "Try again" shows them.
    std::function<void(QStringList)> setPublicationTags;
    // A cancel ended the run.
    std::function<void()> stopPublishing;
    std::function<void(PublishNotice)> notify;
    std::function<void(PublishProgress)> setProgress;
    // The wait between two tries of an upload; tests give a timer they move by hand.
    std::function<QCoro::Task<>(int ms)> wait;
};

// The road from a local cookbook or recipe to a community publication: gathers the recipes (in
// cookbook mode with the sub-recipes the user takes along), builds their objects off the UI
// thread, uploads each local picture once (three tries, 2 s and then 4 s apart), rewrites every
// picture path to its server path (or null) and creates the publication or replaces the
// recipes of an earlier one. No path of this device is ever sent: a body that would still hold
// one ends the run in "error" instead. A file known only by an http(s) address is no local file
// and counts as failed without a try. Progress goes to the hooks; the run outlives the wizard.
// One per run; UI thread, its reads on the database worker.
class PublishRun final {
public:
    struct Parts {
        AppDatabase& database;
        ImageService& images;
        FileExistsCache& files;
        const CommunityService& community;
    };

    PublishRun(Parts parts, PublishRunRequest request, PublishRunHooks hooks);

    // Runs to the end; nothing when the title is blank. Never throws.
    QCoro::Task<void> run();

    static constexpr int kUploadAttempts = 3;
    static constexpr int kRetryWaitMs = 2000;
    static constexpr int kTagLimit = 5;
    static constexpr const char* kUnderReview = "pending_review";

private:
    QCoro::Task<std::optional<QList<Recipe>>> gatherRecipes();
    QCoro::Task<void> publishRecipes(QList<Recipe> recipes);
    void setProgress(PublishProgress progress) const;
    bool cancelled() const;
    void endCancelled() const;

    Parts m_parts;
    PublishRunRequest m_request;
    PublishRunHooks m_hooks;
};

} // namespace quillmere
