#pragma once

#include "models/imported_recipe.h"
#include "services/import/text/ocr_pages.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// Pasted or recognised text may hold one recipe or several (a cookbook page, a card collection,
// a long note): this cleans screen and web-page clutter from it, cuts it at the lines that start
// a recipe, parses each piece with StructuredTextParser, repairs titles that are plainly not
// titles, picks each recipe's page picture and scores how whole each recipe looks.
// Static operations without side effects; the patterns are built once on first use, so the file
// readers' background workers may call too.
class MultiRecipeTextSplitter {
public:
    // Never empty: when the text does not split into at least two recipes it comes back as the
    // one recipe of parseOcrText on the text as given.
    static QList<ImportedRecipe> parseOcrTextMulti(QStringView text,
                                                   const std::optional<OcrPages>& pages = std::nullopt);
    // Cleaned, parsed and scored as one recipe.
    static ImportedRecipe parseOcrText(QStringView text);
    // The lines that are not clutter, trimmed, without leading bullets and symbols, joined by "\n".
    static QString cleanOcrText(QStringView text);
    // 0..1.
    static double scoreParseConfidence(const ImportedRecipe& recipe, QStringView text);
    // Empty, a placeholder, or a line that reads like metadata ("Serves 4", "200 g flour").
    static bool titleNeedsRecovery(QStringView title);
    // The most title-like line of a segment, or none.
    static std::optional<QString> recoverTitleFromSegment(QStringView text);
    // The page that `line` lies on; absent without start lines.
    static std::optional<qsizetype> findPageForLine(const QList<qsizetype>& pageStartLines, qsizetype line);
};

} // namespace quillmere
