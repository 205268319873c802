/*
 * Builds a document's fonts from one family name, a point size and the bold and italic flags; a
 * style adds the colour and leaves alignment and justification at their defaults.
 */
#include "services/print/document_fonts.h"

namespace quillmere {

DocumentFonts::DocumentFonts(QString family) : m_family(std::move(family)) {}

QFont DocumentFonts::font(qreal points, bool bold, bool italic) const
{
    QFont font;
    if (!m_family.isEmpty())
        font.setFamily(m_family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

PrintTextStyle DocumentFonts::style(qreal points, QColor color, bool bold, bool italic) const
{
    return PrintTextStyle{font(points, bold, italic), color};
}

} // namespace quillmere
