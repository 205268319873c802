#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

typedef struct zip zip_t;

namespace quillmere {

// Writes one ZIP file. libzip builds it under a temporary name beside the target and renames it
// over the target only when close() succeeds, so a failed write leaves nothing new there and an
// older file of that name whole. Entries are read when the archive is closed: text entries are
// kept here until then, picture files are opened again and streamed from disk, never held in
// memory. One writer per file; any one thread.
class StreamedZipWriter {
public:
    ~StreamedZipWriter();
    StreamedZipWriter(const StreamedZipWriter&) = delete;
    StreamedZipWriter& operator=(const StreamedZipWriter&) = delete;

    // Starts an archive meant for `path` (an existing file there is replaced on close). Null,
    // with the reason in `error`, when the archive cannot be started.
    static std::unique_ptr<StreamedZipWriter> create(const QString& path, QString* error);

    // A deflated entry dated now, mode 0644.
    bool addTextFile(const QString& name, const QByteArray& bytes);
    // A stored entry copied byte for byte from `sourcePath`, with that file's modification
    // time and permission bits. The file must be a readable regular file now; it is read again
    // at close().
    bool addStoredFile(const QString& name, const QString& sourcePath);
    // Writes the archive and renames it into place. On failure nothing is left at the target
    // but what was there before.
    bool close();

    // Why the last call failed; names the picture when reading one failed.
    const QString& error() const { return m_error; }

private:
    explicit StreamedZipWriter(zip_t* archive);
    struct FileSource;

    zip_t* m_archive = nullptr;
    QList<QByteArray> m_texts;
    // The picture sources' shared record of the first file that could not be read at close.
    std::shared_ptr<QString> m_readFailure;
    QString m_error;
};

} // namespace quillmere
