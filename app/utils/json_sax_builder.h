#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "utils/json.h"
#include "utils/json_object_members.h"

namespace quillmere {

// Builds the value nlohmann's parser reads, in place of its own DOM builder: that one adds each
// member with the ordered map's operator[], a walk over every member before it, so one wide
// object cost time in the square of its size. Here the members of each open object gather in
// one list and the object is made once, at its final size, by jsonObjectOf. Nesting is kept on
// a stack of its own, not in recursion. One parse per builder; parseJson's, any thread.
class JsonSaxBuilder {
public:
    // The handler nlohmann::json::sax_parse calls; the names and signatures are its own.
    bool null();
    bool boolean(bool value);
    bool number_integer(Json::number_integer_t value);
    bool number_unsigned(Json::number_unsigned_t value);
    bool number_float(Json::number_float_t value, const Json::string_t& text);
    bool string(Json::string_t& value);
    bool binary(Json::binary_t& value);
    bool start_object(std::size_t size);
    bool key(Json::string_t& name);
    bool end_object();
    bool start_array(std::size_t size);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& token, const Json::exception& error);

    // After a parse that succeeded: the document.
    Json takeValue();
    // After one that failed: the exception's message, prefix and all.
    const std::string& errorText() const { return m_error; }

private:
    struct Frame {
        bool object = false;
        // Where this container's members (or elements) start in m_members (m_elements).
        std::size_t start = 0;
    };

    void add(Json value);

    std::vector<Frame> m_frames;
    // The members read so far of every open object, innermost last; the last one of each
    // object waits for its value.
    std::vector<JsonMember> m_members;
    std::vector<Json> m_elements;
    Json m_root;
    std::string m_error;
};

} // namespace quillmere
