// The command palette driven from the keyboard over a real library: what it lists, in which
// order, and what Enter, the arrows and Escape do.
#include <gtest/gtest.h>

#include "root_view_fixture.h"

#include "database/recipe_dao.h"
#include "providers/database_providers.h"
#include "support/await_task.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "ui/shell/command_palette.h"
#include "ui/shell/palette_list.h"
#include "ui/shell/shell_overlays.h"

#include <QLineEdit>

namespace quillmere::test {
namespace {

class CommandPaletteTest : public RootViewTest {
protected:
    void addRecipe(const QString& id, const QString& title)
    {
        await(m_context->database().recipeDao().insertRecipe(RecipesCompanion::insert(id, QStringLiteral("starter"), title)));
    }

    CommandPalette* openPalette()
    {
        m_root->overlays().openCommandPalette();
        settle();
        auto* palette = m_root->paletteOverlay() ? m_root->paletteOverlay()->findChild<CommandPalette*>() : nullptr;
        if (palette)
            EXPECT_TRUE(waitUntil([&] { return palette->libraryLoaded(); }));
        settle();
        return palette;
    }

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

    QString path() const { return m_root->router().currentLocation(); }
};

TEST_F(CommandPaletteTest, ABlankQueryListsThePlacesThenTheActionsUnderTheirHeaders)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(titles(palette),
        (QStringList{"Home", "All recipes", "Favorites", "Cookbooks", "Planner", "Shopping", "Community", "Settings",
            "Help", "New recipe", "Import Recipe", "Scan a cookbook barcode", "Join with invite link",
            "Search with filters", "Toggle light / dark", "Appearance", "Toggle sidebar", "Keyboard shortcuts",
            "Transfer Data", "Read our import guides"}));
    EXPECT_EQ(palette->list()->headers(), (QStringList{"GO TO", "ACTIONS"}));
    EXPECT_EQ(palette->rows()[0].shortcut, QStringLiteral("Ctrl+1"));
    EXPECT_EQ(palette->rows()[7].shortcut, QStringLiteral("Ctrl+,"));
    EXPECT_TRUE(palette->rows()[8].shortcut.isEmpty()) << "help has no key";
    // Blanks are no query: still every command and no search row.
    type(palette, QStringLiteral("   "));
    EXPECT_EQ(palette->rows().size(), 20);
}

TEST_F(CommandPaletteTest, RowsThatCannotWorkYetSayWhyAndDoNothing)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    int unavailable = 0;
    for (const PaletteItem& row : palette->rows()) {
        if (!row.action) {
            ++unavailable;
            EXPECT_EQ(row.unavailableReason, QStringLiteral("Not available in this version yet")) << row.title.toStdString();
        }
    }
    EXPECT_EQ(unavailable, 2) << "the import sheet and the join dialog";
}

TEST_F(CommandPaletteTest, RecentRecipesComeFirstForABlankQuery)
{
    for (int i = 0; i < 7; ++i) {
        addRecipe(QStringLiteral("r%1").arg(i), QStringLiteral("Soup %1").arg(i));
        await(m_context->database().recipeDao().updateLastViewed(QStringLiteral("r%1").arg(i)));
    }
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(waitUntil([&] { return palette->rows().size() == 25; }));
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
    EXPECT_EQ(titles(palette), (QStringList{"Tomato paste pasta", "Import Recipe", "Join with invite link",
                                   QStringLiteral("Search all recipes for “paste”")}));
    EXPECT_EQ(palette->list()->headers(), (QStringList{"RECIPES", "ACTIONS"}));
    palette->field()->clear();
    type(palette, QStringLiteral("creme"));
    EXPECT_EQ(titles(palette).first(), QStringLiteral("Crème brûlée"));
}

TEST_F(CommandPaletteTest, ArrowsWrapAndTypingResetsTheSelection)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    press(Qt::Key_Up);
    EXPECT_EQ(palette->selected(), 19);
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
    type(palette, QStringLiteral("  Zucchini Bread "));
    press(Qt::Key_Up); // the last row
    ASSERT_EQ(palette->rows()[palette->selected()].section, PaletteSection::Search);
    press(Qt::Key_Enter);
    EXPECT_EQ(path(), QStringLiteral("/search?q=Zucchini%20Bread"));
}

TEST_F(CommandPaletteTest, ThePaletteKeyboardShortcutsRowOpensTheCheatSheetInItsPlace)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
    type(palette, QStringLiteral("keyboard"));
    press(Qt::Key_Return);
    EXPECT_FALSE(m_root->overlays().paletteOpen());
    EXPECT_TRUE(m_root->overlays().cheatSheetOpen());
}

TEST_F(CommandPaletteTest, ToggleThemeFlipsWhatTheWindowShowsAndNeverLeavesSystem)
{
    CommandPalette* palette = openPalette();
    ASSERT_NE(palette, nullptr);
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
    QTest::mouseClick(m_root->paletteOverlay(), Qt::LeftButton, {}, QPoint(10, 600));
    settle();
    EXPECT_FALSE(m_root->overlays().paletteOpen());
}

TEST_F(CommandPaletteTest, Screenshots)
{
    addRecipe(QStringLiteral("r1"), QStringLiteral("New England clam chowder"));
    addRecipe(QStringLiteral("r2"), QStringLiteral("Newfoundland toutons"));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        settle();
        CommandPalette* palette = openPalette();
        ASSERT_NE(palette, nullptr);
        const QString suffix = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("command_palette_blank_") + suffix).isEmpty());
        type(palette, QStringLiteral("new"));
        press(Qt::Key_Down);
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("command_palette_new_") + suffix).isEmpty());
        press(Qt::Key_Escape);
    }
}

} // namespace
} // namespace quillmere::test
