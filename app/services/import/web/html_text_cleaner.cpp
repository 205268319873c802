/*
 * Turns page text into readable plain text in stages: decode references, cut out tags, mend
 * misread UTF-8, then tidy spacing and parentheses. cleanMarkup runs them all, cleanTreeText
 * starts at the tags and cleanPlain at the mending; these three end in cleanPlainText. The order
 * matters, since decoding can produce new tags and removing a block tag leaves a separator that
 * the last stage merges with its neighbours. markupAsLines and decodeReferences each run a single
 * stage and leave spacing alone.
 */
#include "services/import/web/html_text_cleaner.h"

#include "services/import/web/html_character_references.h"
#include "utils/js_string.h"
#include "utils/mojibake_repair.h"

namespace quillmere {

namespace {

// Sites encode twice, rarely three times; the cap keeps "&amp;amp;amp;…" from looping long.
constexpr int kMaxDecodingRounds = 4;

bool isInvisible(char16_t c)
{
    return c == 0x00AD || c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF;
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// Block-level tags separate words; inline ones ("<b>", "<a>") sit inside them.
bool separatesWords(QStringView tag)
{
    // `tag` starts at its "<", so the name begins at 1, or at 2 in a closing tag. Digits belong to
    // the name for "h1" to "h6", and the whole name is compared, so "<pre" does not pass as "p".
    qsizetype i = 1;
    if (i < tag.size() && tag[i] == u'/')
        ++i;
    qsizetype end = i;
    while (end < tag.size() && (isAsciiLetter(tag[end]) || tag[end].isDigit()))
        ++end;
    const QString name = tag.sliced(i, end - i).toString().toLower();
    static const QStringView kBlocks[] = {u"br", u"p", u"div", u"li", u"ul", u"ol", u"tr", u"td",
                                          u"th", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6"};
    for (QStringView block : kBlocks)
        if (name == block)
            return true;
    return false;
}

QString stripTags(QStringView text, QChar blockSeparator = u' ')
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype lt = text.indexOf(u'<', i);
        if (lt < 0 || lt + 1 >= text.size()) {
            out.append(text.sliced(i));
            break;
        }
        const QChar next = text[lt + 1];
        const bool opensTag = isAsciiLetter(next) || next == u'!'
                              || (next == u'/' && lt + 2 < text.size() && isAsciiLetter(text[lt + 2]));
        // A "<" that opens no tag, or whose tag is never closed, is kept as text and the search
        // resumes right after it. In "a < b<br>c" the first "<" stays and "<br>" still goes.
        const qsizetype gt = opensTag ? text.indexOf(u'>', lt + 1) : -1;
        if (gt < 0) {
            out.append(text.sliced(i, lt + 1 - i));
            i = lt + 1;
            continue;
        }
        out.append(text.sliced(i, lt - i));
        if (separatesWords(text.sliced(lt, gt - lt)))
            out.append(blockSeparator);
        i = gt + 1;
    }
    return out;
}

// "((x))" as "(x)" when nothing between holds another parenthesis; then a "((" or "))" left
// over is one, unless the text needs it to balance.
QString undoubleParentheses(QString text)
{
    qsizetype from = 0;
    while ((from = text.indexOf(u"((", from)) >= 0) {
        qsizetype end = from + 2;
        while (end < text.size() && text[end] != u'(' && text[end] != u')')
            ++end;
        if (end + 1 < text.size() && text[end] == u')' && text[end + 1] == u')') {
            // The later index goes first so that `from` stays valid: "((x))" has `end` at 3, loses
            // that ")" and then the "(" at 0, leaving "(x)".
            text.remove(end, 1);
            text.remove(from, 1);
        } else {
            ++from;
        }
    }
    // Each round shortens the text by one parenthesis and stops once the counts match: "((x)"
    // becomes "(x)", while the balanced "((a) b)" keeps its pair.
    const auto collapse = [&text](QStringView pair, QChar one, QChar other) {
        while (text.contains(pair) && text.count(one) > text.count(other))
            text.replace(text.indexOf(pair), 2, one);
    };
    collapse(u"((", u'(', u')');
    collapse(u"))", u')', u'(');
    return text;
}

// A cheap test before the repair. These are the UTF-8 lead bytes 0xC2, 0xC3 and 0xE2 read as
// Latin-1.
bool mayHoldMojibake(QStringView text)
{
    for (QChar c : text)
        if (c == u'Â' || c == u'Ã' || c == u'â')
            return true;
    return false;
}

// UTF-8 read as Latin-1 or Windows-1252. The whole text is mended when it can be; in a text
// that also holds correct accents only the stray "Â" before a no-break space or a sign of the
// Latin-1 range ("Â½", "Â°") can be, and goes.
QString withoutMojibake(QStringView text)
{
    QString out = repairMojibake(text);
    for (qsizetype i = out.indexOf(u'Â'); i >= 0; i = out.indexOf(u'Â', i)) {
        // At the end of the text `next` is 0, so a last "Â" stays. "Â½" loses it because "½" is
        // 0xBD, while the "Â" of "Âge" is kept.
        const char16_t next = i + 1 < out.size() ? out[i + 1].unicode() : 0;
        if (next == u' ' || (next >= 0xA0 && next <= 0xBF))
            out.remove(i, 1);
        else
            ++i;
    }
    return out;
}

} // namespace

QString HtmlTextCleaner::cleanPlain(QStringView text)
{
    if (mayHoldMojibake(text))
        return cleanPlainText(withoutMojibake(text));
    return cleanPlainText(text);
}

QString HtmlTextCleaner::cleanTreeText(QStringView text)
{
    if (text.contains(u'<'))
        return cleanPlain(stripTags(text));
    return cleanPlain(text);
}

QString HtmlTextCleaner::markupAsLines(QStringView text)
{
    // The result skips cleanPlain, which would merge the line breaks into spaces.
    if (!text.contains(u'<'))
        return text.toString();
    return stripTags(text, u'\n');
}

QString HtmlTextCleaner::cleanPlainText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool inSpace = false;
    for (QChar c : text) {
        // Tested before white space because JavaScript counts U+FEFF as white space, which would
        // leave a gap inside a word.
        if (isInvisible(c.unicode()))
            continue;
        if (isJsWhiteSpace(c.unicode())) {
            inSpace = true;
            continue;
        }
        // A run of white space is written only when a visible character follows, and not at the
        // start, which trims both ends.
        if (inSpace && !out.isEmpty())
            out += u' ';
        inSpace = false;
        out += c;
    }
    if (out.contains(u"((") || out.contains(u"))"))
        return undoubleParentheses(std::move(out));
    return out;
}

QString HtmlTextCleaner::decodeReferences(QStringView text)
{
    QString current = text.toString();
    for (int round = 0; round < kMaxDecodingRounds; ++round) {
        // "&amp;#39;" becomes "&#39;" in the first round and "'" in the second; a round that
        // yields nothing new ends the loop.
        std::optional<QString> decoded = HtmlCharacterReferences::decodeAll(current);
        if (!decoded || *decoded == current)
            break;
        current = std::move(*decoded);
    }
    return current;
}

QString HtmlTextCleaner::cleanMarkup(QStringView text)
{
    if (!text.contains(u'&') && !text.contains(u'<'))
        return cleanPlain(text);
    return cleanPlain(stripTags(decodeReferences(text)));
}

} // namespace quillmere
