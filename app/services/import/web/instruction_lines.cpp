#include "services/import/web/instruction_lines.h"

#include "utils/js_string.h"

#include <optional>

namespace quillmere {

namespace {

// Titles are short; a long name is a second wording of the step, not a heading over it.
constexpr qsizetype kMaxTitleLength = 100;

// The words sites put before a step's number, in the app's languages.
constexpr QStringView kStepWords[] = {
    u"step",  u"stap",  u"schritt", u"étape", u"etape", u"paso", u"passo", u"passaggio",
    u"krok",  u"шаг",   u"этап",    u"步骤",  u"步",    u"第",   u"ステップ", u"手順",
    u"단계",  u"fase",  u"no.",     u"nr.",    u"instruction", u"anweisung",
};

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHanNumeral(QChar c)
{
    return QStringView(u"一二三四五六七八九十").contains(c);
}

// Lower-cased and trimmed, without the colon, full stop or ellipsis a label ends with.
QString folded(QStringView text)
{
    QString out = jsTrim(text).toLower();
    while (!out.isEmpty()) {
        if (out.endsWith(u"...")) {
            out.chop(3);
        } else if (out.endsWith(u'…') || out.endsWith(u':') || out.endsWith(u'.')
                   || out.endsWith(u'：')) {
            out.chop(1);
        } else {
            break;
        }
        out = jsTrim(out);
    }
    return out;
}

bool onlyNumbers(QString name)
{
    for (QStringView word : kStepWords)
        name.remove(word.toString());
    for (QChar c : std::as_const(name))
        if (!(c.isDigit() || c.isSpace() || c.isPunct() || isHanNumeral(c)))
            return false;
    return true;
}

// Where the number `expected` starts a step at `from` or later: after white space that follows
// the end of a sentence, written as the number and "." or ")" before white space.
std::optional<qsizetype> nextNumber(QStringView text, qsizetype from, int expected)
{
    const QString digits = QString::number(expected);
    for (qsizetype at = text.indexOf(digits, from); at >= 0; at = text.indexOf(digits, at + 1)) {
        const qsizetype end = at + digits.size();
        if (end + 1 >= text.size() || (text[end] != u'.' && text[end] != u')')
            || !isJsWhiteSpace(text[end + 1].unicode()))
            continue;
        if (at > 0 && (isAsciiDigit(text[at - 1]) || !isJsWhiteSpace(text[at - 1].unicode())))
            continue;
        qsizetype before = at;
        while (before > 0 && isJsWhiteSpace(text[before - 1].unicode()))
            --before;
        if (before > 0 && QStringView(u".!?)").contains(text[before - 1]))
            return at;
    }
    return std::nullopt;
}

} // namespace

bool InstructionLines::isStepTitle(QStringView name, QStringView text)
{
    const QString title = folded(name);
    if (title.isEmpty() || title.size() > kMaxTitleLength || onlyNumbers(title))
        return false;
    const QString body = folded(text);
    return !body.startsWith(title) && !title.startsWith(body);
}

bool InstructionLines::isNumbering(QStringView line)
{
    const QString folded = jsTrim(line).toLower();
    return !folded.isEmpty() && folded.size() <= kMaxTitleLength && onlyNumbers(folded);
}

QStringList InstructionLines::splitNumbered(QStringView text)
{
    const QString trimmed = jsTrim(text);
    const QStringView whole = trimmed;
    if (!(whole.startsWith(u"1.") || whole.startsWith(u"1)")) || whole.size() < 3
        || !isJsWhiteSpace(whole[2].unicode()))
        return {trimmed};
    QList<qsizetype> starts{0};
    for (int number = 2;; ++number) {
        const std::optional<qsizetype> at = nextNumber(whole, starts.last() + 2, number);
        if (!at)
            break;
        starts.append(*at);
    }
    if (starts.size() < 2)
        return {trimmed};
    QStringList steps;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : whole.size();
        QStringView step = whole.sliced(starts[i], end - starts[i]);
        qsizetype afterNumber = 0;
        while (afterNumber < step.size() && isAsciiDigit(step[afterNumber]))
            ++afterNumber;
        step = step.sliced(afterNumber + 1); // the "." or ")"
        if (const QString line = jsTrim(step); !line.isEmpty())
            steps.append(line);
    }
    return steps;
}

} // namespace quillmere
