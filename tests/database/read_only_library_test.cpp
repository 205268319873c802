// A library the app may not write, a write-protected file or a folder that takes no journal: it
// opens for reading, says it is read-only, refuses every write with a cause a screen can name,
// skips start-up's own writes, and not a byte of it changes. A file that would need an upgrade
// first is not opened at all.
#include <gtest/gtest.h>

#include "database/app_database.h"
#include "database/database_error.h"
#include "database/recipe_dao.h"
#include "database/tags_dao.h"
#include "database/sqlite_connection.h"
#include "support/param_name.h"
#include "support/root_file_override_off.h"
#include "support/write_protected.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>

#include <optional>

using namespace quillmere;
using namespace quillmere::test;

namespace read_only_library_test {

using Cause = DatabaseError::Cause;

constexpr int kRecipes = 3;
constexpr int kLinesEach = 4;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QStringList entriesOf(const TempDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

template <typename T>
std::optional<Cause> causeOf(QCoro::Task<T>&& task)
{
    try {
        static_cast<void>(await(std::move(task)));
    } catch (const DatabaseError& error) {
        return error.cause();
    }
    return std::nullopt;
}

// Recipes with their lines, written through the app's own layer, and what the upkeep of a
// library that may be written would change: a tombstone old enough for the opening's clean-up,
// a recipe in the trash since the day the library was made, and no tags for a tag list to seed.
void writeLibrary(const QString& path)
{
    TestDatabase t(path);
    await(t.db().recipeDao().insertRecipe(RecipesCompanion::insert(QStringLiteral("trashed"), QStringLiteral("starter"),
        QStringLiteral("Old stew"))));
    await(t.db().recipeDao().moveToTrash(QStringLiteral("trashed")));
    await(t.db().customStatement(QStringLiteral("DELETE FROM tags")));
    for (int r = 0; r < kRecipes; ++r) {
        const QString id = QStringLiteral("r%1").arg(r);
        await(t.db().batch([id](WriteBatch& writes) {
            writes.insert(RecipesCompanion::insert(id, QStringLiteral("starter"), QStringLiteral("Soup ") + id));
            for (int i = 0; i < kLinesEach; ++i)
                writes.insert(IngredientsCompanion::insert(id + QStringLiteral("_i%1").arg(i), id, i, QStringLiteral("leek")));
        }));
    }
    await(t.db().customStatement(QStringLiteral(
        "INSERT INTO sync_tombstones (entity, entity_id, deleted_at) VALUES ('recipe', 'gone', 0)")));
}

enum class Lock { File, Folder };

struct LockCase {
    const char* name;
    Lock lock;
    WriteAccess access;
    Cause writeCause;
};

class ReadOnlyLibrary : public testing::TestWithParam<LockCase> {};

TEST_P(ReadOnlyLibrary, OpensForReadingAndRefusesEveryWriteWithoutChangingAByte)
{
    const LockCase& c = GetParam();
    const TempDir dir;
    const QString path = dir.filePath(QStringLiteral("library.sqlite"));
    writeLibrary(path);
    const QByteArray before = bytesOf(path);
    const WriteProtected locked(c.lock == Lock::File ? path : dir.path());
    {
        const RootFileOverrideOff plainUser;
        TestDatabase t(path);
        RecipeDao recipes = t.db().recipeDao();
        const QList<Recipe> all = await(recipes.getAllRecipes());
        EXPECT_EQ(all.size(), kRecipes);
        EXPECT_EQ(await(recipes.getIngredientsForRecipe(QStringLiteral("r1"))).size(), kLinesEach);
        EXPECT_EQ(await(t.db().writeAccess()), c.access);

        EXPECT_EQ(causeOf(recipes.insertRecipe(RecipesCompanion::insert(QStringLiteral("new"), QStringLiteral("starter"),
                      QStringLiteral("Bread")))),
            c.writeCause);
        EXPECT_EQ(causeOf(recipes.toggleFavorite(QStringLiteral("r0"), true)), c.writeCause);
        EXPECT_EQ(causeOf(recipes.permanentlyDeleteRecipe(QStringLiteral("r2"))), c.writeCause);
        // The refused writes left the library readable as it was.
        EXPECT_EQ(await(recipes.getAllRecipes()).size(), kRecipes);
    }
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(entriesOf(dir), QStringList{QStringLiteral("library.sqlite")});
}

// What the app writes of itself is left out, not failed: the start-up's trash purge, the
// default tags a tag list seeds, the mark of a recipe opened.
TEST_P(ReadOnlyLibrary, LeavesOutTheWritesTheAppMakesOfItself)
{
    const LockCase& c = GetParam();
    const TempDir dir;
    const QString path = dir.filePath(QStringLiteral("library.sqlite"));
    writeLibrary(path);
    const QByteArray before = bytesOf(path);
    const WriteProtected locked(c.lock == Lock::File ? path : dir.path());
    {
        const RootFileOverrideOff plainUser;
        TestDatabase t(path);
        t.clock().advanceMs(qint64(RecipeDao::trashRetentionDays + 10) * 24 * 3600 * 1000);
        RecipeDao recipes = t.db().recipeDao();
        EXPECT_EQ(causeOf(recipes.cleanupOldDeletedRecipes()), std::nullopt);
        EXPECT_EQ(causeOf(t.db().tagsDao().seedDefaultTags()), std::nullopt);
        EXPECT_EQ(causeOf(recipes.updateLastViewed(QStringLiteral("r1"))), std::nullopt);
        const ResultSet trashed =
            await(t.db().customSelect(QStringLiteral("SELECT id FROM recipes WHERE deleted_at IS NOT NULL")));
        EXPECT_EQ(trashed.size(), 1);
        EXPECT_TRUE(await(t.db().tagsDao().getAllTags()).isEmpty());
    }
    EXPECT_EQ(bytesOf(path), before);
}

TEST_P(ReadOnlyLibrary, AnOlderLibraryIsNotOpenedSinceItCannotBeUpgraded)
{
    const LockCase& c = GetParam();
    const TempDir dir;
    const QString path = buildSchemaFixture(dir, 9);
    const QByteArray before = bytesOf(path);
    const WriteProtected locked(c.lock == Lock::File ? path : dir.path());
    {
        const RootFileOverrideOff plainUser;
        TestDatabase t(path);
        // Nothing half-works: no read is answered either.
        EXPECT_EQ(causeOf(t.db().recipeDao().getAllRecipes()), Cause::CannotUpgrade);
        EXPECT_EQ(causeOf(t.db().writeAccess()), Cause::CannotUpgrade);
    }
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(entriesOf(dir), QStringList{QStringLiteral("v9.sqlite")});
}

INSTANTIATE_TEST_SUITE_P(Locked, ReadOnlyLibrary,
    testing::Values(LockCase{"AWriteProtectedFile", Lock::File, WriteAccess::ReadOnlyFile, Cause::ReadOnly},
        LockCase{"AFolderThatTakesNoJournal", Lock::Folder, WriteAccess::ReadOnlyFolder, Cause::FolderReadOnly}),
    ParamName());

TEST(ReadOnlyLibrary, ANewLibraryInAFolderThatTakesNoFileFailsWithAPlainCause)
{
    const TempDir dir;
    const QString path = dir.filePath(QStringLiteral("library.sqlite"));
    const WriteProtected locked(dir.path());
    {
        const RootFileOverrideOff plainUser;
        TestDatabase t(path);
        EXPECT_EQ(causeOf(t.db().recipeDao().getAllRecipes()), Cause::CannotOpen);
    }
    EXPECT_TRUE(entriesOf(dir).isEmpty());
}

TEST(ReadOnlyLibrary, ALibraryThatMayBeWrittenSaysSo)
{
    TestDatabase t;
    EXPECT_EQ(await(t.db().writeAccess()), WriteAccess::Writable);
    // Asking left nothing beside the file.
    EXPECT_EQ(entriesOf(t.dir()), QStringList{QStringLiteral("quillmere.sqlite")});
}

} // namespace read_only_library_test
