// The touch controls of the narrow layouts, driven with the mouse and the keyboard.
#include <gtest/gtest.h>

#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "support/color_testing.h"
#include "support/themed_window.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/theme_fixture.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/search_field_button.h"
#include "ui/widgets/search_field_chrome.h"
#include "ui/widgets/touch_chip.h"
#include "ui/widgets/touch_field_button.h"
#include "ui/widgets/touch_group.h"
#include "ui/widgets/touch_page_title.h"
#include "ui/widgets/touch_row.h"
#include "ui/widgets/touch_search_field.h"
#include "ui/widgets/touch_segment_button.h"
#include "ui/widgets/touch_segmented.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace quillmere {
namespace {

// Focus goes to a widget at once only while its window is the active one, so tests that read
// hasFocus() or send keys call this first. Running the pending events also lets the layout settle,
// and sizes and positions can be read straight afterwards.
void activate(QWidget* window)
{
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

TEST(TouchSearchField, ReportsEveryEditAndTheClearButtonFollowsTheText)
{
    auto window = test::themedWindow({400, 200});
    QStringList changes;
    QStringList submits;
    // The two callbacks only append to the lists, so each list holds the reports in order and a
    // repeated or missing one shows up in the comparison.
    auto* field = new TouchSearchField("Search recipes...", [&](const QString& t) { changes << t; },
        [&](const QString& t) { submits << t; }, window.get());
    field->setFixedWidth(360);
    field->show();
    EXPECT_EQ(field->height(), 46);
    EXPECT_FALSE(field->clearButton()->isVisible());

    // Each character is its own key press, so two characters give two reports, "a" and then "ab",
    // not one for the finished text.
    QTest::keyClicks(field, "ab");
    EXPECT_EQ(changes, QStringList({"a", "ab"}));
    EXPECT_TRUE(field->clearButton()->isVisible());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(submits, QStringList({"ab"}));
    // Clearing counts as an edit by the user: it is reported as an empty string, and the button
    // then hides because no text is left.
    QTest::mouseClick(field->clearButton(), Qt::LeftButton);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes, QStringList({"a", "ab", ""}));
    EXPECT_FALSE(field->clearButton()->isVisible());

    // Text the caller sets shows the button without any typing and is not reported back.
    field->setText("soup");
    EXPECT_TRUE(field->clearButton()->isVisible());
    EXPECT_EQ(changes.size(), 3);
}

TEST(TouchSearchField, APressOutsideTakesTheFocusAway)
{
    auto window = test::themedWindow({400, 300});
    auto* column = new QVBoxLayout(window.get());
    // Built without a parent. Adding it to the window's layout makes it a child of the window,
    // which then owns it.
    auto* field = new TouchSearchField("Search", [](const QString&) {});
    auto* elsewhere = new QLabel("Results");
    elsewhere->setMinimumHeight(100);
    column->addWidget(field);
    column->addWidget(elsewhere);
    activate(window.get());
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());

    QTest::mouseClick(field, Qt::LeftButton, {}, {40, 20});
    EXPECT_TRUE(field->hasFocus()) << "a press inside keeps the focus";
    // Focus is checked between press and release, so it is the press that must take it away. A
    // QLabel does not accept focus on a click, which is why no widget at all has it afterwards.
    QTest::mousePress(elsewhere, Qt::LeftButton);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    QTest::mouseRelease(elsewhere, Qt::LeftButton);
}

enum class PlanView { Day, Week, Month };

// Puts one segmented control with Week selected in a window and records what it reports. The
// callback stores this, so a fixture has to stay where it was built and must not be copied or
// moved. It never sets the selection itself, which leaves that step to each test.
struct SegmentedFixture {
    std::unique_ptr<QWidget> window;
    std::vector<PlanView> reported;
    TouchSegmented<PlanView>* control = nullptr;

