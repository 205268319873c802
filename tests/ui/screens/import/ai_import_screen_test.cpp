// The assistant import screen over a real library file: the answer field and its buttons, the
// clipboard and the file dialog, every check message, the preview sheet with its cards in both
// forms, the import with its toasts, a failing import and its retry, and screenshots.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

#include "ai_import_fixture.h"
#include "database/schema_rows.h"
#include "l10n/localization_scope.h"
#include "services/import/assistant/assistant_prompts.h"
#include "support/event_loop_gap_meter.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "support/slowdown.h"
#include "ui/screens/import/ai_prompt_card.h"
#include "ui/screens/import/ai_recipe_preview_card.h"
#include "ui/screens/import/ai_recipe_preview_sheet.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sheet_chrome.h"

using namespace quillmere;
using namespace quillmere::test;

namespace ai_import_screen_test {

// One recipe in the form an assistant answers with. The title goes in without escaping, so it must
// not contain quotes or backslashes; a count of 0 gives an empty array.
QString recipeJson(const QString& title, int ingredients = 1, int steps = 1)
{
    QStringList lines;
    // One arg call fills both %1 marks, so amount and name share the number: the third entry is 3
    // cups of "item 3".
    for (int i = 0; i < ingredients; ++i)
        lines << QStringLiteral(R"({"amount": "%1", "unit": "cup", "name": "item %1"})").arg(i + 1);
    QStringList method;
    for (int i = 0; i < steps; ++i)
        method << QStringLiteral(R"({"instruction": "Step %1."})").arg(i + 1);
    // The three-argument form of arg replaces all marks in one pass, so a percent sign and digit
    // inside the title or the lists is not taken for a mark.
    return QStringLiteral(R"({"title": "%1", "ingredients": [%2], "steps": [%3]})")
        .arg(title, lines.join(QStringLiteral(", ")), method.join(QStringLiteral(", ")));
}

// Pancakes stands before Waffles on purpose: the failing import below refuses only the second one,
// when the first has already been written.
QString twoRecipes()
{
    return QStringLiteral("[%1, %2]").arg(recipeJson(QStringLiteral("Pancakes")), recipeJson(QStringLiteral("Waffles")));
}

// Opens the library file through a connection of its own, so it sees what has been committed and
// not what the app still holds in a transaction. The query must give a single number.
qint64 count(AiImportHarness& h, const QString& sql)
{
    return RawSqlite(h.context->databasePath()).scalar(sql).toLongLong();
}

// Presses the main button and waits until the answer has been read.
void pressPreview(AiImportScreen* s)
{
    // The spy is set up before the press, so the signal is caught even if the check ends at once.
    QSignalSpy ended(s, &AiImportScreen::checkEnded);
    QTest::mouseClick(s->previewButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return ended.count() == 1; }));
}

// The main button's road without the button, as Enter on the page takes it.
void check(AiImportScreen* s)
{
    // Needed where a press would prove nothing or is not the point: validateAndPreview can be
    // called whatever state the button is in.
    QSignalSpy ended(s, &AiImportScreen::checkEnded);
    s->validateAndPreview();
    EXPECT_TRUE(waitUntil([&] { return ended.count() == 1; }));
}

// Types the answer, presses the main button and waits for the sheet.
AiRecipePreviewSheet* preview(AiImportHarness& h, const QString& answer)
{
    // Needs a screen opened with h.open(). The text is set before the press because the button is
    // disabled while the field is blank.
    h.screen->answerField()->setPlainText(answer);
    pressPreview(h.screen);
    settle();
    // Null when the answer was refused, since no sheet opens then; callers that go on to use the
    // sheet assert on this first.
    return h.screen->previewSheet();
}

// Returns right after the press, while the import may still be running. A caller that waits for
// importEnded must set up its spy before this call, and the sheet must be open.
void clickImport(AiImportHarness& h)
{
    QTest::mouseClick(h.screen->previewSheet()->importButton(), Qt::LeftButton);
}

TEST(AiImportScreen, AnEmptyOrBlankAnswerDisablesTheMainButtonAndHidesTheClearButton)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    EXPECT_TRUE(s->answerText().isEmpty());
    EXPECT_FALSE(s->previewButton()->isEnabled());
    EXPECT_TRUE(s->clearButton()->isHidden());
    EXPECT_TRUE(s->errorBox()->isHidden());
    EXPECT_EQ(s->loadFileButton()->text(), u"Load file");
    EXPECT_EQ(s->previewButton()->text(), u"Preview && Import") << "the ampersand shows rather than marking a key";
    EXPECT_EQ(s->answerField()->placeholderText(),
        u"{\n  \"title\": \"...\",\n  \"ingredients\": [...],\n  \"steps\": [...]\n}");
    // The last entry is a no-break space followed by U+FEFF, an invisible character that often
    // comes along with copied text. Both have to count as blank, like ordinary spaces and line
    // ends.
    for (const char* blank : {" ", "\n\n\t ", "\u00a0\ufeff"}) {
        SCOPED_TRACE(blank);
        s->answerField()->setPlainText(QString::fromUtf8(blank));
        EXPECT_FALSE(s->previewButton()->isEnabled());
        EXPECT_TRUE(s->clearButton()->isHidden());
    }
    // Pressed anyway (Enter on the page), the check says what is missing and opens nothing.
    s->validateAndPreview();
    // Read without waiting for checkEnded: a blank answer is refused inside the call itself, so
    // the message is there when it returns.
    EXPECT_EQ(s->errorText(), u"Paste or load the AI response first.");
    EXPECT_EQ(s->sheet(), nullptr);
}

TEST(AiImportScreen, EveryEditRedrawsTheClearAndMainButtons)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    s->answerField()->setFocus();
    // Two spaces and a brace, typed key by key. One Backspace takes the brace away again and
    // leaves a field that is not empty but still blank, which is the case the buttons must tell
    // apart.
    QTest::keyClicks(s->answerField(), QStringLiteral("  {"));
    EXPECT_TRUE(s->previewButton()->isEnabled());
    EXPECT_TRUE(s->clearButton()->isVisible());
    QTest::keyClick(s->answerField(), Qt::Key_Backspace);
    EXPECT_FALSE(s->previewButton()->isEnabled()) << "two blanks are no answer";
    EXPECT_TRUE(s->clearButton()->isHidden());
}

