/*
 * Turns UTF-16 JSON text into a Json value in one forward pass, or gives no value when the text
 * falls outside the plain case. All parsing methods share one cursor: on success each leaves it
 * just past what it read, so the next one carries on from there. A false from a method is passed
 * straight up to read, which drops the half-built value. Strings become UTF-8 as they are read;
 * numbers are first checked against the grammar and then converted.
 */
#include "utils/json_utf16_reader.h"

#include "utils/json_object_members.h"
#include "utils/utf16_scan.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace quillmere {

namespace {

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Gives 0 to 15, or -1 for anything that is no hex digit, which hex4 tests for: u'c' gives 2 + 10
// = 12.
int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The range picks the shortest form: the lead byte holds the top bits, each later byte six more.
// U+20AC takes three bytes: 0xE0 | 0x2 = 0xE2, 0x80 | 0x02 = 0x82, 0x80 | 0x2C = 0xAC. Surrogates
// are not checked here, so callers must join or refuse them first.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Recursive descent, bounded by kMaxJsonDepth like the full parser's pre-scan. Every check
// that fails returns false and the caller gives up: the full parser owns every error.
class Reader {
public:
    // Keeps pointers into the text, not a copy, so the text must outlive the reader.
    explicit Reader(QStringView text) : m_p(text.utf16()), m_end(text.utf16() + text.size()) {}

    bool document(Json& out)
    {
        skipSpace();
        if (!value(out, 0))
            return false;
        skipSpace();
        // One value must fill the whole text: "1 2" stops at the 2 and fails.
        return m_p == m_end;
    }

private:
    void skipSpace()
    {
        while (m_p < m_end && (*m_p == u' ' || *m_p == u'\n' || *m_p == u'\r' || *m_p == u'\t'))
            ++m_p;
    }

    // Expects leading space already skipped. `depth` counts the containers around this value, so
    // only the object and array branches raise it. After a false, `out` may be partly filled.
    bool value(Json& out, int depth)
    {
        if (m_p == m_end)
            return false;
        switch (*m_p) {
        case u'{':
            return object(out, depth + 1);
        case u'[':
            return array(out, depth + 1);
        case u'"': {
            std::string text;
            if (!string(text))
                return false;
            out = Json(std::move(text));
            return true;
        }
        case u't':
            return literal(u"true", Json(true), out);
        case u'f':
            return literal(u"false", Json(false), out);
        case u'n':
            return literal(u"null", Json(), out);
        // Every other character lands here, including a stray bracket or comma; number refuses
        // what cannot start a number.
        default:
            return number(out);
        }
    }

    bool literal(std::u16string_view word, Json given, Json& out)
    {
        // The length is compared first so that the view stays inside the text. What follows the
        // word is left to the caller: "truex" reads as true, then fails on the x.
        if (m_end - m_p < qsizetype(word.size()) || std::u16string_view(m_p, word.size()) != word)
            return false;
        m_p += word.size();
        out = std::move(given);
        return true;
    }

    bool object(Json& out, int depth)
    {
        // The depth already includes this object, so exactly kMaxJsonDepth nested containers still
        // pass.
        if (depth > kMaxJsonDepth)
            return false;
        ++m_p;
        // Members gather here and the object is made at its final size: growing the ordered
        // map member by member copies every member (its key is const) at each growth.
        std::vector<JsonMember> members;
        members.reserve(8);
        skipSpace();
        // The empty object is settled before the loop, because the loop demands a key on every
        // turn; that is also why a comma before the closing brace fails.
        if (m_p < m_end && *m_p == u'}') {
            ++m_p;
            out = Json::object();
            return true;
        }
        while (true) {
            skipSpace();
            if (m_p == m_end || *m_p != u'"')
                return false;
            std::string key;
            if (!string(key))
                return false;
            skipSpace();
            if (m_p == m_end || *m_p != u':')
                return false;
            ++m_p;
            skipSpace();
            Json member;
            if (!value(member, depth))
                return false;
            members.emplace_back(std::move(key), std::move(member));
            skipSpace();
            if (m_p == m_end)
                return false;
            if (*m_p == u'}')
                break;
            if (*m_p != u',')
                return false;
            ++m_p;
        }
        ++m_p;
        out = jsonObjectOf(members);
        return true;
    }

    bool array(Json& out, int depth)
    {
        if (depth > kMaxJsonDepth)
            return false;
        ++m_p;
        out = Json::array();
        // Elements are parsed in place inside `out`, which must not be assigned again while this
        // reference is in use.
        auto& elements = out.get_ref<Json::array_t&>();
        skipSpace();
        if (m_p < m_end && *m_p == u']') {
            ++m_p;
            return true;
        }
        while (true) {
            skipSpace();
            // The slot is added before its value is read. Nested arrays grow their own storage, so
            // the reference to this slot holds during the call. After a trailing comma, as in
            // "[1,]", value meets the bracket and fails.
            elements.emplace_back();
            if (!value(elements.back(), depth))
                return false;
            skipSpace();
            if (m_p == m_end)
                return false;
            if (*m_p == u']')
                break;
            if (*m_p != u',')
                return false;
            ++m_p;
        }
        ++m_p;
        return true;
    }

    // Reads exactly four hex digits and moves the cursor only on success: "00e9" gives 14 * 16 + 9
    // = 233.
    bool hex4(char32_t& out)
    {
        if (m_end - m_p < 4)
            return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(m_p[i]);
            if (digit < 0)
                return false;
            out = out * 16 + char32_t(digit);
        }
        m_p += 4;
        return true;
    }

