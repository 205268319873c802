/*
 * Checks HtmlTagScanner, which collects a page's JSON-LD scripts, title, metas and links straight
 * from the markup, against the same data read from the full HtmlDocument tree. The scan may give
 * up and return nullopt, but when it answers, the answer must equal the tree's. scanAgreesWithTree
 * holds that rule and runs over fixture pages, handwritten cases and random markup. Because giving
 * up counts as agreement there, the tests that use it also require an answer or count how many
 * pages got one.
 */
#include <gtest/gtest.h>

#include "services/import/web/html_document.h"
#include "services/import/web/html_tag_scanner.h"
#include "support/data_paths.h"
#include "support/slowdown.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

#include <random>
#include <string>

using quillmere::HtmlDocument;
using quillmere::HtmlPageTags;
using quillmere::HtmlTagScanner;
using namespace std::string_literals;

namespace {

// Used for failure messages only. Scripts are cut to 60 characters, attribute values to 40, and
// links are merely counted, so two results can print alike and still differ.
std::string describe(const HtmlPageTags& tags)
{
    std::string out;
    for (const QString& script : tags.jsonLdScripts)
        out += "script[" + script.left(60).toStdString() + "] ";
    // A missing title prints as a marker, which tells it apart from a title that is present but
    // empty.
    out += "title[" + tags.title.value_or(QStringLiteral("<none>")).toStdString() + "] ";
    for (const auto& meta : tags.metas) {
        out += "meta{";
        for (const auto& [name, value] : meta.list)
            out += name.toStdString() + "=" + value.left(40).toStdString() + ";";
        out += "} ";
    }
    out += std::to_string(tags.links.size()) + " links";
    return out;
}

// Whether the scan agrees with the tree; a scan that gives up agrees with anything.
::testing::AssertionResult scanAgreesWithTree(const QString& html)
{
    const std::optional<HtmlPageTags> scanned = HtmlTagScanner::scan(html);
    // A caller that needs an answer must check for one itself, since giving up passes here.
    if (!scanned)
        return ::testing::AssertionSuccess();
    const HtmlDocument document(html);
    // A tree that was cut short holds only part of the page, so a difference from the scan would
    // prove nothing.
    if (document.wasTruncated())
        return ::testing::AssertionSuccess();
    const HtmlPageTags tree = document.pageTags();
    // The whole results are compared, not their printed forms, which leave out parts.
    if (*scanned == tree)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "scan: " << describe(*scanned) << "\ntree: " << describe(tree);
}

TEST(HtmlTagScanner, FindsWhatTheTreeHoldsOnEveryFixturePage)
{
    QDirIterator it(quillmere::test::fixturesDir() + QStringLiteral("/web-pages"),
                    {QStringLiteral("*.testhtml")}, QDir::Files, QDirIterator::Subdirectories);
    int pages = 0;
    int scanned = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        ++pages;
        // Adds 1 for a page the scan answers and 0 for one it gives up on. The final check
        // multiplies instead of dividing, so no fraction is lost: of 80 pages at least 72 must be
        // answered, as 72 x 100 = 80 x 90.
        scanned += HtmlTagScanner::scan(html).has_value();
        EXPECT_TRUE(scanAgreesWithTree(html));
    }
    ASSERT_GE(pages, 75);
    // Real pages are what the scan is for: nearly all of them must not need the tree for it.
    EXPECT_GE(scanned * 100, pages * 90) << scanned << " of " << pages << " pages scanned";
}

