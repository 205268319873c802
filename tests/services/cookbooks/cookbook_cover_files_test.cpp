/*
 * Copies picked cover images into the images folder under a documents folder, and decides which
 * cover paths may be opened. Each test works in temporary folders, calling either the awaited copy
 * or its direct counterpart, and then looks at the files on disk. Copies are named after a
 * millisecond value that the caller passes in, so the expected names are exact.
 */
#include "services/cookbooks/cookbook_cover_files.h"

#include "support/await_task.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace quillmere {

namespace cookbook_cover_files_test {

using test::TempDir;

// Gives an empty array when the file cannot be opened, so a missing copy fails the comparison with
// its expected bytes.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kPngBytes = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(64, 'x');

// The copy is named .jpg whatever the source's extension is, and its bytes are not converted: a
// .png goes in and the same bytes are expected under the new name.
TEST(CookbookCoverFiles, CopiesTheBytesUnchangedUnderTheJpgNameIntoANewImagesFolder)
{
    TempDir documents;
    TempDir picks;
    const QString source = picks.write(QStringLiteral("pick_1.png"), kPngBytes);
    const CookbookCoverFiles files(documents.path());
    // Makes sure the copy itself has to create the folder.
    ASSERT_FALSE(QFileInfo::exists(files.imagesFolder()));
    const CoverCopyResult copied = test::await(files.copyIn(source, 1'765'800'000'123));
    ASSERT_TRUE(copied.ok()) << copied.errorText.toStdString();
    EXPECT_EQ(copied.path, documents.filePath(QStringLiteral("images/cookbook_1765800000123.jpg")));
    EXPECT_EQ(contents(copied.path), kPngBytes);
    // The source is the picker's; it stays for its owner to remove.
    EXPECT_TRUE(QFileInfo::exists(source));
}

TEST(CookbookCoverFiles, ATakenNameMovesToTheNextMillisecondAndNothingIsReplaced)
{
    TempDir documents;
    const QString source = documents.write(QStringLiteral("pick.jpg"), "new");
    const CookbookCoverFiles files(documents.path());
    ASSERT_TRUE(QDir().mkpath(files.imagesFolder()));
    const QString taken = documents.write(QStringLiteral("images/cookbook_5.jpg"), "old");
    // The name for 5 is taken, so the copy moves on to cookbook_6.jpg and the older file keeps its
    // content.
    const CoverCopyResult copied = files.copyInNow(source, 5);
    ASSERT_TRUE(copied.ok());
    EXPECT_EQ(QFileInfo(copied.path).fileName(), QStringLiteral("cookbook_6.jpg"));
    EXPECT_EQ(contents(taken), QByteArray("old"));
}

TEST(CookbookCoverFiles, FailuresComeBackAsTextsAndLeaveNoFile)
{
    TempDir documents;
    const CookbookCoverFiles files(documents.path());
    const CoverCopyResult missing = files.copyInNow(documents.filePath(QStringLiteral("gone.jpg")), 1);
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.errorText.isEmpty());

    const QString source = documents.write(QStringLiteral("pick.jpg"), "bytes");
    // A regular file now occupies the folder's path, so the folder cannot be created, and the
    // error text has to name that path.
    documents.write(QStringLiteral("images"), "a file where the folder goes");
    const CoverCopyResult blocked = files.copyInNow(source, 1);
    EXPECT_FALSE(blocked.ok());
    EXPECT_TRUE(blocked.errorText.contains(files.imagesFolder())) << blocked.errorText.toStdString();
}

TEST(CookbookCoverFiles, OpensWebAddressesAndRegularFilesInsideTheDocumentsFolderOnly)
{
    TempDir documents;
    TempDir elsewhere;
    const CookbookCoverFiles files(documents.path());
    const QString inside = documents.write(QStringLiteral("images/cookbook_1.jpg"), "x");
    const QString outside = elsewhere.write(QStringLiteral("cookbook_2.jpg"), "x");
    const QString link = documents.filePath(QStringLiteral("images/cookbook_3.jpg"));
    // The link's own path is inside the documents folder but its target is not, so comparing path
    // text alone would accept it.
    ASSERT_TRUE(QFile::link(outside, link));
    // A sibling folder whose name starts like the documents folder's.
    const QString sibling = documents.path() + QStringLiteral("_other/cookbook_4.jpg");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(sibling).absolutePath()));
    // Opening for writing creates the empty file. It has to exist, or the refusal could be put
    // down to a missing file and not to its location.
    static_cast<void>(QFile(sibling).open(QIODevice::WriteOnly));
    // Web addresses pass whatever the case of their scheme. Anything else must be an existing
    // regular file that is still inside the documents folder once links and ".." are resolved, so
    // the folder itself, a missing file, a relative path and an empty string are all refused.
    const std::pair<QString, bool> cases[] = {
        {inside, true},
        {QStringLiteral("https://covers.example/c.jpg"), true},
        {QStringLiteral("HTTP://covers.example/c.jpg"), true},
        {outside, false},
        {link, false},
        {sibling, false},
        {documents.filePath(QStringLiteral("images")), false},
        {documents.filePath(QStringLiteral("images/missing.jpg")), false},
        {documents.filePath(QStringLiteral("images/../../")) + QFileInfo(elsewhere.path()).fileName() + QStringLiteral("/cookbook_2.jpg"), false},
        {QStringLiteral("cookbooks/abc.jpg"), false},
        {QString(), false},
    };
    for (const auto& [path, allowed] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(files.mayOpen(path), allowed);
    }
    // This folder lies beside the temporary one, not in it, so it is removed by hand.
    QDir(documents.path() + QStringLiteral("_other")).removeRecursively();
}

} // namespace cookbook_cover_files_test

} // namespace quillmere
