/*
 * Registers four font files with Qt and returns the family of the first. A filled slot in
 * m_families marks a face as loaded, so each call tries only the empty ones.
 */
#include "platform/pdf_font_provider.h"

#include <QFontDatabase>
#include <QStringList>

namespace quillmere {

namespace {

// The order matters: family() answers with the family at index 0.
constexpr std::array<const char*, 4> kFaceFiles = {
    "NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSans-Italic.ttf", "NotoSans-BoldItalic.ttf"};

} // namespace

PdfFontProvider::PdfFontProvider(QString folder)
    : m_folder(folder.isEmpty() ? QStringLiteral("/usr/share/fonts/truetype/noto") : std::move(folder))
{
}

QString PdfFontProvider::family()
{
    bool complete = true;
    for (std::size_t face = 0; face < kFaceFiles.size(); ++face) {
        if (!m_families[face].isEmpty())
            continue;
        const int id = QFontDatabase::addApplicationFont(m_folder + u'/' + QLatin1String(kFaceFiles[face]));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        // Goes on with the other faces: if only the bold one fails, m_loads becomes 3, and the
        // next call tries just that file.
        if (families.isEmpty()) {
            complete = false;
            continue;
        }
        m_families[face] = families.first();
        ++m_loads;
    }
    return complete ? m_families.front() : QString();
}

} // namespace quillmere
