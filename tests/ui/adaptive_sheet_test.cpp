/*
 * Opens sheets on themed windows of different widths and checks the form they take: a bottom sheet
 * below 900 pixels, a dialog from there up. The builder callback creates the content inside the
 * host it is handed, and the tests then look outwards from the content's handle to see what
 * surrounds it. The later tests go on to dragging, the value carried by the finished signal and
 * the focus after closing.
 */
#include "ui/widgets/adaptive_sheet.h"

#include "support/themed_window.h"
#include "ui/widgets/sheet_chrome.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace quillmere {
namespace {

// Sheet content as screens write it: a handle slot at the top, then a text.
struct Content {
    // Set by build() and owned by the body, so it points into the latest sheet built and must not
    // be used once that sheet is gone.
    SheetHandle* handle = nullptr;
    QWidget* build(QWidget* host, int height = 200)
    {
        auto* body = new QWidget(host);
        auto* column = new QVBoxLayout(body);
        handle = new SheetHandle(0, 0, body);
        column->addWidget(handle);
        auto* text = new QLabel("Pick a cookbook", body);
        // A minimum rather than a fixed height: a caller can ask for content taller than the
        // window, as the 2000 pixel case does.
        text->setMinimumHeight(height);
        column->addWidget(text);
        return body;
    }
};

TEST(AdaptiveSheet, FormFollowsTheWindowWidth)
{
    // 899 and 900 sit on either side of the limit, so moving it by one pixel fails a case.
    for (const auto& [width, form] : {std::pair{899, SheetForm::BottomSheet},
             std::pair{900, SheetForm::Dialog}, std::pair{1400, SheetForm::Dialog}}) {
        SCOPED_TRACE(width);
        auto window = test::themedWindow({width, 700});
        Content content;
        AdaptiveSheet* sheet = showAdaptiveSheet(window.get(),
            [&](QWidget* host) { return content.build(host); });
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->form(), form);
    }
}

