/*
 * Checks the tree that HtmlDocument builds and the lookups on it: text, title, body, meta content
 * and selectors. The larger part concerns the parser's work budget, which stops the building of a
 * page that costs too much and leaves a usable tree of what came before. Those tests pull in two
 * directions: hostile pages must be cut, quickly and with their head kept, while ordinary markup
 * and the fixture pages must never be. A change to the budget has to satisfy both sides.
 */
#include <gtest/gtest.h>

#include "html_test_helpers.h"
#include "support/data_paths.h"
#include "support/slowdown.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

using quillmere::HtmlDocument;
using quillmere::test::selector;
using quillmere::test::wideTag;

TEST(HtmlDocument, TextContentKeepsWhiteSpaceOnlyNodesSoWordsStayApart)
{
    const HtmlDocument document(
        QStringLiteral("<ul><li><span>2</span> <span>cups</span>\n<b>flour</b></li></ul>"));
    const auto item = document.querySelector(selector("li"));
    ASSERT_TRUE(item.has_value());
    // The space between the spans and the newline before the bold element are text nodes of their
    // own. Dropping nodes of white space alone would give "2cupsflour".
    EXPECT_EQ(item->text(), QStringLiteral("2 cups\nflour"));
}

TEST(HtmlDocument, DecodesCharacterReferencesInTextAndAttributesButNotInScripts)
{
    const HtmlDocument document(QStringLiteral(
        "<head><meta property=\"og:title\" content=\"Mac &amp; Cheese &#8211; caf&eacute;\">"
        "<script type=\"application/ld+json\">{\"name\": \"A &amp; B <b>\"}</script></head>"
        "<body><p id=\"p\">Fish &amp; chips &lt;3</p></body>"));
    EXPECT_EQ(document.metaContent(u"og:title"), QStringLiteral("Mac & Cheese – café"));
    // A script's content is raw text, so the reference and the bold tag inside the JSON string
    // come out as written. Decoding here would change the JSON before a JSON parser sees it.
    EXPECT_EQ(document.querySelector(selector("script"))->text(),
              QStringLiteral("{\"name\": \"A &amp; B <b>\"}"));
    EXPECT_EQ(document.querySelector(selector("#p"))->text(), QStringLiteral("Fish & chips <3"));
}

TEST(HtmlDocument, TitleIsTheFirstHtmlTitleNotOneInsideSvg)
{
    // The SVG title comes first in the page, so taking the first element named title would return
    // "icon". The HTML title is found even though it stands in the body and not in the head.
    const HtmlDocument withSvgFirst(QStringLiteral(
        "<body><svg><title>icon</title></svg><title>Real title</title></body>"));
    ASSERT_TRUE(withSvgFirst.title().has_value());
    EXPECT_EQ(withSvgFirst.title()->text(), QStringLiteral("Real title"));
    EXPECT_FALSE(HtmlDocument(QStringLiteral("<p>no title</p>")).title().has_value());
}

TEST(HtmlDocument, BodyExistsForFragmentsAndIsMissingForFramesets)
{
    // An HTML parser adds the html, head and body elements that a page leaves out, so bare text
    // still gets a body. A frameset takes the body's place, so body() can be empty and its result
    // needs a check.
    const HtmlDocument fragment(QStringLiteral("just text"));
    ASSERT_TRUE(fragment.body().has_value());
    EXPECT_EQ(fragment.body()->text(), QStringLiteral("just text"));
    EXPECT_FALSE(HtmlDocument(QStringLiteral("<frameset><frame></frameset>")).body().has_value());
}

