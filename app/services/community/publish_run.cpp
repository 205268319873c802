/*
 * Runs one publication from the local database to the community service as a chain of coroutines.
 * run() gathers the recipes, which may include a question to the user, and then hands them to
 * publishRecipes, which loads their children, builds the payload, uploads the pictures, rewrites
 * the paths and sends the result. The uploads come before the rewriting because the map from local
 * to server path is what the rewriting reads. The outcome is reported through the hooks as
 * progress, and exceptions of both stages end in run() as an error state.
 */
#include "services/community/publish_run.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "services/community/community_service.h"
#include "services/community/publish_payload.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_paths.h"
#include "services/images/image_service.h"
#include "utils/async.h"
#include "utils/diagnostics.h"
#include "utils/exception_message.h"

#include <QFileInfo>
#include <QSet>

namespace quillmere {

namespace publish_run_parts {

void logPublish(const QString& detail)
{
    logLine(u"Publish", detail);
}

bool isWebAddress(const QString& path)
{
    return path.startsWith(u"http://") || path.startsWith(u"https://");
}

} // namespace publish_run_parts

using namespace publish_run_parts;

// Parts holds references, so the database, the services and the file cache must live until the run
// has ended.
PublishRun::PublishRun(Parts parts, PublishRunRequest request, PublishRunHooks hooks)
    : m_parts(parts), m_request(std::move(request)), m_hooks(std::move(hooks))
{
}

void PublishRun::setProgress(PublishProgress progress) const
{
    if (m_hooks.setProgress)
        m_hooks.setProgress(std::move(progress));
}

bool PublishRun::cancelled() const
{
    return m_hooks.isCancelled && m_hooks.isCancelled();
}

// Sets the error state first, so the stopPublishing hook is called when the run already shows as
// ended.
void PublishRun::endCancelled() const
{
    setProgress(PublishProgress::error(m_request.uploadCancelledText));
    if (m_hooks.stopPublishing)
        m_hooks.stopPublishing();
}

QCoro::Task<void> PublishRun::run()
{
    if (m_request.title.trimmed().isEmpty())
        co_return;
    std::optional<QList<Recipe>> recipes;
    try {
        auto gathering = gatherRecipes();
        recipes = co_await std::move(gathering);
    } catch (...) {
        const QString message = exceptionMessage(std::current_exception());
        logPublish(QStringLiteral("Gathering the recipes failed: ") + message);
        setProgress(PublishProgress::error(message));
        co_return;
    }
    // A dismissed question ends the run before anything shows it as under way.
    if (!recipes)
        co_return;
    // Set before the wizard is told to show its progress step, so that step does not open on the
    // state of an earlier run.
    setProgress(PublishProgress::preparing());
    if (m_hooks.enterProgress)
        m_hooks.enterProgress();
    try {
        auto publishing = publishRecipes(std::move(*recipes));
        co_await std::move(publishing);
    } catch (...) {
        const QString message = exceptionMessage(std::current_exception());
        logPublish(QStringLiteral("Publishing failed: ") + message);
        setProgress(PublishProgress::error(message));
    }
}

QCoro::Task<std::optional<QList<Recipe>>> PublishRun::gatherRecipes()
{
    // A single recipe goes alone: its sub-recipes are not looked up or asked about.
    if (m_request.recipe)
        co_return QList<Recipe>{*m_request.recipe};
    RecipeDao dao = m_parts.database.recipeDao();
    auto reading = dao.getRecipesForCookbook(m_request.cookbook ? m_request.cookbook->id : QString());
    QList<Recipe> recipes = co_await std::move(reading);

    QStringList ids;
    QSet<QString> inCookbook;
    for (const Recipe& recipe : recipes) {
        ids.append(recipe.id);
        inCookbook.insert(recipe.id);
    }
    auto linking = dao.getLinkedRecipesOfEach(ids);
    const QHash<QString, QList<Recipe>> linked = co_await std::move(linking);
    // If the cookbook holds A and B, A links to B and C, and B links to C, then this becomes just
    // C.
    QStringList outside;
    for (const QString& id : ids) {
        for (const Recipe& sub : linked.value(id)) {
            if (!inCookbook.contains(sub.id) && !outside.contains(sub.id))
                outside.append(sub.id);
        }
    }
    // Without a wizard to ask, the cookbook goes without its outside sub-recipes, and
    // buildPublishPayload then leaves out the links to them.
    if (outside.isEmpty() || !m_hooks.isShown || !m_hooks.isShown() || !m_hooks.askSubRecipes)
        co_return recipes;
    auto asking = m_hooks.askSubRecipes(ids);
    const std::optional<QStringList> chosen = co_await std::move(asking);
    if (!chosen)
        co_return std::nullopt;
    // Walks `outside` and not the answer, so ids that belong to the cookbook are not added twice.
    // The extras go after the cookbook's own recipes; one that can no longer be read is skipped.
    for (const QString& id : outside) {
        if (!chosen->contains(id))
            continue;
        auto loading = dao.getRecipeById(id);
        if (std::optional<Recipe> sub = co_await std::move(loading))
            recipes.append(std::move(*sub));
    }
    co_return recipes;
}

QCoro::Task<void> PublishRun::publishRecipes(QList<Recipe> recipes)
{
    const bool images = m_request.includeImages;
    const bool single = m_request.isSingleRecipe();
    QStringList candidates;
    // Only the cookbook cover is added here; a single recipe's cover is its own picture, which the
    // payload already lists.
    if (images && !single && m_request.cookbook && m_request.cookbook->imagePath && !m_request.cookbook->imagePath->isEmpty())
        candidates.append(*m_request.cookbook->imagePath);

    RecipeDao dao = m_parts.database.recipeDao();
    QList<RecipeWithChildren> wholes;
    wholes.reserve(recipes.size());
    for (const Recipe& recipe : recipes) {
        auto reading = dao.getRecipeWithChildren(recipe.id);
        std::optional<RecipeWithChildren> whole = co_await std::move(reading);
        // Trashed since it was gathered: it goes as it was, without its lines.
        wholes.append(whole ? std::move(*whole) : RecipeWithChildren{recipe, {}, {}, {}, {}});
    }
    auto building = runOnWorker([wholes = std::move(wholes)] { return buildPublishPayload(wholes); });
    PublishPayload payload = co_await std::move(building);
    if (images)
        candidates += payload.picturePaths;

    QStringList tags = m_request.tags;
    if (tags.isEmpty()) {
        // Counted from payload.recipeTags, which the cut below does not touch, so a recipe's sixth
        // tag still has a say in the choice.
        tags = topPublishTags(payload.recipeTags, kTagLimit);
        if (m_hooks.setPublicationTags)
            m_hooks.setPublicationTags(tags);
    }
    tags = tags.mid(0, kTagLimit);
    cutRecipeTags(payload.recipes, kTagLimit);

    QHash<QString, QString> uploaded;
    qint64 bytes = 0;
    int failed = 0;
    if (images) {
        QStringList queue;
        for (const QString& path : candidates) {
            // Each file is queued once, even when several recipes share it. Server paths need no
            // upload, and a missing file is neither queued nor counted as failed; its path becomes
            // null in the rewriting.
            if (!queue.contains(path) && !isServerPath(path) && m_parts.files.exists(path))
                queue.append(path);
        }
        const int total = int(queue.size());
        setProgress(PublishProgress::uploading(0, total, 0));
        for (int i = 0; i < total; ++i) {
            // A cancel takes effect between pictures, not between the tries of one.
            if (cancelled()) {
                endCancelled();
                co_return;
            }
            const QString& path = queue[i];
            bool sent = false;
            if (isWebAddress(path)) {
                logPublish(QStringLiteral("Image skipped, it is no local file: ") + path);
            } else {
                for (int attempt = 1; attempt <= kUploadAttempts && !sent; ++attempt) {
                    auto uploading = m_parts.images.communityUploadLocalPath(path);
                    const ImageUploadResult result = co_await std::move(uploading);
                    if (result.isUploaded()) {
                        // Keyed by the local path exactly as the recipe holds it, since
                        // sentPicturePath looks it up by that text.
                        uploaded.insert(path, result.path);
                        bytes += QFileInfo(path).size();
                        sent = true;
                    } else if (attempt < kUploadAttempts) {
                        // 2000 ms after the first try and 4000 ms after the second; the third is
                        // the last and waits no more.
                        const int waitMs = kRetryWaitMs * attempt;
                        logPublish(QStringLiteral("Image upload failed (attempt %1/%2), retrying in %3s: %4")
                                       .arg(attempt).arg(kUploadAttempts).arg(waitMs / 1000).arg(path));
                        if (m_hooks.wait) {
                            auto waiting = m_hooks.wait(waitMs);
                            co_await std::move(waiting);
                        }
                    }
                }
                if (!sent)
                    logPublish(QStringLiteral("Image skipped after %1 attempts: %2").arg(kUploadAttempts).arg(path));
            }
            // A picture that fails does not end the run. With three pictures and the second
            // failing, the progress goes (1, 3, 0), (2, 3, 1), (3, 3, 1).
            if (!sent)
                ++failed;
            setProgress(PublishProgress::uploading(i + 1, total, failed));
        }
        // Catches a cancel made during the last upload; after this the run does not ask again.
        if (cancelled()) {
            endCancelled();
            co_return;
        }
    }
    const int count = int(uploaded.size());

    std::optional<QString> cover;
    if (single)
        cover = m_request.recipe->imagePath;
    else if (m_request.cookbook)
        cover = m_request.cookbook->imagePath;
    cover = sentPicturePath(cover, uploaded, images);
    rewritePicturePaths(payload.recipes, uploaded, images);

    CommunityPublishRequest publication;
    CommunityRecipesReplacement replacement;
    // The body built in either branch serves only the check below; the service gets the request
    // object itself.
    Json body;
    if (m_request.republishId) {
        // A replacement is given only the recipes, the picture figures and the cover; the title,
        // description, tags and kind of the request are not put into it.
        replacement = {payload.recipes, count, bytes, cover};
        body = replacement.toBody();
    } else {
        publication.title = m_request.title.trimmed();
        const QString description = m_request.description.trimmed();
        if (!description.isEmpty())
            publication.description = description;
        publication.imagePath = cover;
        publication.recipes = std::move(payload.recipes);
        publication.imageCount = count;
        publication.totalImageBytes = bytes;
        if (!tags.isEmpty())
            publication.tags = tags;
        publication.kind = single ? QStringLiteral("recipe") : QStringLiteral("cookbook");
        body = publication.toBody();
    }
    // The last word before anything leaves: a path that is no server path names a file here.
    if (const std::optional<QString> local = firstLocalPicturePath(body)) {
        logPublish(QStringLiteral("Refused to send a picture path of this device: ") + *local);
        setProgress(PublishProgress::error(m_request.publishingFailedText));
        co_return;
    }

    setProgress(PublishProgress::publishing(count, failed));
    if (m_request.republishId) {
        const QString id = *m_request.republishId;
        auto replacing = m_parts.community.replacePublicationRecipes(id, std::move(replacement));
        if (!co_await std::move(replacing)) {
            setProgress(PublishProgress::error(m_request.publishingFailedText));
            co_return;
        }
        // The end state is set even when the wizard is gone; only the notice needs it shown.
        setProgress(PublishProgress::finished(count, failed, id));
        if (m_hooks.notify && m_hooks.isShown && m_hooks.isShown())
            m_hooks.notify(PublishNotice::republished);
        co_return;
    }
    auto publishing = m_parts.community.publish(std::move(publication));
    const CommunityPublishResult result = co_await std::move(publishing);
    if (!result.success) {
        setProgress(PublishProgress::error(result.error.isEmpty() ? m_request.publishingFailedText : result.error));
        co_return;
    }
    const QString source = single ? m_request.recipe->id : (m_request.cookbook ? m_request.cookbook->id : QString());
    // Only a new publication is recorded, and only when both ids are known; a replacement has
    // returned above.
    if (!result.id.isEmpty() && !source.isEmpty())
        m_parts.community.recordPublishSource(result.id, single ? QStringLiteral("recipe") : QStringLiteral("cookbook"), source);
    setProgress(PublishProgress::finished(count, failed, result.id.isEmpty() ? std::nullopt : std::optional(result.id)));
    if (result.status == QLatin1String(kUnderReview) && m_hooks.notify && m_hooks.isShown && m_hooks.isShown())
        m_hooks.notify(PublishNotice::underReview);
}

} // namespace quillmere
