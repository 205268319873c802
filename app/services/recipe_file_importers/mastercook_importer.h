#pragma once

#include "models/imported_recipe.h"
#include "services/import/files/file_import_result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace quillmere {

// Reads a picked MasterCook text export (".mxp"): recipes after "* Exported from MasterCook *"
// banners, each a header (title, Recipe By, Serving Size with the preparation time, Categories),
// an ingredient table in fixed columns under its heading and dashed rule, and the method up to
// the "- - - -" end marker. Line ends are kept as the file has them: a "\r" counts in a column.
// Plain functions of their input; never fail on any text. Run on the import's worker.
class MasterCookImporter {
public:
    static FileImportResult import(QStringView text, const QString& fileName);

    // One block's recipe, or none without a title or without any line.
    static std::optional<ImportedRecipe> parseBlock(QStringView block, const QString& fileName);
    // Paragraphs: wrapped lines joined by spaces, an empty line closing each.
    static QStringList mergeInstructions(const QStringList& lines);
    static bool looksLikeHeader(QStringView line);
    // Amount (columns 0-7), measure (8-21) and item (24 on), with the " -- " note after a
    // comma; a line of 24 characters or fewer is the item alone.
    static std::optional<QString> parseIngredientLine(QStringView line);
};

} // namespace quillmere