TEST(AiImportScreen, TheFieldGrowsFromFourToEightLines)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    const int empty = s->answerField()->height();
    s->answerField()->setPlainText(QStringLiteral("{"));
    const int one = s->answerField()->height();
    EXPECT_LT(one, empty) << "the empty field shows the five-line hint whole";
    s->answerField()->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
    const int eight = s->answerField()->height();
    s->answerField()->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"));
    EXPECT_EQ(s->answerField()->height(), eight) << "beyond eight lines it scrolls";
    // A single line already gets the minimum of four lines, and the field stops growing at eight,
    // so the two heights differ by 8 - 4 = 4 line spacings. The empty field is taller than the
    // minimum because its hint has five lines.
    EXPECT_EQ(eight - one, 4 * s->answerField()->fontMetrics().lineSpacing());
}

TEST(AiImportScreen, TheClearButtonEmptiesTheAnswerTheFileNameAndTheError)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    // The reply has to be set before the click, as the file plugin answers with whatever pickReply
    // holds when it is asked.
    h.choose(aiAnswerFile("one_recipe.json"));
    QSignalSpy loaded(s, &AiImportScreen::fileLoadEnded);
    QTest::mouseClick(s->loadFileButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
    // An object cut off in the middle, so the check fails. Now all three things that the clear
    // button has to remove are present: a text, a file name and an error.
    s->answerField()->setPlainText(QStringLiteral("{\"title\": "));
    pressPreview(s);
    ASSERT_TRUE(s->errorText().has_value());
    ASSERT_TRUE(s->loadedFileName().has_value()) << "editing keeps the file's name";
    QTest::mouseClick(s->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(s->answerText().isEmpty());
    EXPECT_FALSE(s->loadedFileName().has_value());
    EXPECT_EQ(s->loadFileButton()->text(), u"Load file");
    EXPECT_FALSE(s->errorText().has_value());
    EXPECT_TRUE(s->errorBox()->isHidden());
}

TEST(AiImportScreen, PasteReplacesTheAnswerAndClearsTheErrorAndTheFileName)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    h.choose(aiAnswerFile("one_recipe.json"));
    QSignalSpy loaded(s, &AiImportScreen::fileLoadEnded);
    s->pickJsonFile();
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
    // Gives the paste an error to clear, on top of the file name left by the load.
    s->answerField()->setPlainText(QStringLiteral("not json"));
    check(s);
    ASSERT_TRUE(s->errorText().has_value());

    QGuiApplication::clipboard()->setText(twoRecipes());
    QTest::mouseClick(s->pasteButton(), Qt::LeftButton);
    EXPECT_EQ(s->answerText(), twoRecipes());
    EXPECT_FALSE(s->errorText().has_value());
    EXPECT_FALSE(s->loadedFileName().has_value());
    EXPECT_EQ(s->loadFileButton()->text(), u"Load file");
    EXPECT_TRUE(s->previewButton()->isEnabled());
}

TEST(AiImportScreen, PasteWithoutTextOnTheClipboardChangesNothing)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    s->answerField()->setPlainText(QStringLiteral("kept answer"));
    // The clipboard takes ownership of the object in setMimeData, so it is not deleted here. It
    // holds image data only and offers no text.
    auto* picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    QGuiApplication::clipboard()->setMimeData(picture);
    s->pasteFromClipboard();
    EXPECT_EQ(s->answerText(), u"kept answer");
}

// The test body reads only file. The name is for ParamName(), which labels the cases, and gtest
// accepts nothing but letters, digits and underscores in such labels.
struct FileCase {
    const char* name;
    const char* file;
};

// Carries the parameter and nothing else; the test builds its own harness, so the cases share no
// window or database.
class AiImportFileLoad : public ::testing::TestWithParam<FileCase> {};

