/*
 * Turns a pulled page into one database job and reports either the rows written or an error text.
 * apply() first gathers what the rows are judged against: the skip sets, the run's start, the
 * clock offset and the journal's last local edits. The job then runs the table steps and the
 * deletions in a single transaction, through a helper that keeps the journal silent and turns
 * exceptions into results. Deletions from a push answer take the same route, but without a context
 * or skip test.
 */
#include "services/sync/pull_page_applier.h"

#include <QFileInfo>

#include "database/app_database.h"
#include "database/database_error.h"
#include "database/sync_journal.h"
#include "services/sync/pull_recipe_step.h"
#include "services/sync/pull_table_steps.h"
#include "services/sync/pulled_row.h"
#include "services/sync/remote_deletions.h"
#include "services/sync/remote_write_mute.h"
#include "services/sync/sync_wire_rows.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/iso8601.h"

namespace quillmere {

namespace {

// The entities whose local edits are looked up in the journal; the names become the keys of the
// context's touched map, which accept() searches by table.
const QStringList& touchedEntities()
{
    static const QStringList entities = {SyncJournal::categories, SyncJournal::customCategories,
        SyncJournal::customCourses, SyncJournal::tags, SyncJournal::shoppingCategories};
    return entities;
}

// Resolves links and drops the closing slash. A folder that does not exist has no canonical path
// and is left out.
QStringList canonicalFolders(const QStringList& folders)
{
    QStringList out;
    for (const QString& folder : folders) {
        QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty())
            out.append(canonical.endsWith(u'/') ? canonical.chopped(1) : canonical);
    }
    return out;
}

// The page body, on the worker: every table step in the order parents come before children.
qint64 writePage(SqliteConnection& c, const Json& page, const PullApplyContext& context,
    const PullApplyOptions& options, const QStringList& folders, const QDateTime& now)
{
    PullTableSteps tables(c, context, now);
    qint64 count = tables.cookbooks(jsonMember(page, CookbookWire::key), options.sharedOwners);
    count += tables.categories(jsonMember(page, CategoryWire::key));
    count += tables.customCategories(jsonMember(page, CustomCategoryWire::key));
    count += tables.customCourses(jsonMember(page, CustomCourseWire::key));
    count += tables.tags(jsonMember(page, TagWire::key));
    count += tables.shoppingCategories(jsonMember(page, ShoppingCategoryWire::key));
    count += PullRecipeStep(c, context, folders).apply(jsonMember(page, RecipeWire::key), options.skipRecipeIds);
    count += tables.mealPlans(jsonMember(page, MealPlanWire::key));
    count += tables.shoppingLists(jsonMember(page, ShoppingListWire::key));
    count += tables.shoppingListItems(jsonMember(page, ShoppingListItemWire::key));
    // A row the page must not overwrite is not deleted by it either: it holds an edit that has
    // not gone out yet.
    const auto skipped = [&](const QString& entity, const QString& id) {
        // Recipes can be held back by two separate sets, the caller's skipRecipeIds and the
        // context's skip; either one is enough to keep the row.
        if (entity == u"recipes" && options.skipRecipeIds && options.skipRecipeIds->contains(id))
            return true;
        const auto ids = context.skip.find(entity);
        return ids != context.skip.end() && ids->second.contains(id);
    };
    // Absent, empty or non-array deletions count as none and do not fail the page.
    if (const Json* deletions = jsonMember(page, "deletions"); deletions && deletions->is_array() && !deletions->empty())
        count += RemoteDeletions(c, now).applyAll(*deletions, skipped);
    return count;
}

// Runs `job` on the worker with the journal silent; any error becomes the result's text.
QCoro::Task<PullApplyResult> runRemote(AppDatabase& database, std::function<qint64(SqliteConnection&)> job,
    QString what)
{
    PullApplyResult result;
    try {
        // The body moves the job out, so it can run only once. It refers to locals of this
        // coroutine, which stay alive because the call is awaited here.
        const auto body = [&database, &job](DbContext remote) -> QCoro::Task<qint64> {
            qint64 count = co_await database.run(std::move(job), remote);
            co_return count;
        };
        result.applied = co_await SyncJournal::applyingRemote(body);
    } catch (const PulledPageError& error) {
        // The whole result is replaced, so a failure reports 0 rows along with its text.
        result = {0, error.message()};
    } catch (const DatabaseError& error) {
        result = {0, error.message()};
    } catch (const std::exception& error) {
        result = {0, QString::fromUtf8(error.what())};
    }
    if (!result.ok())
        logLine(u"Sync", what + QStringLiteral(" not applied: ") + result.error);
    co_return result;
}

} // namespace

