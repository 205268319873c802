#include "services/import/web/html_document.h"

#include "services/import/web/css_selector.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quillmere {

namespace {

// Tree building scans the stack of open elements for many start tags (a div looks for an open
// p, a list item for an open list item), and the list of open formatting elements for each new
// b or i. So a page of n unclosed nested divs costs about n * n / 2 steps: 200,000 of them take
// minutes. This estimate adds up those scans over the page; a page past the budget is cut
// before the tag that crosses it. Real pages stay far below it, and deep nesting of elements
// that trigger no scan (spans, custom elements) costs nothing here, as it costs little there.
// Attributes are compared one by one in the same way, so they count too: the tokenizer looks
// for each new name among the tag's earlier ones (one tag of 25,000 took seconds), a repeated
// html or body tag looks up each of its attributes on the element, and a new formatting
// element is compared attribute by attribute with the open ones of its tag.
constexpr qint64 kTreeBuildingBudget = 40'000'000;

bool isAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isTagSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/';
}

bool nameIs(const char* name, qsizetype length, const char* wanted)
{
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

// Start tags whose handling scans the stack of open elements.
bool scansOpenElements(const char* name, qsizetype length)
{
    if (length == 2 && (name[0] == 'h' || name[0] == 'H') && name[1] >= '1' && name[1] <= '6')
        return true;
    return nameIsOneOf(name, length,
                       {"address", "article", "aside", "blockquote", "center", "details", "dialog",
                        "dir", "div", "dl", "fieldset", "figcaption", "figure", "footer", "header",
                        "hgroup", "main", "menu", "nav", "ol", "p", "section", "summary", "ul",
                        "pre", "listing", "form", "li", "dd", "dt", "button", "table", "hr",
                        "xmp", "plaintext"});
}

constexpr const char* kFormattingTagNames[] = {
    "a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"};
constexpr int kAnchorFormattingTag = 0;

// The formatting element's place in kFormattingTagNames, -1 for other elements.
int formattingTagIndex(const char* name, qsizetype length)
{
    for (int k = 0; k < int(std::size(kFormattingTagNames)); ++k)
        if (nameIs(name, length, kFormattingTagNames[k]))
            return k;
    return -1;
}

// The attribute counts of the open elements of one formatting tag, innermost last.
struct OpenFormattingAttributes {
    std::vector<qint64> counts;
    qint64 total = 0;
};

struct TagAttributesScan {
    qsizetype end = 0; // at the tag's ">", or the end of the page
    qint64 names = 0;  // attribute names started, repeats included
};

bool isPrescanSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// From the end of a tag's name, the way the tokenizer reads attributes: a quote opens a value
// only right after "=", an unquoted value runs to a space or ">" whatever it holds, and any
// other character, "=" and quotes included, starts a name.
TagAttributesScan scanTagAttributes(const QByteArray& html, qsizetype i)
{
    const char* s = html.constData();
    const qsizetype n = html.size();
    TagAttributesScan scan;
    while (i < n && s[i] != '>') {
        if (isTagSpace(s[i])) {
            ++i;
            continue;
        }
        ++scan.names;
        ++i;
        while (i < n && !isTagSpace(s[i]) && s[i] != '>' && s[i] != '=')
            ++i;
        qsizetype j = i;
        while (j < n && isPrescanSpace(s[j]))
            ++j;
        if (j >= n || s[j] != '=')
            continue;
        i = j + 1;
        while (i < n && isPrescanSpace(s[i]))
            ++i;
        if (i < n && (s[i] == '"' || s[i] == '\'')) {
            const qsizetype close = html.indexOf(s[i], i + 1);
            i = close < 0 ? n : close + 1;
        } else {
            while (i < n && !isPrescanSpace(s[i]) && s[i] != '>')
                ++i;
        }
    }
    scan.end = i;
    return scan;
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
    const char* s = html.constData();
    const qsizetype n = html.size();
    qint64 open = 0;
    qint64 openFormatting = 0;
    qint64 work = 0;
    qint64 htmlAttributes = 0;
    qint64 bodyAttributes = 0;
    std::array<OpenFormattingAttributes, std::size(kFormattingTagNames)> formatting;
    qsizetype i = 0;
    const auto find = [&](const char* needle, qsizetype from) {
        const qsizetype at = html.indexOf(needle, from);
        return at < 0 ? n : at;
    };
    while (i < n) {
        const qsizetype lt = html.indexOf('<', i);
        if (lt < 0)
            break;
        i = lt + 1;
        if (lt + 4 <= n && std::memcmp(s + lt, "<!--", 4) == 0) {
            i = find("-->", lt + 4) + 3;
            continue;
        }
        const bool closing = i < n && s[i] == '/';
        const qsizetype nameStart = closing ? i + 1 : i;
        if (nameStart >= n || !isAsciiAlpha(s[nameStart]))
            continue;
        qsizetype nameEnd = nameStart;
        while (nameEnd < n && !isTagSpace(s[nameEnd]) && s[nameEnd] != '>')
            ++nameEnd;
        const char* name = s + nameStart;
        const qsizetype nameLength = nameEnd - nameStart;
        const TagAttributesScan attributes = scanTagAttributes(html, nameEnd);
        i = attributes.end;
        // The tokenizer's search for repeated names, which an end tag's attributes go through too.
        work += attributes.names * (attributes.names - 1) / 2;
        if (work > kTreeBuildingBudget)
            return lt;
        const int formattingTag = formattingTagIndex(name, nameLength);
        if (closing) {
            if (!neverNests(name, nameLength) && open > 0)
                --open;
            if (formattingTag >= 0 && openFormatting > 0)
                --openFormatting;
            if (formattingTag >= 0 && !formatting[formattingTag].counts.empty()) {
                OpenFormattingAttributes& same = formatting[formattingTag];
                same.total -= same.counts.back();
                same.counts.pop_back();
            }
            continue;
        }
        if (nameIs(name, nameLength, "plaintext"))
            break;
        if (holdsRawText(name, nameLength)) {
            // Raw text runs to the matching end tag, whatever it holds.
            const QByteArray end = "</" + QByteArray(name, nameLength).toLower();
            qsizetype at = i;
            while ((at = html.indexOf("</", at)) >= 0
                   && qstrnicmp(s + at, end.constData(), end.size()) != 0)
                at += 2;
            i = at < 0 ? n : at;
            continue;
        }
        if (scansOpenElements(name, nameLength))
            work += open;
        if (nameIs(name, nameLength, "html")) {
            work += attributes.names * htmlAttributes;
            htmlAttributes += attributes.names;
        } else if (nameIs(name, nameLength, "body")) {
            work += attributes.names * bodyAttributes;
            bodyAttributes += attributes.names;
        }
        if (formattingTag >= 0) {
            work += openFormatting++;
            OpenFormattingAttributes& same = formatting[formattingTag];
            // A new a first closes the one still open.
            if (formattingTag == kAnchorFormattingTag)
                same = {};
            work += attributes.names * same.total;
            same.counts.push_back(attributes.names);
            same.total += attributes.names;
        }
        if (!neverNests(name, nameLength))
            ++open;
        if (work > kTreeBuildingBudget)
            return lt;
    }
    return n;
}

void* allocate(void*, std::size_t size)
{
    return std::malloc(size);
}

void deallocate(void*, void* pointer)
{
    std::free(pointer);
}

// Plain malloc and free, stated rather than assumed, because tearDown() reshapes the tree.
const GumboOptions& parserOptions()
{
    static const GumboOptions options = [] {
        GumboOptions o = kGumboDefaultOptions;
        o.allocator = allocate;
        o.deallocator = deallocate;
        o.max_errors = 0; // parse errors are of no use here and cost time
        return o;
    }();
    return options;
}

// The parser frees its tree recursively, which overflows the stack on very deep pages. Hanging
// every node straight under the document first leaves it a tree two levels deep.
void tearDown(GumboOutput* output)
{
    std::vector<GumboNode*> nodes;
    std::vector<GumboNode*> pending{output->document};
    while (!pending.empty()) {
        GumboNode* node = pending.back();
        pending.pop_back();
        GumboVector* children = node->type == GUMBO_NODE_DOCUMENT ? &node->v.document.children
                                : (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
                                    ? &node->v.element.children
                                    : nullptr;
        if (node != output->document)
            nodes.push_back(node);
        if (!children)
            continue;
        for (unsigned i = 0; i < children->length; ++i)
            pending.push_back(static_cast<GumboNode*>(children->data[i]));
        children->length = 0;
    }
    GumboVector& top = output->document->v.document.children;
    std::free(top.data);
    top.data = static_cast<void**>(std::malloc(std::max<std::size_t>(1, nodes.size()) * sizeof(void*)));
    std::copy(nodes.begin(), nodes.end(), top.data);
    top.length = top.capacity = unsigned(nodes.size());
    if (top.capacity == 0)
        top.capacity = 1;
    gumbo_destroy_output(&parserOptions(), output);
}

const CssSelector& metaElements()
{
    static const CssSelector metas = CssSelector::literal(u"meta");
    return metas;
}

// The attributes of every element of one type, in document order.
QList<HtmlTagAttributes> attributesOf(const GumboNode* document, const CssSelector& type)
{
    QList<HtmlTagAttributes> all;
    for (const GumboNode* node : type.select(document, std::size_t(-1))) {
        HtmlTagAttributes attributes;
        const GumboVector& list = node->v.element.attributes;
        for (unsigned i = 0; i < list.length; ++i) {
            const auto* attribute = static_cast<const GumboAttribute*>(list.data[i]);
            attributes.list.append({QString::fromUtf8(attribute->name),
                                    QString::fromUtf8(attribute->value)});
        }
        all.append(std::move(attributes));
    }
    return all;
}

} // namespace

void HtmlDocument::OutputDeleter::operator()(GumboInternalOutput* output) const
{
    if (output)
        tearDown(output);
}

HtmlDocument::HtmlDocument(QStringView html) : m_source(html.toUtf8())
{
    const qsizetype keep = affordablePrefix(m_source);
    if (keep < m_source.size()) {
        m_source.truncate(keep);
        m_truncated = true;
    }
    m_output.reset(gumbo_parse_with_options(&parserOptions(), m_source.constData(),
                                            std::size_t(m_source.size())));
}

HtmlDocument::~HtmlDocument() = default;
HtmlDocument::HtmlDocument(HtmlDocument&&) noexcept = default;
HtmlDocument& HtmlDocument::operator=(HtmlDocument&&) noexcept = default;

HtmlElement HtmlDocument::documentElement() const
{
    return HtmlElement(m_output->root);
}

std::optional<HtmlElement> HtmlDocument::body() const
{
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
    static const CssSelector titles = CssSelector::literal(u"title");
    for (const GumboNode* node : titles.select(m_output->document, std::size_t(-1)))
        if (node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML)
            return HtmlElement(node);
    return std::nullopt;
}

std::optional<HtmlElement> HtmlDocument::querySelector(const CssSelector& selector) const
{
    return HtmlElement(m_output->document).querySelector(selector);
}

QList<HtmlElement> HtmlDocument::querySelectorAll(const CssSelector& selector) const
{
    return HtmlElement(m_output->document).querySelectorAll(selector);
}

std::optional<QString> HtmlDocument::metaContent(QStringView name) const
{
    HtmlPageTags tags;
    tags.metas = attributesOf(m_output->document, metaElements());
    return tags.metaContent(name);
}

HtmlPageTags HtmlDocument::pageTags() const
{
    static const CssSelector scripts = CssSelector::literal(u"script[type*=\"ld+json\"]");
    HtmlPageTags tags;
    for (const HtmlElement& script : querySelectorAll(scripts))
        tags.jsonLdScripts.append(script.text());
    if (const std::optional<HtmlElement> element = title())
        tags.title = element->text();
    static const CssSelector links = CssSelector::literal(u"link");
    tags.metas = attributesOf(m_output->document, metaElements());
    tags.links = attributesOf(m_output->document, links);
    return tags;
}

} // namespace quillmere
