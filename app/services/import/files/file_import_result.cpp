/*
 * Builds failed results, each through failure(), so the recipe list stays empty; since ok() looks
 * only at the error text, the text passed in must not be empty.
 */
#include "services/import/files/file_import_result.h"

namespace quillmere {

FileImportResult FileImportResult::failure(QString error)
{
    FileImportResult result;
    result.error = std::move(error);
    return result;
}

FileImportResult FileImportResult::fatalFailure(QString error)
{
    FileImportResult result = failure(std::move(error));
    result.fatal = true;
    return result;
}

FileImportResult FileImportResult::unsupported(const QString& extension)
{
    return failure(QStringLiteral("Unsupported file format: .") + extension);
}

} // namespace quillmere
