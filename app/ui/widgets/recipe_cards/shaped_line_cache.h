#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include <memory>

class QPainter;
class QRectF;
class QTextLayout;

namespace quillmere {

// One-line card texts laid out once in one font and kept with their glyphs, drawn where and as
// QPainter::drawText(box, AlignLeft | AlignVCenter | TextSingleLine, text) draws them: shaping
// the titles and meta lines again on every repaint was most of a card's text cost. Owned by
// the card painter that draws in that font; UI thread.
class ShapedLineCache {
public:
    ShapedLineCache();
    ~ShapedLineCache();
    ShapedLineCache(const ShapedLineCache&) = delete;
    ShapedLineCache& operator=(const ShapedLineCache&) = delete;

    // Draws text in the painter's font and direction, centred in the box's height.
    void draw(QPainter& painter, const QRectF& box, const QString& text);

private:
    const QTextLayout& shaped(const QString& text, const QFont& font, Qt::LayoutDirection direction);

    QFont m_font;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    QHash<QString, std::shared_ptr<QTextLayout>> m_lines;
};

} // namespace quillmere
