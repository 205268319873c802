/*
 * Checks how blocks are laid out, cut into pages and painted into a PDF. Page cutting is first
 * tested alone on plain numbers, then through whole documents made of text, marker rows, boxes and
 * chips. Those documents use a tiny page, and the tests read the list of placed rectangles that
 * rendering returns, with role, page and detail, instead of parsing the PDF. Rectangles are
 * measured from the inside of the margins and pages count from 0.
 */
#include "services/print/paged_document.h"

#include "platform/pdf_font_provider.h"
#include "services/print/box_block.h"
#include "services/print/chip_row_block.h"
#include "services/print/marker_row_block.h"
#include "services/print/text_block.h"
#include "services/print/text_lines.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPdfWriter>

namespace quillmere {
namespace {

constexpr qreal kSide = 200;
constexpr qreal kMargin = 20;
// 160 points in both directions, the room a page has for its content.
constexpr qreal kBody = kSide - 2 * kMargin;

// A break is a pair: where a page may end and where the next one then starts. The distance between
// the two is space that is dropped at the cut.
struct PaginateCase {
    const char* name;
    qreal height;
    QList<BlockBreak> breaks;
    qreal pageHeight;
    QList<std::pair<qreal, qreal>> pages;
};

class PagedLayoutPaginate : public testing::TestWithParam<PaginateCase> {};

TEST_P(PagedLayoutPaginate, EndsEachPageAtTheLastCutThatFits)
{
    const PaginateCase& c = GetParam();
    const QList<PageSlice> pages = PagedDocument::paginate(c.height, c.breaks, c.pageHeight);
    // Stops here on a wrong count, because the loop indexes both lists.
    ASSERT_EQ(pages.size(), c.pages.size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(pages[i].top, c.pages[i].first);
        EXPECT_DOUBLE_EQ(pages[i].bottom, c.pages[i].second);
    }
}

// With a page of 200, the second case can end at 80 or 150 and takes 150; the next page starts at
// 160, and the 140 left fit. When the first cut lies at 400, no cut fits and the page runs on to
// it. A break of 250 to 300 at the end of a height of 300 leaves nothing for a second page, so
// none is made.
INSTANTIATE_TEST_SUITE_P(PagedLayout, PagedLayoutPaginate,
    testing::Values(PaginateCase{"FitsOnOnePage", 100, {{50, 55}}, 200, {{0, 100}}},
        PaginateCase{"NextPageSkipsTheSpaceAfterTheCut", 300, {{80, 80}, {150, 160}, {220, 230}}, 200, {{0, 150}, {160, 300}}},
        PaginateCase{"UncuttablePartRunsPastThePage", 500, {{400, 400}}, 200, {{0, 400}, {400, 500}}},
        PaginateCase{"NoCutsAtAll", 500, {}, 200, {{0, 500}}},
        PaginateCase{"NoEmptyPageAfterTrailingSpace", 300, {{250, 300}}, 260, {{0, 250}}},
        PaginateCase{"ManyPages", 1000, {{190, 200}, {390, 400}, {590, 600}, {790, 800}}, 200,
            {{0, 190}, {200, 390}, {400, 590}, {600, 790}, {800, 1000}}}),
    test::ParamName());

// Documents on a small square page so a few lines fill it.
class PagedLayout : public testing::Test {
protected:
    PagedLayout() : m_fonts(m_provider.family()) {}

    PagedDocument document() const
    {
        return PagedDocument(QPageSize(QSizeF(kSide, kSide), QPageSize::Point), QMarginsF(kMargin, kMargin, kMargin, kMargin));
    }

    PrintTextStyle style() const { return m_fonts.style(12); }

    // The height of one laid-out line, as the document itself lays it out.
    qreal lineHeight() const
    {
        // Measured by rendering a probe, so the filler counts computed from it agree with the
        // layout under test.
        PagedDocument probe = document();
        probe.body().add<TextBlock>(QStringLiteral("Xg"), style(), QStringLiteral("probe"));
        const PagedRenderResult result = render(probe);
        return result.placed.isEmpty() ? 0 : result.placed.first().rect.height();
    }

    // The line breaks are explicit and the words are short, so count lines of text give count
    // laid-out lines, and the number in each tells them apart.
    static QString lines(int count, const QString& word = QStringLiteral("line"))
    {
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts.append(word + QString::number(i));
        return texts.join(u'\n');
    }

    // The PDF bytes are thrown away; only the layout report is of interest.
    static PagedRenderResult render(PagedDocument& document)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        return document.writePdf(buffer);
    }

    static QList<PlacedRect> placed(const PagedRenderResult& result, const QString& role)
    {
        QList<PlacedRect> found;
        for (const PlacedRect& rect : result.placed) {
            if (rect.role == role)
                found.append(rect);
        }
        return found;
    }

