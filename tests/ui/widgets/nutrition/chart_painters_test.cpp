/*
 * Tests the donut and the ring on two levels: the arcs computed from the shares, and the pixels
 * left after painting those shares into an in-memory image. A pixel test paints, ends the painter,
 * asks the same painter class for its stroke circle and usually its arcs, and then samples the
 * image at chart angles through pixelAt. Expected track colours come from overBackground, which
 * blends the outline over the white canvas. Angles are in radians, clockwise from three o'clock,
 * so the top of a chart is -π/2.
 */
#include "ui/widgets/nutrition/chart_arc.h"
#include "ui/widgets/nutrition/donut_painter.h"
#include "ui/widgets/nutrition/nutrition_colors.h"
#include "ui/widgets/nutrition/ring_painter.h"

#include "support/color_testing.h"
#include "support/param_name.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace quillmere;
using namespace quillmere::test;

namespace chart_painters_test {

constexpr double kPi = std::numbers::pi;
// Fully opaque, so the faintness of a painted track comes from the painter's own opacity and not
// from this colour.
const QColor kOutline = QColor::fromRgba(0xFF79747E);
const QColor kBackground = Qt::white;

// A new QImage holds uninitialised memory. The white fill makes unpainted pixels predictable and
// gives overBackground the colour that translucent paint is blended with.
QImage canvas(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    return image;
}

// The pixel on the middle of the stroke at a chart angle (radians clockwise from three o'clock).
QColor pixelAt(const QImage& image, const QRectF& circle, double angle)
{
    const double radius = circle.width() / 2;
    const QPointF centre = circle.center();
    // Image y grows downwards, so adding the sine makes positive angles run clockwise. Flooring
    // picks the pixel that contains the point: on a 120-pixel canvas the circle has its centre at
    // 60 and radius 53, so angle 0 reads pixel (113, 60).
    const QPoint at(int(std::floor(centre.x() + radius * std::cos(angle))), int(std::floor(centre.y() + radius * std::sin(angle))));
    return image.pixelColor(at);
}

// The colour at the given opacity over the white canvas, the opacity taken to 8 bits as painted.
QColor overBackground(const QColor& color, double opacity)
{
    // An opacity of 0.12 is 30.6 of 255, which becomes 31 and so 0.1216. The outline's red, 121,
    // then gives 121 × 0.1216 + 255 × 0.8784 = 238.7, rounded to 239.
    opacity = std::round(opacity * 255) / 255;
    const auto mix = [opacity](int top, int under) { return int(std::lround(top * opacity + under * (1 - opacity))); };
    return QColor(mix(color.red(), kBackground.red()), mix(color.green(), kBackground.green()),
        mix(color.blue(), kBackground.blue()));
}

// The result may exceed π. That does no harm in pixelAt, because sine and cosine repeat after a
// full turn.
double middle(const ChartArc& arc)
{
    return arc.startRadians + arc.sweepRadians / 2;
}

// --- The one angle conversion ---

TEST(NutritionPanel, ChartAnglesBecomeQPainterSixteenthsCounterClockwise)
{
    // Qt counts sixteenths of a degree counter-clockwise, so the sign flips: -π/2 is -90°, giving
    // +90 × 16 = 1440. The gap of 0.04 radian is 2.29°, or 36.67 sixteenths, and is expected as
    // 37, so the conversion has to round rather than cut off.
    const struct {
        const char* name;
        double start;
        double sweep;
        QtArcAngles qt;
    } cases[] = {
        {"top, a quarter clockwise", -kPi / 2, kPi / 2, {1440, -1440}},
        {"three o'clock, a full turn", 0, 2 * kPi, {0, -5760}},
        {"bottom, half a turn", kPi / 2, kPi, {-1440, -2880}},
        {"the donut's gap", 0, 0.04, {0, -37}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toQtArcAngles(c.start, c.sweep), c.qt);
    }
}

// --- Donut ---

TEST(NutritionPanel, DonutArcsRunClockwiseFromTheTopEachShortOfItsShare)
{
    // The zero and the negative share sit between drawn ones on purpose. They must neither produce
    // an arc nor move the start of the blue one.
    const std::vector<ChartArc> arcs = DonutPainter::arcs(
        {{0.25, Qt::red}, {0.0, Qt::green}, {-0.1, Qt::cyan}, {0.5, Qt::blue}, {0.25, Qt::black}});
    ASSERT_EQ(arcs.size(), 3u) << "shares of 0 or less are skipped";
    EXPECT_DOUBLE_EQ(arcs[0].startRadians, -kPi / 2);
    // The whole gap is taken from the end of the arc: a quarter is π/2 = 1.571, and the sweep is
    // 1.531. The start stays exactly on the share's boundary.
    EXPECT_DOUBLE_EQ(arcs[0].sweepRadians, kPi / 2 - 0.04);
    EXPECT_DOUBLE_EQ(arcs[1].startRadians, 0) << "the next starts where the full share ends";
    EXPECT_DOUBLE_EQ(arcs[1].sweepRadians, kPi - 0.04);
    EXPECT_EQ(arcs[1].color, QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(arcs[2].startRadians, kPi);
}

TEST(NutritionPanel, ADonutShareTooSmallForItsGapTakesNoRoom)
{
    // 0.005 of the circle is 0.0314 radian, less than the gap.
    const std::vector<ChartArc> arcs = DonutPainter::arcs({{0.005, Qt::red}, {0.5, Qt::blue}});
    ASSERT_EQ(arcs.size(), 1u);
    // Blue starts at the top, so the dropped share did not push it forward by its own 0.0314
    // radian.
    EXPECT_DOUBLE_EQ(arcs[0].startRadians, -kPi / 2);
    EXPECT_EQ(arcs[0].color, QColor(Qt::blue));
}

TEST(NutritionPanel, TheDonutFillsTheSmallerSideOfItsBox)
{
    const QRectF circle = DonutPainter::strokeCircle(QRectF(0, 0, 200, 120));
    // The box's centre is (100, 60), so a radius of 53 gives left 47, top 7 and a diameter of 106.
    // The inset of 7 is half of the 14 in the formula.
    EXPECT_EQ(circle, QRectF(47, 7, 106, 106)); // radius (120 - 14) / 2 around the centre
}

// Turns the palette into the readable end of the test's name. The array is indexed by the
// enumerator's number, so its order has to match the enum, and a palette added to the suite needs
// an entry here.
struct PaletteName {
    std::string operator()(const testing::TestParamInfo<NutritionPalette>& info) const
    {
        static const char* const names[] = {"Classic", "Warm", "Cool", "Mono"};
        return names[int(info.param)];
    }
};

class NutritionPanelDonutPalettes : public ::testing::TestWithParam<NutritionPalette> {};

// Takes the sampling points from the same strokeCircle and arcs calls that describe the painting,
// so the test follows a change of geometry. The colours can be compared exactly because the middle
// of an opaque stroke lies away from its blended edges.
TEST_P(NutritionPanelDonutPalettes, EachSegmentShowsItsPaletteColourAtMidArc)
{
    const NutritionColors colors = NutritionColors::of(GetParam());
    const std::vector<DonutSegment> segments{{0.2, colors.protein}, {0.5, colors.carbohydrates}, {0.3, colors.fat}};
    QImage image = canvas(120);
    QPainter painter(&image);
    DonutPainter::paint(painter, image.rect(), segments, kOutline);
    // Painting is finished before the image is read.
    painter.end();

    const QRectF circle = DonutPainter::strokeCircle(image.rect());
    const std::vector<ChartArc> arcs = DonutPainter::arcs(segments);
    ASSERT_EQ(arcs.size(), 3u);
    const QColor expected[] = {colors.protein, colors.carbohydrates, colors.fat};
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(argbHex(pixelAt(image, circle, middle(arcs[i]))), argbHex(expected[i]));
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, NutritionPanelDonutPalettes,
    ::testing::Values(NutritionPalette::classic, NutritionPalette::warm, NutritionPalette::cool, NutritionPalette::mono),
    PaletteName());

TEST(NutritionPanel, TheDonutTrackShowsInTheGapsAtTwelvePercentOfTheOutline)
{
    // Large enough that the 0.04-radian gap is wider than the two round ends reaching into it.
    QImage image = canvas(1000);
    QPainter painter(&image);
    const std::vector<DonutSegment> segments{{0.5, Qt::red}, {0.5, Qt::blue}};
    DonutPainter::paint(painter, image.rect(), segments, kOutline);
    painter.end();
    const QRectF circle = DonutPainter::strokeCircle(image.rect());
    // The radius here is 493, so the gap is 0.04 × 493 = 19.7 pixels long. Two round ends of 7
    // pixels take 14 of them and leave almost 6 of bare track around the sampled point.
    const QColor track = overBackground(kOutline, 0.12);
    EXPECT_COLOR_NEAR(pixelAt(image, circle, kPi / 2 - 0.02), track) << "after the first segment";
    // Blue stops 0.04 short of 3π/2, which is the same direction as -π/2, so 0.02 before the top
    // is the middle of that gap.
    EXPECT_COLOR_NEAR(pixelAt(image, circle, -kPi / 2 - 0.02), track) << "after the last, before the top";
    EXPECT_EQ(pixelAt(image, circle, 0), QColor(Qt::red));
    EXPECT_EQ(pixelAt(image, circle, kPi), QColor(Qt::blue));
}

TEST(NutritionPanel, ADonutWithoutSharesIsTrackAllRound)
{
    QImage image = canvas(120);
    QPainter painter(&image);
    // The shares are present but zero, so this covers a list with entries and no arcs, not an
    // empty list.
    DonutPainter::paint(painter, image.rect(), {{0, Qt::red}, {0, Qt::green}, {0, Qt::blue}}, kOutline);
    painter.end();
    const QRectF circle = DonutPainter::strokeCircle(image.rect());
    for (double angle : {-kPi / 2, 0.0, kPi / 2, kPi}) {
        SCOPED_TRACE(angle);
        EXPECT_COLOR_NEAR(pixelAt(image, circle, angle), overBackground(kOutline, 0.12));
    }
    // The centre keeps the canvas colour, so the track is a stroked circle and not a filled disc.
    EXPECT_EQ(image.pixelColor(60, 60), kBackground) << "nothing inside the ring";
}

// --- Macro ring ---

TEST(MacroRing, ArcsStartHalfAGapInAndStopHalfAGapShort)
{
    const std::vector<ChartArc> arcs = RingPainter::arcs({0.5, 0.25, 0.25});
    ASSERT_EQ(arcs.size(), 3u);
    // Unlike the donut, the ring splits its gap of 0.12 between both ends of an arc. The first
    // share covers π from the top, so its arc begins 0.06 later and sweeps π - 0.12, and the next
    // share's boundary is at π/2.
    EXPECT_DOUBLE_EQ(arcs[0].startRadians, -kPi / 2 + 0.06);
    EXPECT_DOUBLE_EQ(arcs[0].sweepRadians, kPi - 0.12);
    EXPECT_DOUBLE_EQ(arcs[1].startRadians, kPi / 2 + 0.06);
    EXPECT_DOUBLE_EQ(arcs[2].startRadians, kPi + 0.06);
    // The shares carry no colours. Position alone decides: carbohydrates, fat, protein.
    EXPECT_EQ(arcs[0].color.rgba(), RingPainter::kCarbohydrates);
    EXPECT_EQ(arcs[1].color.rgba(), RingPainter::kFat);
    EXPECT_EQ(arcs[2].color.rgba(), RingPainter::kProtein);
}

TEST(MacroRing, ATinyShareStillShowsItsMinimumArc)
{
    const std::vector<ChartArc> arcs = RingPainter::arcs({0.999, 0.001, 0});
    ASSERT_EQ(arcs.size(), 2u);
    // A share of 0.001 is 0.0063 radian, and taking off the gap of 0.12 would make the sweep
    // negative. It is raised to 0.02 instead, while the share of 0 gets no arc.
    EXPECT_DOUBLE_EQ(arcs[1].sweepRadians, 0.02);
}

TEST(MacroRing, OnlyFatIsOneFullCircleWithoutAGap)
{
    const std::vector<ChartArc> arcs = RingPainter::arcs({0, 1, 0});
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_DOUBLE_EQ(arcs[0].startRadians, -kPi / 2);
    EXPECT_DOUBLE_EQ(arcs[0].sweepRadians, 2 * kPi);

    QImage image = canvas(132);
    QPainter painter(&image);
    RingPainter::paint(painter, image.rect(), {0, 1, 0}, kOutline);
    painter.end();
    const QRectF circle = RingPainter::strokeCircle(image.rect());
    // Two of the angles lie 0.03 to either side of the top, where the circle's start and end meet.
    for (double angle : {-kPi / 2, -kPi / 2 + 0.03, 0.0, kPi / 2, kPi, -kPi / 2 - 0.03}) {
        SCOPED_TRACE(angle);
        EXPECT_EQ(pixelAt(image, circle, angle).rgba(), RingPainter::kFat);
    }
}

TEST(MacroRing, EachSegmentShowsItsFixedColourAtMidArcAndTheTrackBetween)
{
    // 400 wide so that the 0.12-radian gap is wider than the round ends reaching into it.
    QImage image = canvas(400);
    QPainter painter(&image);
    const RingShares shares{0.5, 0.3, 0.2};
    RingPainter::paint(painter, image.rect(), shares, kOutline);
    painter.end();
    const QRectF circle = RingPainter::strokeCircle(image.rect());
    // The radius is 193, so the gap is 0.12 × 193 = 23 pixels and about 9 remain between the round
    // ends.
    EXPECT_EQ(circle, QRectF(7, 7, 386, 386));
    const std::vector<ChartArc> arcs = RingPainter::arcs(shares);
    ASSERT_EQ(arcs.size(), 3u);
    // The last gap is checked too: the protein share ends at 3π/2, so its sample falls on the top,
    // just before the first arc.
    for (const ChartArc& arc : arcs) {
        SCOPED_TRACE(argbHex(arc.color).toStdString());
        EXPECT_EQ(argbHex(pixelAt(image, circle, middle(arc))), argbHex(arc.color));
        // The middle of the gap after the segment.
        EXPECT_COLOR_NEAR(pixelAt(image, circle, arc.startRadians + arc.sweepRadians + 0.06), overBackground(kOutline, 0.4));
    }
}

TEST(MacroRing, WithoutSharesOnlyTheTrackIsDrawn)
{
    // With no shares there is no arc to draw, yet the track still has to appear, now at an opacity
    // of 0.4.
    EXPECT_TRUE(RingPainter::arcs({0, 0, 0}).empty());
    QImage image = canvas(132);
    QPainter painter(&image);
    RingPainter::paint(painter, image.rect(), {0, 0, 0}, kOutline);
    painter.end();
    const QRectF circle = RingPainter::strokeCircle(image.rect());
    for (double angle : {-kPi / 2, 0.0, kPi / 2, kPi}) {
        SCOPED_TRACE(angle);
        EXPECT_COLOR_NEAR(pixelAt(image, circle, angle), overBackground(kOutline, 0.4));
    }
}

} // namespace chart_painters_test
