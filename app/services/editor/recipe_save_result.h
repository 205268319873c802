#pragma once

#include <QHash>
#include <QString>

#include <exception>

namespace quillmere {

enum class RecipeSaveStatus {
    Saved,
    // The trimmed title is empty; nothing was written.
    BlankTitle,
    // The recipe may not be written (gone, trashed, no cookbook, view-only); nothing was written.
    Refused,
    // A picture copy or the transaction failed; nothing was written.
    Failed,
};

// How one save of the recipe editor ended. A plain value.
struct RecipeSaveResult {
    RecipeSaveStatus status = RecipeSaveStatus::Failed;
    // The id the recipe was (or would have been) written under.
    QString recipeId;
    // A new recipe was inserted (not an update of a stored one).
    bool isNew = false;
    // Sub-recipe links the auto-linker made; 0 when it did not run or failed.
    int autoLinkedCount = 0;
    // The editor's local step photo path -> server key map, grown by this save's uploads; the
    // editor keeps it for its next save so a photo is uploaded once.
    QHash<QString, QString> stepPhotoServerKeys;
    // The plain sentence of a refusal or failure; empty when saved. For a failed transaction it
    // is the detail for the log, and `failure` holds the exception the screen explains.
    QString errorText;
    std::exception_ptr failure;

    bool isSaved() const { return status == RecipeSaveStatus::Saved; }
};

} // namespace quillmere
