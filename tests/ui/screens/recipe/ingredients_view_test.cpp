// The recipe screen's ingredient list, offscreen, over a real preference file.
#include <gtest/gtest.h>

#include "../../theme_fixture.h"
#include "platform/clipboard_text.h"
#include "providers/app_context.h"
#include "providers/checked_items_notifier.h"
#include "providers/collapsed_sections_notifier.h"
#include "providers/settings_notifier.h"
#include "data/ingredient_images.h"
#include "support/icon_ink.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "ui/screens/recipe/ingredients_view.h"
#include "ui/widgets/recipe_image.h"

#include <QHelpEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

using namespace quillmere;
using namespace quillmere::test;

namespace ingredients_view_test {

// Tests the recipe screen's ingredient list through the places it offers for clicking. The helpers
// up here build rows, headings and whole recipes, and show() puts a fresh view over them into the
// window. Tests ask the view where a tick, a heading or a link lies, click or drag there, and
// compare the lines shown. Ticks and folds are read from the context, which outlives the view, so
// they carry over from one show() to the next within a test.
Ingredient line(const QString& id, std::optional<QString> amount, std::optional<QString> unit, const QString& name,
    std::optional<QString> notes = std::nullopt)
{
    Ingredient row;
    row.id = id;
    row.recipeId = QStringLiteral("r1");
    row.amount = std::move(amount);
    row.unit = std::move(unit);
    row.name = name;
    row.notes = std::move(notes);
    return row;
}

// A heading is an ordinary ingredient row without amount and unit; the marker in its notes is what
// makes it one.
Ingredient heading(const QString& id, const QString& name)
{
    return line(id, std::nullopt, std::nullopt, name, QStringLiteral("__header__"));
}

RecipeWithChildren recipeWith(QList<Ingredient> rows, const QString& id = QStringLiteral("r1"))
{
    RecipeWithChildren recipe;
    recipe.recipe.id = id;
    recipe.recipe.title = QStringLiteral("Test pie");
    // line() stamps every row with "r1", so the rows are stamped again to match the recipe they
    // end up in. The list was taken by value, and the caller's copy keeps its ids.
    for (Ingredient& row : rows)
        row.recipeId = id;
    recipe.ingredients = std::move(rows);
    return recipe;
}

// Rows A, H1, B, H2, H3, C: sections (none: A), (H1: B), (H2: empty), (H3: C).
QList<Ingredient> headedRows()
{
    // Flour and milk are each the only line under their heading, so a single tick completes the
    // section. The apple stands before the first heading.
    return {line(QStringLiteral("a"), QStringLiteral("1"), std::nullopt, QStringLiteral("Apple")),
        heading(QStringLiteral("h1"), QStringLiteral("Crust")),
        line(QStringLiteral("b"), QStringLiteral("200"), QStringLiteral("g"), QStringLiteral("flour")),
        heading(QStringLiteral("h2"), QStringLiteral("Glaze")), heading(QStringLiteral("h3"), QStringLiteral("Filling")),
        line(QStringLiteral("c"), QStringLiteral("2"), QStringLiteral("cup"), QStringLiteral("milk"))};
}

Recipe linkedRecipe(const QString& id, const QString& title)
{
    Recipe recipe;
    recipe.id = id;
    recipe.title = title;
    return recipe;
}

// Holds one window and one context per test. Anything that must survive reopening the recipe lives
// in the context; a test that sets ticks or folds and calls show() again starts the new view with
// them.
class IngredientsView : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        apply(AppColorTheme::quillmere, ThemeMode::light);
        context = makeTestContext(dir, 0);
        window.resize(640, 900);
        new QVBoxLayout(&window);
        // Without margins the view is as wide as the window, so heights asked for at 640 are those
        // of the view on screen.
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.show();
    }

    // Replaces the current view, as opening a recipe would. Settings that should be in force from
    // the start have to be made before the call.
    quillmere::IngredientsView* show(RecipeWithChildren recipe, RecipeViewFace face = RecipeViewFace::wide, double scale = 1.0,
        UnitConversion conversion = UnitConversion::none)
    {
        delete view;
        IngredientsViewInputs inputs;
        inputs.recipe = std::move(recipe);
        inputs.face = face;
        inputs.scale = scale;
        inputs.conversion = conversion;
        view = new quillmere::IngredientsView(*context, std::move(inputs), &window);
        // The cast gives access to the box layout's addWidget() with a stretch factor, which the
        // QLayout base does not offer.
        static_cast<QVBoxLayout*>(window.layout())->addWidget(view, 1);
        // Lets the layout place the view; before that the target rectangles would belong to a view
        // without its final size.
        QTest::qWait(1);
        return view;
    }

    void click(const QRect& target)
    {
        // An empty rectangle is how the view says that a target is not there, for example a line
        // inside a folded section. The failure ends this helper but not the calling test.
        ASSERT_FALSE(target.isEmpty());
        QTest::mouseClick(view, Qt::LeftButton, {}, target.center());
    }

    void drag(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        // Built by hand so that it states the left button as held, which is what makes it a drag.
        // There is a single move, straight from the start to the end.
        QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }

    // Asks the context, not the view, so it tells what is kept even when the line is folded away.
    bool ticked(const QString& id, const QString& recipe = QStringLiteral("r1")) const
    {
        return context->checkedItems().isChecked(recipe, id);
    }
    bool folded(const QString& id, const QString& recipe = QStringLiteral("r1")) const
    {
        return context->collapsedSections().isCollapsed(recipe, id);
    }

    // The view refers to the context, so the window that owns the view is declared after it and
    // destroyed before it.
    TempDir dir;
    std::unique_ptr<AppContext> context;
    QWidget window;
    QPointer<quillmere::IngredientsView> view;
};

