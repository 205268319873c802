/*
 * Reads names, attributes, text and neighbours straight from Gumbo nodes, with no state beyond one
 * node pointer. The three text methods share one walk, collectText(), and differ only in the mode
 * they pass. Sibling and child lookups count template nodes as elements, though the text walk does
 * not descend into them. Queries are left to CssSelector, and the nodes it finds are wrapped in
 * new handles.
 */
#include "services/import/web/html_element.h"

#include "services/import/web/css_selector.h"

#include <gumbo.h>

#include <vector>

namespace quillmere {

QString HtmlElement::tagName() const
{
    const GumboElement& element = m_node->v.element;
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return QString::fromLatin1(gumbo_normalized_tagname(element.tag));
    // Gumbo has no name for an unknown tag, so it is cut out of the page source: a start tag
    // written as My-Card with an id narrows to "My-Card" and gives "my-card". Only this local copy
    // of the piece changes, not the tree.
    GumboStringPiece name = element.original_tag;
    gumbo_tag_from_original_text(&name);
    return QString::fromUtf8(name.data, qsizetype(name.length)).toLower();
}

std::optional<QString> HtmlElement::attribute(QStringView name) const
{
    const QByteArray key = name.toUtf8().toLower();
    const GumboAttribute* attr = gumbo_get_attribute(&m_node->v.element.attributes, key.constData());
    if (!attr)
        return std::nullopt;
    // An attribute written without a value gives an empty string, not none.
    return QString::fromUtf8(attr->value);
}

namespace {

// Elements that a browser shows on lines of their own: their edges part words.
bool isBlock(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_P: case GUMBO_TAG_DIV: case GUMBO_TAG_LI: case GUMBO_TAG_UL: case GUMBO_TAG_OL:
    // A br has no children, so in readable text it gives two spaces: one when it is entered and
    // one when its empty level is popped.
    case GUMBO_TAG_BR: case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3: case GUMBO_TAG_H4:
    case GUMBO_TAG_H5: case GUMBO_TAG_H6: case GUMBO_TAG_TR: case GUMBO_TAG_TD: case GUMBO_TAG_TH:
    case GUMBO_TAG_DD: case GUMBO_TAG_DT: case GUMBO_TAG_SECTION: case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_HEADER: case GUMBO_TAG_FOOTER: case GUMBO_TAG_ASIDE: case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION: case GUMBO_TAG_BLOCKQUOTE: case GUMBO_TAG_TABLE: case GUMBO_TAG_PRE:
    case GUMBO_TAG_HR: case GUMBO_TAG_FORM: case GUMBO_TAG_FIELDSET: case GUMBO_TAG_NAV:
    case GUMBO_TAG_MAIN: case GUMBO_TAG_DETAILS: case GUMBO_TAG_SUMMARY: case GUMBO_TAG_LABEL:
        return true;
    default:
        return false;
    }
}

bool isHidden(GumboTag tag)
{
    // Asked only for readable text. The element the walk starts from is not tested, so
    // readableText() on a script element still gives its source.
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_NOSCRIPT
           || tag == GUMBO_TAG_TEMPLATE;
}

} // namespace

QString HtmlElement::text() const
{
    return collectText(TextMode::Raw);
}

QString HtmlElement::textWithLineBreaks() const
{
    return collectText(TextMode::LineBreaks);
}

QString HtmlElement::readableText() const
{
    return collectText(TextMode::Readable);
}

