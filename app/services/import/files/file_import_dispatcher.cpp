#include "services/import/files/file_import_dispatcher.h"

#include "services/import/files/picked_file.h"
#include "services/import/files/recipe_file_reader.h"
#include "utils/async.h"

#include <array>

namespace quillmere {

namespace {

// Other apps' archives and exports whose reader this build does not have yet.
constexpr std::array<const char16_t*, 10> kWithoutReader{
    u"paprikarecipes", u"melarecipes", u"melarecipe", u"mcb", u"zip", u"mxp", u"csv", u"cook", u"fdx", u"crumb"};

constexpr std::array<const char16_t*, 8> kEngineText{u"json", u"md", u"markdown", u"mmf", u"mk", u"html", u"htm", u"txt"};

template<std::size_t N>
bool oneOf(const QString& extension, const std::array<const char16_t*, N>& list)
{
    for (const char16_t* entry : list) {
        if (extension == QStringView(entry))
            return true;
    }
    return false;
}

} // namespace

QCoro::Task<FileImportResult> FileImportDispatcher::importFromBytes(QByteArray bytes, QString fileName)
{
    // A named copy, not a temporary in the awaited expression: GCC 12 destroys a coroutine's
    // moved-from parameters twice when a lambda in a co_await takes them over.
    auto parse = [bytes, fileName] { return importFromBytesSync(bytes, fileName); };
    FileImportResult result = co_await runOnWorker(std::move(parse));
    co_return result;
}

QCoro::Task<FileImportResult> FileImportDispatcher::importPickedFile(QString path, QString fileName)
{
    auto readAndParse = [path, fileName] {
        const PickedFileBytes picked = PickedFile::read(path, PickedFile::kTextCap);
        if (!picked.ok())
            return FileImportResult::failure(picked.error);
        return importFromBytesSync(picked.bytes, fileName);
    };
    FileImportResult result = co_await runOnWorker(std::move(readAndParse));
    co_return result;
}

FileImportResult FileImportDispatcher::importFromBytesSync(QByteArrayView bytes, const QString& fileName)
{
    const QString extension = RecipeFileReader::extensionOf(fileName.contains(u'.') ? QStringView(fileName) : QStringView());
    if (oneOf(extension, kWithoutReader))
        return FileImportResult::unsupported(extension);
    const QString text = decodeText(bytes);
    if (oneOf(extension, kEngineText))
        return RecipeFileReader::parseFromFileBulk(text, fileName);
    FileImportResult result = RecipeFileReader::parseFromFileBulk(text, fileName);
    if (!result.ok())
        return FileImportResult::unsupported(extension);
    return result;
}

QString FileImportDispatcher::decodeText(QByteArrayView bytes)
{
    if (bytes.size() >= 3 && quint8(bytes[0]) == 0xEF && quint8(bytes[1]) == 0xBB && quint8(bytes[2]) == 0xBF)
        return QString::fromUtf8(bytes.sliced(3));
    if (bytes.size() >= 2 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xFE) {
        QString text;
        text.reserve((bytes.size() - 2) / 2);
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            text.append(QChar(char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8))));
        return text;
    }
    return QString::fromUtf8(bytes);
}

} // namespace quillmere
