/*
 * Drives the import sheet's entry points with pasted text, links, JSON files, other files and
 * PDFs, and checks the ImportPathOutcome that comes back: a preview carrying records, or an error
 * carrying one sentence for the user. Asynchronous paths are run to their end with await, so the
 * tests read in straight order; pasted and typed text return their outcome directly. Tables cover
 * the input shapes, with one suite body per table. PDF tests pass in their own PdfTextReader,
 * which lets them fix the recognised text, its confidence and the reported pages. Most sentences
 * are compared word for word, so rewording a catalogue entry fails here too.
 */
#include "services/import/sheet/import_sheet_paths.h"

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/param_name.h"
#include "support/temp_dir.h"
#include "support/web_link_test_server.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

using namespace quillmere;
using namespace quillmere::test;

namespace import_sheet_paths_test {

// The locale is named outright, so the expected English sentences do not depend on the language of
// the machine running the tests.
std::shared_ptr<const AppLocalizations> english()
{
    return lookupAppLocalizations(AppLocale(QStringLiteral("en")));
}

// The typographic quotes and apostrophes are part of the comparison; replacing ’ with ' makes
// these cases fail.
const QString kNotJson =
    QStringLiteral("That looks like recipe data, but it isn’t valid JSON. Copy the whole thing and try again.");
// Expected for text that parses as JSON but yields no record, and also for a backup whose recipe
// has a field of the wrong kind. Text that does not parse gets kNotJson instead.
const QString kNoJsonRecipe =
    QStringLiteral("We couldn’t read a recipe from that JSON. For AI-generated recipes, use the “AI” option below.");
const QString kNoTextRecipe =
    QStringLiteral("We couldn’t find a recipe in that text. For long recipes, use “Paste text” below.");
const QString kNoRecipeFound = QStringLiteral("No recipe data found on this page");

// A backup keeps its recipes nested inside a cookbook, whereas the generic object below is itself
// the recipe and has no version. Both go through the paste path and the file path, which should
// give the same titles.
const char* const kBackup = R"({"version": 1, "cookbooks": [{"recipes": [{"title": "Soup", "ingredients": [{"name": "water"}]}]}]})";
const char* const kGeneric = R"({"title": "Stew", "ingredients": ["1 onion"], "instructions": ["Cook it."]})";

// Callers read the result with value(0), which returns an empty string for an empty list. A
// preview without recipes therefore fails the title comparison instead of indexing out of range.
QStringList titles(const ImportPathOutcome& outcome)
{
    QStringList out;
    for (const ImportedRecipe& recipe : outcome.recipes)
        out << recipe.title;
    return out;
}

// One row of the paste table. gtest requires parameter names to be unique and made of letters,
// digits or underscores, so name must keep to that when rows are added.
struct PasteCase {
    const char* name;
    QString text;
    ImportPathOutcome::Kind kind;
    // Read according to kind: the complete error sentence for an error row, the title of the first
    // record for a preview row.
    QString errorOrTitle;
};

class ImportSheetPastedData : public ::testing::TestWithParam<PasteCase> {};

TEST_P(ImportSheetPastedData, EndsInThePreviewOrOneToast)
{
    const ImportPathOutcome outcome = await(ImportSheetPaths::importPastedJson(GetParam().text, english()));
    // Must stop the test on a mismatch, because the branch below picks its comparison from the
    // kind. The error text is printed to show why a preview was refused.
    ASSERT_EQ(outcome.kind, GetParam().kind) << outcome.error.toStdString();
    if (outcome.kind == ImportPathOutcome::Kind::error)
        EXPECT_EQ(outcome.error, GetParam().errorOrTitle);
    else
        EXPECT_EQ(titles(outcome).value(0), GetParam().errorOrTitle);
    // Checked for both outcomes: pasted data has no page behind it, so no source link may be set.
    EXPECT_FALSE(outcome.sourceUrl.has_value());
}

// Rows that fix a choice between readings: with both cookbooks and top-level recipes, the nested
// one wins ("Inner", not "Top"). Recipes inside a single cookbook object are not picked up, so
// that row ends in kNoRecipeFound. A prepTimeMinutes of 1.5 is refused rather than rounded, and a
// trailing comma counts as invalid JSON. The fenced rows show that a language word is optional and
// that blanks around the fence do no harm.
INSTANTIATE_TEST_SUITE_P(Table, ImportSheetPastedData, ::testing::Values(
    PasteCase{"Backup", QString::fromUtf8(kBackup), ImportPathOutcome::Kind::preview, "Soup"},
    PasteCase{"FencedWithALanguageWord", QStringLiteral("```json\n%1\n```").arg(QString::fromUtf8(kBackup)),
        ImportPathOutcome::Kind::preview, "Soup"},
    PasteCase{"FencedWithoutAWord", QStringLiteral("  ```\n%1\n```  \n").arg(QString::fromUtf8(kGeneric)),
        ImportPathOutcome::Kind::preview, "Stew"},
    PasteCase{"BackupWithCookbooksAndTopRecipes",
        QStringLiteral(R"({"version":1,"cookbooks":[{"recipes":[{"title":"Inner"}]}],"recipes":[{"title":"Top"}]})"),
        ImportPathOutcome::Kind::preview, "Inner"},
    PasteCase{"SingleCookbookWithoutRecipes", QStringLiteral(R"({"version":1,"cookbook":{"recipes":[{"title":"A"}]}})"),
        ImportPathOutcome::Kind::error, kNoRecipeFound},
    PasteCase{"FractionalTimeInABackup",
        QStringLiteral(R"({"version":1,"cookbook":{},"recipes":[{"title":"A","prepTimeMinutes":1.5}]})"),
        ImportPathOutcome::Kind::error, kNoJsonRecipe},
    PasteCase{"GenericRecipeObject", QString::fromUtf8(kGeneric), ImportPathOutcome::Kind::preview, "Stew"},
    PasteCase{"NotValidJson", QStringLiteral("{\"title\": \"Soup\","), ImportPathOutcome::Kind::error, kNotJson},
    PasteCase{"TrailingCommaIsNotValidJson", QStringLiteral("{\"title\": \"Soup\",}"), ImportPathOutcome::Kind::error, kNotJson},
    PasteCase{"ValidJsonWithoutARecipe", QStringLiteral("[1, 2, 3]"), ImportPathOutcome::Kind::error, kNoJsonRecipe}),
    ParamName());

// Pairs a kind of failing link with the sentence the user should see. The text is a UTF-16
// literal, turned into a QString only when compared.
struct LinkFailureCase {
    const char* name;
    FailingLink link;
    const char16_t* text; // in French
};

class ImportSheetLinkFailures : public ::testing::TestWithParam<LinkFailureCase> {};

// French is used so that a sentence hard-coded in English, or taken from a default catalogue,
// cannot pass. The link itself belongs in the log, not in the sentence shown.
TEST_P(ImportSheetLinkFailures, ShowTheCataloguesSentenceAndLogTheDetail)
{
    WebLinkTestServer web;
    WebImportOptions options = web.options();
    const QString link = web.serveFailing(GetParam().link, options);
    // Has to exist before the import starts, since the line it must hold is written while the
    // request fails.
    LogCapture log;
    const ImportPathOutcome outcome = await(ImportSheetPaths::importUrl(web.http, link, options,
        lookupAppLocalizations(AppLocale(QStringLiteral("fr")))));
    ASSERT_EQ(outcome.kind, ImportPathOutcome::Kind::error);
    EXPECT_EQ(outcome.error, QString::fromUtf16(GetParam().text));
    // The failing link must be found in the log; on failure the captured lines are printed so the
    // actual wording can be seen.
    EXPECT_TRUE(log.contains(link)) << log.lines().join(u'\n').toStdString();
}

// Shared by 403 and 451, which advise the same thing: paste the text instead. Likewise 404 and 410
// share one sentence, and so do a refused connection and an unknown host.
const char16_t* const kFrenchBlocked =
    u"Ce site a refusé notre demande. Copiez plutôt le texte de la recette et collez-le ci-dessous.";
const char16_t* const kFrenchNotFound = u"Ce lien est introuvable. Vérifiez l’adresse.";
const char16_t* const kFrenchUnreachable = u"Impossible d’accéder à ce lien. Vérifiez votre connexion et réessayez.";

// Only the 503 sentence carries its status number, so that row also checks that the number is put
// into the translated text. PageWithoutRecipe is the row where nothing goes wrong with the
// connection but the page yields no record.
INSTANTIATE_TEST_SUITE_P(Table, ImportSheetLinkFailures, ::testing::Values(
    LinkFailureCase{"Status401", FailingLink::status401,
        u"Cette page demande une connexion, nous ne pouvons donc pas la lire. Essayez un lien public."},
    LinkFailureCase{"Status403", FailingLink::status403, kFrenchBlocked},
    LinkFailureCase{"Status451", FailingLink::status451, kFrenchBlocked},
    LinkFailureCase{"Status404", FailingLink::status404, kFrenchNotFound},
    LinkFailureCase{"Status410", FailingLink::status410, kFrenchNotFound},
    LinkFailureCase{"Status429", FailingLink::status429,
        u"Ce site reçoit trop de demandes de notre part. Réessayez dans une minute."},
    LinkFailureCase{"Status503", FailingLink::status503,
        u"Ce site rencontre des difficultés en ce moment (erreur 503). Réessayez plus tard."},
    LinkFailureCase{"TimedOut", FailingLink::stalled, u"Ce site a mis trop de temps à répondre. Réessayez dans un instant."},
    LinkFailureCase{"RefusedConnection", FailingLink::refused, kFrenchUnreachable},
    LinkFailureCase{"UnknownHost", FailingLink::unknownHost, kFrenchUnreachable},
    LinkFailureCase{"PageWithoutRecipe", FailingLink::noRecipe, u"Nous n’avons trouvé aucune recette à ce lien."}),
    ParamName());

// The language word may be in either case and may be followed by a space instead of a line break;
// blanks after the closing fence go too. Without an opening fence the text stays as it is, so
// backticks inside a JSON string survive.
TEST(ImportSheetPaths, FenceStrippingTakesOneFenceAtEachEnd)
{
    EXPECT_EQ(ImportSheetPaths::stripCodeFence(u"```json\n{\"a\":1}\n```"), "{\"a\":1}");
    EXPECT_EQ(ImportSheetPaths::stripCodeFence(u"```JSON {\"a\":1}```\n\n"), "{\"a\":1}");
    EXPECT_EQ(ImportSheetPaths::stripCodeFence(u"{\"a\":\"```\"}"), "{\"a\":\"```\"}") << "no leading fence, nothing stripped";
    // Six backticks are an opening fence directly followed by a closing one, which leaves an empty
    // string.
    EXPECT_EQ(ImportSheetPaths::stripCodeFence(u"``````"), "");
}

// Plain text with a title, both headers and numbered steps. It serves as the accepted case for
// pasted text and as the content of soup.txt in the dispatcher test.
const QString kRecipeText = QStringLiteral(
    "Lentil Soup\n\nIngredients\n1 cup lentils\n2 carrots\n\nInstructions\n1. Rinse the lentils.\n2. Simmer for 30 minutes.\n");

// Both entry points get the same blank input and differ only in their answer: the pasted path
// refuses it, the typed path still opens a preview with one record.
TEST(ImportSheetPaths, PastedTextWithoutARecipeIsRefusedButTypedTextOpensThePreview)
{
    // Nothing but spaces inside: the splitter's one record without lines.
    const QString prose = QStringLiteral(" \u00A0 \n \n  ");
    const ImportPathOutcome pasted = ImportSheetPaths::importPastedText(prose);
    EXPECT_EQ(pasted.kind, ImportPathOutcome::Kind::error);
    EXPECT_EQ(pasted.error, kNoTextRecipe);
    const ImportPathOutcome typed = ImportSheetPaths::importTypedText(prose);
    EXPECT_EQ(typed.kind, ImportPathOutcome::Kind::preview);
    EXPECT_EQ(typed.recipes.size(), 1);
    const ImportPathOutcome recipe = ImportSheetPaths::importPastedText(kRecipeText);
    // Guards the first() below, which must not be called on an empty list if the text was refused.
    ASSERT_EQ(recipe.kind, ImportPathOutcome::Kind::preview);
    EXPECT_EQ(recipe.recipes.first().title, "Lentil Soup");
}

// One row of the file table. The content is held as bytes, not as a QString, so a row can include
// a byte order mark that decoding might otherwise remove beforehand.
struct FileCase {
    const char* name;
    const char* fileName;
    QByteArray bytes;
    ImportPathOutcome::Kind kind;
    QString errorStart; // the error's first words, or the first title
};

class ImportSheetJsonFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(ImportSheetJsonFiles, EndsInThePreviewOrOneToast)
{
    TempDir dir;
    const QString path = dir.write(QString::fromUtf8(GetParam().fileName), GetParam().bytes);
    const ImportPathOutcome outcome = await(ImportSheetPaths::importJsonFile(path, english()));
    ASSERT_EQ(outcome.kind, GetParam().kind) << outcome.error.toStdString();
    // Errors are matched by their beginning, because a parser's own message may follow "Failed to
    // import: ". A row that gives a whole sentence still works, as a string starts with itself.
    if (outcome.kind == ImportPathOutcome::Kind::error)
        EXPECT_TRUE(outcome.error.startsWith(GetParam().errorStart)) << outcome.error.toStdString();
    else
        EXPECT_EQ(titles(outcome).value(0), GetParam().errorStart);
}

// The file path words its errors differently from the paste path. A fractional cookTimeMinutes of
// 2.5 names the recipe, counted from 1, and the field, and "[1, 2]" gives kNoRecipeFound where
// pasted JSON without a recipe gives kNoJsonRecipe. NotJsonIsNotReadAsText holds a readable
// ingredient list, yet a file sent down this path is not retried as plain text.
INSTANTIATE_TEST_SUITE_P(Table, ImportSheetJsonFiles, ::testing::Values(
    FileCase{"Backup", "quillmere_backup.json", kBackup, ImportPathOutcome::Kind::preview, "Soup"},
    FileCase{"BackupWithAByteOrderMark", "b.json", QByteArray("\xEF\xBB\xBF") + kBackup, ImportPathOutcome::Kind::preview, "Soup"},
    FileCase{"GenericRecipe", "stew.json", kGeneric, ImportPathOutcome::Kind::preview, "Stew"},
    FileCase{"FractionalTime", "b.json", R"({"version":1,"cookbook":{},"recipes":[{"cookTimeMinutes":2.5}]})",
        ImportPathOutcome::Kind::error, "Failed to import: Recipe 1: \"cookTimeMinutes\" is not a whole number"},
    FileCase{"NotJsonIsNotReadAsText", "soup.json", "Lentil Soup\n\nIngredients\n1 cup lentils\n",
        ImportPathOutcome::Kind::error, "Failed to import: "},
    FileCase{"NoRecipes", "empty.json", R"({"version":1,"cookbooks":[]})", ImportPathOutcome::Kind::error, kNoRecipeFound},
    FileCase{"NothingReadable", "data.json", "[1, 2]", ImportPathOutcome::Kind::error, kNoRecipeFound}),
    ParamName());

// The path lies in a fresh temporary directory and is never written, so opening fails. That must
// come back as an ordinary error outcome with the usual prefix.
TEST(ImportSheetPaths, AMissingJsonFileFailsToImport)
{
    TempDir dir;
    const ImportPathOutcome outcome = await(ImportSheetPaths::importJsonFile(dir.filePath("gone.json"), english()));
    EXPECT_EQ(outcome.kind, ImportPathOutcome::Kind::error);
    EXPECT_TRUE(outcome.error.startsWith("Failed to import: ")) << outcome.error.toStdString();
}

// The dispatcher gets the path and the file name as separate arguments. Unreadable or empty
// content ends in kNoRecipeFound, without the "Failed to import: " prefix of the JSON path.
TEST(ImportSheetPaths, OtherFilesGoThroughTheDispatcher)
{
    TempDir dir;
    const QString text = dir.write(QStringLiteral("soup.txt"), kRecipeText.toUtf8());
    const ImportPathOutcome read = await(ImportSheetPaths::importWithDispatcher(text, QStringLiteral("soup.txt"), english()));
    ASSERT_EQ(read.kind, ImportPathOutcome::Kind::preview) << read.error.toStdString();
    EXPECT_EQ(read.recipes.first().title, "Lentil Soup");
    // Just four opening bytes with no archive behind them, so the name and the start say ZIP but
    // there are no entries to read.
    const QString zip = dir.write(QStringLiteral("box.zip"), "PK\x03\x04");
    const ImportPathOutcome notZip = await(ImportSheetPaths::importWithDispatcher(zip, QStringLiteral("box.zip"), english()));
    EXPECT_EQ(notZip.error, kNoRecipeFound) << "a .zip that is no ZIP holds no recipe";
    // A file of zero bytes must give the same plain answer and not a parser's message.
    const QString empty = dir.write(QStringLiteral("empty.yaml"), "");
    const ImportPathOutcome none = await(ImportSheetPaths::importWithDispatcher(empty, QStringLiteral("empty.yaml"), english()));
    EXPECT_EQ(none.error, kNoRecipeFound);
}

TEST(ImportSheetPaths, APipeNamedLikeTextIsRefusedWithoutWaitingForIt)
{
    // A pipe named .txt held the window while its read waited for a writer.
    const TempDir dir;
    const QString path = dir.filePath(QStringLiteral("recipes.txt"));
    // encodeName turns the path into the bytes the POSIX call expects. The assertion matters: if
    // no pipe were created, the import would fail for a missing file and the test would no longer
    // be about pipes. No writer is ever opened, so an import that opened the pipe for a blocking
    // read would hang in await.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const ImportPathOutcome outcome = await(ImportSheetPaths::importWithDispatcher(
        path, QStringLiteral("recipes.txt"), english()));
    EXPECT_EQ(outcome.kind, ImportPathOutcome::Kind::error);
    // The kind alone would also fit a missing file; this wording shows that the file type was the
    // reason.
    EXPECT_TRUE(outcome.error.contains(QStringLiteral("not a regular file"))) << outcome.error.toStdString();
}

