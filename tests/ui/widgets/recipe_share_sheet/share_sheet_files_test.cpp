/*
 * Tests the share options that produce files: the JSON export, the PDF and the print job. A tap
 * opens the sheet with hooks that send temporary files to a test folder and replace the print
 * dialog with a closure; m_saveAnswer plays the user's reply to the save dialog. Tests then wait
 * for a toast, a file or a recorded name, and inspect what was written. One test calls the file
 * channel directly, and another checks the wording of the export question without a window.
 */
#include "../../screens/share/share_ui_fixture.h"

#include "l10n/app_localizations_delegate.h"
#include "platform/page_printer.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"
#include "ui/platform_plugins/recipe_print_job.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/recipe_share_sheet/recipe_share_actions.h"
#include "ui/widgets/recipe_share_sheet/recipe_share_sheet.h"
#include "ui/widgets/recipe_share_sheet/share_option.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quillmere::test {
namespace share_sheet_files_test {

// Positions in the sheet's options(), in the order of its buttons; tap() uses them as plain
// indexes.
enum Option { kLink, kText, kFile, kPdf, kPrint };

class ShareSheetFiles : public ShareUiTest {
protected:
    void TearDown() override
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
            sheet->finish();
        settle();
        ShareUiTest::TearDown();
    }

    // The printer closure holds this fixture, so the hooks must not be used after the test has
    // ended.
    RecipeShareHooks hooks()
    {
        RecipeShareHooks h;
        h.tempFolder = m_temp.path();
        h.printer = [this] {
            return std::make_unique<RecipePrintJob>([this](QPrinter& printer, QWidget*) {
                // The name is noted before the answer is given, so a cancelled print is recorded
                // too. The print test relies on this to know that the dialog was reached.
                m_jobNames.append(printer.docName());
                if (!m_print)
                    return false;
                // Accepting sends the pages to a PDF file instead of a device, which lets a test
                // read back what was printed. Returning false above plays the user cancelling.
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(m_printed);
                return true;
            });
        };
        return h;
    }

    void tap(const Recipe& recipe, int option, RecipeShareHooks given = {})
    {
        // An empty tempFolder is the sign that no hooks were given. Hooks passed without a folder
        // are therefore replaced as a whole, printer included.
        showRecipeShareSheet(m_routerView, *m_context, recipe, given.tempFolder.isEmpty() ? hooks() : given);
        settle();
        auto* sheet = m_window->findChild<quillmere::RecipeShareSheet*>();
        ASSERT_NE(sheet, nullptr);
        sheet->options().at(option)->click();
    }

    // A file that is missing or cannot be opened gives an empty object, so the caller's version
    // check fails with a readable difference.
    QJsonObject savedJson() const
    {
        QFile file(m_target);
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    // The export question, when it shows.
    AdaptiveSheet* question() const
    {
        // The share sheet and the question are both adaptive sheets, so the title label inside is
        // what tells the question apart.
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible() && sheet->findChild<QLabel*>(QStringLiteral("choiceDialogTitle")))
                return sheet;
        }
        return nullptr;
    }

    // Two lines with two different targets: exporting everything has to give 3 recipes, and the
    // question has to count 2.
    Recipe withLinkedCrust()
    {
        const Recipe main = addRecipe(QStringLiteral("main"), QStringLiteral("Apple pie"));
        addRecipe(QStringLiteral("crust"), QStringLiteral("Crust"));
        addRecipe(QStringLiteral("filling"), QStringLiteral("Filling"));
        addIngredient(main.id, QStringLiteral("i1"), 0, QStringLiteral("pie crust"));
        addIngredient(main.id, QStringLiteral("i2"), 1, QStringLiteral("filling"));
        link(main.id, QStringLiteral("i1"), QStringLiteral("crust"));
        link(main.id, QStringLiteral("i2"), QStringLiteral("filling"));
        return main;
    }

    // Where the app builds its files before handing them over, kept apart from m_saved, which
    // plays the folder the user picks.
    TempDir m_temp;
    TempDir m_saved;
    // Initialised from m_saved, so it has to stay declared after it; the same goes for m_printed.
    QString m_target = m_saved.filePath(QStringLiteral("chosen.json"));
    QString m_printed = m_saved.filePath(QStringLiteral("printed.pdf"));
    bool m_print = true;
    QStringList m_jobNames;
};

