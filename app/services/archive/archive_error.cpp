#include "services/archive/archive_error.h"

namespace quillmere {

ArchiveError::ArchiveError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString ArchiveError::message() const
{
    return QString::fromStdString(what());
}

} // namespace quillmere
