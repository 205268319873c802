#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

namespace quillmere::test {

// Whether Debian's python3 with Pillow (python3-pil) can be started here.
bool pillowAvailable();

// Pillow's reading of a picture file cut to rect (EXIF orientation applied first, as a viewer
// shows it), handed back through a lossless PNG: an outside reference for crops. None when
// Pillow is missing; a script error fails the calling test with Python's text.
std::optional<QImage> pillowCrop(const QString& path, const QRect& rect);

} // namespace quillmere::test