TEST_P(AiImportFileLoad, LoadsTheWholeFileAndShowsItsName)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    // Leaves an old text and an error message behind, so the checks at the end show that a load
    // replaces the one and clears the other.
    s->answerField()->setPlainText(QStringLiteral("older answer"));
    check(s);
    ASSERT_TRUE(s->errorText().has_value());
    h.choose(aiAnswerFile(GetParam().file));
    QSignalSpy loaded(s, &AiImportScreen::fileLoadEnded);
    QTest::mouseClick(s->loadFileButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
    // These are the arguments the plugin really received, recorded by the harness: they show that
    // the dialog is limited to the two file types and to a single file.
    EXPECT_EQ(h.pickArguments.value(QStringLiteral("extensions")).toStringList(), (QStringList{"json", "txt"}));
    EXPECT_FALSE(h.pickArguments.value(QStringLiteral("allowMultiple")).toBool());
    // The expected text is read from disk separately and compared in full, so a load that dropped
    // the end of a file would fail.
    EXPECT_EQ(s->answerText(), aiAnswerText(GetParam().file));
    EXPECT_EQ(s->loadedFileName(), QString::fromLatin1(GetParam().file));
    EXPECT_EQ(s->loadFileButton()->text(), QString::fromLatin1(GetParam().file));
    EXPECT_FALSE(s->errorText().has_value());
    EXPECT_TRUE(s->previewButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(AiImportScreen, AiImportFileLoad,
    ::testing::Values(FileCase{"Json", "one_recipe.json"}, FileCase{"Txt", "twelve_recipes.txt"}), ParamName());

TEST(AiImportScreen, ACancelledPickChangesNothing)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    s->answerField()->setPlainText(QStringLiteral("kept answer"));
    QSignalSpy loaded(s, &AiImportScreen::fileLoadEnded);
    // No file was chosen, so the harness replies with an empty list, which is how a cancelled
    // dialog looks to the screen.
    s->pickJsonFile();
    // The signal comes after a cancelled pick as well. Without it there would be no moment at
    // which "nothing changed" could be checked.
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
    // Proves that the dialog was asked at all; otherwise the checks below would also pass if
    // pickJsonFile did nothing.
    EXPECT_EQ(h.picks, 1);
    EXPECT_EQ(s->answerText(), u"kept answer");
    EXPECT_FALSE(s->errorText().has_value());
    EXPECT_FALSE(s->loadedFileName().has_value());
}

TEST(AiImportScreen, AFileThatCannotBeReadSaysWhyAndKeepsTheAnswer)
{
    // arrange prepares the second pick, the one that fails. A null error means that only the
    // common "Failed to read file: " start is checked and not the reason after it.
    struct Case {
        const char* name;
        std::function<void(AiImportHarness&)> arrange;
        const char* error;
    };
    const Case cases[] = {
        {"missing file", [](AiImportHarness& h) { h.choose(h.dir.filePath(QStringLiteral("gone.json"))); },
            "Failed to read file: No such file or directory"},
        {"not UTF-8", [](AiImportHarness& h) { h.choose(aiAnswerFile("utf16_answer.json")); },
            "Failed to read file: The file is not UTF-8 text"},
        {"a folder", [](AiImportHarness& h) { h.choose(h.dir.path()); },
            nullptr},
        {"the dialog fails", [](AiImportHarness& h) { h.pickReply = ChannelReply::error(QStringLiteral("io"), QStringLiteral("Portal went away")); },
            "Failed to read file: Portal went away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case, so the reply set by one arrange does not reach the next.
        AiImportHarness h;
        AiImportScreen* s = h.open();
        // A good load and an edit come first, so the failing pick has something to lose: a text
        // that differs from the file, and a file name.
        h.choose(aiAnswerFile("one_recipe.json"));
        QSignalSpy loaded(s, &AiImportScreen::fileLoadEnded);
        s->pickJsonFile();
        ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
        s->answerField()->appendPlainText(QStringLiteral("// my edit"));
        const QString before = s->answerText();
        c.arrange(h);
        s->pickJsonFile();
        // Two, because the same spy already counted the good load.
        ASSERT_TRUE(waitUntil([&] { return loaded.count() == 2; }));
        ASSERT_TRUE(s->errorText().has_value());
        if (c.error)
            EXPECT_EQ(*s->errorText(), QString::fromUtf8(c.error));
        EXPECT_TRUE(s->errorText()->startsWith(u"Failed to read file: "));
        EXPECT_EQ(s->errorLabel()->text(), *s->errorText());
        EXPECT_TRUE(s->errorBox()->isVisible());
        EXPECT_EQ(s->answerText(), before) << "nothing the user had is lost";
        EXPECT_EQ(s->loadedFileName(), u"one_recipe.json");
    }
}

TEST(AiImportScreen, AFileThatCannotBeReadSaysSoInTheWindowsLanguage)
{
    AiImportHarness h;
    // The window owns the scope as its parent. The screen is opened afterwards inside that window
    // and must take its language from there.
    auto* scope = new LocalizationScope(h.window.get());
    ASSERT_TRUE(scope->setLocale(AppLocale::fromName(QStringLiteral("de"))));
    AiImportScreen* s = h.open();
    h.choose(h.dir.filePath(QStringLiteral("gone.json")));
    QSignalSpy loaded(s, &AiImportScreen::fileLoadEnded);
    s->pickJsonFile();
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
    ASSERT_TRUE(s->errorText().has_value());
    // Only the translated start is compared; the reason after it is left open and printed if the
    // check fails.
    EXPECT_TRUE(s->errorText()->startsWith(QStringLiteral("Datei konnte nicht gelesen werden: "))) << s->errorText()->toStdString();
}

TEST(AiImportScreen, WithoutAFileDialogTheLoadSaysSo)
{
    AiImportHarness h;
    // Built by hand because open() would pass the harness's plugins. A null registry stands for a
    // desktop without a file dialog.
    auto* screen = new AiImportScreen(h.database(), h.selectedCookbook(), h.router, FilePickerClient(nullptr), h.window.get());
    // Hands the screen to the harness, whose destructor deletes it while the window and the
    // database are still there.
    h.screen = screen;
    QSignalSpy loaded(screen, &AiImportScreen::fileLoadEnded);
    screen->pickJsonFile();
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
    EXPECT_EQ(screen->errorText(), u"Failed to read file: This desktop offers no file dialog.");
}

TEST(AiImportScreen, EveryCheckMessageReachesTheErrorBoxAsItStands)
{
    struct Case {
        const char* name;
        QString answer;
        const char* message; // the start of it where the JSON parser's words follow
    };
    // The cases go from the outside in: text that is not JSON, then the recipe's required fields,
    // then single entries. Numbers in the messages count from 1, so the faulty second ingredient
    // is reported as "Ingredient #2".
    const Case cases[] = {
        {"no JSON at all", QStringLiteral("Sorry, I cannot help with that."), "Invalid JSON: "},
        {"cut off", QStringLiteral(R"({"title": "Soup", "ingredients": [)"), "Invalid JSON: "},
        {"no recipe in it", QStringLiteral("[1, 2, 3]"), "No recipes found — need at least one recipe."},
        {"no title", QStringLiteral(R"({"ingredients": [{"name": "x"}], "steps": [{"instruction": "y"}]})"),
            "Recipe #1: Missing required field: \"title\""},
        {"no ingredients", QStringLiteral(R"({"title": "A", "steps": [{"instruction": "y"}]})"),
            "Recipe #1: Missing required field: \"ingredients\" (must be an array)"},
        {"empty ingredients", QStringLiteral(R"({"title": "A", "ingredients": [], "steps": [{"instruction": "y"}]})"),
            "Recipe #1: \"ingredients\" array is empty — need at least one ingredient."},
        {"ingredient not an object", QStringLiteral(R"({"title": "A", "ingredients": ["salt"], "steps": [{"instruction": "y"}]})"),
            "Recipe #1: Ingredient #1 is not a valid object."},
        {"ingredient without a name", QStringLiteral(R"({"title": "A", "ingredients": [{"name": "x"}, {"amount": "1"}], "steps": [{"instruction": "y"}]})"),
            "Recipe #1: Ingredient #2 is missing a \"name\" field."},
        {"no steps", QStringLiteral(R"({"title": "A", "ingredients": [{"name": "x"}]})"),
            "Recipe #1: Missing required field: \"steps\" (must be an array)"},
        {"empty steps", QStringLiteral(R"({"title": "A", "ingredients": [{"name": "x"}], "steps": []})"),
            "Recipe #1: \"steps\" array is empty — need at least one step."},
        {"step not an object", QStringLiteral(R"({"title": "A", "ingredients": [{"name": "x"}], "steps": [3]})"),
            "Recipe #1: Step #1 is not a valid object."},
        {"step without an instruction", QStringLiteral(R"({"title": "A", "ingredients": [{"name": "x"}], "steps": [{"instruction": " "}]})"),
            "Recipe #1: Step #1 is missing an \"instruction\" field."},
        {"the second recipe is wrong", QStringLiteral("[%1, {\"title\": \"B\"}]").arg(recipeJson(QStringLiteral("A"))),
            "Recipe #2: Missing required field: \"ingredients\" (must be an array)"},
        {"a value of the wrong kind", QStringLiteral(R"({"title": 7, "ingredients": [{"name": "x"}], "steps": [{"instruction": "y"}]})"),
            "Error parsing recipe: "},
    };
    // One screen serves all cases, so each check also has to replace the message left by the case
    // before it.
    AiImportHarness h;
    AiImportScreen* s = h.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Blanks are put around the answer, while the expected message below comes from the bare
        // one. The two must agree, so surrounding blanks may not change the outcome.
        s->answerField()->setPlainText(QStringLiteral("  ") + c.answer + QStringLiteral("\n"));
        pressPreview(s);
        ASSERT_TRUE(s->errorText().has_value());
        // validate gives no value for a good answer. The empty string used then differs from any
        // message on the screen, so a disagreement between the two shows up as a failure.
        EXPECT_EQ(*s->errorText(), AiImportService::validate(c.answer).value_or(QString())) << "word for word";
        // The comparison above only shows that screen and service agree. This one ties the wording
        // to a literal, so a change in the service's messages is noticed too.
        EXPECT_TRUE(s->errorText()->startsWith(QString::fromUtf8(c.message))) << s->errorText()->toStdString();
        EXPECT_EQ(s->errorLabel()->text(), *s->errorText());
        EXPECT_TRUE(s->errorBox()->isVisible());
        EXPECT_EQ(s->sheet(), nullptr);
        EXPECT_EQ(s->answerText(), QStringLiteral("  ") + c.answer + QStringLiteral("\n")) << "the answer stays";
    }
    // A good answer clears the box as the sheet opens.
    s->answerField()->setPlainText(recipeJson(QStringLiteral("Fine")));
    pressPreview(s);
    EXPECT_FALSE(s->errorText().has_value());
    EXPECT_TRUE(s->errorBox()->isHidden());
    EXPECT_NE(s->sheet(), nullptr);
}

TEST(AiImportScreen, ALongAnswerIsCheckedWhileTheWindowKeepsDrawing)
{
    // 2,000 good recipes and a last one without steps: read whole before the error shows.
    QStringList recipes;
    // With 15 ingredients and 10 steps a recipe comes to roughly 1,100 characters, so 2,000 of
    // them are well above the 1.5 million asserted below.
    for (int r = 0; r < 2'000; ++r)
        recipes << recipeJson(QStringLiteral("Batch Soup %1").arg(r), 15, 10);
    recipes << QStringLiteral(R"({"title": "Last", "ingredients": [{"name": "x"}], "steps": []})");
    const QString answer = u'[' + recipes.join(QStringLiteral(",\n")) + u']';
    ASSERT_GT(answer.size(), 1'500'000);
    AiImportHarness h;
    AiImportScreen* s = h.open();
    s->answerField()->setPlainText(answer);
    // The field lays out the pasted text as the paste lands, before the button is pressed.
    s->repaint();
    settle();
    EventLoopGapMeter meter;
    pressPreview(s);
    // Stopped straight after the check, so the time spent in the assertions is not measured as a
    // gap.
    const double longestGapMs = meter.stop();
    ASSERT_TRUE(s->errorText().has_value());
    EXPECT_TRUE(s->errorText()->startsWith(QStringLiteral("Recipe #2001: "))) << s->errorText()->toStdString();
    EXPECT_EQ(s->sheet(), nullptr);
    // The limit is 50 ms between turns of the event loop, scaled by kSlowdown. A check that ran in
    // one piece on the UI thread would show up here as a single long gap.
    EXPECT_LT(longestGapMs, 50.0 * test::kSlowdown) << "the UI thread stood still for " << longestGapMs << " ms";
}

TEST(AiImportScreen, PreviewOfOneRecipe)
{
    AiImportHarness h;
    h.open();
    AiRecipePreviewSheet* sheet = preview(h, aiAnswerText("one_recipe.json"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->header()->text(), u"1 Recipe Found");
    // With one recipe the button names the cookbook instead of a count; from two on it gives the
    // number.
    EXPECT_EQ(sheet->importButton()->text(), u"Import to Cookbook");
    EXPECT_TRUE(sheet->importButton()->isEnabled());
    ASSERT_EQ(sheet->count(), 1);
    AiRecipePreviewCard* card = sheet->card(0);
    EXPECT_EQ(card->title(), u"Weeknight Chicken Tikka");
    // Nine entries, one a header: eight items. Three steps, one a header: all three count.
    EXPECT_EQ(card->metaTexts(), (QStringList{"8 ingredients", "3 steps", "Main Dish", "Chicken/Steak/Meat"}));
    EXPECT_FALSE(card->isExpanded());
    // The lines exist only while the card is open, so a closed one reports an empty list.
    EXPECT_TRUE(card->expandedLines().isEmpty());
}

TEST(AiImportScreen, PreviewOfTwelveRecipesInAnswerOrder)
{
    AiImportHarness h;
    h.open();
    AiRecipePreviewSheet* sheet = preview(h, aiAnswerText("twelve_recipes.txt"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->header()->text(), u"12 Recipes Found");
    EXPECT_EQ(sheet->importButton()->text(), u"Import 12 Recipes");
    ASSERT_EQ(sheet->count(), 12);
    EXPECT_EQ(sheet->card(0)->title(), u"Tomato Soup");
    EXPECT_EQ(sheet->card(11)->title(), u"Minestrone");
    // Title and order come from the answer itself. The first recipe names a course and gets a
    // third chip; the second names none, and no empty chip is shown in its place.
    EXPECT_EQ(sheet->card(0)->metaTexts(), (QStringList{"2 ingredients", "1 step", "Side Dish"}));
    EXPECT_EQ(sheet->card(1)->metaTexts(), (QStringList{"3 ingredients", "2 steps"}));
    // The wording is checked directly for counts that this answer does not have. With 0 the button
    // text is the same as for a single recipe.
    EXPECT_EQ(AiRecipePreviewSheet::headerText(2), u"2 Recipes Found");
    EXPECT_EQ(AiRecipePreviewSheet::buttonText(2), u"Import 2 Recipes");
    EXPECT_EQ(AiRecipePreviewSheet::buttonText(0), u"Import to Cookbook");
}

TEST(AiImportScreen, ACardExpandsOnATapOfItsHeadAndShowsTheFirstEntries)
{
    AiImportHarness h;
    h.open();
    AiRecipePreviewSheet* sheet = preview(h, aiAnswerText("one_recipe.json"));
    ASSERT_NE(sheet, nullptr);
    AiRecipePreviewCard* card = sheet->card(0);
    QTest::mouseClick(card->head(), Qt::LeftButton);
    // The state turns over with the click, before the animation has run, so no wait is needed
    // here.
    ASSERT_TRUE(card->isExpanded());
    EXPECT_TRUE(card->chevronTurned());
    EXPECT_EQ(card->expandAnimation()->duration(), 200);
    EXPECT_EQ(card->detailChipTexts(), (QStringList{"4 servings", "15m prep", "30m cook"}));
    // Nine ingredient entries are cut after eight: the header "Marinade" and seven items, which
    // leaves "+1 more". The 8 in the heading counts items without the header. Steps are treated
    // differently: their header "Marinate" is counted and takes number 1.
    EXPECT_EQ(card->expandedLines(),
        (QStringList{"A quick tikka with a yoghurt marinade and a tomato cream sauce.", "Ingredients (8)", "Marinade",
            "• 1 cup plain yoghurt", "• 2 tsp garam masala", "• 1 tbsp lemon juice", "• 3 garlic cloves",
            "• 1.5 lb chicken thighs", "• 1 can crushed tomatoes", "• 1/2 cup heavy cream", "+1 more", "Steps (3)",
            "1. Marinate",
            "2. Stir the yoghurt, garam masala, lemon juice and garlic together, add the chicken and leave for 10 minutes.",
            "3. Brown the chicken in a hot pan, add the tomatoes and cream and simmer until thick."}));
    ASSERT_TRUE(waitUntil([&] { return card->expandAnimation()->state() == QAbstractAnimation::Stopped; }));
    settle();
    EXPECT_GT(card->expandedContent()->height(), 100);
    QTest::mouseClick(card->head(), Qt::LeftButton);
    EXPECT_FALSE(card->isExpanded());
    EXPECT_FALSE(card->chevronTurned());
    // The content is hidden only once the closing motion has ended, unlike isExpanded, which
    // changes at once.
    ASSERT_TRUE(waitUntil([&] { return card->expandedContent()->isHidden(); }));
}

TEST(AiImportScreen, CardsCountAndCutTheirListsAsTheAnswerGivesThem)
{
    // meta holds the chips under the title, details the chips shown when open, and lines the open
    // content from top to bottom.
    struct Case {
        const char* name;
        const char* recipe;
        QStringList meta;
        QStringList details;
        QStringList lines;
    };
    // Two limits are at work: eight ingredient entries and three steps. Five steps give three
    // lines and "+2 more steps", while exactly eight ingredients and three steps give no such
    // line. A "__header__" note takes the bullet off an ingredient and leaves it out of the count,
    // but a step with that note is still counted and numbered.
    const Case cases[] = {
        {"no servings or times: an empty chip row",
            R"({"title": "Plain", "ingredients": [{"name": "salt", "notes": "__header__"}, {"name": "water", "notes": null}],
                "steps": [{"instruction": "Boil.", "notes": "__header__"}]})",
            {"1 ingredient", "1 step"}, {},
            {"Ingredients (1)", "salt", "• water", "Steps (1)", "1. Boil."}},
        {"numbers where texts go, and names alone",
            R"({"title": "Mixed", "servings": 6, "prepTimeMinutes": 5, "course": "Snack",
                "ingredients": [{"amount": 2, "unit": "", "name": "eggs"}, {"amount": null, "unit": "pinch", "name": "salt"},
                                {"amount": "", "unit": null, "name": "pepper"}],
                "steps": [{"instruction": "One."}, {"instruction": "Two."}, {"instruction": "Three."},
                          {"instruction": "Four."}, {"instruction": "Five."}]})",
            {"3 ingredients", "5 steps", "Snack"}, {"6 servings", "5m prep"},
            {"Ingredients (3)", "• 2 eggs", "• pinch salt", "• pepper", "Steps (5)", "1. One.", "2. Two.", "3. Three.",
                "+2 more steps"}},
        {"eight entries exactly: no more line",
            R"({"title": "Eight", "cookTimeMinutes": 40,
                "ingredients": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}, {"name": "e"}, {"name": "f"},
                                {"name": "g"}, {"name": "h"}],
                "steps": [{"instruction": "Go."}, {"instruction": "Stop."}, {"instruction": "Rest."}]})",
            {"8 ingredients", "3 steps"}, {"40m cook"},
            {"Ingredients (8)", "• a", "• b", "• c", "• d", "• e", "• f", "• g", "• h", "Steps (3)", "1. Go.", "2. Stop.",
                "3. Rest."}},
        {"no title",
            R"({"ingredients": [{"name": "x"}], "steps": [{"instruction": "y"}]})",
            {"1 ingredient", "1 step"}, {}, {"Ingredients (1)", "• x", "Steps (1)", "1. y"}},
    };
    // The cards need only a themed parent and no database. The window is created before the loop,
    // so it outlives each card built on the stack inside it.
    const auto window = themedWindow({480, 800});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json recipe = parseJson(QString::fromUtf8(c.recipe)).value;
        // The card is told its two counts rather than working them out itself, so they come from
        // its own static counters here.
        AiRecipePreviewCard card(recipe, AiRecipePreviewCard::itemIngredientCount(recipe),
            AiRecipePreviewCard::stepEntryCount(recipe), window.get());
        EXPECT_EQ(card.metaTexts(), c.meta);
        // Opened before the reads below, because a closed card has no lines to compare.
        card.toggleExpanded();
        EXPECT_EQ(card.detailChipTexts(), c.details);
        EXPECT_EQ(card.expandedLines(), c.lines);
        // The screen's check refuses an answer without a title, so this fallback is reached here
        // by building the card directly.
        if (std::string_view(c.name) == "no title")
            EXPECT_EQ(card.title(), u"Untitled Recipe");
    }
}

