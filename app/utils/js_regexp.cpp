#include "utils/js_regexp.h"

#include "utils/js_pattern_translator.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <QStringList>

namespace quillmere {

struct JsRegExp::Impl {
    QString pattern;
    Flags flags;
    QString error;
    pcre2_code* code = nullptr;
    bool jit = false;
    uint32_t ovectorPairs = 1;
    QList<QString> groupNames;
    QList<int> pcreGroupOf;
    QList<QList<int>> witnessesOf;
    bool hasNamedGroups = false;

    ~Impl() { pcre2_code_free(code); }
    JsMatch makeMatch(const QString& subject, const PCRE2_SIZE* ovector) const;
    // Start of our group n in a match, or -1 when it is undefined; sets `end`.
    qsizetype span(const PCRE2_SIZE* ovector, qsizetype n, qsizetype& end) const;
};

namespace {

// Match data for one search. Each thread keeps one block and lends it out, since creating
// and freeing a block per search cost as much as a short match; a search started while the
// block is out gets a block of its own, so nesting stays safe.
class MatchData {
public:
    explicit MatchData(uint32_t pairs)
    {
        Slot& slot = threadSlot();
        if (slot.busy) {
            m_data = pcre2_match_data_create(pairs, nullptr);
            return;
        }
        if (slot.pairs < pairs) {
            pcre2_match_data_free(slot.data);
            slot.pairs = std::max(pairs, kSharedPairs);
            slot.data = pcre2_match_data_create(slot.pairs, nullptr);
            if (!slot.data)
                slot.pairs = 0;
        }
        slot.busy = true;
        m_slot = &slot;
        m_data = slot.data;
    }
    ~MatchData()
    {
        if (!m_slot) {
            pcre2_match_data_free(m_data);
            return;
        }
        m_slot->busy = false;
        if (m_interpreted) {
            pcre2_match_data_free(m_slot->data);
            m_slot->data = nullptr;
            m_slot->pairs = 0;
        }
    }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* get() const { return m_data; }
    const PCRE2_SIZE* ovector() const { return pcre2_get_ovector_pointer(m_data); }
    // The interpreter keeps its backtracking frames in the block, up to the heap limit; such a
    // block is not kept for the thread.
    void markInterpreted() { m_interpreted = true; }

private:
    // Enough for every pattern of the app, so the block is made once per thread.
    static constexpr uint32_t kSharedPairs = 32;
    struct Slot {
        pcre2_match_data* data = nullptr;
        uint32_t pairs = 0;
        bool busy = false;
        ~Slot() { pcre2_match_data_free(data); }
    };
    static Slot& threadSlot()
    {
        thread_local Slot slot;
        return slot;
    }

    Slot* m_slot = nullptr;
    pcre2_match_data* m_data = nullptr;
    bool m_interpreted = false;
};

const char16_t kEmpty[1] = {0};

// Each thread gets its own JIT stack, larger than the default 32 KiB so long subjects stay on
// the JIT; it is reserved lazily and lives as long as the thread.
pcre2_jit_stack* threadJitStack(void*)
{
    struct Stack {
        pcre2_jit_stack* stack = pcre2_jit_stack_create(32 * 1024, 16 * 1024 * 1024, nullptr);
        ~Stack() { pcre2_jit_stack_free(stack); }
    };
    thread_local Stack stack;
    return stack.stack;
}

// Shared read-only by every match: it only names the JIT stack callback and the limits.
pcre2_match_context* matchContext()
{
    static pcre2_match_context* const context = [] {
        pcre2_match_context* c = pcre2_match_context_create(nullptr);
        if (c) {
            pcre2_jit_stack_assign(c, threadJitStack, nullptr);
            pcre2_set_heap_limit(c, 256 * 1024); // KiB, for the interpreter's backtracking frames
        }
        return c;
    }();
    return context;
}

// Our rewriting wraps some groups in one or two more, so PCRE2 may nest deeper than the
// pattern does.
pcre2_compile_context* compileContext()
{
    static pcre2_compile_context* const context = [] {
        pcre2_compile_context* c = pcre2_compile_context_create(nullptr);
        if (c)
            pcre2_set_parens_nest_limit(c, 1000);
        return c;
    }();
    return context;
}

// AdvanceStringIndex: past a whole surrogate pair in Unicode mode.
qsizetype advance(QStringView s, qsizetype at, bool unicode)
{
    if (unicode && at + 1 < s.size() && s[at].isHighSurrogate() && s[at + 1].isLowSurrogate())
        return at + 2;
    return at + 1;
}

PCRE2_SPTR unitsOf(QStringView s)
{
    return reinterpret_cast<PCRE2_SPTR>(s.isNull() ? kEmpty : s.utf16());
}

// One attempt from `from`; false on no match and on a pattern that gives up (match or heap
// limit), so a runaway pattern ends as "no match" instead of hanging.
bool search(const pcre2_code* code, bool jit, QStringView subject, qsizetype from, MatchData& data)
{
    if (!code || !data.get() || from < 0 || from > subject.size())
        return false;
    // Straight into the compiled code: pcre2_match's own checks repeat ours and cost about as
    // much as a short match.
    if (!jit) {
        data.markInterpreted();
        return pcre2_match(code, unitsOf(subject), PCRE2_SIZE(subject.size()), PCRE2_SIZE(from), 0,
                           data.get(), matchContext())
            > 0;
    }
    int rc = pcre2_jit_match(code, unitsOf(subject), PCRE2_SIZE(subject.size()), PCRE2_SIZE(from), 0,
                             data.get(), matchContext());
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
        data.markInterpreted();
        rc = pcre2_match(code, unitsOf(subject), PCRE2_SIZE(subject.size()), PCRE2_SIZE(from),
                         PCRE2_NO_JIT, data.get(), matchContext());
    }
    return rc > 0;
}

// PCRE2's message without its offset, which points into the rewritten pattern.
QString compileError(int code)
{
    char16_t buffer[256];
    const int n = pcre2_get_error_message(code, reinterpret_cast<PCRE2_UCHAR*>(buffer), 256);
    return n > 0 ? QStringView(buffer, n).toString() : QStringLiteral("Invalid pattern");
}

} // namespace

