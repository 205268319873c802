/*
 * Checks the printable recipe from gathered data to finished PDF. Content goes through build()
 * into a document, which is then written as a file, as bytes or into a buffer. Two views are
 * compared: the finished file, read back with external PDF tools for text, fonts, page size and
 * pixels, and the layout report with its placed rectangles. The fixture's write() produces both
 * from one document, and placed() reads the report of the latest write. File naming, font loading,
 * write failures and the collecting of linked recipes from the database have cases of their own.
 */
#include "services/print/recipe_pdf_document.h"

#include "database/recipe_dao_fixture.h"

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "platform/pdf_font_provider.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace quillmere::pdf_document_test {

// A4 in whole points, as Qt writes it into the file. Word positions read back from a PDF are
// measured against this.
constexpr qreal kA4Width = 595;
constexpr qreal kA4Height = 842;

// An empty amount or unit is left unset instead of stored as an empty string. The index serves as
// id and sort order, so ids repeat between recipes that are built separately.
Ingredient ingredientRow(int index, QString amount, QString unit, QString name)
{
    Ingredient row;
    row.id = QStringLiteral("i%1").arg(index);
    row.sortOrder = index;
    if (!amount.isEmpty())
        row.amount = amount;
    if (!unit.isEmpty())
        row.unit = unit;
    row.name = std::move(name);
    return row;
}

Step stepRow(int index, QString instruction)
{
    Step row;
    row.id = QStringLiteral("s%1").arg(index);
    row.sortOrder = index;
    row.instruction = std::move(instruction);
    return row;
}

// Yields stem0, stem1 and so on. As the words differ, a test can tell which one is missing or out
// of order.
QString words(int count, const QString& stem)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(stem + QString::number(i));
    return list.join(u' ');
}

class RecipePdfDocument : public testing::Test {
protected:
    RecipePdfDocument()
        : m_texts(lookupAppLocalizations(AppLocale::fromName(QStringLiteral("en")))), m_fonts(m_provider.family())
    {
    }

    // The smallest content used here: without further fields the document has no chips, sections
    // or linked boxes.
    static RecipePdfContent titled(const QString& title)
    {
        RecipePdfContent content;
        content.recipe.id = QStringLiteral("r1");
        content.recipe.title = title;
        return content;
    }

    // Writes the content as a file and keeps what the layout reported.
    QString write(const RecipePdfContent& content, const QString& title = QStringLiteral("document"))
    {
        // Reads m_texts and m_fonts at this moment, so a test that changes the language has to do
        // so before calling write().
        auto document = quillmere::RecipePdfDocument::build(content, *m_texts, m_fonts);
        QByteArray bytes;
        // The title given here only decides the file's name. The heading comes from the content.
        const RecipePdfFile file = quillmere::RecipePdfDocument::writeFile(*document, m_dir.path(), title);
        EXPECT_TRUE(file.ok()) << file.error.toStdString();
        m_pages = file.pageCount;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The same document is rendered a second time, because the file result is used for its
        // path, page count and error, while the rectangles come from the report of writePdf(). The
        // layout must therefore come out the same on both runs.
        m_result = document->writePdf(buffer);
        EXPECT_TRUE(m_result.ok());
        return file.path;
    }

    // Reads m_result, so it is empty before the first write() and describes only the latest one
    // afterwards.
    QList<PlacedRect> placed(const QString& role) const
    {
        QList<PlacedRect> found;
        for (const PlacedRect& rect : m_result.placed) {
            if (rect.role == role)
                found.append(rect);
        }
        return found;
    }

    test::TempDir m_dir;
    // Replaced inside a loop by the language test; the shared pointer keeps the current catalogue
    // alive between builds.
    std::shared_ptr<const AppLocalizations> m_texts;
    // Must stay ahead of m_fonts, which is initialized from its family.
    PdfFontProvider m_provider;
    DocumentFonts m_fonts;
    PagedRenderResult m_result;
    int m_pages = 0;
};

