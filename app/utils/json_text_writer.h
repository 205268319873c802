#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <string>
#include <vector>

namespace quillmere {

// Writes compact JSON text straight into bytes, for payloads too large to build as values first.
// The text is what writeJson gives for the same document: non-ASCII stays UTF-8, control
// characters are escaped as nlohmann does, lone surrogates become U+FFFD and reals keep a
// fraction. Commas are placed by the writer; the caller only opens, names and closes.
class JsonTextWriter {
public:
    explicit JsonTextWriter(qsizetype reserve = 0);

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
    // A value already written as JSON text.
    void raw(QByteArrayView json);

    QByteArray text() const { return QByteArray(m_out.data(), qsizetype(m_out.size())); }
    // The text, leaving the writer empty.
    QByteArray take();

private:
    void beforeValue();

    std::string m_out;
    // Per open container: whether it holds a value yet.
    std::vector<bool> m_hasValue;
    bool m_afterKey = false;
};

} // namespace quillmere
