#include "services/import/assistant/assistant_json_text.h"

#include "utils/js_string.h"
#include "utils/mojibake_repair.h"

namespace quillmere {

namespace {

const QString k_fence = QStringLiteral("```");

// Answers run to megabytes: each stage hands the text on as it is when it changes nothing,
// rather than copying it.
QString trimmedShared(QString text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && AssistantJsonText::isTrimSpace(text[begin].unicode()))
        ++begin;
    while (end > begin && AssistantJsonText::isTrimSpace(text[end - 1].unicode()))
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return QStringView(text).sliced(begin, end - begin).toString();
}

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
    return trimmedShared(std::move(text));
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
QString dropTrailingCommas(QString text)
{
    QString out;
    qsizetype kept = 0; // start of the part not yet copied to `out`
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u',')
            continue;
        qsizetype next = i + 1;
        while (next < n && isJsWhiteSpace(text[next].unicode()))
            ++next;
        if (next < n && (text[next] == u'}' || text[next] == u']')) {
            if (out.isNull())
                out.reserve(n);
            out.append(QStringView(text).sliced(kept, i - kept));
            kept = next; // the bracket is kept
            i = next - 1;
        }
    }
    if (out.isNull())
        return text;
    out.append(QStringView(text).sliced(kept));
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
    const qsizetype n = text.size();
    bool inString = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (inString) {
            if (c == u'\\' && i + 1 < n) {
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
            ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
            const qsizetype lineBreak = text.indexOf(u'\n', i + 2);
            cut(i, lineBreak < 0 ? n : lineBreak);
            if (lineBreak < 0)
                break;
            i = lineBreak;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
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

QString AssistantJsonText::clean(QStringView text)
{
    QString cleaned = trimmedShared(repairMojibake(text));
    cleaned = dropCodeFence(std::move(cleaned));
    cleaned = dropOuterQuotes(std::move(cleaned));
    cleaned = withoutComments(cleaned, &cleaned);
    cleaned = dropTrailingCommas(std::move(cleaned));
    cleaned = cutSurroundingProse(std::move(cleaned));
    return trimmedShared(std::move(cleaned));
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
