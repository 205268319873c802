#include "theme/emoji_font.h"

#include <QStringList>

namespace quillmere {

namespace {

const QString& colorEmojiFamily()
{
    static const QString family = QStringLiteral("Noto Color Emoji");
    return family;
}

// The font's own families with the colour emoji font before or after them.
QFont withEmojiFamily(const QFont& base, bool first)
{
    QStringList families = base.families();
    if (families.isEmpty() && !base.family().isEmpty())
        families.append(base.family());
    families.removeAll(colorEmojiFamily());
    if (first)
        families.prepend(colorEmojiFamily());
    else
        families.append(colorEmojiFamily());
    QFont font = base;
    font.setFamilies(families);
    return font;
}

} // namespace

QFont emojiFont(const QFont& base)
{
    return withEmojiFamily(base, true);
}

QFont withColorEmoji(const QFont& base)
{
    return withEmojiFamily(base, false);
}

QString emojiHtml(const QString& emoji)
{
    return QStringLiteral("<span style=\"font-family:'%1'\">%2</span>").arg(colorEmojiFamily(), emoji.toHtmlEscaped());
}

} // namespace quillmere