// The recognition service of this desktop finds no text; these stand in for one that does.
PdfTextReader fixedResult(OcrResult result, QList<std::pair<int, int>> progress = {})
{
    // Reports the listed pages first and then hands over the result, ignoring the path. A
    // coroutine lambda keeps its captures in the lambda object and not in the coroutine frame, so
    // the reader must outlive the task it returned.
    return [result, progress](QString, OcrService::ProgressCallback onProgress) -> QCoro::Task<OcrResult> {
        for (const auto& [page, total] : progress)
            onProgress(page, total);
        co_return result;
    };
}

// Runs a PDF import to its end before returning, so the reader and the list behind messages need
// to live only as long as this call. Without a list the progress messages are dropped.
ImportPathOutcome pdf(const QString& path, PdfTextReader reader, QStringList* messages = nullptr)
{
    return await(ImportSheetPaths::importPdfFile(path, std::move(reader),
        [messages](QString message) {
            if (messages)
                *messages << message;
        },
        english()));
}

// Uses the real OcrService instead of a fixed result. The lambda holds it by reference, which
// works because pdf() waits for the import while service is still in scope.
TEST(ImportSheetPdf, TheDesktopServiceFindsNoText)
{
    TempDir dir;
    const OcrService service;
    const QString path = dir.write(QStringLiteral("scan.pdf"), "%PDF-1.4\n");
    const ImportPathOutcome outcome = pdf(path, [&service](QString p, OcrService::ProgressCallback cb) {
        return service.processPdf(std::move(p), std::move(cb));
    });
    EXPECT_EQ(outcome.error, "No text found in PDF. Try using a clearer scan or the Text paste option instead.");
}

