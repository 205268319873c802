// The enhance screen over a real library file: loading, the paste round trip with answers kept
// as files, the change summary, the result and comparison views, and the rewrite on accept.
#include <gtest/gtest.h>

#include "recipe_screen_fixture.h"
#include "services/import/assistant/ai_import_service.h"
#include "support/data_paths.h"
#include "support/event_loop_gap_meter.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "support/slowdown.h"
#include "theme/theme_context.h"
#include "ui/screens/recipe/enhance_compare_view.h"
#include "ui/screens/recipe/enhance_result_view.h"
#include "ui/screens/recipe/recipe_enhance_screen.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_enhance_screen_test {

// Returns an empty string when the file can't be opened, with a failure recorded under its name.
// The check is an EXPECT because gtest's ASSERT macros can't be used in a function that returns a
// value.
QString answerFile(const char* name)
{
    QFile file(testDataDir() + QStringLiteral("/ui/data/enhance/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// "soup": 2 tbsp olive oil, 1 onion, 800 g tomatoes and two steps, no course; "nine": nine
// "1 cup ..." lines and two steps, course "dessert"; "big": 400 lines.
class RecipeEnhanceScreen : public RecipeScreenTest {
protected:
    // The base SetUp comes first because the rows go into the library of that fixture. The later
    // tests depend on these counts and fields: three lines, two steps and no course for "soup",
    // nine lines, two steps and a course for "nine". Changing one of them changes the expected
    // chips, diff rows and stored line counts.
    void SetUp() override
    {
        RecipeScreenTest::SetUp();
        addRecipe(QStringLiteral("soup"), QStringLiteral("Tomato soup"));
        addLines(QStringLiteral("soup"), {{"2", "tbsp", "olive oil"}, {"1", "", "onion"}, {"800", "g", "tomatoes"}});
        addSteps(QStringLiteral("soup"), {"Soften the onion.", "Add the tomatoes."});
        addRecipe(QStringLiteral("nine"), QStringLiteral("Lemon cake"), QStringLiteral("starter"),
            [](RecipesCompanion& row) { row.courseId = std::optional<QString>(QStringLiteral("dessert")); });
        std::vector<Line> nine;
        // "salt" stands last on purpose for the comparison test, which expects the removed row
        // right after eight kept ones.
        for (const char* name : {"flour", "sugar", "butter", "eggs", "milk", "vanilla", "baking powder", "lemon zest", "salt"})
            nine.push_back({"1", "cup", name});
        addLines(QStringLiteral("nine"), nine);
        addSteps(QStringLiteral("nine"), {"Mix.", "Bake."});
    }

    // Filled by position as amount, unit, name, while the INSERT in addLines names the columns in
    // another order. The pointers aren't owned; the tests pass string literals, which outlive
    // every use.
    struct Line {
        const char* amount;
        const char* unit;
        const char* name;
    };

    // Numbers the lines from 0 on each call and uses that number for both the id and the sort
    // order, so a second call for the same recipe would repeat its ids. The single arg(index++)
    // fills both places marked %2, which keeps them equal: the onion of "soup" becomes id
    // 'soup_i1' with sort_order 1.
    void addLines(const QString& recipeId, const std::vector<Line>& lines)
    {
        std::unique_ptr<RawSqlite> raw = rawDatabase();
        int index = 0;
        for (const Line& line : lines) {
            raw->exec(QStringLiteral("INSERT INTO ingredients (id, recipe_id, sort_order, name, amount, unit) "
                                     "VALUES ('%1_i%2', '%1', %2, '%3', '%4', '%5')")
                          .arg(recipeId)
                          .arg(index++)
                          .arg(QLatin1String(line.name), QLatin1String(line.amount), QLatin1String(line.unit)));
        }
    }

    // Returns once loading has ended, which is also the case for an id that doesn't exist, so
    // callers check view() themselves. The window is the parent and therefore owns the screen; a
    // test that needs several screens deletes each one before making the next. A load that takes
    // too long is recorded as a failure, but the screen is still returned.
    quillmere::RecipeEnhanceScreen* make(const QString& id)
    {
        auto* screen = new quillmere::RecipeEnhanceScreen(m_context->database().database(), id, m_window.get());
        // Records the answer instead of closing anything, so the screen stays alive and can be
        // examined after it has asked to be closed.
        screen->setCloser([this](bool rewritten) { m_answers.append(rewritten); });
        screen->setGeometry(m_window->rect());
        screen->show();
        screen->raise();
        EXPECT_TRUE(waitUntil([&] { return !screen->isLoading(); }));
        return screen;
    }

    // Starts the preview by calling it rather than through the button, and waits for it to finish.
    // If the answer is refused, the view is still the input and the failure message carries the
    // screen's error text.
    quillmere::RecipeEnhanceScreen* previewOf(const QString& id, const QString& answer)
    {
        quillmere::RecipeEnhanceScreen* screen = make(id);
        screen->pasteField()->setPlainText(answer);
        await(screen->preview());
        EXPECT_EQ(screen->view(), quillmere::RecipeEnhanceScreen::View::preview) << screen->errorText().toStdString();
        return screen;
    }

    // Reads past the screen and the DAO, with every column of the three tables, so two snapshots
    // are equal just when no stored value changed. Ordering by id makes them comparable whatever
    // order the rows were written in. For "soup" that is one recipe row, then three ingredients,
    // then two steps.
    QList<QVariantList> rowsOf(const QString& id)
    {
        std::unique_ptr<RawSqlite> raw = rawDatabase();
        QList<QVariantList> all = raw->rows(QStringLiteral("SELECT * FROM recipes WHERE id = '%1'").arg(id));
        all += raw->rows(QStringLiteral("SELECT * FROM ingredients WHERE recipe_id = '%1' ORDER BY id").arg(id));
        all += raw->rows(QStringLiteral("SELECT * FROM steps WHERE recipe_id = '%1' ORDER BY id").arg(id));
        return all;
    }

    // The file name ends in "light" whatever theme is applied, so the dark theme test calls
    // saveScreenshot itself. An empty return counts as a failed save.
    void shoot(QWidget* screen, const QString& view)
    {
        settle();
        EXPECT_FALSE(saveScreenshot(screen, QStringLiteral("recipe_enhance_%1_light").arg(view)).isEmpty());
    }

    // One entry for each call of the closer, in order. An empty list means that the screen never
    // asked to be closed, which differs from a list holding false. Each test starts with an empty
    // one, since gtest builds a new fixture object per test.
    QList<bool> m_answers;
};

TEST_F(RecipeEnhanceScreen, OpensOnTheInputViewWithItsTexts)
{
    quillmere::RecipeEnhanceScreen* screen = make(QStringLiteral("soup"));
    EXPECT_EQ(screen->view(), quillmere::RecipeEnhanceScreen::View::input);
    QStringList texts;
    // findChildren searches all levels and returns hidden labels as well, so this proves that the
    // texts exist, not that they can be seen.
    for (const QLabel* label : screen->findChildren<QLabel*>())
        texts << label->text();
    for (const char* expected : {"Enhance with AI", "Clean up this recipe with any AI", "Copy your recipe + the instructions",
             "Paste it into ChatGPT, Claude, or any AI", "The AI returns updated recipe JSON. Copy that JSON.",
             "Paste the AI's JSON back here"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(screen->copyButton()->text(), QStringLiteral("Copy recipe + prompt"));
    EXPECT_EQ(screen->previewButton()->text(), QStringLiteral("Preview changes"));
}

// An unknown id must end in a view of its own rather than in an empty input view. Leaving it
// reports false, as nothing was rewritten.
TEST_F(RecipeEnhanceScreen, AMissingRecipeSaysSoAndGoBackClosesWithoutAnAnswerOfTrue)
{
    quillmere::RecipeEnhanceScreen* screen = make(QStringLiteral("nowhere"));
    EXPECT_EQ(screen->view(), quillmere::RecipeEnhanceScreen::View::notFound);
    bool said = false;
    for (const QLabel* label : screen->findChildren<QLabel*>())
        said = said || label->text() == QStringLiteral("Couldn't load this recipe.");
    EXPECT_TRUE(said);
    shoot(screen, QStringLiteral("notfound"));
    screen->goBackButton()->click();
    // Comparing the whole list also checks that the closer ran exactly once.
    EXPECT_EQ(m_answers, QList<bool>{false});
}

// The expected text is built by the same service from rows read afresh, so the test covers which
// recipe, ingredients and steps the screen hands over, not the wording of the prompt.
TEST_F(RecipeEnhanceScreen, CopyPutsThePromptAndRecipeOnTheClipboard)
{
    quillmere::RecipeEnhanceScreen* screen = make(QStringLiteral("soup"));
    screen->copyButton()->click();
    const Recipe recipe = *await(dao().getRecipeById(QStringLiteral("soup")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
        AiImportService::buildEnhanceBlob(recipe, await(dao().getIngredientsForRecipe(QStringLiteral("soup"))),
            await(dao().getStepsForRecipe(QStringLiteral("soup")))));
    EXPECT_EQ(toastText(), QStringLiteral("Copied! Paste it into ChatGPT, Claude, or any AI."));
}

// One answer pasted over one stored recipe. The chips are compared as a whole list, so an extra
// chip or another order fails too.
struct SummaryCase {
    const char* name;
    const char* recipe;
    const char* file; // or the answer itself when it starts with "{"
    QStringList chips;
    bool warning;
};

// Inherits the seeded library and helpers from the screen fixture and adds just the parameter, so
// every case runs against fresh copies of "soup" and "nine".
class RecipeEnhanceScreenSummary : public RecipeEnhanceScreen, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(RecipeEnhanceScreenSummary, ChipsCountTheChangesOfTheAnswer)
{
    const SummaryCase& c = GetParam();
    const QString answer = c.file[0] == '{' ? QString::fromUtf8(c.file) : answerFile(c.file);
    quillmere::RecipeEnhanceScreen* screen = previewOf(QLatin1String(c.recipe), answer);
    EXPECT_EQ(screen->chipLabels(), c.chips);
    EXPECT_EQ(screen->showsCountWarning(), c.warning);
}

INSTANTIATE_TEST_SUITE_P(Answers, RecipeEnhanceScreenSummary,
    ::testing::Values(SummaryCase{"HeadingsAdded", "soup", "headings_added.json", {QStringLiteral("+4 sections")}, false},
        SummaryCase{"IngredientDropped", "nine", "ingredient_dropped.json", {QStringLiteral("Ingredients 9 → 8")}, true},
        SummaryCase{"HeaderNotesWithoutUnderscores", "soup", "header_notes.json",
            {QStringLiteral("+2 sections"), QStringLiteral("Steps 2 → 3")}, false},
        SummaryCase{"CourseAdded", "soup",
            R"({"title": "Tomato soup", "course": "Soup", "ingredients": [{"name": "a"}, {"name": "b"}, {"name": "c"}],
                "steps": [{"instruction": "x"}, {"instruction": "y"}]})",
            {QStringLiteral("Course added")}, false},
        SummaryCase{"CourseAlreadyThere", "nine",
            R"({"title": "Lemon cake", "course": "Cake", "ingredients": [{"name": "1"}, {"name": "2"}, {"name": "3"},
                {"name": "4"}, {"name": "5"}, {"name": "6"}, {"name": "7"}, {"name": "8"}, {"name": "9"}],
                "steps": [{"instruction": "x"}, {"instruction": "y"}]})",
            {QStringLiteral("Formatting refined")}, false}),
    ParamName());

// Each entry of stepNumbers stands for one row, and a heading has an empty one. The five rows are
// therefore heading, 1, heading, 1, 2, which agrees with the two sections and three steps in the
// summary case for the same file.
TEST_F(RecipeEnhanceScreen, StepsAreNumberedFromOneAgainAfterEveryHeading)
{
    quillmere::RecipeEnhanceScreen* screen = previewOf(QStringLiteral("soup"), answerFile("header_notes.json"));
    ASSERT_NE(screen->resultView(), nullptr);
    // "headers" is no heading: the last step is the second after "Then".
    EXPECT_EQ(screen->resultView()->stepNumbers(), (QStringList{"", "1", "", "1", "2"}));
    // Amount and unit are joined before the bar. The onion has no unit, so its amount must stand
    // alone without a trailing space.
    EXPECT_EQ(screen->resultView()->ingredientTexts(), (QStringList{"2 tbsp|olive oil", "1|onion", "800 g|tomatoes"}));
    shoot(screen, QStringLiteral("result"));
}

struct ErrorCase {
    const char* name;
    const char* file;
};

class RecipeEnhanceScreenErrors : public RecipeEnhanceScreen, public ::testing::WithParamInterface<ErrorCase> {};

// Goes through the real button, unlike previewOf, and so has to wait for previewEnded to learn
// that the parse is over.
TEST_P(RecipeEnhanceScreenErrors, ABadAnswerShowsTheParserWordsUntilTheNextKeystroke)
{
    quillmere::RecipeEnhanceScreen* screen = make(QStringLiteral("soup"));
    const QString answer = answerFile(GetParam().file);
    screen->pasteField()->setPlainText(answer);
    // The spy has to exist before the click, or a signal sent early would be missed and the wait
    // would run out.
    QSignalSpy ended(screen, &quillmere::RecipeEnhanceScreen::previewEnded);
    QTest::mouseClick(screen->previewButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }));
    EXPECT_EQ(screen->view(), quillmere::RecipeEnhanceScreen::View::input);
    // Asking the parser for the expected words keeps them out of this test; the literal wording is
    // checked in MissingTitleReadsAsTheImportChecksSayIt.
    const QString expected = AiImportService::parseSingleEnhancedRecipe(answer.trimmed()).error;
    // Without this guard an answer that parses well would compare empty with empty and pass.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(screen->errorText(), expected);
    // Both cases would save under the same name, so one of them is picked for the picture.
    if (QLatin1String(GetParam().name) == QLatin1String("InvalidJson"))
        shoot(screen, QStringLiteral("input"));
    screen->pasteField()->setFocus();
    // A real key press is used because the error must go away on an edit by the user. The space
    // also lands in the field, which is why the paste is checked below with contains and not with
    // equality.
    QTest::keyClick(screen->pasteField(), Qt::Key_Space);
    EXPECT_EQ(screen->errorText(), QString());
    // The paste itself is kept.
    EXPECT_TRUE(screen->pasteField()->toPlainText().contains(answer.trimmed()));
}

