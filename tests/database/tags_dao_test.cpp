// TagsDao over a real file: the built-in tags, seeding, a recipe's tag set, edits and deletes
// with their journal entries, and writes that fail part-way.
#include <gtest/gtest.h>

#include "database/sync_journal.h"
#include "support/journal_rows.h"
#include "database/tags_dao.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Drives TagsDao against a database that opens with its twenty built-in tags already in place. Raw
// SQL prepares states and reads results, while the DAO calls are awaited in between. Tag edits and
// deletes must leave journal entries, whereas a change of a recipe's tag set stamps the recipe
// instead. Writes that fail part-way must leave the earlier rows, stamps and journal as they were.
// The watch tests wait for each delivery before the next change, so that deliveries can be
// counted.
class TagsDaoTest : public ::testing::Test {
protected:
    void SetUp() override { m_t.open(); }
    TagsDao& dao() { return m_t.db().tagsDao(); }
    QStringList ids(const QList<Tag>& tags)
    {
        QStringList out;
        for (const Tag& tag : tags)
            out.append(tag.id);
        return out;
    }
    // The stamp 5 is far from the test clock's time, so a later check can tell whether a write
    // touched the recipe.
    void addRecipe(const QString& id)
    {
        m_t.raw().exec(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES ('%1', 'starter', 't', 5)")
                           .arg(id));
    }
    qint64 updatedAt(const QString& recipe)
    {
        return m_t.raw().scalar(QStringLiteral("SELECT updated_at FROM recipes WHERE id = '%1'").arg(recipe)).toLongLong();
    }

    TestDatabase m_t;
};

TEST_F(TagsDaoTest, SeedingAnEmptyTableInsertsTheTwentyBuiltInTagsInOrder)
{
    // Opening has already seeded the table, and seeding does nothing while a tag exists, so it
    // must be emptied first.
    m_t.raw().exec(QStringLiteral("DELETE FROM tags"));
    EXPECT_TRUE(await(dao().hasNoTags()));
    await(dao().seedDefaultTags());
    const QList<Tag> tags = await(dao().getAllTags());
    ASSERT_EQ(tags.size(), 20);
    EXPECT_EQ(tags.front().id, QStringLiteral("tag_vegan"));
    EXPECT_EQ(tags.back().id, QStringLiteral("tag_one_pot"));
    EXPECT_EQ(tags[14].name, QStringLiteral("Family Favorite"));
    EXPECT_EQ(tags[14].color, QStringLiteral("#E91E63"));
    // Position and sort order differ because the groups leave gaps: orders 0 to 7 fill positions 0
    // to 7, 10 to 15 fill 8 to 13, and 20 starts at position 14.
    EXPECT_EQ(tags[14].sortOrder, 20);
    for (const Tag& tag : tags) {
        EXPECT_TRUE(tag.isBuiltIn);
        EXPECT_FALSE(tag.deletedAt.has_value());
    }
    // Three icons carry the emoji variation selector after their symbol.
    EXPECT_EQ(tags[11].icon, QString::fromUtf8("\u2600\uFE0F"));
    EXPECT_EQ(tags[14].icon, QString::fromUtf8("\u2764\uFE0F"));
    EXPECT_EQ(tags[18].icon, QString::fromUtf8("\U0001F336\uFE0F"));
    QList<qint64> orders;
    for (const Tag& tag : tags)
        orders.append(tag.sortOrder);
    EXPECT_EQ(orders, (QList<qint64>{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25}));
}

TEST_F(TagsDaoTest, SeedingDoesNothingWhenAnyTagExists)
{
    // One tag of the user's is enough to stop seeding; the built-in ones are not added beside it.
    m_t.raw().exec(QStringLiteral("DELETE FROM tags; INSERT INTO tags (id, name) VALUES ('tag_1', 'Mine');"));
    await(dao().seedDefaultTags());
    EXPECT_EQ(ids(await(dao().getAllTags())), QStringList{QStringLiteral("tag_1")});
}

