#pragma once

#include <QImage>
#include <QString>

namespace quillmere {

enum class QrCorrection { Low, Medium };

// The QR symbol of a text (UTF-8) as a dark-on-white picture for a camera to read. Pure; any
// thread. A null image when the text does not fit in a symbol.

// One pixel per module with the standard quiet zone of four modules, to be scaled up by a whole
// factor where it is shown.
QImage qrCodeImage(const QString& text, QrCorrection correction);

// Drawn into a square of `side` pixels whose outer `quietZone` pixels stay white; each module
// covers whole pixels, so edges stay sharp even when the side is no multiple of the modules.
QImage qrCodeImage(const QString& text, QrCorrection correction, int side, int quietZone);

} // namespace quillmere
