#include "utils/json_object_members.h"

#include <string_view>
#include <unordered_map>

namespace quillmere {

namespace {

// Up to this many members a walk over the ones placed so far is cheaper than hashing.
constexpr size_t k_membersFoundByWalking = 8;

} // namespace

Json jsonObjectOf(std::span<JsonMember> members)
{
    Json out = Json::object();
    // The ordered map is a vector underneath; placing members there directly skips its search.
    Json::object_t::Container& placed = out.get_ref<Json::object_t&>();
    placed.reserve(members.size());
    if (members.size() <= k_membersFoundByWalking) {
        for (JsonMember& member : members) {
            auto it = placed.begin();
            while (it != placed.end() && it->first != member.first)
                ++it;
            if (it == placed.end())
                placed.emplace_back(std::move(member.first), std::move(member.second));
            else
                it->second = std::move(member.second);
        }
        return out;
    }
    // Views of the keys already placed; the reserve above keeps them where they are.
    std::unordered_map<std::string_view, size_t> places;
    places.reserve(members.size());
    for (JsonMember& member : members) {
        const auto found = places.find(member.first);
        if (found != places.end()) {
            placed[found->second].second = std::move(member.second);
            continue;
        }
        placed.emplace_back(std::move(member.first), std::move(member.second));
        places.emplace(placed.back().first, placed.size() - 1);
    }
    return out;
}

} // namespace quillmere
