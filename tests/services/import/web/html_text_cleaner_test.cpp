/*
 * Pins down how HTML text becomes plain display text, using tables of input and expected output.
 * One test sends markup through cleanMarkup, which decodes references and strips tags, and another
 * shows cleanPlain leaving both as written. The last goes straight to the reference decoder and
 * compares its attribute and text contexts.
 */
#include <gtest/gtest.h>

#include "services/import/web/html_character_references.h"
#include "services/import/web/html_text_cleaner.h"

using quillmere::HtmlCharacterReferences;
using quillmere::HtmlTextCleaner;

// References are decoded more than once: "&amp;amp;" becomes "&amp;" and then "&". Tags that only
// appear after decoding, such as "&lt;strong&gt;", must go as well, while a "<" before a space or
// a digit stays text.
TEST(HtmlTextCleaner, MarkupInTextBecomesWhatABrowserShows)
{
    const struct {
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {"named references", "Salt &amp; pepper &lt;3&gt;", "Salt & pepper <3>"},
        {"numeric references", "Grandma&#39;s &#x2019;best&#X2019;", "Grandma's ’best’"},
        {"double encoded", "Mac &amp;amp; cheese &amp;#39;", "Mac & cheese '"},
        {"no-break space folds", "1&nbsp;&nbsp;cup", "1 cup"},
        {"legacy name without semicolon", "1&frac12 cups &copy 2020", "1½ cups © 2020"},
        {"unknown name stays", "&notaname; &", "&notaname; &"},
        {"tags removed, block tags separate", "<p>Mix</p><p>well</p> <a href=\"x\">now</a>",
         "Mix well now"},
        {"encoded tags removed too", "&lt;strong&gt;Note:&lt;/strong&gt; hot", "Note: hot"},
        {"a lone less-than is text", "cook < 5 min, 3<4", "cook < 5 min, 3<4"},
        {"soft hyphens and zero-width spaces", "Straw\u00ADberry\u200B jam\uFEFF", "Strawberry jam"},
        {"doubled parentheses", "salt ((optional)) and (a (b))", "salt (optional) and (a (b))"},
        {"C1 references mean windows-1252", "&#150; &#128;", "– €"},
        {"invalid code points", "&#0;&#xD800;&#x110000;", "\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HtmlTextCleaner::cleanMarkup(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(HtmlTextCleaner, PlainTextKeepsReferencesAndTagsAsWritten)
{
    EXPECT_EQ(HtmlTextCleaner::cleanPlain(u"  a &amp; <b>  b\u00AD ((c)) "),
              QStringLiteral("a &amp; <b> b (c)"));
}

TEST(HtmlCharacterReferences, AttributesLeaveALegacyNameFollowedByALetterOrEquals)
{
    const auto decode = [](const char* text, HtmlCharacterReferences::Context context) {
        return HtmlCharacterReferences::decodeAll(QString::fromUtf8(text), context)
            .value_or(QStringLiteral("<none>"));
    };
    using enum HtmlCharacterReferences::Context;
    // In an attribute "&copy" followed by "=" stays, so query strings survive; in text the same
    // bytes become "©=".
    EXPECT_EQ(decode("?a=1&copy=2&notx", Attribute), QStringLiteral("?a=1&copy=2&notx"));
    EXPECT_EQ(decode("?a=1&copy=2&notx", Text), QStringLiteral("?a=1©=2¬x"));
    EXPECT_EQ(decode("x&amp;y", Attribute), QStringLiteral("x&y"));
    EXPECT_EQ(decode("plain", Text), QStringLiteral("<none>"));
}
