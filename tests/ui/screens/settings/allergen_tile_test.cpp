// The allergen tiles: every allergen's emoji reads in the light and the dark theme.
#include <gtest/gtest.h>

#include "../../theme_fixture.h"
#include "data/allergen.h"
#include "support/icon_ink.h"
#include "support/param_name.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/allergen_tile.h"

#include <QImage>
#include <QPainter>

using namespace quillmere;
using namespace quillmere::test;

namespace allergen_tile_test {

struct ModeCase {
    const char* name;
    ThemeMode mode;
};

class AllergenTileInk : public ThemedTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AllergenTileInk, EveryAllergenEmojiReadsOnThePage)
{
    // The theme has to be in place before the tiles are built, because both the tile and the
    // canvas colour behind it are taken from it.
    apply(AppColorTheme::quillmere, GetParam().mode);
    QStringList unreadable;
    for (const Allergen allergen : allAllergens()) {
        AllergenTile tile(allergen, allergenLabel(allergen), QStringLiteral("Will warn"), {});
        tile.resize(320, 64);
        QImage shot(tile.size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and rendering with DrawChildren alone leaves out
        // the tile's own window background, so this fill is the surface the emoji is measured
        // against.
        shot.fill(appColors(&tile).canvas);
        {
            // The inner block ends the painter before the image is read below.
            QPainter painter(&shot);
            tile.render(&painter, {}, {}, QWidget::DrawChildren);
        }
        // The emoji leads the row: from the inset to where the name begins.
        const IconInk ink = iconInk(shot, QRect(16, 8, 34, 48));
        // Failures are gathered instead of asserted one by one, so a single run names every
        // unreadable emoji with its measurements.
        if (!ink.readable())
            unreadable.append(QStringLiteral("%1 (%2 ink px, one colour %3, contrast %4)")
                                  .arg(allergenEmoji(allergen))
                                  .arg(ink.pixels)
                                  .arg(ink.oneColour)
                                  .arg(ink.contrast, 0, 'f', 2));
    }
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Themes, AllergenTileInk,
    ::testing::Values(ModeCase{"Light", ThemeMode::light}, ModeCase{"Dark", ThemeMode::dark}), ParamName());

} // namespace allergen_tile_test
