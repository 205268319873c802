/*
 * Saves chosen recipes of a downloaded community cookbook into a local database and picture
 * folder, then reads the tables and the folder back to check what was written. The fixture seeds a
 * fake community service with a cookbook of five recipes; its save helper downloads that cookbook
 * afresh and hands it to the saver with the wanted positions. The tests look at rows, links, tags,
 * ids and files after a success, and at their absence after a failure. The last test needs no
 * fixture, because it calls a static naming function.
 */
#include "services/community/community_library_saver.h"

#include "database/app_database.h"
#include "services/community/community_recipe_hierarchy.h"
#include "services/community/community_service.h"
#include "support/await_task.h"
#include "support/fake_service/fake_community_shapes.h"
#include "support/image_bytes.h"
#include "support/share_harness.h"
#include "utils/clock.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;
namespace shapes = test::fake_community_shapes;

namespace community_library_saver_test {

class CommunityLibrarySaverTest : public ::testing::Test {
protected:
    CommunityLibrarySaverTest()
    {
        // Runs after the members below are built, so h already has its fake service. The tests
        // check picture names and paths, not pixels, so a tiny image is enough.
        shapes::addPicturedCookbook(h.account.fake.community(), QStringLiteral("u2"),
            test::encodedImage(QImage(8, 8, QImage::Format_RGB32), "JPEG"));
    }

    CommunityDetail downloaded(const QString& id = QStringLiteral("pictured"))
    {
        const std::optional<CommunityDetail> detail = await(community.download(id));
        EXPECT_TRUE(detail);
        // ASSERT macros need a function that returns void, so a failed download is only recorded
        // above and the test goes on with an empty detail.
        return detail.value_or(CommunityDetail{});
    }
    // The positions index the recipes of the downloaded cookbook, from 0. Without a cookbook id
    // the saver creates a cookbook for them; with one, it creates none. Pictures are stored only
    // when images is true.
    CommunityLibrarySave save(const QList<int>& positions, std::optional<QString> cookbook = std::nullopt, bool images = false)
    {
        return await(saver.save(downloaded(), positions, std::move(cookbook), images));
    }
    qint64 count(const char* table) { return h.db.raw().count(QString::fromLatin1(table)); }
    QStringList titles()
    {
        // Sorted by title, so comparisons do not depend on insert order. Duplicates are kept, so
        // two copies show up as two entries.
        QStringList out;
        for (const QVariantList& row : h.db.raw().rows(QStringLiteral("SELECT title FROM recipes ORDER BY title")))
            out.append(row.at(0).toString());
        return out;
    }
    // QDir lists a folder that does not exist as empty, so isEmpty() means no files whether or not
    // the folder was ever made.
    QStringList pictures() { return QDir(h.images.communityFolder()).entryList(QDir::Files, QDir::Name); }

    // Declared first because the service and the saver are built from its parts, and it is
    // destroyed after them. In the same way dir must come before preferences, and clock and
    // preferences before community.
    test::ShareHarness h;
    ManualClock clock{1'765'800'000'000};
    QTemporaryDir dir;
    PreferenceStore preferences{dir.filePath(QStringLiteral("preferences.ini"))};
    CommunityService community{*h.account.auth, clock, preferences};
    CommunityLibrarySaver saver{h.db.db(), h.images, h.account.fake.baseUrl()};
};

} // namespace community_library_saver_test

using namespace community_library_saver_test;

