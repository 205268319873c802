#pragma once

#include "platform/preference_store.h"
#include "services/collab/collab_service.h"
#include "services/editor/recipe_editor_saver.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_service.h"
#include "services/net/http_client.h"
#include "support/account_harness.h"
#include "support/loopback_http_server.h"
#include "support/test_database.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace quillmere::test {

// The recipe editor's saver over a real library file in a private documents folder, the fake
// service for uploads (signed out until signIn), a loopback server for imported pictures (its
// port admitted, nothing else local), a picks folder and a collab service of its own. Counts
// the syncs the saver starts. One test owns it; UI thread.
class EditorSaverHarness {
public:
    // Over a fresh library file, or over an existing one (a run of a child process).
    explicit EditorSaverHarness(const QString& databaseFile = {});
    ~EditorSaverHarness();
    EditorSaverHarness(const EditorSaverHarness&) = delete;
    EditorSaverHarness& operator=(const EditorSaverHarness&) = delete;

    void signIn();
    RecipeSaveResult save(const EditorContent& content);

    QString documents() const { return database.dir().path(); }
    QString imagesFolder() const { return saver->imagesFolder(); }
    QString picksFolder() const { return database.dir().filePath(QStringLiteral("picks")); }
    // Writes a picture into the picks folder, as the photo picker leaves one.
    QString pick(const QString& name, const QByteArray& bytes) const;
    // The files under images/ (relative paths, sorted), "steps/" ones included.
    QStringList imageFiles() const;
    QStringList uploads() const { return account.fake.uploadedPictures(); }

    // Stores a recipe with these rows through the DAOs, as an earlier save left it.
    void store(const RecipesCompanion& recipe, const QList<Ingredient>& ingredients, const QList<Step>& steps,
        const QStringList& tagIds = {});
    // The stored recipe as the editor would show it.
    EditorContent load(const QString& recipeId);

    AccountHarness account;
    LoopbackHttpServer pictures;
private:
    std::unique_ptr<TestDatabase> m_database;

public:
    TestDatabase& database;
    FileExistsCache files;
    HttpClient pictureHttp;
    PreferenceStore preferences;
    CollabService collab;
    std::unique_ptr<ImageService> images;
    int syncStarts = 0;
    // Runs at each sync start, before it is counted.
    std::function<void()> onSync;
    std::unique_ptr<RecipeEditorSaver> saver;
};

} // namespace quillmere::test
