#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace quillmere {

// A plain-text label of the community pages in a pixel size, weight and colour. The colour goes
// through a style sheet of the label's own: these pages style their blocks with sheets, and a
// sheet on an ancestor leaves a label's palette colour unused.
QLabel* communityLabel(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent);

} // namespace quillmere
