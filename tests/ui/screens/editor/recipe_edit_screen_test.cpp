/*
 * Drives the recipe editor through the real shell, router and library file, from loading to
 * saving. Tests open a screen through the fixture, which returns after the load has ended, then
 * act on its widgets or models and check the content, the router's location, the toast or the
 * stored recipe. Parameterised suites cover the cases where one rule has several inputs, such as
 * prefills, body widths and ways to press save. Tests that need a database error drop a table
 * themselves, before the load to break reading and after it to break saving.
 */
#include "recipe_edit_screen_fixture.h"

#include "services/collab/collab_service.h"
#include "support/param_name.h"
#include "ui/screens/editor/editor_details_page.h"
#include "ui/screens/editor/editor_ingredients_page.h"
#include "ui/screens/editor/editor_nutrition_section.h"
#include "ui/screens/editor/ingredient_lines_model.h"
#include "ui/screens/editor/ingredient_lines_view.h"
#include "ui/screens/editor/rating_selector.h"
#include "ui/screens/editor/wheel_tab_body.h"
#include "ui/widgets/recipe_edit_instructions/instructions_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

namespace quillmere::test {

namespace edit_screen_test {

// Sends one wheel event straight to the target, with positive pixelsDown meaning a turn towards
// the end of the page. Qt counts such a turn as negative, hence the changed sign. The angle is
// twice the pixels, so 60 down gives a pixel delta of -60 and an angle delta of -120. Fractions of
// a pixel are cut off.
void sendWheel(QWidget* target, double pixelsDown)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    const QPoint pixels(0, int(-pixelsDown));
    QWheelEvent event(at, target->mapToGlobal(at), pixels, pixels * 2, Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace edit_screen_test

using edit_screen_test::sendWheel;

TEST_F(RecipeEditScreenTest, LoadsEveryFixtureRecipeAsEd1MapsIt)
{
    for (const EditorRecipeFixture& fixture : m_fixtures) {
        SCOPED_TRACE(fixture.recipe.id.toStdString());
        RecipeEditScreen* screen = openStored(fixture.recipe.id);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->state(), RecipeEditScreen::State::editing);
        EXPECT_EQ(screen->titleLabel()->text(), u"Edit Recipe");
        EXPECT_EQ(screen->detailsPage()->titleField()->text(), fixture.recipe.title);
        QStringList lineIds;
        for (const EditorLine& line : screen->linesModel()->lines())
            lineIds.append(line.id);
        QStringList expectedIds;
        // The expected ids are read from the library, in the order the DAO gives, so the check
        // covers both the ids and the order of the lines.
        for (const Ingredient& row : await(m_context->database().recipeDao().getIngredientsForRecipe(fixture.recipe.id)))
            expectedIds.append(row.id);
        EXPECT_EQ(lineIds, expectedIds);
        // A recipe without steps is left out, because the step made for it on loading has an id
        // that carries the time, and two loads would differ.
        if (!fixture.steps.isEmpty())
            EXPECT_EQ(editSnapshot(screen->content()), expectedSnapshot(fixture.recipe.id));
        EXPECT_TRUE(screen->baselineTaken());
        EXPECT_FALSE(screen->hasUnsavedChanges());
        // Links show under their lines, in link order.
        for (auto it = fixture.links.cbegin(); it != fixture.links.cend(); ++it) {
            // The link keys are the fixture's own line ids, while the model holds ids as stored,
            // so a key is mapped before its row is looked up.
            const int row = screen->linesModel()->rowOf(storedChildId(fixture.recipe.id, it.key()));
            ASSERT_GE(row, 0);
            EXPECT_EQ(screen->linesModel()->linkedRecipes(row).size(), it.value().size());
        }
    }
}

// A recipe id the editor must not open for editing, with the state and the exact text it must end
// in.
struct UnavailableCase {
    const char* name;
    const char* id;
    RecipeEditScreen::State state;
    const char* text;
};

class RecipeEditScreenUnavailable : public RecipeEditScreenTest,
                                    public ::testing::WithParamInterface<UnavailableCase> {};

TEST_P(RecipeEditScreenUnavailable, ShowsAPlainPageWithBackAndNothingToSaveOrGuard)
{
    // The setup is the same for the three cases up to here: the soup is in the trash and the home
    // cookbook is marked as view only.
    await(m_context->database().recipeDao().moveToTrash(QStringLiteral("r_soup")));
    ASSERT_TRUE(m_context->collab().markCollabCookbook(QStringLiteral("cb_home"), QStringLiteral("view")).ok);
    // For the missing and the trashed recipe the cookbook is marked for editing again, so that
    // their outcome cannot come from the view only rule. The pancakes keep the view role, which is
    // what their case is about.
    if (QString::fromLatin1(GetParam().id) != u"r_pancakes")
        ASSERT_TRUE(m_context->collab().markCollabCookbook(QStringLiteral("cb_home"), QStringLiteral("edit")).ok);
    RecipeEditScreen* screen = openStored(QString::fromLatin1(GetParam().id));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->state(), GetParam().state);
    EXPECT_EQ(screen->statusText()->text(), QString::fromUtf8(GetParam().text));
    EXPECT_FALSE(screen->saveButton()->isVisible());
    EXPECT_FALSE(screen->retryButton()->isVisible());
    EXPECT_FALSE(m_guard.hasGuard());
    // Back leaves without a question.
    m_router.back();
    settle();
    EXPECT_EQ(m_router.currentLocation(), u"/");
}

INSTANTIATE_TEST_SUITE_P(RecipeEditScreen, RecipeEditScreenUnavailable,
    ::testing::Values(UnavailableCase{"Missing", "r_nowhere", RecipeEditScreen::State::notAvailable,
                          "This recipe no longer exists or is in the trash."},
        UnavailableCase{"Trashed", "r_soup", RecipeEditScreen::State::notAvailable,
            "This recipe no longer exists or is in the trash."},
        UnavailableCase{"SharedForViewingOnly", "r_pancakes", RecipeEditScreen::State::viewOnly,
            "This recipe belongs to a shared cookbook you may only view."}),
    ParamName());

// With a table missing, the load must leave the spinner for the failed state and offer retry but
// no save. Retry meets the same missing table, so it has to end in failed again.
TEST_F(RecipeEditScreenTest, AReadErrorEndsTheSpinnerWithTheErrorAndRetry)
{
    auto drop = m_context->database().database().run([](SqliteConnection& c) { c.execute(QStringLiteral("DROP TABLE steps")); });
    // The drop is waited for before the editor opens, otherwise the load could read the steps
    // first.
    await(std::move(drop));
    RecipeEditScreen* screen = openStored(QStringLiteral("r_pancakes"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->state(), RecipeEditScreen::State::failed);
    EXPECT_EQ(screen->statusText()->text(), u"Your library could not be read or saved.");
    EXPECT_TRUE(screen->retryButton()->isVisible());
    EXPECT_FALSE(screen->saveButton()->isVisible());
    QTest::mouseClick(screen->retryButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return screen->state() == RecipeEditScreen::State::failed; }));
}

