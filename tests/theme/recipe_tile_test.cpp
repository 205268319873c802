// Generated recipe tiles: stable colours from the recipe id (or the title), icons from course or category.
#include <gtest/gtest.h>

#include "theme/color_math.h"
#include "theme/recipe_tile.h"

#include <QFile>
#include <QSet>
#include <QSvgRenderer>

using namespace quillmere;

TEST(StableHash, IsThirtyTwoBitFnv1aOverUtf16Units)
{
    // An empty string runs no round, so the result is the FNV-1a start value itself.
    EXPECT_EQ(stableHash(QString()), 0x811C9DC5u);
    // For ASCII text each UTF-16 unit equals its single byte, which is why the well-known 32-bit
    // results apply here. Changing the hash would recolour every existing tile.
    EXPECT_EQ(stableHash(QStringLiteral("a")), 0xE40C292Cu);
    EXPECT_EQ(stableHash(QStringLiteral("foobar")), 0xBF9CF968u);
    // A character above Latin-1 contributes its whole 16-bit unit, not its UTF-8 bytes.
    EXPECT_NE(stableHash(QStringLiteral("\u0101")), stableHash(QStringLiteral("\u00C4\u0081")));
}

TEST(RecipeTile, SameTitleWithOtherCaseAndSpacesGivesTheSameTile)
{
    const RecipeTile a = generateRecipeTile(QStringLiteral("Lasagna"));
    const RecipeTile b = generateRecipeTile(QStringLiteral("  lasagna  "));
    // The title is trimmed and lower-cased before it is hashed, so small typing differences do not
    // change the colour. The letter is shown in upper case in both tiles.
    EXPECT_EQ(a.colors, b.colors);
    EXPECT_EQ(a.letter, QStringLiteral("L"));
    EXPECT_EQ(b.letter, QStringLiteral("L"));
}

TEST(RecipeTile, ColoursComeFromFourteenHuesAndADarkerShade)
{
    for (const char* title : {"Lasagna", "?", "Borscht", "Pad Thai", "Crème brûlée", "寿司"}) {
        SCOPED_TRACE(title);
        const QString text = QString::fromUtf8(title);
        const RecipeTile tile = generateRecipeTile(text);
        // The expected index repeats the tile's own steps: lower-case, hash, remainder by 14. The
        // titles here have no outer blanks, so no trimming is needed.
        const int index = int(stableHash(text.toLower()) % 14);
        const color::Hsl base = color::toHsl(tile.colors[0]);
        // The hues are spaced 360 / 14, about 25.7 degrees, apart: index 3 is 77.1. The tolerance
        // of 0.6 covers the rounding to 8-bit channels and is far too small to accept a
        // neighbouring hue.
        EXPECT_NEAR(base.hue, index * 360.0 / 14.0, 0.6);
        EXPECT_NEAR(base.saturation, 0.52, 0.01);
        EXPECT_NEAR(base.lightness, 0.30, 0.003);
        EXPECT_EQ(tile.colors[0].alpha(), 255);
        // The second colour is the dark end of the tile, at a lightness of 0.12 against 0.30 for
        // the first.
        EXPECT_NEAR(color::toHsl(tile.colors[1]).lightness, 0.12, 0.003);
    }
}

TEST(RecipeTile, WithAnIdTheColourFollowsTheIdAndNotTheTitle)
{
    const QString id = QStringLiteral("recipe_1765800000123");
    const RecipeTile first = generateRecipeTile(QStringLiteral("Lasagna"), {}, {}, id);
    // Renamed, the recipe keeps its colour; its letter follows the new title.
    const RecipeTile renamed = generateRecipeTile(QStringLiteral("Zucchini lasagna"), {}, {}, id);
    EXPECT_EQ(first.colors, renamed.colors);
    EXPECT_EQ(renamed.letter, QStringLiteral("Z"));
    // With an id present the id is hashed in place of the title, and the remainder by 14 picks the
    // hue as before.
    const int index = int(stableHash(id) % 14);
    EXPECT_NEAR(color::toHsl(first.colors[0]).hue, index * 360.0 / 14.0, 0.6);
    // Two recipes of one title are told apart by their ids.
    QSet<QRgb> bases;
    for (const char* other : {"recipe_1", "recipe_2", "recipe_3", "recipe_4"})
        bases.insert(generateRecipeTile(QStringLiteral("Lasagna"), {}, {}, QString::fromLatin1(other)).colors[0].rgba());
    // Four ids can share a hue, since there are only 14, so the test asks for more than one colour
    // and not for four.
    EXPECT_GT(bases.size(), 1);
}