TEST_F(RecipePdfDocument, TitleAloneIsTheHeadingAnEmptyMetaRowTheClosingRuleAndTheAppLine)
{
    const QString path = write(titled(QStringLiteral("Lemon tart")));
    // qpdf exits with 0 only when its check finds neither errors nor warnings.
    EXPECT_EQ(test::runPdfTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).exitCode, 0);
    EXPECT_EQ(test::pdfInfoField(path, QStringLiteral("Pages")), QStringLiteral("1"));
    // Qt writes the media box in whole points: A4 is 595 x 842 here, not 595.28 x 841.89.
    EXPECT_TRUE(test::pdfInfoField(path, QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842 pts")))
        << test::pdfInfoField(path, QStringLiteral("Page size")).toStdString();
    // The whole text is compared, so a stray section heading or an empty label would fail here.
    // simplified() removes the line breaks and padding that the text tool adds.
    const QString text = test::pdfLayoutText(path).simplified();
    EXPECT_EQ(text, QStringLiteral("Lemon tart Shared from Quillmere"));

    EXPECT_TRUE(placed(QStringLiteral("meta")).isEmpty());
    const PlacedRect title = placed(QStringLiteral("title")).first();
    const PlacedRect rule = placed(QStringLiteral("rule")).first();
    const PlacedRect appLine = placed(QStringLiteral("app-line")).first();
    // The gaps add up to 72 points. They stay even though no chip is placed between title and
    // rule.
    EXPECT_NEAR(rule.rect.top() - title.rect.bottom(), 16 + 24 + 32, 1e-3);
    EXPECT_NEAR(rule.rect.height(), 1, 1e-6);
    EXPECT_NEAR(appLine.rect.top() - rule.rect.bottom(), 8, 1e-3);
}

// The shared PDF's properties had an empty title, so viewers showed the file name.
TEST_F(RecipePdfDocument, TheDocumentTitleIsTheRecipesTitle)
{
    // write() is called with its default file title, "document", so the property can only match if
    // it is taken from the recipe.
    const QString path = write(titled(QStringLiteral("Grandma's Apple Pie")));
    EXPECT_EQ(test::pdfInfoField(path, QStringLiteral("Title")), QStringLiteral("Grandma's Apple Pie"));
}

TEST_F(RecipePdfDocument, MetaChipsSayServingsOnceAndTheTimes)
{
    // A bare number or range gets the word "servings" added, while a text that already has words
    // is kept, so "4 servings" does not become "4 servings servings".
    struct Case {
        const char* servings;
        const char* chip;
    } cases[] = {{"4-6", "4-6 servings"}, {"4", "4 servings"}, {"4 servings", "4 servings"}, {"2 loaves", "2 loaves"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.servings);
        RecipePdfContent content = titled(QStringLiteral("Bread"));
        content.recipe.servings = QString::fromUtf8(c.servings);
        content.recipe.prepTimeMinutes = 15;
        // Zero is a given time and prints as "0 min cook". Only a time that is not set leaves its
        // chip out, as in the case with the title alone.
        content.recipe.cookTimeMinutes = 0;
        write(content);
        QStringList chips;
        for (const PlacedRect& chip : placed(QStringLiteral("meta")))
            chips.append(chip.detail);
        EXPECT_EQ(chips, (QStringList{QString::fromUtf8(c.chip), QStringLiteral("15 min prep"), QStringLiteral("0 min cook")}));
    }
}

TEST_F(RecipePdfDocument, MetaChipsAreWrittenInTheCataloguesLanguage)
{
    // The word order differs by language: in Japanese the label comes before the time. The 90
    // minutes stay minutes and are not turned into hours.
    struct Case {
        const char* code;
        QStringList chips;
    } cases[] = {
        {"de", {QStringLiteral("4 Portionen"), QStringLiteral("90 Min. Vorbereitung"), QStringLiteral("5 Min. Kochen")}},
        {"ja", {QString::fromUtf8("4 人分"), QString::fromUtf8("準備 90分"), QString::fromUtf8("調理 5分")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Set before write(), which hands the current catalogue to build().
        m_texts = lookupAppLocalizations(AppLocale::fromName(QString::fromLatin1(c.code)));
        RecipePdfContent content = titled(QStringLiteral("Bread"));
        content.recipe.servings = QStringLiteral("4");
        content.recipe.prepTimeMinutes = 90;
        content.recipe.cookTimeMinutes = 5;
        write(content);
        QStringList chips;
        for (const PlacedRect& chip : placed(QStringLiteral("meta")))
            chips.append(chip.detail);
        EXPECT_EQ(chips, c.chips);
    }
}

TEST_F(RecipePdfDocument, EmojiAreLeftOutOfRecipeTextAndAmountsReadAsOnScreen)
{
    // The pepper is made of two code points, the sign and a variation selector, and both have to
    // go for the title to read "Chili con carne". The ingredient has its emoji at the front and
    // extra blanks inside, so the bullet must be followed directly by the amount.
    RecipePdfContent content = titled(QStringLiteral("Chili 🌶️ con carne"));
    content.recipe.description = QStringLiteral("Hot 🔥   and smoky");
    content.ingredients = {ingredientRow(0, QStringLiteral("1 1/2"), QStringLiteral("tbsp"), QStringLiteral("🍋  lemon   zest"))};
    content.steps = {stepRow(0, QStringLiteral("Stir 🥄 well"))};
    const QString text = test::pdfLayoutText(write(content)).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Chili con carne"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Hot and smoky")));
    // The typed "1 1/2" prints as the screens show it; the text tool spells ½ as 1⁄2.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("• 1 (½|1\u20442) tbsp lemon zest")))) << text.toStdString();
    // The leading 1 is the number from the step's disc, which the text tool puts on the same line.
    EXPECT_TRUE(text.contains(QStringLiteral("1 Stir well")));
}