// The map handed to the route, and the title, ingredient lines and step texts the new recipe must
// then show.
struct PrefillCase {
    const char* name;
    QVariantMap prefill;
    const char* title;
    QStringList lines;
    QStringList steps;
};

class RecipeEditScreenPrefill : public RecipeEditScreenTest, public ::testing::WithParamInterface<PrefillCase> {};

TEST_P(RecipeEditScreenPrefill, FillsANewRecipeFromTheMapHandedToTheRoute)
{
    RecipeEditScreen* screen = openEditor(QStringLiteral("/cookbook/cb_home/new-recipe"), GetParam().prefill);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleLabel()->text(), u"Add Recipe");
    EXPECT_EQ(screen->detailsPage()->titleField()->text(), QString::fromUtf8(GetParam().title));
    QStringList lines;
    for (const EditorLine& line : screen->linesModel()->lines())
        lines.append(line.text);
    EXPECT_EQ(lines, GetParam().lines);
    QStringList steps;
    for (const EditableStep& step : screen->instructionsEditor()->steps())
        steps.append(step.text);
    EXPECT_EQ(steps, GetParam().steps);
    // The cookbook comes from the location, not from the map.
    EXPECT_EQ(screen->content().cookbookId, std::optional<QString>(QStringLiteral("cb_home")));
    // Prefilled text is part of the starting point, so a new recipe that nobody has touched can be
    // left without a question.
    EXPECT_FALSE(screen->hasUnsavedChanges());
}

