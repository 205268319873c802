#pragma once

#include "services/print/document_fonts.h"

#include <QTextLayout>

#include <memory>

class QPainter;
class QPaintDevice;

namespace quillmere {

// One paragraph broken into lines for a width, measured with the target device's fonts and
// design metrics. A line feed in the text ends a line. Made once per layout and kept for the
// painting, so pagination and painting see the same lines. UI thread.
class TextLines {
public:
    TextLines() = default;
    TextLines(const QString& text, const PrintTextStyle& style, QPaintDevice* device, qreal width);

    int count() const;
    qreal height() const { return m_height; }
    // The widest line's natural width.
    qreal naturalWidth() const { return m_naturalWidth; }
    qreal lineTop(int line) const;
    qreal lineBottom(int line) const;
    void drawLine(QPainter& painter, int line, QPointF origin) const;

private:
    std::shared_ptr<QTextLayout> m_layout;
    QColor m_color;
    qreal m_height = 0;
    qreal m_naturalWidth = 0;
};

} // namespace quillmere
