/*
 * Exercises CollabService over a real preferences file in a temporary directory. Each test changes
 * the service through its own calls, or plants stored values directly in the store, and then
 * checks what the getters answer, what stands on disk, or how often revisionChanged was emitted.
 * Where stored state has to be read back, a further service is built and load() is called on it.
 * The snapshot test also attaches a database and compares the resulting JSON text.
 */
#include "services/collab/collab_service.h"

#include "support/preference_file.h"
#include "support/test_database.h"
#include "support/temp_dir.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quillmere {

namespace collab_service_test {

// googletest constructs the fixture anew for each test, so no marks, queue entries or signal
// counts carry over from one test to the next.
class CollabServiceTest : public ::testing::Test {
protected:
    // Writes to the store without going through m_collab, so the service is not told of the
    // change. A failed assertion in here leaves just this helper, and the calling test carries on.
    void set(const QString& key, const QString& value) { ASSERT_TRUE(m_preferences.write(PreferenceChange::set(key, value)).ok); }
    void set(const QString& key, const QStringList& value) { ASSERT_TRUE(m_preferences.write(PreferenceChange::set(key, value)).ok); }
    // Looks the key up by file path instead of asking m_preferences, so a check made with it
    // concerns the stored value and not the service's answer.
    QVariant onDisk(const QString& key) const { return test::storedOnDisk(m_path, key); }

    // The declaration order matters: each member below is initialised from an earlier one, from
    // directory to path, store, service and spy. Destruction runs the other way, so the service
    // goes before the store it refers to.
    test::TempDir m_dir;
    QString m_path = m_dir.filePath(QStringLiteral("preferences.ini"));
    PreferenceStore m_preferences{m_path};
    CollabService m_collab{m_preferences};
    QSignalSpy m_revisions{&m_collab, &CollabService::revisionChanged};
};

struct ListRights {
    const char* name;
    // Without a value the list is never marked, which stands for a list of the user's own.
    std::optional<QString> permission;
    bool canEdit;
    bool canCheck;
};

// Adds the parameter to the common fixture, so each row of the table starts with its own empty
// store.
class ListPermissionTest : public CollabServiceTest, public ::testing::WithParamInterface<ListRights> {};

} // namespace collab_service_test

using namespace collab_service_test;

TEST_P(ListPermissionTest, RightsFollowThePermissionWord)
{
    const ListRights& rights = GetParam();
    if (rights.permission)
        ASSERT_TRUE(m_collab.markCollab(QStringLiteral("list_1"), *rights.permission).ok);
    // Marking alone makes a list collaborative. Even the unrecognised word counts, because the
    // expectation asks only whether a permission was given.
    EXPECT_EQ(m_collab.isCollab(QStringLiteral("list_1")), rights.permission.has_value());
    EXPECT_EQ(m_collab.canEdit(QStringLiteral("list_1")), rights.canEdit);
    EXPECT_EQ(m_collab.canCheck(QStringLiteral("list_1")), rights.canCheck);
}

