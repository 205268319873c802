#pragma once

#include <QString>

#include <exception>

namespace quillmere {

// The error's own text (what()), for logs and tests: it may hold SQL or a file path, so a
// screen shows error_report::userText instead. Empty for no error. Any thread.
QString exceptionMessage(const std::exception_ptr& error);

} // namespace quillmere
