/*
 * Carries an archive refusal as an exception whose text passes through what() as UTF-8, so
 * message() gives back non-ASCII names intact.
 */
#include "services/archive/archive_error.h"

#include "services/archive/archive_meter.h"

namespace quillmere {

ArchiveError::ArchiveError(const QString& message) : std::runtime_error(message.toStdString()) {}

ArchiveError ArchiveError::unsafeEntry(const QString& name)
{
    ArchiveError error(ArchiveMeter::unsafeNameMessage(name));
    error.m_unsafeName = name;
    return error;
}

QString ArchiveError::message() const
{
    return QString::fromStdString(what());
}

} // namespace quillmere
