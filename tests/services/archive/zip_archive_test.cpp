/*
 * Builds archives in memory with ZipBuilder and checks how ZipArchive and Inflate unpack them
 * while an ArchiveMeter counts the bytes. Two kinds of failure are kept apart: data that is not an
 * archive, or a damaged entry, comes back as nothing, while an unsafe name or a broken limit
 * throws ArchiveError and ends the whole read. The meter is passed to open and to unpack and adds
 * up across calls, so tests that count bytes start with a fresh one.
 */
#include "services/archive/archive_error.h"
#include "services/archive/archive_meter.h"
#include "services/archive/inflate.h"
#include "services/archive/zip_archive.h"

#include "support/param_name.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace zip_archive_test {

constexpr qint64 kMiB = 1024 * 1024;

// Opens the archive and reads it to the end, then gives the outcome as text: the message of an
// ArchiveError, a fixed phrase for data that came back as nothing, or an empty string when each
// entry could be read.
QString openError(const QByteArray& zip, ArchiveLimits limits = {})
{
    ArchiveMeter meter(limits);
    try {
        const auto archive = ZipArchive::open(zip, meter);
        if (!archive)
            return QStringLiteral("not a zip");
        // Limits on unpacked bytes can break as late as in read, so opening alone would let a
        // lying directory pass.
        for (const ZipArchive::Entry& entry : archive->entries()) {
            if (!archive->read(entry))
                return QStringLiteral("broken entry");
        }
    } catch (const ArchiveError& error) {
        return error.message();
    }
    return {};
}

TEST(ZipArchive, ListsEntriesInDirectoryOrderAndReadsStoredAndDeflated)
{
    const QByteArray zip = ZipBuilder()
        .add(QStringLiteral("b.json"), "{\"b\":1}")
        .addFolder(QStringLiteral("photos"))
        .add(QStringLiteral("photos/A.JPG"), QByteArray(3000, 'x'), {.deflate = false})
        .bytes();
    ArchiveMeter meter;
    const auto archive = ZipArchive::open(zip, meter);
    ASSERT_TRUE(archive);
    ASSERT_EQ(archive->entries().size(), 3);
    EXPECT_EQ(archive->entries()[0].name, "b.json");
    EXPECT_TRUE(archive->entries()[1].isFolder);
    EXPECT_EQ(archive->entries()[2].size, 3000);
    EXPECT_EQ(archive->read(archive->entries()[0]), QByteArray("{\"b\":1}"));
    EXPECT_EQ(archive->read(archive->entries()[2])->size(), 3000);
    EXPECT_EQ(archive->readHead(archive->entries()[2], 10)->size(), 10);
    // The three reads unpack 7, 3000 and 10 bytes, 3017 together. readHead is charged for the 10
    // bytes it gives, not for the size of the entry.
    EXPECT_EQ(meter.unpackedBytes(), 7 + 3000 + 10) << "every unpacked byte is counted";
}

TEST(ZipArchive, OpensAFileOnDisk)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("a.zip"), ZipBuilder().add(QStringLiteral("x.txt"), "hello").bytes());
    ArchiveMeter meter;
    const auto archive = ZipArchive::openFile(path, meter);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->read(archive->entries().first()), QByteArray("hello"));
    // A missing file gives nothing, like data that is no zip; it does not throw.
    EXPECT_FALSE(ZipArchive::openFile(dir.filePath(QStringLiteral("missing.zip")), meter));
}

TEST(ZipArchive, DataThatIsNoZipOpensAsNothing)
{
    ArchiveMeter meter;
    // The rows cover empty data, a bare start of the zip signature, data of a plausible length
    // without any structure, and another compressed format.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("PK"), QByteArray(4096, 'x'), ZipBuilder::gzip("{}")})
        EXPECT_FALSE(ZipArchive::open(bytes, meter));
}

