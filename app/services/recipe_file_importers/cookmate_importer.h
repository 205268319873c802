#pragma once

#include "models/imported_recipe.h"
#include "services/import/files/file_import_result.h"
#include "services/import/files/import_progress.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace quillmere {

class ArchiveMeter;
class ZipArchive;

// Reads Cookmate's (My CookBook's) export: a ZIP (".mcb") holding one XML document of all
// recipes and their pictures. The document is scanned for elements, not parsed as XML, so that
// the slightly malformed files the app writes still read; every scan is a plain forward search,
// linear in the document whatever it holds. Plain functions; run on the import's worker.
class CookmateImporter {
public:
    // A picture's Base64 text by its key (file name with extension, lower case), or nothing.
    using PictureLookup = std::function<std::optional<QString>(const QString& key)>;

    // The archive holds a recipe document.
    static bool canHandle(const ZipArchive& archive);
    // Fails when the bytes are no ZIP file or the document is no UTF-8 text.
    static FileImportResult import(QByteArrayView bytes, const QString& fileName, ArchiveMeter& meter,
        const ImportProgress& progress = {});
    static FileImportResult import(const ZipArchive& archive, const QString& fileName, const ImportProgress& progress = {});

    static QList<ImportedRecipe> parseXml(QStringView text, const PictureLookup& pictures, const QString& fileName,
        const ImportProgress& progress = {});
    // The content of the first element `name` (any case), markup stripped and trimmed; nothing
    // when missing or empty.
    static std::optional<QString> extractTag(QStringView text, QStringView name);
    // "PT1H30M" 90, "1 h 30 m" 90, "2 hours" 120, "45" 45, "0" 0; "a few minutes" none.
    static std::optional<int> parseTime(const std::optional<QString>& text);
    // br tags to line feeds, other tags removed, six entities decoded ("&amp;" first).
    static QString stripHtml(QStringView text);
};

} // namespace quillmere
