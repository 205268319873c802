/*
 * Drives the phone home's week card in a real window: tests click its cells, meal rows and plan
 * button and read back geometry, motions, tooltips and pixels. Recipes and planned meals go into
 * the database first; openCard then opens the home, waits for today's meals and ends the height
 * motion, so that the rects it reports are final. The two motion tests hold animation time still
 * and step it by hand. A click that opens the planner leaves the home, so a test that goes on
 * afterwards calls openCard again for a new card.
 */
#include "mobile_home_fixture.h"

#include "providers/planner_state.h"
#include "support/image_bytes.h"
#include "support/paused_animation_clock.h"
#include "theme/theme_context.h"
#include "ui/screens/home/home_text_button.h"
#include "ui/widgets/control_paint.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace mobile_week_card_test {

// Compared only with EXPECT_NE: the Planner button must be live and must not carry this tooltip.
const QString kNotYet = QStringLiteral("Not available in this version yet");
// The part of the card's height that the height motion leaves alone. Adding the block's height,
// rounded up, gives the height of the whole card.
constexpr int kAboveBlock = MobileWeekCard::kStripHeight + 1 + MobileWeekCard::kCaptionHeight;

class MobileWeekCardTest : public MobileHomeTest {
protected:
    // The home open at phone width with the week card's first values in.
    MobileWeekCard* openCard(int mealsToday)
    {
        // Failure is handed on as null because gtest's ASSERT macros work only in functions
        // returning void; the callers assert on the result.
        MobileHome* home = openMobile();
        if (!home || !waitContent(home))
            return nullptr;
        MobileWeekCard* card = week(home);
        // The size is tested first, so days()[0] is not read from an empty list. Only today's
        // meals are waited for; a test that needs another day's meals has to wait for them itself.
        if (!card || !waitUntil([&] { return card->days().size() == 7 && card->days()[0].meals.size() == mealsToday; }))
            return nullptr;
        card->heightMotion()->setCurrentTime(MobileWeekCard::kHeightMs);
        settle();
        return card;
    }

    // Grabs the whole window, so the colour is the one finally shown at that point, with whatever
    // lies behind the widget. The mapped point is used directly as an image pixel, which presumes
    // a device pixel ratio of 1.
    QColor pixelOf(const QWidget* widget, const QPointF& at) const
    {
        return m_window->grab().toImage().pixelColor(widget->mapTo(m_window.get(), at.toPoint()));
    }

    // The x is fixed inside the row's picture; only y depends on the meal, so the meal must have a
    // row.
    static QPointF thumbCentre(const MobileWeekCard* card, int meal)
    {
        return {22, card->mealRect(meal).center().y()};
    }

    // The path is stored without a look at the disk, so a recipe can be given a picture that does
    // not exist.
    void addRecipeWithPicture(const QString& id, const QString& picturePath)
    {
        RecipesCompanion row = RecipesCompanion::insert(id, QStringLiteral("starter"), id);
        row.imagePath = std::optional<QString>(picturePath);
        await(m_context->database().recipeDao().insertRecipe(row));
    }
};

TEST_F(MobileWeekCardTest, TheBlockUnderTheCaptionFollowsTheChosenDayOver180msFromTheTop)
{
    // Has to stand before the first motion starts. The exact comparisons on the first frame hold
    // only while nothing but setCurrentTime moves the motion.
    const PausedAnimationClock clock;
    addRecipe(QStringLiteral("a"));
    for (int i = 0; i < 3; ++i)
        plan(QStringLiteral("d3_%1").arg(i), 3, 8 + i);
    MobileWeekCard* card = openCard(0);
    ASSERT_NE(card, nullptr);
    // openCard waited for today alone. Clicking day 3 before its three meals are in would aim the
    // motion at the wrong height.
    ASSERT_TRUE(waitUntil([&] { return card->days()[3].meals.size() == 3; }));
    const double empty = MobileWeekCard::kNothingHeight;
    const double full = 3 * MobileWeekCard::kMealRowHeight;
    ASSERT_EQ(card->blockHeight(), empty);
    const QWidget* page = card->window();
    const int top = card->mapTo(page, QPoint(0, 0)).y();
    // Half the time is not half the way: the easing curve says how much of the distance is covered
    // at 90 of 180 ms.
    const double half = standardEasing().valueForProgress(0.5);

    struct Step {
        int day;
        double from;
        double to;
    };
    // The order matters, as each step starts from the height where the one before it ended: up to
    // three rows on day 3, then back down on day 1, which has no meals.
    for (const Step& step : {Step{3, empty, full}, Step{1, full, empty}}) {
        SCOPED_TRACE(step.day);
        QTest::mouseClick(card, Qt::LeftButton, {}, card->cellRect(step.day).center().toPoint());
        QVariantAnimation* motion = card->heightMotion();
        ASSERT_EQ(motion->state(), QAbstractAnimation::Running);
        EXPECT_EQ(motion->duration(), 180);
        EXPECT_EQ(card->blockHeight(), step.from) << "the first frame keeps the old height";
        EXPECT_EQ(card->blockTargetHeight(), step.to);

        motion->setCurrentTime(90);
        settle();
        EXPECT_NEAR(card->blockHeight(), step.from + (step.to - step.from) * half, 0.01) << "the standard easing";
        // Widget heights are whole pixels while the block's height is a fraction in mid-motion, so
        // it is rounded up: a block of 100.2 takes 101.
        EXPECT_EQ(card->height(), kAboveBlock + int(std::ceil(card->blockHeight())));
        EXPECT_EQ(card->mapTo(page, QPoint(0, 0)).y(), top) << "the top stays, the bottom edge moves";

        motion->setCurrentTime(180);
        settle();
        EXPECT_EQ(motion->state(), QAbstractAnimation::Stopped);
        EXPECT_EQ(card->height(), kAboveBlock + int(step.to));
    }
}