INSTANTIATE_TEST_SUITE_P(Answers, RecipeEnhanceScreenErrors,
    ::testing::Values(ErrorCase{"InvalidJson", "invalid_json.txt"}, ErrorCase{"MissingTitle", "missing_title.json"}),
    ParamName());

// Measures how long the event loop is held up between the click and the end of the preview. The
// blank instruction at the very end makes the answer fail, so the screen stays on the input view
// and building a result view is not part of the measurement.
TEST_F(RecipeEnhanceScreen, ALongAnswerIsReadWhileTheWindowKeepsDrawing)
{
    // 20,000 ingredient lines and a last step without its instruction.
    QStringList lines;
    // Both places marked %1 are filled by the one arg call. A line has about 90 characters with
    // its separator, so 20,000 of them make roughly 1.8 million, well above the size demanded
    // below.
    for (int i = 0; i < 20'000; ++i)
        lines << QStringLiteral(R"({"amount": "%1", "unit": "cup", "name": "ingredient %1", "notes": "finely chopped"})").arg(i);
    const QString answer = QStringLiteral(R"({"title": "Soup", "ingredients": [%1], "steps": [{"instruction": " "}]})")
                               .arg(lines.join(QStringLiteral(",\n")));
    ASSERT_GT(answer.size(), 1'500'000);
    quillmere::RecipeEnhanceScreen* screen = make(QStringLiteral("soup"));
    screen->pasteField()->setPlainText(answer);
    // The field lays out the pasted text as the paste lands, before the button is pressed.
    screen->repaint();
    settle();
    QSignalSpy ended(screen, &quillmere::RecipeEnhanceScreen::previewEnded);
    // Started after the repaint and settle, so that laying out the paste isn't charged to the
    // preview, and before the click, so that the work done in the click handler is.
    EventLoopGapMeter meter;
    QTest::mouseClick(screen->previewButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }));
    const double longestGapMs = meter.stop();
    EXPECT_EQ(screen->view(), quillmere::RecipeEnhanceScreen::View::input);
    EXPECT_EQ(screen->errorText(), AiImportService::parseSingleEnhancedRecipe(answer).error);
    EXPECT_FALSE(screen->errorText().isEmpty());
    // 50 ms is the limit for a single gap, not for the whole parse, which may take longer as long
    // as the loop keeps turning. kSlowdown scales the limit.
    EXPECT_LT(longestGapMs, 50.0 * test::kSlowdown) << "the UI thread stood still for " << longestGapMs << " ms";
}

