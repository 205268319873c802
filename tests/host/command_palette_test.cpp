// The command palette driven from the keyboard over a real library: what it lists, in which
// order, and what Enter, the arrows and Escape do.
#include <gtest/gtest.h>

#include "root_view_fixture.h"

#include "database/recipe_dao.h"
#include "providers/database_providers.h"
#include "support/await_task.h"
#include "support/paused_animation_clock.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "theme/theme_context.h"
#include "ui/screens/import/ai_import_screen.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/command_palette.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/shell/nav_row.h"
#include "ui/shell/palette_list.h"
#include "ui/shell/shell_overlays.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/opening_veil.h"
#include "ui/widgets/scrim_overlay.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

namespace quillmere::test {
namespace {

// Opens the palette in a full root view and drives it with keys and clicks. Tests that need
// recipes add them before openPalette(), which returns only after the library has loaded and the
// opening animation has been finished. The two tests about the opening itself call the overlays
// directly instead.
class CommandPaletteTest : public RootViewTest {
protected:
    // Puts the recipe into the "starter" cookbook and waits for the insert, so a palette opened
    // afterwards can find it.
    void addRecipe(const QString& id, const QString& title)
    {
        await(m_context->database().recipeDao().insertRecipe(RecipesCompanion::insert(id, QStringLiteral("starter"), title)));
    }

    // Returns null if no palette appeared, which callers have to assert before using it. The order
    // matters: settling first gives the overlay time to be built, and the library is awaited
    // before the opening is finished, so callers start with complete rows and a card at its final
    // place.
    CommandPalette* openPalette()
    {
        m_root->overlays().openCommandPalette();
        settle();
        auto* palette = m_root->paletteOverlay() ? m_root->paletteOverlay()->findChild<CommandPalette*>() : nullptr;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value
        // and do not compile in a function that returns one.
        if (palette)
            EXPECT_TRUE(waitUntil([&] { return palette->libraryLoaded(); }));
        finishOpening();
        settle();
        return palette;
    }

    // Does nothing when no overlay is open: qobject_cast gives null for a null pointer as well as
    // for another type.
    void finishOpening()
    {
        if (auto* overlay = qobject_cast<ScrimOverlay*>(m_root->paletteOverlay()))
            overlay->finishOpening();
    }

    // Lets the glide to the selected row run to its end.
    void finishScroll(CommandPalette* palette)
    {
        settle();
        QVariantAnimation* glide = palette->scrollAnimation();
        // Setting the time to the full duration applies the end value at once instead of waiting
        // in real time. A glide that is not running is left alone.
        if (glide->state() == QAbstractAnimation::Running)
            glide->setCurrentTime(glide->duration());
        settle();
    }

    // The keys add to what the field already holds, so a test that wants a new query has to clear
    // the field first.
    void type(CommandPalette* palette, const QString& text)
    {
        QTest::keyClicks(palette->field(), text);
        settle();
    }

    static QStringList titles(const CommandPalette* palette)
    {
        QStringList out;
        for (const PaletteItem& row : palette->rows())
            out << row.title;
        return out;
    }

    // Includes the query string, which the search test compares as well.
    QString path() const { return m_root->router().currentLocation(); }
};

TEST_F(CommandPaletteTest, ABlankQueryListsThePlacesThenTheActionsUnderTheirHeaders)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    // These are 21 rows, indexes 0 to 20. Other tests build on that number: recent recipes are
    // counted on top of it, and wrapping upwards lands on 20.
    EXPECT_EQ(titles(palette),
        (QStringList{"Home", "All recipes", "Favorites", "Cookbooks", "Planner", "Shopping", "Community", "Settings",
            "Help", "New recipe", "Import Recipe", "Import from AI assistant", "Scan a cookbook barcode", "Join with invite link",
            "Search with filters", "Toggle light / dark", "Appearance", "Toggle sidebar", "Keyboard shortcuts",
            "Transfer Data", "Read our import guides"}));
    EXPECT_EQ(palette->list()->headers(), (QStringList{"GO TO", "ACTIONS"}));
    EXPECT_EQ(palette->rows()[0].shortcut, QStringLiteral("Ctrl+1"));
    EXPECT_EQ(palette->rows()[7].shortcut, QStringLiteral("Ctrl+,"));
    EXPECT_TRUE(palette->rows()[8].shortcut.isEmpty()) << "help has no key";
    // Blanks are no query: still every command and no search row.
    type(palette, QStringLiteral("   "));
    EXPECT_EQ(palette->rows().size(), 21);
}

TEST_F(CommandPaletteTest, EveryRowWorksAndJoinOpensTheJoinDialog)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    // The action is copied out and run after the loop, because it closes the palette whose rows
    // the loop is walking.
    std::function<void()> join;
    for (const PaletteItem& row : palette->rows()) {
        EXPECT_TRUE(row.action) << row.title.toStdString();
        EXPECT_TRUE(row.unavailableReason.isEmpty()) << row.title.toStdString();
        if (row.title == u"Join with invite link")
            join = row.action;
    }
    ASSERT_TRUE(join);
    join(); // closes the palette first
    settle();
    JoinLinkDialog* dialog = m_window->findChild<JoinLinkDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("joinLinkTitle"))->text(), QStringLiteral("Join with an invite link"));
    dialog->cancelButton()->click();
    settle();
}

