#include "services/import/web/html_tag_scanner.h"

#include "services/import/web/html_character_references.h"

#include <QSet>

#include <utility>
#include <vector>

namespace quillmere {

namespace {

using Context = HtmlCharacterReferences::Context;

bool isAsciiAlpha(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The tokenizer's white space, with a carriage return that input preprocessing makes a line feed.
bool isTagSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

char16_t lowered(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

bool isOneOf(QStringView name, std::initializer_list<QStringView> names)
{
    for (QStringView candidate : names)
        if (name == candidate)
            return true;
    return false;
}

// Start tags that end foreign (SVG) content and would be placed by the HTML rules.
bool breaksOutOfForeignContent(QStringView name)
{
    return isOneOf(name, {u"b", u"big", u"blockquote", u"body", u"br", u"center", u"code", u"dd",
                          u"div", u"dl", u"dt", u"em", u"embed", u"h1", u"h2", u"h3", u"h4", u"h5",
                          u"h6", u"head", u"hr", u"i", u"img", u"li", u"listing", u"menu", u"meta",
                          u"nobr", u"ol", u"p", u"pre", u"ruby", u"s", u"small", u"span",
                          u"strong", u"strike", u"sub", u"sup", u"table", u"tt", u"u", u"ul",
                          u"var", u"font"});
}

// What a start or end tag carried, as the tokenizer emits it.
struct Tag {
    QString name;
    HtmlTagAttributes attributes;
    bool selfClosing = false;
    // The tree's parser drops a repeated attribute that has no value but keeps its name, which
    // then starts the next attribute's name: <meta a a c> has "a" and "ac".
    QString carriedName;
    // The names in `attributes`, filled only once a tag has many: looking each new one up in
    // the list would make a wide tag cost the square of its width.
    QSet<QString> names;

    bool hasAttribute(const QString& name)
    {
        constexpr qsizetype kListedNames = 16;
        if (names.isEmpty()) {
            if (attributes.list.size() < kListedNames)
                return attributes.value(name).has_value();
            for (const auto& attribute : std::as_const(attributes.list))
                names.insert(attribute.first);
        }
        return names.contains(name);
    }

    void addAttribute(QString name, QString value)
    {
        if (!names.isEmpty())
            names.insert(name);
        attributes.list.append({std::move(name), std::move(value)});
    }
};

// Characters the parser replaces with U+FFFD as it decodes the page: the controls other than
// tab, line feed, form feed and carriage return, and the noncharacters. NUL is left to the
// tokenizer, which treats it by where it stands.
bool isReplaced(char16_t c)
{
    return (c >= 0x01 && c <= 0x08) || c == 0x0B || (c >= 0x0E && c <= 0x1F) || (c >= 0x7F && c <= 0x9F)
           || (c >= 0xFDD0 && c <= 0xFDEF) || c == 0xFFFE || c == 0xFFFF;
}

// Names, values and texts carry NUL as U+FFFD.
QString withoutNul(QStringView text)
{
    QString out = text.toString();
    out.replace(QChar(0), QChar(0xFFFD));
    return out;
}

// A noncharacter above the first plane (U+1FFFE, U+1FFFF and so on) as a surrogate pair at `i`.
bool isNoncharacterPair(QStringView text, qsizetype i)
{
    const char16_t high = text[i].unicode();
    return QChar::isHighSurrogate(high) && (high & 0x3F) == 0x3F && i + 1 < text.size()
           && QChar::isLowSurrogate(text[i + 1].unicode()) && (text[i + 1].unicode() & 0x3FE) == 0x3FE;
}

// The first position from `from` that input preprocessing changes, or the end.
qsizetype nextToChange(QStringView text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c < 0x7F)
            continue;
        if (c == u'\r' || isReplaced(c) || isNoncharacterPair(text, i))
            return i;
    }
    return text.size();
}

// Input preprocessing: CR LF and lone CR become LF; the characters above become U+FFFD. Done
// once over the whole page, as the parser does it before tokenizing, so that names, values and
// texts all see the same characters. None when the page needs no change.
std::optional<QString> normalized(QStringView text)
{
    qsizetype at = nextToChange(text, 0);
    if (at == text.size())
        return std::nullopt;
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (; at < text.size(); at = nextToChange(text, copied)) {
        out += text.sliced(copied, at - copied);
        if (text[at] == u'\r') {
            out += u'\n';
            copied = at + 1 < text.size() && text[at + 1] == u'\n' ? at + 2 : at + 1;
        } else {
            out += QChar(0xFFFD);
            copied = at + (isNoncharacterPair(text, at) ? 2 : 1);
        }
    }
    out += text.sliced(copied);
    return out;
}

class Scanner {
public:
    explicit Scanner(QStringView html) : m_s(html), m_n(html.size()) {}

