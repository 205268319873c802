/*
 * Builds real widgets in themed windows, drives them with synthetic clicks and keys, and saves a
 * picture of the outcome. One parameterised fixture runs each test in light and in dark, and its
 * helpers open a canvas-coloured window and write a screenshot named after the theme. Widgets are
 * handed raw to layouts or parents, so the window's unique_ptr frees them at the end of a test.
 * Running animations are pushed to their end by hand before a picture is taken, which keeps the
 * pictures free of timing. The toast is reached through static calls and outlives no test, because
 * the fixture's destructor clears it.
 */
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/group_label.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/search_field_button.h"
#include "ui/widgets/touch_chip.h"
#include "ui/widgets/touch_field_button.h"
#include "ui/widgets/touch_group.h"
#include "ui/widgets/touch_group_label.h"
#include "ui/widgets/touch_page_title.h"
#include "ui/widgets/touch_row.h"
#include "ui/widgets/touch_search_field.h"
#include "ui/widgets/touch_segment_button.h"
#include "ui/widgets/touch_segmented.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/keycap.h"
#include "ui/widgets/row_count.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/toolbar_search_field.h"

#include "support/screenshot.h"
#include "support/themed_window.h"
#include "theme/bundled_assets.h"
#include "theme/theme_context.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVariantAnimation>
#include <QApplication>
#include <QVBoxLayout>

namespace quillmere {
namespace {

class Gallery : public ::testing::TestWithParam<Brightness> {
protected:
    // Ends the screenshot name, so "gallery_toast" is saved as "gallery_toast_light" and
    // "gallery_toast_dark" and the two runs don't overwrite each other.
    std::string suffix() const { return GetParam() == Brightness::dark ? "dark" : "light"; }
    void shoot(QWidget* window, const std::string& name)
    {
        // Pending layout and repaint events have to run first, or the picture would show the
        // window before the latest change.
        QCoreApplication::processEvents();
        const QString path = test::saveScreenshot(window, QString::fromStdString(name + "_" + suffix()));
        EXPECT_TRUE(QFileInfo::exists(path)) << name;
    }
    // A window of the theme's brightness filled with its canvas colour, as pages are.
    std::unique_ptr<QWidget> canvasWindow(QSize size) const
    {
        // A function-local static, so the fonts are loaded once per process however many windows
        // are opened. EXPECT is used because a function that returns a value cannot use the ASSERT
        // macros.
        static const bool fontsLoaded = !BundledAssets::loadFonts().isEmpty();
        EXPECT_TRUE(fontsLoaded);
        auto window = test::themedWindow(size, GetParam());
        // The automatic fill paints with the palette's Window role, which is why the canvas colour
        // goes into that role and the rest of the palette is kept.
        window->setAutoFillBackground(true);
        QPalette pal = window->palette();
        pal.setColor(QPalette::Window, appColors(window.get()).canvas);
        window->setPalette(pal);
        return window;
    }
    ~Gallery() override
    {
        // Runs even when an ASSERT left the test early. Dismissing comes first and the flush
        // second, because the flush only reaches deletions already posted, and no event loop runs
        // afterwards to carry them out.
        AppSnackbar::dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_P(Gallery, ControlsPaintInTheTheme)
{
    auto window = canvasWindow({900, 640});
    auto* column = new QVBoxLayout(window.get());
    auto* toolbar = new QHBoxLayout;
    toolbar->addWidget(new ToolbarIconButton("+", "New recipe", [] {}, {shortcutLabel(nullptr, "N")}));
    toolbar->addWidget(new ToolbarIconButton("★", "Favourites", [] {}, {{}, true}));
    // An empty callback in place of a lambda puts a button with nothing to do beside the working
    // ones.
    toolbar->addWidget(new ToolbarIconButton("⌫", "Nothing to undo", {}, {}));
    auto* search = new ToolbarSearchField("Search recipes...", [](const QString&) {}, {{}, false, 280});
    toolbar->addWidget(search);
    toolbar->addWidget(new RowCount(42));
    toolbar->addWidget(new RowCount(1200, true));
    toolbar->addWidget(new Keycap(shortcutLabel(nullptr, "K")));
    toolbar->addWidget(new Keycap("Esc", true));
    toolbar->addStretch();
    column->addLayout(toolbar);
    int clicks = 0;
    // The painter keeps the window as a plain pointer, which stays valid because the card is a
    // child of that window. Colours are looked up at each paint, and the lit flag picks the raised
    // surface colour.
    auto* card = new Clickable([w = window.get()](QPainter& p, const QRect& r, bool lit) {
        const AppColors colors = appColors(w);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(lit ? colors.surfaceHigh : colors.surface);
        p.setPen(colors.border);
        // The one-pixel pen is centred on the outline, so the shape is drawn one pixel in on each
        // side (218 by 78 inside 220 by 80) to keep the stroke from being clipped.
        p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 10, 10);
        p.setPen(colors.ink);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("Sunday roast"));
    }, [&] { ++clicks; }, "Sunday roast");
    card->setFixedSize(220, 80);
    column->addWidget(card);
    column->addStretch();
    // Lets the layout place the widgets before keys and clicks are sent to them.
    QCoreApplication::processEvents();

