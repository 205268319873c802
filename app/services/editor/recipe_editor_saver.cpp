/*
 * Saves the editor's content in a fixed order: check the title, ask whether the save is allowed,
 * copy and upload the pictures, then write the rows in one database job. The early check keeps a
 * refused save from making files, but the write can still refuse. Once files may exist, a failed
 * copy, a failed write or a refusal discards those made so far. After the commit the result is
 * Saved, and later trouble is only logged.
 */
#include "services/editor/recipe_editor_saver.h"

#include <QDir>

#include <exception>

#include "database/app_database.h"
#include "database/database_error.h"
#include "database/sqlite_connection.h"
#include "services/account/auth_service.h"
#include "services/collab/collab_service.h"
#include "services/editor/editor_picture_files.h"
#include "services/editor/recipe_save_rows.h"
#include "services/editor/recipe_save_writer.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_paths.h"
#include "services/images/image_service.h"
#include "services/import/save/imported_picture_store.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/id_stamps.h"
#include "utils/js_string.h"

namespace quillmere {

namespace {

const QString kViewOnly = QStringLiteral("This recipe's cookbook is shared with you to view only.");

QString starterOr(const std::optional<QString>& cookbookId)
{
    // A recipe without a cookbook goes into the one whose id is "starter".
    return cookbookId.value_or(QStringLiteral("starter"));
}

// The steps that become rows with a photo, as buildRecipeSaveRows picks them.
bool writesPhoto(const EditableStep& step)
{
    // If this took more steps than the row building does, photos would be copied that no row
    // names.
    return !step.isHeader && step.imagePath && !step.imagePath->isEmpty() && !jsTrim(step.text).isEmpty();
}

// Takes over the result as filled so far, so a failure still carries the recipe id and any photo
// keys already gained.
RecipeSaveResult failed(RecipeSaveResult result, RecipeSaveStatus status, QString error)
{
    result.status = status;
    result.errorText = std::move(error);
    return result;
}

} // namespace

RecipeEditorSaver::RecipeEditorSaver(Parts parts) : m_parts(std::move(parts))
{
}

QString RecipeEditorSaver::imagesFolder() const
{
    return QDir(m_parts.documentsPath).filePath(QStringLiteral("images"));
}

QCoro::Task<std::optional<QString>> RecipeEditorSaver::refusalBeforeFiles(
    const EditorContent& content, const QString& recipeId)
{
    const bool isNew = !content.isEditing();
    const QString newCookbookId = starterOr(content.cookbookId);
    // The job captures copies, so it does not lean on the caller's references while this coroutine
    // is suspended.
    auto job = [recipeId, isNew, newCookbookId](SqliteConnection& c) {
        QString cookbookId;
        std::optional<QString> refusal = RecipeSaveWriter::refusalOn(c, recipeId, isNew, newCookbookId, cookbookId);
        return std::make_pair(refusal, cookbookId);
    };
    auto checking = m_parts.database.run(std::move(job));
    const auto [refusal, cookbookId] = co_await std::move(checking);
    if (refusal)
        co_return refusal;
    // refusalOn hands back the cookbook through its last argument, because the sharing check is
    // made here, after the job.
    if (m_parts.collab.isCollabCookbook(cookbookId) && !m_parts.collab.canEditCookbook(cookbookId))
        co_return kViewOnly;
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> RecipeEditorSaver::uploadedKey(QString path)
{
    auto uploading = m_parts.images.uploadFile(std::move(path));
    const ImageUploadResult uploaded = co_await std::move(uploading);
    // A failed upload is no error for the save: it gives no key, and the photo keeps its local
    // path.
    co_return uploaded.isUploaded() ? std::optional<QString>(uploaded.path) : std::nullopt;
}

// The content is taken by value: it must live across the awaits, and the loop below rewrites its
// step photo paths.
QCoro::Task<RecipeSaveResult> RecipeEditorSaver::save(EditorContent content)
{
    RecipeSaveResult result;
    result.isNew = !content.isEditing();
    result.stepPhotoServerKeys = content.stepPhotoServerKeys;
    if (jsTrim(content.title).isEmpty())
        co_return failed(std::move(result), RecipeSaveStatus::BlankTitle, QStringLiteral("The recipe needs a title."));

    AppDatabase& db = m_parts.database;
    // Settled before any file is made, because the picture names, the rows and the result all
    // carry this id.
    const QString rid = saveRecipeId(content, db.idStamps());
    result.recipeId = rid;

    try {
        auto checking = refusalBeforeFiles(content, rid);
        if (const std::optional<QString> refusal = co_await std::move(checking))
            co_return failed(std::move(result), RecipeSaveStatus::Refused, *refusal);
    } catch (const DatabaseError& error) {
        co_return failed(std::move(result), RecipeSaveStatus::Failed, error.message());
    }

    // Files first: nothing below awaits a file or the network once the transaction runs.
    EditorPictureFiles files(imagesFolder(), m_parts.picksFolder, m_parts.files);
    // Read once, so the whole save follows the sign-in state of this moment.
    const bool signedIn = m_parts.auth.isSignedIn();
    // Decides what may be uploaded: web addresses and server keys name no local file, and a local
    // one must pass the read check and exist.
    const auto readable = [&](const QString& path) {
        return !path.startsWith(u"http") && !isServerPath(path) && files.mayRead(path) && localFileExists(path);
    };

    SavePicture picture;
    picture.changed = pictureChanged(content);
    // An empty path becomes no picture, so the steps below need only ask whether there is one.
    picture.path = content.picturePath && !content.picturePath->isEmpty() ? content.picturePath : std::nullopt;
    // A picture set in the editor wins over the imported address, which is downloaded only when
    // there is none.
    if (content.importedPictureUrl && !content.importedPictureUrl->isEmpty() && !picture.path) {
        const ImportedPictureStore store(m_parts.http, &m_parts.files, imagesFolder(), m_downloadLimit);
        auto downloading = store.downloadAs(*content.importedPictureUrl, QStringLiteral("recipe_") + rid);
        picture.path = co_await std::move(downloading);
        picture.changed = true;
        // Listed with the copies, so a later failure removes the download too.
        if (picture.path)
            files.adopt(*picture.path);
    }
    if (picture.changed && picture.path && !picture.path->startsWith(u"http") && !isServerPath(*picture.path)) {
        const EditorPictureFiles::Copy copy = files.copyMainPicture(*picture.path, rid, db.clock().nowMs());
        if (!copy.ok()) {
            files.discardCreated();
            co_return failed(std::move(result), RecipeSaveStatus::Failed, copy.errorText);
        }
        picture.path = copy.path;
    }
    if (picture.changed && picture.path) {
        // A server key needs no upload, since the path is itself the key.
        if (isServerPath(*picture.path)) {
            picture.serverKey = picture.path;
        } else if (signedIn && readable(*picture.path)) {
            auto uploading = uploadedKey(*picture.path);
            picture.serverKey = co_await std::move(uploading);
        }
    }

    // A reference into the result, so keys gained in the loop are returned even when a later step
    // fails.
    QHash<QString, QString>& keys = result.stepPhotoServerKeys;
    for (qsizetype i = 0; i < content.steps.size(); ++i) {
        EditableStep& step = content.steps[i];
        if (!writesPhoto(step))
            continue;
        QString path = *step.imagePath;
        // A stored recipe's own step photos are already where they belong.
        if (result.isNew || !path.contains(u"images/steps")) {
            // The position counts headings as well: with a heading at 0, the first step's photo is
            // named with position 1.
            const EditorPictureFiles::Copy copy = files.copyStepPhoto(path, rid, i, db.idStamps().next());
            if (!copy.ok()) {
                files.discardCreated();
                co_return failed(std::move(result), RecipeSaveStatus::Failed, copy.errorText);
            }
            path = *copy.path;
            // Written back so that the row names the copy, and so that the key stored below
            // belongs to the path the row holds.
            step.imagePath = path;
        }
        // A server path or a photo with a known key needs no upload. When signed out, or when the
        // file is not readable, the photo stays local and the save goes on.
        if (isServerPath(path) || keys.contains(path) || !signedIn || !readable(path))
            continue;
        auto uploading = uploadedKey(path);
        if (const std::optional<QString> key = co_await std::move(uploading))
            keys.insert(path, *key);
    }
    // The rows are built from the content, so it must have the new keys before buildRecipeSaveRows
    // runs.
    content.stepPhotoServerKeys = keys;

    RecipeSaveWritePlan plan;
    plan.rows = buildRecipeSaveRows(content, rid, picture, db.clock().nowLocal(), db.idStamps());
    // A photo path that is already a server key is also entered as the row's server path.
    for (Step& row : plan.rows.steps) {
        if (row.imagePath && isServerPath(*row.imagePath))
            row.imageServerPath = row.imagePath;
    }
    plan.newCookbookId = starterOr(content.cookbookId);
    plan.tagIds = content.tagIds;
    // Unlike newCookbookId, this stays empty when no cookbook was given instead of falling back to
    // "starter".
    plan.autoLinkCookbookId = content.cookbookId;

    RecipeSaveWriteOutcome outcome;
    QString failureDetail;
    std::exception_ptr failure;
    try {
        // The plan is moved into the job and must not be read afterwards.
        auto writing = db.run([plan = std::move(plan)](SqliteConnection& c) { return RecipeSaveWriter::writeOn(c, plan); });
        outcome = co_await std::move(writing);
    } catch (const std::exception& error) {
        const auto* database = dynamic_cast<const DatabaseError*>(&error);
        failureDetail = database ? database->message() : QString::fromUtf8(error.what());
        failure = std::current_exception();
    }
    // Returned after the handler: GCC 12 loses a result holding an exception_ptr that is
    // returned from inside one.
    if (failure) {
        files.discardCreated();
        result.failure = failure;
        co_return failed(std::move(result), RecipeSaveStatus::Failed, std::move(failureDetail));
    }
    // The early check let this save pass, but the write job refused it, so the files made in
    // between have to go.
    if (outcome.refusal) {
        files.discardCreated();
        co_return failed(std::move(result), RecipeSaveStatus::Refused, *outcome.refusal);
    }

    // Committed. What follows only logs: a failure here must not send the user to save again.
    result.status = RecipeSaveStatus::Saved;
    result.autoLinkedCount = outcome.autoLinkedCount;
    if (outcome.autoLinkError)
        logLine(u"AutoLink", QStringLiteral("Failed: ") + *outcome.autoLinkError);
    // Picked originals may go only now; until the commit, a failed save could still need them for
    // another try.
    files.releaseCopiedPicks();
    // Drops any answer the cache has taken for these paths since the files were made.
    for (const QString& path : files.created())
        m_parts.files.invalidate(path);
    // The cookbook comes from the write's outcome, because the content's own cookbook id is meant
    // for new recipes.
    if (m_parts.collab.canEditCookbook(outcome.cookbookId)) {
        // The mark is set before the sync starts, so that the sync can already find it.
        const PreferenceWriteResult marked = m_parts.collab.markRecipeDirty(rid);
        if (!marked.ok)
            logLine(u"Recipe", QStringLiteral("Shared recipe not marked for sync: ") + marked.error);
        if (m_parts.startSync) {
            // An exception leaving here would make a committed save look failed to the caller.
            try {
                m_parts.startSync();
            } catch (const std::exception& error) {
                logLine(u"Recipe", QStringLiteral("Sync not started: ") + QString::fromUtf8(error.what()));
            }
        }
    }
    co_return result;
}

} // namespace quillmere
