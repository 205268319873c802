/*
 * Checks the CSS selector parser and the matching of its selectors against a parsed HtmlDocument.
 * Most tests parse some markup, run a selector over the document or over one element, and compare
 * the ids of what comes back, so both the set and its order are pinned. Others cover the messages
 * for selectors the parser refuses, very deep nesting, and template content, which queries and
 * text must pass over.
 */
#include <gtest/gtest.h>

#include "html_test_helpers.h"

using quillmere::CssSelector;
using quillmere::HtmlDocument;
using quillmere::test::idsOf;
using quillmere::test::selector;

namespace {

// The oddities here serve rows of kSelectCases. The card's class has two spaces between its
// tokens, its data-x value contains "ingredients" although its class does not, one li has an
// attribute without a value, and li f sits outside any list. Changing the markup can shift the
// expected ids of many rows at once.
const char* const kPage = R"(<html><body>
<div id="card" class="wprm-recipe  Card" data-x="recipe-card-ingredients">
  <ul id="ul1" class="ingredient-list"><li id="a">salt</li><li id="b" data-ingredient>pepper</li></ul>
  <ol id="ol1" class="instructions"><li id="c">mix</li></ol>
</div>
<section id="s1" class="ingredients"><div id="d1"><p><span id="e">deep</span></p></div></section>
<a id="link" rel="nofollow noopener" target="_blank" href="x">go</a>
<custom-card id="cc"><li id="f">inside custom</li></custom-card>
</body></html>)";

struct SelectCase {
    const char* name;
    const char* selector;
    // Expected ids in the order the elements stand in the page; an empty list means that the
    // selector parses but matches nothing.
    QStringList ids;
};

class CssSelectorMatching : public ::testing::TestWithParam<SelectCase> {};

TEST_P(CssSelectorMatching, FindsTheExpectedElementsInDocumentOrder)
{
    const HtmlDocument document{QString::fromUtf8(kPage)};
    EXPECT_EQ(idsOf(document.querySelectorAll(selector(GetParam().selector))), GetParam().ids);
}

// In the list row, a and c each match two alternatives and c is named first, yet the result is a,
// b, c: matches are merged by place in the page and reported once. The empty contains value
// matches nothing, although every string contains the empty one. In the child rows, "ul>li" leaves
// out c, whose parent is an ol, and f, whose parent is the custom element.
const SelectCase kSelectCases[] = {
    {"type", "li", {"a", "b", "c", "f"}},
    {"type_is_case_insensitive", "LI", {"a", "b", "c", "f"}},
    {"unknown_element_type", "custom-card", {"cc"}},
    {"class_token_among_several_spaces", ".Card", {"card"}},
    {"class_is_case_sensitive", ".card", {}},
    {"class_is_a_whole_token", ".wprm", {}},
    {"id", "#e", {"e"}},
    {"attribute_presence", "[data-ingredient]", {"b"}},
    {"attribute_equals_whole_value", "[class=\"ingredient-list\"]", {"ul1"}},
    {"attribute_equals_is_not_a_part", "[class=\"ingredient\"]", {}},
    {"attribute_contains", "[class*=\"ingredient\"]", {"ul1", "s1"}},
    {"attribute_contains_empty_matches_nothing", "[class*=\"\"]", {}},
    {"attribute_name_is_case_insensitive", "[DATA-X*=\"card\"]", {"card"}},
    {"compound_of_type_and_class", "ul.ingredient-list", {"ul1"}},
    {"compound_of_two_attributes", "a[rel=\"nofollow noopener\"][target=\"_blank\"]", {"link"}},
    {"descendant", ".wprm-recipe li", {"a", "b", "c"}},
    {"descendant_over_several_levels", ".ingredients span", {"e"}},
    {"three_level_descendant", "section div span", {"e"}},
    {"descendant_order_matters", "span section", {}},
    {"list_in_document_order_without_repeats", "#c, .wprm-recipe li, #a", {"a", "b", "c"}},
    {"universal_with_attribute", "*[id=\"f\"]", {"f"}},
    {"unquoted_attribute_value", "[id=link]", {"link"}},
    {"child", "#card > ul > li", {"a", "b"}},
    {"child_without_spaces", "ul>li", {"a", "b"}},
    {"child_is_not_a_grandchild", ".wprm-recipe > li", {}},
    {"child_then_descendant", "section > div span", {"e"}},
    {"descendant_then_child", "section p > span", {"e"}},
    {"child_in_a_list", "ol > li, custom-card > li", {"c", "f"}},
};

// The row's name becomes the end of the test's name, so GoogleTest needs it unique and made of
// letters, digits and underscores; a space or hyphen would stop the test program at start-up.
INSTANTIATE_TEST_SUITE_P(Selectors, CssSelectorMatching, ::testing::ValuesIn(kSelectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CssSelector, FirstMatchIsTheEarliestInDocumentOrder)
{
    const HtmlDocument document{QString::fromUtf8(kPage)};
    // The first alternative alone would find c. The answer is a, because the order of the page
    // decides and not the order within the selector list.
    const auto first = document.querySelector(selector("ol li, ul li"));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->attribute(u"id"), QStringLiteral("a"));
    EXPECT_FALSE(document.querySelector(selector("table")).has_value());
}

