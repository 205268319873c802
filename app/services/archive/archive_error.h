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
    // The refusal of an entry name (or link) that could leave its folder.
    static ArchiveError unsafeEntry(const QString& name);

    QString message() const;
    // The refused name, for readers that word the refusal their own way; empty otherwise.
    const QString& unsafeName() const { return m_unsafeName; }

private:
    QString m_unsafeName;
};

} // namespace quillmere