TEST(HtmlTagScanner, FollowsTheTokenizerWhereAPlainSearchWouldNot)
{
    // In the escaped script, a comment opening followed by an inner script tag makes the tokenizer
    // treat the first closing tag as text, so the script runs on to the second one and the meta
    // after it still counts. The control character rows split their string literals because a hex
    // escape takes in every hex digit that follows: written in one piece, the b after 01 would
    // become part of the character's code.
    const struct {
        const char* name;
        const char* html;
        // Number of JSON-LD scripts expected. Scripts of another type are not counted, as the row
        // with a JavaScript one shows.
        int scripts;
        const char* title; // nullptr: none
        // Number of meta elements expected, those without a content attribute included. A tag that
        // the page's end cuts off is no element and adds nothing.
        int metas;
    } cases[] = {
        {"script tags inside a comment", "<!-- <script type=\"application/ld+json\">{}</script> --><title>T</title>", 0, "T", 0},
        {"comment ended by --!>", "<!-- a --!><meta name=a content=b>", 0, nullptr, 1},
        {"abrupt comments", "<!--><meta name=a><!---><meta name=b>", 0, nullptr, 2},
        {"a closing tag inside a JSON string of an escaped script",
         "<script type=\"application/ld+json\"><!-- <script>x</script> --></script><meta name=a>", 1, nullptr, 1},
        {"end tag with attributes",
         "<script type=\"application/ld+json\">{}</script foo=\">\"><meta name=a>", 1, nullptr, 1},
        {"raw text elements hide tags",
         "<style><meta name=x></style><textarea><title>no</title></textarea><xmp><meta></xmp><title>yes</title>",
         0, "yes", 0},
        {"a greater-than inside a quoted attribute",
         "<meta name=\"a>b\" content='c>d'><meta content=e name=f>", 0, nullptr, 2},
        {"the first of repeated attributes", "<meta name=a name=b content=c>", 0, nullptr, 1},
        {"references in attributes and the title",
         "<meta property=og:title content=\"Mac &amp; Cheese &#39;&copy=\"><title>A&amp;B&lt;</title>", 0,
         "A&B<", 1},
        {"carriage returns", "<title>a\r\nb\rc</title><meta name=\"x\ry\">", 0, "a\nb\nc", 1},
        {"control characters as the parser replaces them", "<title>a\x01" "b</title><link href=\"c\x7f\">", 0,
         "a\uFFFDb", 0},
        {"SVG icons with their own titles", "<svg><title>Pin</title><path d=\"M0\"/></svg><title>Page</title>",
         0, "Page", 0},
        {"a template's content", "<template><meta name=a><title>no</title></template><meta name=b>", 0,
         nullptr, 1},
        {"script type that only holds ld+json",
         "<script type=\"application/ld+json;charset=utf-8\">[]</script><script type=\"text/javascript\">x</script>",
         1, nullptr, 0},
        {"an unclosed script runs to the end", "<script type=\"application/ld+json\">{\"a\": 1}", 1, nullptr, 0},
        {"a tag cut off by the end", "<title>T</title><meta name=a content=\"b", 0, "T", 0},
        {"bogus comments and a doctype", "<!DOCTYPE html><?xml x><meta name=a></ x><meta name=b>", 0, nullptr, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString html = QString::fromUtf8(c.html);
        const std::optional<HtmlPageTags> tags = HtmlTagScanner::scan(html);
        // This has to come before the comparison with the tree, which would accept a scan that
        // gave up.
        ASSERT_TRUE(tags.has_value());
        EXPECT_EQ(tags->jsonLdScripts.size(), c.scripts);
        EXPECT_EQ(tags->title, c.title ? std::optional(QString::fromUtf8(c.title)) : std::nullopt);
        EXPECT_EQ(tags->metas.size(), c.metas);
        EXPECT_TRUE(scanAgreesWithTree(html));
    }
}

TEST(HtmlTagScanner, GivesUpWhereTreeBuildingMovesOrDropsElements)
{
    // In the first page the tree builder moves the meta out in front of the table, and in the
    // fourth the paragraph ends the SVG around it. Reading tags one after another shows neither,
    // so the scan must return nullopt and not a result that might differ from the tree.
    const char* const pages[] = {
        "<table><tr><td></td></tr><meta name=a></table>",
        "<select><title>x</title></select>",
        "<svg><desc><meta name=a></desc></svg>",
        "<svg><p>breaks out</p></svg>",
        "<svg><link rel=x href=y></svg>",
        "<math><mi>x</mi></math>",
        "<frameset></frameset>",
        "<plaintext><meta name=a>",
        "<meta content=\"&madeupname;\">",
    };
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(HtmlTagScanner::scan(QString::fromUtf8(page)).has_value());
    }
}

