#include "services/import/assistant/assistant_json_text.h"

#include "utils/js_string.h"
#include "utils/mojibake_repair.h"
#include "utils/utf16_scan.h"

namespace quillmere {

namespace {

const QString k_fence = QStringLiteral("```");

// Answers run to megabytes: each stage hands the text on as it is when it changes nothing,
// rather than copying it (AssistantJsonText::trimmed likewise).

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
    return AssistantJsonText::trimmed(std::move(text));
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

// Spaces and line breaks, the usual case, are told without a call.
bool isCommaSpace(char16_t c)
{
    if (c == u' ' || c == u'\n')
        return true;
    return c >= 0x80 || c < 0x20 ? isJsWhiteSpace(c) : false;
}

// Runs over the whole text, quoted values included: "a, }" inside a string loses its comma.
QString dropTrailingCommas(QString text)
{
    const QStringView view(text);
    const char16_t* chars = view.utf16();
    const qsizetype n = view.size();
    QString out;
    qsizetype kept = 0; // start of the part not yet copied to `out`
    const auto nextComma = [&](qsizetype from) { return indexOfAny(chars, from, n, u',', u',', u','); };
    for (qsizetype i = nextComma(0); i < n; i = nextComma(i + 1)) {
        qsizetype next = i + 1;
        while (next < n && isCommaSpace(chars[next]))
            ++next;
        if (next < n && (chars[next] == u'}' || chars[next] == u']')) {
            if (out.isNull())
                out.reserve(n);
            out.append(view.sliced(kept, i - kept));
            kept = next; // the bracket is kept
            i = next - 1;
        }
    }
    if (out.isNull())
        return text;
    out.append(view.sliced(kept));
    return out;
}

// The comment scan behind stripCommentsOutsideStrings; `whole` is the same text when the caller
// holds it as a QString, handed back as it is when there is no comment.
QString withoutComments(QStringView text, const QString* whole)
{
    QString out;
    qsizetype kept = 0; // start of the part not yet copied to `out`
    const auto cut = [&](qsizetype from, qsizetype resume) {
        if (out.isNull())
            out.reserve(text.size());
        out.append(text.sliced(kept, from - kept));
        kept = resume;
    };
    const char16_t* chars = text.utf16();
    const qsizetype n = text.size();
    bool inString = false;
    qsizetype i = 0;
    while (i < n) {
        if (inString) {
            i = indexOfAny(chars, i, n, u'"', u'\\', u'"');
            if (i >= n)
                break;
            if (chars[i] == u'\\') {
                i += i + 1 < n ? 2 : 1;
            } else {
                inString = false;
                ++i;
            }
            continue;
        }
        i = indexOfAny(chars, i, n, u'"', u'/', u'"');
        if (i >= n)
            break;
        if (chars[i] == u'"') {
            inString = true;
            ++i;
            continue;
        }
        if (i + 1 < n && chars[i + 1] == u'/') {
            const qsizetype lineBreak = text.indexOf(u'\n', i + 2);
            cut(i, lineBreak < 0 ? n : lineBreak);
            if (lineBreak < 0)
                break;
            i = lineBreak;
            continue;
        }
        if (i + 1 < n && chars[i + 1] == u'*') {
            const qsizetype close = text.indexOf(u"*/", i + 2);
            cut(i, close < 0 ? n : close + 2);
            if (close < 0)
                break;
            i = close + 2;
            continue;
        }
        ++i;
    }
    if (out.isNull())
        return whole ? *whole : text.toString();
    out.append(text.sliced(kept));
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

QString AssistantJsonText::trimmed(QString text)
{
    const char16_t* chars = QStringView(text).utf16();
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimSpace(chars[begin]))
        ++begin;
    while (end > begin && isTrimSpace(chars[end - 1]))
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return QStringView(text).sliced(begin, end - begin).toString();
}

QString AssistantJsonText::clean(QStringView text)
{
    QString cleaned = trimmed(repairMojibake(text));
    cleaned = dropCodeFence(std::move(cleaned));
    cleaned = dropOuterQuotes(std::move(cleaned));
    cleaned = withoutComments(cleaned, &cleaned);
    cleaned = dropTrailingCommas(std::move(cleaned));
    cleaned = cutSurroundingProse(std::move(cleaned));
    return trimmed(std::move(cleaned));
}

QString AssistantJsonText::stripCommentsOutsideStrings(QStringView text)
{
    return withoutComments(text, nullptr);
}

QStringList AssistantJsonText::splitMultipleJson(QStringView text)
{
    QStringList values;
    for (QStringView value : splitMultipleJsonViews(text))
        values.append(value.toString());
    return values;
}

QList<QStringView> AssistantJsonText::splitMultipleJsonViews(QStringView text)
{
    QList<QStringView> values;
    const char16_t* chars = text.utf16();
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
        const char16_t opening = open.unicode();
        const char16_t closing = open == u'{' ? u'}' : u']';
        int depth = 0;
        bool inString = false;
        qsizetype end = -1;
        for (qsizetype i = p; i < n; ++i) {
            if (inString) {
                i = indexOfAny(chars, i, n, u'\\', u'"', u'"');
                if (i >= n)
                    break;
                if (chars[i] == u'\\')
                    ++i;
                else
                    inString = false;
                continue;
            }
            i = indexOfAny(chars, i, n, u'"', opening, closing);
            if (i >= n)
                break;
            if (chars[i] == u'"') {
                inString = true;
            } else if (chars[i] == opening) {
                ++depth;
            } else if (--depth == 0) {
                end = i;
                break;
            }
        }
        if (end < 0)
            return {text};
        // From bracket to bracket, so there is nothing to trim.
        values.append(text.sliced(p, end + 1 - p));
        p = end + 1;
    }
    if (values.isEmpty())
        return {text};
    return values;
}

} // namespace quillmere
