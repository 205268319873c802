/*
 * Builds a recipe saver around a test database, a fake account service and a loopback picture
 * server, and drives it from plain blocking calls. A test can put a recipe in place with store(),
 * change it through save() and read it back with load(), each of which awaits its tasks before
 * returning. The saver works on the same database and documents folder that the helpers read, so
 * its effects show up there at once. It starts signed out, and signIn() may come at any time
 * later.
 */
#include "support/editor_saver_harness.h"

#include <gtest/gtest.h>

#include "database/recipe_dao.h"
#include "database/recipe_rewrite_writes.h"
#include "database/sqlite_connection.h"
#include "database/tags_dao.h"
#include "services/editor/stored_recipe_content.h"
#include "support/await_task.h"
#include "utils/id_stamps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace quillmere::test {

namespace {

// Lets the constructor build the whole policy in one expression of its initialiser list.
HttpAddressPolicy admitting(quint16 port)
{
    HttpAddressPolicy policy;
    policy.allowLoopbackPort(port);
    return policy;
}

// The user id here must stay the one signIn() mints its token for.
const QByteArray kUserJson =
    R"js({"id":"u1","email":"ann@example.org","name":"Ann","avatarUrl":null,"discordId":null,"createdAt":null})js";

} // namespace

// Members are built in the order the header declares them, and this list leans on it: the picture
// server must exist before its port is read for pictureHttp, and m_database before the reference
// to it and the path of the preferences.
EditorSaverHarness::EditorSaverHarness(const QString& databaseFile)
    : m_database(databaseFile.isEmpty() ? std::make_unique<TestDatabase>() : std::make_unique<TestDatabase>(databaseFile))
    , database(*m_database)
    , pictureHttp(admitting(pictures.port()))
    , preferences(database.dir().filePath(QStringLiteral("preferences.json")))
    , collab(preferences)
{
    // Opened first, since the services made below are handed parts of the open library.
    database.open();
    // The token is fetched through a callback and not copied, so a sign-in after construction is
    // seen too.
    images = std::make_unique<ImageService>(account.http, account.fake.baseUrl(),
        [this] { return account.auth->token(); }, documents(), files);
    // The saver gets a reference to the image service, so that must be made first. The callback
    // looks at onSync on each call, which lets a test set or replace it later.
    saver = std::make_unique<RecipeEditorSaver>(RecipeEditorSaver::Parts{database.db(), *images, pictureHttp,
        *account.auth, collab, files, documents(), picksFolder(), [this] {
            if (onSync)
                onSync();
            ++syncStarts;
        }});
    saver->setDownloadLimit(std::chrono::milliseconds(1500));
}

EditorSaverHarness::~EditorSaverHarness() = default;

void EditorSaverHarness::signIn()
{
    // The session has to be saved before initialize() runs, so that it is there to be found; the
    // result of the call is dropped on purpose.
    account.saveSession(account.fake.mintToken(QStringLiteral("u1")), kUserJson);
    static_cast<void>(await(account.auth->initialize()));
}

RecipeSaveResult EditorSaverHarness::save(const EditorContent& content)
{
    return await(saver->save(content));
}

// A file of the same name is overwritten. A short write counts as a failure, but the path is
// returned even then, so the test goes on with it.
QString EditorSaverHarness::pick(const QString& name, const QByteArray& bytes) const
{
    QDir().mkpath(picksFolder());
    const QString path = QDir(picksFolder()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// The iterator promises no order, hence the sort before tests compare lists. A missing folder
// gives an empty list, and hidden files are left out.
QStringList EditorSaverHarness::imageFiles() const
{
    QStringList found;
    const QDir root(imagesFolder());
    QDirIterator it(imagesFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(root.relativeFilePath(it.next()));
    found.sort();
    return found;
}

// The recipe goes in first because the lines, steps and tags refer to it; its id must be set, as
// it is read back from the companion. These are separate tasks, not one transaction. An empty tag
// list skips the tag call altogether.
void EditorSaverHarness::store(const RecipesCompanion& recipe, const QList<Ingredient>& ingredients,
    const QList<Step>& steps, const QStringList& tagIds)
{
    await(database.db().recipeDao().insertRecipe(recipe));
    const QString id = recipe.id.value();
    await(database.db().run([id, ingredients, steps](SqliteConnection& c) {
        RecipeRewriteWrites::replaceLinesAndStepsOn(c, id, ingredients, steps);
    }));
    if (!tagIds.isEmpty())
        await(database.db().tagsDao().setTagsForRecipe(recipe.id.value(), tagIds));
}

// A missing recipe is a non-fatal failure that returns default content, so a test may go on with
// an empty recipe.
EditorContent EditorSaverHarness::load(const QString& recipeId)
{
    RecipeDao dao = database.db().recipeDao();
    const std::optional<Recipe> recipe = await(dao.getRecipeById(recipeId));
    if (!recipe) {
        ADD_FAILURE() << "no recipe " << recipeId.toStdString();
        return {};
    }
    QStringList tagIds;
    for (const Tag& tag : await(database.db().tagsDao().getTagsForRecipe(recipeId)))
        tagIds.append(tag.id);
    return storedRecipeContent(*recipe, await(dao.getIngredientsForRecipe(recipeId)),
        await(dao.getStepsForRecipe(recipeId)), tagIds, database.db().idStamps());
}

} // namespace quillmere::test
