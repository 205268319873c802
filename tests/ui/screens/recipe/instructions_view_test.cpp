// The recipe screen's steps and notes, offscreen, over a real preference file.
#include <gtest/gtest.h>

#include "../../theme_fixture.h"
#include "platform/clipboard_text.h"
#include "providers/app_context.h"
#include "providers/checked_items_notifier.h"
#include "providers/collapsed_sections_notifier.h"
#include "support/image_bytes.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "ui/screens/recipe/full_screen_image_viewer.h"
#include "ui/screens/recipe/instructions_view.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/recipe_image.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace quillmere;
using namespace quillmere::test;

namespace instructions_view_test {

// Steps from texts, a leading '#' marking a heading; ids "s0", "s1", ...
QList<Step> steps(const std::vector<const char*>& texts)
{
    QList<Step> rows;
    for (const char* text : texts) {
        Step row;
        // The id is the row's index at the time it is added, and headings use up an index too: in
        // {"Mix", "Knead", "#Shaping", "Fold"} the heading is "s2" and "Fold" is "s3".
        row.id = QStringLiteral("s%1").arg(rows.size());
        row.recipeId = QStringLiteral("r1");
        row.instruction = QString::fromUtf8(text);
        // A heading is an ordinary step row whose notes hold the marker text. The '#' is only this
        // helper's shorthand and is cut off, so it never reaches the view.
        if (row.instruction.startsWith(u'#')) {
            row.instruction.remove(0, 1);
            row.notes = QStringLiteral("__header__");
        }
        rows.append(row);
    }
    return rows;
}

// The recipe id has to match the recipeId set in steps(), and it is the key under which the tests
// look up ticks and folded sections in the context.
RecipeWithChildren recipeWith(QList<Step> rows, std::optional<QString> notes = std::nullopt)
{
    RecipeWithChildren recipe;
    recipe.recipe.id = QStringLiteral("r1");
    recipe.recipe.title = QStringLiteral("Bread");
    recipe.recipe.notes = std::move(notes);
    recipe.steps = std::move(rows);
    return recipe;
}

// The fixture has the same name as the widget it tests, so inside this namespace the widget is
// always written quillmere::InstructionsView.
class InstructionsView : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        apply(AppColorTheme::quillmere, ThemeMode::light);
        context = makeTestContext(dir, 0);
        window.resize(640, 900);
        // A layout built with the window as parent installs itself there and belongs to it; show()
        // casts it back to QVBoxLayout.
        new QVBoxLayout(&window);
        // Without margins the view gets the full window width, and a window resized to
        // heightForWidth() fits the view exactly.
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.show();
    }

    // Replaces the view under test with a fresh one and returns it laid out. Pointers and spies on
    // the previous view are dead after this call, but the context stays, so ticks and folds made
    // earlier in a test carry over to the new view.
    quillmere::InstructionsView* show(RecipeWithChildren recipe, RecipeViewFace face = RecipeViewFace::wide, double scale = 1.0)
    {
        // On the first call the QPointer is null and the delete does nothing. Later it removes the
        // old view from the window and its layout, so only one view is ever there.
        delete view;
        InstructionsViewInputs inputs;
        inputs.recipe = std::move(recipe);
        inputs.face = face;
        inputs.scale = scale;
        view = new quillmere::InstructionsView(*context, std::move(inputs), &window);
        static_cast<QVBoxLayout*>(window.layout())->addWidget(view, 1);
        // A turn of the event loop lets the pending layout run. Before that the view has no final
        // geometry, and target rectangles read from it could not be clicked reliably.
        QTest::qWait(1);
        return view;
    }

    // Clicks the middle of a rectangle given in the view's own coordinates.
    void click(const QRect& target)
    {
        // An empty rectangle means the target is not shown. The assertion leaves only this helper,
        // so the test is marked failed but goes on with its next line.
        ASSERT_FALSE(target.isEmpty());
        QTest::mouseClick(view, Qt::LeftButton, {}, target.center());
    }

    // Writes a real PNG into the temporary folder and returns its path. The file is closed when
    // the function returns, so the view can read it whole.
    QString picture(const QString& name)
    {
        const QString path = QDir(dir.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(filledPng(320, 200, QColor(0xE0, 0x7A, 0x5F)));
        return path;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // window takes its child view down while the context that view was built on still exists, and
    // the folder goes last.
    TempDir dir;
    std::unique_ptr<AppContext> context;
    QWidget window;
    QPointer<quillmere::InstructionsView> view;
};

// A double click on a step's text selects the word under the pointer; the touch face's badge fades
// into its tick over a moment, then the list rests.
TEST_F(InstructionsView, ADoubleClickSelectsAWordAndATickedBadgeFadesIn)
{
    show(recipeWith(steps({"Whisk the eggs", "Bake"})), RecipeViewFace::narrow);
    const QRect badge = view->badgeTarget(QStringLiteral("s0"));
    ASSERT_FALSE(badge.isEmpty());
    // The point 30 pixels right of the badge falls inside the step's first word.
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(badge.right() + 30, badge.center().y()));
    EXPECT_EQ(view->selectedText(), QStringLiteral("Whisk"));

    // repaint() paints at once instead of waiting for the event loop, so marksMoving() is read
    // after a real paint, first with the badge unticked and then right after the tick.
    view->repaint();
    EXPECT_FALSE(view->marksMoving());
    QTest::mouseClick(view, Qt::LeftButton, {}, badge.center());
    view->repaint();
    EXPECT_TRUE(view->marksMoving());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !view->marksMoving(); }, 1000));
}

