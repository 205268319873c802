/*
 * Tests the recipe printout from the outside: a request is laid out, written as a real PDF into a
 * temporary folder and then checked in two ways. The render result lists placed rectangles with a
 * role and a detail, and PDF tools read text, page data and word boxes back from the file. The
 * document fixture keeps the result of the latest write alone, so a test that writes twice must
 * check roles for the first printout before it starts the second. The static formatting helpers
 * are tested directly, without a PDF.
 */
#include "services/print/recipe_print_service.h"

#include "platform/pdf_font_provider.h"
#include "support/await_task.h"
#include "support/param_name.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace quillmere {
namespace {

struct TimeCase {
    const char* name;
    qint64 minutes;
    const char* text;
};

class RecipePrintServiceTime : public testing::TestWithParam<TimeCase> {};

TEST_P(RecipePrintServiceTime, WritesMinutesAndHours)
{
    EXPECT_EQ(RecipePrintService::formatTime(GetParam().minutes), QString::fromLatin1(GetParam().text));
}

// The values sit at the edges of the format: 45 has no hour part, 60 drops the zero minutes, and
// 125 splits into 2 * 60 + 5.
INSTANTIATE_TEST_SUITE_P(RecipePrintService, RecipePrintServiceTime,
    testing::Values(TimeCase{"UnderAnHour", 45, "45 min"}, TimeCase{"WholeHour", 60, "1 hr"},
        TimeCase{"HourAndAHalf", 90, "1 hr 30 min"}, TimeCase{"TwoHoursFive", 125, "2 hr 5 min"}),
    test::ParamName());

TEST(RecipePrintService, ScaleBadgeKeepsADigitAfterThePoint)
{
    // A number format that drops trailing zeros would give 2x here, so a whole factor has to be
    // tested as well as 0.5 and 1.5.
    EXPECT_EQ(RecipePrintService::scaleBadge(2.0), QStringLiteral("2.0x"));
    EXPECT_EQ(RecipePrintService::scaleBadge(0.5), QStringLiteral("0.5x"));
    EXPECT_EQ(RecipePrintService::scaleBadge(1.5), QStringLiteral("1.5x"));
}

class RecipePrintServiceDocument : public testing::Test {
protected:
    RecipePrintServiceDocument() : m_service(m_fonts) {}

    // Gives the smallest request the tests start from. Fields other than the id and title keep
    // their defaults, so each test sets just what it is about.
    static RecipePrintRequest request(const QString& title)
    {
        RecipePrintRequest request;
        request.recipe.id = QStringLiteral("r1");
        request.recipe.title = title;
        return request;
    }

    // Writes the printout as a PDF file, as the printer would get it.
    QString write(const RecipePrintRequest& request, const QImage& picture = {})
    {
        auto document = m_service.buildDocument(request, picture);
        // The counter gives each write its own file, print1.pdf, then print2.pdf, so a path
        // returned earlier still leads to its own printout.
        const QString path = m_dir.filePath(QStringLiteral("print%1.pdf").arg(++m_files));
        // This local closes the file when the method returns, so the bytes are on disk before a
        // caller hands the path to a PDF tool.
        QFile file(path);
        // ASSERT cannot be used in a function that returns a value, so a failure is recorded here
        // and the method goes on.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        m_result = document->writePdf(file);
        EXPECT_TRUE(m_result.ok()) << m_result.error.toStdString();
        return path;
    }

    // Collects the details of one role from the latest write, in the order in which the rectangles
    // were placed. Tests compare whole lists, so that order matters.
    QStringList details(const QString& role) const
    {
        QStringList found;
        for (const PlacedRect& rect : m_result.placed) {
            if (rect.role == role)
                found.append(rect.detail);
        }
        return found;
    }

    // Counts placements and not distinct details: a title drawn on three pages counts as 3.
    int count(const QString& role) const { return int(details(role).size()); }