JsRegExp::JsRegExp(QStringView pattern, Flags flags) : m_impl(std::make_unique<Impl>())
{
    m_impl->pattern = pattern.toString();
    m_impl->flags = flags;
    const JsPatternTranslator::Result translated = JsPatternTranslator::translate(
        pattern, flags.testFlag(IgnoreCase), flags.testFlag(Multiline), flags.testFlag(DotAll),
        flags.testFlag(Unicode));
    if (!translated.error.isEmpty()) {
        m_impl->error = translated.error;
        return;
    }
    uint32_t options = PCRE2_DOLLAR_ENDONLY | PCRE2_MATCH_UNSET_BACKREF | PCRE2_NEVER_UTF
        | PCRE2_NEVER_BACKSLASH_C;
    if (translated.unicodeCaseless)
        options |= PCRE2_UCP;
    else if (flags.testFlag(IgnoreCase))
        options |= PCRE2_CASELESS | PCRE2_NEVER_UCP;
    else
        options |= PCRE2_NEVER_UCP;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    m_impl->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.pcrePattern.data()),
                                 translated.pcrePattern.size(), options, &errorCode, &errorOffset,
                                 compileContext());
    if (!m_impl->code) {
        m_impl->error = compileError(errorCode);
        return;
    }
    // PCRE2 10.42's JIT ignores UCP case folding in backreferences without UTF; the
    // interpreter honours it. Without JIT support pcre2_match interprets anyway.
    if (!translated.unicodeCaseless)
        m_impl->jit = pcre2_jit_compile(m_impl->code, PCRE2_JIT_COMPLETE) == 0;
    uint32_t captures = 0;
    if (pcre2_pattern_info(m_impl->code, PCRE2_INFO_CAPTURECOUNT, &captures) == 0)
        m_impl->ovectorPairs = captures + 1;
    m_impl->groupNames = translated.groupNames;
    m_impl->pcreGroupOf = translated.pcreGroupOf;
    m_impl->witnessesOf = translated.witnessesOf;
    for (const QString& name : translated.groupNames)
        m_impl->hasNamedGroups = m_impl->hasNamedGroups || !name.isEmpty();
}

JsRegExp::~JsRegExp() = default;
JsRegExp::JsRegExp(JsRegExp&&) noexcept = default;
JsRegExp& JsRegExp::operator=(JsRegExp&&) noexcept = default;

bool JsRegExp::isValid() const { return m_impl && m_impl->code; }

QString JsRegExp::errorText() const
{
    if (!m_impl)
        return QStringLiteral("Moved-from pattern");
    return m_impl->error;
}

QString JsRegExp::pattern() const { return m_impl ? m_impl->pattern : QString(); }
JsRegExp::Flags JsRegExp::flags() const { return m_impl ? m_impl->flags : Flags(); }