TEST_F(RecipePdfDocument, TwoHundredIngredientsFlowOverPagesInsideTheMarginsInNotoSans)
{
    // Fills each section, so the order of the sections and the flow over pages are tested in one
    // document.
    RecipePdfContent content = titled(QStringLiteral("Party platter"));
    content.recipe.description = words(60, QStringLiteral("about"));
    content.recipe.servings = QStringLiteral("40");
    content.recipe.notes = QStringLiteral("Keep cold.\nServe within two hours.");
    // Amounts count from 1 and names from 0, so the first line reads "1 g item0 of the platter".
    for (int i = 0; i < 200; ++i)
        content.ingredients.append(ingredientRow(i, QString::number(i + 1), QStringLiteral("g"), QStringLiteral("item%1 of the platter").arg(i)));
    for (int i = 0; i < 12; ++i)
        content.steps.append(stepRow(i, words(30, QStringLiteral("step%1w").arg(i))));
    const QString path = write(content, QStringLiteral("Party platter"));
    ASSERT_GE(m_pages, 5);
    // The count reported by the writer must agree with what an independent reader finds in the
    // file.
    EXPECT_EQ(test::pdfInfoField(path, QStringLiteral("Pages")), QString::number(m_pages));
    EXPECT_EQ(test::runPdfTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).exitCode, 0);

    const qreal margin = quillmere::RecipePdfDocument::kMargin;
    const QList<test::PdfWord> found = test::pdfWords(path);
    // Guards the loop below, which would pass without checking anything if no words were found.
    // The ingredient lines alone hold well over a thousand.
    ASSERT_GT(found.size(), 1000);
    for (const test::PdfWord& word : found) {
        // The page without its margins, widened by one point on all sides for rounding: it starts
        // at margin - 1, and the + 2 in the size covers both edges.
        const QRectF inside(margin - 1, margin - 1, kA4Width - 2 * margin + 2, kA4Height - 2 * margin + 2);
        EXPECT_TRUE(inside.contains(word.box)) << word.text.toStdString() << " on page " << word.page;
    }

    const QString text = test::pdfLayoutText(path);
    // Start of the latest match. The next text is searched from here on, which makes the loop
    // check order as well as presence.
    qsizetype at = 0;
    for (const char* expected : {"Party platter", "40 servings", "Ingredients", "item0 of", "item199 of", "Instructions",
             "step0w0", "step11w29", "Notes", "Keep cold.", "Shared from Quillmere"}) {
        // indexOf() gives -1 for a missing text, which is below at and fails. qMax() then keeps
        // the old position, so one missing text does not upset the checks after it.
        const qsizetype next = text.indexOf(QString::fromUtf8(expected), at);
        EXPECT_GE(next, at) << expected << " comes later";
        at = qMax(at, next);
    }

    const QStringList fonts = test::pdfEmbeddedFonts(path);
    for (const char* face : {"NotoSans-Regular", "NotoSans-Bold"}) {
        // Compares the end of the name, because an embedded subset carries a tag in front of the
        // font name.
        EXPECT_TRUE(std::any_of(fonts.begin(), fonts.end(), [&](const QString& name) { return name.endsWith(QLatin1String(face)); }))
            << face << " in " << fonts.join(u',').toStdString();
    }

    // The step discs are purple where the layout says it drew them.
    const PlacedRect disc = placed(QStringLiteral("disc")).first();
    // 144 dots per inch make two pixels per point, so the factor below is 2.
    const int dpi = 144;
    const QImage page = test::pdfPagePicture(path, disc.page, dpi, QStringLiteral("recipe_share_a4_page%1").arg(disc.page + 1));
    ASSERT_FALSE(page.isNull());
    // Placed rectangles start at the margins but the picture starts at the paper's corner, so the
    // margin is added before scaling.
    const QPointF centre = (disc.rect.center() + QPointF(margin, margin)) * dpi / 72.0;
    // Samples 0.3 of the height below the centre: still inside the disc, whose radius is 0.5, but
    // clear of the number in the middle.
    const QColor sampled = page.pixelColor(int(centre.x()), int(centre.y() + 0.3 * disc.rect.height() * dpi / 72.0));
    EXPECT_NEAR(sampled.red(), 0x9C, 3);
    EXPECT_NEAR(sampled.green(), 0x27, 3);
    EXPECT_NEAR(sampled.blue(), 0xB0, 3);
    test::pdfPagePicture(path, 0, 96, QStringLiteral("recipe_share_a4_page1"));
    const QString kept = QDir(test::screenshotsFolder()).filePath(QStringLiteral("recipe_share_a4.pdf"));
    // QFile::copy() does not overwrite, so a copy kept from an earlier run has to go first. The
    // result is ignored, since there may be none.
    QFile::remove(kept);
    EXPECT_TRUE(QFile::copy(path, kept));
}

