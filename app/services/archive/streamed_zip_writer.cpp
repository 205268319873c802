/*
 * Builds a ZIP with libzip, deflating texts from memory and storing picture files uncompressed.
 * Adding an entry only registers a source; the contents are read and written when close runs, so
 * text buffers and picture files must last until then. A picture that fails during close leaves
 * its path in a string shared between the writer and its sources. After close, successful or not,
 * the writer accepts no more entries.
 */
#include "services/archive/streamed_zip_writer.h"

#include <QDateTime>
#include <QFile>

#include <zip.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace quillmere {

namespace {

constexpr zip_uint32_t kRegularFile = 0100000;
constexpr zip_uint32_t kTextMode = 0644;
// zlib's own default: libzip's is the slowest level, which buys little on JSON text.
constexpr zip_uint32_t kDeflateLevel = 6;

QString archiveError(zip_t* archive)
{
    return QString::fromUtf8(zip_error_strerror(zip_get_error(archive)));
}

// ZIP keeps Unix modes in the upper 16 bits of the external attributes. The mask drops the file
// type from a stat mode before the regular-file bit is set: 0644 becomes 0100644, shifted left by
// 16.
bool setUnixMode(zip_t* archive, zip_int64_t index, zip_uint32_t mode)
{
    return zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
               (kRegularFile | (mode & 07777)) << 16) == 0;
}

} // namespace

// A picture file read only while libzip copies it, so at most one is open at a time whatever
// the number of entries. A file that cannot be read then records its path for the error text.
struct StreamedZipWriter::FileSource {
    QString path;
    zip_uint64_t size = 0;
    time_t mtime = 0;
    // Shared with the writer, so the path outlives this source, which libzip frees.
    std::shared_ptr<QString> failure;
    FILE* file = nullptr;
    zip_error_t error{};

    // libzip drives the file through these commands. Failure is -1 with the reason kept in error,
    // which libzip fetches through ZIP_SOURCE_ERROR.
    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* self = static_cast<FileSource*>(state);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            self->file = std::fopen(QFile::encodeName(self->path).constData(), "rb");
            if (!self->file)
                return self->fail(errno);
            return 0;
        case ZIP_SOURCE_READ: {
            const size_t got = std::fread(data, 1, size_t(length), self->file);
            // Bytes read before an error are still handed over; only a read that yields nothing
            // reports it. Zero without an error means end of file.
            if (got == 0 && std::ferror(self->file))
                return self->fail(errno);
            return zip_int64_t(got);
        }
        case ZIP_SOURCE_CLOSE:
            if (self->file)
                std::fclose(self->file);
            self->file = nullptr;
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self->error);
            if (!stat)
                return -1;
            zip_stat_init(stat);
            stat->size = self->size;
            stat->mtime = self->mtime;
            stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&self->error, data, length);
        case ZIP_SOURCE_FREE:
            // Covers a source freed while its file is still open. The state was allocated by
            // addStoredFile and ends here, so nothing may use it afterwards.
            if (self->file)
                std::fclose(self->file);
            zip_error_fini(&self->error);
            delete self;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // The -1 ends the variable argument list. Seeking is not offered, so libzip reads the
            // file from front to back.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    zip_int64_t fail(int code)
    {
        // Only the first failing path is kept, the one close names.
        if (failure->isEmpty())
            *failure = path;
        zip_error_set(&error, ZIP_ER_READ, code);
        return -1;
    }
};

StreamedZipWriter::StreamedZipWriter(zip_t* archive)
    : m_archive(archive), m_readFailure(std::make_shared<QString>())
{
}

StreamedZipWriter::~StreamedZipWriter()
{
    // Not closed: the temporary file goes and the target stays as it was.
    if (m_archive)
        zip_discard(m_archive);
}

std::unique_ptr<StreamedZipWriter> StreamedZipWriter::create(const QString& path, QString* error)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        // No archive exists to ask for the reason, so the text is made from the bare error code.
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        if (error)
            *error = QString::fromUtf8(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        return nullptr;
    }
    return std::unique_ptr<StreamedZipWriter>(new StreamedZipWriter(archive));
}