TEST(AiImportScreen, TheImportReadsTheAnswerAgainRatherThanWhatWasPreviewed)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    // The title appears nowhere in the second answer, so the counts at the end tell which of the
    // two texts was imported.
    ASSERT_NE(preview(h, recipeJson(QStringLiteral("First look"))), nullptr);
    // Nothing the user can reach while the sheet is up edits the field; a paste from the
    // keyboard path still could, so the import takes the text as it stands.
    s->answerField()->setPlainText(twoRecipes());
    QSignalSpy ended(s, &AiImportScreen::importEnded);
    clickImport(h);
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }));
    EXPECT_EQ(count(h, QStringLiteral("SELECT COUNT(*) FROM recipes WHERE title IN ('Pancakes', 'Waffles')")), 2);
    EXPECT_EQ(count(h, QStringLiteral("SELECT COUNT(*) FROM recipes WHERE title = 'First look'")), 0);
}

TEST(AiImportScreen, WhileImportingTheButtonSpinsAndASecondTapDoesNothing)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    AiRecipePreviewSheet* sheet = preview(h, twoRecipes());
    ASSERT_NE(sheet, nullptr);
    // Started before the click, so the import has to wait behind it for half a second. That leaves
    // time to look at the busy state, which could otherwise be over before the first check.
    auto hold = h.holdDatabase(500);
    QSignalSpy ended(s, &AiImportScreen::importEnded);
    clickImport(h);
    EXPECT_TRUE(s->isImporting());
    EXPECT_EQ(sheet->importButton()->text(), u"Importing...");
    EXPECT_FALSE(sheet->importButton()->isEnabled());
    EXPECT_TRUE(sheet->spinner()->isVisible());
    EXPECT_TRUE(sheet->spinner()->isSpinning());
    // Two attempts to start a second import: one past the button, which only the screen itself can
    // turn down, and one through the disabled button.
    s->doImport();
    QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }));
    settle();
    // If a second import had been started after all, it gets time to finish and be counted.
    QTest::qWait(50);
    EXPECT_EQ(ended.count(), 1);
    // Two recipes, not four. In LIKE the underscore stands for any one character, so the pattern
    // matches "ai", one more character and whatever follows.
    EXPECT_EQ(count(h, QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id LIKE 'ai_%'")), 2);
}

TEST(AiImportScreen, OneRecipeImportedClosesBothThenOffersToViewIt)
{
    AiImportHarness h;
    // The cookbook is written to the library before it is selected, so the recipe has a real row
    // to belong to.
    await(h.database().insert(CookbooksCompanion::insert(QStringLiteral("cb_family"), QStringLiteral("Family"))));
    h.selectedCookbook().set(QStringLiteral("cb_family"));
    AiImportScreen* s = h.open();
    ASSERT_NE(preview(h, aiAnswerText("one_recipe.json")), nullptr);
    // A guarded pointer, because closing may delete the sheet; the check further down accepts a
    // sheet that is gone as well as one that is hidden.
    QPointer<AdaptiveSheet> sheet = s->sheet();
    // Planted so the delay can be seen: as long as this text is still up after the import has
    // ended, the new toast has not been shown yet.
    AppSnackbar::info(h.window.get(), QStringLiteral("an older toast"));
    QSignalSpy ended(s, &AiImportScreen::importEnded);
    clickImport(h);
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }));
    // The signal carries the import's result as its first argument. The id in it is used to find
    // the row and to check where the toast's button leads.
    const QStringList ids = ended.at(0).at(0).value<AssistantImportResult>().recipeIds;
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(h.closes, 1);
    EXPECT_TRUE(!sheet || sheet->isHidden()) << "the sheet closes with the screen";
    EXPECT_EQ(h.toastText(), u"an older toast") << "the toast waits 100 ms";
    ASSERT_TRUE(waitUntil([&] { return h.toastText() == u"Recipe imported successfully!"; }));
    EXPECT_EQ(count(h, QStringLiteral("SELECT COUNT(*) FROM recipes WHERE cookbook_id = 'cb_family' AND id = '%1'").arg(ids[0])), 1);
    QPushButton* view = AppSnackbar::current()->actionButton();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(), u"View");
    // The import screen has been closed by now, so the button has to work without it.
    QTest::mouseClick(view, Qt::LeftButton);
    EXPECT_EQ(h.router.currentLocation(), QStringLiteral("/recipe/") + ids[0]);
}