    explicit SegmentedFixture(bool expand, Brightness brightness = Brightness::light)
        : window(test::themedWindow({500, 120}, brightness))
    {
        control = new TouchSegmented<PlanView>({{PlanView::Day, "Day", ":/icons/search.svg"},
                                                   {PlanView::Week, "Week", ":/icons/add.svg"},
                                                   {PlanView::Month, "Month", ":/icons/close.svg"}},
            PlanView::Week, [this](const PlanView& v) { reported.push_back(v); }, expand);
        auto* column = new QVBoxLayout(window.get());
        // An empty alignment lets the layout stretch the control over the whole row, while
        // AlignLeft keeps it at its own preferred width. The stretch added below takes up the
        // spare height, so the control is not pulled taller.
        column->addWidget(control, 0, expand ? Qt::Alignment() : Qt::AlignLeft);
        column->addStretch();
        activate(window.get());
    }
};

TEST(TouchSegmented, TappingAnotherSegmentReportsItsValueAndTheSelectedOneNothing)
{
    SegmentedFixture f(false);
    ASSERT_EQ(f.control->segmentCount(), 3);
    EXPECT_EQ(f.control->selectedIndex(), 1);
    EXPECT_TRUE(f.control->segmentAt(1)->isChecked());

    // Week is already selected, so this click must leave the list empty. The next one, on Day,
    // gives the first entry.
    QTest::mouseClick(f.control->segmentAt(1), Qt::LeftButton);
    EXPECT_TRUE(f.reported.empty());
    QTest::mouseClick(f.control->segmentAt(0), Qt::LeftButton);
    EXPECT_EQ(f.reported, std::vector<PlanView>({PlanView::Day}));
    // The owner decides: until it sets the selection, Week stays selected.
    EXPECT_EQ(f.control->selectedIndex(), 1);
    EXPECT_FALSE(f.control->segmentAt(0)->isChecked());

    // Setting the selection from outside is not reported: the list compared at the end of the test
    // still holds a single Day, the one from the click.
    f.control->setSelected(PlanView::Day);
    EXPECT_TRUE(f.control->segmentAt(0)->isChecked());
    EXPECT_FALSE(f.control->segmentAt(1)->isChecked());
    EXPECT_EQ(f.control->segmentAt(0)->fadeAnimation()->duration(), 120);

    // Keyboard: Tab reaches a segment, Space and Enter choose it.
    f.control->segmentAt(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.control->segmentAt(2), Qt::Key_Space);
    QTest::keyClick(f.control->segmentAt(2), Qt::Key_Return);
    // Month appears twice because nobody set the selection to it after Space. Day is still the
    // selected segment when Return arrives, so Return counts as a new choice too.
    EXPECT_EQ(f.reported, std::vector<PlanView>({PlanView::Day, PlanView::Month, PlanView::Month}));
}

TEST(TouchSegmented, ExpandedSegmentsShareTheWidthElseTheTrackHugsThem)
{
    for (const bool expand : {false, true}) {
        SCOPED_TRACE(expand ? "expand" : "hug");
        SegmentedFixture f(expand);
        int sum = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.control->segmentAt(i)->height(), 36);
            sum += f.control->segmentAt(i)->width();
        }
        // The track adds 3 px above and below the 36 px segments, 42 in all. The hugging width
        // below follows the same pattern: the segments' widths with 3 px at either end and no gaps
        // between them.
        EXPECT_EQ(f.control->height(), 36 + 2 * 3);
        if (expand) {
            EXPECT_EQ(f.control->width(), f.window->width() - 2 * f.window->layout()->contentsMargins().left());
            // A width that does not divide evenly by three leaves a pixel or two over, so the
            // outer segments may differ by one.
            EXPECT_LE(std::abs(f.control->segmentAt(0)->width() - f.control->segmentAt(2)->width()), 1);
        } else {
            EXPECT_EQ(f.control->width(), sum + 2 * 3);
            EXPECT_LT(f.control->width(), f.window->width() - 100) << "not stretched to the row";
        }
    }
}