bool StreamedZipWriter::addTextFile(const QString& name, const QByteArray& bytes)
{
    if (!m_archive) {
        m_error = QStringLiteral("The archive is closed.");
        return false;
    }
    // libzip reads the bytes at close; the copy kept here shares them and keeps them alive.
    m_texts.append(bytes);
    const QByteArray& kept = m_texts.constLast();
    // The final 0 tells libzip not to free the buffer, which belongs to m_texts.
    zip_source_t* source = zip_source_buffer(m_archive, kept.constData(), zip_uint64_t(kept.size()), 0);
    if (!source) {
        m_error = archiveError(m_archive);
        return false;
    }
    const zip_int64_t index = zip_file_add(m_archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        m_error = archiveError(m_archive);
        // libzip takes over the source only when the add succeeds, so it is freed here but not in
        // the failure branch below.
        zip_source_free(source);
        return false;
    }
    if (zip_set_file_compression(m_archive, zip_uint64_t(index), ZIP_CM_DEFLATE, kDeflateLevel) != 0
        || zip_file_set_mtime(m_archive, zip_uint64_t(index), std::time(nullptr), 0) != 0
        || !setUnixMode(m_archive, index, kTextMode)) {
        m_error = archiveError(m_archive);
        return false;
    }
    return true;
}

bool StreamedZipWriter::addStoredFile(const QString& name, const QString& sourcePath)
{
    if (!m_archive) {
        m_error = QStringLiteral("The archive is closed.");
        return false;
    }
    const QByteArray encoded = QFile::encodeName(sourcePath);
    struct stat info {};
    // Opening the file proves it can be read, which a plain stat would not. A directory may open
    // too, hence the regular-file test.
    FILE* probe = std::fopen(encoded.constData(), "rb");
    const bool readable = probe && ::fstat(fileno(probe), &info) == 0 && S_ISREG(info.st_mode);
    if (probe)
        std::fclose(probe);
    if (!readable) {
        m_error = QStringLiteral("The picture %1 could not be read.").arg(sourcePath);
        return false;
    }
    auto* state = new FileSource;
    state->path = sourcePath;
    state->size = zip_uint64_t(info.st_size);
    state->mtime = info.st_mtime;
    state->failure = m_readFailure;
    zip_error_init(&state->error);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&FileSource::callback, state, &error);
    zip_error_fini(&error);
    if (!source) {
        // No source took over the state, so it is deleted directly. Once a source exists, freeing
        // that source deletes it through ZIP_SOURCE_FREE, and a delete here would be a second one.
        delete state;
        m_error = archiveError(m_archive);
        return false;
    }
    const zip_int64_t index = zip_file_add(m_archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        m_error = archiveError(m_archive);
        zip_source_free(source);
        return false;
    }
    // The entry keeps the picture's own modification time and permission bits, whereas texts get
    // the current time and a fixed mode.
    if (zip_set_file_compression(m_archive, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0
        || zip_file_set_mtime(m_archive, zip_uint64_t(index), info.st_mtime, 0) != 0
        || !setUnixMode(m_archive, index, zip_uint32_t(info.st_mode))) {
        m_error = archiveError(m_archive);
        return false;
    }
    return true;
}

bool StreamedZipWriter::close()
{
    if (!m_archive) {
        m_error = QStringLiteral("The archive is closed.");
        return false;
    }
    if (zip_close(m_archive) == 0) {
        m_archive = nullptr;
        m_texts.clear();
        return true;
    }
    // The text must be taken before zip_discard, which frees the archive holding the error. A
    // recorded picture path wins over libzip's general message.
    m_error = m_readFailure->isEmpty() ? archiveError(m_archive)
                                       : QStringLiteral("The picture %1 could not be read.").arg(*m_readFailure);
    // A failed zip_close leaves the archive open, so it still has to be discarded. Clearing the
    // pointer then keeps the destructor from discarding it again, and the texts go last because
    // sources point into them.
    zip_discard(m_archive);
    m_archive = nullptr;
    m_texts.clear();
    return false;
}

} // namespace quillmere