// Pages stitched together from the pieces that make tokenizing hard, in random order; whenever
// the scan answers, it must answer what the tree holds.
TEST(HtmlTagScanner, AgreesWithTheTreeOnGeneratedNastyMarkup)
{
    // Many pieces are fragments that take on meaning from their neighbours. An end tag without its
    // closing bracket takes the pieces after it as attributes, a lone quote can hide whole tags up
    // to the next quote, and a reference without its semicolon depends on the character that
    // follows.
    const char* const pieces[] = {
        "<!--", "-->", "--!>", "<!-->", "-", "<script>", "<SCRIPT type=\"application/ld+json\">",
        "<script type='application/ld+json'>", "</script>", "</script ", "<!--<script>", "</scripts>",
        "<title>", "</title>", "<TITLE>", "<meta name=a content=\"x&amp;y\">", "<meta property=og:image content=i.jpg>",
        "<meta content=a name=b name=c>", "<link rel=x href='y'>", "<svg>", "</svg>", "<svg/>", "<path/>",
        "<g>", "</g>", "<template>", "</template>", "<table>", "</table>", "<td>", "<select>", "</select>",
        "<option>", "<textarea>", "</textarea>", "<style>", "</style>", "<iframe>", "</iframe>", "<xmp>",
        "<noscript>", "</noscript>", "<p>", "<div>", "</div>", "<b>", "</b>", "<a href=\"?a=1&b=2\">", "</a>",
        "'", "\"", "<", ">", "/", "=", "&", "&amp", "&lt;", "&#39;", "&#x26;", "&copy", "\r\n", "\r", " ",
        "<![CDATA[", "]]>", "</", "</>", "<!DOCTYPE html>", "<?x?>", "<!x>", "{\"@type\":\"Recipe\"}",
        "text", "<br/>", "<head>", "</head>", "<body>", "</html>", "<meta name=\"t\" content='\">'>",
        "<title>a<b>c</title>", "<img src=x alt=\"<script>\">",
    };
    // A fixed seed makes a failure repeatable. The standard fixes the generator's numbers but not
    // how the distributions use them, so another standard library may build other pages and the
    // count of answers has no exact value to test for.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(1, 40);
    int answered = 0;
    constexpr int kPages = 4000;
    for (int n = 0; n < kPages; ++n) {
        QString html;
        for (int k = length(random); k > 0; --k)
            html += QString::fromUtf8(pieces[pick(random)]);
        const std::optional<HtmlPageTags> tags = HtmlTagScanner::scan(html);
        // Without this count a scan that always gave up would pass. The floor is 4,000 / 10 = 400
        // answered pages.
        answered += tags.has_value();
        // Stops at the first mismatch and prints the page, which is the input needed to reproduce
        // it.
        ASSERT_TRUE(scanAgreesWithTree(html)) << html.toStdString();
    }
    // Most generated pages hit a piece that makes the scan give up; enough must remain.
    EXPECT_GE(answered, kPages / 10);
}

// Each meta element's attributes as "name=value" joined by ";", elements joined by " | ".
std::string metaAttributes(const HtmlPageTags& tags)
{
    std::string out;
    for (const auto& meta : tags.metas) {
        if (!out.empty())
            out += " | ";
        bool first = true;
        // A name without a value and a name with an empty one both print as the name and an equals
        // sign, so the expected strings cannot tell the two apart.
        for (const auto& [name, value] : meta.list) {
            out += (first ? "" : ";") + name.toStdString() + "=" + value.toStdString();
            first = false;
        }
    }
    return out;
}

struct GarbledAttributeCase {
    const char* name;
    // A std::string and not a C string, because some cases contain NUL characters; their literals
    // carry the s suffix, which keeps the text after a NUL.
    std::string html;
    const char* attributes; // as metaAttributes gives them
};

// Two rows need tracing. In "a= b=" the blank after the first equals sign is skipped, so "b="
// becomes the value of a and there is a single attribute. In "a b a c=1" the second a is a repeat
// without a value: it is not dropped but joined to the next name, which gives ac=1.
class HtmlTagScannerGarbledAttributes : public ::testing::TestWithParam<GarbledAttributeCase> {};