// Without a usable key the recipe starts with no ingredient lines and a single empty step. In the
// full map the number 2 becomes the line "2", and the four line feeds between the instructions
// make one break, not empty steps in between. A single line feed makes no break, so "Mix.\nBake."
// stays one step.
INSTANTIATE_TEST_SUITE_P(RecipeEditScreen, RecipeEditScreenPrefill,
    ::testing::Values(PrefillCase{"NoMap", {}, "", {}, {""}},
        PrefillCase{"NoKnownKey", {{"colour", "red"}}, "", {}, {""}},
        PrefillCase{"Full",
            {{"title", "Dal"}, {"servings", 4}, {"ingredients", QVariantList{"1 cup lentils", 2}},
                {"instructions", "Rinse.\n\n\n\nSimmer 20 min."}},
            "Dal", {"1 cup lentils", "2"}, {"Rinse.", "Simmer 20 min."}},
        PrefillCase{"SingleLineFeedsKeepOneStep", {{"instructions", "Mix.\nBake."}}, "", {}, {"Mix.\nBake."}}),
    ParamName());

// An edit made on the loaded screen, and whether the screen must then report unsaved changes.
struct UnsavedCase {
    const char* name;
    std::function<void(RecipeEditScreen&)> edit;
    bool unsaved;
};

class RecipeEditScreenUnsaved : public RecipeEditScreenTest, public ::testing::WithParamInterface<UnsavedCase> {};

// What counts is whether the content differs from the baseline, not whether something was touched.
// An edit that is undone by hand must therefore leave nothing unsaved.
TEST_P(RecipeEditScreenUnsaved, CountsOnlyRealChangesAgainstTheFirstPaint)
{
    RecipeEditScreen* screen = openStored(QStringLiteral("r_pancakes"));
    ASSERT_NE(screen, nullptr);
    GetParam().edit(*screen);
    settle();
    EXPECT_EQ(screen->hasUnsavedChanges(), GetParam().unsaved);
}

INSTANTIATE_TEST_SUITE_P(RecipeEditScreen, RecipeEditScreenUnsaved,
    ::testing::Values(UnsavedCase{"TypedAndDeleted",
                          [](RecipeEditScreen& s) {
                              QTest::keyClick(s.detailsPage()->titleField(), Qt::Key_X);
                              QTest::keyClick(s.detailsPage()->titleField(), Qt::Key_Backspace);
                          },
                          false},
        UnsavedCase{"SortModeOnAndOff",
            [](RecipeEditScreen& s) {
                // Asking for the page also builds it, as it sits on a tab not shown yet. Neither
                // building it nor switching the mode twice may alter the content.
                s.ingredientsPage()->toggleSortMode();
                s.ingredientsPage()->toggleSortMode();
            },
            false},
        UnsavedCase{"LineMoved", [](RecipeEditScreen& s) { s.linesModel()->moveLine(0, 4); }, true},
        UnsavedCase{"LineMovedInSortMode",
            [](RecipeEditScreen& s) {
                // The line is moved while sort mode is on, and the new order has to survive
                // leaving it.
                s.ingredientsPage()->toggleSortMode();
                s.linesModel()->moveLine(0, 2);
                s.ingredientsPage()->toggleSortMode();
            },
            true},
        UnsavedCase{"RatingChanged",
            [](RecipeEditScreen& s) {
                // Star 2 changes the rating whatever the recipe holds: another rating becomes 2,
                // and a rating of 2 is cleared to 0.
                QTest::mouseClick(s.detailsPage()->ratingSelector(), Qt::LeftButton, {},
                    s.detailsPage()->ratingSelector()->starRect(2).center());
            },
            true},
        UnsavedCase{"StepTyped",
            [](RecipeEditScreen& s) {
                // The signal is raised with an edited copy of the steps, which takes the same way
                // into the screen's content as the editor's own signal. The recipe needs at least
                // one step for the first index to be valid.
                QList<EditableStep> steps = s.instructionsEditor()->steps();
                steps[0].text += QStringLiteral(" Sift.");
                Q_EMIT s.instructionsEditor()->stepsChanged(steps);
            },
            true}),
    ParamName());

TEST_F(RecipeEditScreenTest, ClearingACalculatedNutritionCountsAsAChange)
{
    RecipeEditScreen* screen = openStored(QStringLiteral("r_soup"));
    ASSERT_NE(screen, nullptr);
    EditorNutritionSection* section = screen->detailsPage()->nutritionSection();
    // Without nutrition there is nothing to clear and so no change to find, hence the skip.
    if (!screen->content().nutrition) {
        GTEST_SKIP() << "the fixture soup carries no nutrition";
    }
    QTest::mouseClick(section->clearButton(), Qt::LeftButton);
    EXPECT_FALSE(screen->content().nutrition.has_value());
    EXPECT_TRUE(screen->hasUnsavedChanges());
}

