/*
 * Drives the context menu with synthetic keys and mouse events, from opening (by a secondary click
 * on a region, at a point, or anchored to a widget) to choosing and closing. Each test makes its
 * own themed window, and the menu lives in it as a child widget. Two things happen late: a chosen
 * action runs on the next turn of the event loop, and a closed menu is deleted by a deferred
 * delete. Tests therefore call processEvents() before judging actions and flushDeletes() before
 * judging that a menu is gone. The colour tests grab widgets into images and compare pixels with
 * the theme.
 */
#include "ui/widgets/context_menu.h"

#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/context_menu_entry.h"

#include "support/themed_window.h"
#include "theme/theme_context.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTest>

namespace quillmere {
namespace {

// The empty name matches any object name, and null means no menu was found. A closed menu remains
// a child until its deferred delete has run, so flush before using this to show that one has gone.
AppContextMenu* openMenu(QWidget* window)
{
    return window->findChild<AppContextMenu*>(QString(), Qt::FindDirectChildrenOnly);
}

// processEvents() does not deliver deferred deletes here, so they are asked for by type.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ContextMenu, ARegionWithoutItemsIsJustItsChild)
{
    auto window = test::themedWindow();
    auto* label = new QLabel("row");
    auto* region = new ContextMenuRegion(label, {}, window.get());
    region->setGeometry(10, 10, 200, 40);
    region->show();
    QCoreApplication::processEvents();
    // A widget's geometry is relative to its parent, so equality with the region's rect means the
    // label fills it from (0, 0) without a margin.
    EXPECT_EQ(label->geometry(), region->rect());
    QTest::mousePress(label, Qt::RightButton, {}, {20, 20});
    EXPECT_EQ(openMenu(window.get()), nullptr);
    // A button left held would reach the next test's clicks as a second button.
    QTest::mouseRelease(label, Qt::RightButton, {}, {20, 20});
}

TEST(ContextMenu, SecondaryClickOnARegionOpensItsMenuAtThePointer)
{
    auto window = test::themedWindow();
    auto* label = new QLabel("row");
    auto* region = new ContextMenuRegion(label, {{"✎", "Edit", [] {}, false}}, window.get());
    region->setGeometry(100, 100, 200, 40);
    region->show();
    // The press alone opens the menu; the release at the end of the test only lets the button go.
    QTest::mousePress(label, Qt::RightButton, {}, {20, 10});
    AppContextMenu* menu = openMenu(window.get());
    ASSERT_NE(menu, nullptr);
    // The region sits at (100, 100) and the label fills it, so a press at (20, 10) is at (120,
    // 110) in the window.
    EXPECT_EQ(menu->panel()->geometry().topLeft(), QPoint(120, 110));
    EXPECT_GE(menu->panel()->width(), AppContextMenu::kMinWidth);
    EXPECT_EQ(menu->entries().front()->height(), AppContextMenu::kEntryHeight);
    QTest::mouseRelease(label, Qt::RightButton, {}, {20, 10});
}

TEST(ContextMenu, OpensFullyInsideTheWindowNearItsEdges)
{
    auto window = test::themedWindow({800, 600});
    const std::vector<ContextMenuItem> items{
        {"✎", "Edit", [] {}, false}, {"⎘", "Duplicate", [] {}, false}, {"🗑", "Delete", [] {}, true}};
    // Near the right edge, near the bottom, on the very last pixel of an 800 by 600 window, and at
    // its origin.
    for (const QPoint local : {QPoint(790, 300), QPoint(400, 595), QPoint(799, 599), QPoint(0, 0)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(local.x()).arg(local.y()).toStdString());
        AppContextMenu* menu = showAppContextMenu(window.get(), window->mapToGlobal(local), items);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(window->rect().contains(menu->panel()->geometry()));
        QTest::keyClick(menu, Qt::Key_Escape);
        flushDeletes();
    }
}

TEST(ContextMenu, ChoosingAnEntryClosesTheMenuBeforeItsActionRuns)
{
    auto window = test::themedWindow();
    bool menuWasClosed = false;
    int runs = 0;
    // Declared before the menu is made because the action captures it by reference; by the time
    // the action runs, the assignment has happened.
    QPointer<AppContextMenu> menu;
    menu = showAppContextMenu(window.get(), window->mapToGlobal(QPoint(50, 50)),
        {{"✎", "Rename", [&] {
              ++runs;
              // Hidden or already deleted both count as closed. The null test comes first, so a
              // deleted menu is never dereferenced.
              menuWasClosed = menu.isNull() || !menu->isVisible();
          }, false}});
    ASSERT_FALSE(menu.isNull());
    QTest::mouseClick(menu->entries().front(), Qt::LeftButton);
    EXPECT_EQ(runs, 0); // runs once the menu is gone, on the next turn of the loop
    // Runs the queued action but leaves the deferred delete waiting, hence the flush further down.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(menuWasClosed);
    flushDeletes();
    EXPECT_TRUE(menu.isNull());
}

TEST(ContextMenu, DismissingRunsNothing)
{
    auto window = test::themedWindow();
    int runs = 0;
    const std::vector<ContextMenuItem> items{{"✎", "Rename", [&] { ++runs; }, false}};
    QPointer<AppContextMenu> byEscape
        = showAppContextMenu(window.get(), window->mapToGlobal(QPoint(50, 50)), items);
    QTest::keyClick(byEscape, Qt::Key_Escape);
    QPointer<AppContextMenu> byClickOutside
        = showAppContextMenu(window.get(), window->mapToGlobal(QPoint(50, 50)), items);
    // The menu widget reaches beyond its panel: the click goes to the menu itself, at a point away
    // from the panel, and counts as a click outside.
    QTest::mouseClick(byClickOutside, Qt::LeftButton, {}, {900, 600});
    // Gives an action queued by mistake the chance to run; without this turn of the loop, a count
    // of 0 would prove nothing.
    QCoreApplication::processEvents();
    flushDeletes();
    EXPECT_TRUE(byEscape.isNull());
    EXPECT_TRUE(byClickOutside.isNull());
    EXPECT_EQ(runs, 0);
}

// How many pixels of the entry are close to the colour.
int pixelsNear(QWidget* entry, const QColor& color)
{
    const QImage image = entry->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green())
                    + std::abs(c.blue() - color.blue())
                < 30)
                ++count;
        }
    }
    return count;
}

