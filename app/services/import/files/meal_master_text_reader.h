#pragma once

#include "models/imported_recipe.h"

#include <QList>
#include <QStringList>
#include <QStringView>

namespace quillmere {

// Reads Meal-Master text archives (".mmf", ".mk", and text files that look like one): blocks
// opened by a header line naming Meal-Master and closed by a bare "MMMMM" or dash line, each
// with Title, Categories and Yield lines, ingredients in one or two columns and free direction
// paragraphs. Every other "MMMMM-----NAME-----" or "-----NAME-----" line is an ingredient
// section, not a cut: real archives write sections that way at the left margin.
// Read line by line without patterns over the whole text, so a 50 MB archive stays linear.
// Pure functions of their arguments; any thread.
class MealMasterTextReader {
public:
    static bool looksLikeMealMaster(QStringView text);
    // One record per block with a Title line and some lines, in file order.
    static QList<ImportedRecipe> parse(QStringView text);
    // Joins a line to the paragraph before it when that one ends without ".", "!" or "?" and
    // the line starts with a lower-case letter.
    static QStringList mergeInstructions(const QStringList& lines);
};

} // namespace quillmere
