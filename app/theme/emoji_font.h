#pragma once

#include <QFont>
#include <QString>

namespace quillmere {

// Emoji come from the colour emoji font. The system's fallback order puts monochrome symbol
// fonts before it, so a fish or a brown square would come out as a black glyph, lost on a dark
// page. A glyph the colour font lacks is still drawn in the pen: callers draw emoji in the
// theme's ink, so such a glyph follows the theme too.

// The base font with the colour emoji font first: for a text that holds emoji only.
QFont emojiFont(const QFont& base);
// The base font with the colour emoji font after its own families: for words with an emoji.
QFont withColorEmoji(const QFont& base);
// The emoji as rich text that draws it from the colour emoji font.
QString emojiHtml(const QString& emoji);

} // namespace quillmere
