#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "services/editor/editor_content.h"
#include "services/editor/recipe_save_result.h"

namespace quillmere {

class AppDatabase;
class AuthService;
class CollabService;
class FileExistsCache;
class HttpClient;
class ImageService;

// Turns the editor's content into stored rows. It refuses a recipe that is gone or trashed, a new
// one whose cookbook is gone, and one in a cookbook shared to view only. Files come first (the
// imported picture downloaded, the picked picture and step photos copied into images/ and uploaded
// when signed in), then every row in one transaction on the database worker, the auto-linker in a
// savepoint of its own (its failure takes back only its links), so a failure leaves the stored
// recipe as it was and removes the files this save made. After the commit it releases the copied
// picks, marks a shared cookbook's recipe, starts a sync and refreshes the file cache; nothing
// there can fail the save, each only logs. Made once by the application context over its services,
// which outlive it; UI thread.
class RecipeEditorSaver final {
public:
    // Starts a sync without waiting for it.
    using SyncStarter = std::function<void()>;

    struct Parts {
        AppDatabase& database;
        ImageService& images;
        HttpClient& http;
        AuthService& auth;
        CollabService& collab;
        FileExistsCache& files;
        // The documents folder: pictures go to its "images" folder.
        QString documentsPath;
        // Where the editor's picked and cropped photos wait (PicksFolder).
        QString picksFolder;
        SyncStarter startSync;
    };

    explicit RecipeEditorSaver(Parts parts);
    RecipeEditorSaver(const RecipeEditorSaver&) = delete;
    RecipeEditorSaver& operator=(const RecipeEditorSaver&) = delete;

    // `content` is the copy taken when Save was pressed: its recipe id (none for a new recipe),
    // cookbook id and step photo server keys are the editor's. Never throws.
    QCoro::Task<RecipeSaveResult> save(EditorContent content);

    // "images" under the documents folder.
    QString imagesFolder() const;
    // How long the imported picture's download may take; tests shorten it.
    void setDownloadLimit(std::chrono::milliseconds limit) { m_downloadLimit = limit; }

private:
    QCoro::Task<std::optional<QString>> refusalBeforeFiles(const EditorContent& content, const QString& recipeId);
    QCoro::Task<std::optional<QString>> uploadedKey(QString path);

    Parts m_parts;
    std::chrono::milliseconds m_downloadLimit = std::chrono::seconds(15);
};

} // namespace quillmere