    std::optional<HtmlPageTags> run()
    {
        while (m_ok && m_i < m_n) {
            const qsizetype lt = m_s.indexOf(u'<', m_i);
            if (lt < 0)
                break;
            m_i = lt + 1;
            if (m_i >= m_n)
                break;
            const char16_t c = m_s[m_i].unicode();
            if (c == u'!') {
                markupDeclaration();
            } else if (c == u'/') {
                ++m_i;
                if (m_i < m_n && isAsciiAlpha(m_s[m_i].unicode())) {
                    std::optional<Tag> tag = readTag();
                    if (!tag)
                        break; // a tag cut off by the end of the page is dropped
                    endTag(*tag);
                } else if (m_i < m_n && m_s[m_i] == u'>') {
                    ++m_i;
                } else if (m_i < m_n) {
                    skipTo(u'>');
                }
            } else if (c == u'?') {
                skipTo(u'>');
            } else if (isAsciiAlpha(c)) {
                std::optional<Tag> tag = readTag();
                if (!tag)
                    break;
                startTag(std::move(*tag));
            }
        }
        if (!m_ok)
            return std::nullopt;
        return std::move(m_tags);
    }

private:
    bool at(QStringView text) const
    {
        return m_s.sliced(m_i).startsWith(text, Qt::CaseSensitive);
    }

    void skipTo(char16_t c)
    {
        const qsizetype end = m_s.indexOf(c, m_i);
        m_i = end < 0 ? m_n : end + 1;
    }

    void markupDeclaration()
    {
        ++m_i; // past "!"
        if (at(u"--")) {
            m_i += 2;
            comment();
        } else if (at(u"[CDATA[") && !m_foreign.empty()) {
            const qsizetype end = m_s.indexOf(u"]]>", m_i);
            m_i = end < 0 ? m_n : end + 3;
        } else {
            skipTo(u'>'); // a doctype or a bogus comment
        }
    }

    // From just after "<!--": "<!-->" and "<!--->" are whole comments; "--!>" also ends one.
    void comment()
    {
        if (at(u">")) {
            ++m_i;
            return;
        }
        if (at(u"->")) {
            m_i += 2;
            return;
        }
        for (qsizetype from = m_i;;) {
            const qsizetype dashes = m_s.indexOf(u"--", from);
            if (dashes < 0) {
                m_i = m_n;
                return;
            }
            qsizetype after = dashes + 2;
            while (after < m_n && m_s[after] == u'-')
                ++after;
            if (after < m_n && m_s[after] == u'>') {
                m_i = after + 1;
                return;
            }
            if (after + 1 < m_n && m_s[after] == u'!' && m_s[after + 1] == u'>') {
                m_i = after + 2;
                return;
            }
            from = after;
        }
    }