// Holds the literal text, so a change of wording in the parser shows up here even though the
// parameterised test would follow it.
TEST_F(RecipeEnhanceScreen, MissingTitleReadsAsTheImportChecksSayIt)
{
    quillmere::RecipeEnhanceScreen* screen = make(QStringLiteral("soup"));
    screen->pasteField()->setPlainText(answerFile("missing_title.json"));
    await(screen->preview());
    EXPECT_EQ(screen->errorText(), QStringLiteral("Missing required field: \"title\""));
}

// Covers both an empty field and one holding just whitespace. The preview must still complete, or
// the await would not return.
TEST_F(RecipeEnhanceScreen, ABlankPasteDoesNothingAndShowsNoError)
{
    quillmere::RecipeEnhanceScreen* screen = make(QStringLiteral("soup"));
    for (const QString& blank : {QString(), QStringLiteral("  \n\t ")}) {
        screen->pasteField()->setPlainText(blank);
        await(screen->preview());
        EXPECT_EQ(screen->view(), quillmere::RecipeEnhanceScreen::View::input);
        EXPECT_EQ(screen->errorText(), QString());
    }
}

// Follows one paste through preview, compare, back, preview again and discard. Going back keeps
// the text and the chosen side of the switch, so the second preview opens directly in the
// comparison. Discard also returns to the input view but drops the parsed answer.
TEST_F(RecipeEnhanceScreen, ThePasteAndTheSwitchSurviveAReturnToTheInput)
{
    quillmere::RecipeEnhanceScreen* screen = previewOf(QStringLiteral("soup"), answerFile("headings_added.json"));
    EXPECT_EQ(screen->backButton()->toolTip(), QStringLiteral("Back to edit"));
    QTest::mouseClick(screen->compareButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->compare());
    EXPECT_EQ(screen->switchAnimation()->duration(), 150);
    // Has to be checked straight after the click, before the event loop gets the 150 ms that would
    // let the animation finish.
    EXPECT_EQ(screen->switchAnimation()->state(), QAbstractAnimation::Running);
    screen->backButton()->click();
    EXPECT_EQ(screen->view(), quillmere::RecipeEnhanceScreen::View::input);
    EXPECT_EQ(screen->pasteField()->toPlainText(), answerFile("headings_added.json"));
    await(screen->preview());
    EXPECT_TRUE(screen->compare());
    // isVisibleTo asks whether the view would show if the screen did, so the result doesn't depend
    // on the state of the window around it.
    EXPECT_TRUE(screen->compareView()->isVisibleTo(screen));
    EXPECT_FALSE(screen->resultView()->isVisibleTo(screen));
    screen->discardButton()->click();
    EXPECT_EQ(screen->view(), quillmere::RecipeEnhanceScreen::View::input);
    EXPECT_EQ(screen->enhanced(), std::nullopt);
}

