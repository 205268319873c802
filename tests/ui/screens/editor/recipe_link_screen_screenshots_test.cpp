// Screenshots of the sub-recipe link page in its states, light and dark, for looking at by eye.
#include <gtest/gtest.h>

#include "recipe_link_screen_fixture.h"
#include "support/screenshot.h"

#include <QTest>

namespace quillmere::test {

// One page is walked through its states in sequence, and both themes share one database, so the
// links made in the first pass must be gone before the second. With a link left, the field would
// open empty and "first_search" would show something else.
TEST_F(RecipeLinkScreenTest, ScreenshotsOfEveryStateInLightAndDark)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        SCOPED_TRACE(theme.toStdString());
        // Settles before saving, so the picture shows the finished state. A state and theme make
        // the name, such as recipe_link_first_search_light.
        auto shot = [&](const QString& state) {
            settle();
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("recipe_link_%1_%2").arg(state, theme)).isEmpty());
        };
        RecipeEditScreen* editor = openEditor({900, 760});
        ASSERT_NE(editor, nullptr);
        RecipeLinkScreen* page = openLinkPage(editor);
        ASSERT_NE(page, nullptr);
        // Nothing linked: the line's words find nothing here.
        shot(QStringLiteral("first_search"));

        page->setQuery(QStringLiteral("sauce"));
        shot(QStringLiteral("search_results"));

        page->setQuery(QString());
        settle();
        // With an empty query the cards are in title order: index 1 is Marinara sauce. Once that
        // is linked, index 0 is Basil pesto.
        QTest::mouseClick(page->availableCards().at(1), Qt::LeftButton);
        waitForWrite(page);
        QTest::mouseClick(page->availableCards().at(0), Qt::LeftButton);
        waitForWrite(page);
        shot(QStringLiteral("linked_strip"));

        page->toggleOtherCookbooks();
        shot(QStringLiteral("other_cookbooks"));

        // Put back for the next theme.
        while (!page->linkedCards().isEmpty()) {
            // The strip is read anew on each turn because every unlink changes it, and the wait
            // keeps the loop from clicking a card whose removal is still running.
            QTest::mouseClick(page->linkedCards().front()->removeBadge(), Qt::LeftButton);
            waitForWrite(page);
        }
        page->setQuery(QStringLiteral("lasagne"));
        shot(QStringLiteral("no_match"));
        page->close();
        settle();
    }
}

TEST_F(RecipeLinkScreenTest, ScreenshotOfALibraryWithNothingToLink)
{
    // These are all the recipes but the edited one, which is not offered to itself, so no
    // candidate is left.
    for (const char* id : {"marinara", "thin", "ragu", "pesto", "sourdough", "focaccia", "nonna"})
        await(recipes().moveToTrash(QString::fromLatin1(id)));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        RecipeEditScreen* editor = openEditor({900, 760});
        ASSERT_NE(editor, nullptr);
        RecipeLinkScreen* page = openLinkPage(editor);
        ASSERT_NE(page, nullptr);
        // The page opens with the line's text as its query. Clearing it gives the message for an
        // empty library instead of the one for a failed search.
        page->setQuery(QString());
        settle();
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("recipe_link_no_recipes_") + theme).isEmpty());
        page->close();
        settle();
    }
}

} // namespace quillmere::test
