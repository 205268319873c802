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
    return QString::fromUtf8(attr->value);
}

QString HtmlElement::text() const
{
    return collectText(false);
}

QString HtmlElement::textWithLineBreaks() const
{
    return collectText(true);
}

QString HtmlElement::collectText(bool lineBreaks) const
{
    QByteArray utf8;
    std::vector<std::pair<const GumboVector*, unsigned>> stack{{&m_node->v.element.children, 0}};
    while (!stack.empty()) {
        auto& [children, next] = stack.back();
        if (next >= children->length) {
            stack.pop_back();
            continue;
        }
        const auto* child = static_cast<const GumboNode*>(children->data[next++]);
        switch (child->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            utf8.append(child->v.text.text);
            break;
        case GUMBO_NODE_ELEMENT:
            if (lineBreaks && child->v.element.tag == GUMBO_TAG_BR)
                utf8.append('\n');
            stack.emplace_back(&child->v.element.children, 0);
            break;
        default:
            break;
        }
    }
    return QString::fromUtf8(utf8);
}

std::optional<HtmlElement> HtmlElement::parent() const
{
    const GumboNode* up = m_node->parent;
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
    for (unsigned i = m_node->index_within_parent; i-- > 0;) {
        const auto* sibling = static_cast<const GumboNode*>(siblings.data[i]);
        if (sibling->type == GUMBO_NODE_ELEMENT || sibling->type == GUMBO_NODE_TEMPLATE)
            return HtmlElement(sibling);
    }
    return std::nullopt;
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