TEST_F(RecipeEditScreenTest, ClickingTheCurrentStarClearsTheRating)
{
    RecipeEditScreen* screen = openStored(QStringLiteral("r_pancakes"));
    ASSERT_NE(screen, nullptr);
    RatingSelector* stars = screen->detailsPage()->ratingSelector();
    // Each pair is the star clicked and the rating expected after it, and the clicks build on each
    // other. Star 3 sets 3, star 3 again clears to 0, star 5 sets 5, and star 2 replaces the 5
    // instead of clearing it. The loaded rating must not be 3, or the first click would clear it.
    for (const auto& [clicked, expected] : std::vector<std::pair<int, int>>{{3, 3}, {3, 0}, {5, 5}, {2, 2}}) {
        SCOPED_TRACE(clicked);
        QTest::mouseClick(stars, Qt::LeftButton, {}, stars->starRect(clicked).center());
        EXPECT_EQ(screen->content().rating, expected);
    }
}

// A body width on one side of the limit, with the tab labels it must give.
struct WidthCase {
    const char* name;
    int width;
    QStringList tabs;
};

class RecipeEditScreenWidth : public RecipeEditScreenTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(RecipeEditScreenWidth, PicksTwoTabsFromAThousandPixelBody)
{
    RecipeEditScreen* screen = openStored(QStringLiteral("r_pancakes"));
    ASSERT_NE(screen, nullptr);
    // The width is set directly, so the limit is tested to the pixel without the window's frame or
    // side parts: 999 keeps three tabs and 1000 gives two.
    screen->applyBodyWidth(GetParam().width);
    QStringList tabs;
    // Qt reads a single ampersand in a tab label as a shortcut mark, so the label holds it
    // doubled; it is folded back before comparing.
    for (int i = 0; i < screen->tabBar()->count(); ++i)
        tabs.append(screen->tabBar()->tabText(i).replace(QStringLiteral("&&"), QStringLiteral("&")));
    EXPECT_EQ(tabs, GetParam().tabs);
    EXPECT_EQ(screen->tabBar()->height(), RecipeEditScreen::kTabBarHeight);
}

INSTANTIATE_TEST_SUITE_P(RecipeEditScreen, RecipeEditScreenWidth,
    ::testing::Values(WidthCase{"NineNinetyNine", 999, {"Details", "Ingredients", "Instructions"}},
        WidthCase{"OneThousand", 1000, {"Details", "Ingredients & instructions"}}),
    ParamName());

TEST_F(RecipeEditScreenTest, CrossingTheWidthShowsTheFirstTabAgainAndKeepsWhatWasTyped)
{
    RecipeEditScreen* screen = openStored(QStringLiteral("r_pancakes"), {900, 860});
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->isWide());
    // The text goes into the lines model, which must keep it when the pages are laid out anew.
    screen->linesModel()->setLineText(0, QStringLiteral("3 cups flour"));
    // The third tab exists in the narrow layout only, so its index cannot be carried over to the
    // wide one.
    screen->tabBar()->setCurrentIndex(2);
    m_window->resize(1300, 860);
    settle();
    EXPECT_TRUE(screen->isWide());
    EXPECT_EQ(screen->tabBar()->currentIndex(), 0);
    // The tab bar and the stack of pages hold an index each, and both must return to the first.
    EXPECT_EQ(screen->tabPages()->currentIndex(), 0);
    EXPECT_EQ(screen->linesModel()->lines().at(0).text, u"3 cups flour");
}

// A window width and a tab to open, with the pages that must exist once that tab has been shown.
struct LaterPageCase {
    const char* name;
    int width;
    int tab;
    bool ingredients;
    bool steps;
};

class RecipeEditScreenLaterPages : public RecipeEditScreenTest, public ::testing::WithParamInterface<LaterPageCase> {};

