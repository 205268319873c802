#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

namespace quillmere {

// A picture decoded for a view, or why it could not be.
struct DecodedImage {
    QImage image;
    QString errorText; // empty when decoded

    bool ok() const { return !image.isNull(); }
};

// Decodes pictures for views off the UI thread, shrunk to the height the view draws at so a
// thumbnail never holds a full-size photo. Stateless; call from a thread with an event loop.
class ImageDecoder {
public:
    // decodeHeight 0 keeps the picture's own size; a smaller picture is never enlarged.
    static DecodedImage decodeNow(const QByteArray& bytes, int decodeHeight);
    static QCoro::Task<DecodedImage> decode(QByteArray bytes, int decodeHeight);
    static QCoro::Task<DecodedImage> decodeFile(QString path, int decodeHeight);

    // Shrunk (never enlarged) so its width is `size.width()`, or, with a height too, so it
    // covers `size`. A picture that declares more than kMaxDecodePixels, or whose decode would
    // pass the reader's allocation limit, is refused before memory is taken for it.
    static constexpr qint64 kMaxDecodePixels = 64LL * 1024 * 1024;
    static constexpr int kAllocationLimitMiB = 160;
    static DecodedImage decodeToWidth(const QByteArray& bytes, QSize size);
};

} // namespace quillmere