    // From the first letter of a tag name; none when the page ends inside the tag.
    std::optional<Tag> readTag()
    {
        Tag tag;
        while (m_i < m_n) {
            const char16_t c = m_s[m_i].unicode();
            if (isTagSpace(c) || c == u'/' || c == u'>')
                break;
            tag.name += c == 0 ? QChar(0xFFFD) : QChar(lowered(c));
            ++m_i;
        }
        while (m_i < m_n) {
            const char16_t c = m_s[m_i].unicode();
            if (isTagSpace(c)) {
                ++m_i;
            } else if (c == u'/') {
                ++m_i;
                if (m_i < m_n && m_s[m_i] == u'>') {
                    tag.selfClosing = true;
                    ++m_i;
                    return tag;
                }
            } else if (c == u'>') {
                ++m_i;
                return tag;
            } else if (!readAttribute(tag)) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // One attribute from its first character; false when the page ends inside it.
    bool readAttribute(Tag& tag)
    {
        QString name;
        // A leading "=" belongs to the name; a leading NUL is dropped (the tree's parser does
        // so, where the standard would keep it as U+FFFD).
        if (const char16_t first = m_s[m_i++].unicode(); first != 0)
            name += QChar(lowered(first));
        while (m_i < m_n) {
            const char16_t c = m_s[m_i].unicode();
            if (isTagSpace(c) || c == u'/' || c == u'>' || c == u'=')
                break;
            name += c == 0 ? QChar(0xFFFD) : QChar(lowered(c));
            ++m_i;
        }
        qsizetype j = m_i;
        while (j < m_n && isTagSpace(m_s[j].unicode()))
            ++j;
        name.prepend(std::exchange(tag.carriedName, QString()));
        QString value;
        const bool hasValue = j < m_n && m_s[j] == u'=';
        if (hasValue) {
            ++j;
            while (j < m_n && isTagSpace(m_s[j].unicode()))
                ++j;
            if (j >= m_n)
                return false;
            const char16_t quote = m_s[j].unicode();
            qsizetype start = j;
            qsizetype end = j;
            if (quote == u'"' || quote == u'\'') {
                start = j + 1;
                end = m_s.indexOf(QChar(quote), start);
                if (end < 0)
                    return false;
                m_i = end + 1;
            } else {
                while (end < m_n && !isTagSpace(m_s[end].unicode()) && m_s[end] != u'>')
                    ++end;
                m_i = end;
            }
            value = attributeValue(m_s.sliced(start, end - start));
        }
        if (!tag.hasAttribute(name))
            tag.addAttribute(std::move(name), std::move(value));
        else if (!hasValue)
            tag.carriedName = std::move(name);
        return true;
    }

    QString attributeValue(QStringView raw)
    {
        return decoded(withoutNul(raw), Context::Attribute);
    }

    // Character references decoded; a name the table does not know means the tree may read the
    // text differently, so the scan gives up.
    QString decoded(const QString& text, Context context)
    {
        if (!text.contains(u'&'))
            return text;
        QString out;
        qsizetype copied = 0;
        for (qsizetype amp = text.indexOf(u'&'); amp >= 0; amp = text.indexOf(u'&', amp + 1)) {
            if (amp < copied)
                continue;
            const HtmlCharacterReferences::Reference ref =
                HtmlCharacterReferences::read(text, amp, context);
            if (ref.kind == HtmlCharacterReferences::Reference::Kind::UnknownName) {
                m_ok = false;
                return text;
            }
            if (ref.kind == HtmlCharacterReferences::Reference::Kind::Decoded) {
                out += QStringView(text).sliced(copied, amp - copied);
                out += ref.text;
                copied = amp + ref.length;
            }
        }
        out += QStringView(text).sliced(copied);
        return out;
    }

    // Whether "</name" followed by a space, "/" or ">" starts at `pos`.
    bool endTagAt(qsizetype pos, QStringView name) const
    {
        if (pos + 2 + name.size() >= m_n || m_s[pos] != u'<' || m_s[pos + 1] != u'/')
            return false;
        for (qsizetype k = 0; k < name.size(); ++k)
            if (lowered(m_s[pos + 2 + k].unicode()) != name[k])
                return false;
        const char16_t after = m_s[pos + 2 + name.size()].unicode();
        return isTagSpace(after) || after == u'/' || after == u'>';
    }

    // Raw text or RCDATA up to the element's end tag; the end tag itself is consumed too.
    qsizetype rawTextEnd(QStringView name)
    {
        qsizetype pos = m_i;
        while ((pos = m_s.indexOf(u"</", pos)) >= 0 && !endTagAt(pos, name))
            pos += 2;
        return pos < 0 ? m_n : pos;
    }

    // Script content with the escaped and double-escaped states of the standard: inside
    // "<!-- <script>" a "</script>" does not end the element.
    qsizetype scriptEnd()
    {
        enum class State { Data, Escaped, DoubleEscaped } state = State::Data;
        qsizetype pos = m_i;
        while (pos < m_n) {
            const char16_t c = m_s[pos].unicode();
            if (state == State::Data) {
                const qsizetype lt = m_s.indexOf(u'<', pos);
                if (lt < 0)
                    return m_n;
                if (endTagAt(lt, u"script"))
                    return lt;
                if (m_s.sliced(lt).startsWith(u"<!--")) {
                    state = State::Escaped;
                    pos = lt + 4;
                    // "<!-->" and "<!--->" close the escape at once.
                    if (pos < m_n && m_s[pos] == u'>') {
                        state = State::Data;
                        ++pos;
                    } else if (pos + 1 < m_n && m_s[pos] == u'-' && m_s[pos + 1] == u'>') {
                        state = State::Data;
                        pos += 2;
                    }
                    continue;
                }
                pos = lt + 1;
                continue;
            }
            if (c == u'-') {
                qsizetype after = pos;
                while (after < m_n && m_s[after] == u'-')
                    ++after;
                if (after - pos >= 2 && after < m_n && m_s[after] == u'>') {
                    state = State::Data;
                    pos = after + 1;
                } else {
                    pos = after;
                }
                continue;
            }
            if (c == u'<') {
                if (state == State::Escaped && endTagAt(pos, u"script"))
                    return pos;
                const bool closing = pos + 1 < m_n && m_s[pos + 1] == u'/';
                const qsizetype nameStart = pos + (closing ? 2 : 1);
                if (state == State::Escaped && closing) {
                    pos += 2;
                    continue;
                }
                qsizetype nameEnd = nameStart;
                while (nameEnd < m_n && isAsciiAlpha(m_s[nameEnd].unicode()))
                    ++nameEnd;
                const bool named = nameEnd > nameStart && nameEnd < m_n
                                   && (isTagSpace(m_s[nameEnd].unicode()) || m_s[nameEnd] == u'/'
                                       || m_s[nameEnd] == u'>');
                bool isScript = named && nameEnd - nameStart == 6;
                for (qsizetype k = 0; isScript && k < 6; ++k)
                    isScript = lowered(m_s[nameStart + k].unicode()) == u"script"[k];
                if (isScript && state == State::Escaped && !closing)
                    state = State::DoubleEscaped;
                else if (isScript && state == State::DoubleEscaped && closing)
                    state = State::Escaped;
                pos = nameEnd > nameStart ? nameEnd : pos + 1;
                continue;
            }
            ++pos;
        }
        return m_n;
    }

    // Skips an element's raw content and its end tag, which may carry attributes of its own.
    void skipEndTagAt(qsizetype end)
    {
        m_i = end;
        if (m_i >= m_n)
            return;
        m_i += 2;
        if (!readTag())
            m_i = m_n;
    }

    void startTag(Tag tag)
    {
        const QString& name = tag.name;
        if (!m_foreign.empty()) {
            foreignStartTag(tag);
            return;
        }
        if (m_inSelect) {
            // In a select only these keep their meaning; anything else may be dropped by the tree.
            if (isOneOf(name, {u"option", u"optgroup", u"hr"}))
                return;
            if (name == u"select") {
                m_inSelect = false;
                return;
            }
            if (name != u"script") {
                m_ok = false;
                return;
            }
        }
        if (name == u"script") {
            const qsizetype end = scriptEnd();
            if (m_template == 0 && tag.attributes.value(u"type").value_or(QString()).contains(u"ld+json"))
                m_tags.jsonLdScripts.append(withoutNul(m_s.sliced(m_i, end - m_i)));
            skipEndTagAt(end);
        } else if (isOneOf(name, {u"style", u"xmp", u"iframe", u"noembed", u"noframes"})) {
            skipEndTagAt(rawTextEnd(name));
        } else if (name == u"title" || name == u"textarea") {
            if (m_table > 0 && name == u"title") {
                m_ok = false;
                return;
            }
            const qsizetype end = rawTextEnd(name);
            if (name == u"title" && m_template == 0 && !m_tags.title)
                m_tags.title = decoded(withoutNul(m_s.sliced(m_i, end - m_i)), Context::Text);
            skipEndTagAt(end);
        } else if (name == u"meta" || name == u"link") {
            if (m_table > 0) {
                m_ok = false; // foster parenting may move it before earlier ones
                return;
            }
            if (m_template == 0)
                (name == u"meta" ? m_tags.metas : m_tags.links).append(std::move(tag.attributes));
        } else if (name == u"template") {
            ++m_template;
        } else if (name == u"table") {
            ++m_table;
        } else if (name == u"select") {
            m_inSelect = true;
        } else if (name == u"svg") {
            if (!tag.selfClosing)
                m_foreign.push_back(name);
        } else if (isOneOf(name, {u"math", u"frameset", u"plaintext"})) {
            m_ok = false;
        }
    }

    void foreignStartTag(const Tag& tag)
    {
        const QString& top = m_foreign.back();
        // Children of these are HTML again, with rules this scanner does not follow.
        // An SVG link element is still a "link" to the tree's queries, with attributes adjusted
        // by SVG's rules.
        if (isOneOf(top, {u"foreignobject", u"desc", u"title"}) || breaksOutOfForeignContent(tag.name)
            || tag.name == u"script" || tag.name == u"link") {
            m_ok = false;
            return;
        }
        if (!tag.selfClosing)
            m_foreign.push_back(tag.name);
    }

    void endTag(const Tag& tag)
    {
        const QString& name = tag.name;
        if (!m_foreign.empty()) {
            for (auto it = m_foreign.rbegin(); it != m_foreign.rend(); ++it) {
                if (*it == name) {
                    m_foreign.erase(std::next(it).base(), m_foreign.end());
                    return;
                }
            }
            m_ok = false; // an HTML end tag inside SVG closes elements the scan does not track
            return;
        }
        if (name == u"template" && m_template > 0)
            --m_template;
        else if (name == u"table" && m_table > 0)
            --m_table;
        else if (name == u"select")
            m_inSelect = false;
    }

    QStringView m_s;
    qsizetype m_n = 0;
    qsizetype m_i = 0;
    bool m_ok = true;
    int m_template = 0;
    int m_table = 0;
    bool m_inSelect = false;
    std::vector<QString> m_foreign; // open SVG elements, outermost first
    HtmlPageTags m_tags;
};

} // namespace

std::optional<HtmlPageTags> HtmlTagScanner::scan(QStringView html)
{
    if (const std::optional<QString> page = normalized(html))
        return Scanner(*page).run();
    return Scanner(html).run();
}

} // namespace quillmere
