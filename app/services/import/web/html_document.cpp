/*
 * Parses a page with Gumbo and answers lookups on the resulting tree. The constructor turns the
 * text into UTF-8, cuts it to the length HtmlBuildCost allows and only then parses, because the
 * tree keeps pointers into that buffer. Lookups run a CssSelector from the document node and wrap
 * the nodes found in HtmlElement handles, while pageTags() and metaContent() copy what they need
 * into plain HtmlPageTags values. When the output is released, its deleter flattens the tree
 * before Gumbo frees it.
 */
#include "services/import/web/html_document.h"

#include "services/import/web/css_selector.h"
#include "services/import/web/html_build_cost.h"

#include <gumbo.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace quillmere {

namespace {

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
        // The two must stay a malloc and free pair: tearDown() frees and replaces one array of the
        // tree with the C library directly, and Gumbo later frees the replacement through
        // deallocate().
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
        // With no children left, each node is a leaf to Gumbo, which still frees the emptied
        // array. For an html holding head and body, with a p in the body, the list becomes html,
        // body, p, head; the order does not matter for freeing.
        children->length = 0;
    }
    GumboVector& top = output->document->v.document.children;
    std::free(top.data);
    // At least one slot, because malloc(0) may return null.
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
    const qsizetype keep = HtmlBuildCost::affordablePrefix(m_source);
    if (keep < m_source.size()) {
        m_source.truncate(keep);
        m_truncated = true;
    }
    m_output.reset(gumbo_parse_with_options(&parserOptions(), m_source.constData(),
                                            std::size_t(m_source.size())));
}

HtmlDocument::~HtmlDocument() = default;
// Moving hands over buffer and tree together. The moved-from document has no tree left, so it may
// only be destroyed or assigned to.
HtmlDocument::HtmlDocument(HtmlDocument&&) noexcept = default;
HtmlDocument& HtmlDocument::operator=(HtmlDocument&&) noexcept = default;

HtmlElement HtmlDocument::documentElement() const
{
    return HtmlElement(m_output->root);
}

// Looks only at the direct children of html, where the parser puts the body. A page built on a
// frameset has none.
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
    // Asks for all matches, not just one, since an SVG title may come before the page's own.
    for (const GumboNode* node : titles.select(m_output->document, std::size_t(-1)))
        if (node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML)
            return HtmlElement(node);
    return std::nullopt;
}

std::optional<HtmlElement> HtmlDocument::querySelector(const CssSelector& selector) const
{
    // The temporary handle wraps the document node, which is no element; that works because the
    // query only passes the node on to the selector.
    return HtmlElement(m_output->document).querySelector(selector);
}

QList<HtmlElement> HtmlDocument::querySelectorAll(const CssSelector& selector) const
{
    return HtmlElement(m_output->document).querySelectorAll(selector);
}

// Collects the meta elements anew on each call, so that the choice between "property" and "name"
// stays in HtmlPageTags. To look up several names, call pageTags() once and ask its result.
std::optional<QString> HtmlDocument::metaContent(QStringView name) const
{
    HtmlPageTags tags;
    tags.metas = attributesOf(m_output->document, metaElements());
    return tags.metaContent(name);
}

HtmlPageTags HtmlDocument::pageTags() const
{
    // The `*=` matches a part of the value, so "application/ld+json; charset=utf-8" counts too.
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
