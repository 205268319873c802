#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

#include "services/shopping/shopping_stacking_service.h"

namespace quillmere {

class AppDatabase;

// One stacking step: every selected item of one recipe, all of its nodes together, since a
// second step for the same recipe would replace the first one's amounts.
struct WizardStackingStep {
    QString recipeId;
    QString recipeTitle;
    QList<StackingIngredient> items;
};

// What the wizard's add button writes.
struct ShoppingWizardAddRequest {
    // The list to add to; none means a new list named newListName.
    std::optional<QString> listId;
    QString newListName;
    QList<WizardStackingStep> steps;
    // Root recipes that get a planned meal, in order; empty writes none.
    QStringList mealRecipeIds;
    QDate mealDate;
    QString mealType;
};

struct [[nodiscard]] ShoppingWizardAddOutcome {
    bool ok = false;
    QString error; // the failure's own text, for the log
    // The exception behind a failure, for the wizard to tell in the user's words.
    std::exception_ptr failure;
    QString listId;
    int mealRows = 0;
};

// Writes the wizard's outcome as one job on the database worker, in one transaction: the new
// list (or a check that the chosen one still exists), every stacking step in order, then the
// planned meals. A failure anywhere writes nothing, so the user can try again with every choice
// kept and no half-made list or repeated meals. Holds nothing but the database; UI thread.
class ShoppingWizardWriter {
public:
    explicit ShoppingWizardWriter(AppDatabase& database) : m_db(database) {}

    QCoro::Task<ShoppingWizardAddOutcome> add(ShoppingWizardAddRequest request) const;

private:
    AppDatabase& m_db;
};

} // namespace quillmere