TEST(ZipArchive, SkipsFinderMetadata)
{
    // The second entry lies outside __MACOSX, so the "._" at the start of the file name has to be
    // enough to skip it.
    const QByteArray zip = ZipBuilder()
        .add(QStringLiteral("__MACOSX/My Recipes/._Soup.paprikarecipe"), QByteArray(223, '\1'))
        .add(QStringLiteral("My Recipes/._Soup.paprikarecipe"), QByteArray(223, '\1'))
        .add(QStringLiteral("My Recipes/Soup.paprikarecipe"), "x")
        .bytes();
    ArchiveMeter meter;
    const auto archive = ZipArchive::open(zip, meter);
    ASSERT_TRUE(archive);
    ASSERT_EQ(archive->entries().size(), 1);
    EXPECT_EQ(archive->entries()[0].name, "My Recipes/Soup.paprikarecipe");
}

TEST(ZipArchive, ABrokenEntryReadsAsNothingAndTheOthersStillRead)
{
    ZipBuilder builder;
    // The first byte, 0xff, announces a deflate block of the reserved type, so unpacking fails at
    // once. That costs this entry alone: the archive still opens and the next entry reads
    // normally.
    builder.add(QStringLiteral("bad.json"), {}, {.rawDeflate = QByteArray("\xff\xff\xff\xff", 4), .rawSize = 10});
    builder.add(QStringLiteral("good.json"), "{}");
    ArchiveMeter meter;
    const auto archive = ZipArchive::open(builder.bytes(), meter);
    ASSERT_TRUE(archive);
    EXPECT_FALSE(archive->read(archive->entries()[0]));
    EXPECT_EQ(archive->read(archive->entries()[1]), QByteArray("{}"));
}

struct NameCase {
    const char* name;
    QString entry;
    quint32 unixMode;
    bool refused;
};

class ZipEntryNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ZipEntryNames, RefuseTheWholeArchiveWhenUnsafe)
{
    // A harmless entry comes first, so a refusal shows that one bad name rejects the archive as a
    // whole and not just its own entry.
    const QByteArray zip = ZipBuilder()
        .add(QStringLiteral("first.json"), "{}")
        .add(GetParam().entry, "x", {.deflate = false, .unixMode = GetParam().unixMode})
        .bytes();
    const QString error = openError(zip);
    if (GetParam().refused)
        EXPECT_EQ(error, QStringLiteral("Unsafe entry name in archive: ") + GetParam().entry);
    else
        EXPECT_EQ(error, QString());
}

// The rule looks at whole path segments: ".." between slashes is refused, while "a..b" and
// "..c.json" are ordinary names. A colon counts as a drive letter after the first character, as in
// "C:x", but not in "notes/10:30.txt". The modes are octal: 0120777 has the file type of a
// symbolic link, 0100644 that of a regular file.
INSTANTIATE_TEST_SUITE_P(Table, ZipEntryNames, ::testing::Values(
    NameCase{"ParentSegment", QStringLiteral("../a.json"), 0, true},
    NameCase{"ParentSegmentInside", QStringLiteral("recipes/../../a.json"), 0, true},
    NameCase{"Absolute", QStringLiteral("/x"), 0, true},
    NameCase{"Backslash", QStringLiteral("a\\b.json"), 0, true},
    NameCase{"DriveLetter", QStringLiteral("C:x"), 0, true},
    NameCase{"SymbolicLink", QStringLiteral("link.json"), 0120777, true},
    NameCase{"DotsInsideAName", QStringLiteral("a..b/..c.json"), 0, false},
    NameCase{"RegularFileMode", QStringLiteral("a/b.json"), 0100644, false},
    NameCase{"ColonLater", QStringLiteral("notes/10:30.txt"), 0, false}),
    ParamName());

TEST(ZipEntryNames, ALongNameIsShortenedInItsMessageAndControlCharactersShowAsQuestionMarks)
{
    const QString name = QStringLiteral("../") + QString(200, u'a') + QStringLiteral("\n.json");
    const QString error = openError(ZipBuilder().add(name, "x").bytes());
    const QString prefix = QStringLiteral("Unsafe entry name in archive: ");
    ASSERT_TRUE(error.startsWith(prefix)) << error.toStdString();
    // The name has 3 + 200 + 6 = 209 characters and is cut to 80 in the message, so an archive
    // can't flood the error text.
    EXPECT_EQ(error.size() - prefix.size(), 80);
    EXPECT_EQ(ArchiveMeter::unsafeNameMessage(u"../a\u0007b"), prefix + QStringLiteral("../a?b"));
}

