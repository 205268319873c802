#include "ui/widgets/context_menu.h"

#include "support/themed_window.h"
#include "theme/theme_context.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace quillmere {
namespace {

AppContextMenu* openMenu(QWidget* window)
{
    return window->findChild<AppContextMenu*>(QString(), Qt::FindDirectChildrenOnly);
}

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
    EXPECT_EQ(label->geometry(), region->rect());
    QTest::mousePress(label, Qt::RightButton, {}, {20, 20});
    EXPECT_EQ(openMenu(window.get()), nullptr);
}

TEST(ContextMenu, SecondaryClickOnARegionOpensItsMenuAtThePointer)
{
    auto window = test::themedWindow();
    auto* label = new QLabel("row");
    auto* region = new ContextMenuRegion(label, {{"✎", "Edit", [] {}, false}}, window.get());
    region->setGeometry(100, 100, 200, 40);
    region->show();
    QTest::mousePress(label, Qt::RightButton, {}, {20, 10});
    AppContextMenu* menu = openMenu(window.get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->panel()->geometry().topLeft(), QPoint(120, 110));
    EXPECT_GE(menu->panel()->width(), AppContextMenu::kMinWidth);
    EXPECT_EQ(menu->entries().front()->height(), AppContextMenu::kEntryHeight);
}

TEST(ContextMenu, OpensFullyInsideTheWindowNearItsEdges)
{
    auto window = test::themedWindow({800, 600});
    const std::vector<ContextMenuItem> items{
        {"✎", "Edit", [] {}, false}, {"⎘", "Duplicate", [] {}, false}, {"🗑", "Delete", [] {}, true}};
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
    QPointer<AppContextMenu> menu;
    menu = showAppContextMenu(window.get(), window->mapToGlobal(QPoint(50, 50)),
        {{"✎", "Rename", [&] {
              ++runs;
              menuWasClosed = menu.isNull() || !menu->isVisible();
          }, false}});
    ASSERT_FALSE(menu.isNull());
    QTest::mouseClick(menu->entries().front(), Qt::LeftButton);
    EXPECT_EQ(runs, 0); // runs once the menu is gone, on the next turn of the loop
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
    QTest::mouseClick(byClickOutside, Qt::LeftButton, {}, {900, 600});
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
        EXPECT_GT(pixelsNear(menu->entries().at(1), error), 5);
        EXPECT_EQ(pixelsNear(menu->entries().at(0), error), 0);
    }
}

} // namespace
} // namespace quillmere
