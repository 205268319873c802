/*
 * Exercises PreferenceStore on real files in temporary folders: typed reads of hand-written text,
 * writes checked both on disk and through a second store, and opening over files that are damaged,
 * missing or replaced by a folder. The read tests bring the typed read methods to one signature so
 * that a single table can cover them. The tests for damaged files share one scenario, in which a
 * callback spoils the path before the store opens it and tells the test whether the old content
 * should be set aside.
 */
#include "platform/preference_store.h"

#include "support/param_name.h"
#include "support/preference_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <ostream>

namespace quillmere {
namespace {

using test::TempDir;

// What one read gave, in a form that compares across types.
struct ReadOutcome {
    QVariant value; // invalid: no value
    // True by default, so {true} in the table is a good read of the value true, and {} is an
    // absent key: no value, yet no error either.
    bool ok = true;
    bool operator==(const ReadOutcome&) const = default;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// namespace of ReadOutcome. It makes a failed comparison show the value and whether the read was
// an error.
void PrintTo(const ReadOutcome& outcome, std::ostream* os)
{
    *os << (outcome.ok ? "ok " : "type error ") << outcome.value.toString().toStdString();
}

using Read = std::function<ReadOutcome(const PreferenceStore&)>;

// T is deduced from the method passed in, which lets read methods with different result types
// share one Read signature. The key is fixed as "k", so a line in the table must use that key
// unless the row is about an absent one.
template <typename T>
Read reader(PreferenceRead<T> (PreferenceStore::*fn)(const QString&) const)
{
    return [fn](const PreferenceStore& store) {
        const PreferenceRead<T> read = (store.*fn)(QStringLiteral("k"));
        return ReadOutcome{read.value ? QVariant::fromValue(*read.value) : QVariant(), read.ok()};
    };
}

// One line of a hand-written preference file, the read it is given, and what that read yields.
struct ReadCase {
    const char* name;
    QByteArray line;
    Read read;
    ReadOutcome expected;
};

// No value and not ok. An absent key also has no value but is ok, and the comparison keeps the two
// apart.
const ReadOutcome kTypeError{QVariant(), false};

TEST(PreferenceStoreReading, ParsesEachTypeFromTheTextOfTheFile)
{
    const Read asBool = reader(&PreferenceStore::readBool);
    const Read asInt = reader(&PreferenceStore::readInt);
    const Read asDouble = reader(&PreferenceStore::readDouble);
    const Read asString = reader(&PreferenceStore::readString);
    const Read asList = reader(&PreferenceStore::readStringList);
    // Types are strict: "yes" and "1" are not booleans, and 1.5 is not cut down to 1. The colour
    // 4294901760 is 0xFFFF0000, which is above 2147483647 and would not fit a signed 32-bit
    // integer. An unquoted comma makes a list, so "a, b" fails as text while the quoted "a,b" is a
    // single text. A single word can be read either as text or as a list of one.
    const ReadCase cases[] = {
        {"bool true", "k=true", asBool, {true}},
        {"bool false", "k=false", asBool, {false}},
        {"bool from a word", "k=yes", asBool, kTypeError},
        {"bool from a number", "k=1", asBool, kTypeError},
        {"whole number", "k=20", asInt, {qint64(20)}},
        {"negative whole number", "k=-3", asInt, {qint64(-3)}},
        {"ARGB colour above 2^31", "k=4294901760", asInt, {qint64(4294901760LL)}},
        {"whole number from a real", "k=1.5", asInt, kTypeError},
        {"whole number from a word", "k=abc", asInt, kTypeError},
        {"real", "k=1.3", asDouble, {1.3}},
        {"real from a whole number", "k=2", asDouble, {2.0}},
        {"real that is not a number", "k=nan", asDouble, kTypeError},
        {"real that is infinite", "k=inf", asDouble, kTypeError},
        {"text", "k=hello", asString, {QStringLiteral("hello")}},
        {"quoted text with a comma", "k=\"a,b\"", asString, {QStringLiteral("a,b")}},
        {"text from a list", "k=a, b", asString, kTypeError},
        {"list", "k=a, b", asList, {QStringList{"a", "b"}}},
        {"list of one", "k=x", asList, {QStringList{"x"}}},
        {"empty list", "k=@Invalid()", asList, {QStringList{}}},
        {"absent key", "other=1", asInt, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so that no row can meet the file or leftovers of the one
        // before it.
        TempDir dir;
        const PreferenceStore store(dir.write("p.ini", "[General]\n" + c.line + "\n"));
        EXPECT_EQ(c.read(store), c.expected);
    }
}

TEST(PreferenceStoreReading, ReportsAValueOfAnotherTypeWithTheKeyInTheError)
{
    TempDir dir;
    const PreferenceStore store(dir.write("p.ini", "[General]\nweek_start_day=monday\n"));
    // A value of the wrong type must be told apart from a missing key: there is no value, and the
    // error names the key so that the bad entry can be found in the file.
    const PreferenceRead<qint64> read = store.readInt("week_start_day");
    EXPECT_FALSE(read.ok());
    EXPECT_FALSE(read.value.has_value());
    EXPECT_TRUE(read.error.contains("week_start_day")) << read.error.toStdString();
}

TEST(PreferenceStoreWriting, EveryTypeReachesTheDiskAndReadsBackOnTheNextLaunch)
{
    TempDir dir;
    const QString path = dir.filePath("prefs.ini");
    PreferenceStore store(path);
    // The values are picked for what could be lost in text form. 0xFF112233 is 4279312947 and
    // needs 64 bits when signed; the name holds a comma, quotes and an at sign; and the list item
    // "x, y" has a comma of its own, so the list must come back with two items, not three.
    const PreferenceWriteResult result = store.apply({
        PreferenceChange::set("flag", true),
        PreferenceChange::set("count", 20),
        PreferenceChange::set("colour", qint64(0xFF112233)),
        PreferenceChange::set("scale", 1.3),
        PreferenceChange::set("name", QStringLiteral("a, \"b\" @c")),
        PreferenceChange::set("list", QStringList{"x, y", "z"}),
        PreferenceChange::set("one", QStringList{"solo"}),
        PreferenceChange::set("none", QStringList{}),
    });
    ASSERT_TRUE(result.ok) << result.error.toStdString();

    // The file holds plain text, which is why a boolean and a number are compared with strings
    // here.
    EXPECT_EQ(test::storedOnDisk(path, "flag"), QVariant(QStringLiteral("true")));
    EXPECT_EQ(test::storedOnDisk(path, "count"), QVariant(QStringLiteral("20")));

    // The values are asked of a new store, not of the one that wrote them, so the answers do not
    // come from the writer's own memory.
    const PreferenceStore next(test::copyAsNextLaunch(path));
    EXPECT_EQ(next.readBool("flag").value, true);
    EXPECT_EQ(next.readInt("count").value, 20);
    EXPECT_EQ(next.readInt("colour").value, qint64(0xFF112233));
    EXPECT_EQ(next.readDouble("scale").value, 1.3);
    EXPECT_EQ(next.readString("name").value, QStringLiteral("a, \"b\" @c"));
    EXPECT_EQ(next.readStringList("list").value, (QStringList{"x, y", "z"}));
    // A list of one must not turn into plain text, and an empty list must not turn into a missing
    // key: an optional without a value does not equal an empty list, so the next check would fail.
    EXPECT_EQ(next.readStringList("one").value, QStringList{"solo"});
    EXPECT_EQ(next.readStringList("none").value, QStringList{});
}

TEST(PreferenceStoreWriting, RemovingAKeyTakesItOffTheDisk)
{
    TempDir dir;
    const QString path = dir.write("p.ini", "[General]\ngone=1\nkept=2\n");
    PreferenceStore store(path);
    ASSERT_TRUE(store.write(PreferenceChange::remove("gone")).ok);
    // The removal is checked both in the open store and on disk, and the neighbouring key shows
    // that the rest of the file survives.
    EXPECT_FALSE(store.contains("gone"));
    EXPECT_FALSE(test::storedOnDisk(path, "gone").isValid());
    EXPECT_EQ(test::storedOnDisk(path, "kept"), QVariant(QStringLiteral("2")));
}

TEST(PreferenceStoreWriting, AFailedWriteIsReportedAndKeepsNoneOfItsChanges)
{
    TempDir dir;
    const QString path = test::unwritablePreferencePath(dir.path());
    PreferenceStore store(path);

    // Both changes go in one call, and after the failure neither may be visible in the store.
    // Otherwise the running app would show settings that are gone at the next launch.
    const PreferenceWriteResult result = store.apply({
        PreferenceChange::set("first", 1),
        PreferenceChange::set("second", 2),
    });
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(path)) << result.error.toStdString();
    EXPECT_FALSE(store.contains("first"));
    EXPECT_FALSE(store.contains("second"));
}

TEST(PreferenceStoreWriting, WritesSucceedAgainOnceTheCauseOfAFailureIsGone)
{
    TempDir dir;
    const QString path = test::unwritablePreferencePath(dir.path());
    PreferenceStore store(path);
    ASSERT_FALSE(store.write(PreferenceChange::set("k", 1)).ok);

    // The blocker is what makes the path unwritable, so removing it ends the cause of the failure
    // while the same store stays open.
    ASSERT_TRUE(QFile::remove(test::blockerOf(path)));
    // The retry writes 2 where the failed write had 1, so the value on disk tells which of the two
    // writes arrived.
    const PreferenceWriteResult retry = store.write(PreferenceChange::set("k", 2));
    EXPECT_TRUE(retry.ok) << retry.error.toStdString();
    EXPECT_EQ(test::storedOnDisk(path, "k"), QVariant(QStringLiteral("2")));
}

TEST(PreferenceStoreOpening, AnUnreadableFileIsKeptAsideAndWhatParsedStillServes)
{
    TempDir dir;
    // One good entry comes before the lines that cannot be parsed, which lets the test check that
    // the good part is still served.
    const QByteArray broken = "[General]\nweek_start_day=3\n\xff\xfe=@Variant(zz\n[[[\n=y\n";
    const QString path = dir.write("prefs.ini", broken);

    PreferenceStore store(path);
    // An open error is a report, not a dead store: reads and writes go on working after it.
    EXPECT_FALSE(store.openError().isEmpty());
    EXPECT_EQ(store.readInt("week_start_day").value, 3);

    const QStringList copies = QDir(dir.path()).entryList({"prefs.ini.unreadable-*"});
    ASSERT_EQ(copies.size(), 1);
    QFile copy(dir.filePath(copies.first()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The copy must match byte for byte. Writing out only what was parsed would lose the very part
    // the user may want to recover.
    EXPECT_EQ(copy.readAll(), broken);

    // Writes work and are reported honestly after such an opening.
    EXPECT_TRUE(store.write(PreferenceChange::set("theme_mode", QStringLiteral("dark"))).ok);
    EXPECT_EQ(test::storedOnDisk(path, "theme_mode"), QVariant(QStringLiteral("dark")));
    // The later write must also carry along the entry that was parsed from the damaged file.
    EXPECT_EQ(test::storedOnDisk(path, "week_start_day"), QVariant(QStringLiteral("3")));
}

// A preference file the app finds at start, in one of the ways it can be spoiled. `prepare`
// puts it in place and says whether the store should set it aside.
struct CorruptFileCase {
    const char* name;
    // The answer is worked out when the test runs, not stored as a constant, because the read-only
    // case depends on the rights of the user who runs it.
    std::function<bool(const QString& path)> prepare;
    bool keepsWeekStart = false; // week_start_day=3 parsed and must still be served
};

// True only if the file opened and took all the bytes. The file is closed on return, so a caller
// can open the path straight away.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The bytes are captured by value because the callback runs long after this call, when GoogleTest
// starts the test built from the case. It reports true, so it fits only content that the store
// should set aside.
std::function<bool(const QString&)> fileHolding(QByteArray bytes)
{
    return [bytes](const QString& path) {
        EXPECT_TRUE(writeBytes(path, bytes));
        return true;
    };
}

class PreferenceStoreCorruptFile : public testing::TestWithParam<CorruptFileCase> {};

TEST_P(PreferenceStoreCorruptFile, OpensWithTheReasonKeepsTheOldFileAsideAndEveryWriteLasts)
{
    // Scenario: the app starts over a spoiled file and the user changes the theme, then the language.
    TempDir dir;
    const QString path = dir.filePath("prefs.ini");
    // Stays null when a folder stands at the path, and the comparison of contents at the end is
    // then skipped.
    QByteArray before;
    // Has to come before the store is made, since the store looks at the path when it opens.
    const bool spoiled = GetParam().prepare(path);
    if (QFileInfo(path).isFile()) {
        QFile original(path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        before = original.readAll();
    }
    {
        // The inner block ends this store's life before the next one opens the same path, as
        // closing the app would.
        PreferenceStore store(path);
        // The error must be present exactly when the file was spoiled, so a false alarm fails as
        // well.
        EXPECT_EQ(store.openError().isEmpty(), !spoiled) << store.openError().toStdString();
        if (GetParam().keepsWeekStart)
            EXPECT_EQ(store.readInt("week_start_day").value, 3);
        const PreferenceWriteResult first = store.write(PreferenceChange::set("theme_mode", QStringLiteral("dark")));
        EXPECT_TRUE(first.ok) << first.error.toStdString();
        // A second write shows that the store keeps working after the first one, and the reads
        // further down check that neither write undid the other.
        const PreferenceWriteResult second = store.write(PreferenceChange::set("language_code", QStringLiteral("de")));
        EXPECT_TRUE(second.ok) << second.error.toStdString();
    }

    // The second launch must find a healthy file: the error belongs to the opening that met the
    // damage and must not come back.
    PreferenceStore nextLaunch(path);
    EXPECT_TRUE(nextLaunch.openError().isEmpty()) << nextLaunch.openError().toStdString();
    EXPECT_EQ(nextLaunch.readString("theme_mode").value, QStringLiteral("dark"));
    EXPECT_EQ(nextLaunch.readString("language_code").value, QStringLiteral("de"));
    if (GetParam().keepsWeekStart)
        EXPECT_EQ(nextLaunch.readInt("week_start_day").value, 3);

    // Folders are listed too, because the case with a folder in the file's place sets a whole
    // folder aside. The count is exact: one for a spoiled file and none otherwise, even after two
    // writes and a second opening.
    const QStringList aside = QDir(dir.path()).entryList({"prefs.ini.unreadable-*"}, QDir::AllEntries | QDir::Hidden);
    ASSERT_EQ(aside.size(), spoiled ? 1 : 0);
    if (spoiled && !before.isNull()) {
        QFile copy(dir.filePath(aside.first()));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), before);
    }
}

// BinaryBytes gives its length of 20 because the data holds zero bytes, and without a length
// QByteArray would stop at the first of them. In TruncatedUtf8 the last byte starts a two-byte
// character whose second byte is absent. Only the rows that end in true demand that week_start_day
// is still served.
INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreCorruptFile,
    testing::Values(
        CorruptFileCase{"JunkLineWithoutEquals", fileHolding("[General]\nweek_start_day=3\nthis line has no equals sign\n"), true},
        CorruptFileCase{"BinaryBytes", fileHolding(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20))},
        CorruptFileCase{"TruncatedUtf8", fileHolding("[General]\nweek_start_day=3\nlanguage_code=caf\xc3"), true},
        CorruptFileCase{"UnclosedSection", fileHolding("[General\nweek_start_day=3\n")},
        CorruptFileCase{"EmptyFile", [](const QString& path) {
            // A file without content is a valid one without keys, so the store must open it with
            // no error and set nothing aside.
            EXPECT_TRUE(writeBytes(path, {}));
            return false;
        }},
        CorruptFileCase{"FolderInItsPlace", [](const QString& path) {
            EXPECT_TRUE(QDir().mkpath(path));
            EXPECT_TRUE(writeBytes(path + "/kept.txt", "mine"));
            return true;
        }},
        CorruptFileCase{"ReadOnlyFile", [](const QString& path) {
            EXPECT_TRUE(writeBytes(path, "[General]\nweek_start_day=3\n"));
            // The file can still be read, so its entry must be served although the store cannot
            // write to it in place.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
            // The superuser may write anyway; then there is nothing to set aside.
            return !QFileInfo(path).isWritable();
        }, true}),
    test::ParamName());

TEST(PreferenceStoreOpening, AFolderInThePlaceOfTheFileIsMovedAsideWhole)
{
    TempDir dir;
    const QString path = dir.filePath("prefs.ini");
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_TRUE(writeBytes(path + "/kept.txt", "mine"));
    PreferenceStore store(path);
    // Only folders are listed here, so a plain file with a matching name would not do. The file
    // inside proves that the folder was moved with its content, not replaced by an empty one.
    const QStringList aside = QDir(dir.path()).entryList({"prefs.ini.unreadable-*"}, QDir::Dirs);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QFile::exists(dir.filePath(aside.first()) + "/kept.txt"));
}

TEST(PreferenceStoreOpening, MakesTheFolderOfANewFile)
{
    TempDir dir;
    // Neither of the two folders in this path exists yet. A first launch must count as a normal
    // opening without an error, and the write must then find a folder to land in.
    const QString path = dir.filePath("config/Quillmere/preferences.ini");
    PreferenceStore store(path);
    EXPECT_TRUE(store.openError().isEmpty());
    EXPECT_TRUE(store.write(PreferenceChange::set("k", true)).ok);
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
} // namespace quillmere