struct LimitCase {
    const char* name;
    // A function and not the finished bytes, so that the large archives are built when their case
    // runs and not when the table is registered.
    std::function<QByteArray()> zip;
    ArchiveLimits limits;
    const char* error;
};

class ZipLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ZipLimits, EndTheReadWithAnErrorNamingTheLimit)
{
    EXPECT_EQ(openError(GetParam().zip(), GetParam().limits), QString::fromUtf8(GetParam().error));
}

QByteArray manyEntries(int count)
{
    ZipBuilder builder;
    for (int i = 0; i < count; ++i)
        builder.add(QString::number(i), {}, {.deflate = false});
    return builder.bytes();
}

// The packed data unpacks to 1 GiB whatever the directory declares; the argument sets the declared
// size alone.
QByteArray zerosGigabyte(qint64 declared)
{
    return ZipBuilder().add(QStringLiteral("zeros.txt"), {},
        {.declaredSize = declared, .rawDeflate = ZipBuilder::deflatedZeros(1024 * kMiB), .rawSize = 1024 * kMiB}).bytes();
}

// The entry count is inclusive: 100,000 pass and 100,001 do not. 10 MiB of zeros stay under the 64
// MiB limit, so the 100:1 ratio stops them. 500,000 letters also pack far tighter than 100:1 and
// still pass, because the ratio is not applied to so small an output. In the last row each entry
// of 600 bytes would fit, but their sum of 1200 is over 1000.
INSTANTIATE_TEST_SUITE_P(Table, ZipLimits, ::testing::Values(
    LimitCase{"OneEntryTooMany", [] { return manyEntries(100'001); }, {}, "Archive has more than 100,000 entries"},
    LimitCase{"AsManyEntriesAsAllowed", [] { return manyEntries(100'000); }, {}, ""},
    LimitCase{"GigabyteOfZerosDeclared", [] { return zerosGigabyte(-1); }, {}, "Archive entry larger than 64 MiB: zeros.txt"},
    // The directory lies: the bytes are counted as they come.
    LimitCase{"GigabyteOfZerosDeclaredSmall", [] { return zerosGigabyte(1000); }, {}, "Archive entry larger than 64 MiB: zeros.txt"},
    LimitCase{"TenMebibytesOfZeros", [] {
        return ZipBuilder().add(QStringLiteral("zeros.txt"), {},
            {.declaredSize = 1000, .rawDeflate = ZipBuilder::deflatedZeros(10 * kMiB), .rawSize = 10 * kMiB}).bytes(); },
        {}, "Archive entry packed more than 100:1: zeros.txt"},
    LimitCase{"RatioBelowTheFloorIsFine", [] { return ZipBuilder().add(QStringLiteral("a.txt"), QByteArray(500'000, 'a')).bytes(); }, {}, ""},
    LimitCase{"EntryPastASmallLimit",
        [] { return ZipBuilder().add(QStringLiteral("a.txt"), QByteArray(2000, 'a'), {.deflate = false, .declaredSize = 10}).bytes(); },
        {.maxEntryBytes = 1000}, "Archive entry larger than 1000 bytes: a.txt"},
    LimitCase{"TotalPastASmallLimit",
        [] { return ZipBuilder().add(QStringLiteral("a"), QByteArray(600, 'a'), {.deflate = false})
                 .add(QStringLiteral("b"), QByteArray(600, 'b'), {.deflate = false}).bytes(); },
        {.maxTotalBytes = 1000}, "Archive unpacks to more than 1000 bytes"}),
    ParamName());

TEST(ArchiveMeter, BooksPicturesUntilEitherBoundIsReached)
{
    // A refused picture is not booked. 101 is over the single bound; 100 and 100 make 200; 60
    // would make 260 and is refused; 50 then brings the total to exactly 250, which is still
    // allowed.
    ArchiveMeter meter({.maxPictureBytes = 100, .maxPictureTotalBytes = 250});
    EXPECT_FALSE(meter.takePicture(101));
    EXPECT_TRUE(meter.takePicture(100));
    EXPECT_TRUE(meter.takePicture(100));
    EXPECT_FALSE(meter.takePicture(60)) << "past the import's total a recipe keeps no picture";
    EXPECT_TRUE(meter.takePicture(50));
}

TEST(ArchiveMeter, NamesSizesAsTheLimitsAreWritten)
{
    EXPECT_EQ(ArchiveMeter::sizeText(64 * kMiB), "64 MiB");
    EXPECT_EQ(ArchiveMeter::sizeText(1024 * kMiB), "1 GiB");
    // A size that is not a whole number of MiB is given in bytes, so the message does not round
    // the limit.
    EXPECT_EQ(ArchiveMeter::sizeText(1500), "1500 bytes");
}

TEST(Inflate, UnpacksGzipAndRawDeflateAndRefusesOtherData)
{
    ArchiveMeter meter;
    const QByteArray text = "{\"name\": \"Soup\"}";
    EXPECT_EQ(Inflate::unpack(ZipBuilder::gzip(text), Inflate::Format::gzip, meter, u"a"), text);
    EXPECT_EQ(Inflate::unpack(ZipBuilder::rawDeflate(text), Inflate::Format::rawDeflate, meter, u"a"), text);
    EXPECT_EQ(Inflate::unpack(ZipBuilder::gzip("ab") + ZipBuilder::gzip("cd"), Inflate::Format::gzip, meter, u"a"), "abcd")
        << "members one after the other";
    EXPECT_FALSE(Inflate::unpack(text, Inflate::Format::gzip, meter, u"a"));
    // A gzip member ends with an 8-byte trailer, so cutting 12 bytes also removes compressed data.
    // What was unpacked up to there is not handed out.
    EXPECT_FALSE(Inflate::unpack(ZipBuilder::gzip(text).chopped(12), Inflate::Format::gzip, meter, u"a")) << "truncated";
    EXPECT_FALSE(Inflate::unpack(text, Inflate::Format::rawDeflate, meter, u"a"));
}

TEST(Inflate, AGzipBombStopsAtALimitAsTheBytesCome)
{
    struct Case {
        qint64 zeros;
        const char* error;
        qint64 unpackedBelow;
    };
    // Zeros pack at about 1000:1, and the ratio is taken against the whole packed size. 1 GiB
    // packs to about 1 MiB, so 100:1 would be reached near 100 MiB and the 64 MiB limit comes
    // first. 10 MiB pack to about 10 KB, so the ratio already breaks near 1 MiB.
    for (const Case& c : {Case{1024 * kMiB, "Archive entry larger than 64 MiB: Soup.paprikarecipe", 65 * kMiB},
             Case{10 * kMiB, "Archive entry packed more than 100:1: Soup.paprikarecipe", 2 * kMiB}}) {
        SCOPED_TRACE(c.zeros);
        ArchiveMeter meter;
        const QByteArray bomb = ZipBuilder::gzippedZeros(c.zeros);
        EXPECT_LT(bomb.size(), c.zeros / 500);
        try {
            (void)Inflate::unpack(bomb, Inflate::Format::gzip, meter, u"Soup.paprikarecipe");
            ADD_FAILURE() << "no limit broke";
        } catch (const ArchiveError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.error));
        }
        // Checking the message alone would not show when the unpacking stopped. This bound proves
        // that it ended soon after the limit and did not first produce all the zeros.
        EXPECT_LT(meter.unpackedBytes(), c.unpackedBelow);
    }
}

TEST(Inflate, TheZerosBuiltForTheLimitTestsUnpackToTheirCount)
{
    // The zeros pack far beyond 100:1, so the ratio is raised to 1,048,576 to let them through.
    // The 5 extra bytes make the length uneven, which shows an error in the builder's count that a
    // round size could hide.
    ArchiveMeter meter({.maxRatio = 1 << 20});
    const std::optional<QByteArray> zeros = Inflate::unpack(ZipBuilder::gzippedZeros(3 * kMiB + 5), Inflate::Format::gzip, meter, u"z");
    ASSERT_TRUE(zeros);
    EXPECT_EQ(*zeros, QByteArray(3 * kMiB + 5, '\0'));
}

} // namespace zip_archive_test