TEST(ContextMenu, DestructiveEntriesAreDrawnInTheErrorColourInBothThemes)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        SCOPED_TRACE(brightness == Brightness::light ? "light" : "dark");
        auto window = test::themedWindow({800, 600}, brightness);
        AppContextMenu* menu = showAppContextMenu(window.get(), window->mapToGlobal(QPoint(10, 10)),
            {{"✎", "Rename", [] {}, false}, {"🗑", "Delete", [] {}, true}});
        const QColor error = appColors(window.get()).error;
        // A small minimum instead of an exact count, as the number of coloured pixels depends on
        // the font that draws the entry.
        EXPECT_GT(pixelsNear(menu->entries().at(1), error), 5);
        EXPECT_EQ(pixelsNear(menu->entries().at(0), error), 0);
    }
}


// Indices are heading 0, Soups 1, Bread 2, divider 3, New 4; the keyboard tests count on them.
// Each action appends its label to *ran, so that vector must outlive the menu.
std::vector<ContextMenuItem> groupedItems(std::vector<QString>* ran)
{
    // The inner lambda keeps the bare label pointer, which is fine for string literals as they
    // live as long as the program.
    const auto run = [ran](const char* label) { return [ran, label] { ran->push_back(QString::fromUtf8(label)); }; };
    return {ContextMenuItem::heading("BOOKS"), {"", "Soups", run("Soups"), false}, {"", "Bread", run("Bread"), false},
        ContextMenuItem::divider(), {"+", "New", run("New"), false}};
}

