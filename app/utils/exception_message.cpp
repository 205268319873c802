/*
 * Rethrows the stored exception to learn its type; one not derived from std::exception gives the
 * fixed text "Unknown error".
 */
#include "utils/exception_message.h"

namespace quillmere {

QString exceptionMessage(const std::exception_ptr& error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

} // namespace quillmere
