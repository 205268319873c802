#pragma once

#include "services/import/files/file_import_result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <qcoro/qcorotask.h>

namespace quillmere {

// The one entry through which a recipe file the user picked is read: the reader is chosen by
// the name's extension and the whole parse runs on a short-lived worker, so the window stays
// responsive however large the file. Archive and database formats of other apps have no reader
// in this build and fail as unsupported; text, JSON and HTML files are read by
// RecipeFileReader. Static operations, no state; the result is awaited on the caller's thread.
class FileImportDispatcher {
public:
    // fileName: the name as picked, with its extension, without the folder.
    static QCoro::Task<FileImportResult> importFromBytes(QByteArray bytes, QString fileName);
    // The same on the calling thread.
    static FileImportResult importFromBytesSync(QByteArrayView bytes, const QString& fileName);
    // Reads the picked file within PickedFile::kTextCap and parses it, both on one worker: a slow
    // disk must not hold the window either. A refused read is the failure, with its reason.
    static QCoro::Task<FileImportResult> importPickedFile(QString path, QString fileName);
    // UTF-8 after a UTF-8 byte order mark, UTF-16LE after FF FE (an odd last byte dropped),
    // else UTF-8; malformed sequences become U+FFFD, never an error.
    static QString decodeText(QByteArrayView bytes);
};

} // namespace quillmere