QString JsRegExp::escape(QStringView text)
{
    static constexpr QStringView kSyntax = u"^$\\.*+?()[]{}|/-";
    QString out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        if (kSyntax.contains(c))
            out.append(u'\\');
        out.append(c);
    }
    return out;
}

bool JsRegExp::test(QStringView subject) const
{
    if (!isValid())
        return false;
    MatchData data(m_impl->ovectorPairs);
    return search(m_impl->code, m_impl->jit, subject, 0, data);
}

// Matches of one call share one copy of the subject (implicitly shared QString).
JsMatch JsRegExp::Impl::makeMatch(const QString& subject, const PCRE2_SIZE* ovector) const
{
    JsMatch m;
    m.m_subject = subject;
    m.m_groupNames = groupNames;
    m.m_offsets.resize(groupNames.size() * 2);
    for (qsizetype n = 0; n < groupNames.size(); ++n)
        m.m_offsets[2 * n] = span(ovector, n, m.m_offsets[2 * n + 1]);
    return m;
}

qsizetype JsRegExp::Impl::span(const PCRE2_SIZE* ovector, qsizetype n, qsizetype& end) const
{
    end = -1;
    const int g = pcreGroupOf.value(n, -1);
    if (g < 0 || ovector[2 * g] == PCRE2_UNSET)
        return -1;
    const PCRE2_SIZE start = ovector[2 * g];
    // Captured in an earlier iteration of a repeat than its last: reset in ECMAScript. The list
    // is walked in place; copying it on every match cost a measurable part of short matches.
    if (n < witnessesOf.size()) {
        for (int w : witnessesOf.at(n)) {
            if (ovector[2 * w] == PCRE2_UNSET || start < ovector[2 * w])
                return -1;
        }
    }
    end = qsizetype(ovector[2 * g + 1]);
    return qsizetype(start);
}

std::optional<JsMatch> JsRegExp::exec(QStringView subject, qsizetype from) const
{
    if (!isValid())
        return std::nullopt;
    MatchData data(m_impl->ovectorPairs);
    if (!search(m_impl->code, m_impl->jit, subject, std::max<qsizetype>(from, 0), data))
        return std::nullopt;
    return m_impl->makeMatch(subject.toString(), data.ovector());
}

QList<JsMatch> JsRegExp::matchAll(QStringView subject) const
{
    QList<JsMatch> matches;
    if (!isValid())
        return matches;
    MatchData data(m_impl->ovectorPairs);
    const QString text = subject.toString();
    qsizetype from = 0;
    while (search(m_impl->code, m_impl->jit, text, from, data)) {
        const PCRE2_SIZE* ov = data.ovector();
        matches.append(m_impl->makeMatch(text, ov));
        // An empty match moves on by one character, as lastIndex does.
        from = ov[1] == ov[0] ? advance(text, qsizetype(ov[1]), m_impl->flags.testFlag(Unicode))
                              : qsizetype(ov[1]);
    }
    return matches;
}

namespace {

// GetSubstitution: expands $$, $&, $`, $', $n, $nn and $<name> for one match.
void appendSubstitution(QString& out, const JsMatch& m, QStringView subject,
                        QStringView replacement, bool hasNamedGroups)
{
    const qsizetype groups = m.groupCount();
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        if (c != u'$' || i + 1 >= replacement.size()) {
            out.append(c);
            continue;
        }
        const QChar next = replacement[i + 1];
        if (next == u'$') {
            out.append(u'$');
            ++i;
        } else if (next == u'&') {
            out.append(m.captured(0));
            ++i;
        } else if (next == u'`') {
            out.append(subject.left(m.capturedStart(0)));
            ++i;
        } else if (next == u'\'') {
            out.append(subject.mid(std::min(m.capturedEnd(0), subject.size())));
            ++i;
        } else if (next.isDigit() && next.unicode() < 128) {
            int digits = 1;
            int index = next.unicode() - '0';
            if (i + 2 < replacement.size() && replacement[i + 2] >= u'0' && replacement[i + 2] <= u'9') {
                const int two = index * 10 + (replacement[i + 2].unicode() - '0');
                // "$nn" beyond the group count reads as "$n" and a digit.
                if (two <= groups) {
                    digits = 2;
                    index = two;
                }
            }
            if (index >= 1 && index <= groups) {
                out.append(m.captured(index));
            } else {
                out.append(replacement.mid(i, 1 + digits));
            }
            i += digits;
        } else if (next == u'<' && hasNamedGroups) {
            const qsizetype close = replacement.indexOf(u'>', i + 2);
            if (close < 0) {
                out.append(u"$<");
                ++i;
            } else {
                out.append(m.captured(replacement.mid(i + 2, close - i - 2)));
                i = close;
            }
        } else {
            out.append(c);
        }
    }
}

} // namespace

