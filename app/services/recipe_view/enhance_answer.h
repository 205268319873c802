#pragma once

#include "utils/json.h"

#include <QString>
#include <string_view>

namespace quillmere {

// Reading the assistant's enhanced recipe (a JSON object) the way the enhance screen does.

// An entry is a section heading when its notes are a text that, trimmed, is "header" or
// "__header__"; any other value is not.
bool isEnhanceHeaderNote(const Json& notes);

// Whether an entry of the answer's lists is an object whose notes mark a heading.
bool isEnhanceHeadingEntry(const Json& entry);

// A member read as display text: a text as it is, a number as ECMAScript writes it, true or
// false; missing, null and other kinds give the empty text.
QString enhanceFieldText(const Json& entry, std::string_view key);

} // namespace quillmere
