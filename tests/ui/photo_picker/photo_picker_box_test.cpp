/*
 * Runs the photo box through its whole flow: the options sheet, the file dialog, the copy in the
 * picks folder, the preview and the signal that reports a path. The Editor helper joins the box to
 * the real file-open plugin through a registry and a picker client, while a driver object answers
 * the file dialog in the user's place. The flow continues over several turns of the event loop, so
 * tests wait for a condition before they check. Many look at the signal and the folder together,
 * since a copied file must either be reported or be removed.
 */
#include "ui/widgets/photo_picker/photo_picker_box.h"

#include "platform/image_picker_client.h"
#include "platform/plugin_registry.h"
#include "support/data_paths.h"
#include "support/file_dialog_driver.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/platform_plugins/file_dialog_plugin.h"
#include "ui/platform_plugins/simple_plugin.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/photo_picker/crop_action_button.h"
#include "ui/widgets/photo_picker/crop_frame_view.h"
#include "ui/widgets/photo_picker/image_action_button.h"
#include "ui/widgets/photo_picker/image_crop_dialog.h"
#include "ui/widgets/touch_row.h"
#include "ui/widgets/elided_label.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace quillmere;
using namespace quillmere::test;

namespace photo_picker_box_test {

QString pick(const char* name)
{
    return testDataDir() + QStringLiteral("/services/images/data/picks/") + QLatin1String(name);
}

// Passed as the second argument of setPhoto, the picture to fall back on when there is no photo.
const QString kBuiltIn = QStringLiteral("assets/images/recipe_placeholder_normal.png");

// A box in a themed window over the real file-open plugin; the picks folder is temporary.
class Editor {
public:
    explicit Editor(Brightness brightness = Brightness::light)
        : window(themedWindow({1000, 700}, brightness))
    {
        // Registered before the picker client is created, under the channel name for opening
        // files, so a request goes through the same handler as in the app.
        m_registry.add(std::make_unique<SimplePlugin>(QStringLiteral("FileOpenPlugin"), QStringLiteral("quillmere/file_open"),
            MethodChannel::AsyncHandler(handleFileDialog)));
        m_picker = std::make_unique<ImagePickerClient>(&m_registry, m_dir.filePath(QStringLiteral("picks")));
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(24, 24, 24, 24);
        // The box gets the picker and the clock from this helper and is then owned by the window's
        // widget tree.
        box = new PhotoPickerBox(*m_picker, m_clock, window.get());
        column->addWidget(box);
        // The stretch takes the spare height, so the box keeps its own height at the top.
        column->addStretch(1);
        QApplication::processEvents();
    }

    QStringList picks() const { return QDir(m_picker->picksFolder()).entryList(QDir::Files); }
    // Null when no preview is open. It is looked up afresh each time, because the dialog deletes
    // itself after it closes.
    ImageCropDialog* preview() const { return window->findChild<ImageCropDialog*>(); }
    // The dialog deletes itself later; a bare processEvents loop never runs that deletion. The
    // events posted before it (the awaiting flow's wake-up) go first, as in the app's loop.
    bool previewGone() const
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !preview();
    }
    bool waitForPreview() const
    {
        // All three conditions matter: the dialog appears only after the file dialog is answered,
        // and its picture is read after that.
        return waitUntil([&] { return preview() && preview()->isVisible() && preview()->frame()->isLoaded(); });
    }

    std::unique_ptr<QWidget> window;
    // Not owned here: the window deletes it, unless a test has deleted it earlier.
    PhotoPickerBox* box = nullptr;

private:
    TempDir m_dir;
    ManualClock m_clock{1'700'000'000'000};
    PluginRegistry m_registry;
    std::unique_ptr<ImagePickerClient> m_picker;
};

// A photo wins over the built-in picture, as the first case shows by passing both. The built-in
// picture appears only without a photo, and the invitation only without either.
TEST(PhotoPickerBox, ShowsThePhotoTheBuiltInPictureOrTheInvitation)
{
    struct Case {
        const char* what;
        QString photo;
        QString builtIn;
        PhotoPickerBox::Face face;
    } cases[] = {
        {"local photo", pick("quadrants_1200x900.jpg"), kBuiltIn, PhotoPickerBox::Face::photo},
        {"server key", QStringLiteral("recipes/abc123.jpg"), {}, PhotoPickerBox::Face::serverKey},
        {"built-in only", {}, kBuiltIn, PhotoPickerBox::Face::builtIn},
        {"nothing", {}, {}, PhotoPickerBox::Face::empty},
    };
    // One box goes through all the cases, so each face also has to clear away what the one before
    // it showed.
    Editor editor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.box->setPhoto(c.photo, c.builtIn);
        EXPECT_EQ(editor.box->face(), c.face);
        // There is nothing to edit or remove on an empty box, so both buttons go away together;
        // the height stays at 200 so the page around it does not jump.
        const bool buttons = c.face != PhotoPickerBox::Face::empty;
        EXPECT_EQ(editor.box->editButton()->isVisible(), buttons);
        EXPECT_EQ(editor.box->removeButton()->isVisible(), buttons);
        EXPECT_EQ(editor.box->height(), 200);
    }
    editor.box->setPhoto(pick("quadrants_1200x900.jpg"));
    // The file is decoded later than the call, so this needs a wait.
    EXPECT_TRUE(waitUntil([&] { return editor.box->hasDecodedPhoto(); }));
    // A server key is never read as a file.
    editor.box->setPhoto(QStringLiteral("recipes/abc123.jpg"));
    // Leaves time for a wrongly started read to finish; checking at once would pass even if one
    // were under way. The result also shows that the earlier photo was let go.
    settle();
    EXPECT_FALSE(editor.box->hasDecodedPhoto());
}

