#pragma once

#include <stdexcept>

namespace quillmere {

// Raised when the catalogue is asked for a locale whose language it does not have; its
// message names the locale. Callers avoid it by checking isSupported first.
class UnsupportedLocaleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace quillmere
