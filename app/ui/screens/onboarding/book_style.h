#pragma once

#include <QColor>
#include <QFont>

namespace quillmere {

// The book introduction's own inks and typefaces: an old recipe book, the same in light and
// dark, never the theme's colours.
namespace book_style {

inline const QColor kBackground = QColor::fromRgba(0xFF1A1206);
inline const QColor kTitleInk = QColor::fromRgba(0xFF3E2723);
inline const QColor kBodyInk = QColor::fromRgba(0xFF3A2410);
inline const QColor kSubtitleInk = QColor::fromRgba(0xFF5D4037);
inline const QColor kHeaderInk = QColor::fromRgba(0xFF8E4A21);
inline const QColor kGold = QColor::fromRgba(0xFFDAA520);
inline const QColor kDarkGold = QColor::fromRgba(0xFF8B6914);
inline const QColor kButtonInk = QColor::fromRgba(0xFF4A2E1C);

// Sizes in logical pixels.
QFont serif(double pixels, bool bold = false, bool italic = false);
QFont uncial(double pixels, double letterSpacing = 0);

} // namespace book_style

} // namespace quillmere
