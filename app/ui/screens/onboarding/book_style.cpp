/*
 * Builds the book's two typefaces as ready QFont values; sizes are rounded to whole pixels because
 * setPixelSize takes an int, so 14.5 becomes 15.
 */
#include "ui/screens/onboarding/book_style.h"

namespace quillmere::book_style {

QFont serif(double pixels, bool bold, bool italic)
{
    QFont font(QStringLiteral("Cormorant Garamond"));
    font.setPixelSize(qRound(pixels));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont uncial(double pixels, double letterSpacing)
{
    QFont font(QStringLiteral("Uncial Antiqua"));
    font.setPixelSize(qRound(pixels));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

} // namespace quillmere::book_style
