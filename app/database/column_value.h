#pragma once

#include <QString>

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

#include "database/sql_value.h"

namespace quillmere {

// One field of a partial row: absent (the write leaves the column alone), or present with a
// value. For an optional column T is std::optional<...> and a present empty value means NULL.
template <typename T>
class ColumnValue {
public:
    ColumnValue() = default;
    template <typename U>
        requires std::constructible_from<T, U&&> && (!std::same_as<std::remove_cvref_t<U>, ColumnValue>)
    ColumnValue(U&& value) : m_value(std::in_place, std::forward<U>(value))
    {
    }

    static ColumnValue absent() { return {}; }
    bool isPresent() const { return m_value.has_value(); }
    const T& value() const { return *m_value; }
    bool operator==(const ColumnValue&) const = default;

private:
    std::optional<T> m_value;
};

namespace sqlconv {
template <typename T>
QString displayText(const ColumnValue<T>& value)
{
    return value.isPresent() ? QStringLiteral("Value(") + displayText(value.value()) + QLatin1Char(')')
                             : QStringLiteral("Value.absent()");
}
} // namespace sqlconv

} // namespace quillmere