TEST_F(ShareSheetFiles, TheDesktopFormCopiesTheFileWhereTheUserSavesIt)
{
    const QString source = m_temp.write(QStringLiteral("soup.json"), QByteArrayLiteral("{\"a\": 1}"));
    m_saveAnswer = m_target;
    ChannelReply reply = m_files.shareFile(QVariantMap{{"path", source}, {"subject", "Soup - Recipe Export"}});
    EXPECT_EQ(reply.value.toString(), QStringLiteral("saved"));
    EXPECT_EQ(m_suggestedNames, QStringList{QStringLiteral("soup.json")});
    QFile saved(m_target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArrayLiteral("{\"a\": 1}"));

    // An empty answer plays the user closing the save dialog. That is reported as "dismissed", a
    // normal outcome and not an error.
    m_saveAnswer.reset();
    reply = m_files.shareFile(QVariantMap{{"path", source}});
    EXPECT_EQ(reply.value.toString(), QStringLiteral("dismissed"));
    // The save answer is still empty here, which for an existing file gave "dismissed". A missing
    // source must be reported as an error all the same.
    EXPECT_EQ(m_files.shareFile(QVariantMap{{"path", m_temp.filePath(QStringLiteral("gone.json"))}}).status,
        ChannelReply::Status::Error);
    // A folder that cannot take the file is a failure, not a save.
    m_saveAnswer = m_temp.filePath(QStringLiteral("no/such/folder/x.json"));
    EXPECT_EQ(m_files.shareFile(QVariantMap{{"path", source}}).status, ChannelReply::Status::Error);
}

TEST_F(ShareSheetFiles, ARecipeWithoutLinksIsSavedAsVersionTwoWithoutAQuestion)
{
    const Recipe recipe = addRecipe(QStringLiteral("r1"), QStringLiteral("Grandma's Apple Pie!"));
    // A section header is stored as an ingredient with a marker in its notes. The export has to
    // keep that marker, or the header would come back as an ordinary ingredient.
    addIngredient(recipe.id, QStringLiteral("h"), 0, QStringLiteral("Crust"), [](IngredientsCompanion& i) { i.notes = std::optional<QString>(QStringLiteral("__header__")); });
    m_saveAnswer = m_target;
    tap(recipe, kFile);
    ASSERT_TRUE(waitUntil([&] { return toast() == QLatin1String("Saved successfully"); }));
    // Looked at after the save has succeeded, when a question would have had its chance to appear.
    EXPECT_EQ(question(), nullptr);
    // The file name is the title in lower case, with the apostrophe and exclamation mark dropped
    // and spaces turned into underscores. The subject below keeps the title as typed.
    EXPECT_EQ(m_suggestedNames, QStringList{QStringLiteral("grandmas_apple_pie.json")});
    EXPECT_EQ(m_shareCalls.last().arguments.value(QStringLiteral("subject")).toString(),
        QStringLiteral("Grandma's Apple Pie! - Recipe Export"));
    const QJsonObject file = savedJson();
    EXPECT_EQ(file.value(u"version").toString(), QStringLiteral("2.0"));
    EXPECT_EQ(file.value(u"ingredients").toArray().first().toObject().value(u"notes").toString(), QStringLiteral("__header__"));
}

