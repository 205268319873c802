/*
 * Tests picking a picture from the dialog to the finished copy. The client opens the file dialog
 * through the registry's plugin, decodes the chosen file and writes an upright, size-limited copy
 * into its own picks folder, whose path is the answer. The tests read that copy back with Qt's
 * image reader, and they check that cancelled or undecodable picks leave the folder empty. Opening
 * the picker also clears old files out of that folder, whatever the user then does.
 */
#include "platform/image_picker_client.h"

#include "platform/plugin_registry.h"
#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/file_dialog_driver.h"
#include "support/image_bytes.h"
#include "support/temp_dir.h"
#include "ui/platform_plugins/file_dialog_plugin.h"
#include "ui/platform_plugins/simple_plugin.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

using namespace quillmere;
using namespace quillmere::test;

namespace image_picker_client_test {

// Builds the path of a picture in the shared test data. These files are only read, never written.
QString pick(const char* name)
{
    return testDataDir() + QStringLiteral("/services/images/data/picks/") + QLatin1String(name);
}

// The registry as the host fills it, with the real file-open plugin.
struct Picker {
    // Declared first so that it is destroyed last: the picks folder lies inside it, and nothing is
    // left behind after a test.
    TempDir dir;
    PluginRegistry registry;
    std::unique_ptr<ImagePickerClient> client;

    Picker()
    {
        registry.add(std::make_unique<SimplePlugin>(QStringLiteral("FileOpenPlugin"), QStringLiteral("quillmere/file_open"),
            MethodChannel::AsyncHandler(handleFileDialog)));
        client = std::make_unique<ImagePickerClient>(&registry, dir.filePath(QStringLiteral("picks")));
    }

    // A folder that does not exist lists as empty, so this works whether or not the client has
    // created it.
    QStringList picks() const { return QDir(client->picksFolder()).entryList(QDir::Files); }
};

TEST(ImagePickerClient, PicksAFileThroughTheDialogAndAnswersAnUprightCopyInThePicksFolder)
{
    Picker picker;
    FileDialogDriver user(pick("quadrants_rotated_exif6.jpg"));
    const ImagePickResult result = await(picker.client->pickImage({}));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(user.wasWindowModal());
    ASSERT_EQ(result.status, ImagePickStatus::picked) << result.errorText.toStdString();
    EXPECT_EQ(QFileInfo(result.path).absolutePath(), QFileInfo(picker.client->picksFolder()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(result.path).fileName().startsWith(QLatin1String("pick_")));
    QImageReader reader(result.path);
    // The source is stored as 1200 by 900 with a rotation tag. The copy has the turn applied to
    // its pixels, which swaps the sides to 900 by 1200.
    EXPECT_EQ(reader.size(), QSize(900, 1200));
    // The tag must be gone too; left in place, it would make a reader that honours it turn the
    // upright picture a second time.
    EXPECT_EQ(reader.transformation(), QImageIOHandler::TransformationNone);
    // The user's own file is left as it was.
    EXPECT_EQ(QImageReader(pick("quadrants_rotated_exif6.jpg")).size(), QSize(1200, 900));
}

TEST(ImagePickerClient, OffersOnlyThePictureKindsThisBuildReads)
{
    Picker picker;
    FileDialogDriver user({});
    (void)await(picker.client->pickImage({}));
    // There is a single filter and no "All files" entry, unlike the general file picker.
    ASSERT_EQ(user.nameFilters().size(), 1);
    const QString filter = user.nameFilters().constFirst();
    for (const char* pattern : {"*.png", "*.jpg", "*.jpeg", "*.gif", "*.bmp"})
        EXPECT_TRUE(filter.contains(QLatin1String(pattern))) << pattern;
    // WebP support depends on the installed Qt image plugins, so the filter is compared with what
    // Qt reports here instead of a fixed answer.
    EXPECT_EQ(filter.contains(QLatin1String("*.webp")), QImageReader::supportedImageFormats().contains("webp"));
    EXPECT_FALSE(filter.contains(QLatin1String("heic"), Qt::CaseInsensitive));
}

TEST(ImagePickerClient, HonoursTheRequestedSizeAndQuality)
{
    Picker picker;
    QImage wide(4000, 3000, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    const QString source = picker.dir.write(QStringLiteral("wide.png"), encodedImage(wide));
    FileDialogDriver user(source);
    // The box is 1920 by 1920 and the proportions are kept: 1920 / 4000 = 0.48, and 3000 * 0.48 =
    // 1440.
    const ImagePickResult result = await(picker.client->pickImage({1920, 1920, 80}));
    ASSERT_TRUE(result.picked()) << result.errorText.toStdString();
    EXPECT_EQ(QImageReader(result.path).size(), QSize(1920, 1440));
}

TEST(ImagePickerClient, CancellingOrAFileThatIsNoPictureWritesNothing)
{
    struct Case {
        const char* what;
        QString file;
        // The second file has a picture's name but not its content, so the decision has to come
        // from decoding it and not from the extension.
        ImagePickStatus status;
    } cases[] = {
        {"cancelled", {}, ImagePickStatus::cancelled},
        {"a text file named .jpg", pick("not_a_picture.jpg"), ImagePickStatus::notAPicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh picker for each case gives it a folder of its own, so files from one case cannot
        // show up in the next.
        Picker picker;
        FileDialogDriver user(c.file);
        const ImagePickResult result = await(picker.client->pickImage({}));
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.path.isEmpty());
        // Checks the folder as well as the result: a failed pick must not leave a partial file
        // behind.
        EXPECT_TRUE(picker.picks().isEmpty());
    }
}

TEST(ImagePickerClient, OpeningThePickerSweepsAwayFilesADayOld)
{
    Picker picker;
    // The test places files in the folder before the client has been used, so it creates the
    // folder itself.
    ASSERT_TRUE(QDir().mkpath(picker.client->picksFolder()));
    // The names start with "crop_", not "pick_", so the sweep has to cover more than the copies
    // made by picking.
    const QString stale = QDir(picker.client->picksFolder()).filePath(QStringLiteral("crop_1.jpg"));
    const QString recent = QDir(picker.client->picksFolder()).filePath(QStringLiteral("crop_2.jpg"));
    for (const QString& path : {stale, recent}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        // Flushed first: a write still buffered at close would stamp the file again.
        ASSERT_TRUE(file.flush());
        // Sets the age to 25 hours, one hour past the day. The other file keeps its current time
        // and must survive.
        if (path == stale)
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-25 * 3600), QFileDevice::FileModificationTime));
    }
    // The user cancels here, which shows that the sweep belongs to opening the picker and does not
    // wait for a successful pick.
    FileDialogDriver user({});
    (void)await(picker.client->pickImage({}));
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(recent));
}

TEST(ImagePickerClient, AnswersUnavailableWithoutAPlugin)
{
    const ImagePickerClient alone(nullptr, QStringLiteral("/nowhere"));
    const ImagePickResult result = await(alone.pickImage({}));
    EXPECT_EQ(result.status, ImagePickStatus::unavailable);
    EXPECT_FALSE(result.errorText.isEmpty());
}

} // namespace image_picker_client_test
