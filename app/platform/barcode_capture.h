#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace quillmere {

// One code a camera or a picture read: its raw text (none when the code carries bytes that are
// no text) and the symbology's name ("EAN-13", "QRCode"). A plain value; any thread.
struct BarcodeCode {
    std::optional<QString> rawValue;
    QString format;

    bool operator==(const BarcodeCode&) const = default;
};

// One detection: every code seen in one frame or one picture, in reading order.
struct BarcodeCapture {
    QList<BarcodeCode> codes;

    bool operator==(const BarcodeCapture&) const = default;
};

} // namespace quillmere

Q_DECLARE_METATYPE(quillmere::BarcodeCapture)