TEST_F(ShareSheetFiles, LinkedRecipesGoOnlyWhenTheUserAnswersExportAll)
{
    const Recipe main = withLinkedCrust();
    struct Case {
        const char* name;
        const char* button; // null: the dialog is closed another way
        QString version;
    };
    for (const Case& c : {Case{"export all", "choiceDialogConfirm", QStringLiteral("3.0")},
             Case{"only this", "choiceDialogDecline", QStringLiteral("2.0")}, Case{"closed", nullptr, QStringLiteral("2.0")}}) {
        SCOPED_TRACE(c.name);
        // The wait further down ends when the file exists, so the file from the previous case
        // would satisfy it at once.
        QFile::remove(m_target);
        m_saveAnswer = m_target;
        tap(main, kFile);
        ASSERT_TRUE(waitUntil([&] { return question() != nullptr; }));
        AdaptiveSheet* asked = question();
        EXPECT_EQ(asked->findChild<QLabel*>(QStringLiteral("choiceDialogTitle"))->text(), QStringLiteral("Export Linked Recipes?"));
        EXPECT_EQ(asked->findChild<QLabel*>(QStringLiteral("choiceDialogMessage"))->text(),
            QStringLiteral("This recipe has 2 linked recipes:"));
        // The linked titles are listed in the order of the ingredient lines, crust before filling.
        EXPECT_EQ(asked->findChild<QLabel*>(QStringLiteral("choiceDialogHighlight"))->text(), QStringLiteral("Crust, Filling"));
        EXPECT_EQ(asked->findChild<QPushButton*>(QStringLiteral("choiceDialogDecline"))->text(), QStringLiteral("Only Apple pie"));
        EXPECT_EQ(asked->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm"))->text(), QStringLiteral("Export All"));
        // Closing the question without a button still exports, with the same result as declining:
        // the recipe alone as version 2.0.
        if (c.button)
            asked->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        else
            asked->finish();
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(m_target); }));
        const QJsonObject file = savedJson();
        EXPECT_EQ(file.value(u"version").toString(), c.version);
        if (c.version == u"3.0") {
            // The main recipe plus its two linked ones. Links are keyed by ingredient name and
            // hold titles, so "pie crust" leads to "Crust".
            EXPECT_EQ(file.value(u"recipes").toArray().size(), 3);
            EXPECT_EQ(file.value(u"links").toObject().value(u"pie crust").toArray().first().toString(), QStringLiteral("Crust"));
        } else {
            EXPECT_FALSE(file.contains(u"ingredientLinks"));
        }
    }
}

// Needs no window or fixture, because linkedQuestion() builds the dialog's texts from a title, the
// linked recipes and a catalogue.
TEST(ShareSheetLinkedQuestion, IsAskedInTheCataloguesLanguageWithTheCountsPlural)
{
    Recipe crust;
    crust.title = QStringLiteral("Crust");
    Recipe filling;
    filling.title = QStringLiteral("Filling");
    struct Case {
        const char* code;
        QList<Recipe> linked;
        const char* title;
        const char* message;
        const char* decline;
        const char* confirm;
    } cases[] = {
        {"de", {crust}, "Verknüpfte Rezepte exportieren?", "Dieses Rezept hat 1 verknüpftes Rezept:", "Nur Pie",
            "Alle exportieren"},
        {"de", {crust, filling}, "Verknüpfte Rezepte exportieren?", "Dieses Rezept hat 2 verknüpfte Rezepte:", "Nur Pie",
            "Alle exportieren"},
        {"ja", {crust, filling}, "リンクされたレシピもエクスポートしますか？", "このレシピには2件のリンクされたレシピがあります：",
            "Pieのみ", "すべてエクスポート"},
    };
    for (const Case& c : cases) {
        // The count is part of the trace, since the language code alone would not tell the two
        // German cases apart.
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.linked.size()));
        const auto l10n = lookupAppLocalizations(AppLocale::fromName(QString::fromLatin1(c.code)));
        const ChoiceDialogParts parts = RecipeShareActions::linkedQuestion(QStringLiteral("Pie"), c.linked, *l10n);
        EXPECT_EQ(parts.title, QString::fromUtf8(c.title));
        EXPECT_EQ(parts.message, QString::fromUtf8(c.message));
        // Compared with the catalogue's own text, so this checks that the footnote is passed
        // through and not how it is worded.
        EXPECT_EQ(parts.footnote, l10n->shareExportLinkedFootnote());
        EXPECT_EQ(parts.declineLabel, QString::fromUtf8(c.decline));
        EXPECT_EQ(parts.confirmLabel, QString::fromUtf8(c.confirm));
    }
}

TEST_F(ShareSheetFiles, ADismissedSaveDialogSavesNothingAndSaysNothing)
{
    const Recipe recipe = addRecipe(QStringLiteral("r1"), QStringLiteral("Soup"));
    tap(recipe, kFile);
    // No save answer is set, so the dialog counts as dismissed. The suggested name shows that it
    // was reached; without this wait the checks below could pass before anything had happened.
    ASSERT_TRUE(waitUntil([&] { return !m_suggestedNames.isEmpty(); }));
    settle();
    EXPECT_EQ(toast(), QString());
    EXPECT_FALSE(QFile::exists(m_target));
}

