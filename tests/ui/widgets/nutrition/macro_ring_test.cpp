/*
 * Tests the macro ring widget as laid out in a real host window: where the legend stands at a
 * given width, what the three figures read, and how it looks in both themes. The fixture builds a
 * themed host with an empty layout, and show() puts a ring into it and settles its size before a
 * test reads geometry or text. The parameterised fixtures for widths and themes derive from that
 * one. The host owns the rings, so the tests never delete them.
 */
#include "../../theme_fixture.h"

#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/widgets/nutrition/macro_ring.h"
#include "ui/widgets/nutrition/macro_ring_chart.h"
#include "ui/widgets/nutrition/macro_stat.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace quillmere;
using namespace quillmere::test;

namespace macro_ring_test {

class MacroRingWidget : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        // A fixed theme keeps the tests independent of whichever one was applied before.
        apply(AppColorTheme::quillmere, ThemeMode::light);
        m_host = std::make_unique<QWidget>();
        m_layout = new QVBoxLayout(m_host.get());
        // Without margins the ring is exactly as wide as the host, which the cases at 419 and 420
        // pixels depend on.
        m_layout->setContentsMargins(0, 0, 0, 0);
    }

    void TearDown() override
    {
        // The host goes first, taking the ring and the layout with it, while the themed base is
        // still set up.
        m_host.reset();
        ThemedTest::TearDown();
    }

    // Adds the ring to the host and returns the same pointer for chaining; the host keeps
    // ownership. The width is set first and the events are processed, so that the height asked for
    // afterwards belongs to the arrangement chosen at that width.
    MacroRing* show(MacroRing* ring, int width)
    {
        m_layout->addWidget(ring);
        m_host->resize(width, 300);
        m_host->show();
        QCoreApplication::processEvents();
        // QWidget::heightForWidth gives -1 when the height does not depend on the width. The size
        // hint is used then, as a negative height would be useless.
        m_host->resize(width, m_host->heightForWidth(width) > 0 ? m_host->heightForWidth(width) : m_host->sizeHint().height());
        QCoreApplication::processEvents();
        return ring;
    }

    std::unique_ptr<QWidget> m_host;
    // Owned by the host, so it must not be used after TearDown has reset m_host.
    QVBoxLayout* m_layout = nullptr;
};

struct LayoutCase {
    const char* name;
    int width;
    bool beside;
};

// Takes only the parameter interface, because ThemedTest already brings in the gtest base class
// and TestWithParam would add a second one.
class MacroRingLayout : public MacroRingWidget, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MacroRingLayout, TheLegendStandsBesideFrom420PixelsAndBelowUnder)
{
    MacroRing* ring = show(new MacroRing(520, 28, 62, 18, QStringLiteral("per serving"), m_host.get()), GetParam().width);
    EXPECT_EQ(ring->legendBeside(), GetParam().beside);
    const QRect chart = ring->chart()->geometry();
    const QRect first = ring->stat(0)->geometry();
    if (GetParam().beside) {
        // QRect::right() is the last column inside the rectangle, left + width - 1. The extra 1
        // makes directly touching neighbours count as a gap of 0; bottom() below works the same
        // way.
        EXPECT_EQ(first.left() - chart.right() - 1, MacroRing::kGapBeside);
        EXPECT_LT(first.top(), chart.bottom());
    } else {
        EXPECT_EQ(first.top() - chart.bottom() - 1, MacroRing::kGapBelow);
    }
    EXPECT_LT(ring->stat(0)->x(), ring->stat(1)->x()) << "the three figures side by side";
    EXPECT_EQ(chart.size(), QSize(132, 132));
}

// 419 and 420 pin the switch to the exact pixel, while 320 and 800 check widths well to either
// side.
INSTANTIATE_TEST_SUITE_P(Widths, MacroRingLayout,
    ::testing::Values(LayoutCase{"At420", 420, true}, LayoutCase{"At419", 419, false}, LayoutCase{"At320", 320, false},
        LayoutCase{"At800", 800, true}),
    ParamName());

