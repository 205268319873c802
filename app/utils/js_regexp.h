#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

namespace quillmere {

class JsMatch;

// A regular expression with ECMAScript semantics on PCRE2's 16-bit library: `\d \w \b` are
// ASCII, `\s` is ECMAScript white space, `$` does not match before a final newline, offsets are
// UTF-16 units, and case-insensitive matching folds accented letters. Without `Unicode` every
// UTF-16 unit is a character; with it (the "u" flag) a surrogate pair is one, `\u{...}` names
// any code point, and case folding is Unicode's simple folding.
// Compiled once in the constructor; matching is const and safe from several threads at once,
// so a function-local `static const JsRegExp` is the way to hold a pattern. Each thread lends
// its matches one match block of its own, and JIT code is called directly.
// Where PCRE2 cannot follow: a lookbehind must have a fixed length in each alternative (else
// the pattern is invalid), a backreference to a group that an earlier iteration of a repeat
// captured still matches that text, and repeats are counted up to 65535.
class JsRegExp {
public:
    enum Flag { NoFlags = 0x0, IgnoreCase = 0x1, Multiline = 0x2, DotAll = 0x4, Unicode = 0x8 };
    Q_DECLARE_FLAGS(Flags, Flag)

    explicit JsRegExp(QStringView pattern, Flags flags = NoFlags);
    ~JsRegExp();
    JsRegExp(JsRegExp&&) noexcept;
    JsRegExp& operator=(JsRegExp&&) noexcept;
    JsRegExp(const JsRegExp&) = delete;
    JsRegExp& operator=(const JsRegExp&) = delete;

    bool isValid() const;
    // Why the pattern did not compile; empty when it did.
    QString errorText() const;
    QString pattern() const;
    Flags flags() const;

    // The text with every pattern syntax character escaped, so that it matches itself.
    static QString escape(QStringView text);

    // RegExp.prototype.test.
    bool test(QStringView subject) const;
    // The first match that starts at or after `from` (RegExp.prototype.exec with lastIndex).
    std::optional<JsMatch> exec(QStringView subject, qsizetype from = 0) const;
    // Every match left to right, as String.prototype.matchAll with the global flag; an empty
    // match advances by one UTF-16 unit, or by one code point in Unicode mode.
    QList<JsMatch> matchAll(QStringView subject) const;

    // String.prototype.replace / replaceAll with ECMAScript replacement patterns
    // ($$, $&, $`, $', $1..$99, $<name>).
    QString replaceFirst(QStringView subject, QStringView replacement) const;
    QString replaceAll(QStringView subject, QStringView replacement) const;
    QString replaceFirst(QStringView subject, const std::function<QString(const JsMatch&)>& fn) const;
    QString replaceAll(QStringView subject, const std::function<QString(const JsMatch&)>& fn) const;

    // String.prototype.split with this pattern as separator (captured groups are spliced in,
    // undefined groups as empty texts).
    QStringList split(QStringView subject) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(JsRegExp::Flags)

// One match: the subject's text is copied so a match outlives the subject.
class JsMatch {
public:
    // Start and end of group n in UTF-16 units; -1 when the group did not take part.
    qsizetype capturedStart(int n = 0) const;
    qsizetype capturedEnd(int n = 0) const;
    // Text of group n; empty when it did not take part (see hasCaptured).
    QString captured(int n = 0) const;
    QString captured(QStringView name) const;
    // False when group n is undefined in ECMAScript terms (did not take part in the match).
    bool hasCaptured(int n) const;
    bool hasCaptured(QStringView name) const;
    // Number of capturing groups, not counting the whole match.
    int groupCount() const;
    qsizetype index() const { return capturedStart(0); }

private:
    friend class JsRegExp;
    QString m_subject;
    QList<qsizetype> m_offsets;      // start,end pairs; -1 for groups that did not take part
    QList<QString> m_groupNames;     // index = group number; empty text for unnamed groups
};

} // namespace quillmere
