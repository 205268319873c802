/*
 * Sorts one pointer gesture into a click on the pressed target or a text selection. press stores
 * the start point, target and anchor; move and release only work on that stored state, so it must
 * come first.
 */
#include "ui/screens/recipe/recipe_view_pointer.h"

#include <QLineF>

namespace quillmere {

void RecipeViewPointer::press(const QPointF& at, Target target, RecipeTextSurface& text)
{
    m_pressed = true;
    m_dragging = false;
    m_pressAt = at;
    m_target = target;
    m_anchor = text.positionAt(at);
    text.clearSelection();
}

bool RecipeViewPointer::move(const QPointF& at, RecipeTextSurface& text)
{
    if (!m_pressed)
        return false;
    // Distance counts from the press point, and the drag latches: from (10, 10) to (13, 14) is 5,
    // past 4, and moving back does not make it a click again.
    if (!m_dragging && QLineF(m_pressAt, at).length() >= kDragDistance)
        m_dragging = true;
    if (m_dragging && m_anchor) {
        if (const auto focus = text.positionAt(at))
            text.select(*m_anchor, *focus);
    }
    return true;
}

std::optional<RecipeViewPointer::Target> RecipeViewPointer::release(const QPointF& at)
{
    (void)at;
    const bool wasClick = m_pressed && !m_dragging;
    m_pressed = false;
    m_dragging = false;
    if (!wasClick)
        return std::nullopt;
    return m_target;
}

} // namespace quillmere
