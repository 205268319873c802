#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

#include "database/schema_rows.h"
#include "services/import/assistant/assistant_answer_reader.h"
#include "utils/json.h"

namespace quillmere {

class AppDatabase;

// What the assistant import wrote: the new recipe ids in answer order, or why nothing was.
struct [[nodiscard]] AssistantImportResult {
    QStringList recipeIds;
    QString error;
    // The library's exception when the write failed, for the screen to tell in the user's words;
    // `error` then holds its detail for the log.
    std::exception_ptr failure;
    bool ok() const { return error.isEmpty(); }
};

// Whether an enhancement was written: not when the recipe no longer exists (no error then),
// and not when writing failed (the error, and the recipe as it was).
struct [[nodiscard]] EnhancementApplyResult {
    bool applied = false;
    QString error; // for the log
    // The failed write's exception, for the screen to tell in the user's words; none when the
    // answer held a value of the wrong kind.
    std::exception_ptr failure;
    bool ok() const { return error.isEmpty(); }
};

// An answer read for the preview: its first problem, else its recipe maps.
struct AssistantAnswerCheck {
    std::optional<QString> problem;
    QList<Json> recipes;
};

// The assistant import and the recipe enhancement: the round trips through an outside chat
// assistant that the user carries by clipboard (prompts in assistant_prompts). Reads the
// assistant recipe JSON (one recipe, a list, linked sets of a main recipe with sub-recipes, or
// several of these one after another), checks it with messages naming the first problem, and
// writes it into the library, each import or enhancement in one transaction on the database
// worker; the import decodes the answer on a worker first. Static operations only, no state;
// used from the UI thread.
class AiImportService {
public:
    // The recipe maps of an answer in document order; empty on any failure.
    static QList<Json> extractRecipes(QStringView text);
    // The recipes and linked sets of an answer, or why it could not be read.
    static AssistantDecodeResult decodeAnswer(QStringView text);
    // The first problem of an answer as a message for the user, or none when it can be imported.
    static std::optional<QString> validate(QStringView text);
    // validate, then extractRecipes, on a worker: an answer can be megabytes.
    static QCoro::Task<AssistantAnswerCheck> checkAnswer(QString text);
    // The first problem of one recipe map; with a 1-based index every message starts with
    // "Recipe #n: ". A value of the wrong kind throws AssistantKindError.
    static std::optional<QString> validateSingleRecipe(const Json& recipe, std::optional<qsizetype> recipeIndex = {});

    // Writes every recipe of an answer that passed validate into the cookbook and links the
    // sub-recipes: the whole answer or nothing.
    static QCoro::Task<AssistantImportResult> importAllFromJson(QString text, AppDatabase& database,
        QString cookbookId);

    // The recipe as the assistant gets it, and the prompt with that JSON after it.
    static Json serializeRecipeForEnhance(const Recipe& recipe, const QList<Ingredient>& ingredients,
        const QList<Step>& steps);
    static QString buildEnhanceBlob(const Recipe& recipe, const QList<Ingredient>& ingredients,
        const QList<Step>& steps);
    // The answer's first recipe, checked as one recipe (messages without "Recipe #").
    static EnhancedRecipeResult parseSingleEnhancedRecipe(QStringView text);
    // Writes the enhanced map over the stored recipe with that id, in one transaction.
    static QCoro::Task<EnhancementApplyResult> applyEnhancement(AppDatabase& database, Json recipe,
        QString recipeId);
};

} // namespace quillmere