TEST_F(TagsDaoTest, ForceReseedRestoresBuiltInsAndKeepsUserTags)
{
    Tag vegan = await(dao().getAllTags()).front();
    // Changes name, color and order of a built-in tag, so the reseed has something to restore.
    await(dao().updateTag(vegan.copyWith(QStringLiteral("Plants"), std::optional<QString>(), {}, 40)));
    auto mine = TagsCompanion::insert(QStringLiteral("tag_1"), QStringLiteral("Mine"));
    mine.sortOrder = 3;
    await(dao().insertTag(mine));
    // The reseed deletes and inserts the built-in tags again; this link must come through it, or
    // recipes would lose their tags.
    m_t.raw().exec(QStringLiteral("INSERT INTO recipe_tags VALUES ('r1', 'tag_vegan')"));

    await(dao().forceReseedDefaultTags());
    const QList<Tag> tags = await(dao().getAllTags());
    ASSERT_EQ(tags.size(), 21);
    EXPECT_EQ(tags.front().name, QStringLiteral("Vegan"));
    EXPECT_EQ(tags.front().color, QStringLiteral("#4CAF50"));
    EXPECT_EQ(tags.front().sortOrder, 0);
    // Among the built-ins by sort order: beside the one that also has order 3.
    EXPECT_GE(ids(tags).indexOf(QStringLiteral("tag_1")), 3);
    // Orders 0, 1 and 2 fill the first three positions, and the two tags of order 3 share
    // positions 3 and 4 in either order.
    EXPECT_LE(ids(tags).indexOf(QStringLiteral("tag_1")), 4);
    EXPECT_EQ(ids(await(dao().getTagsForRecipe(QStringLiteral("r1")))), QStringList{QStringLiteral("tag_vegan")});
}

TEST_F(TagsDaoTest, ForceReseedThatHitsAnUnmarkedBuiltInIdKeepsTheOldTags)
{
    // Scenario: a synced row took a built-in id without the built-in mark; the insert of that
    // id fails after the built-ins were deleted.
    m_t.raw().exec(QStringLiteral("DELETE FROM tags WHERE id = 'tag_keto'; "
                                  "INSERT INTO tags (id, name, is_built_in) VALUES ('tag_keto', 'Keto!', 0);"));
    EXPECT_FALSE(errorOf(dao().forceReseedDefaultTags()).isEmpty());
    // The 19 marked tags are back and the unmarked tag_keto is still there, which makes 20.
    // Without a rollback the deleted ones would be missing.
    EXPECT_EQ(m_t.raw().count(QStringLiteral("tags")), 20);
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT COUNT(*) FROM tags WHERE is_built_in = 1")).toInt(), 19);
}

TEST_F(TagsDaoTest, SetTagsForRecipeReplacesTheWholeSetAndTouchesTheRecipe)
{
    addRecipe(QStringLiteral("r1"));
    await(dao().setTagsForRecipe(QStringLiteral("r1"), {QStringLiteral("tag_keto"), QStringLiteral("tag_vegan")}));
    // Sorted before the comparison, as the test does not count on an order of a recipe's tags.
    QStringList set = ids(await(dao().getTagsForRecipe(QStringLiteral("r1"))));
    set.sort();
    EXPECT_EQ(set, (QStringList{"tag_keto", "tag_vegan"}));
    // The recipe's stamp is in whole seconds while the clock gives milliseconds, hence the
    // division.
    EXPECT_EQ(updatedAt(QStringLiteral("r1")), m_t.clock().nowMs() / 1000);

    // A full minute moves the stamp by 60, so the second write cannot pass with the stamp of the
    // first.
    m_t.clock().advanceMs(60000);
    await(dao().setTagsForRecipe(QStringLiteral("r1"), {}));
    EXPECT_TRUE(await(dao().getTagsForRecipe(QStringLiteral("r1"))).isEmpty());
    EXPECT_EQ(updatedAt(QStringLiteral("r1")), m_t.clock().nowMs() / 1000);
    // Linking a tag is a change of the recipe, not of the tag, so no tag touch is written.
    EXPECT_TRUE(await(SyncJournal::touched(m_t.db(), SyncJournal::tags)).isEmpty());
}

