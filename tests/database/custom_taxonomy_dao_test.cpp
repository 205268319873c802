// CustomTaxonomyDao over a real file, run once for categories and once for courses: the name
// test, ordering, and the journal entries of edits and deletions.
#include <gtest/gtest.h>

#include "database/custom_taxonomy_dao.h"
#include "database/sync_journal.h"
#include "support/journal_rows.h"
#include "support/param_name.h"
#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// The operations of one kind of entry, so both kinds run the same tests.
struct KindUnderTest {
    const char* name;
    // The journal's name for the kind, such as customCourses; the SQL table is spelled
    // differently, custom_courses.
    const char* entity;
    QCoro::Task<qint64> (*insert)(CustomTaxonomyDao&, QString id, QString cookbookId, QString name);
    QCoro::Task<bool> (*nameExists)(CustomTaxonomyDao&, QString cookbookId, QString name);
    // Local edits pass an empty context; edits that apply remote data pass the one they were
    // given, which keeps them out of the journal.
    QCoro::Task<qint64> (*rename)(CustomTaxonomyDao&, QString id, QString name, DbContext);
    QCoro::Task<void> (*remove)(CustomTaxonomyDao&, QString id, DbContext);
    QCoro::Task<QStringList> (*namesOf)(CustomTaxonomyDao&, QString cookbookId);
    QCoro::Task<std::optional<QString>> (*nameById)(CustomTaxonomyDao&, QString id);
    QCoro::Task<qint64> (*removeCookbook)(CustomTaxonomyDao&, QString cookbookId);
};

// Each lambda captures nothing and therefore converts to a plain function pointer. The kind is a
// template argument of the DAO's methods and cannot be chosen at run time, so it is fixed here
// once and the tests only see the struct.
template <TaxonomyKind K>
KindUnderTest kindUnderTest(const char* name, const char* entity)
{
    return {name, entity,
        [](CustomTaxonomyDao& dao, QString id, QString cookbookId, QString name) {
            return dao.insertEntry<K>(TaxonomyCompanion<K>::insert(id, cookbookId, name));
        },
        [](CustomTaxonomyDao& dao, QString cookbookId, QString name) { return dao.nameExists<K>(cookbookId, name); },
        [](CustomTaxonomyDao& dao, QString id, QString name, DbContext context) {
            // Only the name is given a value, so the update is asked to change that column alone.
            TaxonomyCompanion<K> values;
            values.name = name;
            return dao.updateEntry<K>(id, values, context);
        },
        [](CustomTaxonomyDao& dao, QString id, DbContext context) { return dao.deleteEntry<K>(id, context); },
        [](CustomTaxonomyDao& dao, QString cookbookId) -> QCoro::Task<QStringList> {
            // This lambda is a coroutine. Its by-value arguments are copied into the coroutine's
            // frame, but dao is kept as a reference and must outlive the task.
            QStringList names;
            for (const TaxonomyRow<K>& row : co_await dao.getEntries<K>(cookbookId))
                names.append(row.name);
            co_return names;
        },
        [](CustomTaxonomyDao& dao, QString id) -> QCoro::Task<std::optional<QString>> {
            const std::optional<TaxonomyRow<K>> row = co_await dao.getEntryById<K>(id);
            // An empty optional stands for "no such entry", which keeps it apart from an entry
            // whose name is empty.
            co_return row ? std::optional(row->name) : std::nullopt;
        },
        [](CustomTaxonomyDao& dao, QString cookbookId) { return dao.deleteEntriesOfCookbook<K>(cookbookId); }};
}

const KindUnderTest k_categories = kindUnderTest<TaxonomyKind::Category>("Categories", "customCategories");
const KindUnderTest k_courses = kindUnderTest<TaxonomyKind::Course>("Courses", "customCourses");

// Builds a new fixture, and with it a new database, for each pairing of test and kind, so ids such
// as e1 can be used again without clashing.
class CustomTaxonomyDaoTest : public ::testing::TestWithParam<KindUnderTest> {
protected:
    void SetUp() override { m_t.open(); }
    const KindUnderTest& kind() { return GetParam(); }
    // The name comes as a QString while the ids are plain ASCII: reading the UTF-8 bytes of
    // "Épices" as Latin-1 would garble them.
    void add(const char* id, const char* cookbookId, const QString& name)
    {
        await(kind().insert(m_dao, QString::fromLatin1(id), QString::fromLatin1(cookbookId), name));
    }
    bool exists(const char* cookbookId, const QString& name)
    {
        return await(kind().nameExists(m_dao, QString::fromLatin1(cookbookId), name));
    }