    // Entered with the cursor just past the backslash.
    bool escape(std::string& out)
    {
        if (m_p == m_end)
            return false;
        const char16_t c = *m_p++;
        switch (c) {
        case u'"':
        case u'\\':
        case u'/':
            out.push_back(char(c));
            return true;
        case u'b':
            out.push_back('\b');
            return true;
        case u'f':
            out.push_back('\f');
            return true;
        case u'n':
            out.push_back('\n');
            return true;
        case u'r':
            out.push_back('\r');
            return true;
        case u't':
            out.push_back('\t');
            return true;
        case u'u':
            break;
        default:
            return false;
        }
        char32_t unit = 0;
        if (!hex4(unit))
            return false;
        // A low half is legal only as the second escape of a pair, which is consumed below, so one
        // met here stands alone.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            char32_t low = 0;
            // The other half must follow at once and also be written as an escape; a raw low
            // surrogate does not complete the pair.
            if (m_end - m_p < 2 || m_p[0] != u'\\' || m_p[1] != u'u')
                return false;
            m_p += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            // Each half gives ten bits above 0x10000: for D83D and DE00, 0x10000 + 0xF400 + 0x200
            // = 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, unit);
        return true;
    }

    // Both callers have seen the opening quote, so it is skipped unread. Text is appended, so
    // `out` should come in empty.
    bool string(std::string& out)
    {
        ++m_p;
        while (true) {
            // Runs of plain ASCII are copied in one go.
            const char16_t* run = m_p;
            m_p = run + indexOfJsonSpecial(run, 0, m_end - run);
            if (m_p > run) {
                const size_t old = out.size();
                // Sized once for the whole run, then filled; the narrowing to char below relies on
                // the run being ASCII.
                out.resize(old + size_t(m_p - run));
                char* to = out.data() + old;
                for (const char16_t* from = run; from < m_p; ++from)
                    *to++ = char(*from);
            }
            if (m_p == m_end)
                return false;
            const char16_t c = *m_p;
            if (c == u'"') {
                ++m_p;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == u'\\') {
                ++m_p;
                if (!escape(out))
                    return false;
                continue;
            }
            // A raw pair becomes one four-byte character; encoding its halves separately would
            // give invalid UTF-8.
            if (QChar::isHighSurrogate(c)) {
                if (m_end - m_p < 2 || !QChar::isLowSurrogate(m_p[1]))
                    return false;
                appendUtf8(out, QChar::surrogateToUcs4(c, m_p[1]));
                m_p += 2;
                continue;
            }
            if (QChar::isLowSurrogate(c))
                return false;
            appendUtf8(out, c);
            ++m_p;
        }
    }

    // value has ruled out the end of the text, so the first character can be read at once. The
    // grammar is checked by moving the cursor; conversion follows from `start`.
    bool number(Json& out)
    {
        const char16_t* start = m_p;
        const bool negative = *m_p == u'-';
        if (negative)
            ++m_p;
        if (m_p == m_end)
            return false;
        // A leading zero ends the integer part: "01" leaves the 1 behind, and the caller fails on
        // it.
        if (*m_p == u'0') {
            ++m_p;
        } else if (*m_p >= u'1' && *m_p <= u'9') {
            while (m_p < m_end && isDigit(*m_p))
                ++m_p;
        } else {
            return false;
        }
        // Decided by the spelling, not the value: "1e2" has an exponent and so becomes a real.
        bool whole = true;
        if (m_p < m_end && *m_p == u'.') {
            whole = false;
            ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                return false;
            while (m_p < m_end && isDigit(*m_p))
                ++m_p;
        }
        if (m_p < m_end && (*m_p == u'e' || *m_p == u'E')) {
            whole = false;
            ++m_p;
            if (m_p < m_end && (*m_p == u'+' || *m_p == u'-'))
                ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                return false;
            while (m_p < m_end && isDigit(*m_p))
                ++m_p;
        }
        const qsizetype length = m_p - start;
        if (whole) {
            // 18 digits always fit; longer ones are the full parser's (unsigned, or a real).
            if (length - qsizetype(negative) > 18)
                return false;
            // Below 10^18, so neither the sum nor the negation can overflow: "-12" goes 1, 12,
            // then -12.
            quint64 magnitude = 0;
            for (const char16_t* d = start + (negative ? 1 : 0); d < m_p; ++d)
                magnitude = magnitude * 10 + quint64(*d - u'0');
            // Like the full parser: positive whole numbers are unsigned, negative ones signed.
            out = negative ? Json(-qint64(magnitude)) : Json(magnitude);
            return true;
        }
        // from_chars reads char, so the number is narrowed into this buffer; the grammar above let
        // only ASCII through. A spelling of 64 characters or more is given up.
        char digits[64];
        if (length >= qsizetype(sizeof digits))
            return false;
        for (qsizetype i = 0; i < length; ++i)
            digits[i] = char(start[i]);
        double real = 0;
        // Ignores the C locale, so the point is the decimal mark everywhere. A value out of range,
        // such as 1e999, comes back as an error.
        const auto [end, error] = std::from_chars(digits, digits + length, real);
        if (error != std::errc() || end != digits + length || !std::isfinite(real))
            return false;
        out = Json(real);
        return true;
    }

    // Never passes m_end. Methods compare the two before reading, unless the caller has already
    // looked at the character.
    const char16_t* m_p;
    const char16_t* m_end;
};

} // namespace

std::optional<Json> JsonUtf16Reader::read(QStringView text)
{
    Json value;
    Reader reader(text);
    if (!reader.document(value))
        return std::nullopt;
    return value;
}

} // namespace quillmere
