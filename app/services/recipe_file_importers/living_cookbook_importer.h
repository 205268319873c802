#pragma once

#include "models/imported_recipe.h"
#include "services/import/files/file_import_result.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// Reads Living Cookbook's ".fdx" export, an XML document of many recipes, already decoded to
// text. Elements are found by plain forward searches, not by an XML parser (names may carry the
// "fdx:" prefix), so a broken or unclosed document still reads and every search stays linear in
// the text. Plain functions; never fail: an unreadable recipe is skipped.
class LivingCookbookImporter {
public:
    static FileImportResult import(QStringView text, const QString& fileName);
    // One recipe element's content; none without a title.
    static std::optional<ImportedRecipe> parseRecipe(QStringView block, const QString& fileName);
    // The first element `name` (any case) in `text`, markup stripped and trimmed; none when
    // missing or empty.
    static std::optional<QString> tag(QStringView text, QStringView name);
    // "PT1H30M" 90 (an ISO duration only as the whole text), "1 hour 10 minutes" 70, "25" 25;
    // "soon" and "optional" none.
    static std::optional<int> parseTime(const std::optional<QString>& text);
};

} // namespace quillmere
