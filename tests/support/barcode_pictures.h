#pragma once

#include <QImage>
#include <QString>

namespace quillmere::test {

// Pictures of codes for the decoding tests, drawn here rather than kept as files so a test
// shows what it reads. An EAN-13 from its thirteen digits (check digit included) by the
// standard's L, G and R bar patterns and first-digit parity, with quiet zones; each module is
// `module` pixels wide.
QImage drawEan13(const QString& digits, int module = 3, int height = 120);
// A QR code of the text made with libqrencode, `module` pixels a module, four modules of quiet
// zone around it.
QImage drawQrCode(const QString& text, int module = 6);

} // namespace quillmere::test
