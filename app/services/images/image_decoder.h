#pragma once

#include <QByteArray>
#include <QImage>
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
};

} // namespace quillmere
