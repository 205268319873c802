#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace quillmere {

// How a run of text is drawn: its font, colour and alignment.
struct PrintTextStyle {
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool justify = false;
};

// The fonts of one document: one family in four faces, or Qt's default font when the family
// could not be had. Fonts come without hinting so a file and a printer break lines alike;
// characters the family lacks are drawn by Qt's font fallback. Value type; any thread.
class DocumentFonts {
public:
    // An empty family means Qt's default font.
    explicit DocumentFonts(QString family = {});

    const QString& family() const { return m_family; }
    QFont font(qreal points, bool bold = false, bool italic = false) const;
    PrintTextStyle style(qreal points, QColor color = Qt::black, bool bold = false, bool italic = false) const;

private:
    QString m_family;
};

} // namespace quillmere