TEST_P(HtmlTagScannerGarbledAttributes, ReadsThemAsTheTreeDoes)
{
    // The size is passed explicitly because without it the conversion would end at the first NUL
    // and the rest of the tag would be lost.
    const QString html = QString::fromUtf8(GetParam().html.data(), qsizetype(GetParam().html.size()));
    const std::optional<HtmlPageTags> tags = HtmlTagScanner::scan(html);
    ASSERT_TRUE(tags.has_value());
    // The written-out expectation fixes the reading itself; the tree comparison after it shows
    // that the parser reads the tag the same way.
    EXPECT_EQ(metaAttributes(*tags), GetParam().attributes);
    EXPECT_TRUE(scanAgreesWithTree(html));
}

// The tree's parser is the reference: where it departs from the standard (a leading NUL, a
// repeated name without a value), the scan follows it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HtmlTagScannerGarbledAttributes,
    ::testing::Values(
        GarbledAttributeCase{"QuotesInsideAnUnquotedValue", "<meta content=a\"b'c name=x>", "content=a\"b'c;name=x"},
        GarbledAttributeCase{"QuotesInsideAName", "<meta a\"b=1 c'=2>", "a\"b=1;c'=2"},
        GarbledAttributeCase{"RepeatedNameWithAValue", "<meta name=a name=b content=c>", "name=a;content=c"},
        GarbledAttributeCase{"RepeatedNameWithoutAValueStartsTheNextName", "<meta a b a c=1>", "a=;b=;ac=1"},
        GarbledAttributeCase{"RepeatedNameBeforeTheEndOfTheTag", "<meta a=1 a>", "a=1"},
        GarbledAttributeCase{"SlashInsideAName", "<meta n/m=1 a/b>", "n=;m=1;a=;b="},
        GarbledAttributeCase{"EqualsWithoutAValue", "<meta a= b=>", "a=b="},
        GarbledAttributeCase{"EqualsRightBeforeTheEnd", "<meta a=>", "a="},
        GarbledAttributeCase{"NameStartingWithEquals", "<meta =a=1 ==b>", "=a=1;==b"},
        GarbledAttributeCase{"NulInsideANameAndAValue", "<meta a\0b=c\0d>"s, "a\uFFFDb=c\uFFFDd"},
        GarbledAttributeCase{"NulStartingAName", "<meta x=1 \0b=2>"s, "x=1;b=2"},
        GarbledAttributeCase{"ControlCharacterInAName", "<meta a\x04" "b=1 \x04" "c=2>", "a\uFFFDb=1;\uFFFDc=2"},
        GarbledAttributeCase{"NoSpaceAfterAQuotedValue", "<meta a=\"1\"b='2'c>", "a=1;b=2;c="},
        GarbledAttributeCase{"TagCutOffByTheEndOfThePage", "<meta a=1><meta b=\"2", "a=1"},
        GarbledAttributeCase{"TagCutOffInsideAName", "<meta a=1><meta b", "a=1"}),
    [](const ::testing::TestParamInfo<GarbledAttributeCase>& info) { return std::string(info.param.name); });