    test::TempDir m_dir;
    // Must stay declared before m_service, which is constructed from it. Members are built in this
    // order and destroyed in reverse, so the provider exists for the whole life of the service.
    PdfFontProvider m_fonts;
    RecipePrintService m_service;
    PagedRenderResult m_result;
    int m_files = 0;
};

TEST_F(RecipePrintServiceDocument, MetaRowShowsTheTotalServingsAndTimesThatAreSet)
{
    // With both times set, the total 15 + 30 = 45 comes first and has no label. A prep time of 0
    // counts as set and is printed, while an empty optional leaves its item out; with prep alone
    // no total appears.
    struct Case {
        const char* what;
        std::optional<qint64> prep;
        std::optional<qint64> cook;
        std::optional<QString> servings;
        QStringList items;
    } cases[] = {
        {"prep and cook", 15, 30, std::nullopt, {"45 min", "Prep: 15 min", "Cook: 30 min"}},
        {"prep of nothing", 0, std::nullopt, std::nullopt, {"Prep: 0 min"}},
        {"servings", std::nullopt, std::nullopt, QStringLiteral("4"), {"Serves 4"}},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecipePrintRequest r = request(QStringLiteral("Soup"));
        r.recipe.prepTimeMinutes = c.prep;
        r.recipe.cookTimeMinutes = c.cook;
        r.recipe.servings = c.servings;
        write(r);
        EXPECT_EQ(details(QStringLiteral("meta")), c.items);
    }
}

TEST_F(RecipePrintServiceDocument, ScaleBadgeAndScaledAmountsOnlyWhenScaled)
{
    RecipePrintRequest r = request(QStringLiteral("Pancakes"));
    Ingredient flour;
    flour.name = QStringLiteral("flour");
    // Written as a mixed fraction so that scaling has to parse it: 1 1/2 times 2 is 3.
    flour.amount = QStringLiteral("1 1/2");
    flour.unit = QStringLiteral("cups");
    Ingredient salt;
    salt.name = QStringLiteral("salt 🧂");
    // This amount has no number to multiply, so it has to come through scaling unchanged.
    salt.amount = QStringLiteral("a pinch");
    r.ingredients = {flour, salt};
    // The layout text pads words with blanks to keep their positions; simplified() folds each run
    // into one, so amount, unit and name can be matched as one phrase.
    const QString plain = test::pdfLayoutText(write(r)).simplified();
    EXPECT_EQ(count(QStringLiteral("badge")), 0);
    // Unscaled amounts print as the screens write them; the text tool spells ½ as 1⁄2.
    EXPECT_TRUE(plain.contains(QStringLiteral("1 1\u20442 cups flour"))) << plain.toStdString();

    r.scale = 2.0;
    const QString doubled = test::pdfLayoutText(write(r)).simplified();
    EXPECT_EQ(details(QStringLiteral("badge")), QStringList{QStringLiteral("2.0x")});
    EXPECT_TRUE(doubled.contains(QStringLiteral("3 cups flour"))) << doubled.toStdString();
    EXPECT_TRUE(doubled.contains(QStringLiteral("a pinch salt")));
    // One bullet for each of the two ingredients. The unscaled printout is not counted in, as the
    // second write replaced its result.
    EXPECT_EQ(count(QStringLiteral("bullet")), 2);
}

TEST_F(RecipePrintServiceDocument, TheColumnarLayoutGivesQuantitiesAFixedColumn)
{
    RecipePrintRequest r = request(QStringLiteral("Salad"));
    // Three quantities of different width: a narrow one, a wide one and none. The empty string
    // leaves the amount unset instead of storing empty text.
    for (const char* amount : {"1", "250", ""}) {
        Ingredient row;
        row.name = QStringLiteral("leaf");
        if (*amount)
            row.amount = QString::fromLatin1(amount);
        r.ingredients.append(row);
    }
    // Reads m_result when it is called, so it has to be called after each write to get the left
    // edges of that printout, in row order.
    const auto nameLefts = [&] {
        QList<qreal> lefts;
        for (const PlacedRect& rect : m_result.placed) {
            if (rect.role == QLatin1String("ingredient"))
                lefts.append(rect.rect.left());
        }
        return lefts;
    };
    r.columnar = true;
    write(r);
    const QList<qreal> columnar = nameLefts();
    ASSERT_EQ(columnar.size(), 3);
    // The sum is 71 points for all three rows, also for the one without a quantity, because the
    // column keeps its width when empty.
    for (const qreal left : columnar)
        EXPECT_NEAR(left, 4 + 8 + 55 + 4, 1e-6) << "bullet, gap, the 55-point column and 4 points";
    r.columnar = false;
    write(r);
    const QList<qreal> flowing = nameLefts();
    // Row 0 has the amount 1 and row 1 has 250. Without the fixed column the name starts after the
    // quantity, so the second name lies further right.
    EXPECT_LT(flowing[0], flowing[1]) << "a wider quantity pushes the name";
    EXPECT_NEAR(flowing[2], 4 + 8, 1e-6) << "no gap without a quantity";
}

TEST_F(RecipePrintServiceDocument, HeaderTagsNameBuiltInCoursesAndSingleCategoriesOnly)
{
    RecipePrintRequest r = request(QStringLiteral("Roast"));
    r.recipe.courseId = QStringLiteral("main");
    // Two ids in one field are not a single category, so the course is the only tag expected.
    r.recipe.categoryId = QStringLiteral("chicken,beef");
    write(r);
    EXPECT_EQ(details(QStringLiteral("tag")), QStringList{QStringLiteral("Main Dish")});
    // An id outside the built-in courses gives no tag, and the double category still gives none,
    // so the list is empty.
    r.recipe.courseId = QStringLiteral("custom_course_1");
    write(r);
    EXPECT_TRUE(details(QStringLiteral("tag")).isEmpty());
}

TEST_F(RecipePrintServiceDocument, LongRecipesRepeatTheHeaderAndCountPagesInTheFooter)
{
    RecipePrintRequest r = request(QStringLiteral("Chili 🌶️ con carne"));
    r.recipe.description = QStringLiteral("Smoky 🔥 and rich");
    r.recipe.notes = QStringLiteral("First paragraph.\n\nSecond paragraph.\nSame paragraph, new line.");
    r.recipe.prepTimeMinutes = 20;
    // Seventy rows and the eight steps below are there to fill at least three pages, so that there
    // is a page between the first and the last.
    for (int i = 0; i < 70; ++i) {
        Ingredient row;
        row.name = QStringLiteral("ingredient %1").arg(i);
        row.amount = QString::number(i + 1);
        row.unit = QStringLiteral("g");
        r.ingredients.append(row);
    }
    for (int i = 0; i < 8; ++i) {
        Step step;
        step.instruction = QStringLiteral("Step %1: stir, taste and wait a little longer than you think.").arg(i + 1);
        r.steps.append(step);
    }
    const QString path = write(r);
    const int pages = m_result.pageCount;
    ASSERT_GE(pages, 3);
    // Compares the page count of the render result with the count read from the file itself.
    EXPECT_EQ(test::pdfInfoField(path, QStringLiteral("Pages")), QString::number(pages));
    // 612 by 792 points is US Letter, 8.5 by 11 inches at 72 points to the inch.
    EXPECT_TRUE(test::pdfInfoField(path, QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792 pts")));
    EXPECT_EQ(test::runPdfTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).exitCode, 0);
    EXPECT_EQ(count(QStringLiteral("title")), pages) << "the header is on every page";

    const QString text = test::pdfLayoutText(path);
    // The emoji in the title is gone in print, and the remaining words occur once on each page.
    EXPECT_EQ(text.count(QStringLiteral("Chili con carne")), pages);
    EXPECT_TRUE(text.contains(QStringLiteral("Printed from Quillmere • Page 2 of %1").arg(pages))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Smoky and rich")));
    EXPECT_TRUE(text.simplified().contains(QStringLiteral("First paragraph. Second paragraph.")));
    // Form feeds separate the pages in the text. The loop runs to the page count and not to the
    // size of this list, as a feed after the last page leaves an extra empty piece.
    const QStringList pageTexts = text.split(u'\f');
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(pageTexts[page].trimmed().startsWith(QStringLiteral("Chili con carne")));
        EXPECT_TRUE(pageTexts[page].contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages)));
    }
    const qreal margin = RecipePrintService::kMargin;
    // Each word must lie inside the margins with 1 point of tolerance on every side: the left
    // limit is margin - 1 and the right one is 612 - margin + 1.
    for (const test::PdfWord& word : test::pdfWords(path))
        EXPECT_TRUE(QRectF(margin - 1, margin - 1, 612 - 2 * margin + 2, 792 - 2 * margin + 2).contains(word.box)) << word.text.toStdString();
}

