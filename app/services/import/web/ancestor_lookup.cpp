/*
 * Answers nearest-match questions upward through a tree and keeps the answer for each node it
 * walked. hasMatchingAncestor runs nearest from the parent, and outermostOnly builds on that with
 * membership in the given list as the test. Answers are keyed by node address, so the tree and the
 * test's verdicts must not change while a lookup is in use.
 */
#include "services/import/web/ancestor_lookup.h"

#include <QSet>

#include <utility>
#include <vector>

namespace quillmere {

AncestorLookup::AncestorLookup(Test matches, std::optional<HtmlElement> stop)
    : m_matches(std::move(matches)), m_stop(stop ? stop->node() : nullptr)
{
}

std::optional<HtmlElement> AncestorLookup::nearest(const HtmlElement& element)
{
    std::vector<const GumboInternalNode*> walked;
    const GumboInternalNode* found = nullptr;
    for (std::optional<HtmlElement> up = element; up && up->node() != m_stop; up = up->parent()) {
        // A stored null is an answer too: it says nothing matches from here up, and ends the walk
        // just as a match does.
        if (const auto known = m_known.constFind(up->node()); known != m_known.cend()) {
            found = *known;
            break;
        }
        walked.push_back(up->node());
        if (m_matches(*up)) {
            found = up->node();
            break;
        }
    }
    // Everything walked lies below the match found, so it shares it.
    for (const GumboInternalNode* node : walked)
        m_known.insert(node, found);
    if (!found)
        return std::nullopt;
    return HtmlElement(found);
}

bool AncestorLookup::hasMatchingAncestor(const HtmlElement& element)
{
    const std::optional<HtmlElement> up = element.parent();
    return up && up->node() != m_stop && nearest(*up).has_value();
}

QList<HtmlElement> outermostOnly(const QList<HtmlElement>& elements)
{
    QSet<const GumboInternalNode*> members;
    members.reserve(elements.size());
    for (const HtmlElement& element : elements)
        members.insert(element.node());
    AncestorLookup insideMember(
        [&members](const HtmlElement& up) { return members.contains(up.node()); });
    QList<HtmlElement> outer;
    // Keeps the input order; an element listed twice stays twice, since it is not its own
    // ancestor.
    for (const HtmlElement& element : elements)
        if (!insideMember.hasMatchingAncestor(element))
            outer.append(element);
    return outer;
}

} // namespace quillmere
