// The recipe and ingredient layout pages over a real preference file, and the tabbed preview's
// page view under a paused animation clock.
#include "preference_pages_fixture.h"

#include "support/paused_animation_clock.h"
#include "ui/screens/settings/ingredient_layout_preview.h"
#include "ui/screens/settings/ingredient_layout_settings_screen.h"
#include "ui/screens/settings/layout_option_card.h"
#include "ui/screens/settings/recipe_layout_settings_screen.h"
#include "ui/screens/settings/tabbed_layout_preview.h"
#include "ui/widgets/sliding_page_view.h"

#include <QSettings>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace quillmere;
using namespace quillmere::test;

namespace layout_settings_test {

using LayoutPages = PreferencePageTest;

// A preference file from an older or newer build, with layout names this one does not know.
class UnknownLayoutNames : public PreferencePageTest {
protected:
    // The file has to be complete before the base call, since that call builds the context whose
    // settings are then read from it. Written afterwards, the names might come too late to be
    // seen.
    void makeContext() override
    {
        {
            // The inner block ends this object's life before the base call. QSettings may hold
            // values back, and its destructor writes them out, so both names are on disk when the
            // context is made.
            QSettings ini(preferenceFile(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("recipe_layout_mode"), QStringLiteral("carousel"));
            // This differs from the known value "columnar" only in its capital letter. The test
            // expects inline, so names are matched with their case.
            ini.setValue(QStringLiteral("ingredient_layout"), QStringLiteral("Columnar"));
        }
        PreferencePageTest::makeContext();
    }
};

// Neither key has been written here, so the selected cards show the defaults rather than stored
// choices.
TEST_F(LayoutPages, AFreshFileSelectsStackedAndInline)
{
    auto* recipe = openPage<RecipeLayoutSettingsScreen>(Route::RecipeLayout);
    ASSERT_NE(recipe, nullptr);
    EXPECT_TRUE(recipe->stackedCard()->isSelected());
    EXPECT_FALSE(recipe->tabbedCard()->isSelected());
    // The height is taken from the widget around the preview, not from the preview itself.
    EXPECT_EQ(recipe->stackedCard()->preview()->parentWidget()->height(), 200);
    m_router.push(routeLocation(Route::IngredientLayout));
    settle();
    auto* ingredients = m_window->findChild<IngredientLayoutSettingsScreen*>();
    ASSERT_NE(ingredients, nullptr);
    // The card and the preview inside it each report a selection of their own. Both are checked so
    // that one cannot change without the other.
    EXPECT_TRUE(ingredients->inlineCard()->isSelected());
    EXPECT_TRUE(ingredients->inlinePreview()->isCardSelected());
    EXPECT_FALSE(ingredients->columnarPreview()->isCardSelected());
}

// One row of the table further down. The card is given as a function because the table is built
// before any page exists; the test calls it once its page is open.
struct LayoutCase {
    std::string name;
    Route page;
    std::function<LayoutOptionCard*(QWidget*)> card;
    const char* key;
    const char* stored;
    const char* untouchedKey; // the other page's setting
};

class LayoutCards : public LayoutPages, public ::testing::WithParamInterface<LayoutCase> {};

// The Stacked and Inline cases click a card that a fresh file already shows as selected. The click
// must still write the key, so an explicit choice of the default is stored and not skipped as no
// change.
TEST_P(LayoutCards, ACardStoresItsLayoutAndTheOtherPagesSettingStays)
{
    const LayoutCase& c = GetParam();
    m_window->resize(700, 900);
    settle();
    m_router.push(routeLocation(c.page));
    settle();
    // The two screen classes have no common pointer type of their own for the conditional, so one
    // side is cast to QWidget* and the other converts to it.
    QWidget* page = c.page == Route::RecipeLayout ? static_cast<QWidget*>(m_window->findChild<RecipeLayoutSettingsScreen*>())
                                                  : m_window->findChild<IngredientLayoutSettingsScreen*>();
    ASSERT_NE(page, nullptr);
    LayoutOptionCard* card = c.card(page);
    // The point is in the card's own coordinates, near its top left corner. Without it QTest would
    // click the centre, and a click that lands on a control of the preview need not choose the
    // card.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(30, 20));
    settle();
    EXPECT_EQ(stored(c.key), text(c.stored));
    // An invalid value means the key is missing from the file, which is stricter than finding a
    // default there.
    EXPECT_FALSE(stored(c.untouchedKey).isValid());
    EXPECT_TRUE(card->isSelected());
    // The selected card again stores the same value and stays selected.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(30, 20));
    settle();
    EXPECT_EQ(stored(c.key), text(c.stored));
    EXPECT_TRUE(card->isSelected());
}

// The cast is unchecked, here and in the three functions below. A table row must therefore pair
// each function with the route of the screen it casts to.
LayoutOptionCard* tabbed(QWidget* page)
{
    return static_cast<RecipeLayoutSettingsScreen*>(page)->tabbedCard();
}
LayoutOptionCard* stacked(QWidget* page)
{
    return static_cast<RecipeLayoutSettingsScreen*>(page)->stackedCard();
}
LayoutOptionCard* columnar(QWidget* page)
{
    return static_cast<IngredientLayoutSettingsScreen*>(page)->columnarCard();
}
LayoutOptionCard* inlineCard(QWidget* page)
{
    return static_cast<IngredientLayoutSettingsScreen*>(page)->inlineCard();
}

// The last argument turns each case's name into the end of its test name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EachCard, LayoutCards,
    ::testing::Values(LayoutCase{"Tabbed", Route::RecipeLayout, tabbed, "recipe_layout_mode", "tabbed", "ingredient_layout"},
        LayoutCase{"Stacked", Route::RecipeLayout, stacked, "recipe_layout_mode", "stacked", "ingredient_layout"},
        LayoutCase{"Columnar", Route::IngredientLayout, columnar, "ingredient_layout", "columnar", "recipe_layout_mode"},
        LayoutCase{"Inline", Route::IngredientLayout, inlineCard, "ingredient_layout", "inline", "recipe_layout_mode"}),
    [](const auto& info) { return info.param.name; });

TEST_F(UnknownLayoutNames, ReadAsStackedAndInline)
{
    auto* recipe = openPage<RecipeLayoutSettingsScreen>(Route::RecipeLayout);
    ASSERT_NE(recipe, nullptr);
    EXPECT_TRUE(recipe->stackedCard()->isSelected());
    m_router.push(routeLocation(Route::IngredientLayout));
    settle();
    auto* ingredients = m_window->findChild<IngredientLayoutSettingsScreen*>();
    ASSERT_NE(ingredients, nullptr);
    EXPECT_TRUE(ingredients->inlineCard()->isSelected());
}

// Rows are counted from 0. Row 2 is the line without an amount, and the others are compared
// against it.
TEST_F(LayoutPages, BananaPeppersHaveNoAmountInlineAndAnEmptyColumnThatKeepsTheNameAligned)
{
    auto* page = openPage<IngredientLayoutSettingsScreen>(Route::IngredientLayout);
    ASSERT_NE(page, nullptr);
    IngredientLayoutPreview* flowing = page->inlinePreview();
    IngredientLayoutPreview* aligned = page->columnarPreview();
    // Asserted first because the checks below read rows up to index 3.
    ASSERT_EQ(IngredientLayoutPreview::sampleLines().size(), 4);
    // Inline, the lead text is amount and name together, or the name alone when there is no
    // amount. Columnar, it is the amount alone, so the same row gives an empty string.
    EXPECT_EQ(flowing->leadText(2), QStringLiteral("banana peppers"));
    EXPECT_EQ(flowing->leadText(0), QStringLiteral("2 tbsp butter"));
    EXPECT_EQ(aligned->leadText(2), QString());
    EXPECT_EQ(aligned->leadText(3), QStringLiteral("1 cup"));
    // Inline, the name follows the amount; columnar, every name starts in the same place.
    EXPECT_LT(flowing->nameLeft(2), flowing->nameLeft(0));
    // Row 2 is among those compared, so an empty amount must still take up its column.
    for (int row = 1; row < 4; ++row)
        EXPECT_DOUBLE_EQ(aligned->nameLeft(row), aligned->nameLeft(0));
    // Row 2 has no amount inline, so its name marks where a line starts. The columnar name must
    // begin about one amount column further right; the 1 allows for a pixel of rounding.
    EXPECT_GT(aligned->nameLeft(0), flowing->nameLeft(2) + IngredientLayoutPreview::kAmountColumn - 1);
}

// With the clock paused, animations stand still until a test sets their time, so states in the
// middle of a glide can be checked exactly.
class TabbedPreview : public LayoutPages {
protected:
    // As a member it is built before SetUp runs and destroyed after TearDown, so it covers the
    // page's whole life.
    PausedAnimationClock m_clock;
};

TEST_F(TabbedPreview, OpensOnTheIngredientsPageAndTheFillMovesOnlyWhenTheViewReportsTheNewPage)
{
    auto* page = openPage<RecipeLayoutSettingsScreen>(Route::RecipeLayout);
    ASSERT_NE(page, nullptr);
    TabbedLayoutPreview* preview = page->tabbedPreview();
    EXPECT_EQ(preview->currentIndex(), 1);
    EXPECT_EQ(preview->pageView()->currentPage(), 1);
    EXPECT_DOUBLE_EQ(preview->segmentFill(1), 1.0);
    // The current page's dot is twice as wide as the others, 12 against 6, and the widths change
    // places when the page does.
    EXPECT_DOUBLE_EQ(preview->dotWidth(1), 12.0);
    EXPECT_DOUBLE_EQ(preview->dotWidth(0), 6.0);

    QTest::mouseClick(preview, Qt::LeftButton, {}, preview->segmentRect(0).center().toPoint());
    QVariantAnimation* glide = preview->pageView()->animation();
    ASSERT_EQ(glide->state(), QAbstractAnimation::Running);
    EXPECT_EQ(glide->duration(), 300);
    // The click asked for a glide; nothing moved yet, so nothing follows.
    EXPECT_EQ(preview->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(preview->segmentFill(1), 1.0);
    // Before halfway the view still stands nearer the ingredients page.
    glide->setCurrentTime(100);
    // The glide runs from position 1 to position 0. After 100 of its 300 ms the position is still
    // above 0.5, so page 1 remains the nearest.
    EXPECT_GT(preview->pageView()->position(), 0.5);
    EXPECT_EQ(preview->currentIndex(), 1);
    // Past halfway the view reports the nutrition page, during the glide.
    glide->setCurrentTime(200);
    EXPECT_LT(preview->pageView()->position(), 0.5);
    EXPECT_EQ(preview->currentIndex(), 0);
    // The fill has its own 200 ms animation, apart from the glide. It must be moved by hand too,
    // and it can reach its end while the glide is still at 200 of 300 ms.
    QVariantAnimation* follow = preview->followAnimation();
    EXPECT_EQ(follow->duration(), 200);
    follow->setCurrentTime(200);
    EXPECT_DOUBLE_EQ(preview->segmentFill(0), 1.0);
    EXPECT_DOUBLE_EQ(preview->segmentFill(1), 0.0);
    EXPECT_DOUBLE_EQ(preview->dotWidth(0), 12.0);
    // Clicking a segment does not choose the tabbed card around it.
    EXPECT_FALSE(stored("recipe_layout_mode").isValid());
}

// The two drags cover a tenth and a third of the view's width, one on each side of a fifth. Both
// go left, towards the higher page number.
TEST_F(TabbedPreview, ADragPastAFifthSettlesOnTheNextPageAndAShortOneSpringsBack)
{
    auto* page = openPage<RecipeLayoutSettingsScreen>(Route::RecipeLayout);
    ASSERT_NE(page, nullptr);
    TabbedLayoutPreview* preview = page->tabbedPreview();
    SlidingPageView* view = preview->pageView();
    // A tenth of the width is then at least ten pixels, so the short drag is a real movement.
    ASSERT_GT(view->width(), 100);
    const int y = view->height() / 2;
    const int mid = view->width() / 2;

    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(mid, y));
    QTest::mouseMove(view, QPoint(mid - view->width() / 10, y));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(mid - view->width() / 10, y));
    // Nothing moves by itself under the paused clock, so the spring back is run to its end by
    // hand. The page is 1 again, which is where the second drag starts.
    view->animation()->setCurrentTime(300);
    EXPECT_DOUBLE_EQ(view->position(), 1.0);
    EXPECT_EQ(preview->currentIndex(), 1);

    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(mid, y));
    QTest::mouseMove(view, QPoint(mid - view->width() / 3, y));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(mid - view->width() / 3, y));
    view->animation()->setCurrentTime(300);
    EXPECT_DOUBLE_EQ(view->position(), 2.0);
    EXPECT_EQ(preview->currentIndex(), 2);
    EXPECT_FALSE(stored("recipe_layout_mode").isValid());
}

TEST_F(TabbedPreview, AHorizontalWheelSwipeTurnsOnePage)
{
    auto* page = openPage<RecipeLayoutSettingsScreen>(Route::RecipeLayout);
    ASSERT_NE(page, nullptr);
    SlidingPageView* view = page->tabbedPreview()->pageView();
    const QPointF at(view->width() / 2.0, view->height() / 2.0);
    // A positive horizontal delta of 120, one notch of a common wheel, leads back from page 1 to
    // page 0.
    QWheelEvent swipe(at, view->mapToGlobal(at), QPoint(120, 0), QPoint(120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so the animation can be moved on in the next
    // step.
    QApplication::sendEvent(view, &swipe);
    view->animation()->setCurrentTime(300);
    EXPECT_EQ(page->tabbedPreview()->currentIndex(), 0);
}

} // namespace layout_settings_test