TEST(AiImportScreen, TwoRecipesWithoutASelectedCookbookGoToStarterWithACountToast)
{
    AiImportHarness h;
    // With nothing selected, the recipes have to land in the 'starter' cookbook, as the last check
    // shows.
    h.selectedCookbook().set(std::nullopt);
    AiImportScreen* s = h.open();
    ASSERT_NE(preview(h, twoRecipes()), nullptr);
    QSignalSpy ended(s, &AiImportScreen::importEnded);
    clickImport(h);
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }));
    EXPECT_EQ(h.closes, 1);
    ASSERT_TRUE(waitUntil([&] { return h.toastText() == u"2 recipes imported successfully!"; }));
    // The View button leads to one recipe, so a toast that speaks of two has none.
    EXPECT_EQ(AppSnackbar::current()->actionButton(), nullptr);
    EXPECT_EQ(count(h, QStringLiteral("SELECT COUNT(*) FROM recipes WHERE cookbook_id = 'starter' AND id LIKE 'ai_%'")), 2);
}

// Scenario: the library refuses a statement half-way through the import. The error used to go
// only into the screen's box under the still-open sheet, where nobody saw it.
TEST(AiImportScreen, AFailingImportSaysSoInTheSheetAndARetryWritesEachRecipeOnce)
{
    AiImportHarness h;
    // Pancakes comes first in the answer and passes; the trigger fires on Waffles. In SQLite,
    // ABORT undoes only the statement that failed and keeps earlier changes of the transaction, so
    // the count of 0 below holds only if the import itself rolls back the first recipe.
    RawSqlite(h.context->databasePath())
        .exec(QStringLiteral("CREATE TRIGGER refuse_waffles BEFORE INSERT ON recipes WHEN NEW.title = 'Waffles' "
                             "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    AiImportScreen* s = h.open();
    AiRecipePreviewSheet* sheet = preview(h, twoRecipes());
    ASSERT_NE(sheet, nullptr);
    QSignalSpy ended(s, &AiImportScreen::importEnded);
    clickImport(h);
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }));
    settle();
    EXPECT_EQ(h.closes, 0);
    // Compared with the pointer from before the import: it has to be the same sheet and not a new
    // one opened to show the error.
    ASSERT_EQ(s->previewSheet(), sheet) << "the sheet stays open";
    EXPECT_TRUE(sheet->errorLabel()->isVisible());
    EXPECT_TRUE(sheet->errorLabel()->text().startsWith(u"Import failed: ")) << sheet->errorLabel()->text().toStdString();
    // The library's own words go to the log, never to the user.
    EXPECT_FALSE(sheet->errorLabel()->text().contains(u"disk says no"));
    EXPECT_EQ(sheet->errorLabel()->text(), u"Import failed: This change was refused, so nothing was saved.");
    EXPECT_LT(sheet->errorLabel()->geometry().bottom(), sheet->importButton()->geometry().top()) << "above its button";
    // The message is kept in both places, so it is still on the screen when the sheet goes away.
    EXPECT_EQ(s->errorText(), sheet->errorLabel()->text());
    EXPECT_FALSE(s->isImporting());
    EXPECT_TRUE(sheet->importButton()->isEnabled());
    EXPECT_EQ(sheet->importButton()->text(), u"Import 2 Recipes");
    EXPECT_EQ(count(h, QStringLiteral("SELECT COUNT(*) FROM recipes")), 0) << "all or nothing";
    EXPECT_EQ(s->answerText(), twoRecipes());

    // The fault gone, the same button writes both recipes once.
    RawSqlite(h.context->databasePath()).exec(QStringLiteral("DROP TRIGGER refuse_waffles"));
    clickImport(h);
    EXPECT_FALSE(sheet->errorLabel()->isVisible()) << "a retry starts clean";
    // Two, since the spy also counted the failed attempt.
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 2; }));
    EXPECT_EQ(h.closes, 1);
    EXPECT_EQ(count(h, QStringLiteral("SELECT COUNT(*) FROM recipes")), 2);
    EXPECT_EQ(count(h, QStringLiteral("SELECT COUNT(*) FROM recipes WHERE title = 'Pancakes'")), 1);
    // Each recipe has one ingredient, so two rows mean that the failed attempt left none behind.
    EXPECT_EQ(count(h, QStringLiteral("SELECT COUNT(*) FROM ingredients")), 2);
}

