#pragma once

#include <QByteArray>

namespace quillmere {

// What sites write into their JSON-LD scripts that is not quite JSON, made JSON: raw line
// breaks and tabs inside strings, a comma before a closing bracket, the script wrapped in an
// HTML comment or a CDATA section, a ";" after the value. Used only after strict decoding
// failed, so valid scripts pay nothing. Static, no state: any thread.
class JsonLdText {
public:
    // One pass; everything inside strings other than control characters is left as it is.
    static QByteArray lenient(const QByteArray& source);
};

} // namespace quillmere