TEST_F(RecipePdfDocument, AStepLongerThanAPageSplitsBetweenLinesWithoutLosingAWord)
{
    RecipePdfContent content = titled(QStringLiteral("Long stew"));
    // The short first step shows that numbering and discs go on normally before the one that has
    // to split.
    content.steps = {stepRow(0, QStringLiteral("Short start.")), stepRow(1, words(1500, QStringLiteral("w")))};
    const QString path = write(content);
    ASSERT_GE(m_pages, 2);
    const QString text = test::pdfLayoutText(path).simplified();
    qsizetype at = 0;
    for (int i = 0; i < 1500; ++i) {
        // The word boundaries keep w1 from matching inside w10.
        const QRegularExpression word(QStringLiteral("\\bw%1\\b").arg(i));
        const QRegularExpressionMatch match = word.match(text, at);
        ASSERT_TRUE(match.hasMatch()) << "w" << i;
        // The search goes on behind the match, so a word that comes too early counts as missing.
        // ASSERT stops at the first gap instead of reporting all that follow.
        at = match.capturedEnd();
    }
    const QList<PlacedRect> discs = placed(QStringLiteral("disc"));
    const QList<PlacedRect> lines = placed(QStringLiteral("step"));
    // One disc per step: the part of the long step that runs on to further pages gets no second
    // one.
    ASSERT_EQ(discs.size(), 2);
    EXPECT_EQ(lines.last().page, m_pages - 1);
    // Rectangles are measured from the top margin, so the limit is the page height less both
    // margins.
    for (const PlacedRect& line : lines)
        EXPECT_LE(line.rect.bottom(), kA4Height - 2 * quillmere::RecipePdfDocument::kMargin + 1e-3);
}