TEST_F(TagsDaoTest, SetTagsForRecipeWithARepeatedIdFailsAndKeepsThePreviousSet)
{
    addRecipe(QStringLiteral("r1"));
    await(dao().setTagsForRecipe(QStringLiteral("r1"), {QStringLiteral("tag_keto")}));
    const qint64 before = updatedAt(QStringLiteral("r1"));
    m_t.clock().advanceMs(60000);
    // A repeated id is not folded into one. The whole call fails, and the old set and the old
    // stamp both stay.
    EXPECT_FALSE(errorOf(dao().setTagsForRecipe(QStringLiteral("r1"),
                             {QStringLiteral("tag_vegan"), QStringLiteral("tag_vegan")}))
                     .isEmpty());
    EXPECT_EQ(ids(await(dao().getTagsForRecipe(QStringLiteral("r1")))), QStringList{QStringLiteral("tag_keto")});
    EXPECT_EQ(updatedAt(QStringLiteral("r1")), before);
}

TEST_F(TagsDaoTest, DeleteTagUnlinksEveryRecipeAndLeavesOneTombstone)
{
    addRecipe(QStringLiteral("r1"));
    addRecipe(QStringLiteral("r2"));
    m_t.raw().exec(QStringLiteral("INSERT INTO recipe_tags VALUES ('r1', 'tag_spicy'), ('r2', 'tag_spicy'), ('r2', 'tag_kid')"));
    Tag spicy = await(dao().getAllTags()).at(18);
    // Leaves a touch for the deletion to clear; without this edit the empty check further down
    // would prove nothing.
    await(dao().updateTag(spicy.copyWith(QStringLiteral("Hot"))));
    await(dao().deleteTag(QStringLiteral("tag_spicy")));
    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT recipe_id, tag_id FROM recipe_tags")),
        (QList<QVariantList>{{"r2", "tag_kid"}}));
    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT entity, entity_id, parent_id FROM sync_tombstones")),
        (QList<QVariantList>{{"tags", "tag_spicy", QVariant()}}));
    EXPECT_TRUE(await(SyncJournal::touched(m_t.db(), SyncJournal::tags)).isEmpty());
    // Unlike setTagsForRecipe, deleting a tag removes its links without stamping the recipes, so
    // both keep the 5 from addRecipe.
    EXPECT_EQ(updatedAt(QStringLiteral("r1")), 5);
    EXPECT_EQ(updatedAt(QStringLiteral("r2")), 5);
}

TEST_F(TagsDaoTest, UpdateTagWritesNullsForClearedFieldsAndTouchesEvenAnUnknownId)
{
    Tag keto = await(dao().getAllTags()).at(4);
    // An empty std::optional<QString> given to copyWith clears the field, and the update has to
    // write it as NULL and not skip the column.
    EXPECT_TRUE(await(dao().updateTag(keto.copyWith(QStringLiteral("Low carb+"), std::optional<QString>(), std::optional<QString>()))));
    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT name, color, icon FROM tags WHERE id = 'tag_keto'")),
        (QList<QVariantList>{{"Low carb+", QVariant(), QVariant()}}));

    Tag ghost = keto;
    ghost.id = QStringLiteral("tag_ghost");
    // False says that no row matched, and no tag is created. The touch is written all the same, so
    // a touched id need not exist in the table.
    EXPECT_FALSE(await(dao().updateTag(ghost)));
    EXPECT_EQ(m_t.raw().count(QStringLiteral("tags")), 20);
    const auto touched = await(SyncJournal::touched(m_t.db(), SyncJournal::tags));
    EXPECT_TRUE(touched.contains(QStringLiteral("tag_ghost")));
    EXPECT_TRUE(touched.contains(QStringLiteral("tag_keto")));
}

TEST_F(TagsDaoTest, InsertingAnExistingIdFailsWithTheEngineError)
{
    const QString error = errorOf(dao().insertTag(TagsCompanion::insert(QStringLiteral("tag_vegan"), QStringLiteral("x"))));
    // An insert does not replace an existing row; SQLite's own message reaches the caller.
    EXPECT_TRUE(error.contains(QStringLiteral("UNIQUE constraint failed"))) << error.toStdString();
}

