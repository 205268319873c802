#pragma once

#include <QFont>
#include <QRawFont>

#include <array>
#include <memory>

namespace quillmere {

// The glyph and advance of every character plain Latin text may hold, in one font: the font is
// asked once per character instead of once per painted row. The advances are the glyphs' own,
// unkerned, as a run of separate advances places them. UI thread only.
class LatinGlyphs {
public:
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
    };
    // Characters from here on are never asked.
    static constexpr char16_t kEnd = 0x250;

    explicit LatinGlyphs(const QFont& font);

    // The table of that font, shared by every list that paints in it.
    static std::shared_ptr<LatinGlyphs> of(const QFont& font);

    const QRawFont& raw() const { return m_raw; }
    // Index 0 where the font lacks the character, or it lies beyond kEnd.
    Glyph glyph(char16_t c);

private:
    void learn(const QString& chars);

    QRawFont m_raw;
    std::array<Glyph, kEnd> m_glyphs{};
    std::array<bool, kEnd> m_known{};
};

} // namespace quillmere
