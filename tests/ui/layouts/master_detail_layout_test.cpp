/*
 * Checks how a two-pane layout divides its width between a list and a detail pane, and how a width
 * chosen by the user is kept. The arithmetic is tested first through the static split function,
 * without any widget. The remaining tests build a real window over a preference store in a
 * temporary directory, move the splitter with simulated mouse events, then compare the laid-out
 * widths with what the preferences file holds. The layout refers to the store, so the window has
 * to be gone before the store is.
 */
#include <gtest/gtest.h>

#include "platform/preference_store.h"
#include "support/param_name.h"
#include "support/preference_file.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "ui/layouts/detail_placeholder.h"
#include "ui/layouts/master_detail_layout.h"
#include "ui/layouts/pane_splitter.h"
#include "ui/theme_fixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace quillmere::test {
namespace {

using Split = MasterDetailLayout::Split;

// `available` is the full width to divide, and the expected split gives the list width, then the
// detail width. The two add up to 9 less than `available`, which is the splitter: 340 + 9 + 651 =
// 1000.
struct SplitCase {
    const char* name;
    double available;
    std::optional<double> user;
    Split split;
};

class MasterDetailSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(MasterDetailSplit, ClampsTheListBetweenItsMinimumAndWhatLeavesRoomForTheDetail)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(MasterDetailLayout::split(c.available, c.user, {}), c.split);
}

// At 760 a stored 400 is cut to 320, leaving 760 - 9 - 320 = 431 for the detail. At 650 the list
// still gets 260, so the detail drops to 650 - 9 - 260 = 381: the list minimum wins when both
// cannot be met. At 1400 there is room to spare, so the fixed limits 560 and 260 decide.
INSTANTIATE_TEST_SUITE_P(Cases, MasterDetailSplit,
    testing::Values(SplitCase{"NothingStored", 1000, std::nullopt, {340, 651}},
        SplitCase{"StoredWidthAboveWhatTheDetailLeaves", 760, 400, {320, 431}},
        SplitCase{"TooNarrowForBothMinimumsKeepsTheListMinimum", 650, std::nullopt, {260, 381}},
        SplitCase{"StoredWidthAboveTheMaximum", 1400, 900, {560, 831}},
        SplitCase{"StoredWidthBelowTheMinimum", 1400, 100, {260, 1131}}),
    ParamName());

class MasterDetailLayoutTest : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        m_store = std::make_unique<PreferenceStore>(m_dir.filePath(QStringLiteral("preferences.ini")));
    }

    void TearDown() override
    {
        // The layout is a child of the window and was given a reference to the store, so it is
        // destroyed here, while the store and the theme set-up still exist. Sending the deferred
        // deletes then removes objects that are waiting on deleteLater instead of leaving them to
        // a later test.
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ThemedTest::TearDown();
    }

    // A window wide enough for the expanded sidebar, with the layout filling it at `width`.
    MasterDetailLayout* show(const QString& id, int width = 1000, int windowWidth = 1300)
    {
        // Replaces the window of an earlier call, which deletes the layout in it, so a pointer
        // returned before must not be used after calling this again.
        m_window = std::make_unique<QWidget>();
        m_window->resize(windowWidth, 700);
        auto* master = new QLabel(QStringLiteral("Recipes"));
        auto* layout = new MasterDetailLayout(*m_store, id, master, m_window.get());
        layout->setGeometry(0, 0, width, 700);
        m_window->show();
        QCoreApplication::processEvents();
        return layout;
    }

    // The pointer moves in window coordinates: the splitter itself moves under it as it drags.
    void drag(PaneSplitter* splitter, int dx)
    {
        QWidget* window = splitter->window();
        // x = 4 is the middle of the 9 pixel wide splitter. The start is fixed in window
        // coordinates once, and mapFrom is worked out anew for each event because the splitter may
        // have moved since the last one.
        const QPoint start = splitter->mapTo(window, QPoint(4, 100));
        QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(4, 100));
        QTest::mouseMove(splitter, splitter->mapFrom(window, start + QPoint(dx / 2, 0)));
        QTest::mouseMove(splitter, splitter->mapFrom(window, start + QPoint(dx, 0)));
        QTest::mouseRelease(splitter, Qt::LeftButton, {}, splitter->mapFrom(window, start + QPoint(dx, 0)));
    }

    // The same path SetUp gives the store, so a test can read the file itself and not what the
    // store remembers.
    QString file() const { return m_dir.filePath(QStringLiteral("preferences.ini")); }

    TempDir m_dir;
    std::unique_ptr<PreferenceStore> m_store;
    std::unique_ptr<QWidget> m_window;
};

