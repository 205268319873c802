#pragma once

#include <QString>

#include <optional>
#include <ostream>

// Lets GoogleTest print Qt texts readably in failure messages instead of as raw bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
