// The one order in which every view of a recipe's picture picks its source and its stand-in.
#include <gtest/gtest.h>

#include "services/images/file_exists_cache.h"
#include "services/images/recipe_image_choice.h"
#include "support/temp_dir.h"

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_image_choice_test {

using Origin = RecipeImageChoice::Origin;
using Fallback = RecipeImageChoice::Fallback;

struct ChoiceCase {
    const char* name;
    const char* path; // "<dir>/" is replaced by the test folder
    // A null array means that no file is written, while an empty one that is not null writes a
    // file of zero bytes.
    QByteArray fileBytes; // written at the path when it names the folder
    const char* recipeId;
    // No title and an empty title are different cases: the first leads to the placeholder, the
    // second to a tile.
    std::optional<const char*> title;
    Origin origin;
    Fallback fallback;
};

class RecipeImageChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(RecipeImageChoiceTest, PicksTheSourceAndTheStandIn)
{
    const ChoiceCase& c = GetParam();
    TempDir dir;
    QString path = QString::fromUtf8(c.path);
    if (path.startsWith(u"<dir>/")) {
        // "<dir>/" is 6 characters long, so mid(6) leaves the file name.
        path = dir.filePath(path.mid(6));
        // isNull rather than isEmpty, or the zero byte file would never be written and its row
        // would test a missing file instead.
        if (!c.fileBytes.isNull())
            dir.write(path.section(u'/', -1), c.fileBytes);
    }
    RecipeImageSource source;
    source.imagePath = path;
    source.recipeId = QString::fromUtf8(c.recipeId);
    if (c.title)
        source.title = QString::fromUtf8(*c.title);
    FileExistsCache files;
    const RecipeImageChoice choice = chooseRecipeImage(source, files);
    EXPECT_EQ(choice.origin, c.origin);
    EXPECT_EQ(choice.fallback, c.fallback);
    EXPECT_EQ(choice.source, c.origin == Origin::none ? QString() : path);
}

// "ab12/photo.jpg" has two parts and is taken as a server key without a look at the disk.
// "C:\pics/x.jpg" also splits in two at its slash, but the drive letter sends it to the file test,
// where it is missing. The starter recipe gets its built-in picture although it has a title, so
// its id counts before the title.
INSTANTIATE_TEST_SUITE_P(RecipeImage, RecipeImageChoiceTest,
    ::testing::Values(
        ChoiceCase{"TwoPartsAreAServerKey", "ab12/photo.jpg", {}, "r1", "Soup", Origin::serverKey, Fallback::tile},
        ChoiceCase{"AnExistingFile", "<dir>/dish.jpg", QByteArray("jpeg bytes"), "r1", "Soup", Origin::file, Fallback::tile},
        ChoiceCase{"AZeroByteFileCountsAsMissing", "<dir>/empty.jpg", QByteArray(""), "r1", "Soup", Origin::none, Fallback::tile},
        ChoiceCase{"ThreePartsGoToTheFileTest", "a/b/c.jpg", {}, "r1", "Soup", Origin::none, Fallback::tile},
        ChoiceCase{"ADriveLetterGoesToTheFileTest", "C:\\pics/x.jpg", {}, "r1", std::nullopt, Origin::none, Fallback::placeholder},
        ChoiceCase{"AnHttpsAddressNeedsNoFile", "https://cdn.example/x.jpg", {}, "r1", "Soup", Origin::webAddress, Fallback::tile},
        ChoiceCase{"AStarterRecipeShowsItsOwnPicture", "", {}, "default_carbonara", "Carbonara", Origin::none, Fallback::builtIn},
        ChoiceCase{"AnEmptyTitleStillGivesATile", "", {}, "r1", "", Origin::none, Fallback::tile},
        ChoiceCase{"NoTitleGivesThePlaceholder", "", {}, "r1", std::nullopt, Origin::none, Fallback::placeholder}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// One cache serves all three calls. The file appears after the first call, but the remembered
// "missing" stands until the path is invalidated, so code that writes a picture must invalidate
// its path before choosing again.
TEST(RecipeImage, EachLocalPathIsLookedAtOnce)
{
    TempDir dir;
    RecipeImageSource source;
    source.imagePath = dir.filePath(QStringLiteral("later.jpg"));
    FileExistsCache files;
    EXPECT_EQ(chooseRecipeImage(source, files).origin, Origin::none);
    dir.write(QStringLiteral("later.jpg"), QByteArray("now it is there"));
    EXPECT_EQ(chooseRecipeImage(source, files).origin, Origin::none) << "the first answer is remembered";
    files.invalidate(source.imagePath);
    EXPECT_EQ(chooseRecipeImage(source, files).origin, Origin::file);
}

} // namespace recipe_image_choice_test
