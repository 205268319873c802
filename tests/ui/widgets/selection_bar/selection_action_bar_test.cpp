/*
 * Checks the selection bar on three levels: the plain description that decides which actions fit,
 * the view that draws it as a touch bar or a desktop toolbar, and the publisher that has a bar
 * built for a count and puts it in a shared slot. The helpers make bars with predictable labels
 * such as p1 and o1, whose callbacks write to a log, so a click is proved by what the log holds.
 * The publisher tests run the event loop after a change, because the slot is filled later.
 */
#include <gtest/gtest.h>

#include "support/param_name.h"
#include "support/screenshot.h"
#include "support/themed_window.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/selection_bar/selection_action_bar.h"
#include "ui/widgets/selection_bar/selection_bar_button.h"
#include "ui/widgets/selection_bar/selection_bar_publisher.h"
#include "ui/widgets/selection_bar/selection_bar_view.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

namespace selection_action_bar_test {

// Labels count from 1, so actions("p", 3) gives p1, p2 and p3. The callbacks keep the log as a
// bare pointer but the label as a copy: the log must outlive the bar, and null means that clicks
// leave no trace.
QList<SelectionAction> actions(const char* prefix, int count, QStringList* log = nullptr)
{
    QList<SelectionAction> list;
    for (int i = 1; i <= count; ++i) {
        const QString label = QString::fromLatin1(prefix) + QString::number(i);
        list.append({QStringLiteral(":/icons/share_outlined.svg"), label, [log, label] {
                         if (log)
                             log->append(label);
                     }});
    }
    return list;
}

SelectionActionBar barOf(int primary, int overflow, bool withCount, QStringList* log = nullptr)
{
    SelectionActionBar bar;
    bar.primaryActions = actions("p", primary, log);
    bar.overflowActions = actions("o", overflow, log);
    bar.destructiveAction = {QStringLiteral(":/icons/remove.svg"), QStringLiteral("Delete"), [log] {
                                 if (log)
                                     log->append(QStringLiteral("Delete"));
                             },
        true};
    // The count and the clear callback are set together or not at all, so a bar made without them
    // shows neither the label "7 selected" nor a clear button.
    if (withCount) {
        bar.selectedCount = 7;
        bar.onClear = [log] {
            if (log)
                log->append(QStringLiteral("clear"));
        };
    }
    return bar;
}

QStringList labels(const QList<SelectionAction>& list)
{
    QStringList out;
    for (const SelectionAction& action : list)
        out.append(action.label);
    return out;
}

// The buttons of a face, left to right.
QList<SelectionBarButton*> buttonsOf(QWidget* face)
{
    QList<SelectionBarButton*> buttons = face->findChildren<SelectionBarButton*>();
    // findChildren returns tree order, which need not match the screen. The x values are mapped to
    // the face because a button's own x() is relative to its direct parent, and that need not be
    // the face.
    std::sort(buttons.begin(), buttons.end(), [face](QWidget* a, QWidget* b) {
        return a->mapTo(face, QPoint(0, 0)).x() < b->mapTo(face, QPoint(0, 0)).x();
    });
    return buttons;
}

QStringList buttonLabels(QWidget* face)
{
    QStringList out;
    for (SelectionBarButton* button : buttonsOf(face))
        out.append(button->label());
    return out;
}

// One split of a touch bar: how many actions go in, and the labels expected in the bar and behind
// More. The desktop toolbar is checked with the same counts but folds nothing.
struct SplitCase {
    const char* name;
    int primary;
    int overflow;
    bool withCount;
    QStringList visible;
    QStringList folded;
};

class SelectionActionBarSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SelectionActionBarSplit, FoldsOnlyWhatTheTouchBarCannotShow)
{
    const SplitCase& c = GetParam();
    const SelectionActionBar bar = barOf(c.primary, c.overflow, c.withCount);
    const SelectionBarSplit split = bar.touchSplit();
    EXPECT_EQ(labels(split.visible), c.visible);
    EXPECT_EQ(labels(split.folded), c.folded);

    // The touch bar: the visible cells, "More" when something folds, the destructive cell last.
    auto window = themedWindow({600, 400});
    auto* view = new SelectionBarView(bar, window.get());
    view->setGeometry(0, 300, 600, view->sizeHint().height());
    view->show();
    ASSERT_FALSE(view->showsDesktopToolbar());
    QStringList expected = c.visible;
    if (!c.folded.isEmpty())
        expected.append(QStringLiteral("More"));
    expected.append(QStringLiteral("Delete"));
    EXPECT_EQ(buttonLabels(view->touchBar()), expected);
    EXPECT_TRUE(buttonsOf(view->touchBar()).last()->isDestructive());

    // The desktop toolbar: the count when given, every action, the destructive one, clear.
    view->setWindowWidthOverride(1000);
    ASSERT_TRUE(view->showsDesktopToolbar());
    QStringList desktop = labels(bar.desktopActions());
    desktop.append(QStringLiteral("Delete"));
    if (c.withCount)
        desktop.append(QStringLiteral("Clear selection   Esc"));
    EXPECT_EQ(buttonLabels(view->desktopToolbar()), desktop);
    auto* count = view->desktopToolbar()->findChild<QLabel*>(QStringLiteral("selection-count"));
    EXPECT_EQ(count != nullptr, c.withCount);
    if (count)
        EXPECT_EQ(count->text(), QStringLiteral("7 selected"));
}