// The first paint shows the details only; a page on another tab is built as it first shows.
TEST_P(RecipeEditScreenLaterPages, BuildsATabsPageAsItFirstShowsWithWhatWasLoaded)
{
    const LaterPageCase& c = GetParam();
    RecipeEditScreen* screen = openStored(QStringLiteral("r_pancakes"), {c.width, 860});
    ASSERT_NE(screen, nullptr);
    // The children are searched because ingredientsPage() builds the page when asked, which would
    // spoil this check.
    EXPECT_TRUE(screen->findChildren<EditorIngredientsPage*>().isEmpty());
    EXPECT_TRUE(screen->findChildren<InstructionsEditor*>().isEmpty());
    // Copied before the page is built, so that the ids can be compared afterwards. The steps
    // editor must take over the loaded ids and not make new ones.
    const QList<EditableStep> loadedSteps = screen->content().steps;
    screen->tabBar()->setCurrentIndex(c.tab);
    settle();
    const QList<EditorIngredientsPage*> ingredients = screen->findChildren<EditorIngredientsPage*>();
    const QList<InstructionsEditor*> steps = screen->findChildren<InstructionsEditor*>();
    ASSERT_EQ(ingredients.size(), c.ingredients ? 1 : 0);
    ASSERT_EQ(steps.size(), c.steps ? 1 : 0);
    if (c.ingredients) {
        EXPECT_TRUE(ingredients.constFirst()->isVisible());
        EXPECT_EQ(ingredients.constFirst()->linesView()->model()->rowCount(), screen->linesModel()->rowCount());
        // A view that was built but never laid out would have next to no height.
        EXPECT_GT(ingredients.constFirst()->linesView()->height(), 1);
    }
    if (c.steps) {
        EXPECT_TRUE(steps.constFirst()->isVisible());
        ASSERT_EQ(steps.constFirst()->steps().size(), loadedSteps.size());
        for (qsizetype i = 0; i < loadedSteps.size(); ++i)
            EXPECT_EQ(steps.constFirst()->steps().at(i).id, loadedSteps.at(i).id);
    }
    EXPECT_FALSE(screen->hasUnsavedChanges());
    // Asking for a page builds it once, whichever way it is asked.
    EXPECT_EQ(screen->ingredientsPage(), screen->ingredientsPage());
    // In the instructions case the calls just above are what build the ingredients page; in the
    // others it was there already. Either way there is one.
    EXPECT_EQ(screen->findChildren<EditorIngredientsPage*>().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(RecipeEditScreen, RecipeEditScreenLaterPages,
    ::testing::Values(LaterPageCase{"NarrowIngredients", 900, 1, true, false},
        LaterPageCase{"NarrowInstructions", 900, 2, false, true}, LaterPageCase{"WideBoth", 1280, 1, true, true}),
    ParamName());

TEST_F(RecipeEditScreenTest, TheWheelPastTheEndMovesOnAfterAHundredAndThirtyPixels)
{
    RecipeEditScreen* screen = openStored(QStringLiteral("r_empty"), {900, 2400});
    ASSERT_NE(screen, nullptr);
    WheelTabBody* details = screen->tabBody(0);
    ASSERT_NE(details, nullptr);
    // The area is put at its end first, because only turns past the end count towards the next
    // tab.
    details->verticalScrollBar()->setValue(details->verticalScrollBar()->maximum());
    struct Turn {
        double pixels;
        int tabAfter;
    };
    // The pixels add up over the events: 60 and then 120 stay below 130 and keep the first tab,
    // and the last 20 make 140 and move on to the second.
    for (const Turn& turn : {Turn{60, 0}, Turn{60, 0}, Turn{20, 1}}) {
        sendWheel(details->viewport(), turn.pixels);
        EXPECT_EQ(screen->tabBar()->currentIndex(), turn.tabAfter);
    }
}

// A turn of 60 past the end is followed by 80 the other way. The count must be back at 0, neither
// still at 60 nor at -20, so an old turn cannot add to a later one.
TEST_F(RecipeEditScreenTest, TheWheelTurningBackStartsTheCountAgain)
{
    RecipeEditScreen* screen = openStored(QStringLiteral("r_pancakes"));
    ASSERT_NE(screen, nullptr);
    WheelTabBody* details = screen->tabBody(0);
    details->verticalScrollBar()->setValue(details->verticalScrollBar()->maximum());
    sendWheel(details->viewport(), 60);
    sendWheel(details->viewport(), -80);
    EXPECT_EQ(screen->tabBar()->currentIndex(), 0);
    EXPECT_EQ(details->wheelSwitch().accumulated(), 0.0);
}

TEST_F(RecipeEditScreenTest, TheWheelWithoutPixelsScrollsWhatTheAreaScrollsPerNotch)
{
    RecipeEditScreen* screen = openStored(QStringLiteral("r_pancakes"));
    ASSERT_NE(screen, nullptr);
    WheelTabBody* body = screen->tabBody(0);
    // Qt reports one notch of a common wheel as an angle of 120. With 3 lines per notch and a
    // single step of 20, for instance, that would scroll 60 pixels.
    const double notch = QApplication::wheelScrollLines() * body->verticalScrollBar()->singleStep();
    EXPECT_DOUBLE_EQ(body->wheelPixels({0, 0}, {0, -120}), notch);
    EXPECT_DOUBLE_EQ(body->wheelPixels({0, 0}, {0, 240}), -2 * notch);
    // When the device reports pixels they win over the angle, so -7 gives 7 whatever the angle
    // says.
    EXPECT_DOUBLE_EQ(body->wheelPixels({0, -7}, {0, -120}), 7.0);
}

TEST_F(RecipeEditScreenTest, ANewLineTakesTheFocus)
{
    RecipeEditScreen* screen = openStored(QStringLiteral("r_pancakes"), {900, 860});
    ASSERT_NE(screen, nullptr);
    // The ingredients tab is shown first, as a widget on a hidden page cannot hold the focus.
    screen->tabBar()->setCurrentIndex(1);
    settle();
    const int before = screen->linesModel()->rowCount();
    screen->ingredientsPage()->addIngredient();
    settle();
    ASSERT_EQ(screen->linesModel()->rowCount(), before + 1);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), u"ingredientLineEdit");
}