TEST_F(CommandPaletteTest, TheSidebarsJoinRowOpensTheJoinDialog)
{
    NavRow* row = m_root->shell()->sidebar()->joinRow();
    ASSERT_TRUE(row->isEnabled());
    EXPECT_EQ(row->toolTip(), QStringLiteral("Join with invite link"));
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    settle();
    JoinLinkDialog* dialog = m_window->findChild<JoinLinkDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setText(QStringLiteral("https://quillmere.app/s/abc123"));
    // Only the path of the pasted link becomes the route; scheme and host are dropped.
    dialog->continueButton()->click();
    settle();
    EXPECT_EQ(path(), QStringLiteral("/s/abc123"));
}

TEST_F(CommandPaletteTest, RecentRecipesComeFirstForABlankQuery)
{
    // Seven recipes are viewed but only five are listed: the 26 rows awaited below are 5 recent
    // ones plus the 21 commands.
    for (int i = 0; i < 7; ++i) {
        addRecipe(QStringLiteral("r%1").arg(i), QStringLiteral("Soup %1").arg(i));
        await(m_context->database().recipeDao().updateLastViewed(QStringLiteral("r%1").arg(i)));
    }
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    // A fatal check, so that rows()[0] is not read from a list that never filled.
    ASSERT_TRUE(waitUntil([&] { return palette->rows().size() == 26; }));
    EXPECT_EQ(palette->list()->headers(), (QStringList{"RECENT", "GO TO", "ACTIONS"}));
    EXPECT_EQ(palette->rows()[0].section, PaletteSection::Recent);
}

TEST_F(CommandPaletteTest, TypedQueryRanksRecipesAndEndsWithTheSearchRow)
{
    addRecipe(QStringLiteral("r1"), QStringLiteral("Tomato paste pasta"));
    addRecipe(QStringLiteral("r2"), QStringLiteral("Crème brûlée"));
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    // Commands match "paste" only through keywords, so the recipe goes above them.
    type(palette, QStringLiteral("paste"));
    // "Crème brûlée" does not contain the query and is absent. The search row closes the list
    // without a header of its own, so the headers below name only two sections.
    EXPECT_EQ(titles(palette), (QStringList{"Tomato paste pasta", "Import Recipe", "Join with invite link",
                                   QStringLiteral("Search all recipes for “paste”")}));
    EXPECT_EQ(palette->list()->headers(), (QStringList{"RECIPES", "ACTIONS"}));
    palette->field()->clear();
    // Typed without accents and in lower case, the query still has to find "Crème brûlée".
    type(palette, QStringLiteral("creme"));
    EXPECT_EQ(titles(palette).first(), QStringLiteral("Crème brûlée"));
}

TEST_F(CommandPaletteTest, ArrowsWrapAndTypingResetsTheSelection)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    // With 21 rows, Up from row 0 wraps to 20 and Down from 20 wraps back to 0. Two more Downs
    // give 2, a selection that the typed letter then has to reset.
    press(Qt::Key_Up);
    EXPECT_EQ(palette->selected(), 20);
    press(Qt::Key_Down);
    EXPECT_EQ(palette->selected(), 0);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(palette->selected(), 2);
    type(palette, QStringLiteral("o"));
    EXPECT_EQ(palette->selected(), 0);
}

TEST_F(CommandPaletteTest, EnterRunsTheSelectedRowAndClosesThePalette)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    type(palette, QStringLiteral("shop"));
    ASSERT_EQ(titles(palette).first(), QStringLiteral("Shopping"));
    press(Qt::Key_Return);
    EXPECT_FALSE(m_root->overlays().paletteOpen());
    EXPECT_EQ(path(), QStringLiteral("/shopping"));
}