TEST_F(MasterDetailLayoutTest, ShowsTheListTheSplitterAndTheChooseARecipePanel)
{
    MasterDetailLayout* layout = show(QStringLiteral("recipes"));
    ASSERT_TRUE(layout->isTwoPane());
    EXPECT_EQ(layout->masterWidth(), 340);
    // The panes meet without a gap: the splitter begins at 340, and the detail begins at 340 + 9 =
    // 349 and ends at 349 + 651 = 1000.
    EXPECT_EQ(layout->splitter()->geometry(), QRect(340, 0, 9, 700));
    auto* placeholder = qobject_cast<DetailPlaceholder*>(layout->detailPane());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->geometry(), QRect(349, 0, 651, 700));
    EXPECT_EQ(placeholder->title(), QStringLiteral("Choose a recipe"));

    auto* detail = new QLabel(QStringLiteral("Pad Thai"));
    // The placeholder is still read after this call, so the test depends on the layout hiding it
    // and not deleting it at once.
    layout->setDetail(detail);
    EXPECT_EQ(layout->detailPane(), detail);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_FALSE(placeholder->isVisible());
}

TEST_F(MasterDetailLayoutTest, ANarrowWindowShowsTheListAlone)
{
    // Below the expanded sidebar's window width there is no second pane.
    MasterDetailLayout* layout = show(QStringLiteral("recipes"), 800, 850);
    // The width of the window decides here, not that of the layout: 800 would hold two panes, as
    // 760 does in a 1300 wide window further down.
    EXPECT_FALSE(layout->isTwoPane());
    EXPECT_FALSE(layout->splitter()->isVisible());
    EXPECT_FALSE(layout->detailPane()->isVisible());
    EXPECT_EQ(layout->masterWidth(), 800);
}

TEST_F(MasterDetailLayoutTest, ADragStopsAtTheLimitsAndItsEndIsSavedAtOnce)
{
    MasterDetailLayout* layout = show(QStringLiteral("recipes"));
    // From 340 this asks for 940 and stops at 560. The drag back by 1000 would end far below zero
    // and stops at 260. The file holds the limited width, not the one the pointer asked for.
    drag(layout->splitter(), 600);
    EXPECT_EQ(layout->masterWidth(), 560);
    // Written to the file when the drag ends, not on some later save.
    EXPECT_EQ(storedOnDisk(file(), QStringLiteral("master_detail_width_recipes")).toDouble(), 560.0);
    drag(layout->splitter(), -1000);
    EXPECT_EQ(layout->masterWidth(), 260);
    EXPECT_EQ(storedOnDisk(file(), QStringLiteral("master_detail_width_recipes")).toDouble(), 260.0);
}

TEST_F(MasterDetailLayoutTest, ADoubleClickReturnsTo340AndStoresIt)
{
    MasterDetailLayout* layout = show(QStringLiteral("recipes"));
    drag(layout->splitter(), 100);
    ASSERT_EQ(layout->masterWidth(), 440);
    // The reset writes 340 as a value of its own, replacing the 440 that the drag saved.
    QTest::mouseDClick(layout->splitter(), Qt::LeftButton, {}, QPoint(4, 100));
    EXPECT_EQ(layout->masterWidth(), 340);
    EXPECT_EQ(storedOnDisk(file(), QStringLiteral("master_detail_width_recipes")).toDouble(), 340.0);
}

TEST_F(MasterDetailLayoutTest, EachLayoutIdKeepsItsOwnWidthForTheNextLayout)
{
    // Every show() builds a new layout, so the widths read back, 340 + 60 = 400 and 340 - 40 =
    // 300, can only have come through the store. An id never dragged starts at 340.
    drag(show(QStringLiteral("recipes"))->splitter(), 60);
    drag(show(QStringLiteral("search"))->splitter(), -40);
    EXPECT_EQ(show(QStringLiteral("recipes"))->masterWidth(), 400);
    EXPECT_EQ(show(QStringLiteral("search"))->masterWidth(), 300);
    EXPECT_EQ(show(QStringLiteral("shopping"))->masterWidth(), 340);
}

TEST_F(MasterDetailLayoutTest, AStoredWidthOutsideTheLimitsIsClampedOnlyWhenLaidOut)
{
    ASSERT_TRUE(m_store->write(PreferenceChange::set(QStringLiteral("master_detail_width_recipes"), 900.0)).ok);
    MasterDetailLayout* layout = show(QStringLiteral("recipes"), 760);
    // Clamping does not alter the wish: 900 stays the user's width while 760 allows a list of 320,
    // so a wider layout can still use more of it.
    EXPECT_EQ(layout->userWidth(), 900.0);
    EXPECT_EQ(layout->masterWidth(), 320);
}

TEST_F(MasterDetailLayoutTest, Screenshots)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        MasterDetailLayout* layout = show(QStringLiteral("recipes"), 1000, 1300);
        // The window shrinks to the size of the layout so that the picture holds nothing else. The
        // override passes on the 1300 that show() used, and the geometry is set again because no
        // parent layout resizes this child.
        m_window->resize(1000, 600);
        layout->setWindowWidthOverride(1300);
        layout->setGeometry(0, 0, 1000, 600);
        QCoreApplication::processEvents();
        const QString suffix = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("master_detail_") + suffix).isEmpty());
    }
}

} // namespace
} // namespace quillmere::test