    TestDatabase m_t;
    CustomTaxonomyDao m_dao{m_t.db()};
};

TEST_P(CustomTaxonomyDaoTest, NameTestIgnoresCaseAndSurroundingBlanksWithinTheCookbookOnly)
{
    add("e1", "cb1", QStringLiteral("Desserts"));
    // An accented capital is what tells real case folding from SQLite's built-in one, which by
    // default folds ASCII letters only and would keep "ÉPICES" and "épices" apart.
    add("e2", "cb1", QString::fromUtf8("Épices"));
    add("e3", "cb2", QStringLiteral("Soups"));
    struct Case {
        const char* cookbook;
        QString typed;
        bool expected;
    };
    // "  desserts " matches e1 once the blanks are cut and the case is folded, while "Dessert"
    // does not, since part of a name is no match. "Soups" is taken in cb2 only, so the same word
    // is free in cb1, and cb3 has no entries at all.
    const Case cases[] = {
        {"cb1", QStringLiteral("Desserts"), true},
        {"cb1", QStringLiteral("dESSERTS"), true},
        {"cb1", QStringLiteral("  desserts "), true},
        {"cb1", QString::fromUtf8("ÉPICES"), true},
        {"cb1", QString::fromUtf8("épices"), true},
        {"cb1", QStringLiteral("Dessert"), false},
        {"cb1", QStringLiteral("Soups"), false},
        {"cb2", QStringLiteral("soups"), true},
        {"cb3", QStringLiteral("Desserts"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " in " + c.cookbook);
        EXPECT_EQ(exists(c.cookbook, c.typed), c.expected);
    }
}

TEST_P(CustomTaxonomyDaoTest, NameTestAnswersWhenStoredNamesDifferOnlyInCase)
{
    // Scenario: the management screen stored "Soup" and "soup" without asking; the picker's test
    // must still answer instead of failing.
    add("e1", "cb1", QStringLiteral("Soup"));
    // This insert has to succeed: adding an entry does not run the name test, so asking first is
    // up to the caller.
    add("e2", "cb1", QStringLiteral("soup"));
    // "SOUP" matches both rows. A lookup that insists on at most one row would raise an error here
    // instead of answering yes.
    EXPECT_TRUE(exists("cb1", QStringLiteral("SOUP")));
}

TEST_P(CustomTaxonomyDaoTest, EntriesOfACookbookComeInBinaryNameOrder)
{
    add("e1", "cb1", QStringLiteral("b"));
    add("e2", "cb1", QStringLiteral("A"));
    add("e3", "cb1", QStringLiteral("a"));
    add("e4", "cb2", QStringLiteral("B"));
    // Capitals come first in binary order, so "A" precedes "a" although it was added after "b".
    // The "B" of cb2 stays out, yet is found by its id below, where no cookbook is asked for.
    EXPECT_EQ(await(kind().namesOf(m_dao, QStringLiteral("cb1"))), (QStringList{"A", "a", "b"}));
    EXPECT_EQ(await(kind().nameById(m_dao, QStringLiteral("e4"))), QStringLiteral("B"));
    EXPECT_FALSE(await(kind().nameById(m_dao, QStringLiteral("none"))).has_value());
}

TEST_P(CustomTaxonomyDaoTest, RenameIsTouchedAndDeleteLeavesOnlyATombstone)
{
    add("e1", "cb1", QStringLiteral("Old"));
    // Adding an entry leaves no touch row, so the one found after the rename comes from the
    // rename.
    EXPECT_TRUE(touchRows(m_t).isEmpty());
    EXPECT_EQ(await(kind().rename(m_dao, QStringLiteral("e1"), QStringLiteral("New"), {})), 1);
    EXPECT_EQ(await(kind().nameById(m_dao, QStringLiteral("e1"))), QStringLiteral("New"));
    EXPECT_EQ(touchRows(m_t), (QList<QVariantList>{{kind().entity, "e1"}}));

    // The recipe names the entry by id, to show below that deleting an entry does not reach into
    // recipes.
    m_t.raw().exec(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, course_id) VALUES ('r1', 'cb1', 't', 'e1')"));
    await(kind().remove(m_dao, QStringLiteral("e1"), {}));
    EXPECT_FALSE(await(kind().nameById(m_dao, QStringLiteral("e1"))).has_value());
    // The touch row left by the rename goes away with the entry, so the journal does not hold both
    // an edit and a deletion for the same id.
    EXPECT_TRUE(touchRows(m_t).isEmpty());
    EXPECT_EQ(tombstoneRows(m_t), (QList<QVariantList>{{kind().entity, "e1", QVariant()}}));
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT course_id FROM recipes WHERE id = 'r1'")), QVariant("e1"));
}

TEST_P(CustomTaxonomyDaoTest, EditsWhileApplyingRemoteDataAreNotJournaled)
{
    add("e1", "cb1", QStringLiteral("Old"));
    add("e2", "cb1", QStringLiteral("Gone"));
    await(SyncJournal::applyingRemote([&](DbContext context) -> QCoro::Task<void> {
        // Arguments are made before each co_await: GCC 12 miscompiles literals inside one.
        const QString renamed = QStringLiteral("e1");
        const QString removed = QStringLiteral("e2");
        const QString name = QStringLiteral("New");
        co_await kind().rename(m_dao, renamed, name, context);
        co_await kind().remove(m_dao, removed, context);
    }));
    // Both edits did take effect: e1 has its new name and e2 is gone. Only the journal stays
    // empty.
    EXPECT_EQ(await(kind().namesOf(m_dao, QStringLiteral("cb1"))), QStringList{"New"});
    EXPECT_TRUE(touchRows(m_t).isEmpty());
    EXPECT_TRUE(tombstoneRows(m_t).isEmpty());
}

TEST_P(CustomTaxonomyDaoTest, DeletingACookbooksEntriesTombstonesEachAndLeavesOtherCookbooks)
{
    add("e1", "cb1", QStringLiteral("A"));
    add("e2", "cb1", QStringLiteral("B"));
    add("e3", "cb2", QStringLiteral("C"));
    // The result is the number of entries removed, and a cookbook without entries gives 0 further
    // down rather than an error.
    EXPECT_EQ(await(kind().removeCookbook(m_dao, QStringLiteral("cb1"))), 2);
    EXPECT_TRUE(await(kind().namesOf(m_dao, QStringLiteral("cb1"))).isEmpty());
    EXPECT_EQ(await(kind().namesOf(m_dao, QStringLiteral("cb2"))), QStringList{"C"});
    // One tombstone per entry, not one for the whole cookbook; e3 of cb2 gets none.
    EXPECT_EQ(tombstoneRows(m_t),
        (QList<QVariantList>{{kind().entity, "e1", QVariant()}, {kind().entity, "e2", QVariant()}}));
    EXPECT_EQ(await(kind().removeCookbook(m_dao, QStringLiteral("empty"))), 0);
}

TEST_P(CustomTaxonomyDaoTest, DeletingACookbooksEntriesIsAllOrNothing)
{
    add("e1", "cb1", QStringLiteral("A"));
    add("e2", "cb1", QStringLiteral("B"));
    add("e3", "cb1", QStringLiteral("C"));
    // The trigger below needs the SQL table name, and the parameters carry only the journal's
    // name.
    const QString table = QString::fromLatin1(kind().entity) == QLatin1String("customCourses")
        ? QStringLiteral("custom_courses")
        : QStringLiteral("custom_categories");
    // Refuses e2 alone, so its neighbours could be deleted without it. RAISE(ABORT) undoes just
    // the statement it stops and leaves the transaction open, so anything done by earlier
    // statements returns only if the whole transaction is rolled back. The table name is filled in
    // as text because SQL cannot bind a name as a parameter.
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER fail_second BEFORE DELETE ON %1 WHEN OLD.id = 'e2' "
                                  "BEGIN SELECT RAISE(ABORT, 'disk refused'); END").arg(table));
    EXPECT_TRUE(errorOf(kind().removeCookbook(m_dao, QStringLiteral("cb1"))).contains(QStringLiteral("disk refused")));
    EXPECT_EQ(await(kind().namesOf(m_dao, QStringLiteral("cb1"))), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(tombstoneRows(m_t).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, CustomTaxonomyDaoTest, ::testing::Values(k_categories, k_courses), ParamName());

} // namespace
