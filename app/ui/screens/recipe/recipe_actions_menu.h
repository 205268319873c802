#pragma once

#include "database/schema_rows.h"
#include "services/recipe_view/unit_converter.h"
#include "services/recipes/sub_recipe_gathering.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppContext;
class AppContextMenu;
class AppLocalizations;

// The recipe header's actions menu: cooking mode, enhance, share, print, pin, duplicate, copy
// or move to a cookbook, publish (the wizard as a full page) and delete with Undo. The entries
// follow the read-only value; an entry whose screen is not built yet is shown disabled with the
// reason. Every write that
// changes a recipe of a shared cookbook the user may edit marks it for the collaborators' sync.
// The work runs in coroutines that hold what they need by value, so a toast's Undo still works
// after the page is gone. Made by the recipe screen for each header; GUI thread.
class RecipeActionsMenu final {
public:
    struct Inputs {
        Recipe recipe;
        bool readOnly = false;
        // Copy, move and delete then ask which sub-recipes go along.
        bool hasLinkedRecipes = false;
        double scale = 1.0;
        UnitConversion conversion = UnitConversion::none;
    };

    struct Actions {
        std::function<void()> reload;
        std::function<void()> print;
        // Takes the page (or the pane) away after its recipe went to the trash.
        std::function<void()> leave;
        std::function<void()> share = {};
    };

    struct Entry {
        QString value; // empty for a divider
        QString icon;
        QString label;
        bool destructive = false;
        QString disabledReason = {};
        bool isDivider() const { return value.isEmpty(); }
    };

    RecipeActionsMenu(AppContext& context, QWidget* host, Inputs inputs, Actions actions);

    static std::vector<Entry> entries(const Inputs& inputs, const AppLocalizations& l10n);
    std::vector<Entry> entries() const;

    // Shows the menu under the anchor; a chosen entry runs its action.
    AppContextMenu* open(QWidget* anchor) const;
    // Runs the action of a menu value ("cook", "pin", ...); nothing for a disabled one.
    void run(const QString& value) const;

    // The actions themselves; each completes when its work and its toast are done.
    QCoro::Task<void> togglePin() const;
    QCoro::Task<void> duplicate() const;
    QCoro::Task<void> confirmDelete() const;
    // Opens the cookbook sheet; nothing while the cookbook list is not loaded.
    void showCookbookPicker(bool move) const;
    QCoro::Task<void> createCookbookAndPerform(QString name, bool move) const;
    QCoro::Task<void> performCookbookAction(Cookbook target, bool move) const;
    // Trashes the recipes in order and offers Undo for 4 s; the page goes only when its own
    // recipe is among them. Each is marked through its own cookbook.
    QCoro::Task<void> trashRecipes(QList<Recipe> recipes) const;

private:
    struct Subject {
        AppContext* context = nullptr;
        QPointer<QWidget> host;
        Inputs inputs;
        Actions actions;
    };

    static void runOf(const std::shared_ptr<const Subject>& subject, const QString& value);
    static void pickerOf(const std::shared_ptr<const Subject>& subject, bool move);
    static QCoro::Task<void> pinOf(std::shared_ptr<const Subject> subject);
    static QCoro::Task<void> duplicateOf(std::shared_ptr<const Subject> subject);
    static QCoro::Task<void> confirmDeleteOf(std::shared_ptr<const Subject> subject);
    static QCoro::Task<void> trashOf(std::shared_ptr<const Subject> subject, QList<Recipe> recipes);
    static QCoro::Task<void> createCookbookOf(std::shared_ptr<const Subject> subject, QString name, bool move);
    static QCoro::Task<void> performOf(std::shared_ptr<const Subject> subject, Cookbook target, bool move);
    // The recipes the sub-recipe sheet answers for the action; none when cancelled.
    static QCoro::Task<std::optional<QList<Recipe>>> chosenRecipesOf(std::shared_ptr<const Subject> subject,
        SubRecipeAction action);

    std::shared_ptr<const Subject> m_subject;
};

// Marks a recipe for the collaborators' sync when the user may edit the cookbook; a write that
// fails is logged. True when it was marked.
bool markSharedRecipe(AppContext& context, const QString& recipeId, const QString& cookbookId);

} // namespace quillmere