    // Typing comes before the picture, so the screenshot shows the field with "soup" in it rather
    // than its placeholder.
    QTest::keyClicks(search, "soup");
    EXPECT_EQ(search->text(), "soup");
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    shoot(window.get(), "gallery_controls");
}

TEST_P(Gallery, OverlaysDrawOverTheWindow)
{
    auto window = test::themedWindow({1000, 700}, GetParam());
    AppSnackbar::successWithAction(window.get(), "Recipe saved", "Undo", [] {});
    SnackbarToast* toast = AppSnackbar::current();
    // Jumps to the last frame of the entrance, so the phase can be checked at once instead of
    // after a real wait.
    toast->animation()->setCurrentTime(toast->animation()->duration());
    EXPECT_EQ(toast->phase(), SnackbarToast::Phase::Shown);
    shoot(window.get(), "gallery_toast");

    AppSnackbar::loading(window.get(), "Importing 12 recipes…");
    // The current toast is asked for again, since the earlier pointer was taken for the "saved"
    // message. Its time is set to the entrance length, not to the animation's full duration.
    AppSnackbar::current()->animation()->setCurrentTime(AppSnackbar::kEnterMs);
    shoot(window.get(), "gallery_toast_loading");
    AppSnackbar::dismiss();

    // The menu wants global coordinates. The point lies 40 pixels from the right edge and 20 from
    // the bottom of a 1000 by 700 window, so the picture shows where a menu opened in a corner
    // ends up.
    AppContextMenu* menu = showAppContextMenu(window.get(), window->mapToGlobal(QPoint(960, 680)),
        {{"✎", "Edit", [] {}, false}, {"⎘", "Duplicate", [] {}, false},
            {"🗑", "Move to trash", [] {}, true}});
    ASSERT_NE(menu, nullptr);
    shoot(window.get(), "gallery_context_menu");
    QTest::keyClick(menu, Qt::Key_Escape);
    // Carries out any deletion that closing the menu left pending, so it cannot show up in the
    // sheet's picture. The menu pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Shared by both sheets: each call builds a fresh body under the host it is given, so Qt's
    // parent link owns it and nothing is reused between windows.
    const auto content = [](QWidget* host) {
        auto* body = new QWidget(host);
        auto* col = new QVBoxLayout(body);
        col->addWidget(new SheetHandle(0, 8, body));
        col->addWidget(new QLabel("Add to meal plan", body));
        col->addStretch();
        body->setMinimumHeight(260);
        return body;
    };
    // The form follows from the window: 1000 by 700 gives a dialog here, and 560 by 800 gives a
    // bottom sheet below.
    AdaptiveSheet* dialog = showAdaptiveSheet(window.get(), content);
    EXPECT_EQ(dialog->form(), SheetForm::Dialog);
    shoot(window.get(), "gallery_sheet_dialog");
    QTest::keyClick(dialog, Qt::Key_Escape);

    auto narrow = test::themedWindow({560, 800}, GetParam());
    AdaptiveSheet* bottom = showAdaptiveSheet(narrow.get(), content);
    EXPECT_EQ(bottom->form(), SheetForm::BottomSheet);
    shoot(narrow.get(), "gallery_sheet_bottom");
}

TEST_P(Gallery, HeaderAndTouchControlsPaintInTheThemeAndAnswerInput)
{
    auto window = canvasWindow({760, 900});
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(8);
    // The values are, in order, title text, title view, subtitle, back button and actions. The
    // null title view leaves the title text in use.
    column->addWidget(new PageHeader({"Weeknight dinners", nullptr, "24 recipes", new HeaderBackButton(guardedBackFrom),
        {new ToolbarIconButton(":/icons/add.svg", "New recipe", [] {}, {shortcutLabel(nullptr, "N")}),
            new ToolbarIconButton(":/icons/search.svg", "Search", [] {}, {{}, true})}}));
    column->addWidget(new GroupLabel("Cookbooks", QMargins(28, 4, 20, 4)));

    auto* touch = new QVBoxLayout;
    touch->setContentsMargins(16, 0, 16, 0);
    touch->addWidget(new TouchPageTitle("Shopping"));
    touch->addWidget(new SearchFieldButton);
    auto* searchRow = new QHBoxLayout;
    QStringList edits;
    auto* field = new TouchSearchField("Search recipes...", [&](const QString& t) { edits << t; });
    searchRow->addWidget(field, 1);
    int filterTaps = 0;
    auto* filters = new TouchFieldButton(":/icons/search.svg", "Filters", [&] { ++filterTaps; }, true, 3);
    searchRow->addWidget(filters);
    touch->addLayout(searchRow);
    enum class Span { Day, Week, Month };
    Span shown = Span::Week;
    // Declared before it is created because its own callback needs the pointer. The capture is by
    // reference, so the callback sees the control once the assignment is done. It records the
    // choice and hands it back as the new selection.
    TouchSegmented<Span>* spans = nullptr;
    spans = new TouchSegmented<Span>({{Span::Day, "Day", ":/icons/add.svg"}, {Span::Week, "Week", ":/icons/search.svg"},
                                         {Span::Month, "Month", ":/icons/close.svg"}},
        shown, [&](const Span& s) { shown = s; spans->setSelected(s); }, true);
    touch->addWidget(spans);
    auto* chips = new QHBoxLayout;
    int chipTaps = 0;
    auto* vegetarian = new TouchChip("Vegetarian", true, [&] { ++chipTaps; });
    chips->addWidget(vegetarian);
    chips->addWidget(new TouchChip("Quick", false, [&] { ++chipTaps; }));
    chips->addStretch();
    touch->addLayout(chips);
    column->addLayout(touch);
    column->addWidget(new TouchGroupLabel("Account"));
    int rowTaps = 0;
    auto* first = new TouchRow({":/icons/search.svg", "Notifications", "Planned meals and shopping lists",
                                   new ToggleSwitch, false},
        [&] { ++rowTaps; });
    column->addWidget(new TouchGroup({first, new TouchRow({":/icons/add.svg", "Backup", "", nullptr, true}, [&] { ++rowTaps; }),
                                         new TouchRow({":/icons/close.svg", "Sign out", "", nullptr, true}, [&] { ++rowTaps; })},
        QMargins(16, 0, 16, 0)));
    column->addStretch();
    // The button floats outside the layout, so it is placed by hand: its right edge 24 pixels from
    // the window's, its top at 900 - 80 = 820. Raising it keeps it above the laid-out widgets.
    auto* fab = new AccentFab(":/icons/add.svg", "New recipe", true, [] {}, window.get());
    fab->move(window->width() - fab->width() - 24, window->height() - 80);
    fab->raise();
    fab->show();
    // Qt reports a focus widget only for the active window, and the Tab check below depends on
    // that.
    QApplication::setActiveWindow(window.get());
    QCoreApplication::processEvents();

    field->setFocus();
    QTest::keyClicks(field, "leek");
    EXPECT_EQ(edits.last(), "leek");
    QTest::mouseClick(filters, Qt::LeftButton);
    QTest::mouseClick(vegetarian, Qt::LeftButton);
    QTest::mouseClick(spans->segmentAt(2), Qt::LeftButton);
    EXPECT_EQ(shown, Span::Month);
    // Hit 8 pixels in from the corner instead of at the default centre, so the count shows that
    // the row's outer area answers too.
    QTest::mouseClick(first, Qt::LeftButton, {}, {8, 8});
    EXPECT_EQ(filterTaps, 1);
    // Both chips share this counter and all three rows share the next, so a value of one also
    // shows that the neighbours did not fire.
    EXPECT_EQ(chipTaps, 1);
    EXPECT_EQ(rowTaps, 1);
    // Tab leaves the field for the next control and shows its focus ring in the screenshot.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), filters);
    // The click on Month can leave segments in mid-fade. Only running fades are moved to their
    // end; a segment at rest is left alone so that its look is not changed.
    for (int i = 0; i < spans->segmentCount(); ++i) {
        QVariantAnimation* fade = spans->segmentAt(i)->fadeAnimation();
        if (fade->state() == QAbstractAnimation::Running)
            fade->setCurrentTime(fade->duration());
    }
    shoot(window.get(), "gallery_touch_controls");
}

// The suffix becomes part of the test name, as in Themes/Gallery.ControlsPaintInTheTheme/Dark. It
// may hold only letters, digits and underscores and must differ for each value.
INSTANTIATE_TEST_SUITE_P(Themes, Gallery, ::testing::Values(Brightness::light, Brightness::dark),
    [](const auto& info) { return info.param == Brightness::dark ? "Dark" : "Light"; });

} // namespace
} // namespace quillmere