// An unmarked list has both rights. Of the words here only "read" takes checking away, while an
// unrecognised one such as "admin" loses editing but keeps checking. The names become part of the
// test names, so they have to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Words, ListPermissionTest,
    ::testing::Values(ListRights{"OwnList", std::nullopt, true, true}, ListRights{"Full", QStringLiteral("full"), true, true},
                      ListRights{"Add", QStringLiteral("add"), true, true}, ListRights{"Check", QStringLiteral("check"), false, true},
                      ListRights{"Read", QStringLiteral("read"), false, false},
                      ListRights{"UnknownWord", QStringLiteral("admin"), false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollabServiceTest, CookbookEditingNeedsEditOrAdd)
{
    // The same id is marked again with each word, so every round also shows that the new
    // permission replaces the one before. "owner" grants no editing here.
    for (const auto& [word, editable] : std::initializer_list<std::pair<const char*, bool>>{
             {"edit", true}, {"add", true}, {"read", false}, {"owner", false}}) {
        SCOPED_TRACE(word);
        ASSERT_TRUE(m_collab.markCollabCookbook(QStringLiteral("cb_1"), QString::fromLatin1(word)).ok);
        EXPECT_TRUE(m_collab.isCollabCookbook(QStringLiteral("cb_1")));
        EXPECT_EQ(m_collab.canEditCookbook(QStringLiteral("cb_1")), editable);
    }
    // A cookbook that was never marked is not editable, the reverse of an unmarked list, for which
    // canEdit is true.
    EXPECT_FALSE(m_collab.canEditCookbook(QStringLiteral("cb_other")));
    // Four marks of one id leave a single entry.
    EXPECT_EQ(m_collab.collabCookbookIds(), QSet<QString>({QStringLiteral("cb_1")}));
}

TEST_F(CollabServiceTest, MarkingACookbookWithoutAnOwnerKeepsTheOwnerRecordedBefore)
{
    // The optional arguments come as avatar, owner id, owner name, whereas CollabOwner below is
    // filled as id, name, avatar.
    ASSERT_TRUE(m_collab.markCollabCookbook(QStringLiteral("cb_1"), QStringLiteral("read"), QStringLiteral("a.png"),
                                            QStringLiteral("u9"), QStringLiteral("Ana")).ok);
    ASSERT_TRUE(m_collab.markCollabCookbook(QStringLiteral("cb_1"), QStringLiteral("edit")).ok);
    const CollabOwner expected{QStringLiteral("u9"), QStringLiteral("Ana"), QStringLiteral("a.png")};
    EXPECT_EQ(m_collab.cookbookOwner(QStringLiteral("cb_1")), std::optional<CollabOwner>(expected));
    EXPECT_TRUE(m_collab.canEditCookbook(QStringLiteral("cb_1")));
    // The comparison is on the exact text, so the order of the keys and the absence of spaces
    // count too.
    EXPECT_EQ(onDisk(CollabService::cookbookOwnersKey).toString(),
              QStringLiteral(R"({"cb_1":{"id":"u9","name":"Ana","avatarUrl":"a.png"}})"));
}

TEST_F(CollabServiceTest, CookbookAccessFromSharesDefaultsToReadAndBumpsOnlyWhenPermissionsChange)
{
    // The first share has no permission and is read as "read", the second has no owner, and the
    // third has no resourceId and is dropped. That leaves two cookbooks, of which one has an
    // owner.
    const QList<Json> shares = {
        Json{{"resourceId", "cb_1"}, {"ownerId", "u9"}, {"ownerName", "Ana"}},
        Json{{"resourceId", "cb_2"}, {"permission", "edit"}},
        Json{{"permission", "edit"}},
    };
    m_revisions.clear();
    ASSERT_TRUE(m_collab.setCookbookAccess(shares).ok);
    // One signal for the whole batch, not one for each cookbook.
    EXPECT_EQ(m_revisions.size(), 1);
    EXPECT_FALSE(m_collab.canEditCookbook(QStringLiteral("cb_1")));
    EXPECT_TRUE(m_collab.canEditCookbook(QStringLiteral("cb_2")));
    EXPECT_EQ(m_collab.collabCookbookIds().size(), 2);
    EXPECT_EQ(m_collab.cookbookOwner(QStringLiteral("cb_1")),
              std::optional<CollabOwner>(CollabOwner{QStringLiteral("u9"), QStringLiteral("Ana"), std::nullopt}));

    // Only an owner's name differs from the first call. The permissions are the same, so the
    // signal count stays at 1 although the new name is written.
    QList<Json> renamed = shares;
    renamed[0]["ownerName"] = "Ana Lima";
    ASSERT_TRUE(m_collab.setCookbookAccess(renamed).ok);
    EXPECT_EQ(m_revisions.size(), 1);
    EXPECT_EQ(onDisk(CollabService::cookbookOwnersKey).toString(),
              QStringLiteral(R"({"cb_1":{"id":"u9","name":"Ana Lima","avatarUrl":null}})"));

    // The call replaces the whole set. Passing just the share of cb_2 removes cb_1 together with
    // its owner, and because the permissions changed the count goes from 1 to 2.
    ASSERT_TRUE(m_collab.setCookbookAccess({renamed[1]}).ok);
    EXPECT_EQ(m_revisions.size(), 2);
    EXPECT_FALSE(m_collab.isCollabCookbook(QStringLiteral("cb_1")));
    EXPECT_FALSE(m_collab.cookbookOwner(QStringLiteral("cb_1")));
}

TEST_F(CollabServiceTest, TheWaitingQueueWritesOnlyWhenItChanges)
{
    ASSERT_TRUE(m_collab.markRecipeDirty(QStringLiteral("r1")).ok);
    ASSERT_TRUE(m_collab.markRecipeDirty(QStringLiteral("r2")).ok);
    EXPECT_EQ(onDisk(CollabService::dirtyRecipesKey).toStringList(), QStringList({QStringLiteral("r1"), QStringLiteral("r2")}));

    // A write behind the service's back shows whether the next call writes at all.
    set(CollabService::dirtyRecipesKey, QStringList{QStringLiteral("sentinel")});
    // Neither call changes the queue: r1 is already waiting and r9 never was. Had either one
    // written, the sentinel would be gone.
    ASSERT_TRUE(m_collab.markRecipeDirty(QStringLiteral("r1")).ok);
    ASSERT_TRUE(m_collab.unmarkRecipesDirty({QStringLiteral("r9")}).ok);
    EXPECT_EQ(onDisk(CollabService::dirtyRecipesKey).toStringList(), QStringList({QStringLiteral("sentinel")}));

    // This removal does change the queue. The service works from its own list, r1 and r2, so it
    // stores r2 alone and overwrites the sentinel.
    ASSERT_TRUE(m_collab.unmarkRecipesDirty({QStringLiteral("r1")}).ok);
    EXPECT_EQ(m_collab.dirtyCookbookRecipeIds(), QStringList({QStringLiteral("r2")}));
    EXPECT_EQ(onDisk(CollabService::dirtyRecipesKey).toStringList(), QStringList({QStringLiteral("r2")}));
    // Queue changes do not emit revisionChanged.
    EXPECT_EQ(m_revisions.size(), 0);
}

TEST_F(CollabServiceTest, LoadReadsWhatAnEarlierRunStored)
{
    {
        CollabService earlier(m_preferences);
        ASSERT_TRUE(earlier.markCollab(QStringLiteral("list_1"), QStringLiteral("check")).ok);
        ASSERT_TRUE(earlier.markCollabCookbook(QStringLiteral("cb_1"), QStringLiteral("edit"), std::nullopt,
                                               QStringLiteral("u9"), QStringLiteral("Ana")).ok);
        ASSERT_TRUE(earlier.markRecipeDirty(QStringLiteral("r1")).ok);
    }
    // The new store opens the path returned by copyAsNextLaunch, so the loaded service shares no
    // store object with the earlier one.
    PreferenceStore nextLaunch(test::copyAsNextLaunch(m_path));
    CollabService loaded(nextLaunch);
    // The spy is connected before load(), which must emit once although it brings in lists,
    // cookbooks, owners and the queue.
    QSignalSpy revisions(&loaded, &CollabService::revisionChanged);
    loaded.load();
    EXPECT_EQ(revisions.size(), 1);
    EXPECT_EQ(loaded.permissionFor(QStringLiteral("list_1")), std::optional<QString>(QStringLiteral("check")));
    EXPECT_TRUE(loaded.canEditCookbook(QStringLiteral("cb_1")));
    EXPECT_EQ(loaded.cookbookOwner(QStringLiteral("cb_1"))->name, std::optional<QString>(QStringLiteral("Ana")));
    EXPECT_EQ(loaded.dirtyCookbookRecipeIds(), QStringList({QStringLiteral("r1")}));
}

TEST_F(CollabServiceTest, ACorruptPermissionMapLoadsAsNoneWhileTheListIdsStay)
{
    // Fail open: the lists count as collaborative with every right until the next sync.
    set(CollabService::listIdsKey, QStringList{QStringLiteral("list_1"), QStringLiteral("list_2")});
    set(CollabService::cookbookPermissionsKey, QStringLiteral(R"({"cb_1":"edit"})"));
    // The three texts are no JSON, JSON that is not an object, and an object with one value that
    // is not a string. In the last, list_1 has a valid "read", yet the whole map is dropped: were
    // it kept, canEdit for list_1 would be false.
    for (const char* corrupt : {"{not json", R"(["read"])", R"({"list_1":"read","list_2":3})"}) {
        SCOPED_TRACE(corrupt);
        set(CollabService::listPermissionsKey, QString::fromUtf8(corrupt));
        set(CollabService::cookbookOwnersKey, QStringLiteral(R"({"cb_1":{"id":7}})"));
        CollabService loaded(m_preferences);
        loaded.load();
        EXPECT_TRUE(loaded.isCollab(QStringLiteral("list_2")));
        EXPECT_FALSE(loaded.permissionFor(QStringLiteral("list_1")));
        EXPECT_TRUE(loaded.canEdit(QStringLiteral("list_1")));
        EXPECT_TRUE(loaded.canCheck(QStringLiteral("list_1")));
        // The cookbook permissions are stored under a key of their own and survive the damage to
        // the list permissions.
        EXPECT_TRUE(loaded.canEditCookbook(QStringLiteral("cb_1")));
        // The stored owner has a number as its id, which yields no owner.
        EXPECT_FALSE(loaded.cookbookOwner(QStringLiteral("cb_1")));
    }
}

TEST_F(CollabServiceTest, ListSnapshotCarriesTheLiveItemsInSortOrderWithNulls)
{
    // Without a database there is no snapshot, and the call still completes.
    EXPECT_FALSE(test::await(m_collab.buildListSnapshot(QStringLiteral("l1"))));
    test::TestDatabase database;
    database.open();
    // The rows are inserted out of order: i2 has sort order 5 and i1 has 2, so i1 must come first.
    // The deleted i3 has 1 and would lead the list if it were not filtered out.
    database.raw().exec(QStringLiteral(R"sql(
INSERT INTO shopping_lists (id, name, color) VALUES ('l1', 'Weekend', NULL), ('l2', 'Trashed items', '#ff0000');
INSERT INTO shopping_list_items (id, list_id, name, quantity, unit, is_checked, note, sort_order, deleted_at)
  VALUES ('i2', 'l1', 'Salt', NULL, NULL, 0, NULL, 5, NULL),
         ('i1', 'l1', 'Lentils', '1', 'kg', 1, 'for the dal', 2, NULL),
         ('i3', 'l1', 'Gone', NULL, NULL, 0, NULL, 1, 1706774450),
         ('i4', 'l2', 'Gone too', NULL, NULL, 0, NULL, 0, 1706774450);
)sql"));
    m_collab.setDatabase(&database.db());
    const std::optional<Json> snapshot = test::await(m_collab.buildListSnapshot(QStringLiteral("l1")));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(writeJsonText(*snapshot),
        QStringLiteral(R"({"name":"Weekend","color":null,"items":[)"
                       R"({"id":"i1","name":"Lentils","quantity":"1","unit":"kg","isChecked":true,"note":"for the dal","sortOrder":2},)"
                       R"({"id":"i2","name":"Salt","quantity":null,"unit":null,"isChecked":false,"note":null,"sortOrder":5}]})"));
    // A list whose items are all deleted still gives a snapshot, with an empty array. An unknown
    // list gives none.
    EXPECT_EQ(writeJsonText(*test::await(m_collab.buildListSnapshot(QStringLiteral("l2")))),
        QStringLiteral(R"({"name":"Trashed items","color":"#ff0000","items":[]})"));
    EXPECT_FALSE(test::await(m_collab.buildListSnapshot(QStringLiteral("missing"))));
    // The database is a local and is destroyed before the fixture's m_collab, so the service must
    // let go of the pointer first.
    m_collab.setDatabase(nullptr);
}

} // namespace quillmere