// The raised face is the one colour here whose role depends on brightness: canvas in light,
// surfaceHigh in dark. Icon and label colours keep the same roles in both, and the expected values
// are looked up from the window under test.
TEST(TouchSegmented, SelectedSegmentIsRaisedOnTheBrightnessFace)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        SCOPED_TRACE(brightness == Brightness::dark ? "dark" : "light");
        SegmentedFixture f(false, brightness);
        const AppColors colors = appColors(f.window.get());
        TouchSegmentButton* selected = f.control->segmentAt(1);
        TouchSegmentButton* other = f.control->segmentAt(0);
        EXPECT_EQ(selected->faceColor(), brightness == Brightness::dark ? colors.surfaceHigh : colors.canvas);
        EXPECT_EQ(selected->iconColor(), colors.accent);
        EXPECT_EQ(selected->labelColor(), colors.ink);
        EXPECT_EQ(other->iconColor(), colors.inkMuted);
        EXPECT_EQ(other->labelColor(), colors.inkSecondary);
    }
}

TEST(TouchRow, LaysOutIconTextsTrailingViewAndChevron)
{
    auto window = test::themedWindow({320, 300});
    int taps = 0;
    auto* trailing = new QLabel("On");
    auto* row = new TouchRow({":/icons/search.svg", "Notifications",
                                 "Reminders for planned meals, shopping lists and backups of the library",
                                 trailing, true},
        [&] { ++taps; });
    // The trailing view and the chevron flag are left out here, and the subtitle is empty. The row
    // then builds no subtitle label and no chevron, and the accessors return null instead of
    // hidden widgets.
    auto* bare = new TouchRow({":/icons/add.svg", "Help", ""}, [&] { ++taps; });
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row);
    column->addWidget(bare);
    column->addStretch();
    activate(window.get());

    EXPECT_EQ(bare->height(), 52);
    EXPECT_EQ(bare->subtitleLabel(), nullptr);
    EXPECT_EQ(bare->chevron(), nullptr);
    ASSERT_NE(row->subtitleLabel(), nullptr);
    // The subtitle is too long for a 320 px window, so it is cut to two lines and the second ends
    // in an ellipsis (U+2026).
    const QStringList lines = row->subtitleLabel()->visibleLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
    EXPECT_GT(row->height(), 52);
    EXPECT_EQ(row->titleLabel()->x(), 16 + 21 + 15);
    ASSERT_NE(row->chevron(), nullptr);
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the true edge.
    // The chevron ends 12 px before the row's right edge, and the trailing view ends 4 px before
    // the chevron.
    EXPECT_EQ(row->chevron()->geometry().right() + 1, row->width() - 12);
    EXPECT_EQ(row->chevron()->x() - (trailing->geometry().right() + 1), 4);
    // The chevron fades the muted ink to 0.7 of its own alpha. The tolerance covers the rounding
    // of a stored alpha value.
    EXPECT_NEAR(row->chevron()->inkColor().alphaF(), appColors(window.get()).inkMuted.alphaF() * 0.7, 0.01);

    // The click lands in the row's top-left corner, away from the texts, so the whole row has to
    // be the target. With the Enter key that makes two taps. Both rows count into the same
    // variable, so a stray tap on the other one would show as well.
    QTest::mouseClick(row, Qt::LeftButton, {}, {5, 5});
    row->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row, Qt::Key_Enter);
    EXPECT_EQ(taps, 2);
}

TEST(TouchGroup, DrawsDividersBetweenRowsFromTheTextEdge)
{
    struct Case {
        int rows;
        int dividers;
    };
    // The counts cover the edges: no rows, a single row that needs no divider, and three rows with
    // one divider in each of the two gaps.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 2}}) {
        SCOPED_TRACE(c.rows);
        auto window = test::themedWindow({360, 400});
        std::vector<QWidget*> rows;
        for (int i = 0; i < c.rows; ++i)
            rows.push_back(new TouchRow({":/icons/add.svg", QStringLiteral("Row %1").arg(i)}, [] {}));
        auto* group = new TouchGroup(rows, QMargins(16, 8, 16, 8));
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(group);
        column->addStretch();
        activate(window.get());

        EXPECT_EQ(group->dividerCount(), c.dividers);
        if (c.rows == 0) {
            EXPECT_EQ(group->height(), 0) << "not even the insets";
            continue;
        }
        // Each divider adds one pixel of height. Three rows give 8 + 156 + 2 + 8 = 174, a single
        // row 8 + 52 + 0 + 8 = 68.
        EXPECT_EQ(group->height(), 8 + 52 * c.rows + c.dividers + 8);
        if (c.dividers == 0)
            continue;
        const AppColors colors = appColors(window.get());
        const QImage card = group->card()->grab().toImage();
        // The divider takes the pixel line directly below the first row. The row's geometry is
        // used as a position in the card's picture, which holds as long as the rows are laid out
        // directly in the card.
        const int lineY = rows[0]->geometry().bottom() + 1;
        // A difference above 2 means something is painted over the canvas at x 100. At x 30,
        // further down, at most 1 is allowed, so the divider has to begin somewhere between the
        // two points.
        EXPECT_GT(test::channelDistance(card.pixelColor(100, lineY), colors.canvas), 2)
            << "a divider runs under the texts";
        EXPECT_LE(test::channelDistance(card.pixelColor(30, lineY), colors.canvas), 1)
            << "but not under the icons";
    }
}

