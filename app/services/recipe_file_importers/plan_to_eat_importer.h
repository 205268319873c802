#pragma once

#include "models/imported_recipe.h"
#include "services/import/files/file_import_result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace quillmere {

// Reads Plan to Eat's CSV export: a header row naming the columns, one recipe per further row.
// Columns are found by their names in any order and case, so exports with extra, missing or
// reordered columns still read. Its own CSV reading, because the export's quoting is loose (a
// quote mid-field opens a quoted run) and a lone "\r" ends a row. Plain functions of their
// input; never fail. Run on the import's worker.
class PlanToEatImporter {
public:
    static FileImportResult import(QStringView text, const QString& fileName);

    // Rows of fields, untrimmed; a row whose fields are all blank is dropped.
    static QList<QStringList> parseCsv(QStringView text);
    // header: the first row, lower-cased and trimmed. Nothing without a title.
    static std::optional<ImportedRecipe> parseRow(const QStringList& header, const QStringList& row, const QString& fileName);
    // "PT1H30M" (as the whole text), "1 hour 30 minutes", "40 mins" or a bare number of minutes.
    static std::optional<int> parseTime(const std::optional<QString>& text);
};

} // namespace quillmere
