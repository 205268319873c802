#pragma once

#include "ui/screens/recipe/recipe_text_surface.h"

#include <QPointF>

#include <optional>

namespace quillmere {

// What a press on a painted recipe list does: on a tick, heading, link or photo it is a click
// unless the pointer moves away first, and anywhere a move of a few pixels turns it into a
// text selection drag from where it started, across rows. Owned by its view; GUI thread.
class RecipeViewPointer final {
public:
    enum class Kind { none, tick, heading, link, photo };
    struct Target {
        Kind kind = Kind::none;
        int index = -1;
        bool operator==(const Target&) const = default;
    };

    static constexpr double kDragDistance = 4;

    // Starts a press: the old selection goes.
    void press(const QPointF& at, Target target, RecipeTextSurface& text);
    // Extends the selection once the press became a drag; whether a press is going on.
    bool move(const QPointF& at, RecipeTextSurface& text);
    // Ends the press; the target pressed when it was a click, none after a drag.
    std::optional<Target> release(const QPointF& at);
    bool isDragging() const { return m_dragging; }

private:
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    Target m_target;
    std::optional<RecipeTextPosition> m_anchor;
};

} // namespace quillmere