TEST_F(TagsDaoTest, WatchAllTagsReEmitsAfterEachChange)
{
    QList<int> sizes;
    auto stream = dao().watchAllTags();
    stream->listen([&](const QList<Tag>& tags) { sizes.append(int(tags.size())); });
    // Without this wait the insert could be part of the first delivery, and the size 20 would not
    // be seen.
    ASSERT_TRUE(waitUntil([&] { return sizes == QList<int>{20}; }));
    await(dao().insertTag(TagsCompanion::insert(QStringLiteral("tag_1"), QStringLiteral("Mine"))));
    ASSERT_TRUE(waitUntil([&] { return sizes.size() == 2; }));
    await(dao().deleteTag(QStringLiteral("tag_1")));
    ASSERT_TRUE(waitUntil([&] { return sizes.size() == 3; }));
    EXPECT_EQ(sizes, (QList<int>{20, 21, 20}));
}

TEST_F(TagsDaoTest, WatchAllTagsBreaksEqualSortOrdersById)
{
    m_t.raw().exec(QStringLiteral("DELETE FROM tags; INSERT INTO tags (id, name, sort_order) VALUES "
                                  "('tag_c', 'C', 1), ('tag_a', 'A', 1), ('tag_b', 'B', 0), ('tag_d', 'D', 1);"));
    QList<Tag> delivered;
    auto stream = dao().watchAllTags();
    stream->listen([&](const QList<Tag>& tags) { delivered = tags; });
    ASSERT_TRUE(waitUntil([&] { return !delivered.isEmpty(); }));
    // tag_b leads with order 0; the three with order 1 follow by id, although they were inserted
    // as c, a, d.
    EXPECT_EQ(ids(delivered), (QStringList{"tag_b", "tag_a", "tag_c", "tag_d"}));
}

