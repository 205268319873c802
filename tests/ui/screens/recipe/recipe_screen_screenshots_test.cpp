// Screenshots of the recipe page in each layout, light and dark, for looking at by eye.
#include <gtest/gtest.h>

#include "recipe_screen_fixture.h"
#include "support/screenshot.h"

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_screen_screenshots_test {

// Renders the recipe page of the "main" recipe and saves a picture of each layout, once per theme
// mode. The only checks are that the pages load and that each screenshot returns a non-empty
// result. The theme is applied before the pages are opened. The first three shots go through the
// router in the shell window, while the last one places a screen by hand in a window of its own.
class RecipeScreenShots : public RecipeScreenTest {
protected:
    void SetUp() override
    {
        RecipeScreenTest::SetUp();
        buildLibrary();
    }
};

TEST_F(RecipeScreenShots, EveryLayoutInLightAndDark)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString suffix = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        SCOPED_TRACE(suffix.toStdString());

        ASSERT_NE(open(QStringLiteral("main"), 1280, 860), nullptr);
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("recipe_screen_wide_") + suffix).isEmpty());

        quillmere::RecipeScreen* narrow = open(QStringLiteral("main"), 760, 900);
        ASSERT_NE(narrow, nullptr);
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("recipe_screen_narrow_") + suffix).isEmpty());
        // Going 40 past the pin offset shows the collapsed header with content already scrolled
        // beneath the tab strip.
        narrow->setScrollOffset(narrow->pinOffset() + 40);
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("recipe_screen_narrow_pinned_") + suffix).isEmpty());

        // A detail pane beside a list, as the library screens will host it.
        QWidget host;
        host.resize(1280, 860);
        auto* list = new QWidget(&host);
        list->setGeometry(0, 0, 560, 860);
        auto* pane = new quillmere::RecipeScreen(*m_context, QStringLiteral("main"), {true, [] {}}, &host);
        pane->setGeometry(560, 0, 720, 860);
        host.show();
        // This pane is not opened through open(), so the test has to wait for its first load
        // itself.
        ASSERT_TRUE(waitUntil([&] { return pane->loadsFinished() > 0; }));
        settle();
        EXPECT_FALSE(saveScreenshot(&host, QStringLiteral("recipe_screen_pane_") + suffix).isEmpty());
    }
}

} // namespace recipe_screen_screenshots_test
