// Screenshots of the recipe editor in each state, light and dark, for looking at by eye.
#include <gtest/gtest.h>

#include "recipe_edit_screen_fixture.h"
#include "support/screenshot.h"
#include "ui/screens/editor/editor_details_page.h"
#include "ui/screens/editor/editor_ingredients_page.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace quillmere::test {

// Takes one window through the editor's states, once per theme. The order matters: each stage has
// to leave the window fit for the next one to route to another recipe.
TEST_F(RecipeEditScreenTest, ScreenshotsOfEveryStateInLightAndDark)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        SCOPED_TRACE(theme.toStdString());
        auto shot = [&](const QString& state) {
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("recipe_editor_%1_%2").arg(state, theme)).isEmpty());
        };

        {
            // Shot before the library answers the first read.
            QWidget host;
            // The loading screen gets its own host, because openStored returns only after loading
            // has ended.
            host.resize(900, 860);
            auto* loading = new RecipeEditScreen(*m_context, {QStringLiteral("r_lasagne"), std::nullopt, {}}, &host);
            loading->resize(host.size());
            EXPECT_EQ(loading->state(), RecipeEditScreen::State::loading);
            EXPECT_FALSE(saveScreenshot(&host, QStringLiteral("recipe_editor_loading_") + theme).isEmpty());
            // The screen is a child of host and dies with it at the end of this block, so the load
            // is waited for first.
            EXPECT_TRUE(waitUntil([&] { return loading->state() != RecipeEditScreen::State::loading; }));
        }

        RecipeEditScreen* screen = openStored(QStringLiteral("r_lasagne"), {900, 860});
        ASSERT_NE(screen, nullptr);
        shot(QStringLiteral("details"));

        screen->tabBar()->setCurrentIndex(1);
        screen->ingredientsPage()->toggleSortMode();
        settle();
        shot(QStringLiteral("sort_mode"));
        screen->ingredientsPage()->toggleSortMode();

        // This window is wide enough for the second tab to hold ingredients and instructions
        // together.
        screen = openStored(QStringLiteral("r_pizza"), {1360, 900});
        ASSERT_NE(screen, nullptr);
        screen->tabBar()->setCurrentIndex(1);
        settle();
        shot(QStringLiteral("two_columns"));

        // The new title differs from the loaded one, so going back raises the question about
        // unsaved changes.
        screen->detailsPage()->titleField()->setText(QStringLiteral("Pizza night"));
        m_router.back();
        ASSERT_TRUE(waitUntil([&] { return m_window->findChild<QPushButton*>(QStringLiteral("choiceDialogDecline")); }));
        settle();
        shot(QStringLiteral("unsaved_dialog"));
        // The dialog is answered so that it does not stay open over the next shot.
        QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")), Qt::LeftButton);
        settle();

        // No recipe has this id, so the screen ends in its not available state.
        ASSERT_NE(openStored(QStringLiteral("r_nowhere"), {900, 860}), nullptr);
        shot(QStringLiteral("not_available"));
    }
}

} // namespace quillmere::test
