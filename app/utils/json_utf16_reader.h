#pragma once

#include <QStringView>

#include <optional>

#include "utils/json.h"

namespace quillmere {

// A quick reader for the common case of parseJson: a text that is plain valid JSON, read
// straight from UTF-16 without a UTF-8 copy of the whole text, each object built once at its
// final size. It gives the same value the full parser would; on anything out of the ordinary
// (any error, a lone surrogate, a leading byte order mark, an integer of 19 digits or more, a
// real beyond double's range, nesting past kMaxJsonDepth) it gives none, and the full parser
// gives the verdict and its message. Stateless, any thread.
class JsonUtf16Reader {
public:
    static std::optional<Json> read(QStringView text);
};

} // namespace quillmere
