/*
 * Checks how JSON that is pasted or picked as a file is sorted into a kind, a list of recipes and
 * an error text. One table feeds the same data through both entry points and expects equal
 * results. Two further tests cover what only a picked path can meet: a folder, and a file too
 * large to read.
 */
#include "services/import/files/json_import_reader.h"

#include "services/import/files/picked_file.h"

#include "support/param_name.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace quillmere;
using namespace quillmere::test;

namespace json_import_reader_test {

using Kind = JsonImportRead::Kind;

struct JsonCase {
    const char* name;
    QByteArray data;
    Kind kind;
    qsizetype recipes;
    const char* reasonStart; // null: no reason given; "": any reason
};

class JsonImportReads : public ::testing::TestWithParam<JsonCase> {};

// Pasted and picked data take the same readers: each case runs both ways.
TEST_P(JsonImportReads, TellAnOwnBackupFromOtherJsonPastedOrPicked)
{
    const TempDir dir;
    const QString path = dir.write(QStringLiteral("data.json"), GetParam().data);
    const JsonImportRead reads[] = {JsonImportReader::readPasted(QString::fromUtf8(GetParam().data)),
        JsonImportReader::readPickedFile(path)};
    for (const JsonImportRead& read : reads) {
        SCOPED_TRACE(&read == &reads[0] ? "pasted" : "picked");
        EXPECT_EQ(read.kind, GetParam().kind);
        EXPECT_EQ(read.recipes.size(), GetParam().recipes);
        // An error text has to be there exactly when the case gives a reason, so noBackupRecipes
        // must come without one.
        EXPECT_EQ(read.error.isEmpty(), GetParam().reasonStart == nullptr) << read.error.toStdString();
        if (GetParam().reasonStart)
            EXPECT_TRUE(read.error.startsWith(QString::fromUtf8(GetParam().reasonStart))) << read.error.toStdString();
    }
}

// A version key alone leaves the data to the general reading, which finds the stew. Finding
// nothing there still gives Kind::recipes with an empty list, while an empty backup has a kind of
// its own. In the refused backup the first recipe is sound, yet it is not kept; the error counts
// from 1, so the numeric title is in "Recipe 2".
INSTANTIATE_TEST_SUITE_P(Table, JsonImportReads, ::testing::Values(
    JsonCase{"BackupOfTwoCookbooks",
        R"({"version": 1, "cookbooks": [{"recipes": [{"title": "A"}]}, {"recipes": [{"title": "B"}]}]})",
        Kind::recipes, 2, nullptr},
    JsonCase{"BackupWithAWrongKindIsRefusedWhole",
        R"({"version": 1, "cookbook": {}, "recipes": [{"title": "A"}, {"title": 7}]})", Kind::failed, 0,
        "Recipe 2: "},
    JsonCase{"BackupWithoutRecipes", R"({"version": 1, "cookbooks": []})", Kind::noBackupRecipes, 0, nullptr},
    JsonCase{"VersionAloneIsNoBackup", R"({"version": 1, "title": "Stew", "ingredients": ["1 onion"]})",
        Kind::recipes, 1, nullptr},
    JsonCase{"OtherJsonWithoutARecipe", "[1, 2]", Kind::recipes, 0, nullptr},
    JsonCase{"NotJson", "Lentil Soup\n1 cup lentils\n", Kind::invalidJson, 0, ""}),
    ParamName());

TEST(JsonImportReader, ARefusedPickIsAFailureWithTheReadersReason)
{
    const TempDir dir;
    const JsonImportRead read = JsonImportReader::readPickedFile(dir.path());
    EXPECT_EQ(read.kind, Kind::failed);
    EXPECT_TRUE(read.error.endsWith(QStringLiteral("is a folder, not a file"))) << read.error.toStdString();
}

// A backup holds its pictures, so it may be far larger than any text or web page the import
// reads; only a file past the JSON cap is refused, before anything of it is read.
TEST(JsonImportReader, APickedBackupLargerThanAWebPageIsReadAndOnePastTheCapIsRefused)
{
    const TempDir dir;
    // Half as much again as the text cap: a cap of 10 would give 15 bytes. kJsonCap has to stay
    // above this plus the JSON around it, or the read below is refused.
    const QByteArray picture((PickedFile::kTextCap * 3) / 2, 'A');
    const QString large = dir.write(QStringLiteral("backup.json"),
        R"({"version": 1, "cookbooks": [{"recipes": [{"title": "Bread", "imageBase64": ")" + picture + R"("}]}]})");
    const JsonImportRead read = JsonImportReader::readPickedFile(large);
    ASSERT_EQ(read.kind, Kind::recipes) << read.error.toStdString();
    ASSERT_EQ(read.recipes.size(), 1);
    EXPECT_EQ(read.recipes.first().title, QStringLiteral("Bread"));

    const QString tooLarge = dir.write(QStringLiteral("huge.json"), "[");
    QFile huge(tooLarge);
    // Growing the file on disk avoids building its content in memory. The result is no valid JSON,
    // so Kind::failed instead of invalidJson shows that size was judged before content.
    ASSERT_TRUE(huge.resize(PickedFile::kJsonCap + 1));
    const JsonImportRead refused = JsonImportReader::readPickedFile(tooLarge);
    EXPECT_EQ(refused.kind, Kind::failed);
    EXPECT_FALSE(refused.error.isEmpty());
}

} // namespace json_import_reader_test
