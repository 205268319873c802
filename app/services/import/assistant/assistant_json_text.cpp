#include "services/import/assistant/assistant_json_text.h"

#include "utils/js_string.h"
#include "utils/mojibake_repair.h"

namespace quillmere {

namespace {

const QString k_fence = QStringLiteral("```");

// Step 2 of the cleaning: the fence line goes with any language tag after the backticks.
QString dropCodeFence(QString text)
{
    if (!text.startsWith(k_fence))
        return text;
    const qsizetype lineBreak = text.indexOf(u'\n');
    if (lineBreak >= 0)
        text.remove(0, lineBreak + 1);
    if (text.endsWith(k_fence))
        text.chop(k_fence.size());
    return AssistantJsonText::trim(text);
}

// Nothing inside is unescaped: a quoted answer with escaped quotes stays undecodable, as sent.
QString dropOuterQuotes(QString text)
{
    if (text.size() < 2)
        return text;
    const QChar first = text.front();
    if ((first == u'"' || first == u'\'') && text.back() == first)
        return text.mid(1, text.size() - 2);
    return text;
}

// Runs over the whole text, quoted values included: "a, }" inside a string loses its comma.
QString dropTrailingCommas(QStringView text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c != u',') {
            out.append(c);
            ++i;
            continue;
        }
        qsizetype next = i + 1;
        while (next < n && isJsWhiteSpace(text[next].unicode()))
            ++next;
        if (next < n && (text[next] == u'}' || text[next] == u']')) {
            i = next; // the bracket is copied on the next turn
            continue;
        }
        out.append(c);
        ++i;
    }
    return out;
}

// A text that already starts with a bracket keeps its end: trailing prose is the splitter's.
QString cutSurroundingProse(QString text)
{
    if (text.startsWith(u'{') || text.startsWith(u'['))
        return text;
    const qsizetype brace = text.indexOf(u'{');
    const qsizetype bracket = text.indexOf(u'[');
    if (brace < 0 && bracket < 0)
        return text;
    const qsizetype start = brace < 0 ? bracket : bracket < 0 ? brace : std::min(brace, bracket);
    text.remove(0, start);
    const qsizetype end = text.lastIndexOf(text.front() == u'[' ? u']' : u'}');
    if (end > 0)
        text.truncate(end + 1);
    return text;
}

bool isSplitSpace(QChar c)
{
    return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t';
}

} // namespace

bool AssistantJsonText::isTrimSpace(char16_t c)
{
    // ECMAScript's set is White_Space with U+FEFF, less NEL.
    return isJsWhiteSpace(c) || c == u'\u0085';
}

QString AssistantJsonText::trim(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimSpace(text[begin].unicode()))
        ++begin;
    while (end > begin && isTrimSpace(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin).toString();
}

QString AssistantJsonText::clean(QStringView text)
{
    QString cleaned = trim(repairMojibake(text));
    cleaned = dropCodeFence(std::move(cleaned));
    cleaned = dropOuterQuotes(std::move(cleaned));
    cleaned = stripCommentsOutsideStrings(cleaned);
    cleaned = dropTrailingCommas(cleaned);
    cleaned = cutSurroundingProse(std::move(cleaned));
    return trim(cleaned);
}

QString AssistantJsonText::stripCommentsOutsideStrings(QStringView text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    bool inString = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (inString) {
            out.append(c);
            if (c == u'\\' && i + 1 < n) {
                out.append(text[i + 1]);
                i += 2;
                continue;
            }
            if (c == u'"')
                inString = false;
            ++i;
            continue;
        }
        if (c == u'"') {
            inString = true;
            out.append(c);
            ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            const qsizetype lineBreak = text.indexOf(u'\n', i + 2);
            if (lineBreak < 0)
                break;
            i = lineBreak;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype close = text.indexOf(u"*/", i + 2);
            if (close < 0)
                break;
            i = close + 2;
            continue;
        }
        out.append(c);
        ++i;
    }
    return out;
}

QStringList AssistantJsonText::splitMultipleJson(QStringView text)
{
    QStringList values;
    const qsizetype n = text.size();
    qsizetype p = 0;
    while (true) {
        while (p < n && isSplitSpace(text[p]))
            ++p;
        if (p >= n)
            break;
        const QChar open = text[p];
        if (open != u'{' && open != u'[')
            break;
        const QChar close = open == u'{' ? u'}' : u']';
        int depth = 0;
        bool inString = false;
        qsizetype end = -1;
        for (qsizetype i = p; i < n; ++i) {
            const QChar c = text[i];
            if (inString) {
                if (c == u'\\')
                    ++i;
                else if (c == u'"')
                    inString = false;
            } else if (c == u'"') {
                inString = true;
            } else if (c == open) {
                ++depth;
            } else if (c == close && --depth == 0) {
                end = i;
                break;
            }
        }
        if (end < 0)
            return {text.toString()};
        values.append(trim(text.sliced(p, end + 1 - p)));
        p = end + 1;
    }
    if (values.isEmpty())
        return {text.toString()};
    return values;
}

} // namespace quillmere