TEST(HtmlDocument, MetaContentPrefersPropertyThenNameAndSkipsEmptyContent)
{
    // The lookup takes the first element whose property matches and, if that yields no content,
    // turns to a matching name. In the third row the first property element has no content, the
    // second is not tried and no element has that name, so the result is nullopt.
    const struct {
        const char* name;
        const char* head;
        std::optional<QString> content;
    } cases[] = {
        {"property wins over an earlier name",
         R"(<meta name="og:image" content="by-name"><meta property="og:image" content="by-prop">)",
         QStringLiteral("by-prop")},
        {"empty property content falls back to name",
         R"(<meta property="og:image" content=""><meta name="og:image" content="by-name">)",
         QStringLiteral("by-name")},
        {"only the first property element is looked at",
         R"(<meta property="og:image"><meta property="og:image" content="second">)", std::nullopt},
        {"nothing matches", R"(<meta name="description" content="x">)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HtmlDocument document(QString::fromUtf8(c.head));
        EXPECT_EQ(document.metaContent(u"og:image"), c.content);
    }
}

TEST(HtmlDocument, KeepsCharactersOutsideTheBasicPlaneAndLoneSurrogatesDoNotBreakParsing)
{
    QString html = QStringLiteral("<p id=\"x\">Crème brûlée 🍮 ");
    html += QChar(0xD800); // a lone surrogate, as a broken decoder might leave
    html += QStringLiteral("</p>");
    const HtmlDocument document(html);
    const QString text = document.querySelector(selector("#x"))->text();
    // The pudding emoji takes two UTF-16 units, which must stay together. Only the start of the
    // text is compared, so what the lone surrogate turns into is left open.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Crème brûlée 🍮 ")));
}

TEST(HtmlDocument, VeryDeepCheapNestingParsesWholeWithoutExhaustingTheStack)
{
    // No span is closed, so the tree is 300,000 levels deep. Code that recursed once per level
    // while parsing, searching or gathering text could run out of stack here.
    constexpr int depth = 300'000;
    const QString html = QStringLiteral("<span>").repeated(depth) + QStringLiteral("<em>bottom</em>");
    const HtmlDocument document(html);
    // The budget measures work and not depth: these 300,000 spans pass, while the next test's
    // 200,000 divs are cut. The HTML standard makes each new div search the open elements for a
    // paragraph to close, so unclosed divs cost about 200,000 x 200,000 / 2 = 20 billion steps.
    EXPECT_FALSE(document.wasTruncated());
    const auto bottom = document.querySelector(selector("span em"));
    ASSERT_TRUE(bottom.has_value());
    EXPECT_EQ(bottom->text(), QStringLiteral("bottom"));
    EXPECT_EQ(document.body()->text(), QStringLiteral("bottom"));
}

TEST(HtmlDocument, PageThatWouldTakeMinutesToBuildIsCutShortAndKeepsItsHead)
{
    // Scenario: a hostile page of 200,000 unclosed divs once kept the parser busy for minutes.
    const QString html = QStringLiteral("<head><meta property=\"og:title\" content=\"Kept\"></head>")
                         + QStringLiteral("<div>").repeated(200'000);
    const HtmlDocument document(html);
    EXPECT_TRUE(document.wasTruncated());
    // The head was built before the budget ran out, and cutting keeps what is already in the tree.
    EXPECT_EQ(document.metaContent(u"og:title"), QStringLiteral("Kept"));
}

TEST(HtmlDocument, RealisticNestingIsNeverCut)
{
    // Markup in scripts and comments does not count; ordinary pages nest a few dozen levels.
    QString html = QStringLiteral("<script>var s = '") + QStringLiteral("<div>").repeated(100'000)
                   + QStringLiteral("';</script><!-- ") + QStringLiteral("<div>").repeated(100'000)
                   + QStringLiteral(" -->");
    // Each row closes what it opens, the second closing div also ending the paragraph inside it,
    // so the depth stays level over all 20,000 rows and their 40,000 divs.
    for (int i = 0; i < 20'000; ++i)
        html += QStringLiteral("<div class=\"row\"><div><p>text</div></div>");
    EXPECT_FALSE(HtmlDocument(html).wasTruncated());
}

namespace {

// The markup is the costly part alone; the head and first paragraph, the same for every page, are
// put in front of it by the function below.
struct HostilePage {
    const char* name;
    QString markup;
};

// Each page, after a head and a first paragraph, is cut within the parser's budget and keeps them.
template<std::size_t N>
void expectCutQuicklyKeepingTheirHead(const HostilePage (&pages)[N])
{
    const QString start =
        QStringLiteral("<head><meta property=\"og:title\" content=\"Kept\"></head><body><p>before</p>");
    for (const HostilePage& page : pages) {
        SCOPED_TRACE(page.name);
        QElapsedTimer clock;
        clock.start();
        // The constructor does the whole parse, so the clock runs around it and nothing else.
        const HtmlDocument document(start + page.markup);
        EXPECT_LT(clock.elapsed(), 2'000 * quillmere::test::kSlowdown);
        // A page that parses whole fails here even if it was fast. A new case must therefore be
        // costly enough to use up the budget.
        EXPECT_TRUE(document.wasTruncated());
        EXPECT_EQ(document.metaContent(u"og:title"), QStringLiteral("Kept"));
        EXPECT_EQ(document.querySelector(selector("p"))->text(), QStringLiteral("before"));
    }
}

} // namespace

TEST(HtmlDocument, PagesWhoseAttributesWouldTakeMinutesAreCutQuicklyAndKeepTheirHead)
{
    // Scenario: one tag of 200,000 attributes kept the parser busy for minutes, each new name
    // being compared with every earlier one of its tag.
    QString manyTags;
    // No single tag is very wide here; the cost lies in the sum. Comparing each of 400 names with
    // the earlier ones takes about 80,000 steps a tag, or 80 million for the 1,000 tags.
    for (int i = 0; i < 1'000; ++i)
        manyTags += wideTag(QStringLiteral("span"), 400) + QStringLiteral("text</span>");
    // The third argument changes with each tag, so the tags are not copies of one another.
    // Together they bring 100 x 600 = 60,000 attributes to the one body element.
    QString bodyTags;
    for (int i = 0; i < 100; ++i)
        bodyTags += wideTag(QStringLiteral("body"), 600, QStringLiteral("b%1x").arg(i));
    // Chopping the last character reopens the tag so that one more attribute fits in, making 100.
    // That attribute differs from tag to tag, which keeps the elements from counting as alike;
    // otherwise the parser would hold on to only three of them and there would be little to
    // compare.
    QString formattingTags;
    for (int i = 0; i < 400; ++i)
        formattingTags += wideTag(QStringLiteral("b"), 99).chopped(1) + QStringLiteral(" z%1>").arg(i);
    const HostilePage cases[] = {
        {"one start tag of 100,000 attributes", wideTag(QStringLiteral("div"), 100'000)},
        {"one end tag of 100,000 attributes",
         QStringLiteral("<div>") + wideTag(QStringLiteral("/div"), 100'000)},
        {"many tags of a few hundred attributes", manyTags},
        // Each body tag's attributes are looked up among those the body element already has.
        {"repeated body tags of a few hundred attributes", bodyTags},
        // A new formatting element is compared attribute by attribute with the open ones.
        {"unclosed formatting elements of a hundred attributes", formattingTags},
    };
    expectCutQuicklyKeepingTheirHead(cases);
}

TEST(HtmlDocument, PagesThatCloneOpenFormattingIntoEveryBlockAreCutQuickly)
{
    // Scenario: a bold tag of 1,000 attributes left open inside a div, then 4,000 small divs of
    // text: the parser cloned it, attributes and all, into each one (53 KB, 25 s, 700 MB).
    const QString wideBold = wideTag(QStringLiteral("b"), 1'000);
    // Each bold tag has an attribute of its own, so the limit of three like elements does not thin
    // them out. All 1,000 stay waiting to be reopened, which over 4,000 divs means 4 million
    // clones.
    QString distinctBolds;
    for (int i = 0; i < 1'000; ++i)
        distinctBolds += QStringLiteral("<b c%1>").arg(i);
    // The text in each div matters: under the HTML standard it is the arriving text, not the div's
    // own tag, that makes the parser reopen formatting left open earlier.
    const QString divs = QStringLiteral("<div>x</div>").repeated(4'000);
    const HostilePage cases[] = {
        {"one wide element its block leaves open", QStringLiteral("<div>") + wideBold + QStringLiteral("</div>") + divs},
        {"a thousand distinct elements their block leaves open", QStringLiteral("<div>") + distinctBolds + QStringLiteral("</div>") + divs},
        {"closed by each new paragraph", QStringLiteral("<p>") + wideBold + QStringLiteral("<p>x").repeated(4'000)},
        {"closed by each new list item", QStringLiteral("<ul><li>") + wideBold + QStringLiteral("<li>x").repeated(4'000)},
    };
    expectCutQuicklyKeepingTheirHead(cases);
}

TEST(HtmlDocument, FormattingLeftOpenTheWayRealPagesDoIsNeverCut)
{
    // The parser keeps at most three like elements on its list, and clones nothing across a
    // table cell's boundary: these cost it little however long the page.
    const struct {
        // In the bold row all the elements are alike, so at most three wait to be reopened and a
        // late paragraph costs no more than an early one.
        const char* name;
        QString markup;
    } cases[] = {
        {"bold that each paragraph leaves open", QStringLiteral("<p><b>bold</p>").repeated(20'000)},
        {"a font never closed",
         QStringLiteral("<font face=\"Arial\" size=\"2\" color=\"#333\">")
             + QStringLiteral("<p>text <a href=\"/x\">link</a></p>").repeated(20'000)},
        {"a font left open in a table",
         QStringLiteral("<table><font face=x>") + QStringLiteral("<tr><td>cell</td></tr>").repeated(10'000)
             + QStringLiteral("</table>")},
        {"links whose list items close them",
         QStringLiteral("<ul>") + QStringLiteral("<li><a href=\"/x\">link</li>").repeated(20'000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(HtmlDocument(c.markup).wasTruncated());
    }
}

TEST(HtmlDocument, NoRealPageIsCut)
{
    QDirIterator it(quillmere::test::fixturesDir(),
                    {QStringLiteral("*.testhtml"), QStringLiteral("*.html"), QStringLiteral("*.htm")},
                    QDir::Files, QDirIterator::Subdirectories);
    // Counted so that a wrong or empty folder fails at the end instead of passing with no page
    // checked.
    int pages = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ++pages;
        EXPECT_FALSE(HtmlDocument(QString::fromUtf8(file.readAll())).wasTruncated());
    }
    ASSERT_GE(pages, 75) << "fixture pages missing under " << qPrintable(quillmere::test::fixturesDir());
}

TEST(HtmlDocument, BinaryJunkParsesIntoSomeTree)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int round = 0; round < 20; ++round) {
        QByteArray bytes(4096, '\0');
        for (char& b : bytes)
            b = char(random.bounded(256));
        // Latin-1 maps each byte to one character, so NULs, control characters and stray angle
        // brackets all reach the parser. Decoding as UTF-8 would turn many of the bytes into
        // replacement characters first.
        const HtmlDocument document(QString::fromLatin1(bytes));
        EXPECT_EQ(document.documentElement().tagName(), QStringLiteral("html"));
        (void)document.body()->text();
    }
}
