/*
 * Checks the helpers that deal with picture paths and names: telling a server path from local
 * paths and links, encoding it for a URL, choosing a content type, vetting a download name and
 * finding a free file name. They are plain functions; only the last test needs a real folder,
 * because its helper depends on which files are there.
 */
#include <gtest/gtest.h>

#include "services/images/image_paths.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

using namespace quillmere;
using namespace quillmere::test;

namespace image_paths_test {

struct PathCase {
    const char* name;
    const char* path;
    bool serverPath;
    const char* safe; // nullptr: refused
};

class ServerPathRules : public ::testing::TestWithParam<PathCase> {};

TEST_P(ServerPathRules, TellServerPathsFromLocalPathsAndLinksAndRefuseUnsafeOnes)
{
    const PathCase& c = GetParam();
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(isServerPath(path), c.serverPath);
    // Asked apart from isServerPath, as the two can differ: "folder/" has the shape of a server
    // path but gives nothing for a URL.
    const std::optional<QString> safe = safeImagePathForUrl(path);
    if (c.safe)
        EXPECT_EQ(safe.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.safe));
    else
        EXPECT_FALSE(safe.has_value()) << safe->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerPathRules, ::testing::Values(
    PathCase{"FolderAndKey", "user_42/3f9a.jpg", true, "user_42/3f9a.jpg"},
    PathCase{"PartsAreComponentEncoded", "my folder/a?b#c.jpg", true, "my%20folder/a%3Fb%23c.jpg"},
    PathCase{"AbsolutePath", "/home/ann/pictures/a.jpg", false, nullptr},
    PathCase{"LeadingSlashTwoParts", "/a.jpg", false, nullptr},
    PathCase{"DriveLetterWithBackslashes", "C:\\Users\\ann/a.jpg", false, nullptr},
    PathCase{"HttpsLink", "https://cdn.example.com/a.jpg", false, nullptr},
    PathCase{"ThreeParts", "a/b/c.jpg", false, nullptr},
    PathCase{"NoSlash", "a.jpg", false, nullptr},
    PathCase{"Empty", "", false, nullptr},
    PathCase{"EmptySecondPart", "folder/", true, nullptr},
    PathCase{"EmptyFirstPart", "x/", true, nullptr},
    PathCase{"DotDotInKey", "folder/..", true, nullptr},
    PathCase{"DotDotInFolder", "../key", true, nullptr}),
    ParamName());

TEST(ImageContentType, FollowsTheExtensionInAnyCaseAndFallsBackToJpeg)
{
    // In the last row the dot belongs to a folder, so it does not make an extension.
    const QList<std::pair<QString, QString>> cases = {
        {"/p/a.PNG", "image/png"}, {"/p/a.webp", "image/webp"}, {"/p/a.gif", "image/gif"},
        {"/p/a.HEIC", "image/heic"}, {"/p/a.heif", "image/heic"}, {"/p/a.jpeg", "image/jpeg"},
        {"/p/noextension", "image/jpeg"}, {"/p.png/noextension", "image/jpeg"}};
    for (const auto& [path, type] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(contentTypeFromPath(path), type);
    }
}

TEST(DownloadFileName, OnlyABareNameIsSafe)
{
    // Two dots in a row are refused anywhere in the name, as in x..y.png; single dots, as in
    // a.b.png, pass.
    for (const char* bad : {"", ".", "..", "a/b.jpg", "..jpg", "a\\b.jpg", "/etc/passwd", "x..y.png"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(isSafeDownloadFileName(QString::fromUtf8(bad)));
    }
    for (const char* good : {"pub_12.jpg", "a.b.png", "picture"}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(isSafeDownloadFileName(QString::fromUtf8(good)));
    }
}

TEST(UniqueFilePath, NeverNamesAFileThatIsAlreadyThere)
{
    TempDir dir;
    EXPECT_EQ(uniqueFilePath(dir.path(), "a.jpg"), dir.filePath("a.jpg"));
    dir.write("a.jpg", "x");
    // With a.jpg and a-1.jpg both taken, the count goes on to 2. The number stands before the
    // extension, or at the end of a name that has none.
    dir.write("a-1.jpg", "x");
    EXPECT_EQ(uniqueFilePath(dir.path(), "a.jpg"), dir.filePath("a-2.jpg"));
    dir.write("plain", "x");
    EXPECT_EQ(uniqueFilePath(dir.path(), "plain"), dir.filePath("plain-1"));
}

} // namespace image_paths_test