TEST_F(ShareSheetFiles, ThePdfIsMadeUnderItsToastAndSavedUnderTheTitlesName)
{
    const Recipe recipe = addRecipe(QStringLiteral("r1"), QStringLiteral("Crème brûlée"),
        [](RecipesCompanion& r) { r.servings = std::optional<QString>(QStringLiteral("4-6")); });
    addIngredient(recipe.id, QStringLiteral("i1"), 0, QStringLiteral("cream"));
    // A separate target, because m_target is named as a JSON file.
    const QString target = m_saved.filePath(QStringLiteral("brulee.pdf"));
    m_saveAnswer = target;
    tap(recipe, kPdf);
    // Read right after the tap, before waiting, since the success toast takes its place later.
    EXPECT_EQ(toast(), QStringLiteral("Creating document..."));
    ASSERT_TRUE(waitUntil([&] { return toast() == QLatin1String("Saved successfully"); }));
    // Accented letters are dropped, not turned into plain ones: "Crème" becomes "crme" and
    // "brûlée" becomes "brle".
    EXPECT_EQ(m_suggestedNames, QStringList{QStringLiteral("crme_brle.pdf")});
    EXPECT_EQ(m_shareCalls.last().arguments.value(QStringLiteral("subject")).toString(), QStringLiteral("Crème brûlée - Recipe"));
    // 595 by 842 points is A4. On a mismatch the value found is printed.
    EXPECT_TRUE(pdfInfoField(target, QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842 pts")))
        << pdfInfoField(target, QStringLiteral("Page size")).toStdString();
    // A range of servings has to reach the page as written, not reduced to a single number.
    EXPECT_TRUE(pdfLayoutText(target).contains(QStringLiteral("4-6 servings"))) << pdfLayoutText(target).toStdString();
}

TEST_F(ShareSheetFiles, PrintHandsTheA4DocumentToThePrintDialogUnderTheTitle)
{
    const Recipe recipe = addRecipe(QStringLiteral("r1"), QStringLiteral("Lemon tart"));
    addStep(recipe.id, QStringLiteral("s1"), 0, QStringLiteral("Bake"));
    tap(recipe, kPrint);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(m_printed); }));
    EXPECT_EQ(m_jobNames, QStringList{QStringLiteral("Lemon tart")});
    EXPECT_TRUE(pdfLayoutText(m_printed).contains(QStringLiteral("Bake")));
    const auto shown = m_window->findChild<quillmere::RecipeShareSheet*>();
    // The content may already be destroyed or just hidden; either one counts as a closed sheet.
    EXPECT_TRUE(!shown || !shown->isVisible());

    // Cancelled in the dialog: nothing printed, nothing said.
    QFile::remove(m_printed);
    m_print = false;
    tap(recipe, kPrint);
    // A cancelled print leaves no file or toast to wait for, so the second recorded job name marks
    // the moment the dialog was answered.
    ASSERT_TRUE(waitUntil([&] { return m_jobNames.size() == 2; }));
    settle();
    EXPECT_FALSE(QFile::exists(m_printed));
    EXPECT_EQ(toast(), QString());
}

TEST_F(ShareSheetFiles, AFailureAfterTheSheetClosedIsToldWhileTheOpenerIsShown)
{
    const Recipe recipe = addRecipe(QStringLiteral("r1"), QStringLiteral("Soup"));
    RecipeShareHooks broken = hooks();
    // A temporary folder that is a file cannot take the document.
    broken.tempFolder = m_temp.write(QStringLiteral("not_a_folder"), QByteArrayLiteral("x"));
    // The JSON file and the PDF both pass through the temporary folder, so both have to report the
    // same failure.
    for (const int option : {kFile, kPdf}) {
        SCOPED_TRACE(option);
        // Both rounds expect the same words, so a toast left from the first would end the second
        // wait too early.
        AppSnackbar::dismiss();
        tap(recipe, option, broken);
        // The reason names the temporary file, which only the log gets.
        ASSERT_TRUE(waitUntil([&] { return toast() == QLatin1String("A file could not be read or saved."); })) << toast().toStdString();
    }
    // The failure comes before the save dialog, so the user is never asked where to put a file
    // that could not be made.
    EXPECT_TRUE(m_suggestedNames.isEmpty());
}

} // namespace share_sheet_files_test
} // namespace quillmere::test
