// The painted text of the recipe lists keeps laid-out lines only while their text, width and
// style stay; anything else is laid out again.
#include <gtest/gtest.h>

#include "support/param_name.h"
#include "ui/screens/recipe/recipe_text_surface.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

using namespace quillmere;

namespace recipe_text_surface_test {

// Checks which runs a RecipeTextSurface lays out again when a second beginLayout(), addRun(),
// endLayout() pass follows a first. The parameterised test changes one input between two passes,
// then compares the reused surface with a fresh one that only saw the second input. The plain
// tests cover several runs at once and the width given for a text in a font. The expected
// laidOutRuns() values count the latest pass alone: after two passes of one run each they are 0 or
// 1, not 2.
const QString kLong = QStringLiteral("Stir the butter into the flour until it looks like fine crumbs, then add the milk");

struct RunInput {
    QString text = kLong;
    double width = 600;
    RecipeTextSurface::Style style;
};

RecipeTextSurface::Style plainStyle()
{
    QFont font;
    font.setPixelSize(15);
    return {font, Qt::black};
}

// Runs one complete pass with a single run. Origin and index are fixed here, so two passes can
// differ only in what RunInput holds.
double layOut(RecipeTextSurface& surface, const RunInput& input)
{
    surface.beginLayout();
    const double height = surface.addRun(input.text, QPointF(10, 20), input.width, 0, input.style);
    surface.endLayout();
    return height;
}

struct SecondLayout {
    const char* name;
    std::function<void(RunInput&)> change;
    // Whether the second pass must shape the run again; the test turns this into an expected count
    // of 1 or 0.
    bool laidOut;
};

class RecipeTextSurfaceReuse : public ::testing::TestWithParam<SecondLayout> {};

TEST_P(RecipeTextSurfaceReuse, LaysOutAgainExactlyWhenTextWidthOrStyleChanged)
{
    RunInput first;
    first.style = plainStyle();
    RecipeTextSurface reused;
    layOut(reused, first);

    // Starting from a copy means each case changes just the fields its lambda names.
    RunInput second = first;
    GetParam().change(second);
    const double height = layOut(reused, second);

    // A surface that never saw the first layout is what the second must look like.
    RecipeTextSurface fresh;
    const double freshHeight = layOut(fresh, second);
    EXPECT_EQ(reused.laidOutRuns(), GetParam().laidOut ? 1 : 0);
    EXPECT_EQ(reused.runText(0), fresh.runText(0));
    EXPECT_DOUBLE_EQ(height, freshHeight);
    EXPECT_EQ(reused.runRect(0), fresh.runRect(0));
}

// The colour case expects no new layout although the style differs, since colour moves no glyph
// and breaks no line. Its text, height and rectangle must still equal those of the fresh surface.
INSTANTIATE_TEST_SUITE_P(RecipeTextSurface, RecipeTextSurfaceReuse,
    ::testing::Values(SecondLayout {"SameTextWidthAndStyle", [](RunInput&) {}, false},
        SecondLayout {"ChangedText", [](RunInput& r) { r.text = QStringLiteral("3 cups flour"); }, true},
        SecondLayout {"NarrowerWidthWrapsAgain", [](RunInput& r) { r.width = 120; }, true},
        SecondLayout {"LineHeight", [](RunInput& r) { r.style.lineHeight = 1.6; }, true},
        SecondLayout {"LargerFont", [](RunInput& r) { r.style.font.setPixelSize(22); }, true},
        SecondLayout {"StruckOut", [](RunInput& r) { r.style.font.setStrikeOut(true); }, true},
        SecondLayout {"SingleLineElidesAtTheWidth", [](RunInput& r) { r.style.singleLine = true; r.width = 90; }, true},
        SecondLayout {"OnlyTheColour", [](RunInput& r) { r.style.color = Qt::red; }, false}),
    test::ParamName());

TEST(RecipeTextSurface, AReusedLineMovesWithItsOriginAndOnlyChangedLinesAreShapedAgain)
{
    const RecipeTextSurface::Style style = plainStyle();
    RecipeTextSurface surface;
    surface.beginLayout();
    surface.addRun(QStringLiteral("Dough"), QPointF(0, 0), 300, 0, style);
    surface.addRun(QStringLiteral("200 g flour"), QPointF(0, 30), 300, 1, style);
    surface.addRun(QStringLiteral("2 eggs"), QPointF(0, 60), 300, 2, style);
    surface.endLayout();

    // A stepper press: the amounts change, the heading stays and a line moves down.
    surface.beginLayout();
    surface.addRun(QStringLiteral("Dough"), QPointF(0, 0), 300, 0, style);
    surface.addRun(QStringLiteral("300 g flour"), QPointF(0, 30), 300, 1, style);
    surface.addRun(QStringLiteral("2 eggs"), QPointF(0, 90), 300, 2, style);
    surface.endLayout();

    // Only "200 g flour" became "300 g flour". "2 eggs" went from y 60 to 90 with the same text
    // and width, so it is reused and the count is 1, not 2.
    EXPECT_EQ(surface.laidOutRuns(), 1);
    EXPECT_EQ(surface.lines(), QStringList({QStringLiteral("Dough"), QStringLiteral("300 g flour"), QStringLiteral("2 eggs")}));
    EXPECT_EQ(surface.runRect(2).topLeft(), QPointF(0, 90));
    // The point lies 5 below the third run's new top of 90, so hit testing has to follow the moved
    // origin too.
    EXPECT_EQ(surface.positionAt(QPointF(2, 95)), RecipeTextPosition({2, 0}));
}

TEST(RecipeTextSurface, ARememberedWidthIsThatOfTheTextInItsOwnFont)
{
    RecipeTextSurface surface;
    QFont font = plainStyle().font;
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    QFont larger = font;
    larger.setPixelSize(22);
    const QString heading = QStringLiteral("For the gremolata");
    // Asked again in the same font, and then in fonts that set the text wider.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The same text is asked for in three fonts in turn, so a width remembered by text alone
        // would come back wrong for the bold or larger font.
        for (const QFont& f : {font, bold, larger}) {
            EXPECT_DOUBLE_EQ(surface.naturalWidth(heading, f), QFontMetricsF(f).horizontalAdvance(heading));
            EXPECT_DOUBLE_EQ(surface.naturalWidth(heading + u'!', f), QFontMetricsF(f).horizontalAdvance(heading + u'!'));
        }
    }
    // Shows that the fonts really set different widths; otherwise the comparisons above could not
    // tell a mixed-up font from the right one.
    EXPECT_LT(surface.naturalWidth(heading, font), surface.naturalWidth(heading, larger));
}

} // namespace recipe_text_surface_test
