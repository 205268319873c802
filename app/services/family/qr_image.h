#pragma once

#include <QImage>
#include <QString>

namespace quillmere {

// The QR symbol of a text (UTF-8, error correction M) as an image of one pixel per module, dark
// on white with the standard quiet zone of four modules, for a camera to read once scaled up by
// a whole factor. A null image when the text does not fit in a symbol. Pure; any thread.
QImage qrImage(const QString& text);

} // namespace quillmere