TEST(AiImportScreen, TheErrorOfAnImportStaysOnTheScreenOnceTheSheetIsDismissed)
{
    AiImportHarness h;
    // Has no WHEN clause, so the very first recipe is refused.
    RawSqlite(h.context->databasePath())
        .exec(QStringLiteral("CREATE TRIGGER refuse_all BEFORE INSERT ON recipes BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    AiImportScreen* s = h.open();
    ASSERT_NE(preview(h, twoRecipes()), nullptr);
    QSignalSpy ended(s, &AiImportScreen::importEnded);
    clickImport(h);
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }));
    // Sent to the sheet, not to the screen, so it dismisses the preview and leaves the screen open
    // beneath it.
    QTest::keyClick(s->sheet(), Qt::Key_Escape);
    settle();
    // The screen must let go of the dismissed sheet, as a null here is what tells callers that
    // none is open.
    EXPECT_EQ(s->sheet(), nullptr);
    EXPECT_TRUE(s->errorBox()->isVisible());
    EXPECT_TRUE(s->errorLabel()->text().startsWith(u"Import failed: "));
}

TEST(AiImportScreen, CopyingThePromptFlagsTheButtonForTwoSeconds)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    // A known text that differs from the prompt, so the comparison after the click cannot pass on
    // something left from an earlier copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(s->promptCard()->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), assistantImportPrompt.toString());
    EXPECT_TRUE(s->isCopied());
    EXPECT_EQ(s->promptCard()->copyButton()->text(), u"Copied!");
    EXPECT_EQ(h.toastText(), u"Prompt copied! Paste it into any AI with your recipe.");
    // Looks again 400 ms before the flag is due to fall, then waits for the change itself instead
    // of for a fixed time, which leaves room for a late timer.
    QTest::qWait(AiImportScreen::kCopiedMs - 400);
    EXPECT_TRUE(s->isCopied());
    ASSERT_TRUE(waitUntil([&] { return !s->isCopied(); }));
    EXPECT_EQ(s->promptCard()->copyButton()->text(), u"Copy Prompt");
}

