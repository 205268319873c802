/*
 * Opens the crop preview on sample pictures, moves the picture with zoom, wheel and drag, leaves
 * it in different ways and checks what the awaited task returns. The outcome is the picked path
 * when there is nothing to cut, a new JPEG in the picks folder when there is, or none when the
 * user backs out. The Preview helper starts the dialog in its constructor and holds the running
 * task; a test acts on the dialog and then takes the result once. The clock is set by hand, which
 * makes the name of a written file predictable, and the cut pixels are compared with Pillow's when
 * that is installed.
 */
#include "ui/widgets/photo_picker/image_crop_dialog.h"

#include "support/await_task.h"
#include "support/data_paths.h"
#include "support/image_bytes.h"
#include "support/pillow_oracle.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/widgets/photo_picker/crop_action_button.h"
#include "ui/widgets/photo_picker/crop_frame_view.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QThreadPool>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include <functional>

using namespace quillmere;
using namespace quillmere::test;

namespace image_crop_dialog_test {

// The colours expected in the sample pictures' quadrants: red top left, green top right, blue
// bottom left and yellow bottom right. A cut that is shifted or mirrored puts the wrong colour in
// a corner.
const QColor kRed(220, 40, 40);
const QColor kGreen(40, 180, 60);
const QColor kBlue(40, 70, 220);
const QColor kYellow(240, 200, 30);

QString pick(const char* name)
{
    return testDataDir() + QStringLiteral("/services/images/data/picks/") + QLatin1String(name);
}

// One preview over a themed window, the picks folder in a temporary folder.
class Preview {
public:
    // Members are initialised in the order they are declared, not as listed here. The task uses
    // the folder, the clock and the window, so it has to stay the last member; that also makes it
    // the first to be destroyed.
    explicit Preview(const QString& path, Brightness brightness = Brightness::light)
        : m_window(themedWindow({1000, 700}, brightness))
        , m_path(path)
        , m_task(showImagePreviewDialog(m_window.get(), path, m_dir.filePath(QStringLiteral("picks")), m_clock))
    {
        // The dialog is already a child of the window when the call above returns, so it can be
        // found without running events. The pointer is null if none was opened.
        dialog = m_window->findChild<ImageCropDialog*>();
    }

    // Until the picture has been read (or found unreadable).
    bool waitForPicture()
    {
        return waitUntil([&] { return dialog->frame()->hasImage(); });
    }
    // Moves the task out, so it can be called only once per preview. It waits until the dialog has
    // been answered, so the test must click a way out first.
    std::optional<QString> result() { return await(std::move(m_task)); }
    // A folder that was never created also gives an empty list, so "no file written" needs no
    // special case.
    QStringList picks() const { return QDir(m_dir.filePath(QStringLiteral("picks"))).entryList(QDir::Files); }
    QWidget* window() const { return m_window.get(); }
    // In the frame's own coordinates, which is what zoomAt expects.
    QPointF frameCentre() const { return QRectF(dialog->frame()->rect()).center(); }

