#include "utils/json_text_writer.h"

#include <QChar>

#include <charconv>

namespace quillmere {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Writes `c` at `p` and returns the end; at most four bytes.
char* putUtf8(char* p, char32_t c)
{
    if (c < 0x80) {
        *p++ = char(c);
    } else if (c < 0x800) {
        *p++ = char(0xC0 | (c >> 6));
        *p++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = char(0xE0 | (c >> 12));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    } else {
        *p++ = char(0xF0 | (c >> 18));
        *p++ = char(0x80 | ((c >> 12) & 0x3F));
        *p++ = char(0x80 | ((c >> 6) & 0x3F));
        *p++ = char(0x80 | (c & 0x3F));
    }
    return p;
}

// The escape of an ASCII character JSON does not allow bare; at most six bytes.
char* putEscaped(char* p, char16_t c)
{
    char letter = 0;
    switch (c) {
    case u'"': letter = '"'; break;
    case u'\\': letter = '\\'; break;
    case u'\b': letter = 'b'; break;
    case u'\f': letter = 'f'; break;
    case u'\n': letter = 'n'; break;
    case u'\r': letter = 'r'; break;
    case u'\t': letter = 't'; break;
    default: break;
    }
    *p++ = '\\';
    if (letter) {
        *p++ = letter;
        return p;
    }
    *p++ = 'u';
    *p++ = '0';
    *p++ = '0';
    *p++ = kHex[(c >> 4) & 0xF];
    *p++ = kHex[c & 0xF];
    return p;
}

} // namespace

JsonTextWriter::JsonTextWriter(qsizetype reserve, JsonStyle style) : m_indented(style == JsonStyle::Indented)
{
    m_out.reserve(size_t(reserve));
}

QByteArray JsonTextWriter::take()
{
    QByteArray out = text();
    m_out.clear();
    m_hasValue.clear();
    m_afterKey = false;
    return out;
}

void JsonTextWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasValue.empty()) {
        if (m_hasValue.back())
            m_out.push_back(',');
        m_hasValue.back() = true;
        newLine();
    }
}

void JsonTextWriter::newLine()
{
    if (!m_indented)
        return;
    m_out.push_back('\n');
    m_out.append(2 * m_hasValue.size(), ' ');
}

void JsonTextWriter::beginObject()
{
    beforeValue();
    m_out.push_back('{');
    m_hasValue.push_back(false);
}

void JsonTextWriter::endObject()
{
    const bool filled = m_hasValue.back();
    m_hasValue.pop_back();
    // An empty container stays on its opening line.
    if (filled)
        newLine();
    m_out.push_back('}');
}

void JsonTextWriter::beginArray()
{
    beforeValue();
    m_out.push_back('[');
    m_hasValue.push_back(false);
}

void JsonTextWriter::endArray()
{
    const bool filled = m_hasValue.back();
    m_hasValue.pop_back();
    // An empty container stays on its opening line.
    if (filled)
        newLine();
    m_out.push_back(']');
}

void JsonTextWriter::key(const char* name)
{
    if (m_hasValue.back())
        m_out.push_back(',');
    m_hasValue.back() = true;
    newLine();
    m_out.push_back('"');
    m_out.append(name);
    m_out.append(m_indented ? "\": " : "\":");
    m_afterKey = true;
}

void JsonTextWriter::string(QStringView text)
{
    beforeValue();
    const char16_t* chars = text.utf16();
    const qsizetype n = text.size();
    m_out.push_back('"');
    const auto plain = [](char16_t c) { return c < 0x80 && c >= 0x20 && c != u'"' && c != u'\\'; };
    char buffer[8];
    for (qsizetype i = 0; i < n;) {
        // Runs of plain ASCII are copied in one step; most text is nothing else.
        qsizetype end = i;
        while (end < n && plain(chars[end]))
            ++end;
        if (end > i) {
            const size_t at = m_out.size();
            m_out.resize(at + size_t(end - i));
            char* p = m_out.data() + at;
            for (qsizetype k = i; k < end; ++k)
                *p++ = char(chars[k]);
            i = end;
            continue;
        }
        const char16_t c = chars[i++];
        char* written = buffer;
        if (c < 0x80)
            written = putEscaped(buffer, c);
        else if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(chars[i]))
            written = putUtf8(buffer, QChar::surrogateToUcs4(c, chars[i++]));
        else if (QChar::isSurrogate(c))
            written = putUtf8(buffer, QChar::ReplacementCharacter);
        else
            written = putUtf8(buffer, c);
        m_out.append(buffer, size_t(written - buffer));
    }
    m_out.push_back('"');
}

void JsonTextWriter::integer(qint64 value)
{
    beforeValue();
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, size_t(end - buffer));
}

void JsonTextWriter::real(double value)
{
    // Rare on the hot paths: one shared number form with writeJson matters more than speed.
    raw(writeJson(Json(value)));
}

void JsonTextWriter::boolean(bool value)
{
    beforeValue();
    m_out.append(value ? "true" : "false");
}

void JsonTextWriter::null()
{
    beforeValue();
    m_out.append("null", 4);
}

void JsonTextWriter::raw(QByteArrayView json)
{
    beforeValue();
    m_out.append(json.data(), size_t(json.size()));
}

void JsonTextWriter::value(const Json& json)
{
    beforeValue();
    if (!m_indented) {
        const QByteArray text = writeJson(json);
        m_out.append(text.constData(), size_t(text.size()));
        return;
    }
    // The value's own lines move in by the open containers' depth; its strings hold no raw
    // line breaks, so every one in the text is a line of the layout.
    const QByteArray text = writeJson(json, JsonStyle::Indented);
    const size_t depth = 2 * m_hasValue.size();
    for (const char c : text) {
        m_out.push_back(c);
        if (c == '\n')
            m_out.append(depth, ' ');
    }
}

} // namespace quillmere
