#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// The optional fields of an ImportedRecipe that a caller may set at construction, so call
// sites read like named arguments: ImportedRecipe(title, lines, steps, {.servings = ...}).
struct ImportedRecipeFields {
    std::optional<QString> description = std::nullopt;
    // As the source gives it; never resolved against the page's address.
    std::optional<QString> imageUrl = std::nullopt;
    // Base64, bare or as a data URI (the save path decodes what follows the last comma).
    std::optional<QString> imageData = std::nullopt;
    std::optional<int> prepTimeMinutes = std::nullopt;
    std::optional<int> cookTimeMinutes = std::nullopt;
    // Free text such as "4" or "4 servings"; the engine never parses it.
    std::optional<QString> servings = std::nullopt;
    std::optional<QString> sourceUrl = std::nullopt;
    // Several lines are separated by a line feed.
    std::optional<QString> notes = std::nullopt;
    std::optional<QStringList> tags = std::nullopt;
    std::optional<QString> cuisine = std::nullopt;
    std::optional<QString> suggestedCourse = std::nullopt;
    std::optional<QString> suggestedCategory = std::nullopt;
    std::optional<QString> sourceApp = std::nullopt;
    std::optional<QString> sourceFile = std::nullopt;
    // The recipe's nutrition as the JSON text of its nutrition column; only a scanned product
    // has it, every other importer leaves it absent.
    std::optional<QString> nutritionJson = std::nullopt;

    bool operator==(const ImportedRecipeFields&) const = default;
};

// The one record every importer produces before anything is saved: web pages, pasted text, JSON
// answers, barcodes and other apps' export files all end here, and the import preview turns the
// chosen records into recipe rows. A plain value owned by whoever holds it; any thread.
// Absent (nullopt) and empty differ: an empty list was given empty, an absent field not at all.
struct ImportedRecipe : ImportedRecipeFields {
    using Fields = ImportedRecipeFields;

    ImportedRecipe(QString title, QStringList ingredients, QStringList instructions,
                   Fields fields = {});

    bool operator==(const ImportedRecipe&) const = default;

    QString title;
    // Raw lines in source order; amounts and units are read only when saving.
    QStringList ingredients;
    QStringList instructions;
    // Positions in `ingredients` and `instructions` of the lines that are section headings
    // ("For the sauce"), ascending; they are saved as header rows, not as items.
    QList<qsizetype> ingredientHeaders;
    QList<qsizetype> instructionHeaders;
    // A picture already on disk, used without copying; never a constructor argument.
    std::optional<QString> localImagePath;
    // 0..1, how sure the text parser is that this is a whole recipe; never a constructor argument.
    std::optional<double> confidence;
};

} // namespace quillmere
