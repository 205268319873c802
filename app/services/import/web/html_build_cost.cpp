#include "services/import/web/html_build_cost.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

namespace quillmere {

namespace {

// Measured on the parser, in steps of a scan of its stack (about 3 ns): cloning an element takes
// about 2 us and each of its attributes about 1 us, and a cloned attribute keeps about 180 bytes.
constexpr qint64 kClonedElementSteps = 600;
constexpr qint64 kClonedAttributeSteps = 300;
// Comparing two attribute names takes about 11 ns.
constexpr qint64 kAttributeComparisonSteps = 4;

bool isAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isTagSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/';
}

bool isPrescanSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char lowered(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

struct TagName {
    const char* text = nullptr;
    qsizetype length = 0;

    bool is(const char* wanted) const
    {
        return qsizetype(std::strlen(wanted)) == length && qstrnicmp(text, wanted, length) == 0;
    }

    bool isOneOf(std::initializer_list<const char*> list) const
    {
        return std::any_of(list.begin(), list.end(), [this](const char* wanted) { return is(wanted); });
    }

    bool isHeading() const
    {
        return length == 2 && lowered(text[0]) == 'h' && text[1] >= '1' && text[1] <= '6';
    }

    std::uint32_t hash() const
    {
        std::uint32_t h = 2166136261u;
        for (qsizetype k = 0; k < length; ++k)
            h = (h ^ std::uint8_t(lowered(text[k]))) * 16777619u;
        return h;
    }
};

bool isVoid(const TagName& name)
{
    return name.isOneOf({"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                         "param", "source", "track", "wbr", "keygen", "basefont", "bgsound", "frame",
                         "image", "html", "head", "body"});
}

// Start tags whose handling scans the stack of open elements; each also closes an open p.
bool scansOpenElements(const TagName& name)
{
    return name.isHeading()
           || name.isOneOf({"address", "article", "aside", "blockquote", "center", "details", "dialog",
                            "dir", "div", "dl", "fieldset", "figcaption", "figure", "footer", "header",
                            "hgroup", "main", "menu", "nav", "ol", "p", "section", "summary", "ul",
                            "pre", "listing", "form", "li", "dd", "dt", "button", "table", "hr",
                            "xmp", "plaintext"});
}

bool holdsRawText(const TagName& name)
{
    return name.isOneOf({"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes"});
}

constexpr const char* kFormattingTagNames[] = {
    "a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"};
constexpr int kAnchorTag = 0;
constexpr int kNobrTag = 7;
constexpr int kMarker = -1;

int formattingTagIndex(const TagName& name)
{
    for (int k = 0; k < int(std::size(kFormattingTagNames)); ++k)
        if (name.is(kFormattingTagNames[k]))
            return k;
    return -1;
}

// Elements that put a marker on the list of formatting elements: nothing before it is cloned
// inside them.
bool setsMarker(const TagName& name)
{
    return name.isOneOf({"td", "th", "caption", "applet", "marquee", "object", "template"});
}

// Start tags the parser handles by cloning the formatting elements left open before inserting
// them. Others may too; leaving them out only counts a clone twice.
bool clonesBefore(const TagName& name)
{
    return name.isOneOf({"span", "img", "image", "br", "wbr", "embed", "area", "keygen", "input",
                         "label", "abbr", "sub", "sup", "time", "cite", "q", "mark", "kbd", "var",
                         "dfn", "bdi", "bdo", "data", "select", "applet", "marquee", "object", "svg",
                         "math"});
}

// Kinds of open element that matter to what a later tag closes, one bit a kind.
enum Kind : int { kP, kLi, kDdDt, kHeading, kOption, kOptgroup, kRuby, kTable, kTableSection,
                  kTableRow, kButton, kAnchor, kNobr, kScopeBoundary, kKinds };

unsigned kindsOf(const TagName& name, int formattingTag)
{
    const auto bit = [](int kind) { return 1u << kind; };
    if (formattingTag == kAnchorTag)
        return bit(kAnchor);
    if (formattingTag == kNobrTag)
        return bit(kNobr);
    if (formattingTag >= 0)
        return 0;
    if (name.is("p"))
        return bit(kP);
    if (name.is("li"))
        return bit(kLi);
    if (name.isOneOf({"dd", "dt"}))
        return bit(kDdDt);
    if (name.isHeading())
        return bit(kHeading);
    if (name.is("option"))
        return bit(kOption);
    if (name.is("optgroup"))
        return bit(kOptgroup);
    if (name.isOneOf({"rb", "rp", "rt", "rtc"}))
        return bit(kRuby);
    if (name.is("table"))
        return bit(kTable) | bit(kScopeBoundary);
    if (name.isOneOf({"tbody", "thead", "tfoot"}))
        return bit(kTableSection);
    if (name.is("tr"))
        return bit(kTableRow);
    if (name.is("button"))
        return bit(kButton) | bit(kScopeBoundary);
    if (name.isOneOf({"td", "th", "caption", "marquee", "object", "applet", "template"}))
        return bit(kScopeBoundary);
    return 0;
}

struct TagAttributesScan {
    qsizetype end = 0; // at the tag's ">", or the end of the page
    qint64 names = 0;  // attribute names started, repeats included
};

// From the end of a tag's name, the way the tokenizer reads attributes: a quote opens a value
// only right after "=", an unquoted value runs to a space or ">" whatever it holds, and any
// other character, "=" and quotes included, starts a name.
TagAttributesScan scanTagAttributes(const QByteArray& html, qsizetype i)
{
    const char* s = html.constData();
    const qsizetype n = html.size();
    TagAttributesScan scan;
    while (i < n && s[i] != '>') {
        if (isTagSpace(s[i])) {
            ++i;
            continue;
        }
        ++scan.names;
        ++i;
        while (i < n && !isTagSpace(s[i]) && s[i] != '>' && s[i] != '=')
            ++i;
        qsizetype j = i;
        while (j < n && isPrescanSpace(s[j]))
            ++j;
        if (j >= n || s[j] != '=')
            continue;
        i = j + 1;
        while (i < n && isPrescanSpace(s[i]))
            ++i;
        if (i < n && (s[i] == '"' || s[i] == '\'')) {
            const qsizetype close = html.indexOf(s[i], i + 1);
            i = close < 0 ? n : close + 1;
        } else {
            while (i < n && !isPrescanSpace(s[i]) && s[i] != '>')
                ++i;
        }
    }
    scan.end = i;
    return scan;
}

std::uint32_t bytesHash(const char* from, const char* to)
{
    std::uint32_t h = 2166136261u;
    for (const char* c = from; c < to; ++c)
        h = (h ^ std::uint8_t(*c)) * 16777619u;
    return h;
}

// The parser's stack of open elements and list of formatting elements, as far as the markup
// shows them. Where it cannot tell, it takes an element as closed: a clone counted that the
// parser never makes costs a little budget, one missed could cost seconds.
class TreeModel {
public:
    qint64 work = 0;

    void startTag(const TagName& name, qint64 attributes, std::uint32_t attributesHash)
    {
        const int formattingTag = formattingTagIndex(name);
        if (scansOpenElements(name))
            work += qint64(m_stack.size());
        if (name.is("html")) {
            work += kAttributeComparisonSteps * attributes * m_htmlAttributes;
            m_htmlAttributes += attributes;
        } else if (name.is("body")) {
            work += kAttributeComparisonSteps * attributes * m_bodyAttributes;
            m_bodyAttributes += attributes;
        }
        closeImpliedBy(name, formattingTag);
        if (formattingTag == kAnchorTag || formattingTag == kNobrTag)
            removeLastActive(formattingTag); // a new one first closes the one still open
        if (formattingTag >= 0 || clonesBefore(name))
            reconstruct();
        if (isVoid(name))
            return;
        const std::uint64_t seq = push(name.hash(), kindsOf(name, formattingTag), name);
        if (formattingTag >= 0)
            pushFormatting(formattingTag, attributes, attributesHash, seq);
        else if (setsMarker(name))
            m_active.push_back({kMarker, 0, 0, seq, kNothingClosed});
    }

    void endTag(const TagName& name)
    {
        if (isVoid(name))
            return;
        const int formattingTag = formattingTagIndex(name);
        if (formattingTag >= 0)
            removeLastActive(formattingTag);
        const std::uint32_t hash = name.hash();
        qsizetype at = qsizetype(m_stack.size());
        while (at-- > 0) {
            ++work;
            if (m_stack[std::size_t(at)].name == hash)
                break;
        }
        if (at < 0) {
            // Closed long ago, or never open: anything may have been closed.
            closeFrom(0);
            return;
        }
        popTo(m_stack[std::size_t(at)].seq);
    }

    // Text where the parser inserts it as it comes: it first clones what was left open.
    void text()
    {
        if (m_foreignOrSelect == 0)
            reconstruct();
    }

private:
    static constexpr std::uint64_t kNothingClosed = std::numeric_limits<std::uint64_t>::max();

    struct Open {
        std::uint32_t name;
        std::uint64_t seq; // ascending up the stack
        unsigned kinds;
        bool foreignOrSelect;
        bool marker;
    };
    struct Active {
        int tag; // kMarker for a marker
        qint64 attributes;
        std::uint32_t attributesHash;
        std::uint64_t openedAt; // ascending along the list
        // For a marker: the formatting elements before it that were closed while the parser
        // could not clone them, to be cloned once the marker goes.
        std::uint64_t closedBefore;
    };

    // The innermost open element of a kind, 0 for none.
    std::uint64_t top(int kind) const
    {
        const std::vector<std::uint64_t>& seqs = m_kindSeqs[std::size_t(kind)];
        return seqs.empty() ? 0 : seqs.back();
    }

    std::uint64_t current() const { return m_stack.empty() ? 0 : m_stack.back().seq; }

    // What the parser closes before inserting an element: an open p before a block, the last
    // list item before a new one, a cell before the next.
    void closeImpliedBy(const TagName& name, int formattingTag)
    {
        std::uint64_t to = 0;
        const auto consider = [&to](std::uint64_t seq) {
            if (seq != 0 && (to == 0 || seq < to))
                to = seq;
        };
        const auto inScope = [this](int kind) {
            return top(kind) > top(kScopeBoundary) ? top(kind) : 0;
        };
        if (scansOpenElements(name))
            consider(inScope(kP));
        if (name.is("li"))
            consider(inScope(kLi));
        if (name.isOneOf({"dd", "dt"}))
            consider(inScope(kDdDt));
        if (name.isHeading() && top(kHeading) == current())
            consider(top(kHeading));
        if (name.isOneOf({"option", "optgroup"}) && top(kOption) == current())
            consider(top(kOption));
        if (name.is("optgroup") && top(kOptgroup) == current())
            consider(top(kOptgroup));
        if (name.isOneOf({"rb", "rp", "rt", "rtc"}))
            consider(inScope(kRuby));
        if (name.is("button"))
            consider(top(kButton));
        if (formattingTag == kAnchorTag)
            consider(top(kAnchor));
        if (formattingTag == kNobrTag)
            consider(top(kNobr));
        // Table parts close what is open inside the table, down to the part they belong in.
        std::uint64_t context = 0;
        if (name.isOneOf({"td", "th"}))
            context = std::max(top(kTableRow), top(kTable));
        else if (name.is("tr"))
            context = std::max(top(kTableSection), top(kTable));
        else if (name.isOneOf({"tbody", "thead", "tfoot", "caption", "colgroup", "col"}))
            context = top(kTable);
        if (context != 0 && context < current())
            consider(context + 1);
        if (to != 0)
            popTo(to);
    }

    std::uint64_t push(std::uint32_t hash, unsigned kinds, const TagName& name)
    {
        return pushOpen(hash, kinds, name.isOneOf({"svg", "math", "select"}), setsMarker(name));
    }

    std::uint64_t pushOpen(std::uint32_t hash, unsigned kinds, bool foreignOrSelect, bool marker)
    {
        const std::uint64_t seq = ++m_seq;
        m_stack.push_back({hash, seq, kinds, foreignOrSelect, marker});
        for (int kind = 0; kind < kKinds; ++kind)
            if (kinds & (1u << kind))
                m_kindSeqs[std::size_t(kind)].push_back(seq);
        if (foreignOrSelect)
            ++m_foreignOrSelect;
        return seq;
    }

    // Pops every open element from `seq` up; the formatting elements among them are closed.
    void popTo(std::uint64_t seq)
    {
        closeFrom(seq);
        while (!m_stack.empty() && m_stack.back().seq >= seq) {
            const Open top = m_stack.back();
            for (int kind = 0; kind < kKinds; ++kind)
                if (top.kinds & (1u << kind))
                    m_kindSeqs[std::size_t(kind)].pop_back();
            if (top.foreignOrSelect)
                --m_foreignOrSelect;
            m_stack.pop_back();
            if (top.marker)
                clearToMarker();
        }
    }

    // Every formatting element opened at `seq` or later may now be closed.
    void closeFrom(std::uint64_t seq) { m_closedFrom = std::min(m_closedFrom, seq); }

    // The parser clones each formatting element on the list since the last marker that is no
    // longer open, inside the current element, and puts the clone in its place.
    void reconstruct()
    {
        if (m_closedFrom == kNothingClosed)
            return;
        auto first = std::lower_bound(
            m_active.begin(), m_active.end(), m_closedFrom,
            [](const Active& entry, std::uint64_t seq) { return entry.openedAt < seq; });
        const auto marker = std::find_if(m_active.rbegin(), std::make_reverse_iterator(first),
                                         [](const Active& entry) { return entry.tag == kMarker; });
        if (marker != std::make_reverse_iterator(first)) {
            marker->closedBefore = std::min(marker->closedBefore, m_closedFrom);
            first = marker.base();
        }
        for (auto entry = first; entry != m_active.end(); ++entry) {
            work += kClonedElementSteps + kClonedAttributeSteps * entry->attributes;
            const TagName name{kFormattingTagNames[entry->tag],
                               qsizetype(std::strlen(kFormattingTagNames[entry->tag]))};
            entry->openedAt = pushOpen(name.hash(), kindsOf(name, entry->tag), false, false);
        }
        m_closedFrom = kNothingClosed;
    }

    void pushFormatting(int tag, qint64 attributes, std::uint32_t attributesHash, std::uint64_t seq)
    {
        // Each new element is compared with those on the list since the last marker, attribute by
        // attribute with those of its tag; a fourth one like three others pushes out the first.
        work += kAttributeComparisonSteps * attributes * m_tagAttributes[std::size_t(tag)];
        qsizetype same = 0;
        qsizetype earliest = -1;
        for (qsizetype k = qsizetype(m_active.size()); k-- > 0;) {
            ++work;
            const Active& entry = m_active[std::size_t(k)];
            if (entry.tag == kMarker)
                break;
            if (entry.tag == tag && entry.attributes == attributes
                && entry.attributesHash == attributesHash) {
                ++same;
                earliest = k;
            }
        }
        if (same >= 3)
            eraseActive(earliest);
        m_active.push_back({tag, attributes, attributesHash, seq, kNothingClosed});
        m_tagAttributes[std::size_t(tag)] += attributes;
    }

    void removeLastActive(int tag)
    {
        for (qsizetype k = qsizetype(m_active.size()); k-- > 0;) {
            ++work;
            const Active& entry = m_active[std::size_t(k)];
            if (entry.tag == kMarker)
                return;
            if (entry.tag == tag) {
                // What was opened inside it is closed with it.
                closeFrom(entry.openedAt + 1);
                eraseActive(k);
                return;
            }
        }
    }

    void eraseActive(qsizetype at)
    {
        const Active& entry = m_active[std::size_t(at)];
        if (entry.tag != kMarker)
            m_tagAttributes[std::size_t(entry.tag)] -= entry.attributes;
        work += qsizetype(m_active.size()) - at;
        m_active.erase(m_active.begin() + at);
    }

    void clearToMarker()
    {
        while (!m_active.empty()) {
            const Active last = m_active.back();
            eraseActive(qsizetype(m_active.size()) - 1);
            if (last.tag == kMarker) {
                closeFrom(last.closedBefore);
                return;
            }
        }
    }

    qint64 m_htmlAttributes = 0;
    qint64 m_bodyAttributes = 0;
    std::uint64_t m_seq = 0;
    std::uint64_t m_closedFrom = kNothingClosed;
    qint64 m_foreignOrSelect = 0;
    std::vector<Open> m_stack;
    std::array<std::vector<std::uint64_t>, kKinds> m_kindSeqs;
    std::vector<Active> m_active;
    std::array<qint64, std::size(kFormattingTagNames)> m_tagAttributes{};
};

} // namespace

qsizetype HtmlBuildCost::affordablePrefix(const QByteArray& html)
{
    const char* s = html.constData();
    const qsizetype n = html.size();
    TreeModel tree;
    qsizetype i = 0;
    const auto find = [&](const char* needle, qsizetype from) {
        const qsizetype at = html.indexOf(needle, from);
        return at < 0 ? n : at;
    };
    // Where the text since the last tag starts.
    qsizetype textFrom = 0;
    // Whether the text up to `end` stays within the budget.
    const auto textUpTo = [&](qsizetype end) {
        for (qsizetype k = textFrom; k < end; ++k)
            if (!isPrescanSpace(s[k])) {
                tree.text();
                break;
            }
        return tree.work <= kBudget;
    };
    while (i < n) {
        const qsizetype lt = html.indexOf('<', i);
        if (lt < 0)
            break;
        i = lt + 1;
        if (lt + 4 <= n && std::memcmp(s + lt, "<!--", 4) == 0) {
            if (!textUpTo(lt))
                return textFrom;
            i = find("-->", lt + 4) + 3;
            textFrom = i;
            continue;
        }
        const bool closing = i < n && s[i] == '/';
        const qsizetype nameStart = closing ? i + 1 : i;
        if (nameStart >= n || !isAsciiAlpha(s[nameStart]))
            continue; // a "<" of the text
        if (!textUpTo(lt))
            return textFrom;
        qsizetype nameEnd = nameStart;
        while (nameEnd < n && !isTagSpace(s[nameEnd]) && s[nameEnd] != '>')
            ++nameEnd;
        const TagName name{s + nameStart, nameEnd - nameStart};
        const TagAttributesScan attributes = scanTagAttributes(html, nameEnd);
        i = attributes.end;
        textFrom = std::min(n, i + 1);
        // The tokenizer's search for repeated names, which an end tag's attributes go through too.
        tree.work += kAttributeComparisonSteps * attributes.names * (attributes.names - 1) / 2;
        if (tree.work > kBudget)
            return lt;
        if (closing) {
            tree.endTag(name);
            if (tree.work > kBudget)
                return lt;
            continue;
        }
        if (name.is("plaintext"))
            break;
        tree.startTag(name, attributes.names, bytesHash(s + nameEnd, s + attributes.end));
        if (tree.work > kBudget)
            return lt;
        if (holdsRawText(name)) {
            // Raw text runs to the matching end tag, whatever it holds.
            const QByteArray end = "</" + QByteArray(name.text, name.length).toLower();
            qsizetype at = i;
            while ((at = html.indexOf("</", at)) >= 0
                   && qstrnicmp(s + at, end.constData(), end.size()) != 0)
                at += 2;
            i = at < 0 ? n : at;
            textFrom = i;
        }
    }
    return textUpTo(n) ? n : textFrom;
}

} // namespace quillmere