TEST_F(CommandPaletteTest, EnterOnTheSearchRowOpensSearchWithTheTrimmedQuery)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    // The blanks at both ends are dropped, while the inner one stays and is encoded as %20. Upper
    // and lower case are kept.
    type(palette, QStringLiteral("  Zucchini Bread "));
    // The selection starts at row 0, so a single Up wraps to the search row at the end.
    press(Qt::Key_Up); // the last row
    ASSERT_EQ(palette->rows()[palette->selected()].section, PaletteSection::Search);
    // Key_Enter is the keypad key. The other tests press Key_Return, so both are covered.
    press(Qt::Key_Enter);
    EXPECT_EQ(path(), QStringLiteral("/search?q=Zucchini%20Bread"));
}

TEST_F(CommandPaletteTest, TheAssistantRowOpensTheAssistantImportPage)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    type(palette, QStringLiteral("assistant"));
    ASSERT_EQ(titles(palette).first(), QStringLiteral("Import from AI assistant"));
    press(Qt::Key_Return);
    settle();
    EXPECT_FALSE(m_root->overlays().paletteOpen());
    EXPECT_TRUE(bool(m_root->router().current().pageBuilder));
    auto* screen = m_window->findChild<AiImportScreen*>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(CommandPaletteTest, ThePaletteKeyboardShortcutsRowOpensTheCheatSheetInItsPlace)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    // The row asked for is selected without any arrow key, since typing puts the selection on the
    // first match.
    type(palette, QStringLiteral("keyboard"));
    press(Qt::Key_Return);
    EXPECT_FALSE(m_root->overlays().paletteOpen());
    EXPECT_TRUE(m_root->overlays().cheatSheetOpen());
}

TEST_F(CommandPaletteTest, ToggleThemeFlipsWhatTheWindowShowsAndNeverLeavesSystem)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    // This start value gives the test its meaning: "system" has no direct opposite, so the toggle
    // has to go by what the window shows.
    ASSERT_EQ(m_context->settings().themeMode().value(), ThemeMode::system);
    type(palette, QStringLiteral("toggle light"));
    press(Qt::Key_Return);
    // The test window shows light under the system mode: the flip goes to dark.
    EXPECT_EQ(m_context->settings().themeMode().value(), ThemeMode::dark);
}

TEST_F(CommandPaletteTest, APressOnTheBackdropClosesIt)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    // The point lies near the left edge of the window, outside the card, so the press lands on the
    // backdrop.
    QTest::mouseClick(m_root->paletteOverlay(), Qt::LeftButton, {}, QPoint(10, 600));
    settle();
    EXPECT_FALSE(m_root->overlays().paletteOpen());
}

TEST_F(CommandPaletteTest, ItOpensFadingInAndGrowingFromItsTopCentreWhileKeysAlreadyReachTheField)
{
    // While this object lives the opening stays at its first frame, even through settle(), so that
    // frame can be measured. openPalette() is not used here because it would finish the opening.
    const PausedAnimationClock clock;
    // Grabbed before the palette opens, as the reference for the first frame.
    const QImage before = m_window->grab().toImage();
    m_root->overlays().openCommandPalette();
    settle();
    auto* overlay = qobject_cast<ScrimOverlay*>(m_root->paletteOverlay());
    ASSERT_NE(overlay, nullptr);
    auto* palette = overlay->findChild<CommandPalette*>();
    OpeningVeil* veil = overlay->openingVeil();
    ASSERT_NE(veil, nullptr);
    ASSERT_NE(palette, nullptr);

    // The first frame is the window as it was: layer and card are fully transparent.
    EXPECT_EQ(veil->progress(), 0.0);
    const QRect card = palette->geometry();
    const QRectF first = veil->cardRect();
    // The card starts at 96 % of its width with its top edge and horizontal centre fixed. A card
    // 600 wide would start 576 wide, 12 in from each side.
    EXPECT_DOUBLE_EQ(first.width(), card.width() * 0.96);
    EXPECT_DOUBLE_EQ(first.top(), card.top()) << "anchored at the top";
    EXPECT_DOUBLE_EQ(first.center().x(), QRectF(card).center().x());
    const QImage frame = overlay->grab().toImage();
    const QPoint middle = card.center();
    EXPECT_EQ(frame.pixelColor(middle), before.pixelColor(middle));

    // The field already has the keys; what is typed is there when the card is.
    EXPECT_EQ(QApplication::focusWidget(), palette->field());
    QTest::keyClicks(palette->field(), QStringLiteral("sho"));
    EXPECT_EQ(palette->field()->text(), QStringLiteral("sho"));

    // Halfway: a picture to look at.
    auto* motion = veil->findChild<QVariantAnimation*>();
    ASSERT_NE(motion, nullptr);
    // The clock is paused, so the animation is moved to its midpoint by hand.
    motion->setCurrentTime(motion->duration() / 2);
    EXPECT_GT(veil->progress(), 0.5) << "the entry curve is past half at half time";
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("command_palette_opening_light")).isEmpty());

    overlay->finishOpening();
    settle();
    // The overlay has let go of the veil, so the veil and motion pointers taken above must not be
    // used from here on.
    EXPECT_EQ(overlay->openingVeil(), nullptr);
    const QImage settled = overlay->grab().toImage();
    // Sampled just inside the left edge, where the card's background colour is expected.
    EXPECT_EQ(settled.pixelColor(QPoint(card.left() + 4, card.top() + 30)),
        appColors(palette).canvas) << "the card shows itself once the veil is gone";
}