TEST(ContextMenu, KeyboardPassesOverHeadingsAndDividers)
{
    auto window = test::themedWindow();
    std::vector<QString> ran;
    AppContextMenu* menu = showAppContextMenu(window.get(), window->mapToGlobal(QPoint(50, 50)), groupedItems(&ran));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->keyboardEntry(), -1);
    // The heading (0) and the divider (3) are never reached; the ends do not wrap.
    const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 4},
        {Qt::Key_Down, 4}, {Qt::Key_Up, 2}, {Qt::Key_Up, 1}, {Qt::Key_Up, 1}, {Qt::Key_Tab, 2}};
    // Down from 2 skips the divider to 4 and then stays there; Up from 4 returns to 2, then 1, and
    // stays at 1 below the heading. Tab moves like Down, so the walk ends on Bread, which Return
    // then chooses.
    for (const auto& [key, expected] : steps) {
        SCOPED_TRACE(expected);
        QTest::keyClick(menu, key);
        EXPECT_EQ(menu->keyboardEntry(), expected);
        EXPECT_TRUE(menu->entries().at(size_t(expected))->isHighlighted());
    }
    EXPECT_FALSE(menu->entries().at(1)->isHighlighted());
    QTest::keyClick(menu, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, std::vector<QString>{"Bread"});
    flushDeletes();
}

TEST(ContextMenu, UpFromNothingStartsAtTheLastChoosableEntry)
{
    auto window = test::themedWindow();
    std::vector<QString> ran;
    std::vector<ContextMenuItem> items = groupedItems(&ran);
    // Puts a divider at index 5, so the last entry cannot be chosen and Up has to step back to New
    // at 4.
    items.push_back(ContextMenuItem::divider());
    AppContextMenu* menu = showAppContextMenu(window.get(), window->mapToGlobal(QPoint(50, 50)), items);
    QTest::keyClick(menu, Qt::Key_Up);
    EXPECT_EQ(menu->keyboardEntry(), 4);
    QTest::keyClick(menu, Qt::Key_Escape);
    flushDeletes();
}

TEST(ContextMenu, HeadingsAndDividersAreNotChosenByTheMouse)
{
    auto window = test::themedWindow();
    std::vector<QString> ran;
    QPointer<AppContextMenu> menu = showAppContextMenu(window.get(), window->mapToGlobal(QPoint(50, 50)), groupedItems(&ran));
    for (const size_t index : {size_t(0), size_t(3)}) {
        SCOPED_TRACE(index);
        ContextMenuEntry* entry = menu->entries().at(index);
        EXPECT_FALSE(entry->isChoosable());
        QTest::mouseClick(entry, Qt::LeftButton);
        // A chosen entry would run its action only now, so the empty list checked below means
        // something.
        QCoreApplication::processEvents();
        EXPECT_TRUE(menu->isVisible());
    }
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(menu->entries().at(0)->text(), "BOOKS");
    EXPECT_LT(menu->entries().at(3)->height(), AppContextMenu::kEntryHeight);
}

TEST(ContextMenu, ClosingGivesTheFocusBack)
{
    auto window = test::themedWindow();
    auto* button = new QPushButton("Cookbook", window.get());
    button->show();
    window->activateWindow();
    // A widget has the focus only while its window is active, so hasFocus() would stay false
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    button->setFocus();
    AppContextMenu* menu = showAnchoredMenu(button, {{"", "Soups", [] {}, false}});
    EXPECT_TRUE(menu->hasFocus());
    QTest::keyClick(menu, Qt::Key_Escape);
    // The focus returns as part of closing, before the menu object is deleted.
    EXPECT_TRUE(button->hasFocus());
    flushDeletes();
}

// One placement to try: the anchor in window coordinates, the space wanted between it and the
// panel, and the panel's least width, where 0 sets none.
struct AnchorCase {
    const char* name;
    QRect anchor;
    int gap;
    int minWidth;
};

