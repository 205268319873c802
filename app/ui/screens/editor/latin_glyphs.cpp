#include "ui/screens/editor/latin_glyphs.h"

#include <QCoreApplication>
#include <QList>

#include <utility>

namespace quillmere {

LatinGlyphs::LatinGlyphs(const QFont& font) : m_raw(QRawFont::fromFont(font))
{
    // Printable ASCII in one question; the rest as it comes.
    QString ascii;
    for (char16_t c = 0x20; c < 0x7f; ++c)
        ascii.append(QChar(c));
    learn(ascii);
}

std::shared_ptr<LatinGlyphs> LatinGlyphs::of(const QFont& font)
{
    // Let go with the application, as raw fonts must not outlive it.
    using Kept = QList<std::pair<QFont, std::shared_ptr<LatinGlyphs>>>;
    static Kept* kept = nullptr;
    if (!kept) {
        kept = new Kept;
        qAddPostRoutine([] {
            delete kept;
            kept = nullptr;
        });
    }
    for (const auto& [known, glyphs] : std::as_const(*kept)) {
        if (known == font)
            return glyphs;
    }
    // A change of theme or text size brings other fonts.
    if (kept->size() >= 16)
        kept->clear();
    kept->append({font, std::make_shared<LatinGlyphs>(font)});
    return kept->constLast().second;
}

LatinGlyphs::Glyph LatinGlyphs::glyph(char16_t c)
{
    if (c >= kEnd)
        return {};
    if (!m_known[c])
        learn(QString(QChar(c)));
    return m_glyphs[c];
}

void LatinGlyphs::learn(const QString& chars)
{
    for (const QChar c : chars)
        m_known[c.unicode()] = true;
    if (!m_raw.isValid())
        return;
    const QList<quint32> indexes = m_raw.glyphIndexesForString(chars);
    if (indexes.size() != chars.size())
        return;
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(indexes);
    for (qsizetype i = 0; i < chars.size(); ++i)
        m_glyphs[chars.at(i).unicode()] = {indexes.at(i), advances.value(i).x()};
}

} // namespace quillmere
