// The cheat sheet lists the app's shortcuts in five groups, lays them out for the window's width
// and closes from the keyboard or the backdrop.
#include <gtest/gtest.h>

#include "root_view_fixture.h"

#include "support/paused_animation_clock.h"
#include "support/screenshot.h"
#include "ui/shell/shell_overlays.h"
#include "ui/shell/shortcuts_cheat_sheet.h"
#include "ui/widgets/opening_veil.h"
#include "ui/widgets/scrim_overlay.h"

#include <QKeyEvent>

namespace quillmere::test {
namespace {

// The tests drive the sheet through the whole root view, so overlay, focus and window size all
// take part. The fixture toggles the sheet, ends its opening and looks the widget up inside the
// overlay; the tests then send keys, clicks or resizes and read the outcome back from the
// overlays. The opening test goes without that helper, as it needs the first frame, and the
// shortcut table is checked with no window.
class CheatSheetTest : public RootViewTest {
protected:
    // Null when no overlay is up afterwards. This toggles, so a call while the sheet is open would
    // close it: each call needs the sheet closed first.
    ShortcutsCheatSheet* openSheet()
    {
        m_root->overlays().toggleShortcutsCheatSheet();
        settle();
        // Jumps to the end of the opening, so callers get the card at full size with no veil left.
        if (auto* overlay = qobject_cast<ScrimOverlay*>(m_root->cheatSheetOverlay()))
            overlay->finishOpening();
        settle();
        return m_root->cheatSheetOverlay() ? m_root->cheatSheetOverlay()->findChild<ShortcutsCheatSheet*>() : nullptr;
    }
};

TEST(ShortcutGroups, ListFiveGroupsOfTwentyThreeRowsWithSevenPlaces)
{
    const QList<ShortcutGroup> groups = shortcutGroups(nullptr);
    QStringList titles;
    int rows = 0;
    for (const ShortcutGroup& group : groups) {
        titles << group.title;
        rows += int(group.rows.size());
    }
    EXPECT_EQ(titles, (QStringList{"General", "Navigation", "Recipes", "Shopping", "Editor"}));
    EXPECT_EQ(rows, 23); // 8 general, 7 places, 5 recipe-list keys, 2 shopping, 1 editor
    QStringList places;
    for (const auto& [action, key] : groups[1].rows)
        places << action + QStringLiteral(" ") + key;
    EXPECT_EQ(places, (QStringList{"Home Ctrl+1", "All recipes Ctrl+2", "Favorites Ctrl+3", "Cookbooks Ctrl+4",
                          "Planner Ctrl+5", "Shopping Ctrl+6", "Community Ctrl+7"}));
    EXPECT_EQ(groups[0].rows.first(), (std::pair<QString, QString>{"Command palette", "Ctrl+K"}));
    EXPECT_EQ(groups[0].rows.last(), (std::pair<QString, QString>{"Dismiss", "Esc"}));
    EXPECT_EQ(groups[2].rows[2], (std::pair<QString, QString>{"Add to selection", "Ctrl + Click"}));
}

TEST_F(CheatSheetTest, ItOpensFadingInAndGrowingAboutItsCentreOverALayerAlreadyInPlace)
{
    // Made before the toggle and kept to the end of the test, so the opening still stands at its
    // first frame after settle(). A card 720 wide is then drawn 698.4 wide, 10.8 in from each
    // side, about the same centre.
    const PausedAnimationClock clock;
    m_root->overlays().toggleShortcutsCheatSheet();
    settle();
    auto* overlay = qobject_cast<ScrimOverlay*>(m_root->cheatSheetOverlay());
    ASSERT_NE(overlay, nullptr);
    auto* sheet = overlay->findChild<ShortcutsCheatSheet*>();
    ASSERT_NE(sheet, nullptr);
    OpeningVeil* veil = overlay->openingVeil();
    ASSERT_NE(veil, nullptr);
    const QRectF card(sheet->geometry());
    const QRectF first = veil->cardRect();
    EXPECT_DOUBLE_EQ(first.width(), card.width() * 0.97);
    EXPECT_DOUBLE_EQ(first.height(), card.height() * 0.97);
    EXPECT_DOUBLE_EQ(first.center().x(), card.center().x());
    EXPECT_DOUBLE_EQ(first.center().y(), card.center().y());
    // Only the card fades: the blurred layer is there from the first frame.
    const QImage frame = overlay->grab().toImage();
    // Removes the veil, so the first frame has to be grabbed before this call.
    overlay->finishOpening();
    settle();
    EXPECT_EQ(overlay->openingVeil(), nullptr);
    const QImage settled = overlay->grab().toImage();
    // A point of the backdrop, outside the card: equal colours there show the layer does not fade,
    // while the card's centre must differ between the two frames.
    const QPoint corner(4, 4);
    EXPECT_EQ(frame.pixelColor(corner), settled.pixelColor(corner));
    EXPECT_NE(frame.pixelColor(card.center().toPoint()), settled.pixelColor(card.center().toPoint()));
    // Escape works during and after the opening alike.
    press(Qt::Key_Escape);
    EXPECT_FALSE(m_root->overlays().cheatSheetOpen());
}

TEST_F(CheatSheetTest, EscapePressedClosesItButARepeatOrAReleaseDoesNot)
{
    ShortcutsCheatSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), sheet);
    // The last argument marks the press as an auto-repeat, as a held key sends it.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(sheet, &repeat);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(sheet, &release);
    settle();
    EXPECT_TRUE(m_root->overlays().cheatSheetOpen());
    press(Qt::Key_Escape);
    EXPECT_FALSE(m_root->overlays().cheatSheetOpen());
    EXPECT_EQ(m_root->cheatSheetOverlay(), nullptr);
}

