/*
 * Turns an HTML string into a Gumbo parse tree and answers lookups on it: the root, the body, the
 * title, CSS selector matches and meta values. The constructor converts the text to UTF-8, cuts it
 * where the estimated tree-building work would pass a budget, and parses what is left. The lookups
 * then walk that one tree and wrap the nodes they find. The nodes belong to the parse output,
 * which in turn points into the UTF-8 bytes, so the document must outlive the elements taken from
 * it.
 */
#include "services/html_document.h"

#include "services/css_selector.h"

#include <gumbo.h>

#include <cstring>

namespace quillmere {

namespace {

// Tree building re-scans the stack of open elements for many start tags, so a page of n
// unclosed nested elements costs about n * n / 2 steps (200,000 nested divs take minutes).
// This estimate adds, for each start tag, how many elements would be open at that point; a page
// past the budget is cut before the tag that crosses it. Real pages stay below a thousandth of
// it, and tags that never nest (void elements, those whose end tag is optional) are not counted.
constexpr qint64 kTreeBuildingBudget = 40'000'000;

bool isAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isTagSpace(char c)
{
    // The slash counts as a space so that "<br/>" yields the name "br" and not "br/".
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/';
}

bool nameIs(const char* name, qsizetype length, const char* wanted)
{
    // The name is a slice of the page with no terminator of its own, so the lengths are compared
    // first; without that, "t" would match "td".
    return qsizetype(std::strlen(wanted)) == length && qstrnicmp(name, wanted, length) == 0;
}

bool nameIsOneOf(const char* name, qsizetype length, std::initializer_list<const char*> list)
{
    for (const char* wanted : list)
        if (nameIs(name, length, wanted))
            return true;
    return false;
}

bool neverNests(const char* name, qsizetype length)
{
    return nameIsOneOf(name, length,
                       {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                        "param", "source", "track", "wbr", "keygen", "basefont", "bgsound", "frame",
                        "image", "p", "li", "dt", "dd", "option", "optgroup", "tr", "td", "th",
                        "thead", "tbody", "tfoot", "caption", "colgroup", "rb", "rt", "rtc", "rp",
                        "html", "head", "body"});
}

bool holdsRawText(const char* name, qsizetype length)
{
    return nameIsOneOf(name, length,
                       {"script", "style", "textarea", "title", "xmp", "iframe", "noembed",
                        "noframes"});
}

// Length of the prefix of `html` that stays within the budget.
qsizetype affordablePrefix(const QByteArray& html)
{
    // A single forward scan that builds no tree: it keeps the number of open elements and adds
    // that number to the work at each counted start tag.
    const char* s = html.constData();
    const qsizetype n = html.size();
    qint64 open = 0;
    qint64 work = 0;
    qsizetype i = 0;
    const auto find = [&](const char* needle, qsizetype from) {
        const qsizetype at = html.indexOf(needle, from);
        return at < 0 ? n : at;
    };
    while (i < n) {
        const qsizetype lt = html.indexOf('<', i);
        if (lt < 0)
            break;
        // Moves past this "<" at once, so each early continue below still makes progress.
        i = lt + 1;
        if (lt + 4 <= n && std::memcmp(s + lt, "<!--", 4) == 0) {
            // For a comment without an end, find gives n and i lands beyond it, which ends the
            // loop and keeps the whole page.
            i = find("-->", lt + 4) + 3;
            continue;
        }
        const bool closing = i < n && s[i] == '/';
        const qsizetype nameStart = closing ? i + 1 : i;
        // A "<" followed by anything but a letter, as in "a < b" or "<!doctype", is no tag here;
        // the scan goes on right behind it.
        if (nameStart >= n || !isAsciiAlpha(s[nameStart]))
            continue;
        qsizetype nameEnd = nameStart;
        while (nameEnd < n && !isTagSpace(s[nameEnd]) && s[nameEnd] != '>')
            ++nameEnd;
        const char* name = s + nameStart;
        const qsizetype nameLength = nameEnd - nameStart;
        // Skip the attributes; a quote opens a value only right after "=", as in the tokenizer.
        i = nameEnd;
        while (i < n && s[i] != '>') {
            if (s[i] == '=') {
                ++i;
                while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
                    ++i;
                if (i < n && (s[i] == '"' || s[i] == '\'')) {
                    const qsizetype close = html.indexOf(s[i], i + 1);
                    // Jumps over the quoted value in one step, so the ">" in title="x>y" does not
                    // end the tag. A quote that is never closed swallows the rest of the page.
                    i = close < 0 ? n : close + 1;
                    continue;
                }
            }
            ++i;
        }
        if (closing) {
            // The count stops at zero; stray end tags would otherwise drive it negative and make
            // later nesting look cheap.
            if (!neverNests(name, nameLength) && open > 0)
                --open;
            continue;
        }
        // After this tag the rest of the page is plain text, so no further element can open and
        // the whole page is kept.
        if (nameIs(name, nameLength, "plaintext"))
            break;
        if (holdsRawText(name, nameLength)) {
            // Raw text runs to the matching end tag, whatever it holds.
            const QByteArray end = "</" + QByteArray(name, nameLength).toLower();
            // Steps from one "</" to the next until the name matches in either case, so "</b>"
            // inside a script is passed over. Without a matching end tag the scan finishes here.
            qsizetype at = i;
            while ((at = html.indexOf("</", at)) >= 0
                   && qstrnicmp(s + at, end.constData(), end.size()) != 0)
                at += 2;
            i = at < 0 ? n : at;
            continue;
        }
        if (neverNests(name, nameLength))
            continue;
        ++open;
        // Three nested divs add 1 + 2 + 3 = 6. With nothing but nested divs the sum is n * (n + 1)
        // / 2: 39,993,096 at the 8,943rd and 40,002,040 at the 8,944th, so the page is cut in
        // front of the latter.
        work += open;
        if (work > kTreeBuildingBudget)
            return lt;
    }
    return n;
}

} // namespace

void HtmlDocument::OutputDeleter::operator()(GumboInternalOutput* output) const
{
    if (output)
        gumbo_destroy_output(&kGumboDefaultOptions, output);
}

HtmlDocument::HtmlDocument(QStringView html) : m_source(html.toUtf8())
{
    // The cut has to come before the parse, because the tree keeps pointers into this buffer;
    // changing m_source afterwards would leave them dangling.
    const qsizetype keep = affordablePrefix(m_source);
    if (keep < m_source.size()) {
        m_source.truncate(keep);
        m_truncated = true;
    }
    // Only the error limit differs from the defaults. The allocator stays the default one, which
    // OutputDeleter relies on when it frees the tree with the default options.
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // parse errors are of no use here and cost time
    m_output.reset(gumbo_parse_with_options(&options, m_source.constData(),
                                            std::size_t(m_source.size())));
}

HtmlDocument::~HtmlDocument() = default;
// Moving a QByteArray hands over its buffer instead of copying it, so the tree's pointers into the
// source stay valid in the new owner.
HtmlDocument::HtmlDocument(HtmlDocument&&) noexcept = default;
HtmlDocument& HtmlDocument::operator=(HtmlDocument&&) noexcept = default;

HtmlElement HtmlDocument::documentElement() const
{
    return HtmlElement(m_output->root);
}

std::optional<HtmlElement> HtmlDocument::body() const
{
    // Looks only at the direct children of the root, where the parser puts the body. A frameset
    // page has none.
    const GumboVector& children = m_output->root->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_BODY)
            return HtmlElement(child);
    }
    return std::nullopt;
}