TEST_F(InstructionsView, NumbersStepsFromOneInEachSection)
{
    // The count restarts after the heading: "Fold" is the fourth row but shows as 1.
    show(recipeWith(steps({"Mix", "Knead", "#Shaping", "Fold", "Bake"})));
    EXPECT_EQ(view->shownLines(), (QStringList {QStringLiteral("1 Mix"), QStringLiteral("2 Knead"), QStringLiteral("Shaping"),
                                      QStringLiteral("1 Fold"), QStringLiteral("2 Bake")}));
    EXPECT_TRUE(view->headingTarget(QStringLiteral("s0")).isEmpty());
    EXPECT_FALSE(view->headingTarget(QStringLiteral("s2")).isEmpty());
}

TEST_F(InstructionsView, AHeadingRightAfterAHeadingIsAnEmptySectionThatFolds)
{
    show(recipeWith(steps({"#Dough", "#Topping", "Spread"})), RecipeViewFace::narrow);
    EXPECT_EQ(view->shownLines(), (QStringList {QStringLiteral("Dough"), QStringLiteral("Topping"), QStringLiteral("1 Spread")}));
    // "Dough" has no steps of its own, yet it can be folded, and the fold is stored under the
    // heading's step id.
    click(view->headingTarget(QStringLiteral("s0")));
    EXPECT_TRUE(context->collapsedSections().isCollapsed(QStringLiteral("r1"), QStringLiteral("s0")));
    click(view->headingTarget(QStringLiteral("s1")));
    EXPECT_TRUE(view->badgeTarget(QStringLiteral("s2")).isEmpty()) << "a folded section hides its steps";
}

struct NotesCase {
    const char* name;
    std::vector<const char*> steps;
    // Both nullopt and an empty string mean no notes, while a string of spaces counts as notes and
    // gets its box.
    std::optional<QString> notes;
    QStringList shown;
};

class InstructionsViewNotes : public InstructionsView, public ::testing::WithParamInterface<NotesCase> {};

TEST_P(InstructionsViewNotes, ShowsTheNotesBoxOnlyForNotesThatAreNotEmpty)
{
    show(recipeWith(steps(GetParam().steps), GetParam().notes));
    EXPECT_EQ(view->shownLines(), GetParam().shown);
}

// The placeholder line appears only when steps and notes are both missing; notes alone are enough
// to replace it.
INSTANTIATE_TEST_SUITE_P(Cases, InstructionsViewNotes,
    ::testing::Values(NotesCase {"NotesWithoutSteps", {}, QStringLiteral("Keeps a week."), {QStringLiteral("Notes"), QStringLiteral("Keeps a week.")}},
        NotesCase {"BlankNotesStillShow", {}, QStringLiteral("   "), {QStringLiteral("Notes"), QStringLiteral("   ")}},
        NotesCase {"StepsWithoutNotes", {"Bake"}, std::nullopt, {QStringLiteral("1 Bake")}},
        NotesCase {"EmptyNotesAreNone", {"Bake"}, QString(), {QStringLiteral("1 Bake")}},
        NotesCase {"NothingAtAll", {}, std::nullopt, {QStringLiteral("No instructions added")}},
        NotesCase {"StepsThenNotes", {"Bake"}, QStringLiteral("Cool first."), {QStringLiteral("1 Bake"), QStringLiteral("Notes"), QStringLiteral("Cool first.")}}),
    ParamName {});

