#pragma once

#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class FileExistsCache;
class HttpClient;

// Stores the picture of an imported recipe as a file "img_<uuid>" in the pictures folder it is
// given: a download through the HTTP client's guarded send (15 s), or base64 data; each path
// written is invalidated in the file cache. Bytes are kept only when they decode as PNG, JPEG, GIF
// or WebP, so an error page served as a picture is never saved as one. Holds references to the
// context's client and file cache, which outlive every save; UI thread (files are small and written
// in place).
class ImportedPictureStore final {
public:
    static constexpr qsizetype kMinimumBytes = 1024;
    static constexpr std::chrono::milliseconds kDownloadLimit = std::chrono::seconds(15);

    ImportedPictureStore(HttpClient& http, FileExistsCache* files, QString folder,
        std::chrono::milliseconds downloadLimit = kDownloadLimit);

    // The written file's absolute path, or none (logged) on any failure.
    QCoro::Task<std::optional<QString>> download(QString url) const;
    // The same under "<fileStem><ext>" (or a free name beside it, never replacing a file), the
    // extension taken from the picture format the bytes hold, not from the link or its label.
    QCoro::Task<std::optional<QString>> downloadAs(QString url, QString fileStem) const;
    std::optional<QString> saveBase64(QStringView data) const;

    // ".png", ".webp", ".gif" or ".jpg", by the content type first, then the link's ending.
    static QString guessExtension(const std::optional<QString>& contentType, QStringView url);
    // True when Qt's image readers see PNG, JPEG, GIF or WebP in the bytes.
    static bool isKnownPicture(QByteArrayView bytes);
    // ".png", ".jpg", ".gif" or ".webp" for the format Qt's readers see in the bytes; empty for
    // anything else.
    static QString formatExtension(QByteArrayView bytes);

    const QString& folder() const { return m_folder; }

private:
    struct Fetched {
        QByteArray body;
        std::optional<QString> contentType;
    };
    // The answer's body when it passed every rule (status, size, picture format); else none, logged.
    QCoro::Task<std::optional<Fetched>> fetch(QString url) const;
    std::optional<QString> write(const QByteArray& bytes, const QString& fileName, QString& error) const;

    HttpClient& m_http;
    FileExistsCache* m_files = nullptr;
    QString m_folder;
    std::chrono::milliseconds m_downloadLimit = kDownloadLimit;
};

} // namespace quillmere
