#pragma once

#include "utils/json.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <string>
#include <vector>

namespace quillmere {

// Writes JSON text straight into bytes, for payloads too large to build as values first.
// The text is what writeJson gives for the same document in the same style (compact, or
// indented by two spaces): non-ASCII stays UTF-8, control
// characters are escaped as nlohmann does, lone surrogates become U+FFFD and reals keep a
// fraction. Commas are placed by the writer; the caller only opens, names and closes.
class JsonTextWriter {
public:
    explicit JsonTextWriter(qsizetype reserve = 0, JsonStyle style = JsonStyle::Compact);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The member name of the next value; `name` is plain ASCII needing no escape.
    void key(const char* name);

    void string(QStringView text);
    void integer(qint64 value);
    void real(double value);
    void boolean(bool value);
    void null();
    // A value already written as compact JSON text.
    void raw(QByteArrayView json);
    // A whole value, laid out as if it had been built in place; for rows built as values.
    void value(const Json& json);

    QByteArray text() const { return QByteArray(m_out.data(), qsizetype(m_out.size())); }
    // The text, leaving the writer empty.
    QByteArray take();

private:
    void beforeValue();
    // In the indented style: a new line at the depth of the open containers.
    void newLine();

    std::string m_out;
    // Per open container: whether it holds a value yet.
    std::vector<bool> m_hasValue;
    bool m_afterKey = false;
    bool m_indented = false;
};

} // namespace quillmere