TEST_F(InstructionsView, NotesWithoutStepsHaveNoSpaceAboveTheirHeading)
{
    show(recipeWith({}, QStringLiteral("Keeps a week.")));
    // The height is read now because the next show() deletes this view. The notes box is the same
    // in both recipes, so it cancels out in the subtraction and 80 pixels remain.
    const int notesOnly = view->heightForWidth(640);
    show(recipeWith(steps({"#Only a heading"}), QStringLiteral("Keeps a week.")));
    const int withHeading = view->heightForWidth(640);
    // The heading line (44) and its 12 below, plus the 24 between steps and notes.
    EXPECT_EQ(withHeading - notesOnly, 44 + 12 + 24);
}

TEST_F(InstructionsView, ScalingDoublesQuantitiesButNotMinutes)
{
    RecipeWithChildren recipe = recipeWith(steps({"Mix 200 g flour with the water and bake for 20 minutes."}));
    Ingredient flour;
    flour.id = QStringLiteral("i0");
    flour.name = QStringLiteral("flour");
    recipe.ingredients = {flour};
    show(recipe, RecipeViewFace::wide, 2.0);
    EXPECT_EQ(view->shownLines(), QStringList {QStringLiteral("1 Mix 400 g flour with the water and bake for 20 minutes.")});
    // The scale applies to the recipe's own text, not to what is shown: going back to 1.0 gives
    // 200 g again, where scaling the shown text by 1.0 would have left 400 g.
    view->setScale(1.0);
    EXPECT_EQ(view->shownLines(), QStringList {QStringLiteral("1 Mix 200 g flour with the water and bake for 20 minutes.")});
}

TEST_F(InstructionsView, AStepPhotoWhoseFileIsGoneLeavesNoGapAndAServerKeyAlwaysShows)
{
    QList<Step> rows = steps({"Shape", "Bake"});
    show(recipeWith(rows));
    const int plain = view->heightForWidth(640);

    // Nothing was ever written at this path, so the step names a local file that does not exist.
    rows[0].imagePath = QDir(dir.path()).filePath(QStringLiteral("deleted.jpg"));
    show(recipeWith(rows));
    EXPECT_TRUE(view->photoRect(QStringLiteral("s0")).isEmpty());
    EXPECT_EQ(view->heightForWidth(640), plain);

    // A relative key like this is not looked up on disk. Its place is kept even though no picture
    // arrives here: 180 pixels for the photo and 10 for the gap.
    rows[0].imagePath = QStringLiteral("user_1/shape.jpg");
    show(recipeWith(rows));
    const QRect photo = view->photoRect(QStringLiteral("s0"));
    EXPECT_EQ(photo.height(), 180);
    EXPECT_EQ(view->heightForWidth(640), plain + 180 + 10);
    const QList<RecipeImage*> images = view->findChildren<RecipeImage*>();
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images.first()->geometry(), photo);
    QSignalSpy asked(view, &quillmere::InstructionsView::stepPhotoRequested);
    click(photo);
    EXPECT_EQ(asked.count(), 0) << "a server picture does not react to taps";
}

TEST_F(InstructionsView, ATapOnALocalStepPhotoOpensTheFullScreenViewer)
{
    QList<Step> rows = steps({"Shape"});
    rows[0].imagePath = picture(QStringLiteral("shape.png"));
    show(recipeWith(rows));
    ASSERT_EQ(view->findChildren<NetworkImageView*>().size(), 1);
    QSignalSpy asked(view, &quillmere::InstructionsView::stepPhotoRequested);
    click(view->photoRect(QStringLiteral("s0")));
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toString(), QStringLiteral("step_image_") + *rows[0].imagePath);
    // The viewer is searched for from the window, not from the view, and carries the same tag as
    // the signal: "step_image_" followed by the photo's path.
    auto* viewer = window.findChild<quillmere::FullScreenImageViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->tag(), asked.at(0).at(0).toString());
    viewer->close();
}

