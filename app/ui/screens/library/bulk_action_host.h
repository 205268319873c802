#pragma once

#include "database/schema_rows.h"
#include "services/recipes/sub_recipe_gathering.h"
#include "ui/screens/library/bulk_action_rules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppLocalizations;

// A cookbook the picker offers; a disabled one is shown with its reason and cannot be chosen.
struct BulkCookbookChoice {
    QString id;
    QString name;
    bool enabled = true;
    QString disabledReason;
};

struct BulkCookbookQuestion {
    QString title;
    QList<BulkCookbookChoice> cookbooks;
};

// A built-in course or category with its translated name.
struct BulkTaxonomyChoice {
    QString id;
    QString emoji;
    QString label;
};

struct BulkTaxonomyQuestion {
    QString title;
    QList<BulkTaxonomyChoice> entries;
    bool draggable = false;
};

struct BulkDeleteQuestion {
    QString title;
    QString body;
    QString cancelLabel;
    QString deleteLabel;
    bool themeDanger = false; // else plain red
};

// What the sub-recipe sheet answered, and whether it was shown at all (it is not when every
// linked sub-recipe is already chosen).
struct BulkSubRecipeAnswer {
    QStringList ids;
    bool shown = false;
};

// A recipe among search's shown results, in result order.
struct BulkShownRecipe {
    QString id;
    bool isFavorite = false;
};

// What a screen lends the bulk actions: its selection, its pickers and dialogs (each answering
// none when closed), its toasts and whether it is still shown. The widget side of one screen
// fills it (BulkActionPrompts for the recipe list); the actions hold it by value for their whole
// run, so every callback must stay safe to call after the screen has gone. UI thread.
struct BulkActionHost {
    std::shared_ptr<const AppLocalizations> l10n;
    std::function<bool()> isShown;
    std::function<QStringList()> selection;
    // Search only.
    std::function<QList<BulkShownRecipe>()> shownResults;
    // None while the cookbooks are still loading.
    std::function<std::optional<QList<Cookbook>>()> cookbooks;
    std::function<QCoro::Task<std::optional<QString>>(BulkCookbookQuestion)> askCookbook;
    std::function<QCoro::Task<std::optional<QString>>(BulkTaxonomyQuestion)> askTaxonomy;
    std::function<QCoro::Task<bool>(BulkDeleteQuestion)> confirmDelete;
    std::function<QCoro::Task<std::optional<BulkSubRecipeAnswer>>(SubRecipeAction, QStringList)> askSubRecipes;
    std::function<void(BulkToastKind, QString)> toast;
    // A result toast whose Undo runs the function (the delete's).
    std::function<void(QString, std::function<void()>)> undoableToast;
    // Takes down a loading toast of this action that no result toast will replace.
    std::function<void()> dismissLoading;
    std::function<void()> exitSelection;
    // Search only: its results are read again.
    std::function<void()> invalidateSearch;
};

} // namespace quillmere