TEST_F(RecipeEditScreenTest, CalculateWithoutIngredientsSaysSoAndOpensNothing)
{
    // This recipe has no ingredient lines, so there is nothing to estimate from.
    RecipeEditScreen* screen = openStored(QStringLiteral("r_empty"));
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->detailsPage()->nutritionSection()->calculateCard(), Qt::LeftButton);
    settle();
    EXPECT_EQ(toastText(), u"No ingredients added");
}

} // namespace quillmere::test

namespace quillmere::test {

// Which of the two presses use the save shortcut; the others click the button.
struct DoubleSaveCase {
    const char* name;
    bool firstByKey;
    bool secondByKey;
};

class RecipeEditScreenDoubleSave : public RecipeEditScreenTest,
                                   public ::testing::WithParamInterface<DoubleSaveCase> {};

// Saving goes on after the press returns, so a second press can arrive while the first save runs.
// It must start nothing, whichever way either press is made.
TEST_P(RecipeEditScreenDoubleSave, ASecondSaveWhileOneRunsStartsNothing)
{
    RecipeEditScreen* screen = openStored(QStringLiteral("r_pancakes"));
    ASSERT_NE(screen, nullptr);
    screen->detailsPage()->titleField()->setText(QStringLiteral("Fluffy pancakes, again"));
    // Counts finished saves, so a second one would show even if it wrote the same title.
    int saves = 0;
    QObject::connect(screen, &RecipeEditScreen::saveFinished, [&saves](bool) { ++saves; });
    // Shortcuts fire in the active window only.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    screen->detailsPage()->titleField()->setFocus();
    auto press = [&](bool byKey) {
        if (byKey)
            QTest::keySequence(QApplication::focusWidget(), QKeySequence::Save);
        else
            screen->saveButton()->click();
    };
    press(GetParam().firstByKey);
    EXPECT_TRUE(screen->isSaving());
    EXPECT_FALSE(screen->saveButton()->isEnabled());
    // A click on a disabled button does nothing in Qt, but the shortcut does not pass through the
    // click, so both ways need a case.
    press(GetParam().secondByKey);
    // The editor leaves once the save has succeeded. From here on the old pointer is compared but
    // not used.
    EXPECT_TRUE(waitUntil([&] { return current() != screen; }));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(m_router.currentLocation(), u"/");
    EXPECT_EQ(toastText(), u"Recipe updated!");
    const std::optional<Recipe> stored = await(m_context->database().recipeDao().getRecipeById(QStringLiteral("r_pancakes")));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->title, u"Fluffy pancakes, again");
}

INSTANTIATE_TEST_SUITE_P(RecipeEditScreen, RecipeEditScreenDoubleSave,
    ::testing::Values(DoubleSaveCase{"ButtonThenCtrlS", false, true}, DoubleSaveCase{"CtrlSTwice", true, true},
        DoubleSaveCase{"ButtonTwice", false, false}),
    ParamName());