TEST_F(CheatSheetTest, APressOnTheBackdropClosesIt)
{
    ASSERT_NE(openSheet(), nullptr);
    // The card stays 24 px off the sides, so x = 5 hits the backdrop whatever the card's height.
    QTest::mouseClick(m_root->cheatSheetOverlay(), Qt::LeftButton, {}, QPoint(5, 790));
    settle();
    EXPECT_FALSE(m_root->overlays().cheatSheetOpen());
}

TEST_F(CheatSheetTest, OpeningItClosesThePalette)
{
    m_root->overlays().openCommandPalette();
    settle();
    ASSERT_NE(openSheet(), nullptr);
    EXPECT_FALSE(m_root->overlays().paletteOpen());
    EXPECT_EQ(m_root->paletteOverlay(), nullptr);
}

TEST_F(CheatSheetTest, TwoColumnsFromABodyOf560PixelsOneBelow)
{
    ShortcutsCheatSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->columnCount(), 2);
    EXPECT_EQ(sheet->width(), 720);
    // The card keeps 24 px from the sides; its body is 40 px narrower than the card.
    for (const auto& [windowWidth, columns] : {std::pair{648, 2}, std::pair{647, 1}, std::pair{420, 1}}) {
        // The open sheet has to follow each resize. At 648 the card is 648 - 48 = 600 wide and its
        // body 560, just enough for two columns; at 647 the body is 559 and one column is left.
        SCOPED_TRACE(windowWidth);
        m_window->resize(windowWidth, 800);
        settle();
        EXPECT_EQ(sheet->columnCount(), columns);
        EXPECT_LE(sheet->height(), int(800 * 0.8));
    }
}

TEST_F(CheatSheetTest, Screenshots)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        settle();
        ASSERT_NE(openSheet(), nullptr);
        const QString suffix = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("cheat_sheet_") + suffix).isEmpty());
        m_window->resize(560, 800);
        settle();
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("cheat_sheet_narrow_") + suffix).isEmpty());
        m_window->resize(1200, 800);
        // The sheet must be closed before the next round, or the toggle in openSheet() would close
        // it and return null.
        press(Qt::Key_Escape);
    }
}

} // namespace
} // namespace quillmere::test
