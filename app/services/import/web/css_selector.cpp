/*
 * Compiles a small part of the CSS selector grammar and runs it over a Gumbo parse tree. Reader
 * turns the text into a list of alternatives, each a chain of compounds in written order, and a
 * syntax error discards the whole list. select then walks the nodes below a scope in document
 * order and tests each one against the last compound of every alternative whose earlier compounds
 * already matched on the path above. The pointers it returns belong to the caller's tree and are
 * valid only as long as that tree.
 */
#include "services/import/web/css_selector.h"

#include <QDebug>

#include <gumbo.h>

#include <algorithm>
#include <cstring>

namespace quillmere {

namespace {

// Both halves of a surrogate pair pass the 0x80 test, so a character beyond the basic plane stays
// whole until readIdent converts it to UTF-8.
bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'-' || c.unicode() >= 0x80;
}

bool isIdentChar(QChar c)
{
    return isIdentStart(c) || (c >= u'0' && c <= u'9');
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isHtmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// A hand-written reader of the grammar in the header; positions in errors are UTF-16 offsets.
class Reader {
public:
    explicit Reader(QStringView text) : m_text(text) {}

    std::vector<CssSelector::Complex> readList()
    {
        std::vector<CssSelector::Complex> list;
        skipSpaces();
        if (atEnd()) {
            fail(u"empty selector");
            return {};
        }
        // Each turn reads one alternative and then needs the end or a comma. A comma must be
        // followed by another alternative, so "a," fails here and "a,,b" fails in readCompound.
        while (m_error.isEmpty()) {
            list.push_back(readComplex());
            if (!m_error.isEmpty() || atEnd())
                break;
            if (peek() != u',') {
                failAt(u"unexpected character");
                break;
            }
            ++m_pos;
            skipSpaces();
            if (atEnd())
                fail(u"selector list ends with a comma");
        }
        return m_error.isEmpty() ? list : std::vector<CssSelector::Complex>{};
    }

    QString error() const { return m_error; }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // At the end this gives a null character, which equals no delimiter and starts no identifier,
    // so callers may compare without checking atEnd first.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }

    void skipSpaces()
    {
        while (!atEnd() && isSpace(peek()))
            ++m_pos;
    }

    void fail(QStringView why)
    {
        // Only the first error is kept; a later one would merely be a consequence of it.
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 in selector \"%2\"").arg(why, m_text);
    }

    void failAt(QStringView why)
    {
        if (!m_error.isEmpty())
            return;
        const QString what = atEnd() ? QStringLiteral("end") : QStringLiteral("'%1'").arg(peek());
        m_error = QStringLiteral("%1 %2 at position %3 in selector \"%4\"")
                      .arg(why, what, QString::number(m_pos), m_text);
    }

    // Reads compounds until a comma or the end. The combinator is read before the compound it
    // applies to, so `child` carries it into the next turn: "a > b c" gives the flags false, true,
    // false.
    CssSelector::Complex readComplex()
    {
        CssSelector::Complex chain;
        bool child = false;
        for (;;) {
            chain.push_back(readCompound());
            if (!m_error.isEmpty())
                return {};
            chain.back().childOfPrevious = child;
            // select gives every prefix length of a chain one bit of a uint64_t, so the length has
            // to be bounded here.
            if (chain.size() > CssSelector::kMaxCompounds) {
                fail(u"too many compounds");
                return {};
            }
            // Remembered to tell whether whitespace followed the compound, since whitespace is
            // itself the descendant combinator: "div *" is two compounds, while "div*" stops
            // without progress and is rejected below.
            const qsizetype before = m_pos;
            skipSpaces();
            if (atEnd() || peek() == u',')
                return chain;
            const QChar c = peek();
            child = c == u'>';
            if (child) {
                ++m_pos;
                skipSpaces();
                if (atEnd() || peek() == u',') {
                    failAt(u"expected a selector after '>', found");
                    return {};
                }
                continue;
            }
            if (c == u'+' || c == u'~') {
                failAt(u"unsupported combinator");
                return {};
            }
            if (m_pos == before) {
                failAt(u"unexpected character");
                return {};
            }
        }
    }

    // Returns an empty array without moving when no identifier starts here, which callers turn
    // into their own error. The result is UTF-8 because it is compared with Gumbo's byte strings.
    QByteArray readIdent()
    {
        const qsizetype start = m_pos;
        if (atEnd() || !isIdentStart(peek()))
            return {};
        while (!atEnd() && isIdentChar(peek()))
            ++m_pos;
        return m_text.sliced(start, m_pos - start).toUtf8();
    }

    CssSelector::Compound readCompound()
    {
        CssSelector::Compound compound;
        // Records that something was read, so that an empty compound, as in "> a", is an error
        // rather than one that matches every element.
        bool any = false;
        if (peek() == u'*') {
            ++m_pos;
            any = true;
        } else if (isIdentStart(peek())) {
            compound.type = readIdent().toLower();
            const GumboTag tag = gumbo_tag_enum(compound.type.constData());
            // A name Gumbo has no enum value for, such as a custom element's, gets -1, which makes
            // typeMatches compare the spelling. For "*" the type stays empty and matches
            // everything.
            compound.tag = tag == GUMBO_TAG_UNKNOWN ? -1 : int(tag);
            any = true;
        }
        // readAttribute reports failure only through m_error, so the loop has to test it as well.
        while (!atEnd() && m_error.isEmpty()) {
            const QChar c = peek();
            if (c == u'.' || c == u'#') {
                ++m_pos;
                const QByteArray name = readIdent();
                if (name.isEmpty()) {
                    failAt(c == u'.' ? u"expected a class name, found" : u"expected an id, found");
                    return {};
                }
                (c == u'.' ? compound.classes : compound.ids).push_back(name);
            } else if (c == u'[') {
                ++m_pos;
                readAttribute(compound);
            } else if (c == u':') {
                failAt(u"pseudo-classes are not supported:");
                return {};
            } else if (c == u'\\') {
                failAt(u"escapes are not supported:");
                return {};
            } else {
                break;
            }
            any = true;
        }
        if (!any)
            failAt(u"expected a selector, found");
        return compound;
    }

    // Expects the position just after "[" and leaves it just after "]". The test is added to the
    // compound only once the closing bracket has been seen.
    void readAttribute(CssSelector::Compound& compound)
    {
        CssSelector::AttributeTest test;
        skipSpaces();
        test.name = readIdent().toLower();
        if (test.name.isEmpty())
            return failAt(u"expected an attribute name, found");
        skipSpaces();
        if (peek() == u'*' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'=') {
            test.op = CssSelector::AttributeTest::Op::Contains;
            m_pos += 2;
        } else if (peek() == u'=') {
            test.op = CssSelector::AttributeTest::Op::Equals;
            // Neither "=" nor "*=" consumed means a bare "[name]", which passes the checks below
            // only if "]" comes next and keeps the operator at Exists.
            ++m_pos;
        } else if (atEnd()) {
            // Tested before the operator check, because the null character peek gives at the end
            // would otherwise be reported as an unsupported operator.
            return failAt(u"expected ']', found");
        } else if (peek() != u']') {
            return failAt(u"unsupported attribute operator");
        }
        if (test.op != CssSelector::AttributeTest::Op::Exists) {
            skipSpaces();
            const QChar quote = peek();
            // A quoted value may hold anything but a backslash or its own quote, even nothing. An
            // unquoted one must be an identifier, so [width="10"] is accepted and [width=10] is
            // not.
            if (quote == u'"' || quote == u'\'') {
                const qsizetype start = ++m_pos;
                while (!atEnd() && peek() != quote) {
                    if (peek() == u'\\')
                        return failAt(u"escapes are not supported:");
                    ++m_pos;
                }
                if (atEnd())
                    return failAt(u"unterminated attribute value at");
                test.value = m_text.sliced(start, m_pos - start).toUtf8();
                ++m_pos;
            } else {
                test.value = readIdent();
                if (test.value.isEmpty())
                    return failAt(u"expected an attribute value, found");
            }
            skipSpaces();
        }
        if (peek() != u']')
            return failAt(u"expected ']', found");
        ++m_pos;
        compound.attributes.push_back(std::move(test));
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    QString m_error;
};

// Gumbo stores a template's data in the same `v.element` member as an ordinary element's, so both
// kinds can be read alike.
bool isElement(const GumboNode* node)
{
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

// Null for text, comments and other nodes that cannot have children; select uses that to turn down
// such a scope.
const GumboVector* childrenOf(const GumboNode* node)
{
    if (node->type == GUMBO_NODE_DOCUMENT)
        return &node->v.document.children;
    if (isElement(node))
        return &node->v.element.children;
    return nullptr;
}

// Compares whole space-separated tokens byte for byte, so "btn" is not found in "btn-primary" and
// case matters. Trailing spaces yield one empty token, which cannot match because the reader
// rejects empty class names.
bool hasClass(const char* classes, const QByteArray& wanted)
{
    const char* p = classes;
    while (*p) {
        while (*p && isHtmlSpace(*p))
            ++p;
        const char* start = p;
        while (*p && !isHtmlSpace(*p))
            ++p;
        if (std::size_t(p - start) == std::size_t(wanted.size())
            && std::memcmp(start, wanted.constData(), wanted.size()) == 0)
            return true;
    }
    return false;
}

bool typeMatches(const CssSelector::Compound& compound, const GumboElement& element)
{
    if (compound.type.isEmpty())
        return true;
    if (compound.tag >= 0)
        return int(element.tag) == compound.tag;
    // The selector names a tag unknown to Gumbo, so an element with a known tag cannot be it.
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return false;
    GumboStringPiece name = element.original_tag;
    // Shrinks the piece from the whole source tag to its name, "<my-card id=x>" to "my-card",
    // which is then compared without regard to case.
    gumbo_tag_from_original_text(&name);
    return name.length == std::size_t(compound.type.size())
           && qstrnicmp(name.data, compound.type.constData(), name.length) == 0;
}

// `node` must satisfy isElement, since its element data is read unchecked. Every part of the
// compound has to hold, so the first one that fails decides.
bool compoundMatches(const CssSelector::Compound& compound, const GumboNode* node)
{
    const GumboElement& element = node->v.element;
    if (!typeMatches(compound, element))
        return false;
    if (!compound.classes.empty()) {
        const GumboAttribute* cls = gumbo_get_attribute(&element.attributes, "class");
        if (!cls)
            return false;
        for (const QByteArray& wanted : compound.classes)
            if (!hasClass(cls->value, wanted))
                return false;
    }
    if (!compound.ids.empty()) {
        const GumboAttribute* id = gumbo_get_attribute(&element.attributes, "id");
        if (!id)
            return false;
        for (const QByteArray& wanted : compound.ids)
            if (wanted != id->value)
                return false;
    }
    for (const CssSelector::AttributeTest& test : compound.attributes) {
        const GumboAttribute* attr = gumbo_get_attribute(&element.attributes, test.name.constData());
        if (!attr)
            return false;
        switch (test.op) {
        case CssSelector::AttributeTest::Op::Exists:
            break;
        case CssSelector::AttributeTest::Op::Equals:
            if (test.value != attr->value)
                return false;
            break;
        case CssSelector::AttributeTest::Op::Contains:
            // strstr finds an empty string in any text, so an empty value is refused first and
            // matches nothing.
            if (test.value.isEmpty() || !std::strstr(attr->value, test.value.constData()))
                return false;
            break;
        }
    }
    return true;
}

} // namespace

// The result holds either a selector or an error message, never both.
CssSelectorParseResult CssSelector::parse(QStringView text)
{
    Reader reader(text);
    std::vector<Complex> list = reader.readList();
    if (!reader.error().isEmpty())
        return {std::nullopt, reader.error()};
    CssSelector selector;
    selector.m_text = text.toString();
    selector.m_alternatives = std::move(list);
    return {std::move(selector), {}};
}

CssSelector CssSelector::literal(QStringView text)
{
    CssSelectorParseResult parsed = parse(text);
    if (parsed.selector)
        return std::move(*parsed.selector);
    qCritical().noquote() << "[Html]" << parsed.error;
    Q_ASSERT_X(false, "CssSelector::literal", qPrintable(parsed.error));
    // Where the assertion is compiled out, the caller gets a selector without alternatives, for
    // which select returns an empty list.
    CssSelector none;
    none.m_text = text.toString();
    return none;
}

// Walks the tree once, iteratively (deep pages must not exhaust the stack). For each
// alternative it carries the set of its prefixes the path from the root has matched, one bit
// per prefix length: bit p says compounds 0..p-1 matched, the last one at the parent or, when
// the next combinator is a descendant one, anywhere above. Following every prefix at once (not
// only the longest) is what ">" needs; the walk stays linear in the tree.
std::vector<const GumboNode*> CssSelector::select(const GumboNode* scope, std::size_t limit) const
{
    std::vector<const GumboNode*> found;
    const std::size_t count = m_alternatives.size();
    if (!scope || limit == 0 || count == 0 || !childrenOf(scope))
        return found;

    // Prefixes that may still be followed once one more element lies between: those whose next
    // compound is joined by a descendant combinator (and the empty prefix).
    std::vector<uint64_t> farOk(count, 1);
    // For "a > b c" this leaves bits 0 and 2: a matched "a" counts only for its direct children,
    // while a matched "a > b" counts at any depth below.
    for (std::size_t a = 0; a < count; ++a) {
        const Complex& chain = m_alternatives[a];
        for (std::size_t p = 1; p < chain.size(); ++p) {
            if (!chain[p].childOfPrevious)
                farOk[a] |= uint64_t(1) << p;
        }
    }
    // Bit 0, the empty prefix, is set from the start and never lost, so a chain can begin at any
    // element.
    std::vector<uint64_t> progress(count, 1);
    // from: the prefixes valid for `node` itself; to: those valid for its children.
    const auto advance = [this, count, &farOk](const uint64_t* from, uint64_t* to, const GumboNode* node) {
        for (std::size_t a = 0; a < count; ++a) {
            const Complex& chain = m_alternatives[a];
            // Copied before `to` is written, because the walk down from the root passes the same
            // array as both.
            const uint64_t states = from[a];
            uint64_t next = states & farOk[a];
            // Stops before the last compound, whose match is a result and not a prefix. For "div p
            // > a", a div turns 1 into 3 and a p inside it gives 7; bit 2 then lets a child "a"
            // match. A span between them masks 7 with 3, which drops bit 2, so an "a" inside the
            // span does not match.
            for (std::size_t p = 0; p + 1 < chain.size(); ++p) {
                if ((states >> p) & 1 && compoundMatches(chain[p], node))
                    next |= uint64_t(1) << (p + 1);
            }
            to[a] = next;
        }
    };

    // The scope's own ancestors count for the combinators; a selector without one needs no
    // walk up, which matters for queries run under thousands of elements of a deep page.
    const bool combines = std::any_of(m_alternatives.begin(), m_alternatives.end(),
                                      [](const Complex& chain) { return chain.size() > 1; });
    std::vector<const GumboNode*> path;
    for (const GumboNode* n = scope; combines && n; n = n->parent)
        if (isElement(n))
            path.push_back(n);
    // Prefixes grow from the root down, but the path was gathered upward. It includes the scope
    // itself, so afterwards `progress` holds what the scope's children inherit.
    std::reverse(path.begin(), path.end());
    for (const GumboNode* n : path)
        advance(progress.data(), progress.data(), n);

    struct Frame {
        const GumboVector* children;
        unsigned next;
    };
    std::vector<Frame> stack{{childrenOf(scope), 0}};
    // progress[depth * count + a] belongs to stack[depth]: what its children inherit.
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.children->length) {
            // The frame and its layer of `progress` go together; otherwise the indexing by depth
            // would no longer fit.
            stack.pop_back();
            progress.resize(progress.size() - count);
            continue;
        }
        // The index moves on before any push, because pushing may reallocate the stack and leave
        // `frame` dangling.
        const auto* node = static_cast<const GumboNode*>(frame.children->data[frame.next++]);
        if (!isElement(node))
            continue;
        const std::size_t base = (stack.size() - 1) * count;
        for (std::size_t a = 0; a < count; ++a) {
            const Complex& chain = m_alternatives[a];
            // This bit says all compounds before the last have matched. For a single compound it
            // is bit 0, so only the compound itself decides.
            if ((progress[base + a] >> (chain.size() - 1)) & 1 && compoundMatches(chain.back(), node)) {
                found.push_back(node);
                if (found.size() >= limit)
                    return found;
                // One matching alternative is enough; going on would list the element twice for a
                // selector such as "p, .x".
                break;
            }
        }
        // A template's content is a separate document fragment in the DOM: queries skip it.
        if (node->v.element.children.length == 0 || node->type == GUMBO_NODE_TEMPLATE)
            continue;
        // Grown before the pointers are taken, since resizing may move the array; `base` is an
        // index and stays valid.
        progress.resize(progress.size() + count);
        advance(progress.data() + base, progress.data() + base + count, node);
        stack.push_back({&node->v.element.children, 0});
    }
    return found;
}

} // namespace quillmere