std::optional<HtmlElement> HtmlDocument::title() const
{
    // An svg element may hold a title of its own, so the search cannot stop at the first match; it
    // takes them all and returns the first in the HTML namespace. The selector is parsed once and
    // shared by later calls.
    static const CssSelector titles = CssSelector::literal(u"title");
    for (const GumboNode* node : titles.select(m_output->document, std::size_t(-1)))
        if (node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML)
            return HtmlElement(node);
    return std::nullopt;
}

std::optional<HtmlElement> HtmlDocument::querySelector(const CssSelector& selector) const
{
    const auto found = selector.select(m_output->document, 1);
    if (found.empty())
        return std::nullopt;
    return HtmlElement(found.front());
}

QList<HtmlElement> HtmlDocument::querySelectorAll(const CssSelector& selector) const
{
    QList<HtmlElement> elements;
    for (const GumboNode* node : selector.select(m_output->document, std::size_t(-1)))
        elements.append(HtmlElement(node));
    return elements;
}

std::optional<QString> HtmlDocument::metaContent(QStringView name) const
{
    static const CssSelector metas = CssSelector::literal(u"meta");
    const QByteArray key = name.toUtf8();
    const GumboNode* byProperty = nullptr;
    const GumboNode* byName = nullptr;
    for (const GumboNode* node : metas.select(m_output->document, std::size_t(-1))) {
        const GumboVector* attributes = &node->v.element.attributes;
        const GumboAttribute* property = gumbo_get_attribute(attributes, "property");
        // Only the first match of each kind is remembered, and the value is compared with its
        // case.
        if (!byProperty && property && key == property->value)
            byProperty = node;
        const GumboAttribute* nameAttr = gumbo_get_attribute(attributes, "name");
        if (!byName && nameAttr && key == nameAttr->value)
            byName = node;
    }
    // A property match wins over a name match wherever the two stand in the page. If its content
    // is missing or empty, the name match is tried next, so an empty property="description" still
    // lets name="description" answer.
    for (const GumboNode* node : {byProperty, byName}) {
        if (!node)
            continue;
        const GumboAttribute* content = gumbo_get_attribute(&node->v.element.attributes, "content");
        if (content && content->value[0] != '\0')
            return QString::fromUtf8(content->value);
    }
    return std::nullopt;
}

} // namespace quillmere
