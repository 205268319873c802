// A change of theme fades the old look of the window out over the restyled one.
#include <gtest/gtest.h>

#include "theme/theme_context.h"
#include "ui/theme_fixture.h"
#include "ui/widgets/theme_cross_fade.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace quillmere;

class ThemeCrossFadeTest : public test::ThemedTest {};

TEST_F(ThemeCrossFadeTest, FadesTheOldPictureOutOverTheRestyledWindow)
{
    apply(AppColorTheme::forest, ThemeMode::light);
    QWidget window;
    window.resize(400, 300);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Sunday roast")));
    // Created after the first theme is applied, so the fade starts out idle.
    auto* fade = new ThemeCrossFade(*m_applier, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QColor lightCanvas = appColors(&window).canvas;
    EXPECT_FALSE(fade->isFading());

    apply(AppColorTheme::forest, ThemeMode::dark);
    EXPECT_NE(appColors(&window).canvas, lightCanvas) << "restyled at once, under the picture";
    EXPECT_TRUE(fade->isFading());
    EXPECT_EQ(fade->geometry(), window.rect());
    EXPECT_EQ(fade->animation()->duration(), ThemeCrossFade::kDurationMs);
    EXPECT_EQ(ThemeCrossFade::kDurationMs, 200);
    EXPECT_EQ(fade->animation()->state(), QAbstractAnimation::Running);

    // Moves the animation by hand instead of waiting: 100 of 200 ms is halfway, so the opacity is
    // 0.5.
    fade->animation()->setCurrentTime(100);
    EXPECT_NEAR(fade->opacity(), 0.5, 0.01);
    // Reaching the full duration ends the animation, and the overlay must then hide so that it no
    // longer covers the window.
    fade->animation()->setCurrentTime(200);
    EXPECT_FALSE(fade->isFading());
    EXPECT_FALSE(fade->isVisible());
}

TEST_F(ThemeCrossFadeTest, SettingsThatKeepTheLookOrAHiddenWindowFadeNothing)
{
    apply(AppColorTheme::ocean, ThemeMode::light);
    QWidget window;
    window.resize(300, 200);
    auto* fade = new ThemeCrossFade(*m_applier, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Applies the same theme and mode again; the fade must go by the look, not by the fact that
    // settings were applied.
    apply(AppColorTheme::ocean, ThemeMode::light);
    EXPECT_FALSE(fade->isFading());

    window.hide();
    // The theme really differs this time, so the hidden window is the only reason for not fading.
    apply(AppColorTheme::rose, ThemeMode::light);
    EXPECT_FALSE(fade->isFading());
}
