#include <gtest/gtest.h>

#include "html_test_helpers.h"

#include <QRandomGenerator>

using quillmere::HtmlDocument;
using quillmere::test::selector;

TEST(HtmlDocument, TextContentKeepsWhiteSpaceOnlyNodesSoWordsStayApart)
{
    const HtmlDocument document(
        QStringLiteral("<ul><li><span>2</span> <span>cups</span>\n<b>flour</b></li></ul>"));
    const auto item = document.querySelector(selector("li"));
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->text(), QStringLiteral("2 cups\nflour"));
}

TEST(HtmlDocument, DecodesCharacterReferencesInTextAndAttributesButNotInScripts)
{
    const HtmlDocument document(QStringLiteral(
        "<head><meta property=\"og:title\" content=\"Mac &amp; Cheese &#8211; caf&eacute;\">"
        "<script type=\"application/ld+json\">{\"name\": \"A &amp; B <b>\"}</script></head>"
        "<body><p id=\"p\">Fish &amp; chips &lt;3</p></body>"));
    EXPECT_EQ(document.metaContent(u"og:title"), QStringLiteral("Mac & Cheese – café"));
    EXPECT_EQ(document.querySelector(selector("script"))->text(),
              QStringLiteral("{\"name\": \"A &amp; B <b>\"}"));
    EXPECT_EQ(document.querySelector(selector("#p"))->text(), QStringLiteral("Fish & chips <3"));
}

TEST(HtmlDocument, TitleIsTheFirstHtmlTitleNotOneInsideSvg)
{
    const HtmlDocument withSvgFirst(QStringLiteral(
        "<body><svg><title>icon</title></svg><title>Real title</title></body>"));
    ASSERT_TRUE(withSvgFirst.title().has_value());
    EXPECT_EQ(withSvgFirst.title()->text(), QStringLiteral("Real title"));
    EXPECT_FALSE(HtmlDocument(QStringLiteral("<p>no title</p>")).title().has_value());
}

TEST(HtmlDocument, BodyExistsForFragmentsAndIsMissingForFramesets)
{
    const HtmlDocument fragment(QStringLiteral("just text"));
    ASSERT_TRUE(fragment.body().has_value());
    EXPECT_EQ(fragment.body()->text(), QStringLiteral("just text"));
    EXPECT_FALSE(HtmlDocument(QStringLiteral("<frameset><frame></frameset>")).body().has_value());
}

TEST(HtmlDocument, MetaContentPrefersPropertyThenNameAndSkipsEmptyContent)
{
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
    EXPECT_TRUE(text.startsWith(QStringLiteral("Crème brûlée 🍮 ")));
}

TEST(HtmlDocument, VeryDeepCheapNestingParsesWholeWithoutExhaustingTheStack)
{
    constexpr int depth = 300'000;
    const QString html = QStringLiteral("<span>").repeated(depth) + QStringLiteral("<em>bottom</em>");
    const HtmlDocument document(html);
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
    EXPECT_EQ(document.metaContent(u"og:title"), QStringLiteral("Kept"));
}

TEST(HtmlDocument, RealisticNestingIsNeverCut)
{
    // Markup in scripts and comments does not count; ordinary pages nest a few dozen levels.
    QString html = QStringLiteral("<script>var s = '") + QStringLiteral("<div>").repeated(100'000)
                   + QStringLiteral("';</script><!-- ") + QStringLiteral("<div>").repeated(100'000)
                   + QStringLiteral(" -->");
    for (int i = 0; i < 20'000; ++i)
        html += QStringLiteral("<div class=\"row\"><div><p>text</div></div>");
    EXPECT_FALSE(HtmlDocument(html).wasTruncated());
}

TEST(HtmlDocument, BinaryJunkParsesIntoSomeTree)
{
    QRandomGenerator random(7);
    for (int round = 0; round < 20; ++round) {
        QByteArray bytes(4096, '\0');
        for (char& b : bytes)
            b = char(random.bounded(256));
        const HtmlDocument document(QString::fromLatin1(bytes));
        EXPECT_EQ(document.documentElement().tagName(), QStringLiteral("html"));
        (void)document.body()->text();
    }
}
