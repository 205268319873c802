#pragma once

#include <QColor>
#include <QPointF>

#include <optional>

class QPainter;

namespace quillmere {

// The 20 px marker of the colour square and the hue strip: a white 2.5 px ring over a soft dark
// shadow, filled with the given colour or left open.
void paintPickerMarker(QPainter& painter, QPointF centre, std::optional<QColor> fill);

} // namespace quillmere