// The count is taken after trimming: the string has 23 characters, of which two spaces in front
// and a space and line break behind do not count, leaving 19. Twenty digits pass, so the limit
// itself is accepted. The path need not exist, as the fixed reader never opens it.
TEST(ImportSheetPdf, LittleTextIsRefusedBelowTwentyCharacters)
{
    const QString nineteen = QStringLiteral("  1234567890123456789 \n");
    const ImportPathOutcome little = pdf(QStringLiteral("/tmp/a.pdf"), fixedResult(OcrResult(nineteen, 0.9, {})));
    EXPECT_EQ(little.error, "Very little text detected in PDF (19 characters). The scan may be too blurry. Try a "
                            "higher quality PDF, or use the Text paste option instead.");
    const ImportPathOutcome twenty = pdf(QStringLiteral("/tmp/a.pdf"), fixedResult(OcrResult(QStringLiteral("12345678901234567890"), 0.9, {})));
    EXPECT_EQ(twenty.kind, ImportPathOutcome::Kind::preview) << twenty.error.toStdString();
}

// Two of three pages are reported, and the parsing message follows once the reader is done, not
// when the page count is reached. The confidence can be compared exactly because it is passed
// through without arithmetic.
TEST(ImportSheetPdf, ReportsPageProgressThenParsesIntoTheRecordWithTheDocumentsConfidence)
{
    const QString text = QStringLiteral("Lentil Soup\nIngredients\n1 cup lentils\n2 carrots\nInstructions\nSimmer the lentils.\n");
    QStringList messages;
    const ImportPathOutcome outcome = pdf(QStringLiteral("/scans/soup.pdf"),
        fixedResult(OcrResult(text, 0.42, {}), {{1, 3}, {2, 3}}), &messages);
    ASSERT_EQ(outcome.kind, ImportPathOutcome::Kind::preview) << outcome.error.toStdString();
    ASSERT_EQ(outcome.recipes.size(), 1);
    EXPECT_EQ(outcome.recipes.first().confidence, 0.42);
    EXPECT_EQ(outcome.recipes.first().ingredients, (QStringList{"1 cup lentils", "2 carrots"}));
    EXPECT_EQ(messages, (QStringList{"Scanning page 1 of 3...", "Scanning page 2 of 3...", "Parsing recipe..."}));
}

