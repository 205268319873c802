#pragma once

#include "ui/screens/library/bulk_action_host.h"
#include "ui/screens/library/bulk_action_rules.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;
class CollabService;

// How a bulk action ended.
struct BulkActionOutcome {
    enum class Status {
        written,
        cancelled,  // a picker, dialog or sheet closed without a choice, or the screen went away
        noCookbook, // too few cookbooks to choose from
        readOnly,   // a recipe of a shared cookbook the user may only view
        failed,     // nothing written; the error is shown
    };
    Status status = Status::cancelled;
    qsizetype count = 0;
    QString error;
    QStringList copyIds;
};

// The library's actions on a selection of recipes, once for the recipe list, the search results
// and the uncategorized list, each screen's member told apart only by BulkActionRules. Each
// action asks first (picker, dialog, sub-recipe sheet), then writes the whole working set in one
// transaction (RecipeBulkWrites), then reports in one toast and ends the selection. A closed
// question writes nothing and keeps the selection; a failure writes nothing, shows errorGeneric
// with the error and keeps the selection. Recipes of a shared cookbook the user may not edit are
// never changed (copying out of one stays allowed); the server still enforces the rights.
// A light value over the host, the database and the collaboration state, which outlive it; an
// action holds copies of what it needs, so writes that have begun end even when the screen
// goes. UI thread.
class BulkRecipeActions {
public:
    BulkRecipeActions(BulkScreen screen, BulkActionHost host, AppDatabase& database, const CollabService& collab);

    const BulkActionRules& rules(BulkAction action) const { return BulkActionRules::of(m_screen, action); }
    // Runs the screen's member of the action; an action the screen does not offer does nothing.
    QCoro::Task<BulkActionOutcome> run(BulkAction action) const;

    // The cookbooks of the collaboration state the user may not change.
    static QSet<QString> lockedCookbooks(const CollabService& collab);

private:
    BulkScreen m_screen;
    BulkActionHost m_host;
    AppDatabase* m_database;
    const CollabService* m_collab;
};

} // namespace quillmere