// Splits accept into its start and its end: the work is begun, the busy state is examined, and
// then the rewrite is awaited.
TEST_F(RecipeEnhanceScreen, AcceptRewritesTheRecipeSaysSoAndAnswersTrue)
{
    quillmere::RecipeEnhanceScreen* screen = previewOf(QStringLiteral("soup"), answerFile("headings_added.json"));
    // Kept in a variable rather than awaited at once, because the busy state can be seen only
    // while the rewrite is pending.
    auto accepting = screen->accept();
    // Both buttons wait while the rewrite runs.
    EXPECT_FALSE(screen->acceptButton()->isEnabled());
    EXPECT_FALSE(screen->discardButton()->isEnabled());
    EXPECT_TRUE(screen->isSaving());
    await(std::move(accepting));
    EXPECT_EQ(m_answers, QList<bool>{true});
    EXPECT_EQ(toastText(), QStringLiteral("Recipe updated."));
    const QList<Ingredient> lines = await(dao().getIngredientsForRecipe(QStringLiteral("soup")));
    // Three ingredients and two headings. The ASSERT also guards the at(0) that follows.
    ASSERT_EQ(lines.size(), 5);
    // A heading is stored as an ingredient row marked by this value in its notes, and the answer
    // begins with one.
    EXPECT_EQ(lines.at(0).notes, std::optional<QString>(QStringLiteral("__header__")));
}