TEST(ContextMenu, AnchoredMenuOpensBelowItsButtonOrAboveWhenThereIsNoRoom)
{
    // The first panel starts at 100 + 30 + 4 = 134. The second anchor ends at 690 of 700, leaving
    // 10 px below, so its panel ends where the anchor starts, at 660. The third would begin at
    // 950, but at least 236 px of width push it to 764 or further left.
    const AnchorCase cases[] = {
        {"below with a gap", {100, 100, 80, 30}, 4, 236},
        {"above at the bottom of the window", {100, 660, 80, 30}, 0, 0},
        {"shifted in at the right edge", {950, 100, 40, 30}, 4, 236},
    };
    auto window = test::themedWindow({1000, 700});
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* anchor = new QWidget(window.get());
        anchor->setGeometry(c.anchor);
        ContextMenuStyle style;
        style.minWidth = c.minWidth;
        AppContextMenu* menu = showAnchoredMenu(anchor, {{"", "Soups", [] {}, false}, {"", "Bread", [] {}, false}}, style, c.gap);
        ASSERT_NE(menu, nullptr);
        const QRect panel = menu->panel()->geometry();
        EXPECT_TRUE(window->rect().contains(panel));
        EXPECT_GE(panel.width(), c.minWidth);
        if (c.minWidth == 0)
            EXPECT_LT(panel.width(), AppContextMenu::kMinWidth) << "no minimum: as wide as its entries";
        // QRect::bottom() is the last row inside, 129 for the first anchor, which is why the
        // checks below add 1.
        if (c.anchor.bottom() + c.gap + panel.height() < window->height()) {
            EXPECT_EQ(panel.top(), c.anchor.bottom() + 1 + c.gap);
        } else {
            EXPECT_EQ(panel.bottom() + 1, c.anchor.top() - c.gap);
        }
        EXPECT_EQ(panel.left(), std::min(c.anchor.left(), window->width() - panel.width()));
        menu->dismiss();
        // The menu is gone before the widget it was opened from is deleted.
        flushDeletes();
        delete anchor;
    }
}

// The colour of the panel under the middle of an entry's left padding.
QColor fillUnder(AppContextMenu* menu, size_t index)
{
    QWidget* entry = menu->entries().at(index);
    // The whole panel is grabbed, not the entry alone, so a translucent fill is seen over the
    // panel's own background.
    const QImage image = menu->panel()->grab().toImage();
    return image.pixelColor(entry->mapTo(menu->panel(), QPoint(8, entry->height() / 2)));
}

// Lays a translucent fill over an opaque base, channel by channel: black at alpha 0.1 over white
// gives 0.9.
QColor over(const QColor& fill, const QColor& base)
{
    const double a = fill.alphaF();
    return QColor::fromRgbF(float(fill.redF() * a + base.redF() * (1 - a)), float(fill.greenF() * a + base.greenF() * (1 - a)),
        float(fill.blueF() * a + base.blueF() * (1 - a)));
}

// Allows 3 steps of 255 per channel for rounding in the painted blend.
void expectNear(const QColor& actual, const QColor& expected)
{
    EXPECT_NEAR(actual.red(), expected.red(), 3);
    EXPECT_NEAR(actual.green(), expected.green(), 3);
    EXPECT_NEAR(actual.blue(), expected.blue(), 3);
}

TEST(ContextMenu, EntriesShowTheHoverFillWhenReachedAndTheHairlineWhilePressed)
{
    auto window = test::themedWindow();
    AppContextMenu* menu = showAppContextMenu(window.get(), window->mapToGlobal(QPoint(50, 50)),
        {{"", "Soups", [] {}, false}, {"", "Bread", [] {}, false}});
    const AppColors colors = appColors(window.get());
    const MenuItemStyle style = menuItemStyle(colors);
    expectNear(fillUnder(menu, 0), colors.canvas);
    QTest::keyClick(menu, Qt::Key_Down);
    expectNear(fillUnder(menu, 0), over(style.hoverFill, colors.canvas));
    QTest::mousePress(menu->entries().at(1), Qt::LeftButton);
    EXPECT_TRUE(menu->entries().at(1)->isPressed());
    expectNear(fillUnder(menu, 1), over(style.pressedFill, colors.canvas));
    // Letting go outside the entry ends the press without choosing it, so the menu is still there
    // to dismiss.
    QTest::mouseRelease(menu->entries().at(1), Qt::LeftButton, {}, QPoint(-5, -5));
    menu->dismiss();
    flushDeletes();
}

} // namespace
} // namespace quillmere