// Scenario: each attribute was looked up among the tag's earlier ones, so one wide tag held the
// scan for minutes. Past a few names the scan looks them up another way; repeats must still
// read as the tree's parser reads them: the first wins, a repeat without a value starts the
// next name.
TEST(HtmlTagScanner, ReadsAWideTagQuicklyAndItsRepeatsAsTheTreeDoes)
{
    // Both widths must give the same reading, so a change in how names are looked up cannot change
    // the result. The width must be at least 40, because the repeats below need a39 to be present.
    for (const int width : {40, 100'000}) {
        SCOPED_TRACE(width);
        std::string page = "<title>T</title><meta";
        std::string expected;
        for (int i = 0; i < width; ++i) {
            page += " a" + std::to_string(i);
            // Each name ends in a semicolon here, so the attributes added after the loop follow on
            // without another separator.
            expected += "a" + std::to_string(i) + "=;";
        }
        // a5=x and CONTENT=second repeat earlier names and have values, so they are dropped, names
        // being compared without regard to case. The bare a5 before b becomes a5b, and A39 before
        // c becomes a39c. The second meta shows that reading goes on correctly after the wide tag.
        page += " content=first a5=x CONTENT=second a5 b A39 c><meta name=n content=after>";
        expected += "content=first;a5b=;a39c= | name=n;content=after";
        const QString html = QString::fromStdString(page);
        QElapsedTimer clock;
        clock.start();
        const std::optional<HtmlPageTags> tags = HtmlTagScanner::scan(html);
        // Only the scan is timed; the tree is built later, outside the clock.
        EXPECT_LT(clock.elapsed(), 2'000 * quillmere::test::kSlowdown);
        ASSERT_TRUE(tags.has_value());
        EXPECT_EQ(metaAttributes(*tags), expected);
        // If the parser's budget cuts the tree at the larger width, this succeeds without
        // comparing anything, and the expected string above is what checks that width.
        EXPECT_TRUE(scanAgreesWithTree(html));
    }
}

// Meta and link tags with attributes in every broken shape the tokenizer has a rule for, some
// cut off by the end of the page; the scan must read each attribute as the tree does.
TEST(HtmlTagScanner, ReadsGarbledAttributesAsTheTreeDoes)
{
    // An array of std::string, since one part is a single NUL, which as a C string would be empty
    // and add nothing to the page.
    const std::string parts[] = {
        " ", "\t", "\n", "\r", "\f", "/", "=", "==", "\"", "'", "<", ">", "`", "&", "&amp;", "&amp",
        "&#0;", "&#x80;", "&#1;", "&#xD800;", "&#x110000;", "&#65", "&copy=", "&notit;", "&lt",
        "name", "NAME", "content", "property", "og:title", "a\"b", "a'b", "x=y", "x=\"y\"", "x='y'",
        "=x", "n/m", "na\x01me", "\x7f", "\xef\xb7\x90", "\xef\xbf\xbe", "\xf0\x9f\x8d\x95",
        std::string(1, '\0'), "content=\"", "content='", "content=", "name=a",
        "name=b", "Name=c", "\"\"", "''",
    };
    // One opening has no separator after the tag name, so a name part that follows it makes a
    // different element, which must not be listed as a meta.
    const char* const openings[] = {"<meta ", "<META", "<link ", "<meta/", "<meta\t"};
    std::mt19937 random(20261216);
    std::uniform_int_distribution<std::size_t> pickPart(0, std::size(parts) - 1);
    std::uniform_int_distribution<std::size_t> pickOpening(0, std::size(openings) - 1);
    std::uniform_int_distribution<int> length(1, 12);
    std::uniform_int_distribution<int> tags(1, 4);
    // Decides whether the last tag of a page is closed, so about one page in ten ends inside a
    // tag.
    std::bernoulli_distribution closes(0.9);
    int answered = 0;
    constexpr int kPages = 20000;
    for (int n = 0; n < kPages; ++n) {
        std::string page = "<title>T</title>";
        for (int t = tags(random); t > 0; --t) {
            page += openings[pickOpening(random)];
            for (int k = length(random); k > 0; --k)
                page += parts[pickPart(random)];
            // t counts down, so only the last tag, at t = 1, can stay unclosed. With three tags,
            // those at t = 3 and t = 2 always get their bracket, though an open quote before it
            // can still swallow it.
            if (t > 1 || closes(random))
                page += ">";
        }
        // The explicit size keeps any NUL parts and what follows them.
        const QString html = QString::fromUtf8(page.data(), qsizetype(page.size()));
        answered += HtmlTagScanner::scan(html).has_value();
        ASSERT_TRUE(scanAgreesWithTree(html)) << page;
    }
    // At least 20,000 / 2 = 10,000 pages must be answered. The share is higher than the tenth
    // asked of the stitched pages above because no tables, selects or SVG occur among these parts.
    EXPECT_GE(answered, kPages / 2);
}

} // namespace