// Walks depth first with a stack of its own instead of recursion, so deep nesting cannot overflow
// the call stack. Take a div with a p that holds the text "Mix ", a b with "2" and an i with
// "cups": Readable gives " Mix 2 cups ". The p adds the first and last space, and the i adds the
// one after "2" because it touches the b. Runs of spaces are not merged.
QString HtmlElement::collectText(TextMode mode) const
{
    QByteArray utf8;
    struct Level {
        const GumboVector* children;
        unsigned next;
        bool block;
    };
    // The starting element is not marked as a block, so its own edges add no space.
    std::vector<Level> stack{{&m_node->v.element.children, 0, false}};
    while (!stack.empty()) {
        // push_back() below may move the stack's storage, so this reference must not be used after
        // it.
        Level& level = stack.back();
        if (level.next >= level.children->length) {
            if (level.block)
                utf8.append(' ');
            stack.pop_back();
            continue;
        }
        // `next` moves on before the child is handled: the child is then at next - 1 and its
        // previous sibling at next - 2.
        const auto* child = static_cast<const GumboNode*>(level.children->data[level.next++]);
        switch (child->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            utf8.append(child->v.text.text);
            break;
        case GUMBO_NODE_ELEMENT: {
            const GumboTag tag = child->v.element.tag;
            if (mode == TextMode::LineBreaks && tag == GUMBO_TAG_BR)
                utf8.append('\n');
            if (mode == TextMode::Readable && isHidden(tag))
                break;
            const bool block = mode == TextMode::Readable && isBlock(tag);
            // Two elements side by side ("<span>2</span><span>cups</span>") are two words; the
            // page spaces them by its style sheet.
            const bool afterElement = mode == TextMode::Readable && level.next >= 2
                                      && static_cast<const GumboNode*>(level.children->data[level.next - 2])->type
                                             == GUMBO_NODE_ELEMENT;
            if (block || afterElement)
                utf8.append(' ');
            stack.push_back({&child->v.element.children, 0, block});
            break;
        }
        // Comments and template nodes add nothing in any mode.
        default:
            break;
        }
    }
    return QString::fromUtf8(utf8);
}

std::optional<HtmlElement> HtmlElement::parent() const
{
    const GumboNode* up = m_node->parent;
    // The parent of the html element is the document node, which is no element and so counts as
    // none.
    if (!up || (up->type != GUMBO_NODE_ELEMENT && up->type != GUMBO_NODE_TEMPLATE))
        return std::nullopt;
    return HtmlElement(up);
}

std::optional<HtmlElement> HtmlElement::previousElementSibling() const
{
    const GumboNode* up = m_node->parent;
    if (!up || (up->type != GUMBO_NODE_ELEMENT && up->type != GUMBO_NODE_TEMPLATE))
        return std::nullopt;
    const GumboVector& siblings = up->v.element.children;
    // The test comes before the decrement, so index 2 visits 1 and 0, and index 0 visits nothing.
    for (unsigned i = m_node->index_within_parent; i-- > 0;) {
        const auto* sibling = static_cast<const GumboNode*>(siblings.data[i]);
        if (sibling->type == GUMBO_NODE_ELEMENT || sibling->type == GUMBO_NODE_TEMPLATE)
            return HtmlElement(sibling);
    }
    return std::nullopt;
}

std::optional<HtmlElement> HtmlElement::nextElementSibling() const
{
    const GumboNode* up = m_node->parent;
    if (!up || (up->type != GUMBO_NODE_ELEMENT && up->type != GUMBO_NODE_TEMPLATE))
        return std::nullopt;
    const GumboVector& siblings = up->v.element.children;
    for (unsigned i = m_node->index_within_parent + 1; i < siblings.length; ++i) {
        const auto* sibling = static_cast<const GumboNode*>(siblings.data[i]);
        if (sibling->type == GUMBO_NODE_ELEMENT || sibling->type == GUMBO_NODE_TEMPLATE)
            return HtmlElement(sibling);
    }
    return std::nullopt;
}

QList<HtmlElement> HtmlElement::children() const
{
    QList<HtmlElement> elements;
    const GumboVector& children = m_node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE)
            elements.append(HtmlElement(child));
    }
    return elements;
}

std::optional<HtmlElement> HtmlElement::querySelector(const CssSelector& selector) const
{
    const auto found = selector.select(m_node, 1);
    if (found.empty())
        return std::nullopt;
    return HtmlElement(found.front());
}

QList<HtmlElement> HtmlElement::querySelectorAll(const CssSelector& selector) const
{
    QList<HtmlElement> elements;
    for (const GumboNode* node : selector.select(m_node, std::size_t(-1)))
        elements.append(HtmlElement(node));
    return elements;
}

} // namespace quillmere