// The four pages test the picture choice: page 0 has the top score of 5.0 but no picture, pages 1
// and 2 tie at 0.4, and page 3 has a picture but no score. That leaves /p/1.jpg. For the title,
// the folder and extension are dropped and both the hyphen and the underscore become spaces.
TEST(ImportSheetPdf, OneRecordTakesTheFileNameForAPlaceholderTitleAndTheBestPagePicture)
{
    OcrResult::Pages pages;
    pages.count = 4;
    pages.imagePaths = {std::nullopt, QStringLiteral("/p/1.jpg"), QStringLiteral("/p/2.jpg"), QStringLiteral("/p/3.jpg")};
    pages.startLines = {0, 3, 6, 9};
    pages.imageScores = {5.0, 0.4, 0.4}; // the last page has no score: 0
    QList<ImportedRecipe> recipes{ImportedRecipe(QStringLiteral("Imported Recipe"), {QStringLiteral("1 cup lentils")}, {})};
    // Changes the records in place, so the checks read the same list that was passed in.
    ImportSheetPaths::finishPdfRecords(recipes, OcrResult(QStringLiteral("x"), 0.42, pages),
        QStringLiteral("/scans/grandmas-lentil_soup.pdf"));
    EXPECT_EQ(recipes.first().title, "grandmas lentil soup");
    EXPECT_EQ(recipes.first().confidence, 0.42);
    EXPECT_EQ(recipes.first().localImagePath, "/p/1.jpg") << "the first of equal scores, past the page without a picture";

    // The counterpart: a real title and a picture already set must both survive, although the file
    // name and the scored pages would offer replacements.
    QList<ImportedRecipe> kept{ImportedRecipe(QStringLiteral("Lentil Soup"), {}, {})};
    kept.first().localImagePath = QStringLiteral("/own.jpg");
    ImportSheetPaths::finishPdfRecords(kept, OcrResult(QStringLiteral("x"), 0.1, pages), QStringLiteral("/s/a.pdf"));
    EXPECT_EQ(kept.first().title, "Lentil Soup");
    EXPECT_EQ(kept.first().localImagePath, "/own.jpg");
}