TEST_F(MobileWeekCardTest, TheSelectedFillFadesFromTheOldCellToTheNewOneOver120ms)
{
    const PausedAnimationClock clock;
    addRecipe(QStringLiteral("a"));
    MobileWeekCard* card = openCard(0);
    ASSERT_NE(card, nullptr);
    // This point must show the fill and nothing else, since the last two checks expect the cells
    // to have swapped colours exactly.
    const QPointF corner(6, 6);
    const QColor todayFilled = pixelOf(card, card->cellRect(0).topLeft() + corner);
    const QColor unfilled = pixelOf(card, card->cellRect(2).topLeft() + corner);
    // If both colours were the same, the swap at the end would prove nothing.
    ASSERT_NE(todayFilled, unfilled);

    QTest::mouseClick(card, Qt::LeftButton, {}, card->cellRect(2).center().toPoint());
    // Each cell has a motion of its own, and one click starts both, so both have to be stepped to
    // the same time.
    QVariantAnimation* in = card->fillMotion(2);
    QVariantAnimation* out = card->fillMotion(0);
    ASSERT_EQ(in->state(), QAbstractAnimation::Running);
    ASSERT_EQ(out->state(), QAbstractAnimation::Running);
    EXPECT_EQ(in->duration(), 120);
    EXPECT_EQ(card->cellFill(2), 0.0);
    EXPECT_EQ(card->cellFill(0), 1.0);

    in->setCurrentTime(60);
    out->setCurrentTime(60);
    const double half = standardEasing().valueForProgress(0.5);
    EXPECT_NEAR(card->cellFill(2), half, 0.001);
    EXPECT_NEAR(card->cellFill(0), 1 - half, 0.001);

    in->setCurrentTime(120);
    out->setCurrentTime(120);
    settle();
    EXPECT_EQ(card->cellFill(2), 1.0);
    EXPECT_EQ(card->cellFill(0), 0.0);
    EXPECT_EQ(pixelOf(card, card->cellRect(2).topLeft() + corner), todayFilled);
    EXPECT_EQ(pixelOf(card, card->cellRect(0).topLeft() + corner), unfilled);
}