PullPageApplier::PullPageApplier(AppDatabase& database, RemoteWriteMute& mute, const Clock& clock,
    QStringList pictureFolders)
    : m_database(database), m_mute(mute), m_clock(clock), m_pictureFolders(std::move(pictureFolders))
{
}

QCoro::Task<PullApplyResult> PullPageApplier::apply(std::shared_ptr<const Json> page, qint64 syncStartMicros,
    PullApplyOptions options)
{
    PullApplyContext context;
    context.skip = std::move(options.skip);
    context.syncStartMicros = syncStartMicros;
    // A missing, null or unparseable serverTime leaves the offset at 0, taking both clocks as
    // equal; a value that is not a string refuses the page before anything is written.
    if (const Json* serverTime = jsonMember(*page, "serverTime"); serverTime && !serverTime->is_null()) {
        if (!serverTime->is_string())
            co_return PullApplyResult{0, QStringLiteral("The page's serverTime is not a text")};
        // Positive when the server is ahead: 12:00:05 there against 12:00:00 here gives 5000.
        if (const std::optional<qint64> ms = parseIso8601Ms(fromUtf8String(serverTime->get_ref<const std::string&>())))
            context.serverOffsetMs = *ms - m_clock.nowMs();
    }
    try {
        // Read before the job is built, because the job is a plain function on the worker and
        // cannot await the journal.
        for (const QString& entity : touchedEntities())
            context.touched[entity] = co_await SyncJournal::touched(m_database, entity);
    } catch (const DatabaseError& error) {
        co_return PullApplyResult{0, error.message()};
    }

    // Held until this coroutine ends, so it spans the awaited write. The early returns above come
    // before it and never mute the stream.
    const RemoteWriteMute::Scope mute(m_mute);
    // One instant for the whole page, so every step that uses it sees the same time.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs(), Qt::UTC);
    // Named, not a temporary inside the awaited call: GCC 12 mishandles the lifetime of such temporaries.
    std::function<qint64(SqliteConnection&)> job = [page = std::move(page), context = std::move(context),
                                                       options = std::move(options), folders = m_pictureFolders,
                                                       now](SqliteConnection& c) {
        // Resolving folders reads the file system, so it happens on the worker and before the
        // transaction opens.
        const QStringList canonical = canonicalFolders(folders);
        qint64 count = 0;
        // If a step throws, the count is never returned; the exception leaves the job and
        // runRemote turns it into the error text.
        c.runInTransaction([&] { count = writePage(c, *page, context, options, canonical, now); });
        return count;
    };
    PullApplyResult result = co_await runRemote(m_database, std::move(job), QStringLiteral("Pulled page"));
    co_return result;
}

QCoro::Task<PullApplyResult> PullPageApplier::applyDeletions(Json entries)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs(), Qt::UTC);
    std::function<qint64(SqliteConnection&)> job = [entries = std::move(entries), now](SqliteConnection& c) {
        qint64 count = 0;
        // No skip test is passed here, unlike for a page's own deletions, so this call names no
        // rows to hold back.
        c.runInTransaction([&] { count = RemoteDeletions(c, now).applyAll(entries); });
        return count;
    };
    PullApplyResult result = co_await runRemote(m_database, std::move(job), QStringLiteral("Remote deletions"));
    co_return result;
}

} // namespace quillmere