// "Serves 4" counts as a placeholder just like "Imported Recipe", so my_book-scan.pdf gives both
// the file's name plus a number. The number keeps records from one file apart; "Apple Pie" is a
// real title and stays.
TEST(ImportSheetPdf, SeveralRecordsWithPlaceholderTitlesAreNumbered)
{
    QList<ImportedRecipe> recipes{ImportedRecipe(QStringLiteral("Imported Recipe"), {}, {}),
        ImportedRecipe(QStringLiteral("Serves 4"), {}, {}), ImportedRecipe(QStringLiteral("Apple Pie"), {}, {})};
    ImportSheetPaths::finishPdfRecords(recipes, OcrResult(QStringLiteral("x"), 0.5, {}), QStringLiteral("/s/my_book-scan.pdf"));
    EXPECT_EQ(recipes.at(0).title, "my book scan — Recipe 1");
    EXPECT_EQ(recipes.at(1).title, "my book scan — Recipe 2");
    EXPECT_EQ(recipes.at(2).title, "Apple Pie");
    EXPECT_FALSE(recipes.at(0).confidence.has_value()) << "only a single record takes the document's confidence";
}

// A name without a dot comes back whole in lower case, not empty, so code choosing a path by
// extension must expect values such as "readme".
TEST(ImportSheetPaths, PickedExtensionIsLowerCaseAfterTheLastDot)
{
    EXPECT_EQ(ImportSheetPaths::pickedExtension("Scan.PDF"), "pdf");
    EXPECT_EQ(ImportSheetPaths::pickedExtension("a.backup.Json"), "json");
    EXPECT_EQ(ImportSheetPaths::pickedExtension("README"), "readme");
}

} // namespace import_sheet_paths_test
