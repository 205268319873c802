/*
 * Keeps archive entries under a key and turns one into Base64 text only when base64() is asked for
 * it. The archive is held by reference, so it must outlive this object.
 */
#include "services/recipe_file_importers/archive_pictures.h"

#include "services/archive/archive_meter.h"

namespace quillmere {

ArchivePictures::ArchivePictures(const ZipArchive& archive) : m_archive(archive) {}

bool ArchivePictures::isImage(QStringView name)
{
    for (const QStringView ending : {u".jpg", u".jpeg", u".png", u".gif", u".webp"}) {
        if (name.endsWith(ending, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void ArchivePictures::add(const QString& key, const ZipArchive::Entry& entry)
{
    m_entries.insert(key, entry);
}

std::optional<QString> ArchivePictures::base64(const QString& key) const
{
    const auto found = m_entries.constFind(key);
    if (found == m_entries.constEnd())
        return std::nullopt;
    // The meter is asked with the entry's stated size before unpacking, so a refused picture is
    // not unpacked at all.
    if (!m_archive.meter().takePicture(found->size))
        return std::nullopt;
    const std::optional<QByteArray> bytes = m_archive.read(*found);
    // The limit is applied again to the bytes that really came out.
    if (!bytes || bytes->size() > m_archive.meter().limits().maxPictureBytes)
        return std::nullopt;
    return QString::fromLatin1(bytes->toBase64());
}

} // namespace quillmere