TEST_F(RecipePdfDocument, LinkedRecipeBoxesMoveWholeAndOneTallerThanAPageSplitsOpen)
{
    // Box 0 has only a description, boxes 1 to 4 are small enough for one page, and box 5 has 90
    // steps and cannot fit. That covers empty sections, moving whole and splitting.
    RecipePdfContent content = titled(QStringLiteral("Sunday dinner"));
    for (int i = 0; i < 6; ++i) {
        LinkedRecipeData linked;
        linked.recipe.id = QStringLiteral("sub%1").arg(i);
        linked.recipe.title = QStringLiteral("Side %1").arg(i);
        if (i == 0) {
            linked.recipe.description = QStringLiteral("Just the title and this.");
        } else {
            for (int j = 0; j < 6; ++j)
                linked.ingredients.append(ingredientRow(j, QStringLiteral("2"), QStringLiteral("cups"), QStringLiteral("thing %1").arg(j)));
            for (int j = 0; j < (i == 5 ? 90 : 5); ++j)
                linked.steps.append(stepRow(j, QStringLiteral("Do step %1 of side %2 with care.").arg(j).arg(i)));
        }
        content.linked.append(linked);
    }
    const QString path = write(content);
    const QList<PlacedRect> boxes = placed(QStringLiteral("linked"));
    QHash<int, int> framesPerBox;
    int box = -1;
    for (const PlacedRect& frame : boxes) {
        // A frame that is not open at the top begins a new box; one that is open continues the
        // current box. Counting from -1 makes the first frame box 0.
        if (!frame.detail.contains(QLatin1String("open-top")))
            ++box;
        ++framesPerBox[box];
    }
    // The last index is 5, so six boxes were begun, one per linked recipe.
    ASSERT_EQ(box, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(framesPerBox[i], 1) << "box " << i << " is painted whole on one page";
    EXPECT_GE(framesPerBox[5], 2);
    EXPECT_EQ(boxes.last().detail, QStringLiteral("open-top"));

    const QString text = test::pdfLayoutText(path);
    // Five of the six boxes have ingredients, and the main recipe has none of its own to add a
    // sixth heading.
    EXPECT_EQ(text.count(QStringLiteral("Ingredients")), 5) << "the first box shows no empty sections";
    EXPECT_TRUE(text.contains(QStringLiteral("Just the title and this.")));
    // Printed numbers start at 1 and the step texts at 0, so the last of the 90 steps pairs 90
    // with 89.
    EXPECT_TRUE(text.contains(QStringLiteral("90. Do step 89 of side 5 with care.")));
    EXPECT_LT(text.indexOf(QStringLiteral("Linked Recipes")), text.indexOf(QStringLiteral("Side 0")));
}

TEST_F(RecipePdfDocument, CharactersNotoSansLacksPrintThroughFontFallback)
{
    // Needs a CJK font on the machine, because Noto Sans has no glyphs for these characters. The
    // check on embedded fonts below looks for it by name.
    RecipePdfContent content = titled(QStringLiteral("親子丼 ☀"));
    content.ingredients = {ingredientRow(0, QStringLiteral("2"), {}, QStringLiteral("卵"))};
    const QString path = write(content);
    const QString text = test::pdfLayoutText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("親子丼"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("☀")));
    EXPECT_TRUE(text.contains(QStringLiteral("卵")));
    const QStringList fonts = test::pdfEmbeddedFonts(path);
    EXPECT_TRUE(std::any_of(fonts.begin(), fonts.end(), [](const QString& name) { return name.contains(QLatin1String("CJK")); }))
        << fonts.join(u',').toStdString();
}

