#pragma once

#include <QString>

#include <array>

namespace quillmere {

// The Noto Sans faces (regular, bold, italic, bold italic) that printed documents use, taken
// from the system's Noto fonts and registered with Qt's font database. A face that registers is
// kept for the life of the provider; one that fails is tried again at the next document, and
// that document uses Qt's default font. Owned by the application context (or a test or
// benchmark); UI thread.
class PdfFontProvider {
public:
    // The folder holding NotoSans-Regular.ttf and its siblings; empty means fonts-noto-core's.
    explicit PdfFontProvider(QString folder = {});
    PdfFontProvider(const PdfFontProvider&) = delete;
    PdfFontProvider& operator=(const PdfFontProvider&) = delete;

    // The family of the four faces, registering the ones still missing; empty when any face
    // cannot be had.
    QString family();
    // How many faces were read from disk so far, failures not counted.
    int loadCount() const { return m_loads; }

private:
    QString m_folder;
    std::array<QString, 4> m_families = {};
    int m_loads = 0;
};

} // namespace quillmere
