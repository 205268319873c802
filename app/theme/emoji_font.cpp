#include "theme/emoji_font.h"

#include <QFontInfo>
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
    // The family the font really resolves to leads: a name the system only knows as an alias
    // ("Sans Serif") is skipped in a list, which would make the emoji font set the spaces and
    // digits of the words.
    const QString resolved = QFontInfo(base).family();
    if (!resolved.isEmpty() && !families.contains(resolved))
        families.prepend(resolved);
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