TEST(AiImportScreen, TheCopiedFlagsResetDoesNothingOnceTheScreenIsGone)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    // Starts the countdown that resets the flag; the screen is closed while it is still running.
    s->copyPrompt();
    QTest::mouseClick(s->backButton(), Qt::LeftButton);
    EXPECT_EQ(h.closes, 1);
    settle();
    // The closer only asks for deletion with deleteLater. Sending the deferred deletes here makes
    // sure the screen is really gone before the countdown ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(h.screen.isNull());
    QTest::qWait(AiImportScreen::kCopiedMs + 100); // a reset that touched the screen would crash here
}

TEST(AiImportScreen, TheToggleShowsAndHidesTheWholePrompt)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    AiPromptCard* card = s->promptCard();
    EXPECT_EQ(card->promptToggle()->text(), u"View prompt");
    EXPECT_TRUE(card->promptText()->isHidden());
    QTest::mouseClick(card->promptToggle(), Qt::LeftButton);
    EXPECT_TRUE(s->isPromptShown());
    EXPECT_EQ(card->promptToggle()->text(), u"Hide prompt");
    EXPECT_TRUE(card->promptText()->isVisible());
    // Compared in full, so a prompt that was shortened for display would fail.
    EXPECT_EQ(card->promptText()->text(), assistantImportPrompt.toString());
    EXPECT_TRUE(card->promptText()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    QTest::mouseClick(card->promptToggle(), Qt::LeftButton);
    EXPECT_TRUE(card->promptText()->isHidden());
}

TEST(AiImportScreen, APressOnTheBackgroundPutsTheKeyboardAway)
{
    AiImportHarness h;
    AiImportScreen* s = h.open();
    // A field gets keyboard focus only in an active window, and activation can take a moment,
    // which is why the focus is waited for before the press.
    h.window->activateWindow();
    s->answerField()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return s->answerField()->hasFocus(); }));
    QWidget* background = s->answerField()->parentWidget();
    // Two pixels in from the bottom left corner of the field's parent, a spot that belongs to the
    // background and not to the field or a button.
    QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(2, background->height() - 2));
    EXPECT_FALSE(s->answerField()->hasFocus());
}