TEST_F(MacroRingWidget, FiguresReadCarbohydratesFatProteinInFixedColoursAndLabels)
{
    MacroRing* ring = show(new MacroRing(520, 28, 62, 18, std::nullopt, m_host.get()), 480);
    // The constructor takes calories, protein, carbohydrates, fat, but the figures read in another
    // order. Their calories are 62 × 4 = 248, 18 × 9 = 162 and 28 × 4 = 112, together 522, which
    // gives 47.5, 31.0 and 21.5 percent before rounding.
    const std::tuple<const char*, const char*, const char*, QRgb> expected[] = {
        {"48%", "62 g", "Carbs", 0xFF14B8A6}, {"31%", "18 g", "Fat", 0xFF8B5CF6}, {"21%", "28 g", "Protein", 0xFFF59E0B}};
    for (int i = 0; i < 3; ++i) {
        const auto& [percent, grams, label, color] = expected[i];
        SCOPED_TRACE(label);
        EXPECT_EQ(ring->stat(i)->percentText(), QLatin1String(percent));
        EXPECT_EQ(ring->stat(i)->gramsText(), QLatin1String(grams));
        EXPECT_EQ(ring->stat(i)->labelText(), QLatin1String(label));
        EXPECT_EQ(ring->stat(i)->color().rgba(), color);
    }
    const RingShares shares = ring->chart()->shares();
    // The chart gets the unrounded share, measured against the 522 kcal of the macronutrients and
    // not the 520 passed in.
    EXPECT_NEAR(shares.carbohydrates, 248.0 / 522, 1e-12);
}

TEST_F(MacroRingWidget, OnlyFatReadsAHundredPercent)
{
    MacroRing* ring = show(new MacroRing(90, 0, 0, 10, std::nullopt, m_host.get()), 480);
    EXPECT_EQ(ring->stat(0)->percentText(), QStringLiteral("0%"));
    EXPECT_EQ(ring->stat(1)->percentText(), QStringLiteral("100%"));
    EXPECT_EQ(ring->stat(2)->percentText(), QStringLiteral("0%"));
    EXPECT_EQ(ring->chart()->shares(), (RingShares{0, 1, 0}));
}

TEST_F(MacroRingWidget, NoMacronutrientsReadZeroEverywhere)
{
    MacroRing* ring = show(new MacroRing(0, 0, 0, 0, std::nullopt, m_host.get()), 480);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ring->stat(i)->percentText(), QStringLiteral("0%"));
    // The total is 0 here, so the shares must come out as zeros and not as the result of a
    // division by it.
    EXPECT_EQ(ring->chart()->shares(), RingShares{});
}

// --- Screenshots ---

struct ShotCase {
    const char* name;
    ThemeMode mode;
};

class MacroRingShots : public MacroRingWidget, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(MacroRingShots, WideAndNarrowInBothThemes)
{
    // Replaces the light theme from SetUp before the ring is created.
    apply(AppColorTheme::quillmere, GetParam().mode);
    const QString suffix = GetParam().mode == ThemeMode::dark ? QStringLiteral("_dark") : QStringLiteral("_light");
    show(new MacroRing(520, 28, 62, 18, QStringLiteral("per serving"), m_host.get()), 520);
    EXPECT_FALSE(saveScreenshot(m_host.get(), QStringLiteral("macro_ring_wide") + suffix).isEmpty());
    // 340 is below the switch at 420, so the same ring moves its legend from beside the chart to
    // below it.
    m_host->resize(340, m_host->heightForWidth(340));
    QCoreApplication::processEvents();
    // The height is asked for again after the events, since the first answer may date from before
    // the legend moved.
    m_host->resize(340, m_host->heightForWidth(340));
    QCoreApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(m_host.get(), QStringLiteral("macro_ring_narrow") + suffix).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Themes, MacroRingShots,
    ::testing::Values(ShotCase{"Light", ThemeMode::light}, ShotCase{"Dark", ThemeMode::dark}), ParamName());

} // namespace macro_ring_test