TEST_F(IngredientsView, GroupsRowsIntoSectionsUnderTheirHeadings)
{
    show(recipeWith(headedRows()));
    // "Glaze" has no rows and is shown all the same, and the unit stored as "cup" follows its
    // amount: 2 cups.
    EXPECT_EQ(view->shownLines(), (QStringList {QStringLiteral("1 Apple"), QStringLiteral("Crust"), QStringLiteral("200 g flour"),
                                      QStringLiteral("Glaze"), QStringLiteral("Filling"), QStringLiteral("2 cups milk")}));
    // The rows before the first heading have no heading line to fold by.
    EXPECT_TRUE(view->headingTarget(QStringLiteral("a")).isEmpty());
    for (const QString id : {QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3")})
        EXPECT_FALSE(view->headingTarget(id).isEmpty()) << id.toStdString();
}

TEST_F(IngredientsView, AnEmptyHeadedSectionStillFoldsAndUnfolds)
{
    show(recipeWith(headedRows()));
    const int before = view->heightForWidth(640);
    click(view->headingTarget(QStringLiteral("h2")));
    EXPECT_TRUE(folded(QStringLiteral("h2")));
    // The section has no lines to hide, so the height may not change; the fold itself is still
    // recorded and can be undone.
    EXPECT_EQ(view->heightForWidth(640), before);
    click(view->headingTarget(QStringLiteral("h2")));
    EXPECT_FALSE(folded(QStringLiteral("h2")));
}

TEST_F(IngredientsView, TickingAllOfASectionWithoutHeadingNeitherFoldsNorMarksIt)
{
    show(recipeWith(headedRows()));
    click(view->tickTarget(QStringLiteral("a")));
    EXPECT_TRUE(ticked(QStringLiteral("a")));
    // This section has no heading, so a fold could never be opened again by a click. Nothing may
    // be recorded for the recipe, and the tick stays in reach.
    EXPECT_TRUE(context->collapsedSections().itemsOf(QStringLiteral("r1")).isEmpty());
    EXPECT_FALSE(view->tickTarget(QStringLiteral("a")).isEmpty());
}

TEST_F(IngredientsView, TickingTheLastOpenLineOfAHeadedSectionFoldsItAndUnfoldingKeepsTheTick)
{
    show(recipeWith(headedRows()));
    QSignalSpy changes(view, &quillmere::IngredientsView::ticksChanged);
    click(view->tickTarget(QStringLiteral("b")));
    EXPECT_TRUE(ticked(QStringLiteral("b")));
    // The flour is the only line under "Crust", so this one tick completes the section and folds
    // it.
    EXPECT_TRUE(folded(QStringLiteral("h1")));
    EXPECT_TRUE(view->tickTarget(QStringLiteral("b")).isEmpty()) << "a folded section hides its lines";

    click(view->headingTarget(QStringLiteral("h1")));
    EXPECT_FALSE(folded(QStringLiteral("h1")));
    // The section is now complete and open at once: a fold follows the act of ticking, not the
    // mere state of having every line ticked.
    EXPECT_TRUE(ticked(QStringLiteral("b")));

    // This click works only because the section was opened above; while it was folded the line had
    // no tick target.
    click(view->tickTarget(QStringLiteral("b")));
    EXPECT_FALSE(ticked(QStringLiteral("b")));
    EXPECT_FALSE(folded(QStringLiteral("h1"))) << "unticking never unfolds or folds";
    // Three clicks in this test, three signals in all; the spy has listened since before the
    // first.
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(IngredientsView, TicksAndFoldsSurviveClosingAndReopeningTheRecipe)
{
    show(recipeWith(headedRows()));
    click(view->tickTarget(QStringLiteral("c")));
    click(view->headingTarget(QStringLiteral("h2")));
    // Closes the recipe. Only the context is left to remember the tick and the folds.
    delete view;

    // Reopened with the other face, so what was remembered may not depend on the layout it was set
    // in.
    show(recipeWith(headedRows()), RecipeViewFace::narrow);
    EXPECT_TRUE(ticked(QStringLiteral("c")));
    EXPECT_TRUE(folded(QStringLiteral("h3"))) << "ticking c, the only line under Filling, folded it";
    EXPECT_TRUE(folded(QStringLiteral("h2")));
    EXPECT_TRUE(view->tickTarget(QStringLiteral("c")).isEmpty());
    click(view->headingTarget(QStringLiteral("h3")));
    EXPECT_FALSE(view->tickTarget(QStringLiteral("c")).isEmpty());
}

TEST_F(IngredientsView, TwoRecipesWithEqualRowsNeverShareTicks)
{
    show(recipeWith(headedRows(), QStringLiteral("r1")));
    click(view->tickTarget(QStringLiteral("a")));
    // Both recipes use the row ids a, b and c, so only the recipe id can keep their ticks apart.
    // The checks go both ways: a set in r1 does not reach r2, and b set in r2 does not reach r1.
    show(recipeWith(headedRows(), QStringLiteral("r2")));
    EXPECT_FALSE(ticked(QStringLiteral("a"), QStringLiteral("r2")));
    click(view->tickTarget(QStringLiteral("b")));
    EXPECT_TRUE(ticked(QStringLiteral("b"), QStringLiteral("r2")));
    EXPECT_FALSE(ticked(QStringLiteral("b"), QStringLiteral("r1")));
    EXPECT_TRUE(ticked(QStringLiteral("a"), QStringLiteral("r1")));
}

// One ingredient as stored and the line expected for it. The amount is text, so "1/2" is allowed,
// and the name is "flour" in every case.
struct LineCase {
    const char* name;
    std::optional<QString> amount;
    std::optional<QString> unit;
    double scale;
    UnitConversion conversion;
    const char* shown;
};

class IngredientsViewLines : public IngredientsView, public ::testing::WithParamInterface<LineCase> {};

TEST_P(IngredientsViewLines, ShowsTheLineScaledConvertedAndLocalised)
{
    const LineCase& c = GetParam();
    show(recipeWith({line(QStringLiteral("x"), c.amount, c.unit, QStringLiteral("flour"))}), RecipeViewFace::wide, c.scale, c.conversion);
    EXPECT_EQ(view->shownLines(), QStringList {QString::fromUtf8(c.shown)});
}

// One half becomes ½ and keeps the singular unit. A pinch without an amount has nothing to
// multiply, so the factor 3 leaves no trace. 100 g doubled are 200 g. 250 g doubled are 500 g,
// about 17.6 ounces, shown as 18. The 3 without a unit stays as it is, since there is nothing to
// convert from.
INSTANTIATE_TEST_SUITE_P(Cases, IngredientsViewLines,
    ::testing::Values(LineCase {"TwoCupsArePlural", QStringLiteral("2"), QStringLiteral("cup"), 1.0, UnitConversion::none, "2 cups flour"},
        LineCase {"AHalfCupIsSingular", QStringLiteral("1/2"), QStringLiteral("cup"), 1.0, UnitConversion::none, "½ cup flour"},
        LineCase {"APinchWithoutAmountIsNotScaled", std::nullopt, QStringLiteral("pinch"), 3.0, UnitConversion::none, "pinch flour"},
        LineCase {"ScaledBeforeShown", QStringLiteral("100"), QStringLiteral("g"), 2.0, UnitConversion::none, "200 g flour"},
        LineCase {"ScaledThenConverted", QStringLiteral("250"), QStringLiteral("g"), 2.0, UnitConversion::toImperial, "18 oz flour"},
        LineCase {"NoUnitNoConversion", QStringLiteral("3"), std::nullopt, 1.0, UnitConversion::toImperial, "3 flour"}),
    ParamName {});

TEST_F(IngredientsView, ColumnarLayoutKeepsTheAmountInItsOwnColumnAndCopiesOneLinePerIngredient)
{
    // Set before the view is made, so it opens in the columnar layout.
    ASSERT_TRUE(context->settings().setIngredientLayout(IngredientLayout::columnar).ok);
    show(recipeWith({line(QStringLiteral("x"), QStringLiteral("2"), QStringLiteral("cup"), QStringLiteral("flour")),
        line(QStringLiteral("y"), std::nullopt, std::nullopt, QStringLiteral("salt to taste"))}));
    EXPECT_EQ(view->shownLines(), (QStringList {QStringLiteral("2 cups flour"), QStringLiteral("salt to taste")}));
    view->selectAll();
    // The columns are a matter of drawing only: in the copied text amount and name are joined by
    // one space, and a line without an amount starts with its name, with no gap before it.
    EXPECT_EQ(view->selectedText(), QStringLiteral("2 cups flour\nsalt to taste"));
}

TEST_F(IngredientsView, MarksAChosenAllergenFoundInTheNameOrNotes)
{
    ASSERT_TRUE(context->settings().setAllergens({Allergen::milk, Allergen::peanuts}).ok);
    // Butter is matched by its name, the sauce only by its notes. The eggs do bring an allergen,
    // but not a chosen one, so that row must stay unmarked.
    show(recipeWith({line(QStringLiteral("butter"), QStringLiteral("50"), QStringLiteral("g"), QStringLiteral("Butter")),
        line(QStringLiteral("satay"), QStringLiteral("2"), QStringLiteral("tbsp"), QStringLiteral("Spicy sauce"), QStringLiteral("peanut")),
        line(QStringLiteral("egg"), QStringLiteral("2"), std::nullopt, QStringLiteral("eggs"))}));
    // An empty tooltip stands for a row that may not have a mark.
    const struct {
        const char* id;
        const char* tooltip;
    } cases[] = {{"butter", "Contains: milk"}, {"satay", "Contains: peanuts"}, {"egg", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const QRect mark = view->allergenMarkRect(QString::fromUtf8(c.id));
        EXPECT_EQ(mark.isEmpty(), QByteArray(c.tooltip).isEmpty());
        if (mark.isEmpty())
            continue;
        // Asks for the tooltip directly, as Qt does when the pointer rests, so the test need not
        // wait for the hover delay.
        QHelpEvent help(QEvent::ToolTip, mark.center(), view->mapToGlobal(mark.center()));
        QApplication::sendEvent(view, &help);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.tooltip));
        // Qt has one tooltip for the whole application, so it is taken down before the next row is
        // asked.
        QToolTip::hideText();
    }
}

// The same butter row as above under another choice: the mark depends on what the user avoids, not
// on the ingredient alone.
TEST_F(IngredientsView, WithoutTheAllergenChosenButterHasNoMark)
{
    ASSERT_TRUE(context->settings().setAllergens({Allergen::eggs}).ok);
    show(recipeWith({line(QStringLiteral("butter"), QStringLiteral("50"), QStringLiteral("g"), QStringLiteral("Butter"))}));
    EXPECT_TRUE(view->allergenMarkRect(QStringLiteral("butter")).isEmpty());
}

TEST_F(IngredientsView, EachLinkedRecipeHasALineWithItsThumbnailThatAsksToOpenIt)
{
    RecipeWithChildren recipe = recipeWith({line(QStringLiteral("plain"), QStringLiteral("1"), std::nullopt, QStringLiteral("onion")),
        line(QStringLiteral("sauce"), QStringLiteral("1"), QStringLiteral("cup"), QStringLiteral("sauce"))});
    // Links hang on the id of the ingredient row. One row may have several, and their order here
    // is the index that linkTarget() takes.
    recipe.links.append(QStringLiteral("sauce"), {linkedRecipe(QStringLiteral("r_tomato"), QStringLiteral("Tomato sauce")), 1.0});
    recipe.links.append(QStringLiteral("sauce"), {linkedRecipe(QStringLiteral("r_pesto"), QStringLiteral("Pesto (basil)")), 1.0});
    show(std::move(recipe));
    // Linked lines come first, as the screen orders them.
    EXPECT_EQ(view->shownLines(), (QStringList {QStringLiteral("1 cup sauce"), QStringLiteral("Tomato sauce"), QStringLiteral("Pesto (basil)"),
                                      QStringLiteral("1 onion")}));

    const QList<RecipeImage*> thumbnails = view->findChildren<RecipeImage*>();
    // One thumbnail for each linked recipe, none for the plain onion row.
    ASSERT_EQ(thumbnails.size(), 2);
    for (RecipeImage* thumbnail : thumbnails) {
        EXPECT_EQ(thumbnail->size(), QSize(24, 24));
        EXPECT_TRUE(thumbnail->isVisible());
    }

    QSignalSpy asked(view, &quillmere::IngredientsView::linkedRecipeRequested);
    // Clicked in reverse order, so a view that opened the first link whatever was clicked would
    // fail the checks below.
    click(view->linkTarget(QStringLiteral("sauce"), 1));
    click(view->linkTarget(QStringLiteral("sauce"), 0));
    ASSERT_EQ(asked.count(), 2);
    // The signal carries the recipe id first and then the path to open.
    EXPECT_EQ(asked.at(0).at(0).toString(), QStringLiteral("r_pesto"));
    EXPECT_EQ(asked.at(0).at(1).toString(), QStringLiteral("/recipe/r_pesto"));
    EXPECT_EQ(asked.at(1).at(1).toString(), QStringLiteral("/recipe/r_tomato"));
}

TEST_F(IngredientsView, DraggingFromALinkLineSelectsInsteadOfOpening)
{
    RecipeWithChildren recipe = recipeWith({line(QStringLiteral("sauce"), QStringLiteral("1"), QStringLiteral("cup"), QStringLiteral("sauce")),
        line(QStringLiteral("salt"), std::nullopt, std::nullopt, QStringLiteral("salt"))});
    recipe.links.append(QStringLiteral("sauce"), {linkedRecipe(QStringLiteral("r_tomato"), QStringLiteral("Tomato sauce")), 1.0});
    show(std::move(recipe));
    QSignalSpy asked(view, &quillmere::IngredientsView::linkedRecipeRequested);
    const QRect link = view->linkTarget(QStringLiteral("sauce"), 0);
    // Starts on the link and ends 400 to the right of the salt's tick, past its short text, so the
    // selection takes in the whole last line. Releasing after such a move must not count as a
    // click on the link.
    drag(link.center(), view->tickTarget(QStringLiteral("salt")).center() + QPoint(400, 0));
    EXPECT_EQ(asked.count(), 0);
    EXPECT_TRUE(view->selectedText().endsWith(QStringLiteral("\nsalt")));
}

// A tick and a fold ease into place over a moment, then the list rests; opening a list with
// ticks and folds already set shows them in place at once.
TEST_F(IngredientsView, TicksAndSectionArrowsAnimateIntoPlaceAndThenRest)
{
    struct Change {
        const char* name;
        // A function, not a fixed rectangle: the view is replaced for each face and its lines move
        // with folds, so the place is looked up right before the click.
        std::function<QRect()> target;
    };
    // The changes come in pairs that undo each other. The context keeps ticks and folds, so the
    // list is back in its first state when the second face is shown.
    const Change changes[] = {
        {"tick", [this] { return view->tickTarget(QStringLiteral("a")); }},
        {"untick", [this] { return view->tickTarget(QStringLiteral("a")); }},
        {"fold", [this] { return view->headingTarget(QStringLiteral("h3")); }},
        {"unfold", [this] { return view->headingTarget(QStringLiteral("h3")); }},
    };
    for (const RecipeViewFace face : {RecipeViewFace::wide, RecipeViewFace::narrow}) {
        show(recipeWith(headedRows()), face);
        // repaint() draws at once instead of on the next pass of the event loop, so the question
        // below is put to a list that has really been painted.
        view->repaint();
        EXPECT_FALSE(view->marksMoving()) << "a list opens at rest";
        for (const Change& change : changes) {
            SCOPED_TRACE(change.name);
            click(change.target());
            view->repaint();
            EXPECT_TRUE(view->marksMoving());
            // The animation has to end by itself; a second is the longest the test will wait for
            // it.
            EXPECT_TRUE(QTest::qWaitFor([this] { return !view->marksMoving(); }, 1000));
        }
    }
    // Ticks the only line under "Filling", which also folds that section, so the list made next
    // opens with both a tick and a fold already set.
    click(view->tickTarget(QStringLiteral("c")));
    show(recipeWith(headedRows()));
    view->repaint();
    EXPECT_FALSE(view->marksMoving()) << "a tick set before the list opened is shown in place";
}

// A double click on a line's text selects the word under the pointer, as in a text field;
// beside the text it selects nothing.
TEST_F(IngredientsView, ADoubleClickSelectsTheWordUnderThePointer)
{
    show(recipeWith({line(QStringLiteral("x"), std::nullopt, std::nullopt, QStringLiteral("Butter")),
        line(QStringLiteral("y"), QStringLiteral("200"), QStringLiteral("g"), QStringLiteral("flour"))}));
    struct Case {
        const char* name;
        std::function<QPoint()> at;
        QString word;
    };
    const auto textStartOf = [this](const QString& id) {
        const QRect tick = view->tickTarget(id);
        // 50 from the tick is 8 inside the text, which lands in its first word.
        return QPoint(tick.right() + 50, tick.center().y());
    };
    const Case cases[] = {
        // The text starts 42 right of the tick, after the emoji.
        {"oneWord", [&] { return textStartOf(QStringLiteral("x")); }, QStringLiteral("Butter")},
        {"firstOfSeveral", [&] { return textStartOf(QStringLiteral("y")); }, QStringLiteral("200")},
        {"besideTheText", [this] { return QPoint(view->width() - 8, view->tickTarget(QStringLiteral("y")).center().y()); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case expects an empty selection, so the word left by the case before has to go
        // first.
        view->clearSelection();
        QTest::mouseDClick(view, Qt::LeftButton, {}, c.at());
        EXPECT_EQ(view->selectedText(), c.word);
        // The double click falls on the line's text, away from the tick, and must not tick it.
        EXPECT_FALSE(ticked(QStringLiteral("x")));
    }
}

TEST_F(IngredientsView, ADragSelectsAcrossRowsAndCopiesTheLinesAsShown)
{
    // Everything is shown at scale 2: 1 cup gives 2, 3 eggs give 6, and 2 teaspoons give 4, which
    // at three to the tablespoon are 1 ⅓.
    show(recipeWith({line(QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("cup"), QStringLiteral("flour")),
             line(QStringLiteral("y"), QStringLiteral("2"), QStringLiteral("tsp"), QStringLiteral("salt")),
             line(QStringLiteral("z"), QStringLiteral("3"), std::nullopt, QStringLiteral("eggs"))}),
        RecipeViewFace::wide, 2.0);
    // From before the first line's text to past the end of the second line.
    const QRect first = view->tickTarget(QStringLiteral("x"));
    const QRect second = view->tickTarget(QStringLiteral("y"));
    // Starts 2 to the right of the tick, which is still left of the text, and ends 30 inside the
    // right edge. Both lines are taken whole, without the third.
    drag(QPoint(first.right() + 2, first.center().y()), QPoint(view->width() - 30, second.center().y()));
    // Four teaspoons show as tablespoons once doubled; the copy is what the view shows.
    EXPECT_EQ(view->selectedText(), QStringLiteral("2 cups flour\n1 ⅓ tbsp salt"));

    view->setFocus();
    // The same text by keyboard: select all now reaches the eggs too, which the drag had left out.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText::read(), QStringLiteral("2 cups flour\n1 ⅓ tbsp salt\n6 eggs"));
}

TEST_F(IngredientsView, TheContextMenuCopiesEverythingWhenNothingIsSelected)
{
    show(recipeWith(headedRows()));
    // Emptied first, so that text left over from an earlier copy cannot satisfy the check at the
    // end.
    ClipboardText::write(QString());
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(40, 40), view->mapToGlobal(QPoint(40, 40)));
    QApplication::sendEvent(view, &menu);
    QTest::qWait(1);
    QWidget* copy = nullptr;
    // The menu is looked for among the widgets of the window. Its entry is recognised by the
    // accessible name or by a text property, so the test does not depend on the type of the
    // widget.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->accessibleName() == QStringLiteral("Copy") || widget->property("text").toString() == QStringLiteral("Copy"))
            copy = widget;
    }
    ASSERT_NE(copy, nullptr) << "the menu offers Copy";
    QTest::mouseClick(copy, Qt::LeftButton);
    QTest::qWait(1);
    EXPECT_EQ(ClipboardText::read(), view->shownLines().join(u'\n'));
}

TEST_F(IngredientsView, AnEmptyListShowsOnlyItsTextEvenWithATrailingSection)
{
    show(recipeWith({}));
    // Made without a parent and handed to the view; the test does not delete it.
    auto* nutrition = new QLabel(QStringLiteral("Nutrition"));
    view->setTrailingSection(nutrition);
    QTest::qWait(1);
    EXPECT_EQ(view->shownLines(), QStringList {QStringLiteral("No ingredients added")});
    EXPECT_FALSE(view->addToShoppingButton()->isVisible());
    // The list has no rows, so neither the button nor the section handed in may appear beside the
    // message.
    EXPECT_FALSE(nutrition->isVisible());
}

TEST_F(IngredientsView, AListOfOnlyHeadingsIsNotEmpty)
{
    show(recipeWith({heading(QStringLiteral("h"), QStringLiteral("For the sauce"))}));
    EXPECT_EQ(view->shownLines(), QStringList {QStringLiteral("For the sauce")});
    // A heading is a row as well: the list counts as filled, and the shopping button is offered.
    EXPECT_TRUE(view->addToShoppingButton()->isVisible());
}

TEST_F(IngredientsView, TheButtonAsksForTheShoppingListAndTheTrailingSectionSitsUnderIt)
{
    show(recipeWith(headedRows()));
    auto* nutrition = new QLabel(QStringLiteral("Nutrition"));
    view->setTrailingSection(nutrition);
    // The new section gets its place on the next layout pass; its geometry is compared below.
    QTest::qWait(1);
    QSignalSpy asked(view, &quillmere::IngredientsView::addToShoppingListRequested);
    QTest::mouseClick(view->addToShoppingButton(), Qt::LeftButton);
    EXPECT_EQ(asked.count(), 1);
    EXPECT_TRUE(nutrition->isVisible());
    EXPECT_GE(nutrition->geometry().top(), view->addToShoppingButton()->geometry().bottom());

    // Turning the button off keeps it in view, with the reason given as its tooltip.
    view->setAddToShoppingAvailable(false, QStringLiteral("Shopping lists are not here yet"));
    EXPECT_FALSE(view->addToShoppingButton()->isEnabled());
    EXPECT_EQ(view->addToShoppingButton()->toolTip(), QStringLiteral("Shopping lists are not here yet"));
}

TEST_F(IngredientsView, TheFaceFollowsTheWindowWidthAt900)
{
    // The limit belongs to the wide face: 899 is still narrow, 900 is already wide.
    EXPECT_EQ(recipeViewFaceFor(899), RecipeViewFace::narrow);
    EXPECT_EQ(recipeViewFaceFor(900), RecipeViewFace::wide);
    show(recipeWith(headedRows()), RecipeViewFace::wide);
    const int wide = view->heightForWidth(640);
    view->setFace(RecipeViewFace::narrow);
    // Both heights are taken at the same width, so only the face can make the difference.
    EXPECT_GT(view->heightForWidth(640), wide) << "the touch face has larger lines";
}

TEST_F(IngredientsView, Screenshots)
{
    RecipeWithChildren recipe = recipeWith(headedRows());
    // Position 1 is after the apple and before the "Crust" heading, so the linked row falls into
    // the section without a heading. The butter is appended and ends up under "Filling".
    recipe.ingredients.insert(1, line(QStringLiteral("sauce"), QStringLiteral("1"), QStringLiteral("cup"), QStringLiteral("tomato sauce")));
    recipe.ingredients.append(line(QStringLiteral("butter"), QStringLiteral("3"), QStringLiteral("tbsp"), QStringLiteral("Butter, softened")));
    recipe.links.append(QStringLiteral("sauce"), {linkedRecipe(QStringLiteral("r_tomato"), QStringLiteral("Slow tomato sauce")), 1.0});
    ASSERT_TRUE(context->settings().setAllergens({Allergen::milk}).ok);
    for (const auto mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        for (const auto face : {RecipeViewFace::wide, RecipeViewFace::narrow}) {
            show(recipe, face);
            // A ticked line, and a done section folded with its count.
            context->checkedItems().toggle(QStringLiteral("r1"), QStringLiteral("a"));
            // Ticked through the context instead of by a click, so the fold of its section is set
            // with a toggle of its own on the next line.
            context->checkedItems().toggle(QStringLiteral("r1"), QStringLiteral("b"));
            context->collapsedSections().toggle(QStringLiteral("r1"), QStringLiteral("h1"));
            // The window takes the full height of the list at the width meant for this face, so no
            // line is cut off in the picture.
            window.resize(face == RecipeViewFace::wide ? 640 : 420, view->heightForWidth(face == RecipeViewFace::wide ? 640 : 420));
            QTest::qWait(1);
            const QString name = QStringLiteral("ingredients_view_%1_%2")
                                     .arg(face == RecipeViewFace::wide ? QStringLiteral("wide") : QStringLiteral("narrow"),
                                         mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark"));
            EXPECT_FALSE(saveScreenshot(&window, name).isEmpty());
            // toggle() flips what is there, and the context outlasts the view. Without undoing all
            // three, the next pass would switch them off instead of on.
            context->checkedItems().toggle(QStringLiteral("r1"), QStringLiteral("a"));
            context->checkedItems().toggle(QStringLiteral("r1"), QStringLiteral("b"));
            context->collapsedSections().toggle(QStringLiteral("r1"), QStringLiteral("h1"));
        }
    }
}

struct InkCase {
    const char* name;
    ThemeMode mode;
};

class IngredientsViewInk : public IngredientsView, public ::testing::WithParamInterface<InkCase> {};

TEST_P(IngredientsViewInk, EveryIngredientEmojiReadsOnThePage)
{
    // Replaces the light theme that SetUp() applied, before the view is made and painted.
    apply(AppColorTheme::quillmere, GetParam().mode);
    // One line per emoji of the picture table, and one that matches nothing (the pot).
    QList<Ingredient> rows;
    // Runs parallel to rows: the emoji at an index belongs to the row at the same index, which the
    // failure message below relies on.
    QStringList emoji;
    for (const IngredientImages::Entry& entry : IngredientImages::entries()) {
        // Several ingredients share a picture; one line for each different emoji is enough.
        if (emoji.contains(entry.visual.emoji))
            continue;
        emoji.append(entry.visual.emoji);
        // The id is the number of rows so far, so the first is i0 and each id is unique.
        rows.append(line(QStringLiteral("i%1").arg(rows.size()), std::nullopt, std::nullopt, entry.key));
    }
    emoji.append(IngredientImages::getEmoji(QStringLiteral("zqx")));
    rows.append(line(QStringLiteral("i%1").arg(rows.size()), std::nullopt, std::nullopt, QStringLiteral("zqx")));
    show(recipeWith(rows));
    // Grown to the full length of the list, so that the picture taken next contains the emoji of
    // the last row too.
    view->setFixedHeight(view->heightForWidth(view->width()));
    const QImage shot = view->grab().toImage();
    QStringList unreadable;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QRect box = view->emojiRect(rows[i].id);
        ASSERT_FALSE(box.isEmpty()) << rows[i].name.toStdString();
        // Widened by 2 on each side, so that strokes reaching past the box are still measured.
        const IconInk ink = iconInk(shot, box.adjusted(-2, -2, 2, 2));
        // Failures are collected instead of stopping at the first, so one run names every emoji
        // that cannot be read in this theme.
        if (!ink.readable())
            unreadable.append(QStringLiteral("%1 (%2 ink px, one colour %3, contrast %4)")
                                  .arg(emoji[i])
                                  .arg(ink.pixels)
                                  .arg(ink.oneColour)
                                  .arg(ink.contrast, 0, 'f', 2));
    }
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Themes, IngredientsViewInk,
    ::testing::Values(InkCase{"Light", ThemeMode::light}, InkCase{"Dark", ThemeMode::dark}), ParamName());

} // namespace ingredients_view_test