TEST(AiImportScreen, WideWindowsPreviewInADialogThatFillsItsCap)
{
    AiImportHarness h(Brightness::light, {1000, 900});
    AiImportScreen* s = h.open();
    ASSERT_NE(preview(h, aiAnswerText("twelve_recipes.txt")), nullptr);
    AdaptiveSheet* sheet = s->sheet();
    ASSERT_EQ(sheet->form(), SheetForm::Dialog);
    EXPECT_EQ(sheet->findChild<AdaptiveDraggableSheet*>(), nullptr) << "nothing to drag in a dialog";
    // 88% of the 900 px window would be 792, so the cap of 600 applies.
    EXPECT_EQ(sheet->surface()->height(), 600) << "the smaller of 600 and 88% of the window";
    EXPECT_TRUE(s->previewSheet()->importButton()->isVisible());
    // The button's position is mapped into the sheet's coordinates, which are also those of the
    // surface's geometry. A long list must scroll inside the dialog and not push the button past
    // its lower edge.
    EXPECT_LE(s->previewSheet()->importButton()->mapTo(sheet, QPoint(0, 0)).y() + s->previewSheet()->importButton()->height(),
        sheet->surface()->geometry().bottom());
}

TEST(AiImportScreen, NarrowWindowsPreviewInABottomSheetDraggedBetweenHalfAndNearlyFull)
{
    AiImportHarness h(Brightness::light, {700, 900});
    AiImportScreen* s = h.open();
    ASSERT_NE(preview(h, aiAnswerText("twelve_recipes.txt")), nullptr);
    AdaptiveSheet* sheet = s->sheet();
    ASSERT_EQ(sheet->form(), SheetForm::BottomSheet);
    auto* draggable = sheet->findChild<AdaptiveDraggableSheet*>();
    ASSERT_NE(draggable, nullptr);
    ASSERT_TRUE(draggable->isDraggable());
    EXPECT_DOUBLE_EQ(draggable->extent(), 0.75);
    // Three quarters of the 900 px window, which makes 675.
    EXPECT_EQ(draggable->height(), int(0.75 * 900));
    // Negative moves the sheet up. 5000 px is far more than the window has, so each drag shows the
    // limit where the sheet stops: 0.95 at the top and 0.5 at the bottom.
    draggable->dragBy(-5000);
    EXPECT_DOUBLE_EQ(draggable->extent(), 0.95);
    draggable->dragBy(5000);
    EXPECT_DOUBLE_EQ(draggable->extent(), 0.5);
    settle();
    EXPECT_TRUE(s->previewSheet()->importButton()->isVisible());
}

TEST(AiImportScreen, ShowAiImportScreenPushesAPageThatClosesItself)
{
    AiImportHarness h;
    const qsizetype before = h.router.stack().size();
    // The real way in, without the harness's own closer: the page has to take itself off the
    // router's stack.
    showAiImportScreen(*h.context, h.router);
    ASSERT_EQ(h.router.stack().size(), before + 1);
    // Nothing in this harness turns the router's stack into widgets, so the page is built by hand
    // as a child of the window.
    QWidget* page = h.router.current().pageBuilder(h.window.get());
    auto* screen = qobject_cast<AiImportScreen*>(page);
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->backButton(), Qt::LeftButton);
    EXPECT_EQ(h.router.stack().size(), before);
    // Closing took the entry off the stack but left the widget standing, so the page made above is
    // deleted here, before the harness takes down the database it was opened with.
    delete page;
}

// Waits for the layout to come to rest before the picture is taken. State and theme make up the
// file's name, as in ai_import_empty_light, so a pair must be used only once; an empty result
// means that nothing was saved.
void shoot(AiImportHarness& h, const char* state, const QString& theme)
{
    settle();
    EXPECT_FALSE(saveScreenshot(h.window.get(), QStringLiteral("ai_import_%1_%2").arg(QLatin1String(state), theme)).isEmpty());
}

TEST(AiImportScreen, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? QStringLiteral("light") : QStringLiteral("dark");
        {
            // The braces end this harness before the next one is built, so its screen, window and
            // toast are gone by then.
            AiImportHarness h(brightness, {1000, 900});
            AiImportScreen* s = h.open();
            shoot(h, "empty", theme);
            h.choose(aiAnswerFile("one_recipe.json"));
            QSignalSpy loaded(s, &AiImportScreen::fileLoadEnded);
            s->pickJsonFile();
            ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
            s->togglePrompt();
            s->copyPrompt();
            // The toast from copying is taken away so that it does not cover the page; the
            // button's "Copied!" state stays in the picture.
            AppSnackbar::dismiss();
            shoot(h, "filled", theme);
            s->togglePrompt();
            s->answerField()->setPlainText(QStringLiteral("{\"title\": \"Soup\", \"ingredients\": []}"));
            check(s);
            shoot(h, "error", theme);
            AiRecipePreviewSheet* sheet = preview(h, aiAnswerText("twelve_recipes.txt"));
            ASSERT_NE(sheet, nullptr);
            sheet->card(0)->toggleExpanded();
            // Jumps to the end of the opening motion, so the picture shows the open card and not
            // some frame on the way.
            sheet->card(0)->expandAnimation()->setCurrentTime(AiRecipePreviewCard::kExpandMs);
            shoot(h, "preview", theme);
            // Holds the import back for 600 ms, long enough to take the picture with the button
            // still spinning.
            auto hold = h.holdDatabase(600);
            clickImport(h);
            shoot(h, "importing", theme);
            // Lets the hold run out before the harness and its database are destroyed. The task is
            // moved because it cannot be copied.
            await(std::move(hold));
        }
        {
            // At this width the preview comes as a bottom sheet, so the pictures cover both forms;
            // the one above, at 1000, is a dialog.
            AiImportHarness h(brightness, {700, 900});
            RawSqlite(h.context->databasePath())
                .exec(QStringLiteral("CREATE TRIGGER refuse_all BEFORE INSERT ON recipes BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
            AiImportScreen* s = h.open();
            AiRecipePreviewSheet* sheet = preview(h, aiAnswerText("one_recipe.json"));
            ASSERT_NE(sheet, nullptr);
            QSignalSpy ended(s, &AiImportScreen::importEnded);
            clickImport(h);
            ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }));
            // Opened after the failure, so the picture shows the error together with an expanded
            // card, when room is shortest.
            sheet->card(0)->toggleExpanded();
            sheet->card(0)->expandAnimation()->setCurrentTime(AiRecipePreviewCard::kExpandMs);
            shoot(h, "failed", theme);
        }
    }
}

} // namespace ai_import_screen_test
