#pragma once

#include <span>
#include <string>
#include <utility>

#include "utils/json.h"

namespace quillmere {

// One member of an object being read, before the object is made. The key is not const, so a
// list of them can grow without copying every key (the object's own members have const keys).
using JsonMember = std::pair<std::string, Json>;

// The object of `members`, in their order, moving them out. A repeated key keeps its first
// place and takes its last value, as nlohmann's own parser does. Linear in the number of
// members: the ordered map finds a key by walking all of them, so wide objects find their
// repeats through a hash of the keys instead. Used by both JSON readers; any thread.
Json jsonObjectOf(std::span<JsonMember> members);

} // namespace quillmere
