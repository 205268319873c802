#pragma once

#include <QString>

namespace quillmere {

// What ImageService::downloadAndSaveImage and getImageUrl give back; a plain value.
struct ImageFetchResult {
    QString value;     // the written file's path, or the picture's link
    QString errorText; // a plain sentence; empty on success

    bool ok() const { return errorText.isEmpty() && !value.isEmpty(); }
    static ImageFetchResult failure(QString text) { return {{}, std::move(text)}; }
};

} // namespace quillmere
