#pragma once

#include "services/print/recipe_pdf_document.h"

#include <QString>

#include <optional>

namespace quillmere {

class AppLocalizations;

// The recipe as plain text for the system share sheet: title, description, facts, ingredients,
// steps, notes, every linked recipe and the app line, each line ending in a line feed. Heading
// rows print like any other row here. Content as RecipePdfDocument::gather reads it. Stateless;
// any thread.
class RecipeShareText {
public:
    static QString build(const RecipePdfContent& content, const AppLocalizations& texts);
    // "Servings: 4" from a whole number; any other text is kept as it is ("Servings: 4-6").
    // None for an absent or blank servings text.
    static std::optional<QString> servingsPart(const std::optional<QString>& servings, const AppLocalizations& texts);
};

} // namespace quillmere