QString JsRegExp::replaceFirst(QStringView subject, QStringView replacement) const
{
    const bool named = isValid() && m_impl->hasNamedGroups;
    return replaceFirst(subject, [&](const JsMatch& m) {
        QString out;
        appendSubstitution(out, m, subject, replacement, named);
        return out;
    });
}

QString JsRegExp::replaceAll(QStringView subject, QStringView replacement) const
{
    const bool named = isValid() && m_impl->hasNamedGroups;
    return replaceAll(subject, [&](const JsMatch& m) {
        QString out;
        appendSubstitution(out, m, subject, replacement, named);
        return out;
    });
}

namespace {

QString replaceMatches(QStringView subject, const QList<JsMatch>& matches,
                       const std::function<QString(const JsMatch&)>& fn)
{
    QString out;
    out.reserve(subject.size());
    qsizetype last = 0;
    for (const JsMatch& m : matches) {
        out.append(subject.mid(last, m.capturedStart(0) - last));
        out.append(fn(m));
        last = m.capturedEnd(0);
    }
    out.append(subject.mid(last));
    return out;
}

} // namespace

QString JsRegExp::replaceFirst(QStringView subject,
                               const std::function<QString(const JsMatch&)>& fn) const
{
    QList<JsMatch> matches;
    if (auto m = exec(subject))
        matches.append(*m);
    return replaceMatches(subject, matches, fn);
}

QString JsRegExp::replaceAll(QStringView subject,
                             const std::function<QString(const JsMatch&)>& fn) const
{
    return replaceMatches(subject, matchAll(subject), fn);
}

QStringList JsRegExp::split(QStringView subject) const
{
    if (!isValid())
        return {subject.toString()};
    MatchData data(m_impl->ovectorPairs);
    const qsizetype size = subject.size();
    if (size == 0)
        return search(m_impl->code, m_impl->jit, subject, 0, data) ? QStringList() : QStringList{QString()};
    // A search from q finds the first position at or after q where a match starting there
    // exists, which is the separator search of the sticky loop in String.prototype.split.
    QStringList parts;
    qsizetype p = 0;
    qsizetype q = 0;
    while (q < size) {
        if (!search(m_impl->code, m_impl->jit, subject, q, data))
            break;
        const PCRE2_SIZE* ov = data.ovector();
        const auto start = qsizetype(ov[0]);
        const auto end = std::min(qsizetype(ov[1]), size);
        if (start >= size)
            break;
        if (end == p) {
            q = advance(subject, start, m_impl->flags.testFlag(Unicode));
            continue;
        }
        parts.append(subject.mid(p, start - p).toString());
        for (qsizetype g = 1; g < m_impl->groupNames.size(); ++g) {
            qsizetype groupEnd = -1;
            const qsizetype groupStart = m_impl->span(ov, g, groupEnd);
            parts.append(groupStart < 0 ? QString() : subject.mid(groupStart, groupEnd - groupStart).toString());
        }
        p = end;
        q = p;
    }
    parts.append(subject.mid(p).toString());
    return parts;
}

qsizetype JsMatch::capturedStart(int n) const
{
    return n >= 0 && 2 * n < m_offsets.size() ? m_offsets[2 * n] : -1;
}

qsizetype JsMatch::capturedEnd(int n) const
{
    return n >= 0 && 2 * n + 1 < m_offsets.size() ? m_offsets[2 * n + 1] : -1;
}

QString JsMatch::captured(int n) const
{
    const qsizetype start = capturedStart(n);
    if (start < 0)
        return QString();
    return m_subject.mid(start, capturedEnd(n) - start);
}

QString JsMatch::captured(QStringView name) const
{
    const qsizetype n = name.isEmpty() ? -1 : m_groupNames.indexOf(name);
    return n > 0 ? captured(int(n)) : QString();
}

bool JsMatch::hasCaptured(int n) const { return capturedStart(n) >= 0; }

bool JsMatch::hasCaptured(QStringView name) const
{
    const qsizetype n = name.isEmpty() ? -1 : m_groupNames.indexOf(name);
    return n > 0 && hasCaptured(int(n));
}

int JsMatch::groupCount() const { return std::max<int>(int(m_groupNames.size()) - 1, 0); }

} // namespace quillmere
