#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

struct GumboInternalNode;

namespace quillmere {

class CssSelector;

// A handle on one element of an HtmlDocument, as cheap to copy as a pointer. It is valid only
// while the document that produced it lives; it never owns anything. Read-only, so handles of
// one document may be read from several threads.
class HtmlElement {
public:
    explicit HtmlElement(const GumboInternalNode* node) : m_node(node) {}

    // Lower-case local name, for example "div".
    QString tagName() const;
    // The value with character references decoded; none when the attribute is missing.
    std::optional<QString> attribute(QStringView name) const;
    // Text of every descendant text node, white-space-only ones included, in document order;
    // the raw source text for script and style elements. A template's content is not part of
    // the tree, as in the DOM.
    QString text() const;
    // The same with a line feed for each br element: the lines of an inner HTML whose markup
    // is removed after its br tags became line breaks.
    QString textWithLineBreaks() const;
    // The text as a browser shows it, for reading words: a space where a block element (a
    // paragraph, a div, a list item, a br) starts or ends and between two elements that touch,
    // scripts and styles left out.
    QString readableText() const;

    // The parent element; none at the top of the tree.
    std::optional<HtmlElement> parent() const;
    // The nearest element before this one under the same parent; none when it comes first.
    std::optional<HtmlElement> previousElementSibling() const;
    // The nearest element after this one under the same parent; none when it comes last.
    std::optional<HtmlElement> nextElementSibling() const;
    // The child elements in order.
    QList<HtmlElement> children() const;

    std::optional<HtmlElement> querySelector(const CssSelector& selector) const;
    QList<HtmlElement> querySelectorAll(const CssSelector& selector) const;

    const GumboInternalNode* node() const { return m_node; }
    bool operator==(const HtmlElement& other) const { return m_node == other.m_node; }

private:
    enum class TextMode { Raw, LineBreaks, Readable };
    QString collectText(TextMode mode) const;

    const GumboInternalNode* m_node = nullptr;
};

} // namespace quillmere
