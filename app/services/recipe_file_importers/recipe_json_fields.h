#pragma once

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// How the archive readers take fields out of another app's recipe object: the text form of any
// JSON value, and lines of text. Pure functions.
class RecipeJsonFields {
public:
    // The value's text form; nothing for a missing key or null, or when `object` is no object.
    static std::optional<QString> text(const Json& object, const char* key);
    // Split at "\n", each line trimmed, empty lines dropped.
    static QStringList lines(QStringView text);
    // A list gives its items' text forms, any other value its text form's lines; trimmed, empty
    // ones dropped.
    static QStringList listOrLines(const Json& object, const char* key);
};

} // namespace quillmere
