/*
 * Checks a cache that remembers for each path whether a usable file is there, and keeps that
 * answer, yes or no, until the path is invalidated.
 */
#include <gtest/gtest.h>

#include "services/images/file_exists_cache.h"
#include "support/temp_dir.h"

#include <QFile>

using namespace quillmere;
using namespace quillmere::test;

namespace file_exists_cache_test {

TEST(FileExistsCache, KeepsItsAnswerUntilThePathIsInvalidated)
{
    TempDir dir;
    FileExistsCache cache;
    const QString path = dir.filePath("cover.jpg");
    EXPECT_FALSE(cache.exists(path));
    dir.write("cover.jpg", "jpeg bytes");
    EXPECT_FALSE(cache.exists(path)) << "a file created later is not seen before invalidate";
    cache.invalidate(path);
    EXPECT_TRUE(cache.exists(path));
    ASSERT_TRUE(QFile::remove(path));
    // The file is gone, but the remembered yes still answers, so code that removes a file has to
    // invalidate its path.
    EXPECT_TRUE(cache.exists(path));
    cache.invalidate(path);
    EXPECT_FALSE(cache.exists(path));
}

TEST(FileExistsCache, CountsAnEmptyFileOrAFolderAsMissing)
{
    TempDir dir;
    FileExistsCache cache;
    // Being there is not enough: a picture file must hold at least some bytes.
    EXPECT_FALSE(cache.exists(dir.write("empty.jpg", {})));
    EXPECT_FALSE(cache.exists(dir.path()));
    EXPECT_FALSE(cache.exists({}));
    EXPECT_FALSE(localFileExists(dir.filePath("missing.jpg")));
}

TEST(FileExistsCache, TakesWebLinksAsPresentWithoutLookingAtTheDisk)
{
    FileExistsCache cache;
    EXPECT_TRUE(cache.exists("https://cdn.example.com/a.jpg"));
    EXPECT_TRUE(cache.exists("http://cdn.example.com/a.jpg"));
    // Only http and https links skip the disk; another scheme does not count as present.
    EXPECT_FALSE(cache.exists("ftp://cdn.example.com/a.jpg"));
}

} // namespace file_exists_cache_test
