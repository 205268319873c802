/*
 * Sets up a library for export and import tests: a database with a fixed clock, fixture rows and
 * pictures on disk, and plugin handlers that play the dialogs and the share sheet. The handlers
 * answer from public fields and record what they were asked in others, so a test sets the answers,
 * runs a service from service() and then inspects the records. Fixture files that cannot be read
 * or written throw, which ends the construction.
 */
#include "support/export_test_library.h"

#include "support/data_paths.h"

#include <QDir>

namespace quillmere::test {

ExportTestLibrary::ExportTestLibrary(Contents contents)
    : m_preferences(m_db.dir().filePath(QStringLiteral("preferences.ini")))
{
    // The clock is set before open(), so that opening the library already runs at the fixed time.
    m_db.clock().setMs(kNowMs);
    m_db.open();
    installPlugins();
    // An empty library still has its plugin handlers, as they were installed above.
    if (contents == Contents::Empty)
        return;
    QFile script(testDataDir() + QStringLiteral("/services/backup/data/export_library.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error("the export fixture is missing");
    QString sql = QString::fromUtf8(script.readAll());
    // The script cannot know the folder of this run, so its placeholder is swapped for the real
    // path before the rows are stored. withPlaceholder() goes the other way for comparing output.
    sql.replace(QStringLiteral("@DOCS"), documents());
    raw().exec(sql);
    writeFile(QStringLiteral("images/soup.png"), picture("png", "soup"));
    writeFile(QStringLiteral("images/covers/weeknights.png"), picture("png", "weeknights"));
    writeFile(QStringLiteral("images/odd.jpg"), picture("jpeg", "odd"));
    writeFile(QStringLiteral("images/steps/simmer.gif"), picture("gif", "simmer"));
    writeFile(QStringLiteral("images/steps/first.webp"), picture("webp", "first"));
    writeFile(QStringLiteral("images/steps/second.jpg"), picture("jpeg", "second"));
    writeFile(QStringLiteral("notes.txt"), "not a picture, and not in images/");
    // Pictures carry a fixed time, so the archive's dates can be checked.
    const QDateTime fixed = QDateTime::fromSecsSinceEpoch(1700000000);
    // The list has to match the pictures written above; one added there and not here would keep
    // its time of writing.
    for (const char* name : {"images/soup.png", "images/covers/weeknights.png", "images/odd.jpg",
             "images/steps/simmer.gif", "images/steps/first.webp", "images/steps/second.jpg"}) {
        QFile file(QDir(documents()).filePath(QString::fromLatin1(name)));
        // A file's time can be set only while it is open, and ReadWrite leaves the bytes in place
        // where WriteOnly would empty the file.
        file.open(QIODevice::ReadWrite);
        file.setFileTime(fixed, QFileDevice::FileModificationTime);
    }
}

// The handlers capture `this` and read the answer fields when they are called, so a test may
// change an answer between two exports.
void ExportTestLibrary::installPlugins()
{
    m_plugins.ensureChannel(QStringLiteral("quillmere/file_open"))
        .setHandler([this](const QString& method, const QVariant& arguments) {
            if (method == QLatin1String("pickFiles")) {
                pickExtensions = arguments.toMap().value(QStringLiteral("extensions")).toStringList();
                // Here a cancel is an empty list, whereas the save dialog below reports one as an
                // invalid QVariant.
                return ChannelReply::success(pickAnswer ? QVariant(QVariantList{*pickAnswer}) : QVariant(QVariantList{}));
            }
            if (method != QLatin1String("getSaveLocation"))
                return ChannelReply::notImplemented(method);
            saveTitle = arguments.toMap().value(QStringLiteral("dialogTitle")).toString();
            saveSuggestedName = arguments.toMap().value(QStringLiteral("suggestedName")).toString();
            return ChannelReply::success(saveAnswer ? QVariant(*saveAnswer) : QVariant());
        });
    m_plugins.ensureChannel(QStringLiteral("quillmere/share_sheet"))
        .setHandler([this](const QString& method, const QVariant& arguments) {
            if (method != QLatin1String("shareFile"))
                return ChannelReply::notImplemented(method);
            sharedPath = arguments.toMap().value(QStringLiteral("path")).toString();
            // Noted while the call is still running, since the file or its folder may have changed
            // by the time the test looks.
            sharedExisted = QFileInfo(sharedPath).isFile();
            sharedFolderPermissions = QFileInfo(QFileInfo(sharedPath).absolutePath()).permissions();
            // Runs after the records are taken and before the answer, so the hook can check or
            // alter the file without changing them.
            if (whileSharing)
                whileSharing(sharedPath);
            if (shareAnswer.isEmpty())
                return ChannelReply::error(QStringLiteral("write_failed"), QStringLiteral("disk full"));
            return ChannelReply::success(shareAnswer);
        });
}

// Each call makes a new service over the same database, clock, preferences and plugins; what must
// outlast one service lives in those. Its temporary folder is "tmp" inside the documents folder.
ExportImportService ExportTestLibrary::service()
{
    return ExportImportService({db(), m_db.clock(), documents(), m_preferences, m_plugins,
        m_db.dir().filePath(QStringLiteral("tmp"))});
}

// Replaces an existing file, and throws on a short write so that no test runs on half a fixture.
QString ExportTestLibrary::writeFile(const QString& relative, const QByteArray& bytes) const
{
    const QString path = QDir(documents()).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("a fixture file could not be written");
    return path;
}

// Gives a file signature followed by text, with no image data to decode. The tag keeps the bytes
// of two pictures apart: "soup" ends in " picture soup". A kind other than "png", "jpeg" or "gif"
// gets the WebP form.
QByteArray ExportTestLibrary::picture(const char* kind, const char* tag)
{
    const QByteArray name(kind);
    QByteArray head;
    if (name == "png")
        head = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    else if (name == "jpeg")
        head = QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0", 16);
    else if (name == "gif")
        head = QByteArray("GIF89a\x01\0\x01\0\x80\0\0\0\0\0", 16);
    else
        head = QByteArray("RIFF\x20\0\0\0WEBPVP8 ", 16);
    return head + QByteArray(" picture ") + tag;
}

// Makes output comparable with a stored text, whatever folder this run was given. The path is
// matched as plain UTF-8 bytes, so one written in an escaped form stays as it is.
QByteArray withPlaceholder(const QByteArray& text, const QString& documents)
{
    QByteArray out = text;
    return out.replace(documents.toUtf8(), "@DOCS");
}

} // namespace quillmere::test
