// The painted switch takes the theme's switch colours on and off.
#include <gtest/gtest.h>

#include "support/color_testing.h"
#include "theme/color_math.h"
#include "ui/theme_fixture.h"
#include "ui/widgets/toggle_switch.h"

#include <QSignalSpy>
#include <QTest>

using namespace quillmere;

class ToggleSwitchTest : public test::ThemedTest {};

TEST_F(ToggleSwitchTest, ClickTogglesAndThumbAndTrackFollowTheTheme)
{
    apply(AppColorTheme::matcha, ThemeMode::light);
    ToggleSwitch toggle;
    toggle.resize(toggle.sizeHint());
    toggle.show();
    QSignalSpy toggled(&toggle, &ToggleSwitch::toggled);
    // The light colours are taken here, before the switch to ember below. The last check asks the
    // applier again instead of going through this reference.
    const ControlStyles& styles = m_applier->current().controls;
    const QColor page = m_applier->current().scaffoldBackground;
    const int midY = toggle.height() / 2;

    QImage image = toggle.grab().toImage();
    EXPECT_FALSE(toggle.isChecked());
    // Off: the thumb sits left over the track, the right of the track is the faint track.
    const QColor offTrack = color::mix(page, QColor(styles.toggle.trackOff.rgb()), styles.toggle.trackOff.alphaF());
    // Track and thumb colours may be translucent, so the expected pixel is built in paint order:
    // the track over the page, then the thumb over that result. QColor(rgb()) drops the alpha,
    // which goes in separately as the mix weight.
    EXPECT_LE(test::channelDistance(image.pixelColor(14, midY),
                  color::mix(offTrack, QColor(styles.toggle.thumbOff.rgb()), styles.toggle.thumbOff.alphaF())),
        3);
    EXPECT_LE(test::channelDistance(image.pixelColor(toggle.width() - 8, midY),
                  color::mix(page, QColor(styles.toggle.trackOff.rgb()), styles.toggle.trackOff.alphaF())),
        3);

    QTest::mouseClick(&toggle, Qt::LeftButton);
    ASSERT_EQ(toggled.size(), 1);
    EXPECT_TRUE(toggle.isChecked());
    image = toggle.grab().toImage();
    // Once on, the sample points swap sides: the thumb is read 14 px in from the right edge and
    // the bare track 8 px in from the left.
    EXPECT_LE(test::channelDistance(image.pixelColor(toggle.width() - 14, midY), styles.toggle.thumbOn), 3);
    EXPECT_LE(test::channelDistance(image.pixelColor(8, midY),
                  color::mix(page, QColor(styles.toggle.trackOn.rgb()), styles.toggle.trackOn.alphaF())),
        3);

    // The same widget stays alive and shown across the switch, so it has to pick up the new theme
    // by itself.
    apply(AppColorTheme::ember, ThemeMode::dark);
    image = toggle.grab().toImage();
    EXPECT_LE(test::channelDistance(image.pixelColor(toggle.width() - 14, midY),
                  m_applier->current().controls.toggle.thumbOn),
        3);
}