TEST(AdaptiveSheet, BottomSheetShowsOnlyTheFramesHandleEightPixelsDown)
{
    auto window = test::themedWindow({700, 700});
    Content content;
    AdaptiveSheet* sheet = showAdaptiveSheet(window.get(),
        [&](QWidget* host) { return content.build(host); });
    // The handle's parent is the body, and the body's parent has to be the frame. The cast gives
    // null if another widget comes between them.
    auto* frame = qobject_cast<SheetFrame*>(content.handle->parentWidget()->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(SheetPresentation::isBottomSheetOf(content.handle));
    EXPECT_EQ(frame->handle()->y(), 8);
    EXPECT_EQ(frame->handle()->size(), QSize(36, 4));
    // Only one handle may be seen: the frame paints it, while the content's own keeps its 4 pixels
    // of height but paints nothing.
    EXPECT_FALSE(content.handle->paintsHandle());
    EXPECT_EQ(content.handle->height(), 4);
    EXPECT_EQ(SheetPresentation::surfaceRadius(content.handle), 20);
    // Across the full width at the bottom of the window.
    EXPECT_EQ(sheet->surface()->geometry().bottom(), window->rect().bottom());
    EXPECT_EQ(sheet->surface()->width(), window->width());
}

TEST(AdaptiveSheet, DialogShowsNoHandleAndNoRounding)
{
    auto window = test::themedWindow({1200, 800});
    Content content;
    AdaptiveSheet* sheet = showAdaptiveSheet(window.get(),
        [&](QWidget* host) { return content.build(host); });
    EXPECT_FALSE(SheetPresentation::isBottomSheetOf(content.handle));
    EXPECT_FALSE(content.handle->paintsHandle());
    EXPECT_EQ(SheetPresentation::surfaceRadius(content.handle), 0);
    // The width is fixed at 480, so in a 1200 pixel window the surface runs from x 360 to 839 and
    // shares the window's centre at 599.
    EXPECT_EQ(sheet->surface()->width(), 480);
    EXPECT_EQ(sheet->surface()->geometry().center(), window->rect().center());
}

TEST(AdaptiveSheet, DialogHeightIsCappedByTheWindowWhenItOpens)
{
    auto window = test::themedWindow({1000, 600});
    Content content;
    AdaptiveSheet* sheet = showAdaptiveSheet(window.get(),
        [&](QWidget* host) { return content.build(host, 2000); });
    // Only an upper limit is checked, so a dialog lower than the cap passes too.
    EXPECT_LE(sheet->surface()->height(), 528); // 0.88 x 600
}

TEST(AdaptiveSheet, ContentInAPlainBottomSheetWithoutAFrameDrawsItsOwnHandle)
{
    QWidget host;
    // The host is marked by hand as a bottom sheet without a frame. With no frame to paint a
    // handle, the content's own has to do it.
    SheetPresentation::mark(&host, true, false);
    auto* handle = new SheetHandle(12, 8, &host);
    EXPECT_TRUE(handle->paintsHandle());
    // 12 above, 4 for the handle itself and 8 below make 24.
    EXPECT_EQ(handle->height(), 24);
    QWidget nowhere;
    // Without a marked widget around it, a widget does not count as being in a bottom sheet.
    EXPECT_FALSE(SheetPresentation::isBottomSheetOf(&nowhere));
}

TEST(AdaptiveSheet, DraggableSheetDragsOnlyInABottomSheet)
{
    // Shares of the available height: it starts at 0.5 and may be dragged between 0.3 and 0.8.
    const AdaptiveDraggableSheet::Sizes sizes{0.5, 0.3, 0.8, true};
    const auto body = [](QScrollArea* scroller) {
        auto* label = new QLabel("long list", scroller);
        label->setMinimumHeight(3000);
        return label;
    };
    auto narrow = test::themedWindow({700, 1000});
    AdaptiveDraggableSheet* bottom = nullptr;
    showAdaptiveSheet(narrow.get(), [&](QWidget* host) {
        // showAdaptiveSheet returns the outer sheet, so the builder keeps the draggable one in a
        // variable outside.
        bottom = new AdaptiveDraggableSheet(sizes, body, host);
        return bottom;
    });
    ASSERT_TRUE(bottom->isDraggable());
    bottom->dragBy(-200); // up: grows by a fifth of the height
    EXPECT_DOUBLE_EQ(bottom->extent(), 0.7);
    // 1000 pixels up would add the whole height to 0.7, so the extent stops at the upper limit.
    // The long drag down below stops at the lower one in the same way.
    bottom->dragBy(-1000);
    EXPECT_DOUBLE_EQ(bottom->extent(), 0.8);
    bottom->dragBy(2000);
    EXPECT_DOUBLE_EQ(bottom->extent(), 0.3);

    auto wide = test::themedWindow({1200, 800});
    AdaptiveDraggableSheet* dialog = nullptr;
    showAdaptiveSheet(wide.get(), [&](QWidget* host) {
        dialog = new AdaptiveDraggableSheet(sizes, body, host);
        return dialog;
    });
    EXPECT_FALSE(dialog->isDraggable());
    // In a dialog the drag is ignored and the extent stays where it started.
    dialog->dragBy(-200);
    EXPECT_DOUBLE_EQ(dialog->extent(), 0.5);
    // The scroll bar has no range until the layout has run, and setValue would then clamp 300 to
    // the range it has.
    QCoreApplication::processEvents();
    dialog->scroller()->verticalScrollBar()->setValue(300);
    EXPECT_EQ(dialog->scroller()->verticalScrollBar()->value(), 300);
}

TEST(AdaptiveSheet, FinishesWithTheValueGivenOrNothingWhenDismissed)
{
    auto window = test::themedWindow({1200, 800});
    Content content;
    // A guarded pointer, as the sheet may be deleted once it has finished.
    QPointer<AdaptiveSheet> sheet = showAdaptiveSheet(window.get(),
        [&](QWidget* host) { return content.build(host); });
    QSignalSpy finished(sheet.data(), &AdaptiveSheet::finished);
    // Content reaches its sheet through any widget inside it, here the handle, without being
    // handed the sheet.
    AdaptiveSheet::of(content.handle)->finish(QStringLiteral("cb_1"));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), "cb_1");

    QPointer<AdaptiveSheet> second = showAdaptiveSheet(window.get(),
        [&](QWidget* host) { return content.build(host); });
    QSignalSpy dismissed(second.data(), &AdaptiveSheet::finished);
    QTest::keyClick(second, Qt::Key_Escape);
    ASSERT_EQ(dismissed.count(), 1);
    // An invalid QVariant tells a dismissal from a result.
    EXPECT_FALSE(dismissed.at(0).at(0).isValid());

    QPointer<AdaptiveSheet> third = showAdaptiveSheet(window.get(),
        [&](QWidget* host) { return content.build(host); });
    QSignalSpy outside(third.data(), &AdaptiveSheet::finished);
    // The point is far outside the centred surface, which starts at x 360, so the click lands on
    // the area around it.
    QTest::mouseClick(third, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(outside.count(), 1);
}

// Closing a sheet left the focus on the sidebar's cookbook switcher, the first control of the
// window, rather than on the button that opened it.
TEST(AdaptiveSheet, ClosingGivesTheFocusBackToWhatHadItWhenItOpened)
{
    auto window = test::themedWindow({1200, 800});
    auto* column = new QVBoxLayout(window.get());
    auto* first = new QPushButton(QStringLiteral("Cookbooks"), window.get());
    auto* opener = new QPushButton(QStringLiteral("Scale"), window.get());
    column->addWidget(first);
    column->addWidget(opener);
    // The window is shown already: children added later are shown one by one.
    first->show();
    opener->show();
    window->activateWindow();
    // hasFocus() is true only in an active window, so without this wait the checks below would
    // fail whatever the sheet does.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Content content;
    const auto closings = std::vector<std::pair<const char*, std::function<void(AdaptiveSheet*)>>>{
        {"Escape", [](AdaptiveSheet* sheet) { QTest::keyClick(sheet, Qt::Key_Escape); }},
        {"a result", [](AdaptiveSheet* sheet) { sheet->finish(QStringLiteral("x")); }},
        {"a click outside", [](AdaptiveSheet* sheet) { QTest::mouseClick(sheet, Qt::LeftButton, {}, {5, 5}); }}};
    for (const auto& [name, close] : closings) {
        SCOPED_TRACE(name);
        // Each round starts from the opener, so a focus lost in one way of closing cannot spoil
        // the next round.
        opener->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(opener->hasFocus());
        AdaptiveSheet* sheet = showAdaptiveSheet(opener, [&](QWidget* host) { return content.build(host); });
        ASSERT_NE(sheet, nullptr);
        EXPECT_FALSE(opener->hasFocus());
        close(sheet);
        // Carries out pending deleteLater() calls now, so the focus is judged after a sheet
        // deleted that way is really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(opener->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    }
}

} // namespace
} // namespace quillmere
