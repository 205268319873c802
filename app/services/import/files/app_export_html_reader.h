#pragma once

#include "models/imported_recipe.h"

#include <QList>
#include <QStringView>

namespace quillmere {

class HtmlDocument;

// The one-page exports of Recipe Keeper and CopyMeThat as loose HTML files (or HTML entries of
// a ZIP walked entry by entry): one record per recipe element, read by the classes and ids the
// apps write. Picture links stay text (`imageUrl`); only the preview's download or the archive
// they came in resolves them. Pure functions.
class AppExportHtmlReader {
public:
    // The recipes of whichever app's markers the page carries (Recipe Keeper first); empty
    // when it carries neither or its reader finds nothing.
    static QList<ImportedRecipe> tryAppSpecificHtml(const HtmlDocument& document, QStringView html);
    static QList<ImportedRecipe> parseCopyMeThatHtml(const HtmlDocument& document);
    static QList<ImportedRecipe> parseRecipeKeeperHtml(const HtmlDocument& document);
};

} // namespace quillmere
