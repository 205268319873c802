#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quillmere {

// What a picture's bytes say they are, whatever a server or a file name claims. Pure; any thread.

// "image/jpeg", "image/png", "image/gif" or "image/webp" by the leading bytes; none for anything
// else and for fewer than 12 bytes.
std::optional<QString> sniffImageMime(QByteArrayView bytes);

// True for an HEIF container (the ISO "ftyp" box with a HEIC or HEIF brand). Such pictures are
// recognised only to say plainly that they cannot be read.
bool looksLikeHeic(QByteArrayView bytes);

// The plain sentence for bytes that are no picture the app reads, naming HEIC when it is one.
QString notAPictureText(QByteArrayView bytes);

} // namespace quillmere