TEST(CssSelector, QueryUnderAnElementSeesOnlyItsDescendantsButCountsOuterAncestors)
{
    const HtmlDocument document{QString::fromUtf8(kPage)};
    const auto list = document.querySelector(selector("#ul1"));
    ASSERT_TRUE(list.has_value());
    // .wprm-recipe is above the scope, as in the DOM; #ol1's item is outside it.
    EXPECT_EQ(idsOf(list->querySelectorAll(selector(".wprm-recipe li"))),
              (QStringList{"a", "b"}));
    // The scope element itself is never a result.
    EXPECT_TRUE(list->querySelectorAll(selector("ul")).isEmpty());
}

TEST(CssSelector, RefusesWhatItCannotMatchWithAReadableError)
{
    // Positions count from zero: in "ul + li" the plus sign is character 3. A selector of blanks
    // alone is refused as empty, just like the empty string.
    const struct {
        const char* text;
        const char* errorPart;
    } cases[] = {
        {"", "empty selector"},
        {"   ", "empty selector"},
        {"ul + li", "unsupported combinator '+' at position 3"},
        {"h1 + p", "unsupported combinator '+'"},
        {"h1 ~ p", "unsupported combinator '~'"},
        {"li:first-child", "pseudo-classes are not supported"},
        {"[href^=\"http\"]", "unsupported attribute operator '^'"},
        {"[lang|=en]", "unsupported attribute operator '|'"},
        {"[class=\"open", "unterminated attribute value"},
        {"[class", "expected ']'"},
        {"a,", "selector list ends with a comma"},
        {"a,,b", "expected a selector"},
        {".", "expected a class name"},
        {"#1abc", "expected an id"},
        {"a\\:b", "escapes are not supported"},
        {"div>", "expected a selector after '>'"},
        {"div > , p", "expected a selector after '>'"},
        {"div > > p", "expected a selector, found '>'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = CssSelector::parse(QString::fromUtf8(c.text));
        EXPECT_FALSE(parsed.selector.has_value());
        // Only a part of the message is compared, so its surrounding wording may change while the
        // reason, and the position where a row gives one, must stay.
        EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(c.errorPart))) << qPrintable(parsed.error);
    }
}

// The first ancestor that matches a compound is not always the one the rest of the chain needs:
// every partial match is followed.
TEST(CssSelector, ChildCombinatorFollowsEveryPartialMatch)
{
    // In the first tree o holds i, i holds k and k holds the span t; o and i both have class g. In
    // the second, nested is a grandchild of the group, so a child selector must leave it out.
    const HtmlDocument document(QStringLiteral(
        R"(<div class="g" id="o"><div class="g" id="i"><div id="k"><span id="t">x</span></div></div></div>)"
        R"(<div class="recipeGroup"><div id="r1"><div id="nested"></div></div><div id="r2"></div></div>)"));
    // Going up from t, k is the div and i the element of class g. Both k and i are divs with a
    // parent of class g, but only k is also the parent of the span.
    EXPECT_EQ(idsOf(document.querySelectorAll(selector(".g > div > span"))), QStringList{QStringLiteral("t")});
    // Only i has class g under a parent of class g, so k matches as its descendant. i itself does
    // not: its one ancestor of that class, o, sits in the body.
    EXPECT_EQ(idsOf(document.querySelectorAll(selector(".g > .g div"))), (QStringList{"k"}));
    EXPECT_EQ(idsOf(document.querySelectorAll(selector(".recipeGroup > div"))), (QStringList{"r1", "r2"}));
    const auto inner = document.querySelector(selector("#i"));
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(idsOf(inner->querySelectorAll(selector("#o > div > div"))), QStringList{QStringLiteral("k")})
        << "the scope's ancestors count for '>' too";
}

TEST(CssSelector, ChildMatchingStaysLinearOnDeepNesting)
{
    constexpr int depth = 50'000;
    QString html;
    // The spans are never closed, so each opens inside the one before, while each em closes at
    // once and stays a direct child of its own span.
    for (int i = 0; i < depth; ++i)
        html += QStringLiteral("<span class=\"ingredient\"><em>x</em>");
    const HtmlDocument document(html);
    // The outermost span has no span as its parent, so its em is the one that does not match:
    // 50,000 - 1 = 49,999.
    EXPECT_EQ(document.querySelectorAll(selector("span > span > em")).size(), depth - 1);
}

TEST(CssSelector, DescendantMatchingStaysLinearOnDeepNesting)
{
    // 50,000 nested spans: a matcher that walks ancestors per element would do ~10^9 steps.
    constexpr int depth = 50'000;
    QString html;
    for (int i = 0; i < depth; ++i)
        html += QStringLiteral("<span class=\"ingredient\"><em>x</em>");
    const HtmlDocument document(html);
    // Here the outermost em counts too, since its own span carries the class. An em under
    // thousands of matching spans is still returned once, which makes exactly 50,000.
    EXPECT_EQ(document.querySelectorAll(selector("[class*=\"ingredient\"] em")).size(), depth);
}

} // namespace

// A template's content is inert in the DOM: a recipe card kept in one for later must not be read.
TEST(CssSelector, QueriesAndTextSkipTemplateContent)
{
    const HtmlDocument document(QStringLiteral(
        R"(<div id="outer"><template id="t"><li id="hidden">1 cup sugar</li></template><li id="shown">2 eggs</li></div>)"));
    EXPECT_EQ(idsOf(document.querySelectorAll(selector("li"))), QStringList{QStringLiteral("shown")});
    // The template element itself stays visible to queries; only what it holds is skipped.
    EXPECT_EQ(idsOf(document.querySelectorAll(selector("template"))), QStringList{QStringLiteral("t")});
    const auto outer = document.querySelector(selector("#outer"));
    ASSERT_TRUE(outer.has_value());
    EXPECT_EQ(outer->text(), QStringLiteral("2 eggs"));
}