TEST(TouchChip, SelectedChipsAreTintedAndTheOwnerDecidesTheSelection)
{
    auto window = test::themedWindow({300, 100});
    int taps = 0;
    auto* chip = new TouchChip("Vegetarian", false, [&] { ++taps; }, window.get());
    chip->adjustSize();
    chip->show();
    const AppColors colors = appColors(window.get());
    EXPECT_EQ(chip->labelColor(), colors.inkSecondary);
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    // A click only calls back and the chip stays unselected until setSelected is called, as with
    // the segments above.
    EXPECT_FALSE(chip->isSelected());
    const QSize before = chip->size();
    chip->setSelected(true);
    EXPECT_EQ(chip->labelColor(), colors.accent);
    // Selecting must not change the preferred size, otherwise the chips beside it would shift
    // whenever one is tapped.
    EXPECT_EQ(chip->sizeHint(), before);
    EXPECT_TRUE(chip->isCheckable());
}

TEST(TouchFieldButton, ShowsABadgeFromOneOn)
{
    auto window = test::themedWindow({200, 100});
    int taps = 0;
    auto* button = new TouchFieldButton(":/icons/search.svg", "Filters", [&] { ++taps; }, false, 0, window.get());
    button->show();
    EXPECT_EQ(button->size(), QSize(46, 46));
    // A count of 0 gives an empty badge text, not "0".
    EXPECT_EQ(button->badgeText(), "");
    button->setBadgeCount(3);
    EXPECT_EQ(button->badgeText(), "3");
    const AppColors colors = appColors(window.get());
    // The count alone does not tint the icon. It stays in the secondary ink with a badge of 3 and
    // takes the accent only through setActive.
    EXPECT_EQ(button->iconColor(), colors.inkSecondary);
    button->setActive(true);
    EXPECT_EQ(button->iconColor(), colors.accent);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    // The badge pill is painted in the accent near the icon's top-right corner.
    const QImage image = button->grab().toImage();
    // The tolerance of 40 is wide on purpose: the pixel only has to be clearly accent coloured,
    // not an exact match.
    EXPECT_LE(test::channelDistance(image.pixelColor(28, 12), colors.accent), 40);
}

TEST(AccentFab, CollapsingShrinksToTheIconOverTheResizeTime)
{
    auto window = test::themedWindow({400, 200});
    int taps = 0;
    auto* fab = new AccentFab(":/icons/add.svg", "New recipe", true, [&] { ++taps; }, window.get());
    fab->show();
    const int wide = fab->width();
    EXPECT_EQ(fab->height(), 56);
    EXPECT_GT(wide, 56 + 40);
    EXPECT_EQ(fab->toolTip(), "New recipe");

    fab->setExtended(false);
    QVariantAnimation* animation = fab->resizeAnimation();
    EXPECT_EQ(animation->duration(), 260);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    // Setting the time by hand moves the animation without waiting for it. Halfway, at 130 of 260
    // ms, the width must lie strictly between the two ends. At 260 it is 56, equal to the height,
    // so the button ends up square.
    animation->setCurrentTime(130);
    EXPECT_GT(fab->width(), 56);
    EXPECT_LT(fab->width(), wide);
    animation->setCurrentTime(260);
    EXPECT_EQ(fab->width(), 56);

    // The collapsed button must still work, both by mouse and by Space.
    QTest::mouseClick(fab, Qt::LeftButton);
    fab->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fab, Qt::Key_Space);
    EXPECT_EQ(taps, 2);
}

