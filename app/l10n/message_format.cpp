/*
 * Builds message text by copying a pattern and replacing the parts in braces. formatInto scans for
 * braces, inserts plain values itself and hands plural selections to formatPlural, which picks one
 * form and runs formatInto on it, so a form can hold placeholders of its own. Both append to the
 * same output string. A group that cannot be read is not an error: its opening brace is copied as
 * text and the scan goes on behind it.
 */
#include "l10n/message_format.h"

#include "l10n/plural_rules.h"

#include <QLocale>

#include <cmath>

namespace quillmere {

namespace {

bool isNameChar(QChar c)
{
    // The bound of 0x80 limits names to ASCII letters and digits, so an underscore or an accented
    // letter ends a name.
    return c.isLetterOrNumber() && c.unicode() < 0x80;
}

const MessageArg* findArg(std::span<const MessageArg> args, QStringView name)
{
    for (const MessageArg& arg : args) {
        if (arg.name == name) return &arg;
    }
    return nullptr;
}

void appendValue(QString& out, const MessageArg& arg)
{
    switch (arg.kind) {
    case MessageArg::Kind::Integer:
        out += QString::number(arg.integer);
        break;
    case MessageArg::Kind::Text:
        out += arg.text;
        break;
    case MessageArg::Kind::Number:
        out += numberText(arg.number);
        break;
    }
}

// Index just past the brace that closes the one opened before `pos`, or -1.
qsizetype closingBrace(QStringView text, qsizetype pos)
{
    // Depth starts at 1 for the brace already open. In "a{b}c}" read from 0, the inner pair takes
    // it to 2 and back to 1, the last brace takes it to 0, and the result is 6.
    int depth = 1;
    for (; pos < text.size(); ++pos) {
        if (text[pos] == u'{')
            ++depth;
        else if (text[pos] == u'}' && --depth == 0)
            return pos + 1;
    }
    return -1;
}

void skipSpaces(QStringView text, qsizetype& pos)
{
    while (pos < text.size() && text[pos] == u' ') ++pos;
}

PluralCategory categoryNamed(QStringView name, bool* ok)
{
    *ok = true;
    if (name == u"zero") return PluralCategory::Zero;
    if (name == u"one") return PluralCategory::One;
    if (name == u"two") return PluralCategory::Two;
    if (name == u"few") return PluralCategory::Few;
    if (name == u"many") return PluralCategory::Many;
    if (name == u"other") return PluralCategory::Other;
    *ok = false;
    return PluralCategory::Other;
}

// Whether the character beside `i` (before it for -1, after it for +1) continues a number, as
// in "10", "1/2" or "1.5".
bool partOfNumber(QStringView text, qsizetype i, int direction)
{
    const qsizetype next = i + direction;
    if (next < 0 || next >= text.size()) return false;
    if (text[next].isDigit()) return true;
    // A slash, point or comma joins only with a digit behind it: the 1 in "1/2" is part of a
    // number, the 1 ending "Step 1." is not.
    const qsizetype after = next + direction;
    const bool joiner = text[next] == u'/' || text[next] == u'.' || text[next] == u',';
    return joiner && after >= 0 && after < text.size() && text[after].isDigit();
}

// A one form written as "1 recipe" beside "{count} recipes" stands for every count of the
// language's one category (21 in Russian, 0 in French): its lone digit 1 becomes the count.
QString withCountForLoneOne(QStringView form, QStringView name)
{
    const QString placeholder = u'{' + name.toString() + u'}';
    // A form that already has the placeholder shows the count by itself, so a digit 1 elsewhere in
    // it is left alone.
    if (form.contains(placeholder)) return form.toString();
    int depth = 0;
    for (qsizetype i = 0; i < form.size(); ++i) {
        const QChar c = form[i];
        if (c == u'{')
            ++depth;
        else if (c == u'}')
            --depth;
        else if (depth == 0 && c == u'1' && !partOfNumber(form, i, -1)
            && !partOfNumber(form, i, +1)) {
            // With the name "count", "1 recipe" becomes "{count} recipe", which formatInto then
            // fills in. The first lone 1 outside braces is the only one replaced.
            return form.left(i).toString() + placeholder + form.mid(i + 1).toString();
        }
    }
    return form.toString();
}

void formatInto(QString& out, QStringView pattern, std::span<const MessageArg> args,
    QStringView language);

// Handles "{name, plural, ...}" with `pos` just after "plural,"; returns false when the
// selection is not well formed, leaving the caller to copy it through.
bool formatPlural(QString& out, QStringView pattern, qsizetype& pos, const MessageArg& arg,
    std::span<const MessageArg> args, QStringView language)
{
    struct Form {
        PluralCategory category;
        QStringView text;
    };
    // One slot for each plural category; a repeated category takes a slot too, and formOf then
    // finds the earlier one.
    Form forms[6];
    int formCount = 0;
    qsizetype p = pos;
    while (true) {
        skipSpaces(pattern, p);
        if (p >= pattern.size()) return false;
        if (pattern[p] == u'}') {
            ++p;
            break;
        }
        const qsizetype nameStart = p;
        while (p < pattern.size() && isNameChar(pattern[p])) ++p;
        bool ok = false;
        const PluralCategory category = categoryNamed(pattern.mid(nameStart, p - nameStart), &ok);
        // The form's brace must follow its category name directly, so a space between them fails
        // here, as does a selector such as "=1", which reads as an empty name.
        if (!ok || p >= pattern.size() || pattern[p] != u'{' || formCount == 6) return false;
        const qsizetype end = closingBrace(pattern, p + 1);
        if (end < 0) return false;
        // The index end lies just past the closing brace: for "{ab}" at p = 0 it is 4, so the
        // inner text has length 4 - 0 - 2 = 2.
        forms[formCount++] = {category, pattern.mid(p + 1, end - p - 2)};
        p = end;
    }
    const auto formOf = [&](PluralCategory category) -> const Form* {
        for (int i = 0; i < formCount; ++i) {
            if (forms[i].category == category) return &forms[i];
        }
        return nullptr;
    };
    const qint64 n = arg.kind == MessageArg::Kind::Integer ? arg.integer : qint64(arg.number);
    const Form* chosen = nullptr;
    // Exact zero and one forms come before the language's own category: French puts 0 under One,
    // yet a zero form wins if the message has one. Without a form for the category, other is used;
    // without that, nothing is written, though the selection still counts as handled.
    if (n == 0) chosen = formOf(PluralCategory::Zero);
    if (!chosen && n == 1) chosen = formOf(PluralCategory::One);
    if (!chosen) chosen = formOf(pluralCategory(language, n));
    if (!chosen) chosen = formOf(PluralCategory::Other);
    if (chosen) {
        // For a count of 1 a literal "1" is already right, so only other counts need the rewrite.
        // The rewritten string is a temporary that lives until formatInto returns, which is enough
        // because formatInto keeps no view of it.
        if (chosen->category == PluralCategory::One && n != 1)
            formatInto(out, withCountForLoneOne(chosen->text, arg.name), args, language);
        else
            formatInto(out, chosen->text, args, language);
    }
    // The caller's position moves only on success; each earlier failure returns before anything is
    // written to the output.
    pos = p;
    return true;
}

void formatInto(QString& out, QStringView pattern, std::span<const MessageArg> args,
    QStringView language)
{
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const qsizetype brace = pattern.indexOf(u'{', pos);
        if (brace < 0) {
            out += pattern.mid(pos);
            return;
        }
        out += pattern.mid(pos, brace - pos);
        qsizetype p = brace + 1;
        skipSpaces(pattern, p);
        const qsizetype nameStart = p;
        while (p < pattern.size() && isNameChar(pattern[p])) ++p;
        const QStringView name = pattern.mid(nameStart, p - nameStart);
        const MessageArg* arg = findArg(args, name);
        skipSpaces(pattern, p);
        if (arg && p < pattern.size() && pattern[p] == u'}') {
            appendValue(out, *arg);
            pos = p + 1;
            continue;
        }
        if (arg && p < pattern.size() && pattern[p] == u',') {
            qsizetype q = p + 1;
            skipSpaces(pattern, q);
            if (pattern.mid(q).startsWith(u"plural")) {
                q += 6;
                skipSpaces(pattern, q);
                if (q < pattern.size() && pattern[q] == u',') {
                    ++q;
                    if (formatPlural(out, pattern, q, *arg, args, language)) {
                        pos = q;
                        continue;
                    }
                }
            }
        }
        // Not a placeholder this catalogue knows: keep the brace as text and go on after it.
        out += u'{';
        // Stepping over the brace alone, not the whole group, lets known placeholders inside an
        // unknown group still be filled in.
        pos = brace + 1;
    }
}

} // namespace

QString formatMessage(QStringView pattern, std::span<const MessageArg> args,
    QStringView pluralLanguage)
{
    QString out;
    out.reserve(pattern.size() + 16);
    formatInto(out, pattern, args, pluralLanguage);
    return out;
}

QString numberText(double value)
{
    // Whole values below this bound are exact in a double and fit a qint64, so 3.0 gives "3";
    // larger ones, infinities and NaN go to the shortest form.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace quillmere