TEST_F(MobileWeekCardTest, WhatWouldOpenThePlannerOpensItOnTheChosenDay)
{
    // Mended: the chosen day used to be dropped, so the planner opened on whatever it last showed.
    addRecipe(QStringLiteral("Pad Thai"));
    // Noon comes before 19:00, so row 0 is the meal without a recipe, the one that mealRect(0)
    // refers to below.
    plan(QStringLiteral("takeout"), 0, 12);
    plan(QStringLiteral("dinner"), 0, 19, QStringLiteral("Pad Thai"));
    MobileWeekCard* card = openCard(2);
    ASSERT_NE(card, nullptr);
    HomeTextButton* planner = currentHome()->mobileHome()->weekPanel()->actionButton();
    EXPECT_TRUE(planner->isEnabled());
    EXPECT_NE(planner->toolTip(), kNotYet);
    EXPECT_EQ(card->tooltipAt(card->mealRect(0).center()), QString()) << "a meal without a recipe";
    const QDate today = m_context->clock().nowLocal().date();
    PlannerState& state = m_context->planner();

    // Day 4 has no meals, which is when the block offers the plan button. The motion is ended
    // first, so the button's rect is final when it is clicked.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->cellRect(4).center().toPoint());
    card->heightMotion()->setCurrentTime(MobileWeekCard::kHeightMs);
    settle();
    ASSERT_TRUE(card->planButtonRect().isValid());
    QTest::mouseClick(card, Qt::LeftButton, {}, card->planButtonRect().center().toPoint());
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Planner));
    EXPECT_EQ(state.selectedDate().value(), today.addDays(4).startOfDay());

    card = openCard(2);
    ASSERT_NE(card, nullptr);
    // Thirty days on lies outside the seven on the card, so finding today afterwards can only be
    // the work of the click.
    state.selectedDate().set(today.addDays(30).startOfDay());
    QTest::mouseClick(card, Qt::LeftButton, {}, card->mealRect(0).center().toPoint());
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Planner)) << "the meal without a recipe";
    EXPECT_EQ(state.selectedDate().value(), today.startOfDay());

    card = openCard(2);
    ASSERT_NE(card, nullptr);
    state.selectedDate().set(today.addDays(30).startOfDay());
    QTest::mouseClick(currentHome()->mobileHome()->weekPanel()->actionButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Planner));
    EXPECT_EQ(state.selectedDate().value(), today.startOfDay()) << "the panel's Planner opens today";
}

TEST_F(MobileWeekCardTest, WithAPlannerPageInTheWindowWhatWouldOpenItDoesSo)
{
    // The card asks the window's pages, not a table of its own: a planner registered here counts.
    m_pages.registerPage(Route::Planner, [](const RouteMatch&, const QVariant&, QWidget* parent) {
        return new QWidget(parent);
    });
    addRecipe(QStringLiteral("Pad Thai"));
    plan(QStringLiteral("takeout"), 0, 12);
    MobileWeekCard* card = openCard(1);
    ASSERT_NE(card, nullptr);
    HomeTextButton* planner = currentHome()->mobileHome()->weekPanel()->actionButton();
    EXPECT_TRUE(planner->isEnabled());
    EXPECT_NE(planner->toolTip(), kNotYet);
    EXPECT_EQ(card->tooltipAt(card->mealRect(0).center()), QString());
    // The click has to do two things, emit this signal once and move the router, and both are
    // checked.
    QSignalSpy asked(card, &MobileWeekCard::plannerRequested);

    QTest::mouseClick(card, Qt::LeftButton, {}, card->cellRect(4).center().toPoint());
    card->heightMotion()->setCurrentTime(MobileWeekCard::kHeightMs);
    settle();
    ASSERT_TRUE(card->planButtonRect().isValid());
    QTest::mouseClick(card, Qt::LeftButton, {}, card->planButtonRect().center().toPoint());
    settle();
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Planner));
}

TEST_F(MobileWeekCardTest, AMealShowsItsRecipesPictureAndTheStandInWithoutOne)
{
    const QColor dish(196, 48, 40);
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(dish);
    addRecipeWithPicture(QStringLiteral("Shakshuka"), m_dir.write(QStringLiteral("shakshuka.jpg"), encodedImage(picture, "JPEG", 95)));
    addRecipe(QStringLiteral("Plain"));
    // The path points into the test's folder, but no file is written there.
    addRecipeWithPicture(QStringLiteral("Lost"), m_dir.filePath(QStringLiteral("gone.jpg")));
    plan(QStringLiteral("m0"), 0, 8, QStringLiteral("Shakshuka"));
    plan(QStringLiteral("m1"), 0, 12, QStringLiteral("Plain"));
    plan(QStringLiteral("m2"), 0, 19, QStringLiteral("Lost"));
    MobileWeekCard* card = openCard(3);
    ASSERT_NE(card, nullptr);
    // JPEG does not keep colours exactly, so the three channel differences are summed and must
    // stay below 24: (200, 50, 45) against (196, 48, 40) gives 4 + 2 + 5 = 11, which is near.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
    };
    // The picture is not there on the first frame, so the pixel is polled until it has been
    // decoded and drawn.
    EXPECT_TRUE(waitUntil([&] { return near(pixelOf(card, thumbCentre(card, 0)), dish); })) << "the decoded picture";
    for (const int meal : {1, 2}) {
        SCOPED_TRACE(meal);
        const QColor shown = pixelOf(card, thumbCentre(card, meal));
        EXPECT_FALSE(near(shown, dish));
        EXPECT_NE(shown, appColors(card).surfaceHigh) << "the stand-in, not the waiting shade";
    }
}

} // namespace mobile_week_card_test