TEST(RecipeTile, BlankTitleIsAQuestionMark)
{
    for (const char* title : {"", "   ", "\t\n"}) {
        SCOPED_TRACE(title);
        const RecipeTile tile = generateRecipeTile(QString::fromLatin1(title));
        EXPECT_EQ(tile.letter, QStringLiteral("?"));
        // A blank title is treated as if it were "?", for the colour as well as the letter, so all
        // untitled recipes without an id look alike.
        EXPECT_EQ(tile.colors, generateRecipeTile(QStringLiteral("?")).colors);
    }
}

TEST(RecipeTile, CourseIconWinsAndCategoryIsTheFallback)
{
    struct Case {
        const char* name;
        std::optional<QString> course;
        std::optional<QString> category;
        std::optional<TileIcon> icon;
    };
    // The category is consulted only when the course yields no icon, whether it is absent, blank
    // or simply unknown such as "Brunch". If neither matches, the icon stays empty and no default
    // is put in.
    const Case cases[] = {
        {"main course over dessert category", QStringLiteral("Main Course"), QStringLiteral("Dessert"),
            TileIcon::restaurantOutlined},
        {"unmatched course falls back", QStringLiteral("Brunch"), QStringLiteral("Dessert"),
            TileIcon::cakeOutlined},
        {"blank course falls back", QStringLiteral("  "), QStringLiteral("Seafood"), TileIcon::setMeal},
        {"no course", std::nullopt, QStringLiteral("Cocktails"), TileIcon::localBarOutlined},
        {"nothing matches", QStringLiteral("Brunch"), QStringLiteral("Misc"), std::nullopt},
        {"nothing given", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecipeTile tile = generateRecipeTile(QStringLiteral("Any"), c.course, c.category);
        EXPECT_EQ(tile.icon, c.icon);
    }
}

TEST(RecipeTileIcons, EarlierKeywordRowsWinBySubstring)
{
    struct Case {
        const char* text;
        TileIcon icon;
    };
    // Several texts contain more than one keyword, and the first matching row decides: "pasta
    // salad" gets the noodle bowl. Moving a row in the table can therefore change icons for texts
    // that seem unrelated. Case and outer blanks do not matter, as "  BEEF Stew " shows.
    const Case cases[] = {
        {"pasta salad", TileIcon::ramenDining},
        {"sweet potato side", TileIcon::icecreamOutlined},
        {"vegetable soup", TileIcon::ramenDining},
        {"  BEEF Stew ", TileIcon::ramenDining},
        {"Cheesecake", TileIcon::cakeOutlined},
        {"Ice Cream", TileIcon::icecreamOutlined},
        {"snacks", TileIcon::cookieOutlined},
        {"Bakery", TileIcon::bakeryDining},
        {"eggs", TileIcon::eggOutlined},
        {"pizza", TileIcon::localPizzaOutlined},
        {"fish", TileIcon::setMeal},
        {"vegan", TileIcon::ecoOutlined},
        {"veggie", TileIcon::eggOutlined}, // "egg" is inside it and its row comes first
        {"drinks", TileIcon::localBarOutlined},
        {"coffee", TileIcon::localCafeOutlined},
        {"starter", TileIcon::tapas},
        {"rice", TileIcon::riceBowl},
        {"burger", TileIcon::lunchDining},
        {"lamb", TileIcon::kebabDining},
        {"dinner", TileIcon::restaurantOutlined},
        {"dip", TileIcon::blenderOutlined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tileIconFor(QString::fromLatin1(c.text)), c.icon);
    }
}

TEST(RecipeTileIcons, EveryIconIsBundledAsADrawableSvg)
{
    // The loop counts from 0 to blenderOutlined, so it covers the whole enum only while that stays
    // the last enumerator and the values have no gaps. Add a new icon before it, or change the
    // bound.
    for (int i = 0; i <= int(TileIcon::blenderOutlined); ++i) {
        const QString path = tileIconAsset(TileIcon(i));
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(QFile::exists(path));
        // A file can exist and still be broken; the renderer reports valid only when it could load
        // the SVG.
        EXPECT_TRUE(QSvgRenderer(path).isValid());
    }
}
