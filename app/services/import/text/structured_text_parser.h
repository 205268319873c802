#pragma once

#include "models/imported_recipe.h"
#include "services/import/text/text_metadata.h"
#include "services/import/text/text_section.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace quillmere {

// Turns one block of free recipe text (typed, pasted, recognised from a scan, a page's visible
// text, a caption, a Markdown note) into one imported recipe, relying on English section
// headers, Markdown and list conventions, a few metadata phrases ("Serves 4", "Prep time: 20
// min") and, where no header says what a line is, on the line scores of RecipeLineClassifier.
// Static operations without side effects; each call builds its own working state and the
// patterns are compiled once on first use, so the file readers' background workers may call.
class StructuredTextParser {
public:
    // Title, description, servings, times, ingredients, instructions and notes, then the
    // suggested course and category; every other field stays empty for the caller. Ordinary
    // text never fails: unusable text gives "Untitled Recipe" with empty lists.
    static ImportedRecipe parseStructuredText(QStringView text);
    // The fallback for text in which neither headers nor the scores found anything: titled
    // "Imported Recipe", ingredients and instructions only.
    static ImportedRecipe aggressiveParse(QStringView text);

    // `Unknown` when the line is no header.
    static TextSection detectSectionHeader(QStringView line);
    static std::optional<TextMetadata> extractMetadata(QStringView line);
    // Without emphasis, links, code marks, image embeds and leading emoji, trimmed.
    static QString cleanMarkdown(QStringView line);

    // Each line trimmed, kept when the classifier's filter accepts it, in order.
    static QStringList cleanIngredients(const QStringList& lines);
    static QStringList cleanInstructions(const QStringList& lines);
    // A bullet, a number or an empty checkbox starts the line.
    static bool isListItem(QStringView line);
    // The first bullet, then number, then checkbox (ticked or not) removed, once each.
    static QString cleanListMarkers(QStringView line);
};

} // namespace quillmere