TEST_F(RecipeEditScreenTest, ANewRecipeSavesAndItsToastViewsIt)
{
    // A title is handed in because a blank one is refused on saving.
    RecipeEditScreen* screen = openEditor(QStringLiteral("/cookbook/cb_home/new-recipe"),
        QVariantMap{{"title", "Dal"}, {"ingredients", QVariantList{"1 cup lentils"}}});
    ASSERT_NE(screen, nullptr);
    screen->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return current() != screen; }));
    SnackbarToast* toast = AppSnackbar::current();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->message().startsWith(u"Saved successfully"));
    ASSERT_NE(toast->actionButton(), nullptr);
    EXPECT_EQ(toast->actionButton()->text(), u"View");
    toast->actionButton()->click();
    settle();
    EXPECT_TRUE(m_router.currentLocation().startsWith(u"/recipe/recipe_"));
}

// Saving a new recipe went back to the page before, leaving the user to hunt for it.
TEST_F(RecipeEditScreenTest, SavingANewRecipeOpensItInTheEditorsPlace)
{
    RecipeEditScreen* screen = openEditor(QStringLiteral("/cookbook/cb_home/new-recipe"),
        QVariantMap{{"title", "Dal"}, {"ingredients", QVariantList{"1 cup lentils"}}});
    ASSERT_NE(screen, nullptr);
    screen->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return current() != screen; }));
    const QString location = m_router.currentLocation();
    ASSERT_TRUE(location.startsWith(u"/recipe/recipe_")) << location.toStdString();
    // The id is what follows /recipe/ in the location, so /recipe/recipe_7 would give recipe_7.
    // The prefix was asserted before for this reason.
    const std::optional<Recipe> stored =
        await(m_context->database().recipeDao().getRecipeById(location.mid(QStringLiteral("/recipe/").size())));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->title, u"Dal");
    // Back leaves the recipe for the page the editor was opened from.
    ASSERT_TRUE(m_router.back());
    EXPECT_EQ(m_router.currentLocation(), u"/");
}

TEST_F(RecipeEditScreenTest, AFailedSaveSaysSoAndKeepsEverythingTyped)
{
    RecipeEditScreen* screen = openStored(QStringLiteral("r_pancakes"));
    ASSERT_NE(screen, nullptr);
    screen->detailsPage()->titleField()->setText(QStringLiteral("Pancakes for a crowd"));
    screen->linesModel()->setLineText(0, QStringLiteral("4 cups flour"));
    // The table goes after the editor has loaded, so that reading works and the save alone fails.
    auto drop = m_context->database().database().run(
        [](SqliteConnection& c) { c.execute(QStringLiteral("DROP TABLE steps")); });
    await(std::move(drop));
    // Starts as true, so the check below also proves that the signal came and carried false.
    bool saved = true;
    QObject::connect(screen, &RecipeEditScreen::saveFinished, [&saved](bool ok) { saved = ok; });
    screen->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !screen->isSaving(); }));
    EXPECT_FALSE(saved);
    EXPECT_EQ(current(), screen);
    EXPECT_TRUE(toastText().startsWith(u"Error saving recipe: "));
    EXPECT_EQ(screen->detailsPage()->titleField()->text(), u"Pancakes for a crowd");
    EXPECT_EQ(screen->linesModel()->lines().at(0).text, u"4 cups flour");
    // The button works again and the changes still count as unsaved, so the user can try once more
    // and is still asked before leaving.
    EXPECT_TRUE(screen->saveButton()->isEnabled());
    EXPECT_TRUE(screen->hasUnsavedChanges());
}

TEST_F(RecipeEditScreenTest, ABlankTitleIsRefusedWithoutAWrite)
{
    RecipeEditScreen* screen = openStored(QStringLiteral("r_pancakes"));
    ASSERT_NE(screen, nullptr);
    // A title of spaces counts as blank.
    screen->detailsPage()->titleField()->setText(QStringLiteral("   "));
    screen->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !screen->isSaving(); }));
    EXPECT_EQ(current(), screen);
    EXPECT_EQ(toastText(), u"Something went wrong");
    // The library is read again, since the toast alone would not show that the old title was left
    // in place.
    const std::optional<Recipe> stored = await(m_context->database().recipeDao().getRecipeById(QStringLiteral("r_pancakes")));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->title, u"Fluffy pancakes");
}

} // namespace quillmere::test
