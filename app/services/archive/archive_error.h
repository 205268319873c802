#pragma once

#include <QString>

#include <stdexcept>

namespace quillmere {

// A broken archive limit or an unsafe entry name: it ends the whole import with this text,
// never a partial list, so no reader or fallback may swallow it. Thrown by the archive layer
// and turned into the import's error where a reader returns.
class ArchiveError : public std::runtime_error {
public:
    explicit ArchiveError(const QString& message);

    QString message() const;
};

} // namespace quillmere