struct ReorderCase {
    const char* name;
    QList<qint64> ordersBefore; // of tag_0, tag_1, ...
    QStringList orderedIds;
    // Indexed by tag number, not by position: {2, 0, 1} means tag_0 is at 2, tag_1 at 0 and tag_2
    // at 1.
    QList<qint64> ordersAfter;
    // In ascending order, because it is compared with a sorted list. Its size is also the expected
    // return value.
    QStringList written;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from TagsDaoTest.
class TagsDaoReorderTest : public TagsDaoTest, public ::testing::WithParamInterface<ReorderCase> {};

TEST_P(TagsDaoReorderTest, WritesOnlyTheTagsNotAlreadyAtTheirPosition)
{
    const ReorderCase& c = GetParam();
    m_t.raw().exec(QStringLiteral("DELETE FROM tags"));
    for (int i = 0; i < c.ordersBefore.size(); ++i)
        m_t.raw().exec(QStringLiteral("INSERT INTO tags (id, name, sort_order) VALUES ('tag_%1', 'T%1', %2)")
                           .arg(i)
                           .arg(c.ordersBefore[i]));
    EXPECT_EQ(await(dao().reorderTags(c.orderedIds)), c.written.size());
    QList<qint64> after;
    for (int i = 0; i < c.ordersBefore.size(); ++i)
        after.append(m_t.raw().scalar(QStringLiteral("SELECT sort_order FROM tags WHERE id = 'tag_%1'").arg(i)).toLongLong());
    EXPECT_EQ(after, c.ordersAfter);
    QStringList touched = await(SyncJournal::touched(m_t.db(), SyncJournal::tags)).keys();
    // The keys of a hash come in no fixed order.
    touched.sort();
    EXPECT_EQ(touched, c.written);
}

// An unknown id still uses up its position. In the last case tag_ghost takes 0, tag_1 is already
// at 1, and tag_0 moves to 2, so one row is written and no order 0 is left.
INSTANTIATE_TEST_SUITE_P(Cases, TagsDaoReorderTest,
    ::testing::Values(
        ReorderCase{"FirstBelowLastOfThree", {0, 1, 2}, {"tag_1", "tag_2", "tag_0"}, {2, 0, 1},
            {"tag_0", "tag_1", "tag_2"}},
        ReorderCase{"LastToTop", {0, 1, 2}, {"tag_2", "tag_0", "tag_1"}, {1, 2, 0}, {"tag_0", "tag_1", "tag_2"}},
        ReorderCase{"SwapOfTheLastTwo", {0, 1, 2}, {"tag_0", "tag_2", "tag_1"}, {0, 2, 1}, {"tag_1", "tag_2"}},
        ReorderCase{"SameOrderWritesNothing", {0, 1, 2}, {"tag_0", "tag_1", "tag_2"}, {0, 1, 2}, {}},
        // The gaps between groups close: only the tags after the first gap move.
        ReorderCase{"GapsClose", {0, 1, 10, 20}, {"tag_0", "tag_1", "tag_2", "tag_3"}, {0, 1, 2, 3},
            {"tag_2", "tag_3"}},
        ReorderCase{"UnknownIdsAreSkipped", {0, 1}, {"tag_ghost", "tag_1", "tag_0"}, {2, 1}, {"tag_0"}}),
    [](const ::testing::TestParamInfo<ReorderCase>& info) { return std::string(info.param.name); });

TEST_F(TagsDaoTest, ReorderOfFiveHundredTagsIsOneChangeAndTouchesOnlyMovedRows)
{
    m_t.raw().exec(QStringLiteral("DELETE FROM tags"));
    QStringList order;
    for (int i = 0; i < 500; ++i) {
        // Padded to three digits, so ids sort as text in the same order as their numbers.
        const QString id = QStringLiteral("tag_%1").arg(i, 3, 10, QLatin1Char('0'));
        m_t.raw().exec(QStringLiteral("INSERT INTO tags (id, name, sort_order) VALUES ('%1', 'T', %2)").arg(id).arg(i));
        order.append(id);
    }
    int deliveries = 0;
    auto stream = dao().watchAllTags();
    stream->listen([&](const QList<Tag>&) { ++deliveries; });
    ASSERT_TRUE(waitUntil([&] { return deliveries == 1; }));

    order.move(10, 20); // tags 11..20 shift up by one, tag 10 lands at 20
    // Ten tags shift and one moves, which makes 11 writes; the other 489 already hold their
    // position.
    EXPECT_EQ(await(dao().reorderTags(order)), 11);
    ASSERT_TRUE(waitUntil([&] { return deliveries == 2; }));
    // The wait above ends as soon as the second delivery arrives. These extra rounds give a third
    // one the chance to show up before the count is checked.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(deliveries, 2);
    EXPECT_EQ(await(SyncJournal::touched(m_t.db(), SyncJournal::tags)).size(), 11);
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT sort_order FROM tags WHERE id = 'tag_010'")).toInt(), 20);
}

TEST_F(TagsDaoTest, ReorderThatFailsPartWayKeepsEveryStoredOrder)
{
    // tag_1 already holds 1, so tag_0 is the second of the two writes.
    m_t.raw().exec(QStringLiteral("DELETE FROM tags; INSERT INTO tags (id, name, sort_order) VALUES "
                                  "('tag_0', 'A', 0), ('tag_1', 'B', 1), ('tag_2', 'C', 2);"
                                  "CREATE TRIGGER fail_second BEFORE UPDATE ON tags WHEN OLD.id = 'tag_0' "
                                  "BEGIN SELECT RAISE(ABORT, 'disk refused'); END;"));
    // tag_2 goes from 2 to 0 first, then the trigger stops tag_0. RAISE(ABORT) undoes only the
    // statement that failed, so tag_2 gets its 2 back only if both writes share a transaction.
    EXPECT_TRUE(errorOf(dao().reorderTags({"tag_2", "tag_1", "tag_0"})).contains(QStringLiteral("disk refused")));
    EXPECT_EQ(m_t.raw().rows(QStringLiteral("SELECT id, sort_order FROM tags ORDER BY id")),
        (QList<QVariantList>{{"tag_0", 0}, {"tag_1", 1}, {"tag_2", 2}}));
    EXPECT_TRUE(touchRows(m_t).isEmpty());
}

} // namespace
