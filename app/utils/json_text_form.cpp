/*
 * Renders a JSON value as readable text, with strings unquoted and unescaped even inside lists and
 * objects. An explicit stack of work items replaces recursion: each round pops one item and either
 * writes it or, for a container, pushes its parts. As the last item pushed is written first, parts
 * go on back to front.
 */
#include "utils/json_text_form.h"

#include "utils/js_number.h"

#include <cmath>
#include <vector>

namespace quillmere {

namespace {

QString realTextForm(double value)
{
    // Zero is handled apart to keep its sign, which a comparison with 0.0 does not see.
    if (value == 0.0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    QString text = jsNumberToString(value);
    // Only a finite number without point or exponent gets the suffix, so "4" becomes "4.0" and
    // stays distinct from the integer 4.
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += u".0";
    return text;
}

} // namespace

QString jsonStringToQString(const nlohmann::ordered_json& value)
{
    const std::string& text = value.get_ref<const std::string&>();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString jsonTextForm(const nlohmann::ordered_json& value)
{
    using Json = nlohmann::ordered_json;
    // Work items in reverse order of output: a value to write, or a fixed piece of text.
    struct Item {
        // One of the three is set per item. The pointers lead into the caller's value or to string
        // literals, so nothing is copied.
        const Json* value = nullptr;
        const char* literal = nullptr;
        const std::string* key = nullptr;
    };
    QString out;
    std::vector<Item> work{{&value}};
    while (!work.empty()) {
        // Copied out, because pop_back and later pushes would invalidate a reference into the
        // vector.
        const Item item = work.back();
        work.pop_back();
        if (item.literal) {
            out += QLatin1StringView(item.literal);
            continue;
        }
        if (item.key) {
            out += QString::fromUtf8(item.key->data(), qsizetype(item.key->size()));
            continue;
        }
        const Json& v = *item.value;
        switch (v.type()) {
        case Json::value_t::string:
            out += jsonStringToQString(v);
            break;
        case Json::value_t::number_integer:
            out += QString::number(v.get<std::int64_t>());
            break;
        case Json::value_t::number_unsigned:
            out += QString::number(v.get<std::uint64_t>());
            break;
        case Json::value_t::number_float:
            out += realTextForm(v.get<double>());
            break;
        case Json::value_t::boolean:
            out += v.get<bool>() ? u"true" : u"false";
            break;
        case Json::value_t::null:
            out += u"null";
            break;
        case Json::value_t::array: {
            out += u'[';
            // Pushed first so that it comes out after the elements. For [1, 2] the pushes are "]",
            // 2, ", ", 1, which are written as "1, 2]" behind the opening bracket.
            work.push_back({nullptr, "]"});
            for (auto it = v.rbegin(); it != v.rend(); ++it) {
                work.push_back({&*it});
                if (std::next(it) != v.rend())
                    work.push_back({nullptr, ", "});
            }
            break;
        }
        case Json::value_t::object: {
            out += u'{';
            work.push_back({nullptr, "}"});
            // Entries are gathered in reading order and then pushed reversed, which keeps the key
            // order in the output. An empty object leaves only the closing brace, giving "{}".
            std::vector<Item> entries;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (it != v.begin())
                    entries.push_back({nullptr, ", "});
                entries.push_back({nullptr, nullptr, &it.key()});
                entries.push_back({nullptr, ": "});
                entries.push_back({&it.value()});
            }
            work.insert(work.end(), entries.rbegin(), entries.rend());
            break;
        }
        // The remaining kinds, binary and discarded, write nothing.
        default:
            break;
        }
    }
    return out;
}

} // namespace quillmere
