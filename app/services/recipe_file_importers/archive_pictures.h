#pragma once

#include "services/archive/zip_archive.h"

#include <QHash>
#include <QString>

#include <optional>

namespace quillmere {

// The pictures of an archive by a reader's key, as entries: only a picture a recipe takes is
// unpacked and encoded, within the import's picture budget. Lives for one reader's call.
class ArchivePictures {
public:
    explicit ArchivePictures(const ZipArchive& archive);

    // ".jpg", ".jpeg", ".png", ".gif" or ".webp" in any case.
    static bool isImage(QStringView name);

    // A later entry with the same key replaces an earlier one.
    void add(const QString& key, const ZipArchive::Entry& entry);
    bool contains(const QString& key) const { return m_entries.contains(key); }
    // Standard Base64 of the picture; nothing when there is none, it cannot be read, or it
    // does not fit the picture limits.
    std::optional<QString> base64(const QString& key) const;

private:
    const ZipArchive& m_archive;
    QHash<QString, ZipArchive::Entry> m_entries;
};

} // namespace quillmere