TEST_F(RecipePdfDocument, AMissingFaceGivesThatDocumentTheDefaultFontAndIsTriedAgainLater)
{
    test::TempDir folder;
    const QString noto = QStringLiteral("/usr/share/fonts/truetype/noto/");
    // Only one of the four faces is put in the folder, so the family is incomplete.
    ASSERT_TRUE(QFile::copy(noto + QStringLiteral("NotoSans-Regular.ttf"), folder.filePath(QStringLiteral("NotoSans-Regular.ttf"))));
    PdfFontProvider provider(folder.path());
    const DocumentFonts fallback(provider.family());
    // An empty family stands for the default font. The one face that did load is not used alone,
    // as bold and italic text would lack theirs.
    EXPECT_TRUE(fallback.family().isEmpty());
    EXPECT_EQ(provider.loadCount(), 1);
    auto document = quillmere::RecipePdfDocument::build(titled(QStringLiteral("Plain font")), *m_texts, fallback);
    const RecipePdfBytes bytes = quillmere::RecipePdfDocument::toBytes(*document);
    // A missing font is not a failure: the document is still written, with one page and a valid
    // PDF start.
    ASSERT_TRUE(bytes.ok()) << bytes.error.toStdString();
    EXPECT_EQ(bytes.pageCount, 1);
    EXPECT_TRUE(bytes.bytes.startsWith("%PDF"));

    // The missing faces arrive while the same provider is alive, so the next call to family() has
    // to look again. The count goes from 1 to 4, three new loads.
    for (const char* face : {"NotoSans-Bold.ttf", "NotoSans-Italic.ttf", "NotoSans-BoldItalic.ttf"})
        ASSERT_TRUE(QFile::copy(noto + QLatin1String(face), folder.filePath(QLatin1String(face))));
    EXPECT_EQ(provider.family(), QStringLiteral("Noto Sans"));
    EXPECT_EQ(provider.loadCount(), 4) << "the face that loaded is not read again";
}

