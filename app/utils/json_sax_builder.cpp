/*
 * Assembles a JSON value from parser events, using a stack of open containers and two flat lists
 * shared by all of them. Opening a container records where its entries begin; closing it moves
 * that tail into a finished value, which is then added to the container around it. The parser must
 * deliver events in document order, with a key before each member's value.
 */
#include "utils/json_sax_builder.h"

#include <iterator>
#include <span>
#include <utility>

namespace quillmere {

// With no container open the value is the document itself. In an object it fills the member that
// key() has just appended.
void JsonSaxBuilder::add(Json value)
{
    if (m_frames.empty())
        m_root = std::move(value);
    else if (m_frames.back().object)
        m_members.back().second = std::move(value);
    else
        m_elements.push_back(std::move(value));
}

bool JsonSaxBuilder::null()
{
    add(Json());
    return true;
}

bool JsonSaxBuilder::boolean(bool value)
{
    add(Json(value));
    return true;
}

bool JsonSaxBuilder::number_integer(Json::number_integer_t value)
{
    add(Json(value));
    return true;
}

bool JsonSaxBuilder::number_unsigned(Json::number_unsigned_t value)
{
    add(Json(value));
    return true;
}

bool JsonSaxBuilder::number_float(Json::number_float_t value, const Json::string_t&)
{
    add(Json(value));
    return true;
}

bool JsonSaxBuilder::string(Json::string_t& value)
{
    // A copy, not a move: the text is the lexer's buffer, which keeps its room for the next token.
    add(Json(value));
    return true;
}

bool JsonSaxBuilder::binary(Json::binary_t& value)
{
    add(Json(value));
    return true;
}

bool JsonSaxBuilder::start_object(std::size_t)
{
    m_frames.push_back({true, m_members.size()});
    return true;
}

bool JsonSaxBuilder::key(Json::string_t& name)
{
    // The null is a placeholder that add() overwrites once the value is complete.
    m_members.emplace_back(name, Json());
    return true;
}

bool JsonSaxBuilder::end_object()
{
    const std::size_t start = m_frames.back().start;
    m_frames.pop_back();
    Json object = jsonObjectOf(std::span<JsonMember>(m_members).subspan(start));
    // Must come before add(). In {"a":{"b":1}} the inner object starts at 1, and only after "b" is
    // erased is "a" the last member again, ready for its value.
    m_members.erase(m_members.begin() + std::ptrdiff_t(start), m_members.end());
    add(std::move(object));
    return true;
}

bool JsonSaxBuilder::start_array(std::size_t)
{
    m_frames.push_back({false, m_elements.size()});
    return true;
}

bool JsonSaxBuilder::end_array()
{
    const auto first = m_elements.begin() + std::ptrdiff_t(m_frames.back().start);
    m_frames.pop_back();
    Json array = Json::array();
    // Moves the elements out, so nested values are not copied again at each level.
    array.get_ref<Json::array_t&>().assign(std::make_move_iterator(first), std::make_move_iterator(m_elements.end()));
    m_elements.erase(first, m_elements.end());
    add(std::move(array));
    return true;
}

bool JsonSaxBuilder::parse_error(std::size_t, const std::string&, const Json::exception& error)
{
    m_error = error.what();
    // Returning false ends the parse, and sax_parse then returns false.
    return false;
}

Json JsonSaxBuilder::takeValue()
{
    return std::move(m_root);
}

} // namespace quillmere
