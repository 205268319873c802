#pragma once

#include "models/imported_recipe.h"

#include <QList>
#include <QStringView>

namespace quillmere {

// The import engine's reader of MasterCook text exports: ".mxp" entries of a ZIP, text files
// that look like one, and the single-recipe path. Looser than MasterCookImporter, which reads a
// picked ".mxp" by its columns: here a line is an ingredient by its first characters and the
// instruction lines stay as written. Pure functions of their arguments; any thread.
class MasterCookTextReader {
public:
    static bool looksLikeMasterCook(QStringView text);
    // One record per recipe with a title and some lines, in file order.
    static QList<ImportedRecipe> parse(QStringView text);
};

} // namespace quillmere
