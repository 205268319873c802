/*
 * Checks the small controls shared between screens by showing them in a themed window and sending
 * them real key and mouse events. Results are read back from the widgets themselves, as text,
 * colour, size or focus, and from counters and lists filled by the callbacks. Most widgets are
 * children of the window, which owns and deletes them. Tests that depend on keyboard focus make
 * their window the active one first.
 */
#include "ui/widgets/clickable.h"
#include "ui/widgets/keycap.h"
#include "ui/widgets/row_count.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/toolbar_search_field.h"

#include "support/themed_window.h"
#include "theme/theme_context.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace quillmere {
namespace {

TEST(RowCount, ShowsTheCountUpTo999ThenCaps)
{
    // 999 is the last count shown in full and 1000 the first one capped.
    for (const auto& [count, text] :
        {std::pair{0, "0"}, std::pair{999, "999"}, std::pair{1000, "999+"}, std::pair{54321, "999+"}}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(RowCount(count).text(), QString::fromUtf8(text));
    }
}

TEST(RowCount, EmphasisPaintsTheAccent)
{
    auto window = test::themedWindow();
    auto* plain = new RowCount(3, false, window.get());
    auto* strong = new RowCount(3, true, window.get());
    const AppColors colors = appColors(window.get());
    EXPECT_EQ(strong->palette().color(QPalette::WindowText), colors.accent);
    EXPECT_EQ(plain->palette().color(QPalette::WindowText), colors.inkMuted);
}

// The window comes first because the field is created as its child. The two lists come before the
// field because its callbacks append to them.
struct SearchFixture {
    std::unique_ptr<QWidget> window = test::themedWindow();
    QStringList changes;
    QStringList submits;
    ToolbarSearchField* field = new ToolbarSearchField("Search recipes...",
        [this](const QString& t) { changes << t; },
        {[this](const QString& t) { submits << t; }, false, 240}, window.get());
    SearchFixture() { field->show(); }
};

TEST(ToolbarSearchField, EveryEditIsReportedAndTheClearButtonFollowsTheText)
{
    SearchFixture f;
    EXPECT_FALSE(f.field->clearButton()->isVisible());
    QTest::keyClicks(f.field, "ab");
    // Each key stroke is reported once, with the whole text so far and not just the new letter.
    EXPECT_EQ(f.changes, QStringList({"a", "ab"}));
    EXPECT_TRUE(f.field->clearButton()->isVisible());
    QTest::mouseClick(f.field->clearButton(), Qt::LeftButton);
    EXPECT_EQ(f.field->text(), "");
    // Clearing counts as an edit too, so the callback gets the empty text.
    EXPECT_EQ(f.changes.last(), "");
    EXPECT_FALSE(f.field->clearButton()->isVisible());
}

TEST(ToolbarSearchField, TextSetByTheCallerShowsTheClearButtonAndEnterSubmits)
{
    SearchFixture f;
    f.field->setText("pasta");
    EXPECT_TRUE(f.field->clearButton()->isVisible());
    EXPECT_TRUE(f.changes.isEmpty()); // the caller knows what it set
    QTest::keyClick(f.field, Qt::Key_Return);
    EXPECT_EQ(f.submits, QStringList({"pasta"}));
    EXPECT_EQ(f.field->width(), 240);
    EXPECT_EQ(f.field->height(), 34);
}

TEST(ToolbarSearchField, AutofocusTakesTheFocusWhenFirstShown)
{
    auto window = test::themedWindow();
    auto* field = new ToolbarSearchField("Search", [](const QString&) {}, {{}, true, -1}, window.get());
    field->show();
    window->activateWindow();
    // A widget has keyboard focus only while its window is the active one, so the window is made
    // active explicitly.
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(field->hasFocus());
}

TEST(ToolbarIconButton, WithoutAnActionItIsFadedAndIgnoresClicks)
{
    auto window = test::themedWindow();
    auto* idle = new ToolbarIconButton("+", "New recipe", {}, {}, window.get());
    idle->show();
    QTest::mouseClick(idle, Qt::LeftButton);
    EXPECT_FALSE(idle->isEnabled());
    const AppColors colors = appColors(window.get());
    // Without an action the icon keeps the muted ink but at half its opacity: an alpha of 0.8
    // would become 0.4.
    EXPECT_EQ(idle->iconColor().alphaF(), colors.inkMuted.alphaF() * 0.5f);

    int clicks = 0;
    auto* selected = new ToolbarIconButton("⌕", "Search", [&] { ++clicks; },
        {shortcutLabel(nullptr, "F"), true, 28, 17}, window.get());
    selected->show();
    QTest::mouseClick(selected, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(selected->iconColor(), colors.accent);
    EXPECT_EQ(selected->size(), QSize(28, 28));
    // The tooltip controller shows the text as it is, never as markup.
    EXPECT_EQ(selected->toolTip(), "Search   Ctrl+F");
}

TEST(Clickable, TabFocusHighlightsItAndEnterOrSpaceRunIt)
{
    auto window = test::themedWindow();
    // Created before the target, because Qt's default tab order follows the order of creation and
    // Tab must lead from here to the target.
    auto* before = new QToolButton(window.get());
    before->setFocusPolicy(Qt::StrongFocus);
    int runs = 0;
    // The painter does nothing, as only focus and activation are checked; the second callback
    // counts the runs.
    auto* target = new Clickable([](QPainter&, const QRect&, bool) {}, [&] { ++runs; }, "Open",
        window.get());
    target->setGeometry(50, 50, 120, 40);
    before->show();
    target->show();
    QApplication::setActiveWindow(window.get());
    before->setFocus();
    // The baseline: shown but without focus, so the highlight seen later comes from the Tab key.
    EXPECT_FALSE(target->isHighlighted());
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(target->hasFocus());
    EXPECT_TRUE(target->isHighlighted());
    QTest::keyClick(target, Qt::Key_Return);
    QTest::keyClick(target, Qt::Key_Space);
    EXPECT_EQ(runs, 2);
    QTest::mouseClick(target, Qt::LeftButton, {}, {2, 2});
    // Return and Space gave one run each, and the click adds the third.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(target->accessibleName(), "Open");
}

} // namespace
} // namespace quillmere
