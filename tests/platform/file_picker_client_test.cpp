/*
 * Drives the file picker client from request to result through a real plugin registry and file
 * dialog handler. A request passes from the client over the plugin's channel to the dialog, where
 * a driver stands in for the user and either chooses a path or cancels. The tests then check two
 * sides: what the dialog offered, as the driver saw it, and the status, paths and error text that
 * came back. In each of the dialog tests the driver is created before the pick is awaited.
 */
#include "platform/file_picker_client.h"

#include "platform/plugin_registry.h"
#include "support/await_task.h"
#include "support/file_dialog_driver.h"
#include "support/temp_dir.h"
#include "ui/platform_plugins/file_dialog_plugin.h"
#include "ui/platform_plugins/simple_plugin.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

using namespace quillmere;
using namespace quillmere::test;

namespace file_picker_client_test {

// Leaves all other fields at their defaults, so a test sets only what it is about.
FilePickRequest request(QStringList extensions)
{
    FilePickRequest out;
    out.extensions = std::move(extensions);
    return out;
}

// The registry as the host fills it, with the real file-open plugin.
struct Dialogs {
    PluginRegistry registry;
    // Starts without a registry and is replaced in the constructor once the plugin has been added.
    // The client points to the registry beside it, so a Dialogs object must stay where it was
    // built.
    FilePickerClient client{nullptr};

    Dialogs()
    {
        registry.add(std::make_unique<SimplePlugin>(QStringLiteral("FileOpenPlugin"), QStringLiteral("quillmere/file_open"),
            MethodChannel::AsyncHandler(handleFileDialog)));
        client = FilePickerClient(&registry);
    }
};

TEST(FilePickerClient, PicksOneFileOfferingOnlyTheAskedKinds)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("answer.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{}");
    file.close();
    Dialogs dialogs;
    // Must exist before the pick starts, because the await below ends only when somebody has
    // answered the dialog.
    FileDialogDriver user(path);
    // Kinds may come with or without a leading dot: "json" and ".txt" become *.json and *.txt.
    const FilePickResult result = await(dialogs.client.pickFiles(request({QStringLiteral("json"), QStringLiteral(".txt")})));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(user.nameFilters(), (QStringList{QStringLiteral("(*.json *.txt)"), QStringLiteral("All files (*)")}));
    ASSERT_EQ(result.status, FilePickStatus::picked) << result.errorText.toStdString();
    EXPECT_EQ(result.paths, QStringList{path});
}

// Qt's own dialog, where the desktop has no chooser, opened at 657x452 with its columns cut;
// the kinds came without a name, and a kind could carry text that ends the pattern list.
TEST(FilePickerClient, TheDialogNamesTheKindsOffersEveryFileAndHasRoom)
{
    Dialogs dialogs;
    FileDialogDriver user({});
    // Two of the four kinds carry characters that mean something in a filter string: a closing
    // bracket and a semicolon. They are left out whole, not escaped, so only *.json and *.txt
    // remain under the given name.
    FilePickRequest asked = request({QStringLiteral("json"), QStringLiteral("x) (*"), QStringLiteral("t;xt"), QStringLiteral(".txt")});
    asked.filterName = QStringLiteral("JSON and text files");
    const FilePickResult result = await(dialogs.client.pickFiles(asked));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(result.status, FilePickStatus::cancelled);
    EXPECT_EQ(user.nameFilters(),
        (QStringList{QStringLiteral("JSON and text files (*.json *.txt)"), QStringLiteral("All files (*)")}));
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The dialog has to be larger than 657 by 452 in both directions, yet still fit the available
    // area of the primary screen.
    EXPECT_GT(user.size().width(), 657);
    EXPECT_GT(user.size().height(), 452);
    EXPECT_LE(user.size().width(), room.width());
    EXPECT_LE(user.size().height(), room.height());
}

TEST(FilePickerClient, WithoutKindsEveryFileIsOffered)
{
    Dialogs dialogs;
    FileDialogDriver user({});
    // With no kinds there is no pattern list to build, so the catch-all entry stands alone instead
    // of following an empty "()" filter.
    const FilePickResult result = await(dialogs.client.pickFiles(request({})));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(result.status, FilePickStatus::cancelled);
    EXPECT_EQ(user.nameFilters(), QStringList{QStringLiteral("All files (*)")});
}

TEST(FilePickerClient, ACancelledDialogIsNoPickAndNoError)
{
    Dialogs dialogs;
    FileDialogDriver user({});
    const FilePickResult result = await(dialogs.client.pickFiles(request({QStringLiteral("json")})));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(result.status, FilePickStatus::cancelled);
    // Callers tell a cancel from a failure by the status; neither a path nor an error text comes
    // with it.
    EXPECT_TRUE(result.paths.isEmpty());
    EXPECT_TRUE(result.errorText.isEmpty());
}

TEST(FilePickerClient, WithoutTheFileOpenPluginItIsUnavailable)
{
    PluginRegistry empty;
    // A missing registry and one without the plugin must give the same answer. The casts give both
    // list elements one type, without which the list could not be deduced.
    for (const PluginRegistry* registry : {static_cast<const PluginRegistry*>(nullptr), static_cast<const PluginRegistry*>(&empty)}) {
        // The temporary client lives until the end of the full expression, so it outlasts the task
        // being awaited.
        const FilePickResult result = await(FilePickerClient(registry).pickFiles(request({})));
        EXPECT_EQ(result.status, FilePickStatus::unavailable);
        EXPECT_EQ(result.errorText, u"This desktop offers no file dialog.");
    }
}

} // namespace file_picker_client_test
