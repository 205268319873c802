#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

#include "services/sync/pull_apply_context.h"
#include "utils/json.h"

namespace quillmere {

class SqliteConnection;

// The table steps of a pulled page other than recipes and deletions: cookbooks, the five
// taxonomy tables, meal plans, shopping lists and their items. Each takes the page's value for
// its table, writes or deletes the accepted rows and gives how many. Runs on the database worker
// inside the page's transaction; holds references for the length of one page.
class PullTableSteps {
public:
    PullTableSteps(SqliteConnection& connection, const PullApplyContext& context, QDateTime now)
        : m_connection(connection), m_context(context), m_now(std::move(now))
    {
    }

    // `sharedOwners` (cookbook id -> owner) is given by the family pull only; a cookbook it does
    // not name keeps the owner it has.
    qint64 cookbooks(const Json* value, const std::optional<QHash<QString, QString>>& sharedOwners);
    qint64 categories(const Json* value);
    qint64 customCategories(const Json* value);
    qint64 customCourses(const Json* value);
    qint64 tags(const Json* value);
    qint64 shoppingCategories(const Json* value);
    qint64 mealPlans(const Json* value);
    qint64 shoppingLists(const Json* value);
    qint64 shoppingListItems(const Json* value);

    // id -> stored stamp (none where the column is null) of those `ids` that exist, one query per
    // chunk of 500.
    static QHash<QString, std::optional<QDateTime>> localStamps(SqliteConnection& connection, const QString& table,
        const QString& idColumn, const QString& stampColumn, const QStringList& ids);

private:
    // The loop every step shares: accept each row of `Wire`'s table by the skip rule (with the
    // stored stamps of `stampedTable` when it has an update time; taxonomy rows instead go by
    // their bare id and the journal's touches), delete a row marked deleted, else `write` what
    // it reads; counts both.
    template <typename Wire, typename Write>
    qint64 eachAccepted(const Json* value, const QString& stampedTable, Write write);

    SqliteConnection& m_connection;
    const PullApplyContext& m_context;
    QDateTime m_now;
};

} // namespace quillmere
