/*
 * Runs print jobs through to a finished PDF without a dialog or a printer. The callback given to
 * each job takes the place of the person at the dialog: it notes what the job offered, points the
 * QPrinter at a file in a temporary folder and returns whether to go on. Painting follows only
 * after a true answer, and the tests then read the file back for its paper, text, fonts and word
 * positions. Jobs are started through the print service, through the PDF document, or directly
 * with a paint function.
 */
#include "ui/platform_plugins/recipe_print_job.h"

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "platform/pdf_font_provider.h"
#include "services/print/recipe_pdf_document.h"
#include "services/print/recipe_print_service.h"
#include "support/await_task.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>

namespace quillmere::print_job_test {

// The values are chosen for what the printout must show: 25 and 95 minutes add up to 120, printed
// as "2 hr", the scale of 2.0 appears as "2.0x" and the course id "main" as "Main Dish". The 45
// ingredients and 10 steps make the text run past one page.
RecipePrintRequest longRecipe()
{
    RecipePrintRequest request;
    request.recipe.id = QStringLiteral("r1");
    request.recipe.title = QStringLiteral("Harvest stew 🍲");
    request.recipe.description = QStringLiteral("A slow stew for a cold evening.");
    request.recipe.servings = QStringLiteral("6");
    request.recipe.prepTimeMinutes = 25;
    request.recipe.cookTimeMinutes = 95;
    request.recipe.courseId = QStringLiteral("main");
    request.recipe.notes = QStringLiteral("Better the next day.");
    // Amounts go round from 1 to 4 while the units alternate: row 0 is 1 tbsp, row 1 is 2 cups,
    // row 4 is 1 tbsp again.
    for (int i = 0; i < 45; ++i) {
        Ingredient row;
        row.amount = QString::number(i % 4 + 1);
        row.unit = i % 2 ? QStringLiteral("cups") : QStringLiteral("tbsp");
        row.name = QStringLiteral("vegetable number %1, chopped").arg(i + 1);
        request.ingredients.append(row);
    }
    for (int i = 0; i < 10; ++i) {
        Step step;
        step.instruction = QStringLiteral("Simmer the pot for a while, stirring now and then so nothing sticks (step %1).").arg(i + 1);
        request.steps.append(step);
    }
    request.scale = 2.0;
    return request;
}

// Sixty numbered rows let a test look for "lemon number 60" and know that the list was printed to
// its end.
RecipePdfContent shareContent()
{
    RecipePdfContent content;
    content.recipe.id = QStringLiteral("r2");
    content.recipe.title = QStringLiteral("Lemon tart");
    for (int i = 0; i < 60; ++i) {
        Ingredient row;
        row.name = QStringLiteral("lemon number %1").arg(i + 1);
        content.ingredients.append(row);
    }
    return content;
}

// The fixture has the same name as the class under test, so inside it and its tests the plain name
// means the fixture; the job has to be written as quillmere::RecipePrintJob.
class RecipePrintJob : public testing::Test {
protected:
    RecipePrintJob() : m_texts(lookupAppLocalizations(AppLocale::fromName(QStringLiteral("en")))) {}

    // A job whose "user" prints to a PDF file, on other paper when asked to.
    quillmere::RecipePrintJob fileJob(std::optional<QPageSize> picked = std::nullopt)
    {
        // The callback keeps a pointer to the fixture, so the job must not outlive it. The name
        // and paper are read before anything on the printer changes, which makes them what the job
        // offered and not what was picked.
        return quillmere::RecipePrintJob([this, picked](QPrinter& printer, QWidget*) {
            m_jobName = printer.docName();
            m_offered = printer.pageLayout().pageSize();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_output);
            if (picked)
                printer.setPageSize(*picked);
            return true;
        });
    }

    // Must stay above m_output, whose initializer calls it; members are initialized in the order
    // they are declared.
    test::TempDir m_dir;
    QString m_output = m_dir.filePath(QStringLiteral("printed.pdf"));
    QString m_jobName;
    QPageSize m_offered;
    std::shared_ptr<const AppLocalizations> m_texts;
    PdfFontProvider m_fonts;
};

