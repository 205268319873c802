/*
 * Turns a picture's link or its base64 text into a file in one folder and gives back the file's
 * path, or nothing after logging why. Links go through fetch and base64 text through saveBase64's
 * own decoding; both ask for a minimum size and a known format before write touches the disk. The
 * downloads use the store's members again after they resume, so the store and its HTTP client must
 * outlive every download still running.
 */
#include "services/import/save/imported_picture_store.h"

#include "services/images/file_exists_cache.h"
#include "services/images/image_paths.h"
#include "services/net/http_client.h"
#include "utils/diagnostics.h"
#include "utils/uuid.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QSaveFile>

namespace quillmere {

ImportedPictureStore::ImportedPictureStore(HttpClient& http, FileExistsCache* files, QString folder,
    std::chrono::milliseconds downloadLimit)
    : m_http(http), m_files(files), m_folder(std::move(folder)), m_downloadLimit(downloadLimit)
{
}

QString ImportedPictureStore::guessExtension(const std::optional<QString>& contentType, QStringView url)
{
    // The declared type is asked first and matched as a part of the text, so parameters after it
    // do no harm; the link's ending decides only when none of the three is found.
    if (contentType) {
        if (contentType->contains(u"png"))
            return QStringLiteral(".png");
        if (contentType->contains(u"webp"))
            return QStringLiteral(".webp");
        if (contentType->contains(u"gif"))
            return QStringLiteral(".gif");
    }
    // The query would hide the ending: "tart.PNG?w=300" is cut and lower-cased to "tart.png",
    // which gives ".png".
    const qsizetype query = url.indexOf(u'?');
    const QString path = (query < 0 ? url : url.first(query)).toString().toLower();
    for (const auto* ending : {u".png", u".webp", u".gif"}) {
        if (path.endsWith(QStringView(ending)))
            return QString::fromUtf16(ending);
    }
    return QStringLiteral(".jpg");
}

QString ImportedPictureStore::formatExtension(QByteArrayView bytes)
{
    // The buffer reads from this copy without owning it, so the copy has to be declared first and
    // live longer.
    QByteArray copy = bytes.toByteArray();
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // With no format set, Qt recognises it from the content, not from a name, and the pixels are
    // not decoded. Formats without an installed Qt image plugin come back empty and so count as
    // unknown.
    const QByteArray format = reader.format();
    if (format == "jpeg")
        return QStringLiteral(".jpg");
    if (format == "png" || format == "gif" || format == "webp")
        return QStringLiteral(".") + QString::fromLatin1(format);
    return {};
}

bool ImportedPictureStore::isKnownPicture(QByteArrayView bytes)
{
    return !formatExtension(bytes).isEmpty();
}

std::optional<QString> ImportedPictureStore::write(const QByteArray& bytes, const QString& fileName,
    QString& error) const
{
    // Also succeeds when the folder already exists, so it can run before each write.
    if (!QDir().mkpath(m_folder)) {
        error = QStringLiteral("Cannot create the folder ") + m_folder;
        return std::nullopt;
    }
    const QString path = uniqueFilePath(m_folder, fileName);
    // QSaveFile writes to a temporary file and puts it at the path only on commit; after a failed
    // open, a short write or a failed commit no partial picture is left there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return std::nullopt;
    }
    // Comes after the commit, so that a new look at the path finds the finished file. The cache is
    // optional.
    if (m_files)
        m_files->invalidate(path);
    return path;
}