// Without overflow four primary actions still fit, but five leave only three in the bar, with More
// taking a cell. With 5 primary and 1 overflow the bar shows p1, p2, p3, More and Delete, and the
// folded part holds p4, p5 and then o1.
INSTANTIATE_TEST_SUITE_P(SelectionActionBar, SelectionActionBarSplit,
    ::testing::Values(SplitCase{"ThreePrimaryTwoOverflow", 3, 2, true, {"p1", "p2", "p3"}, {"o1", "o2"}},
        SplitCase{"FourPrimaryShowAll", 4, 0, true, {"p1", "p2", "p3", "p4"}, {}},
        SplitCase{"FivePrimaryFoldTheFourthAndFifth", 5, 0, true, {"p1", "p2", "p3"}, {"p4", "p5"}},
        SplitCase{"FoldedPrimaryGoBeforeOverflow", 5, 1, true, {"p1", "p2", "p3"}, {"p4", "p5", "o1"}},
        SplitCase{"TwoPrimaryWithoutCountOrClear", 2, 0, false, {"p1", "p2"}, {}}),
    ParamName());

TEST(SelectionActionBar, TheMoreSheetClosesBeforeTheActionRuns)
{
    auto window = themedWindow({600, 700});
    QStringList log;
    // Starts as true, so a callback that is never run can't pass for a sheet that was closed in
    // time.
    bool sheetOpenWhenRun = true;
    SelectionActionBar bar = barOf(3, 2, false, &log);
    bar.overflowActions[1].onTap = [&] {
        log.append(QStringLiteral("o2"));
        sheetOpenWhenRun = window->findChild<AdaptiveSheet*>() && window->findChild<AdaptiveSheet*>()->isVisible();
    };
    auto* view = new SelectionBarView(bar, window.get());
    view->setGeometry(0, 600, 600, view->sizeHint().height());
    view->show();
    QList<SelectionBarButton*> cells = buttonsOf(view->touchBar());
    ASSERT_EQ(cells.size(), 5);
    QTest::mouseClick(cells[3], Qt::LeftButton);
    AdaptiveSheet* sheet = view->moreSheet();
    ASSERT_NE(sheet, nullptr);
    const QList<SelectionBarButton*> rows = sheet->content()->findChildren<SelectionBarButton*>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->label(), QStringLiteral("o1"));
    QTest::mouseClick(rows[1], Qt::LeftButton);
    // The test processes no events of its own between the click and this check, so the action has
    // to run within the click itself, once the sheet is hidden.
    EXPECT_EQ(log, QStringList{QStringLiteral("o2")});
    EXPECT_FALSE(sheetOpenWhenRun);

    // The destructive action stays in the bar.
    QTest::mouseClick(cells[4], Qt::LeftButton);
    EXPECT_EQ(log.last(), QStringLiteral("Delete"));
}

// The limit is inclusive: 899 gives the touch bar and 900 the toolbar. The same view pointer is
// used throughout, and a turn of the event loop follows each resize so that the view can switch.
TEST(SelectionActionBar, TheWidgetFollowsTheWindowAcross900WithoutBeingBuiltAgain)
{
    auto window = themedWindow({1000, 700});
    QWidget* built = barOf(3, 2, true).build(window.get());
    auto* view = qobject_cast<SelectionBarView*>(built);
    ASSERT_NE(view, nullptr);
    view->show();
    EXPECT_TRUE(view->showsDesktopToolbar());
    window->resize(899, 700);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->showsDesktopToolbar());
    EXPECT_TRUE(view->touchBar()->isVisibleTo(view));
    window->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->showsDesktopToolbar());
    EXPECT_FALSE(view->touchBar()->isVisibleTo(view));
}

TEST(SelectionActionBar, DesktopButtonsRunTheirCallbacksAndClear)
{
    auto window = themedWindow({1000, 700});
    QStringList log;
    auto* view = new SelectionBarView(barOf(2, 1, true, &log), window.get());
    view->show();
    // The buttons are ordered by x, so the view gets its full hinted size before their positions
    // are read. The five are p1, p2, o1, Delete and clear, and the log must repeat that order.
    view->resize(view->sizeHint());
    const QList<SelectionBarButton*> buttons = buttonsOf(view->desktopToolbar());
    ASSERT_EQ(buttons.size(), 5);
    for (SelectionBarButton* button : buttons)
        QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(log, (QStringList{"p1", "p2", "o1", "Delete", "clear"}));
    EXPECT_EQ(buttons.last()->toolTip(), QStringLiteral("Clear selection   Esc"));
    EXPECT_EQ(buttons.first()->toolTip(), QStringLiteral("p1"));
}

