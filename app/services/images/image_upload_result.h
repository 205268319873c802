#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quillmere {

enum class ImageUploadStatus {
    Uploaded,
    NotSignedIn,   // nothing was sent
    FileMissing,   // the local file is missing or unreadable
    TooLarge,      // still above 5 MiB after re-encoding; nothing was sent
    Rejected,      // the community upload was refused by moderation (422)
    Failed,        // any other status, a network failure or an answer we cannot read
};

// What one upload of ImageService gives back; a plain value.
struct ImageUploadResult {
    ImageUploadStatus status = ImageUploadStatus::Failed;
    QString path;      // the server path of the stored picture when uploaded
    QString errorText; // a plain sentence for the user; empty when uploaded

    bool isUploaded() const { return status == ImageUploadStatus::Uploaded; }

    // The "path" of the server's answer, which must hold "path" and "url" as texts; none
    // otherwise.
    static std::optional<QString> pathFromJson(QByteArrayView body);
};

} // namespace quillmere
