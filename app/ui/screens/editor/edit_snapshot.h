#pragma once

#include <QString>

#include "services/editor/editor_content.h"
#include "utils/json.h"

namespace quillmere {

// The one text the unsaved-changes check compares: the seven text fields as typed, course,
// categories, rating, picture, tags, the lines ("H:"/"I:" and text, joined by "|"), the steps
// ("H:" for a heading, text, "~", photo) and the nutrition record, joined with U+0001. A change
// undone by hand gives the same text again.
QString editSnapshot(const EditorContent& content);

// A JSON value with every object's keys in sorted order, written compactly, so that equal
// records give equal texts whatever order their keys arrived in.
QString canonicalJsonText(const Json& value);

} // namespace quillmere
