#pragma once

#include "services/import/web/html_element.h"

#include <QHash>
#include <QList>

#include <functional>
#include <optional>

namespace quillmere {

// Finds the nearest element matching a test on the way up from many elements of one tree. Each
// element's answer is kept, so a deep chain above thousands of elements is walked once, not once
// per element: hostile pages nest a thousand spans above every step.
class AncestorLookup {
public:
    using Test = std::function<bool(const HtmlElement&)>;

    // Elements from `stop` up are never looked at; none means the whole chain.
    explicit AncestorLookup(Test matches, std::optional<HtmlElement> stop = std::nullopt);

    // `element` itself or its nearest ancestor that matches.
    std::optional<HtmlElement> nearest(const HtmlElement& element);
    bool hasMatchingAncestor(const HtmlElement& element);

private:
    Test m_matches;
    const GumboInternalNode* m_stop = nullptr;
    // Per element looked at: the nearest match from it up, null for none.
    QHash<const GumboInternalNode*, const GumboInternalNode*> m_known;
};

// Those of `elements` that lie inside none of the others: the text of an outer one holds theirs.
QList<HtmlElement> outermostOnly(const QList<HtmlElement>& elements);

} // namespace quillmere