// Makes the database refuse the rewrite and checks that the user can try again: no closing answer,
// the preview still open, the accept button enabled again.
TEST_F(RecipeEnhanceScreen, AFailingRewriteKeepsThePreviewAndEveryRowAsItWas)
{
    quillmere::RecipeEnhanceScreen* screen = previewOf(QStringLiteral("soup"), answerFile("headings_added.json"));
    const QList<QVariantList> before = rowsOf(QStringLiteral("soup"));
    // A trigger belongs to the schema in the database file, so it also applies to the connection
    // that the screen writes through. RAISE(ABORT) fails the statement that updates the recipe
    // row. Comparing the ingredient and step rows as well shows that no part of the rewrite stayed
    // behind.
    rawDatabase()->exec(QStringLiteral("CREATE TRIGGER no_rewrite BEFORE UPDATE ON recipes "
                                       "BEGIN SELECT RAISE(ABORT, 'the disk said no'); END"));
    await(screen->accept());
    EXPECT_TRUE(m_answers.isEmpty());
    EXPECT_EQ(toastText(), QStringLiteral("Couldn't update the recipe: This change was refused, so nothing was saved."))
        << "the trigger's own words stay in the log";
    EXPECT_EQ(screen->view(), quillmere::RecipeEnhanceScreen::View::preview);
    EXPECT_TRUE(screen->acceptButton()->isEnabled());
    EXPECT_EQ(rowsOf(QStringLiteral("soup")), before);
}