    // Declared before m_fonts, whose initializer asks it for the family; members are initialized
    // in declaration order.
    PdfFontProvider m_provider;
    DocumentFonts m_fonts;
};

TEST_F(PagedLayout, FontsComeFromTheNotoFacesAndMeasureWithoutTheScreen)
{
    EXPECT_EQ(m_fonts.family(), QStringLiteral("Noto Sans"));
    // The fixture's constructor has already asked for the family, so the four faces are loaded
    // before the test body starts.
    EXPECT_EQ(m_provider.loadCount(), 4);
    EXPECT_EQ(m_provider.family(), QStringLiteral("Noto Sans"));
    EXPECT_EQ(m_provider.loadCount(), 4) << "faces are registered once";
    EXPECT_GT(lineHeight(), 12);
}

// The filler count leaves room for at least one line but less than two. With a line of 16.5, (160
// - 16.5) / 16.5 is 8.7, so 8 lines take 132 and 28 remain: enough for the heading, not for the 33
// that heading and next line need.
TEST_F(PagedLayout, AHeadingMovesToTheNextPageWithTheFirstLineOfWhatFollows)
{
    // The filler leaves room for the heading but not for the line after it.
    const int fillerLines = int((kBody - lineHeight()) / lineHeight());
    // The plain text run is the control: the same title stays at the foot of page 0, so the move
    // comes from asHeading() alone.
    for (const bool heading : {true, false}) {
        SCOPED_TRACE(heading ? "heading" : "plain text");
        PagedDocument doc = document();
        doc.body().add<TextBlock>(lines(fillerLines), style(), QStringLiteral("filler"));
        TextBlock& title = doc.body().add<TextBlock>(QStringLiteral("Heading"), style(), QStringLiteral("heading"));
        if (heading)
            title.asHeading();
        doc.body().add<TextBlock>(lines(3), style(), QStringLiteral("after"));
        const PagedRenderResult result = render(doc);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(placed(result, QStringLiteral("filler")).last().page, 0);
        const int headingPage = placed(result, QStringLiteral("heading")).first().page;
        EXPECT_EQ(headingPage, heading ? 1 : 0);
        EXPECT_EQ(placed(result, QStringLiteral("after")).first().page, 1);
        if (heading)
            EXPECT_DOUBLE_EQ(placed(result, QStringLiteral("heading")).first().rect.top(), 0) << "no space at a page's top";
    }
}

TEST_F(PagedLayout, ARowSplitsBetweenLinesButKeepsItsFirstLineWithItsDisc)
{
    // With a line of 16.5 this gives 8 lines and leaves 28; the space of 12 below cuts that to 16,
    // too little for a first step line. The row therefore has to start on page 1.
    const int fillerLines = int((kBody - 1.2 * lineHeight()) / lineHeight());
    PagedDocument doc = document();
    doc.body().add<TextBlock>(lines(fillerLines), style(), QStringLiteral("filler"));
    doc.body().addSpace(12);
    const RowMarker disc = RowMarker::disc(24, Qt::magenta, QStringLiteral("1"), m_fonts.style(10, Qt::white, true), 12);
    // Fourteen lines of 16.5 need 231, more than the 160 of a page, so the row must also split
    // after it has moved.
    doc.body().add<MarkerRowBlock>(disc, lines(14, QStringLiteral("step")), style(), QStringLiteral("step"));
    const PagedRenderResult result = render(doc);
    ASSERT_TRUE(result.ok());
    const QList<PlacedRect> stepLines = placed(result, QStringLiteral("step"));
    ASSERT_EQ(stepLines.size(), 14) << "no line lost or painted twice";
    const PlacedRect discRect = placed(result, QStringLiteral("disc")).first();
    EXPECT_EQ(discRect.page, stepLines.first().page);
    EXPECT_EQ(discRect.page, 1);
    EXPECT_DOUBLE_EQ(discRect.rect.top(), 0) << "the space before the row is dropped at the page's top";
    EXPECT_EQ(stepLines.last().page, 2) << "the row goes on over the next page";
    for (const PlacedRect& line : result.placed)
        EXPECT_LE(line.rect.bottom(), kBody + 1e-3) << line.role.toStdString() << " on page " << line.page;
}

TEST_F(PagedLayout, AKeptBoxMovesWholeAndOneTallerThanAPageSplitsOpenAtTheCut)
{
    // With a line of 16.5 the filler takes 66 and leaves 94. The small box needs 82.5 for its
    // lines plus its frame and moves on whole. The tall one has 330 of text, so no page can hold
    // it and keeping it together has to give way.
    PagedDocument doc = document();
    doc.body().add<TextBlock>(lines(4), style(), QStringLiteral("filler"));
    BoxBlock& small = doc.body().add<BoxBlock>(BoxStyle{Qt::transparent, Qt::gray, 1, 8, 12}, QStringLiteral("small"));
    small.keptTogether();
    small.content().add<TextBlock>(lines(5, QStringLiteral("small")), style(), QStringLiteral("small-line"));
    BoxBlock& tall = doc.body().add<BoxBlock>(BoxStyle{Qt::transparent, Qt::gray, 1, 8, 12}, QStringLiteral("tall"));
    tall.keptTogether();
    tall.content().add<TextBlock>(lines(20, QStringLiteral("tall")), style(), QStringLiteral("tall-line"));
    const PagedRenderResult result = render(doc);
    ASSERT_TRUE(result.ok());

    const QList<PlacedRect> smallFrames = placed(result, QStringLiteral("small"));
    ASSERT_EQ(smallFrames.size(), 1);
    EXPECT_EQ(smallFrames.first().page, 1);
    // An empty detail means the frame is closed at top and bottom, so the box was not cut.
    EXPECT_EQ(smallFrames.first().detail, QString());
    for (const PlacedRect& line : placed(result, QStringLiteral("small-line")))
        EXPECT_EQ(line.page, 1);

    const QList<PlacedRect> tallFrames = placed(result, QStringLiteral("tall"));
    ASSERT_GE(tallFrames.size(), 2);
    EXPECT_EQ(tallFrames.first().detail, QStringLiteral("open-bottom"));
    EXPECT_EQ(tallFrames.last().detail, QStringLiteral("open-top"));
    // Middle pieces, if there are any, are open on both sides; how many there are depends on the
    // line height.
    for (qsizetype i = 1; i + 1 < tallFrames.size(); ++i)
        EXPECT_EQ(tallFrames[i].detail, QStringLiteral("open-top open-bottom"));
    EXPECT_EQ(placed(result, QStringLiteral("tall-line")).size(), 20);
    // Page indexes start at 0, hence the + 1; nothing may follow the last piece of the box.
    EXPECT_EQ(result.pageCount, tallFrames.last().page + 1);
}

TEST_F(PagedLayout, ChipsWrapOntoANewLineWhenTheRowIsFull)
{
    PagedDocument doc = document();
    // The first number is the gap between chips in a line and the second the gap between lines, as
    // the checks on left and top below show.
    ChipRowBlock& row = doc.body().add<ChipRowBlock>(16, 4);
    for (const char* text : {"Serves 4", "15 min prep", "30 min cook", "1 hr 30 min"})
        row.add(Chip{QString::fromLatin1(text), m_fonts.style(10), QColor(0xF5, 0xF5, 0xF5), 4, 8, 4});
    const PagedRenderResult result = render(doc);
    ASSERT_TRUE(result.ok());
    const QList<PlacedRect> chips = placed(result, QStringLiteral("chip"));
    ASSERT_EQ(chips.size(), 4);
    EXPECT_DOUBLE_EQ(chips[0].rect.top(), chips[1].rect.top());
    EXPECT_NEAR(chips[1].rect.left(), chips[0].rect.right() + 16, 1e-6);
    // Which chip wraps first depends on the text widths, so it is searched for by its lower top
    // edge.
    const auto wrapped = std::find_if(chips.begin(), chips.end(), [&](const PlacedRect& chip) { return chip.rect.top() > chips[0].rect.top(); });
    ASSERT_NE(wrapped, chips.end());
    EXPECT_DOUBLE_EQ(wrapped->rect.left(), 0);
    EXPECT_NEAR(wrapped->rect.top(), chips[0].rect.bottom() + 4, 1e-6);
    for (const PlacedRect& chip : chips)
        EXPECT_LE(chip.rect.right(), kBody + 1e-6);
}

TEST_F(PagedLayout, TheFooterCountsEveryPageAndTheHeaderRepeats)
{
    PagedDocument doc = document();
    doc.header().add<TextBlock>(QStringLiteral("Header"), style(), QStringLiteral("header"));
    // The callback gets the page number from 1 and the total, so the pages have to be counted
    // before a footer can be written. The last argument is the gap kept above the footer.
    doc.setFooter([](int page, int count) { return QStringLiteral("%1/%2").arg(page).arg(count); }, m_fonts.style(8), 8);
    doc.body().add<TextBlock>(lines(20), style(), QStringLiteral("body"));
    const PagedRenderResult result = render(doc);
    ASSERT_TRUE(result.ok());
    ASSERT_GE(result.pageCount, 3);
    const QList<PlacedRect> headers = placed(result, QStringLiteral("header"));
    const QList<PlacedRect> footers = placed(result, QStringLiteral("footer"));
    ASSERT_EQ(headers.size(), result.pageCount);
    ASSERT_EQ(footers.size(), result.pageCount);
    for (int page = 0; page < result.pageCount; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(footers[page].detail, QStringLiteral("%1/%2").arg(page + 1).arg(result.pageCount));
        EXPECT_EQ(headers[page].page, page);
    }
    for (const PlacedRect& line : placed(result, QStringLiteral("body"))) {
        EXPECT_GE(line.rect.top(), headers.first().rect.bottom() - 1e-6);
        // Body lines must end above the footer with the gap of 8 left free; the header bounds them
        // in the same way at the top.
        EXPECT_LE(line.rect.bottom(), footers.first().rect.top() - 8 + 1e-6);
    }
}

TEST_F(PagedLayout, RefusesADeviceThatDoesNotMeasureInPoints)
{
    PagedDocument doc = document();
    doc.body().add<TextBlock>(QStringLiteral("text"), style());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // The layout counts in points, 72 to the inch. At 300 units to the inch the same numbers would
    // come out about a quarter of the size, so render() reports an error and paints no page.
    writer.setResolution(300);
    const PagedRenderResult result = doc.render(writer);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.pageCount, 0);
}

} // namespace
} // namespace quillmere