TEST(PhotoPickerBox, TheRemoveButtonReportsNone)
{
    Editor editor;
    editor.box->setPhoto(pick("quadrants_1200x900.jpg"), kBuiltIn);
    // Attached after setPhoto, so only the removal is counted.
    QSignalSpy changed(editor.box, &PhotoPickerBox::photoChanged);
    editor.box->removeButton()->click();
    ASSERT_EQ(changed.size(), 1);
    // Null rather than merely empty: a null string is how the signal says that there is no photo.
    EXPECT_TRUE(changed.at(0).at(0).toString().isNull());
}

TEST(PhotoPickerBox, AClickOrTheEditButtonOffersTheGalleryOnly)
{
    Editor editor;
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"click on the box", [&] { QTest::mouseClick(editor.box, Qt::LeftButton, {}, {40, 100}); }},
        {"edit button", [&] {
             // The edit button is hidden on an empty box, so a photo has to be set before it can
             // be used.
             editor.box->setPhoto(pick("quadrants_1200x900.jpg"));
             editor.box->editButton()->click();
         }},
    };
    for (const auto& [what, open] : ways) {
        SCOPED_TRACE(what);
        open();
        auto* sheet = editor.window->findChild<AdaptiveSheet*>();
        ASSERT_NE(sheet, nullptr);
        const QList<TouchRow*> rows = sheet->findChildren<TouchRow*>();
        // Exactly one row shows that no other source, such as a camera, is offered.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.front()->titleLabel()->text(), QStringLiteral("Choose from gallery"));
        sheet->finish();
        // Deleted at once, because in the next round findChild could return this old sheet instead
        // of the new one.
        delete sheet;
    }
}

TEST(PhotoPickerBox, ChoosingFromTheGalleryPicksPreviewsAndReportsThePath)
{
    Editor editor;
    QSignalSpy changed(editor.box, &PhotoPickerBox::photoChanged);
    // Set up before the options open, so it is ready when the file dialog appears.
    FileDialogDriver user(pick("quadrants_rotated_exif6.jpg"));
    editor.box->openOptions();
    auto* sheet = editor.window->findChild<AdaptiveSheet*>();
    ASSERT_NE(sheet, nullptr);
    sheet->findChild<TouchRow*>()->click();
    ASSERT_TRUE(editor.waitForPreview());
    EXPECT_TRUE(user.answered());
    ASSERT_EQ(editor.picks().size(), 1);
    editor.preview()->usePhotoButton()->click();
    ASSERT_TRUE(waitUntil([&] { return changed.size() == 1; }));
    const QString path = changed.at(0).at(0).toString();
    // Untouched: the picked copy itself, upright and in the picks folder.
    EXPECT_EQ(QFileInfo(path).fileName(), editor.picks().value(0));
    // The sample is stored turned, with EXIF orientation 6. QImage does not apply that tag by
    // itself, so 900 by 1200 shows that the copy's pixels were turned.
    EXPECT_EQ(QImage(path).size(), QSize(900, 1200));
}

TEST(PhotoPickerBox, ACropReplacesThePickedCopy)
{
    Editor editor;
    QSignalSpy changed(editor.box, &PhotoPickerBox::photoChanged);
    FileDialogDriver user(pick("quadrants_1200x900.jpg"));
    editor.box->pickFromGallery();
    ASSERT_TRUE(editor.waitForPreview());
    CropFrameView* frame = editor.preview()->frame();
    // Any real move is enough to make the dialog write a cut instead of returning the picked copy.
    frame->zoomAt(QRectF(frame->rect()).center(), 2);
    editor.preview()->usePhotoButton()->click();
    ASSERT_TRUE(waitUntil([&] { return changed.size() == 1; }));
    const QString path = changed.at(0).at(0).toString();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QLatin1String("crop_")));
    // The picked copy was nobody's once the crop replaced it.
    EXPECT_EQ(editor.picks(), QStringList{QFileInfo(path).fileName()});
}