TEST_F(InstructionsView, TickingEveryStepOfAHeadedSectionLeavesItOpen)
{
    show(recipeWith(steps({"#Dough", "Mix", "Knead"})), RecipeViewFace::narrow);
    QSignalSpy changes(view, &quillmere::InstructionsView::ticksChanged);
    click(view->badgeTarget(QStringLiteral("s1")));
    click(view->badgeTarget(QStringLiteral("s2")));
    EXPECT_TRUE(context->checkedItems().isChecked(QStringLiteral("r1"), QStringLiteral("s2")));
    EXPECT_FALSE(context->collapsedSections().isCollapsed(QStringLiteral("r1"), QStringLiteral("s0")));
    EXPECT_FALSE(view->badgeTarget(QStringLiteral("s2")).isEmpty());
    // One signal for each click so far, counted before the third click below unticks the step
    // again.
    EXPECT_EQ(changes.count(), 2);
    click(view->badgeTarget(QStringLiteral("s2")));
    EXPECT_FALSE(context->checkedItems().isChecked(QStringLiteral("r1"), QStringLiteral("s2")));
}

TEST_F(InstructionsView, StepsAndIngredientsShareTheTickStateOfTheRecipe)
{
    // Step and ingredient ids live in one set per recipe, as the holders keep them.
    context->checkedItems().toggle(QStringLiteral("r1"), QStringLiteral("s0"));
    show(recipeWith(steps({"Mix"})));
    QTest::qWait(1);
    // A ticked step keeps its number in the copied text, hidden under the check.
    EXPECT_EQ(view->shownLines(), QStringList {QStringLiteral("1 Mix")});
    // The set ends up empty only if the view unticks the very id that was ticked through the
    // context before the view existed.
    click(view->badgeTarget(QStringLiteral("s0")));
    EXPECT_TRUE(context->checkedItems().itemsOf(QStringLiteral("r1")).isEmpty());
}

TEST_F(InstructionsView, ADragSelectsAcrossStepsAndNotesAndCopiesThem)
{
    show(recipeWith(steps({"Mix", "Bake"}), QStringLiteral("Cool first.")));
    const QRect first = view->badgeTarget(QStringLiteral("s0"));
    // The press lands just right of the first badge, at the start of the text. That is why the
    // selection begins with "Mix" without its number, while the second step, covered whole, brings
    // its "2" along.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(first.right() + 8, first.center().y()));
    const QPoint end(view->width() - 10, view->height() - 5);
    // A move event has no button of its own, so the held left button is given in the buttons
    // state, as in a real drag. sendEvent() delivers it before the release is sent.
    QMouseEvent move(QEvent::MouseMove, end, view->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, end);
    EXPECT_EQ(view->selectedText(), QStringLiteral("Mix\n2 Bake\nNotes\nCool first."));
    view->copySelection();
    EXPECT_EQ(ClipboardText::read(), view->selectedText());
}

TEST_F(InstructionsView, Screenshots)
{
    QList<Step> rows = steps({"Whisk the flour, salt and yeast together.", "Add 300 ml warm water and mix to a shaggy dough.", "#Shaping",
        "Fold the dough over itself four times, then rest 20 minutes.", "Shape into a round loaf."});
    rows[4].imagePath = picture(QStringLiteral("loaf.png"));
    const RecipeWithChildren recipe = recipeWith(rows, QStringLiteral("The dough keeps a day in the fridge."));
    for (const auto mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        for (const auto face : {RecipeViewFace::wide, RecipeViewFace::narrow}) {
            show(recipe, face);
            // The first step is ticked so that each picture shows both kinds of badge. The context
            // outlives the view, so the tick is undone at the end of each pass; otherwise the next
            // toggle would clear it and every second picture would lack it.
            context->checkedItems().toggle(QStringLiteral("r1"), QStringLiteral("s0"));
            const int width = face == RecipeViewFace::wide ? 640 : 420;
            // The window takes the height the view asks for at this width, so the picture holds
            // the whole list with nothing cut off.
            window.resize(width, view->heightForWidth(width));
            QTest::qWait(50);
            const QString name = QStringLiteral("instructions_view_%1_%2")
                                     .arg(face == RecipeViewFace::wide ? QStringLiteral("wide") : QStringLiteral("narrow"),
                                         mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark"));
            EXPECT_FALSE(saveScreenshot(&window, name).isEmpty());
            context->checkedItems().toggle(QStringLiteral("r1"), QStringLiteral("s0"));
        }
    }
}

} // namespace instructions_view_test