QCoro::Task<std::optional<ImportedPictureStore::Fetched>> ImportedPictureStore::fetch(QString url) const
{
    HttpRequest request = HttpRequest::get(QUrl(url),
        {{"User-Agent", "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15"},
            {"Accept", "image/*,*/*;q=0.8"}});
    request.deadline = m_downloadLimit;
    request.byteCap = HttpRequest::kPictureByteCap;
    const auto fail = [](const QString& why) {
        logLine(u"Import", QStringLiteral("Failed to download recipe image: ") + why);
        return std::optional<Fetched>();
    };
    QCoro::Task<HttpResult> sending = m_http.send(std::move(request));
    const HttpResult result = co_await std::move(sending);
    // A request that failed has its own error text; an answer is judged by its status next. An
    // empty body ends there too, so "status 200" in the log means an answer without content.
    if (result.isError())
        co_return fail(result.errorText);
    if (result.status != 200 || result.body.isEmpty())
        co_return fail(QStringLiteral("status %1").arg(result.status));
    if (result.body.size() < kMinimumBytes)
        co_return fail(QStringLiteral("only %1 bytes").arg(result.body.size()));
    // The bytes decide, not the declared type: an HTML page answered with status 200 is turned
    // away here.
    if (!isKnownPicture(result.body))
        co_return fail(QStringLiteral("the answer is no PNG, JPEG, GIF or WebP picture"));
    const QByteArray type = result.header("content-type");
    // A missing header becomes no type, which sends guessExtension to the link.
    co_return Fetched{result.body, type.isEmpty() ? std::nullopt : std::optional(QString::fromLatin1(type))};
}

QCoro::Task<std::optional<QString>> ImportedPictureStore::download(QString url) const
{
    // The link is copied, not moved, because guessExtension still needs it after the wait.
    QCoro::Task<std::optional<Fetched>> fetching = fetch(url);
    const std::optional<Fetched> fetched = co_await std::move(fetching);
    if (!fetched)
        co_return std::nullopt;
    QString error;
    const auto path = write(fetched->body,
        QStringLiteral("img_") + uuidV4() + guessExtension(fetched->contentType, url), error);
    if (!path) {
        logLine(u"Import", QStringLiteral("Failed to download recipe image: ") + error);
        co_return std::nullopt;
    }
    logLine(u"Import", QStringLiteral("Downloaded recipe image: %1 (%2 bytes)").arg(*path).arg(fetched->body.size()));
    co_return path;
}

QCoro::Task<std::optional<QString>> ImportedPictureStore::downloadAs(QString url, QString fileStem) const
{
    QCoro::Task<std::optional<Fetched>> fetching = fetch(url);
    const std::optional<Fetched> fetched = co_await std::move(fetching);
    if (!fetched)
        co_return std::nullopt;
    QString error;
    // The extension comes from the bytes here, not from the header or link as in download. It
    // cannot be empty, since fetch lets through only formats that formatExtension knows.
    const auto path = write(fetched->body, fileStem + formatExtension(fetched->body), error);
    if (!path) {
        logLine(u"Import", QStringLiteral("Failed to download recipe image: ") + error);
        co_return std::nullopt;
    }
    co_return path;
}

std::optional<QString> ImportedPictureStore::saveBase64(QStringView data) const
{
    const auto fail = [](const QString& why) {
        logLine(u"Import", QStringLiteral("Failed to save base64 image: ") + why);
        return std::optional<QString>();
    };
    // Takes both a data URI and bare base64. A comma is not a base64 character, so
    // "data:image/png;base64,iVBO" is cut to "iVBO", and text without a comma is used whole.
    const qsizetype comma = data.lastIndexOf(u',');
    const QStringView encoded = comma < 0 ? data : data.sliced(comma + 1);
    // Without the abort flag Qt would skip foreign characters and decode the rest into damaged
    // bytes. With it white space counts as an error too, hence the trimming at both ends.
    const auto result = QByteArray::fromBase64Encoding(encoded.trimmed().toLatin1(),
        QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return fail(QStringLiteral("the data is not base64"));
    const QByteArray& decoded = result.decoded;
    if (decoded.size() < kMinimumBytes)
        return fail(QStringLiteral("only %1 bytes").arg(decoded.size()));
    if (!isKnownPicture(decoded))
        return fail(QStringLiteral("the data is no PNG, JPEG, GIF or WebP picture"));
    QString error;
    const auto path = write(decoded, QStringLiteral("img_") + uuidV4() + QStringLiteral(".jpg"), error);
    if (!path)
        return fail(error);
    logLine(u"Import", QStringLiteral("Saved base64 image: %1 (%2 bytes)").arg(*path).arg(decoded.size()));
    return path;
}

} // namespace quillmere