TEST_F(RecipePrintJob, TheScreensPrintoutIsVectorTextOnLetterUnderItsJobName)
{
    RecipePrintService service(m_fonts);
    quillmere::RecipePrintJob job = fileJob();
    const PrintOutcome outcome = test::await(service.printRecipe(job, longRecipe()));
    ASSERT_TRUE(outcome.printed()) << outcome.error.toStdString();
    EXPECT_EQ(m_jobName, QStringLiteral("Harvest stew 🍲.pdf"));
    EXPECT_EQ(m_offered.id(), QPageSize::Letter);
    // Letter is 8.5 x 11 inches, which at 72 points to the inch gives 612 x 792.
    EXPECT_TRUE(test::pdfInfoField(m_output, QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792 pts")));
    const int pages = test::pdfInfoField(m_output, QStringLiteral("Pages")).toInt();
    // Stops the test early when there is only one page, since two pages are rendered at the end.
    ASSERT_GE(pages, 2);
    const QString text = test::pdfLayoutText(m_output);
    // One arg call fills both places marked %1, so with 3 pages this looks for "Page 3 of 3", the
    // footer of the last page.
    EXPECT_TRUE(text.contains(QStringLiteral("Printed from Quillmere • Page %1 of %1").arg(pages))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2.0x")));
    EXPECT_TRUE(text.contains(QStringLiteral("Main Dish")));
    EXPECT_TRUE(text.contains(QStringLiteral("2 hr")));
    const QStringList fonts = test::pdfEmbeddedFonts(m_output);
    // An embedded subset may carry a prefix before the font name, so only the ending is compared.
    EXPECT_TRUE(std::any_of(fonts.begin(), fonts.end(), [](const QString& name) { return name.endsWith(QLatin1String("NotoSans-Bold")); }));

    const QString kept = QDir(test::screenshotsFolder()).filePath(QStringLiteral("recipe_print_letter.pdf"));
    // QFile::copy does not overwrite, so a copy kept from an earlier run would make the next line
    // fail.
    QFile::remove(kept);
    EXPECT_TRUE(QFile::copy(m_output, kept));
    for (int page = 0; page < 2; ++page)
        EXPECT_FALSE(test::pdfPagePicture(m_output, page, 96, QStringLiteral("recipe_print_letter_page%1").arg(page + 1)).isNull());
}

TEST_F(RecipePrintJob, TheShareSheetsDocumentOpensOnA4AndFlowsOnThePaperThePersonPicks)
{
    struct Case {
        const char* what;
        std::optional<QPageSize> picked;
        const char* size;
        qreal width;
        qreal height;
    } cases[] = {{"A4 as offered", std::nullopt, "595 x 842 pts", 595, 842},
        {"Letter picked", QPageSize(QPageSize::Letter), "612 x 792 pts", 612, 792}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The document is built anew for each paper, so no layout from the A4 pass reaches the
        // Letter pass.
        auto document = RecipePdfDocument::build(shareContent(), *m_texts, DocumentFonts(m_fonts.family()));
        quillmere::RecipePrintJob job = fileJob(c.picked);
        const PrintOutcome outcome = RecipePdfDocument::print(*document, job, QStringLiteral("Lemon tart"));
        ASSERT_TRUE(outcome.printed()) << outcome.error.toStdString();
        // The name arrives just as it was passed in, while the service's job name above ends in
        // ".pdf".
        EXPECT_EQ(m_jobName, QStringLiteral("Lemon tart"));
        EXPECT_EQ(m_offered.id(), QPageSize::A4);
        EXPECT_TRUE(test::pdfInfoField(m_output, QStringLiteral("Page size")).startsWith(QLatin1String(c.size)));
        const QString text = test::pdfLayoutText(m_output);
        EXPECT_TRUE(text.contains(QStringLiteral("lemon number 60")));
        const qreal margin = RecipePdfDocument::kMargin;
        const QList<test::PdfWord> words = test::pdfWords(m_output);
        ASSERT_FALSE(words.isEmpty());
        for (const test::PdfWord& word : words) {
            // The allowed area is the page less its margins, widened by one point on each side.
            // Letter is 50 points shorter than A4, so pages still laid out for A4 could put words
            // below it.
            EXPECT_TRUE(QRectF(margin - 1, margin - 1, c.width - 2 * margin + 2, c.height - 2 * margin + 2).contains(word.box))
                << word.text.toStdString() << " on page " << word.page;
        }
    }
}

TEST_F(RecipePrintJob, APrinterBreaksThePagesExactlyAsTheFile)
{
    RecipePrintService service(m_fonts);
    auto document = service.buildDocument(longRecipe(), {});
    QFile file(m_dir.filePath(QStringLiteral("file.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const PagedRenderResult written = document->writePdf(file);
    file.close();
    ASSERT_TRUE(written.ok());

    PagedRenderResult printed;
    quillmere::RecipePrintJob job = fileJob();
    // Paper and margins come from the document itself, so the printer starts from the same page as
    // the file written above.
    const PrintOutcome outcome = job.print({QStringLiteral("same"), document->paper(), document->margins()},
        [&](QPagedPaintDevice& device) {
            // The result is kept for the comparison below, and its error text is handed back to
            // the job; an empty text counts as success.
            printed = document->render(device);
            return printed.error;
        });
    ASSERT_TRUE(outcome.printed());
    ASSERT_EQ(printed.pageCount, written.pageCount);
    // The loop indexes both lists with one counter, so their lengths must agree first.
    ASSERT_EQ(printed.placed.size(), written.placed.size());
    for (qsizetype i = 0; i < printed.placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(printed.placed[i].role, written.placed[i].role);
        EXPECT_EQ(printed.placed[i].page, written.placed[i].page);
        EXPECT_NEAR(printed.placed[i].rect.top(), written.placed[i].rect.top(), 1e-6);
        EXPECT_NEAR(printed.placed[i].rect.width(), written.placed[i].rect.width(), 1e-6);
    }
}

TEST_F(RecipePrintJob, APrinterThatNeedsWiderMarginsGetsThePagesInsideThem)
{
    const qreal least = 100;
    quillmere::RecipePrintJob job([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_output);
        // The last argument makes 100 points the least margin the layout accepts, besides being
        // the margin set, so narrower ones from the document do not fit. On Letter that leaves 412
        // x 592 points for the text.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(least, least, least, least),
            QPageLayout::Point, QMarginsF(least, least, least, least)));
        return true;
    });
    RecipePrintService service(m_fonts);
    const PrintOutcome outcome = test::await(service.printRecipe(job, longRecipe()));
    ASSERT_TRUE(outcome.printed()) << outcome.error.toStdString();
    for (const test::PdfWord& word : test::pdfWords(m_output))
        EXPECT_TRUE(QRectF(least - 1, least - 1, 612 - 2 * least + 2, 792 - 2 * least + 2).contains(word.box)) << word.text.toStdString();
}

TEST_F(RecipePrintJob, CancellingPrintsNothingAndAFailedPaintIsReported)
{
    // Returning false is how the callback says that the person cancelled.
    quillmere::RecipePrintJob cancelled([](QPrinter&, QWidget*) { return false; });
    bool painted = false;
    const PrintOutcome none = cancelled.print({QStringLiteral("x")}, [&](QPagedPaintDevice&) {
        painted = true;
        return QString();
    });
    EXPECT_EQ(none.status, PrintOutcome::Status::cancelled);
    EXPECT_FALSE(painted);
    EXPECT_FALSE(QFile::exists(m_output));

    quillmere::RecipePrintJob job = fileJob();
    // Here the dialog is accepted and painting itself fails: the text returned by the paint
    // function must come back unchanged as the error.
    const PrintOutcome failed = job.print({QStringLiteral("x")}, [](QPagedPaintDevice&) { return QStringLiteral("ran out of ink"); });
    EXPECT_EQ(failed.status, PrintOutcome::Status::failed);
    EXPECT_EQ(failed.error, QStringLiteral("ran out of ink"));
}

} // namespace quillmere::print_job_test