TEST(PhotoPickerBox, CancellingAnywhereChangesNothingAndLeavesNoFile)
{
    // Each entry says how the user leaves. The first does nothing, because there the cancelling is
    // done by the driver, which gets an empty path below.
    const std::pair<const char*, std::function<void(Editor&)>> ways[] = {
        {"gallery cancelled", [](Editor&) {}},
        {"retake", [](Editor& e) {
             ASSERT_TRUE(e.waitForPreview());
             e.preview()->retakeButton()->click();
         }},
        {"preview closed", [](Editor& e) {
             ASSERT_TRUE(e.waitForPreview());
             QTest::keyClick(e.preview(), Qt::Key_Escape);
         }},
    };
    for (const auto& [what, leave] : ways) {
        SCOPED_TRACE(what);
        Editor editor;
        // Set beforehand so that "unchanged" can be told from "emptied". The path is only
        // compared, so the file need not exist.
        editor.box->setPhoto(QStringLiteral("/photos/kept.jpg"));
        QSignalSpy changed(editor.box, &PhotoPickerBox::photoChanged);
        // The string_view compares the text; two plain char pointers would compare addresses.
        FileDialogDriver user(std::string_view(what) == "gallery cancelled" ? QString() : pick("quadrants_1200x900.jpg"));
        editor.box->pickFromGallery();
        leave(editor);
        // Both conditions are needed: before the file dialog is answered there is no preview
        // either, so the second alone could be true at the very start.
        ASSERT_TRUE(waitUntil([&] { return user.answered() && editor.previewGone(); }));
        // Lets a late signal or file removal come through before the final checks.
        settle();
        EXPECT_EQ(changed.size(), 0);
        EXPECT_EQ(editor.box->photoPath(), QStringLiteral("/photos/kept.jpg"));
        EXPECT_TRUE(editor.picks().isEmpty()) << editor.picks().join(u',').toStdString();
    }
}

TEST(PhotoPickerBox, AResultAfterTheBoxIsGoneIsDropped)
{
    Editor editor;
    bool reported = false;
    // The window is the receiver, so the handler does not depend on the box that is about to be
    // deleted.
    QObject::connect(editor.box, &PhotoPickerBox::photoChanged, editor.window.get(), [&] { reported = true; });
    FileDialogDriver user(pick("quadrants_1200x900.jpg"));
    editor.box->pickFromGallery();
    ASSERT_TRUE(editor.waitForPreview());
    // The box goes while its flow is still waiting for the preview. The preview belongs to the
    // window and stays open, so the flow has to notice on resuming that the box is gone.
    delete editor.box;
    ASSERT_NE(editor.preview(), nullptr);
    editor.preview()->usePhotoButton()->click();
    ASSERT_TRUE(waitUntil([&] { return editor.previewGone(); }));
    settle();
    EXPECT_FALSE(reported);
    // With nobody left to report to, the picked copy has to be removed by the flow itself,
    // although the user accepted the photo.
    EXPECT_TRUE(editor.picks().isEmpty()) << editor.picks().join(u',').toStdString();
}

TEST(PhotoPickerBox, AFileThatIsNoPictureIsToldInAToast)
{
    Editor editor;
    QSignalSpy changed(editor.box, &PhotoPickerBox::photoChanged);
    FileDialogDriver user(pick("not_a_picture.jpg"));
    editor.box->pickFromGallery();
    // The toast is the only visible outcome here, so it is what the test waits for; the checks
    // below show that no preview opened, no path was reported and the copy was removed.
    ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() != nullptr; }));
    EXPECT_TRUE(AppSnackbar::current()->message().contains(QLatin1String("not a picture the app can open")));
    EXPECT_EQ(editor.preview(), nullptr);
    EXPECT_EQ(changed.size(), 0);
    EXPECT_TRUE(editor.picks().isEmpty()) << editor.picks().join(u',').toStdString();
    // The current toast is shared by the whole process, so it is cleared before the next test
    // looks for one.
    AppSnackbar::dismiss();
}

TEST(PhotoPickerBox, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light");
        Editor editor(brightness);
        // Just roomy enough for the box: 200 plus the margins of 24 above and below makes 248 of
        // the 300 pixels.
        editor.window->resize(640, 300);
        // Handles pending events and then saves under state and theme, for example
        // photo_box_empty_light.
        const auto shot = [&](const char* state) {
            QApplication::processEvents();
            EXPECT_FALSE(saveScreenshot(editor.window.get(), QStringLiteral("photo_box_%1_%2").arg(QLatin1String(state), theme)).isEmpty());
        };
        shot("empty");
        editor.box->setPhoto({}, kBuiltIn);
        shot("default");
        editor.box->setPhoto(pick("quadrants_1200x900.jpg"));
        // Without this wait the picture could be taken before the photo has been decoded.
        ASSERT_TRUE(waitUntil([&] { return editor.box->hasDecodedPhoto(); }));
        shot("photo");
        editor.box->setPhoto(QStringLiteral("recipes/abc123.jpg"));
        shot("server_key");
        editor.box->openOptions();
        // Runs the event loop for 50 ms so the sheet can appear. It comes last because the open
        // sheet would be in the way of the other states.
        QTest::qWait(50);
        shot("options");
    }
}

} // namespace photo_picker_box_test
