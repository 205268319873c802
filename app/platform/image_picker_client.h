#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace quillmere {

class MethodChannel;
class PluginRegistry;

// One request for a picture from the gallery: the picked photo is brought inside maxWidth ×
// maxHeight (never enlarged) and written as JPEG at this quality.
struct ImagePickRequest {
    int maxWidth = 1200;
    int maxHeight = 1200;
    int quality = 85;
};

enum class ImagePickStatus { picked, cancelled, notAPicture, unavailable, failed };

// What one pick gave: the path of the app's own copy in the picks folder, or why there is none.
struct ImagePickResult {
    ImagePickStatus status = ImagePickStatus::failed;
    QString path;
    QString errorText;

    bool picked() const { return status == ImagePickStatus::picked; }
};

// The app's typed view of the gallery picker ("pickImage" on the file-open channel). The
// desktop answers with a copy it wrote into the picks folder; the picked file itself is never
// used. A missing plugin answers `unavailable`, never throws. UI thread.
class ImagePickerClient {
public:
    ImagePickerClient(const PluginRegistry* registry, QString picksFolder);

    const QString& picksFolder() const { return m_picksFolder; }
    QCoro::Task<ImagePickResult> pickImage(ImagePickRequest request) const;

private:
    MethodChannel* m_channel = nullptr;
    QString m_picksFolder;
};

} // namespace quillmere