// Takes the views one after another in the same window and deletes each screen before the next, so
// none is left lying over another.
TEST_F(RecipeEnhanceScreen, TheScreensOfEveryViewInTheDarkTheme)
{
    apply(AppColorTheme::quillmere, ThemeMode::dark);
    settle();
    // Built by hand because make waits until loading is over, and the loading view can be seen
    // only before that.
    auto* loading = new quillmere::RecipeEnhanceScreen(m_context->database().database(), QStringLiteral("soup"), m_window.get());
    loading->setGeometry(m_window->rect());
    loading->show();
    EXPECT_EQ(loading->view(), quillmere::RecipeEnhanceScreen::View::loading);
    EXPECT_FALSE(saveScreenshot(loading, QStringLiteral("recipe_enhance_loading_dark")).isEmpty());
    waitUntil([&] { return !loading->isLoading(); });
    EXPECT_FALSE(saveScreenshot(loading, QStringLiteral("recipe_enhance_input_dark")).isEmpty());
    delete loading;
    quillmere::RecipeEnhanceScreen* missing = make(QStringLiteral("nowhere"));
    EXPECT_FALSE(saveScreenshot(missing, QStringLiteral("recipe_enhance_notfound_dark")).isEmpty());
    delete missing;
    quillmere::RecipeEnhanceScreen* screen = previewOf(QStringLiteral("soup"), answerFile("header_notes.json"));
    settle();
    EXPECT_FALSE(saveScreenshot(screen, QStringLiteral("recipe_enhance_result_dark")).isEmpty());
    screen->setCompare(true);
    // Longer than the 150 ms of the switch animation, so the picture shows the finished state.
    QTest::qWait(200);
    EXPECT_FALSE(saveScreenshot(screen, QStringLiteral("recipe_enhance_compare_dark")).isEmpty());
}

TEST_F(RecipeEnhanceScreen, TheLoadingViewInTheLightTheme)
{
    auto* loading = new quillmere::RecipeEnhanceScreen(m_context->database().database(), QStringLiteral("soup"), m_window.get());
    loading->setGeometry(m_window->rect());
    loading->show();
    EXPECT_EQ(loading->view(), quillmere::RecipeEnhanceScreen::View::loading);
    EXPECT_FALSE(saveScreenshot(loading, QStringLiteral("recipe_enhance_loading_light")).isEmpty());
    // Lets the load finish before the fixture is torn down, although nothing is checked after it.
    waitUntil([&] { return !loading->isLoading(); });
}

using RecipeCompareView = RecipeEnhanceScreen;

// Turns the rows into plain numbers in display order, so that a whole diff can be compared in one
// expectation. A row without the property would read as 0.
QList<int> kindsOf(const EnhanceCompareView* view)
{
    QList<int> kinds;
    for (const QWidget* row : view->rows())
        kinds << row->property("diffKind").toInt();
    return kinds;
}

// The suite name is an alias of the screen fixture, so the same seeded recipes are used under a
// second name.
TEST_F(RecipeCompareView, RowsKeepAddAndRemoveWholeLinesUnderALegend)
{
    quillmere::RecipeEnhanceScreen* screen = previewOf(QStringLiteral("nine"), answerFile("ingredient_dropped.json"));
    screen->setCompare(true);
    const EnhanceCompareView* view = screen->compareView();
    ASSERT_NE(view, nullptr);
    const int same = int(DiffKind::same);
    const int remove = int(DiffKind::remove);
    // Nine ingredient lines, "1 cup salt" removed; the two steps kept.
    EXPECT_EQ(kindsOf(view), (QList<int>{same, same, same, same, same, same, same, same, remove, same, same}));
    QStringList labels;
    for (const QLabel* label : view->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Added")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Removed")));
    EXPECT_TRUE(labels.contains(QStringLiteral("1 cup salt")));
    QTest::qWait(200);
    shoot(screen, QStringLiteral("compare"));
}