TEST(SelectionActionBar, ThePublisherPublishesAfterTheFrameAndWithdrawsWhenSelectionEnds)
{
    auto screen = themedWindow({1000, 700});
    // A QPointer turns null when its widget is deleted, so the slot can't hold a dangling bar.
    Observable<QPointer<QWidget>> slot;
    int built = 0;
    SelectionBarPublisher publisher(screen.get(), slot,
        [&built](int count) {
            ++built;
            SelectionActionBar bar = barOf(3, 2, true);
            bar.selectedCount = count;
            return bar;
        },
        true);

    publisher.selectionChanged(true, 1);
    EXPECT_EQ(slot.value(), nullptr); // not while the screen is being built
    QCoreApplication::processEvents();
    ASSERT_NE(slot.value(), nullptr);
    QPointer<QWidget> first = slot.value();
    EXPECT_EQ(built, 1);

    // Same selection and same count: the bar in the slot is kept and the builder isn't called
    // again.
    publisher.selectionChanged(true, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(slot.value(), first);
    EXPECT_EQ(built, 1);

    publisher.selectionChanged(true, 2); // the count changed
    QCoreApplication::processEvents();
    EXPECT_NE(slot.value(), first);
    EXPECT_EQ(built, 2);

    slot.set(nullptr); // the shell navigated away
    // The count is still 2, yet a bar is built anew, because the slot no longer holds the
    // published one. Comparing counts alone would leave the screen without a bar.
    publisher.selectionChanged(true, 2);
    QCoreApplication::processEvents();
    EXPECT_NE(slot.value(), nullptr);
    EXPECT_EQ(built, 3);

    publisher.selectionChanged(true, 0); // selecting, nothing selected
    QCoreApplication::processEvents();
    EXPECT_EQ(slot.value(), nullptr);

    publisher.selectionChanged(true, 3);
    QCoreApplication::processEvents();
    EXPECT_NE(slot.value(), nullptr);
    publisher.selectionChanged(false, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(slot.value(), nullptr);
    // A plain processEvents call doesn't carry out deleteLater here, so the deferred deletes are
    // sent by hand before the publisher is asked for its bar.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(publisher.published(), nullptr);
}

// The false at the end of the constructor goes with a bar that shows no count; moving from 1 to 4
// selected then keeps the bar already built.
TEST(SelectionActionBar, ABarWithoutACountIsNotRebuiltForACount)
{
    auto screen = themedWindow({1000, 700});
    Observable<QPointer<QWidget>> slot;
    int built = 0;
    SelectionBarPublisher publisher(screen.get(), slot,
        [&built](int) {
            ++built;
            return barOf(2, 0, false);
        },
        false);
    publisher.selectionChanged(true, 1);
    QCoreApplication::processEvents();
    publisher.selectionChanged(true, 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(built, 1);
}

class SelectionBarScreens : public ::testing::TestWithParam<Brightness> {};

TEST_P(SelectionBarScreens, TouchBarAndDesktopToolbar)
{
    const QString shade = GetParam() == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light");
    SelectionActionBar bar;
    bar.primaryActions = {{QStringLiteral(":/icons/collections_bookmark_outlined.svg"), QStringLiteral("Cookbook"), {}},
        {QStringLiteral(":/icons/favorite_outlined.svg"), QStringLiteral("Favorite"), {}},
        {QStringLiteral(":/icons/share_outlined.svg"), QStringLiteral("Share"), {}}};
    bar.overflowActions = {{QStringLiteral(":/icons/restaurant_outlined.svg"), QStringLiteral("Course"), {}},
        {QStringLiteral(":/icons/label.svg"), QStringLiteral("Category"), {}}};
    bar.destructiveAction = {QStringLiteral(":/icons/remove.svg"), QStringLiteral("Delete"), {}, true};
    bar.selectedCount = 3;
    bar.onClear = [] {};

    auto narrow = themedWindow({420, 120}, GetParam());
    auto* touch = bar.build(narrow.get());
    touch->setGeometry(0, 120 - touch->sizeHint().height(), 420, touch->sizeHint().height());
    touch->show();
    EXPECT_FALSE(saveScreenshot(narrow.get(), QStringLiteral("selection_bar_touch_") + shade).isEmpty());

    auto wide = themedWindow({1000, 120}, GetParam());
    auto* desktop = bar.build(wide.get());
    const QSize hint = desktop->sizeHint();
    // Centred on the bottom edge. A hint of 600 by 50, for instance, would give x = 200 and y =
    // 70.
    desktop->setGeometry((1000 - hint.width()) / 2, 120 - hint.height(), hint.width(), hint.height());
    desktop->show();
    EXPECT_FALSE(saveScreenshot(wide.get(), QStringLiteral("selection_bar_desktop_") + shade).isEmpty());
}

// Google Test appends this name to the test's, so the two runs are told apart as Dark and Light in
// place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(SelectionActionBar, SelectionBarScreens, ::testing::Values(Brightness::light, Brightness::dark),
    [](const ::testing::TestParamInfo<Brightness>& info) {
        return std::string(info.param == Brightness::dark ? "Dark" : "Light");
    });

} // namespace selection_action_bar_test