TEST_F(CommandPaletteTest, APressOnTheBackdropDuringTheOpeningClosesIt)
{
    // Opened without openPalette(), which would finish the opening and leave nothing to interrupt.
    m_root->overlays().openCommandPalette();
    settle();
    auto* overlay = qobject_cast<ScrimOverlay*>(m_root->paletteOverlay());
    ASSERT_NE(overlay, nullptr);
    // Confirms that the opening is still under way; otherwise this would only repeat the test of a
    // press on the settled palette.
    ASSERT_NE(overlay->openingVeil(), nullptr);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(10, 600));
    settle();
    EXPECT_FALSE(m_root->overlays().paletteOpen());
}

TEST_F(CommandPaletteTest, ArrowsGlideTheSelectedRowToAboutThreeRowsBelowTheTop)
{
    // A low window makes the list taller than its viewport. Without that the scroll bar has no
    // range and the positions below would prove nothing.
    m_window->resize(1200, 560);
    settle();
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    QScrollBar* bar = palette->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the list must be taller than the card for this test";

    struct Step {
        const char* name;
        Qt::Key key;
        int presses;
    };
    // The steps build on each other: the selection goes from 0 to 10, then back to 2, then over 1
    // and 0 to the last row, 20.
    const Step steps[] = {
        {"down to row 10", Qt::Key_Down, 10},
        {"back up to row 2: the top", Qt::Key_Up, 8},
        {"up past the first row wraps to the last: the bottom", Qt::Key_Up, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (int i = 0; i < step.presses; ++i)
            press(step.key);
        // Read after the key presses but before the glide is finished, to tell whether the bar
        // still had to move.
        const int before = bar->value();
        finishScroll(palette);
        const QRect row = palette->list()->rowRect(palette->selected());
        // The target leaves three row heights above the selected row. With rows 40 high and the
        // row's top at 440, the bar goes to 320. Near the start the difference turns negative and
        // is held at 0; near the end it is held at the bar's maximum.
        const int expected = std::clamp(row.top() - 3 * row.height(), 0, bar->maximum());
        EXPECT_EQ(bar->value(), expected);
        // A duration above zero shows that the list glided to its place instead of jumping. When
        // the bar was already there, no glide is required.
        if (expected != before)
            EXPECT_GT(palette->scrollAnimation()->duration(), 0);
    }
    EXPECT_EQ(palette->selected(), int(palette->rows().size()) - 1);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(CommandPaletteTest, Screenshots)
{
    addRecipe(QStringLiteral("r1"), QStringLiteral("New England clam chowder"));
    addRecipe(QStringLiteral("r2"), QStringLiteral("Newfoundland toutons"));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // The theme is applied before the palette opens, so both pictures of a pass show it in the
        // same mode.
        apply(AppColorTheme::quillmere, mode);
        settle();
        CommandPalette* palette = openPalette();
        ASSERT_NE(palette, nullptr);
        const QString suffix = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("command_palette_blank_") + suffix).isEmpty());
        // Both recipe titles begin with "New", so the query brings up recipes. The Down key then
        // moves the highlight off the first row for the picture.
        type(palette, QStringLiteral("new"));
        press(Qt::Key_Down);
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("command_palette_new_") + suffix).isEmpty());
        // Closes the palette so that the next mode opens a new one with an empty field.
        press(Qt::Key_Escape);
    }
}

} // namespace
} // namespace quillmere::test