TEST_F(RecipePdfDocument, FileNamesKeepAsciiLettersDigitsAndHyphensAndTheLaterFileReplacesTheEarlier)
{
    // Letters become lower case, blanks become underscores and other characters are dropped.
    // Accented letters are dropped too, not folded: "Crème brûlée" gives "crme_brle". A title with
    // nothing to keep leaves just ".pdf", and dots and slashes vanish, so a title cannot name
    // another folder.
    struct Case {
        const char* title;
        const char* file;
    } cases[] = {{"Grandma's Apple Pie!", "grandmas_apple_pie.pdf"}, {"Crème brûlée", "crme_brle.pdf"},
        {"親子丼", ".pdf"}, {"Pasta-Bake 2", "pasta-bake_2.pdf"}, {"../etc/passwd", "etcpasswd.pdf"}};
    for (const Case& c : cases)
        EXPECT_EQ(quillmere::RecipePdfDocument::fileName(QString::fromUtf8(c.title)), QString::fromUtf8(c.file)) << c.title;

    // Must run over one page. The second file has a single page, so the page count read at the end
    // shows which of the two is on disk.
    RecipePdfContent longer = titled(QStringLiteral("Lemon Tart!"));
    for (int i = 0; i < 90; ++i)
        longer.ingredients.append(ingredientRow(i, {}, {}, QStringLiteral("thing %1").arg(i)));
    const QString first = write(longer, longer.recipe.title);
    ASSERT_GE(m_pages, 2);
    // "Lemon Tart!" and "lemon tart" reduce to the same name, so the second write goes to the same
    // path and replaces the first.
    const QString second = write(titled(QStringLiteral("lemon tart")), QStringLiteral("lemon tart"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("lemon_tart.pdf"));
    EXPECT_EQ(test::pdfInfoField(second, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_EQ(quillmere::RecipePdfDocument::shareSubject(QStringLiteral("Lemon tart")), QStringLiteral("Lemon tart - Recipe"));
}

TEST_F(RecipePdfDocument, AFolderThatCannotBeWrittenIsReported)
{
    test::TempDir dir;
    // A plain file stands where the path needs a folder, so nothing can be created below it.
    // Unlike a folder with removed permissions, this also fails for a user with full rights.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto document = quillmere::RecipePdfDocument::build(titled(QStringLiteral("Tart")), *m_texts, m_fonts);
    const RecipePdfFile file = quillmere::RecipePdfDocument::writeFile(*document, dir.filePath(QStringLiteral("file/inside")), QStringLiteral("Tart"));
    EXPECT_FALSE(file.ok());
    EXPECT_TRUE(file.path.isEmpty());
}

// Uses the database fixture instead of the PDF one, as gathering needs neither fonts nor a
// catalogue.
class RecipePdfDocumentGather : public test::RecipeDaoTest {};

TEST_F(RecipePdfDocumentGather, ReadsEachLiveLinkedRecipeOnceWithItsOwnLines)
{
    addRecipe(QStringLiteral("main"), QStringLiteral("Lasagne"));
    addIngredient(QStringLiteral("main"), 0, QStringLiteral("sauce"));
    addIngredient(QStringLiteral("main"), 1, QStringLiteral("pasta"));
    addStep(QStringLiteral("main"), 0, QStringLiteral("Layer and bake"));
    addRecipe(QStringLiteral("sauce"), QStringLiteral("Tomato sauce"));
    addIngredient(QStringLiteral("sauce"), 0, QStringLiteral("tomatoes"));
    addIngredient(QStringLiteral("sauce"), 1, QStringLiteral("basil"));
    addStep(QStringLiteral("sauce"), 0, QStringLiteral("Simmer"));
    addRecipe(QStringLiteral("pasta"), QStringLiteral("Fresh pasta"));
    addRecipe(QStringLiteral("old"), QStringLiteral("Old sauce"), trashedAt(500));
    // Four links lead to three recipes: the sauce is linked from both ingredients, and "old" is in
    // the trash. Two recipes should remain.
    test::await(dao().addIngredientRecipeLink(QStringLiteral("main"), QStringLiteral("main_ing_0"), QStringLiteral("sauce")));
    test::await(dao().addIngredientRecipeLink(QStringLiteral("main"), QStringLiteral("main_ing_0"), QStringLiteral("old")));
    test::await(dao().addIngredientRecipeLink(QStringLiteral("main"), QStringLiteral("main_ing_1"), QStringLiteral("pasta")));
    test::await(dao().addIngredientRecipeLink(QStringLiteral("main"), QStringLiteral("main_ing_1"), QStringLiteral("sauce")));

    // Dereferenced at once, so the recipe added above has to be found.
    const Recipe main = *test::await(dao().getRecipeById(QStringLiteral("main")));
    const RecipePdfContent content = test::await(quillmere::RecipePdfDocument::gather(dao(), main));
    EXPECT_EQ(content.recipe.title, QStringLiteral("Lasagne"));
    EXPECT_EQ(content.ingredients.size(), 2);
    EXPECT_EQ(content.steps.size(), 1);
    ASSERT_EQ(content.linked.size(), 2) << "the trashed one is left out and the sauce comes once";
    // Looked up by title, because the order of the linked recipes is not part of the check. The
    // pointers refer to elements of content.linked, which must not change while the map is in use.
    QHash<QString, const LinkedRecipeData*> byTitle;
    for (const LinkedRecipeData& linked : content.linked)
        byTitle.insert(linked.recipe.title, &linked);
    ASSERT_TRUE(byTitle.contains(QStringLiteral("Tomato sauce")));
    EXPECT_EQ(byTitle[QStringLiteral("Tomato sauce")]->ingredients.size(), 2);
    EXPECT_EQ(byTitle[QStringLiteral("Tomato sauce")]->steps.first().instruction, QStringLiteral("Simmer"));
    ASSERT_TRUE(byTitle.contains(QStringLiteral("Fresh pasta")));
    // The pasta was added without ingredients, so anything here would have come from another
    // recipe.
    EXPECT_TRUE(byTitle[QStringLiteral("Fresh pasta")]->ingredients.isEmpty());
}

} // namespace quillmere::pdf_document_test