TEST(SearchFieldButton, OpensTheSearchPageAndIsOneButtonNamedByThePrompt)
{
    auto window = test::themedWindow({400, 120});
    AppRouter router(QStringLiteral("/home"));
    NavigationGuard guard;
    // The button below receives nothing but its parent, so the router has to be reached through
    // the window. That is why the navigator is attached before the button is clicked.
    Navigator::attach(window.get(), router, guard);
    auto* button = new SearchFieldButton(window.get());
    button->setFixedWidth(360);
    button->show();
    EXPECT_EQ(button->height(), 46);
    EXPECT_EQ(button->accessibleName(), button->prompt());
    EXPECT_FALSE(button->prompt().isEmpty());
    EXPECT_TRUE(button->findChildren<QWidget*>().isEmpty()) << "its parts are not announced";

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(router.currentLocation(), "/search");
    // The stack holds /home with /search on top. Replacing the page instead would leave a single
    // entry.
    EXPECT_EQ(router.stack().size(), 2) << "pushed, so Back returns";
}

TEST(TouchPageTitle, UsesTheDisplaySerifAtTwentyFour)
{
    auto window = test::themedWindow({300, 100});
    auto* title = new TouchPageTitle("Shopping", window.get());
    title->show();
    const QFont font = title->label()->textFont();
    // value(0) gives an empty string when the font lists no family, so that case fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(font.families().value(0), AppTheme::displayFamily());
    EXPECT_EQ(font.pixelSize(), 24);
    EXPECT_EQ(font.weight(), QFont::DemiBold);
    EXPECT_EQ(title->label()->inkColor(), appColors(window.get()).ink);
}

// Uses the application-wide theme applier of the base fixture, where the tests above each give
// their own window a theme.
class SharedControlsFollowTheTheme : public test::ThemedTest {};

TEST_F(SharedControlsFollowTheTheme, ColoursComeFromTheThemeInForceAfterEverySwitch)
{
    // A plain widget without a theme of its own, so its children have to take their colours from
    // the application. They are built once, before the first theme is applied, and must follow
    // each switch from then on.
    QWidget window;
    auto* chip = new TouchChip("Quick", true, [] {}, &window);
    auto* title = new TouchPageTitle("Planner", &window);
    auto* row = new TouchRow({":/icons/add.svg", "Backup", "Last backup a week ago"}, [] {}, &window);
    window.show();
    struct Case {
        AppColorTheme theme;
        ThemeMode mode;
    };
    // The first step to dark changes only the mode, and the next two change theme and mode
    // together.
    for (const Case& c : {Case{AppColorTheme::forest, ThemeMode::light}, Case{AppColorTheme::forest, ThemeMode::dark},
             Case{AppColorTheme::midnight, ThemeMode::light}, Case{AppColorTheme::rose, ThemeMode::dark}}) {
        SCOPED_TRACE(appColorThemeName(c.theme).toStdString() + (c.mode == ThemeMode::dark ? " dark" : " light"));
        apply(c.theme, c.mode);
        // The expected colours come from a theme built separately here, not from the applier, so
        // both sides cannot be wrong in the same way. The colours are optional, so their presence
        // is asserted before they are read.
        const ThemeData built = c.mode == ThemeMode::dark ? AppTheme::darkTheme(c.theme) : AppTheme::lightTheme(c.theme);
        ASSERT_TRUE(built.appColors.has_value());
        EXPECT_EQ(chip->labelColor(), built.appColors->accent);
        EXPECT_EQ(title->label()->inkColor(), built.appColors->ink);
        EXPECT_EQ(row->subtitleLabel()->inkColor(), built.appColors->inkMuted);
    }
}

} // namespace
} // namespace quillmere