TEST_F(RecipePrintServiceDocument, LabelsComeFromTheMapWithEnglishForMissingKeys)
{
    RecipePrintRequest r = request(QStringLiteral("Suppe"));
    // The keys for the instructions and notes headings are left out on purpose; those two are
    // expected in English beside the German labels.
    r.labels = {{QStringLiteral("ingredients"), QStringLiteral("Zutaten")}, {QStringLiteral("page"), QStringLiteral("Seite")},
        {QStringLiteral("of"), QStringLiteral("von")}, {QStringLiteral("prep"), QStringLiteral("Vorbereitung")}};
    r.recipe.prepTimeMinutes = 5;
    r.recipe.notes = QStringLiteral("Heiß servieren.");
    const QString text = test::pdfLayoutText(write(r));
    for (const char* expected : {"Zutaten", "Instructions", "Notes", "Vorbereitung: 5 min", "Printed from Quillmere • Seite 1 von 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(RecipePrintServiceDocument, OnlyALocalPictureFileThatDecodesIsPrinted)
{
    QImage red(400, 300, QImage::Format_RGB32);
    // One solid colour makes a single pixel enough to show that the picture was printed.
    red.fill(Qt::red);
    const QString picture = m_dir.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(picture));
    const QString broken = m_dir.filePath(QStringLiteral("broken.jpg"));
    QFile junk(broken);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    // Closed before the loop, so the bytes have left the buffer when the loader opens the file.
    junk.close();
    struct Case {
        const char* what;
        std::optional<QString> imagePath;
        bool printed;
    } cases[] = {{"local file", picture, true}, {"server path", QStringLiteral("recipes/u1/red.png"), false},
        {"built-in picture", QStringLiteral("assets/images/pancakes.jpg"), false},
        {"missing file", m_dir.filePath(QStringLiteral("gone.png")), false}, {"not a picture", broken, false},
        {"none", std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recipe recipe;
        recipe.imagePath = c.imagePath;
        // Loading is asynchronous, so the test waits for it. The cases that cannot be printed give
        // a null image and not an error.
        const QImage loaded = test::await(RecipePrintService::loadPicture(recipe));
        EXPECT_EQ(!loaded.isNull(), c.printed);
        RecipePrintRequest r = request(QStringLiteral("Tomato"));
        r.recipe.imagePath = c.imagePath;
        const QString path = write(r, loaded);
        EXPECT_EQ(count(QStringLiteral("picture")), c.printed ? 1 : 0);
        if (c.printed) {
            // At 72 dots per inch one pixel is one point, so layout distances can be used as pixel
            // positions.
            const QImage page = test::pdfPagePicture(path, 0, 72);
            // Title (24 bold), 8, divider, 8 above the body: the picture is well below 150.
            const QColor centre = page.pixelColor(306, 72 + 150);
            // The limits leave room for small colour shifts from scaling and rendering; a blank
            // white page would fail on green.
            EXPECT_GT(centre.red(), 240);
            EXPECT_LT(centre.green(), 20);
        }
    }
}

TEST_F(RecipePrintServiceDocument, JobNameKeepsTheEmojiAndEndsInPdf)
{
    Recipe recipe;
    recipe.title = QStringLiteral("Chili 🌶️ con carne");
    // Unlike the printed title, the job name is not stripped of emoji.
    EXPECT_EQ(RecipePrintService::jobName(recipe), QStringLiteral("Chili 🌶️ con carne.pdf"));
}

} // namespace
} // namespace quillmere
