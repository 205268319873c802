#pragma once

#include "database/schema_rows.h"
#include "platform/page_printer.h"
#include "ui/widgets/choice_dialog.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AdaptiveSheet;
class AppContext;
class AppLocalizations;

// What the share sheet's actions reach outside the app; unset members take the desktop's own.
struct RecipeShareHooks {
    QString tempFolder = {}; // empty: the system's temporary folder
    std::function<std::unique_ptr<PagePrinter>()> printer = {}; // unset: the desktop's print dialog
};

// One run of an action: who opened the sheet, the sheet, the context and the recipe.
struct RecipeShareRun {
    QPointer<QWidget> opener;
    QPointer<AdaptiveSheet> sheet;
    AppContext* context = nullptr;
    Recipe recipe;
    RecipeShareHooks hooks;
};

// The five ways a recipe leaves the app from its share sheet. Each closes the sheet first
// (the link only once somebody is signed in), works on without it, and after every wait goes
// on only while its opener exists. A failure after the sheet closed is told in a toast
// ("Something went wrong: " and the error) on the file, PDF and print actions. Static
// operations; UI thread.
class RecipeShareActions {
public:
    // Signed out: the sign-in prompt over the open sheet, and nothing shared. Signed in: the
    // link, or the title with the source address or app line and a toast that no link was made.
    static QCoro::Task<void> shareLink(RecipeShareRun run);
    static QCoro::Task<void> shareAsText(RecipeShareRun run);
    // The single-recipe JSON file; with linked recipes, the user chooses whether they go too.
    static QCoro::Task<void> exportJson(RecipeShareRun run);
    static QCoro::Task<void> shareDocument(RecipeShareRun run);
    static QCoro::Task<void> print(RecipeShareRun run);

    // The "Export Linked Recipes?" question, in the catalogue's language.
    static ChoiceDialogParts linkedQuestion(const QString& title, const QList<Recipe>& linked,
        const AppLocalizations& l10n);
};

} // namespace quillmere