// The theme is applied before each screen is made, and the screen is deleted at the end of the
// pass, so each pass reads the fills of one theme.
TEST_F(RecipeCompareView, AddedAndRemovedRowsAreTintedByTheTheme)
{
    const QString answer = answerFile("headings_added.json");
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        apply(AppColorTheme::quillmere, dark ? ThemeMode::dark : ThemeMode::light);
        settle();
        // The changed step shows as the old line removed, then the new one added.
        quillmere::RecipeEnhanceScreen* screen = previewOf(QStringLiteral("soup"), answer);
        screen->setCompare(true);
        // No alpha can be -1, so a diff without an added or a removed row fails the checks below
        // instead of passing unnoticed.
        double added = -1;
        double removed = -1;
        for (const QWidget* row : screen->compareView()->rows()) {
            const QColor fill = row->property("diffFill").value<QColor>();
            if (row->property("diffKind").toInt() == int(DiffKind::add))
                added = fill.alphaF();
            if (row->property("diffKind").toInt() == int(DiffKind::remove))
                removed = fill.alphaF();
        }
        // One step of an 8-bit alpha is 1/255, about 0.004. The tolerance of 0.01 allows for that
        // rounding and still tells 0.12 from 0.10.
        EXPECT_NEAR(added, dark ? 0.20 : 0.12, 0.01);
        EXPECT_NEAR(removed, dark ? 0.18 : 0.10, 0.01);
        delete screen;
    }
}

// The limit concerns the comparison alone. The rows give way to a message, while the result view
// and the rewrite still handle the whole answer.
TEST_F(RecipeCompareView, AnAnswerPastTheCapSaysItIsTooLongWhileResultAndAcceptWork)
{
    addRecipe(QStringLiteral("big"), QStringLiteral("Big batch"));
    std::vector<Line> lines(400, Line{"1", "g", "salt"});
    addLines(QStringLiteral("big"), lines);
    const QString answer = answerFile("long_answer.json");
    // Makes sure that the data file is still long enough for the case, since a shortened one could
    // be compared normally.
    EXPECT_GE(answer.count(QLatin1Char('\n')), 2990);
    quillmere::RecipeEnhanceScreen* screen = previewOf(QStringLiteral("big"), answer);
    screen->setCompare(true);
    ASSERT_NE(screen->compareView()->tooLongLabel(), nullptr);
    EXPECT_EQ(screen->compareView()->tooLongLabel()->text(), QStringLiteral("This answer is too long to compare line by line."));
    EXPECT_TRUE(screen->compareView()->rows().isEmpty());
    QTest::qWait(200);
    shoot(screen, QStringLiteral("compare_too_long"));
    screen->setCompare(false);
    EXPECT_EQ(screen->resultView()->titleLabel()->text(), QStringLiteral("Big batch"));
    await(screen->accept());
    EXPECT_EQ(m_answers, QList<bool>{true});
    // All 400 old lines are replaced rather than added to, which would have given 3,390.
    EXPECT_EQ(await(dao().getIngredientsForRecipe(QStringLiteral("big"))).size(), 2990);
}

// The loop turns the comparison on at i = 0, 2 and 4 and off at 1 and 3, with a repaint each time,
// and one diff must serve all of it. Going back keeps the paste, so the second preview parses the
// same text again and brings the count to 2.
TEST_F(RecipeCompareView, TheDiffIsMadeOncePerParseNotOnEveryShow)
{
    quillmere::RecipeEnhanceScreen* screen = previewOf(QStringLiteral("soup"), answerFile("headings_added.json"));
    for (int i = 0; i < 5; ++i) {
        screen->setCompare(i % 2 == 0);
        screen->repaint();
    }
    EXPECT_EQ(screen->diffsMade(), 1);
    screen->backToInput();
    await(screen->preview());
    EXPECT_EQ(screen->diffsMade(), 2);
}

} // namespace recipe_enhance_screen_test