    ImageCropDialog* dialog = nullptr;

private:
    TempDir m_dir;
    ManualClock m_clock{1'700'000'000'000};
    std::unique_ptr<QWidget> m_window;
    QString m_path;
    QCoro::Task<std::optional<QString>> m_task;
};

// Each channel is compared on its own, since averaging and JPEG compression shift colours a
// little. With the default of 14, a red of 220 accepts 206 to 234.
void expectNear(const QColor& got, const QColor& want, int tolerance = 14)
{
    EXPECT_NEAR(got.red(), want.red(), tolerance);
    EXPECT_NEAR(got.green(), want.green(), tolerance);
    EXPECT_NEAR(got.blue(), want.blue(), tolerance);
}

// One case of the table below: the sample file, what the user does to it, and the part of the
// source picture, in its own pixels, that should be cut. The name also becomes the test's name, so
// it may hold only letters, digits and underscores.
struct Move {
    const char* name;
    const char* file;
    // Left empty when the user touches nothing; the test checks for that before calling it.
    std::function<void(CropFrameView&, QPointF centre)> move;
    // None: the picked path comes back and no file is written.
    std::optional<QRect> cut;
};

class ImageCropDialogMoves : public ::testing::TestWithParam<Move> {};

TEST_P(ImageCropDialogMoves, UsePhotoKeepsThePickedFileOrCutsWhatTheFrameShows)
{
    const Move& m = GetParam();
    Preview preview(pick(m.file));
    ASSERT_NE(preview.dialog, nullptr);
    // Only a readable file is waited for. The case with a file that is no picture goes straight
    // on, as no image would arrive.
    if (QImageReader(pick(m.file)).canRead())
        ASSERT_TRUE(preview.waitForPicture());
    if (m.move)
        m.move(*preview.dialog->frame(), preview.frameCentre());
    preview.dialog->usePhotoButton()->click();
    // The crop may still be running after the click, so the file can be looked at only once this
    // wait is over.
    const std::optional<QString> result = preview.result();
    ASSERT_TRUE(result.has_value());
    if (!m.cut) {
        EXPECT_EQ(*result, pick(m.file));
        EXPECT_TRUE(preview.picks().isEmpty());
        return;
    }
    // The digits are the manual clock's value, and the list check shows that exactly one file was
    // written.
    EXPECT_EQ(QFileInfo(*result).fileName(), QStringLiteral("crop_1700000000000.jpg"));
    EXPECT_EQ(preview.picks(), QStringList{QStringLiteral("crop_1700000000000.jpg")});
    const QImage ours(*result);
    ASSERT_FALSE(ours.isNull());
    // The frame's own size rounds to whole pixels, so an edge may move by one.
    EXPECT_NEAR(ours.width(), m.cut->width(), 2);
    EXPECT_NEAR(ours.height(), m.cut->height(), 2);
    // By region means: a middle-half cut shows each quadrant's colour in its own corner.
    expectNear(regionMean(ours, {0.05, 0.05, 0.4, 0.4}), kRed);
    // The regions are fractions of the picture. They span 0.05 to 0.45 and 0.55 to 0.95, which
    // leaves a band along the middle lines where a cut off by a pixel or two could mix
    // neighbouring colours.
    expectNear(regionMean(ours, {0.55, 0.05, 0.4, 0.4}), kGreen);
    expectNear(regionMean(ours, {0.05, 0.55, 0.4, 0.4}), kBlue);
    expectNear(regionMean(ours, {0.55, 0.55, 0.4, 0.4}), kYellow);
    // Skipping returns from the test here; the size and colour checks above have already run.
    if (!pillowAvailable())
        GTEST_SKIP() << "python3-pil is not installed";
    const std::optional<QImage> theirs = pillowCrop(pick(m.file), *m.cut);
    ASSERT_TRUE(theirs.has_value());
    // The two cuts may differ by a pixel or two in size, so ours is scaled to match before the
    // pixels are compared.
    const QImage sameSize = ours.size() == theirs->size() ? ours : ours.scaled(theirs->size());
    EXPECT_LT(meanDifference(sameSize, *theirs), 4.0);
}

// The frame is 4:3. Zooming a 1200 by 900 picture by 2 leaves 600 by 450 in view, starting at
// (1200 - 600) / 2 = 300 and (900 - 450) / 2 = 225. The 800 by 1200 portrait fits by height, so
// the frame first spans 1600 by 1200 of it; at 2 it spans 800 by 600, starting 300 down. Panning
// by the frame's width less 2 leaves a two-pixel strip, and the picked path comes back.
INSTANTIATE_TEST_SUITE_P(ImageCropDialog, ImageCropDialogMoves,
    ::testing::Values(
        Move{"untouched", "quadrants_1200x900.jpg", {}, std::nullopt},
        Move{"zoom_two_at_the_centre", "quadrants_1200x900.jpg",
            [](CropFrameView& frame, QPointF centre) { frame.zoomAt(centre, 2); }, QRect(300, 225, 600, 450)},
        Move{"zoomed_in_and_back_out", "quadrants_1200x900.jpg",
            [](CropFrameView& frame, QPointF centre) {
                // Zooming by 2 and then 0.5 restores the full view, yet a file is still written:
                // having moved at all counts, not where the picture ends up.
                frame.zoomAt(centre, 2);
                frame.zoomAt(centre, 0.5);
            },
            QRect(0, 0, 1200, 900)},
        Move{"zoomed_out", "quadrants_1200x900.jpg",
            [](CropFrameView& frame, QPointF centre) { frame.zoomAt(centre, 0.5); }, QRect(0, 0, 1200, 900)},
        Move{"portrait_zoomed_to_fill", "quadrants_800x1200.png",
            [](CropFrameView& frame, QPointF centre) { frame.zoomAt(centre, 2); }, QRect(0, 300, 800, 600)},
        Move{"panned_off", "quadrants_1200x900.jpg",
            [](CropFrameView& frame, QPointF) { frame.panBy({frame.width() - 2.0, 0}); }, std::nullopt},
        Move{"not_a_picture", "not_a_picture.jpg",
            [](CropFrameView& frame, QPointF centre) { frame.zoomAt(centre, 2); }, std::nullopt}),
    [](const ::testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

TEST(ImageCropDialog, RetakeCloseAndEscapeGiveNone)
{
    const std::pair<const char*, std::function<void(ImageCropDialog&)>> ways[] = {
        {"retake", [](ImageCropDialog& d) { d.retakeButton()->click(); }},
        {"close", [](ImageCropDialog& d) { QTest::mouseClick(d.closeButton(), Qt::LeftButton); }},
        {"escape", [](ImageCropDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    // A result can be taken only once, so each way out gets its own preview and its own empty
    // folder.
    for (const auto& [what, leave] : ways) {
        SCOPED_TRACE(what);
        Preview preview(pick("quadrants_1200x900.jpg"));
        ASSERT_TRUE(preview.waitForPicture());
        // Zoomed first, so there is a crop that could be saved and the empty folder shows that
        // leaving discards it.
        preview.dialog->frame()->zoomAt(preview.frameCentre(), 2);
        leave(*preview.dialog);
        EXPECT_EQ(preview.result(), std::nullopt);
        EXPECT_TRUE(preview.picks().isEmpty());
    }
}

TEST(ImageCropDialog, CoversTheWholeWindowAndAClickBesideTheFrameDoesNotCloseIt)
{
    Preview preview(pick("quadrants_1200x900.jpg"));
    EXPECT_EQ(preview.dialog->geometry(), preview.window()->rect());
    // Five pixels from the left edge and halfway down is beside the frame but still on the dialog.
    QTest::mouseClick(preview.dialog, Qt::LeftButton, {}, {5, preview.window()->height() / 2});
    QTest::mouseClick(preview.dialog->hint(), Qt::LeftButton);
    // Gives a wrongly requested close the chance to happen before visibility is checked.
    QApplication::processEvents();
    EXPECT_TRUE(preview.dialog->isVisible());
    preview.window()->resize(1300, 800);
    QApplication::processEvents();
    EXPECT_EQ(preview.dialog->geometry(), preview.window()->rect());
    // The frame is 4:3 and as large as the room allows.
    const QSize frame = preview.dialog->frame()->size();
    // For 4:3 the value is 4, as in 800 * 3 / 600. The tolerance covers rounding to whole pixels:
    // 801 by 600 gives 4.005.
    EXPECT_NEAR(frame.width() * 3.0 / frame.height(), 4.0, 0.02);
    preview.dialog->retakeButton()->click();
    EXPECT_EQ(preview.result(), std::nullopt);
}

TEST(ImageCropDialog, TheHintTurnsAtTheFirstMoveAndStaysTurnedWhenZoomedBack)
{
    Preview preview(pick("quadrants_1200x900.jpg"));
    ASSERT_TRUE(preview.waitForPicture());
    EXPECT_EQ(preview.dialog->hint()->text(), QStringLiteral("Pinch to zoom and crop · Or use as-is"));
    EXPECT_FALSE(preview.dialog->isMoved());
    preview.dialog->frame()->zoomAt(preview.frameCentre(), 2);
    preview.dialog->frame()->zoomAt(preview.frameCentre(), 0.5);
    // The view alone cannot tell that it was moved, so the dialog has to remember it separately;
    // the hint follows that memory.
    EXPECT_TRUE(preview.dialog->frame()->view().isIdentity());
    EXPECT_TRUE(preview.dialog->isMoved());
    EXPECT_EQ(preview.dialog->hint()->text(), QStringLiteral("Pinch to zoom · Cropped area will be saved"));
    preview.dialog->retakeButton()->click();
    (void)preview.result();
}

TEST(ImageCropDialog, TheWheelZoomsAboutThePointerWithinItsRangeAndADragPans)
{
    Preview preview(pick("quadrants_1200x900.jpg"));
    ASSERT_TRUE(preview.waitForPicture());
    CropFrameView* frame = preview.dialog->frame();
    const QPointF pointer(100, 80);
    // Builds a plain vertical wheel turn. Qt counts 120 units for one notch of a common mouse
    // wheel, and a negative value turns the other way.
    const auto wheel = [&](int units) {
        QWheelEvent event(pointer, frame->mapToGlobal(pointer), {}, {0, units}, Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(frame, &event);
    };
    // The point of the unzoomed view that lies under the pointer. After the zoom it must still map
    // to the pointer, which is what zooming about the pointer means.
    const QPointF under = frame->view().inverted().map(pointer);
    wheel(120);
    EXPECT_GT(frame->view().m11(), 1.1);
    EXPECT_NEAR(frame->view().map(under).x(), pointer.x(), 1e-6);
    EXPECT_NEAR(frame->view().map(under).y(), pointer.y(), 1e-6);
    // More notches than the range holds, so the exact comparison shows that the zoom stops at the
    // limit. The way back starts from the maximum and therefore gets twice as many.
    for (int i = 0; i < 40; ++i)
        wheel(120);
    EXPECT_DOUBLE_EQ(frame->view().m11(), CropFrameView::kMaxZoom);
    for (int i = 0; i < 80; ++i)
        wheel(-120);
    EXPECT_DOUBLE_EQ(frame->view().m11(), CropFrameView::kMinZoom);

    const QTransform before = frame->view();
    const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, frame->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(frame, &event);
    };
    // The drag goes from (50, 50) through (90, 70) to (150, 20). The steps of +40, +20 and +60,
    // -50 add up to +100, -30, counted in frame pixels and not scaled by the zoom.
    mouse(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {90, 70}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {150, 20}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {150, 20}, Qt::NoButton);
    EXPECT_DOUBLE_EQ(frame->view().dx(), before.dx() + 100);
    EXPECT_DOUBLE_EQ(frame->view().dy(), before.dy() - 30);
    EXPECT_DOUBLE_EQ(frame->view().m11(), before.m11());
    preview.dialog->retakeButton()->click();
    (void)preview.result();
}

TEST(ImageCropDialog, UsePhotoShowsTheBusyStateAndACropEndingAfterCloseIsDropped)
{
    Preview preview(pick("quadrants_1200x900.jpg"));
    ASSERT_TRUE(preview.waitForPicture());
    preview.dialog->frame()->zoomAt(preview.frameCentre(), 2);
    preview.dialog->usePhotoButton()->click();
    // Checked with no wait in between: the busy state has to be set within the click itself, so
    // that a second click finds the buttons disabled.
    EXPECT_TRUE(preview.dialog->isBusy());
    EXPECT_TRUE(preview.dialog->usePhotoButton()->isBusy());
    EXPECT_EQ(preview.dialog->usePhotoButton()->shownText(), QStringLiteral("Saving..."));
    EXPECT_FALSE(preview.dialog->usePhotoButton()->isEnabled());
    EXPECT_FALSE(preview.dialog->retakeButton()->isEnabled());
    // The close button stays live while the crop runs.
    EXPECT_TRUE(preview.dialog->closeButton()->isEnabled());
    // Clicked at once, before the worker's answer can come in.
    qobject_cast<QAbstractButton*>(preview.dialog->closeButton())->click();
    EXPECT_EQ(preview.result(), std::nullopt);
    // First the worker has to finish, then its answer has to be delivered. Without both steps, an
    // empty folder could just mean that the crop had not been written yet.
    QThreadPool::globalInstance()->waitForDone();
    settle();
    EXPECT_TRUE(preview.picks().isEmpty());
}

TEST(ImageCropDialog, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light");
        Preview preview(pick("quadrants_1200x900.jpg"), brightness);
        ASSERT_TRUE(preview.waitForPicture());
        EXPECT_FALSE(saveScreenshot(preview.window(), QStringLiteral("crop_dialog_untouched_") + theme).isEmpty());
        // Zoomed off the centre and then panned, so the picture shows an uneven crop in which a
        // mix-up of sides would be visible.
        preview.dialog->frame()->zoomAt(preview.frameCentre() + QPointF(60, 40), 1.6);
        preview.dialog->frame()->panBy({-30, 10});
        EXPECT_FALSE(saveScreenshot(preview.window(), QStringLiteral("crop_dialog_moved_") + theme).isEmpty());
        // The picture is taken straight after the click, before the test waits for the crop's
        // result.
        preview.dialog->usePhotoButton()->click();
        EXPECT_FALSE(saveScreenshot(preview.window(), QStringLiteral("crop_dialog_busy_") + theme).isEmpty());
        (void)preview.result();
        Preview broken(pick("not_a_picture.jpg"), brightness);
        // Waits for loading to end rather than for an image, because this file never yields one.
        ASSERT_TRUE(waitUntil([&] { return broken.dialog->frame()->isLoaded(); }));
        EXPECT_FALSE(saveScreenshot(broken.window(), QStringLiteral("crop_dialog_unreadable_") + theme).isEmpty());
        broken.dialog->retakeButton()->click();
        (void)broken.result();
    }
}

} // namespace image_crop_dialog_test
