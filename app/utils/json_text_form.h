#pragma once

#include <nlohmann/json.hpp>

#include <QString>

namespace quillmere {

// The text form of a decoded JSON value, which importers write wherever a source may give a
// number, a list or an object where text was expected: text unchanged; whole numbers in
// decimal; real numbers in shortest round-trip form keeping one digit after the point ("4.0");
// true and false; null as "null"; lists as "[a, b]" and objects as "{key: value, ...}" of
// their entries' text forms. Deeply nested values are walked without recursion.
QString jsonTextForm(const nlohmann::ordered_json& value);

// A JSON string as QString (the parser has already checked it is UTF-8).
QString jsonStringToQString(const nlohmann::ordered_json& value);

} // namespace quillmere