TEST_F(CommunityLibrarySaverTest, WritesEachSelectionWithTheLinksBetweenWhatItWrote)
{
    struct Case {
        const char* name;
        QList<int> positions;
        QStringList titles;
        int links;
    };
    // Recipe 0 links 2, recipe 2 links 4; recipe 1 links 3 through an ingredient it does not have.
    const Case cases[] = {
        {"include", {0, 2, 4}, {"Recipe 0", "Recipe 2", "Recipe 4"}, 2},
        {"skip", {0}, {"Recipe 0"}, 0},
        {"all", {0, 1, 2, 3, 4}, {"Recipe 0", "Recipe 1", "Recipe 2", "Recipe 3", "Recipe 4"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture database, so each starts by emptying what the one before
        // wrote. Rows that refer to recipes go before the recipes themselves.
        h.db.raw().exec(QStringLiteral("DELETE FROM recipe_links; DELETE FROM recipe_tags; DELETE FROM steps;"
                                       " DELETE FROM ingredients; DELETE FROM recipes; DELETE FROM cookbooks WHERE id LIKE 'community_%'"));
        const CommunityLibrarySave saved = save(c.positions);
        ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
        EXPECT_EQ(titles(), c.titles);
        // A link is written only when both ends are selected: {0, 2, 4} keeps 0 to 2 and 2 to 4,
        // while {0} alone keeps none. Selecting all five still gives 2, because the link from 1 to
        // 3 names an ingredient recipe 1 lacks.
        EXPECT_EQ(count("recipe_links"), c.links);
        // Each seeded recipe has two ingredients and two steps, so {0, 2, 4} must give six rows in
        // both tables.
        EXPECT_EQ(count("ingredients"), 2 * c.positions.size());
        EXPECT_EQ(count("steps"), 2 * c.positions.size());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^community_[0-9a-f-]{36}$")).match(saved.cookbookId).hasMatch());
        // Querying by the returned id proves that it names a real row.
        EXPECT_EQ(h.db.raw().rows(QStringLiteral("SELECT name, description FROM cookbooks WHERE id = '%1'").arg(saved.cookbookId)),
            (QList<QVariantList>{{QStringLiteral("Pictured kitchen"), QStringLiteral("Five recipes with their pictures.")}}));
        for (const QString& id : saved.recipeIds)
            EXPECT_TRUE(id.startsWith(u"cr_")) << id.toStdString();
        // An underscore matches any one character in LIKE, so it is escaped to be literal.
        // Counting the ids without the prefix and expecting 0 covers every row at once.
        EXPECT_EQ(h.db.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM ingredients WHERE id NOT LIKE 'ci\\_%' ESCAPE '\\'")).toInt(), 0);
        EXPECT_EQ(h.db.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM steps WHERE id NOT LIKE 'cs\\_%' ESCAPE '\\'")).toInt(), 0);
        // Text only: no picture anywhere.
        EXPECT_EQ(h.db.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE image_path IS NOT NULL")).toInt(), 0);
        EXPECT_EQ(h.db.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM steps WHERE image_path IS NOT NULL")).toInt(), 0);
    }
    EXPECT_TRUE(pictures().isEmpty());
}

TEST_F(CommunityLibrarySaverTest, ReusesALocalTagRestoresADeletedOneAndSavingTwiceMakesTwoCopies)
{
    // The tag already exists under the id the recipe uses, but with a local name and marked
    // deleted. The save has to clear deleted_at and leave the name alone.
    h.db.raw().exec(QStringLiteral("INSERT INTO tags (id, name, deleted_at) VALUES ('vegan', 'My vegan', '2025-01-01T00:00:00')"));
    const CommunityLibrarySave first = save({0}, QStringLiteral("starter"));
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    // Regression: a deleted tag counted as found, so the recipe was linked to a hidden tag.
    EXPECT_EQ(h.db.raw().rows(QStringLiteral("SELECT id, name, deleted_at FROM tags WHERE id = 'vegan'")),
        (QList<QVariantList>{{QStringLiteral("vegan"), QStringLiteral("My vegan"), QVariant()}}));
    // The second save does not look for the earlier copy: it adds another recipe and another tag
    // link, while the single vegan row is reused.
    const CommunityLibrarySave second = save({0}, QStringLiteral("starter"));
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(titles(), (QStringList{"Recipe 0", "Recipe 0"}));
    EXPECT_EQ(h.db.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM tags WHERE id = 'vegan'")).toInt(), 1);
    EXPECT_EQ(count("recipe_tags"), 2);
    // Both saves named a target cookbook, so none with the community prefix may appear.
    EXPECT_EQ(h.db.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM cookbooks WHERE id LIKE 'community_%'")).toInt(), 0);
}

TEST_F(CommunityLibrarySaverTest, PicturesAreStoredOneByOneAndAMissingOneIsLeftOut)
{
    const CommunityLibrarySave saved = save({0, 3}, std::nullopt, true);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    // Each of the two recipes has a cover and one step picture, so four are wanted and two arrive.
    // Missing ones are counted and do not fail the save.
    EXPECT_EQ(saved.missingPictures, 2); // recipe 3's cover and step picture answer 404
    const QStringList files = pictures();
    ASSERT_EQ(files.size(), 2);
    for (const QString& file : files)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^community_pictured_[0-9a-f-]{36}_(cover|step0)\\.jpg$")).match(file).hasMatch())
            << file.toStdString();
    // Both files belong to recipe 0; recipe 3 is still saved, but its rows hold no path.
    EXPECT_EQ(h.db.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE image_path IS NOT NULL")).toInt(), 1);
    EXPECT_EQ(h.db.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM steps WHERE image_path IS NOT NULL")).toInt(), 1);
}

// Recipe 4 comes last in the selection, so with inserts in that order recipes 0 and 2 are already
// written when the trigger fires. In SQLite, RAISE(ABORT) undoes only the failing statement, so
// the earlier rows vanish only if the whole transaction is rolled back.
TEST_F(CommunityLibrarySaverTest, AFailedTransactionLeavesNoRowsAndNoPictures)
{
    // Regression: pictures stored before a failed transaction stayed on disk.
    h.db.raw().exec(QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON recipes WHEN NEW.title = 'Recipe 4' "
                                   "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    const CommunityLibrarySave saved = save({0, 2, 4}, std::nullopt, true);
    EXPECT_TRUE(saved.error.contains(u"disk says no")) << saved.error.toStdString();
    for (const char* table : {"recipes", "ingredients", "steps", "recipe_links", "recipe_tags"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(table), 0);
    }
    EXPECT_EQ(h.db.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM cookbooks WHERE id LIKE 'community_%'")).toInt(), 0);
    EXPECT_TRUE(pictures().isEmpty());
}

TEST_F(CommunityLibrarySaverTest, APositionBeyondTheListFailsBeforeAnythingIsWritten)
{
    // Valid positions are 0 to 4. Recipe 0 must not be saved either: one bad position refuses the
    // whole selection.
    const CommunityLibrarySave saved = save({0, 9});
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(count("recipes"), 0);
}

TEST(CommunityLibrarySaverNames, ThePublicationIdStandsInFileNamesOnlyWhenItIsPlain)
{
    struct Case {
        const char* id;
        // The expected result here, not a trace label as in the table above.
        const char* name;
    };
    // Letters, digits, underscore and hyphen pass unchanged. A dot, a slash or a non-ASCII letter
    // turns the whole id into p instead of being stripped out. The two long ids show an upper
    // limit on length: the shorter is kept, the longer becomes p.
    const Case cases[] = {{"pub_12-ab", "pub_12-ab"}, {"../up", "p"}, {"a/b", "p"}, {"", "p"}, {"é", "p"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "p"}};
    for (const Case& c : cases)
        EXPECT_EQ(CommunityLibrarySaver::fileNameId(QString::fromUtf8(c.id)), QString::fromUtf8(c.name)) << c.id;
}

} // namespace quillmere
