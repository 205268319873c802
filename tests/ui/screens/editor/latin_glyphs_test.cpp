#include "ui/screens/editor/latin_glyphs.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QRawFont>

namespace quillmere::test {

TEST(LatinGlyphs, AnswersAsTheFontDoesForEachCharacter)
{
    // The table learns printable ASCII at once and the rest one by one; either way each
    // character must get the font's own glyph and unkerned advance.
    QFont font;
    font.setPixelSize(14);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    LatinGlyphs table(font);
    const QString text = QStringLiteral("AVa 1/2 tsp, œufs à l'été: ~Ŧ{}");
    const QList<quint32> indexes = raw.glyphIndexesForString(text);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
    ASSERT_EQ(indexes.size(), text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        SCOPED_TRACE(QString(text.at(i)).toStdString());
        const LatinGlyphs::Glyph glyph = table.glyph(text.at(i).unicode());
        EXPECT_EQ(glyph.index, indexes.at(i));
        EXPECT_EQ(glyph.advance, advances.at(i).x());
    }
    // Beyond the table: no glyph, so the line goes to the text engine.
    EXPECT_EQ(table.glyph(u'\u2013').index, 0u);
    // Shared per font.
    EXPECT_EQ(LatinGlyphs::of(font), LatinGlyphs::of(font));
}

} // namespace quillmere::test
