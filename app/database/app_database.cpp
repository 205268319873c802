/*
 * Turns each statement, batch or wipe into a job that run() hands to the single database worker,
 * and gives the caller a task to await. The constructor wires the worker to two callbacks, one
 * that opens and migrates the file and one that carries changed table names back as tablesChanged.
 * Wipes and batches wrap their body in a transaction on the worker's connection. close() ends the
 * worker, and the destructor goes through it too.
 */
#include "database/app_database.h"

#include <QDir>
#include <QStandardPaths>

#include "database/default_data_seeder.h"
#include "database/recipe_dao.h"
#include "database/journal_clock.h"
#include "database/schema_migrator.h"
#include "database/tags_dao.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

namespace quillmere {

namespace {

void deleteAll(SqliteConnection& connection, std::initializer_list<const TableInfo*> tables)
{
    for (const TableInfo* table : tables) {
        // An empty condition with no arguments takes in every row of the table.
        connection.deleteWhere(*table, {}, {});
        // A wipe is announced for every table it empties, even one that was empty already.
        connection.markChanged(table->name());
    }
}

void wipeLocalRecipeData(SqliteConnection& connection)
{
    // ShoppingCategory is not in this list, so a wipe of the recipe side does not empty it;
    // wipeAllUserData does.
    deleteAll(connection, {&RecipeLink::table(), &RecipeTag::table(), &UserIngredientMapping::table(),
        &Ingredient::table(), &Step::table(), &MealPlan::table(), &Recipe::table(), &Cookbook::table(),
        &Category::table(), &Tag::table(), &CustomCourse::table(), &CustomCategory::table(),
        &ShoppingListItem::table()});
    // The row with id "list_default" stays although its items were deleted above. Because this
    // delete has a condition, it can't go through deleteAll and has to announce its table itself.
    connection.deleteWhere(ShoppingList::table(), QStringLiteral("id <> ?"), {QStringLiteral("list_default")});
    connection.markChanged(ShoppingList::table().name());
    DefaultDataSeeder::seed(connection);
}

void wipeAllUserData(SqliteConnection& connection)
{
    deleteAll(connection, {&RecipeLink::table(), &RecipeTag::table(), &Ingredient::table(), &Step::table(),
        &MealPlan::table(), &ShoppingListItem::table(), &ShoppingList::table(), &Recipe::table(),
        &Cookbook::table(), &Category::table(), &Tag::table(), &CustomCourse::table(),
        &CustomCategory::table(), &ShoppingCategory::table(), &UserIngredientMapping::table()});
    // Seeding comes after the deletes, which would otherwise remove the default rows again.
    DefaultDataSeeder::seed(connection);
}

} // namespace

AppDatabase::AppDatabase(QString filePath, Clock& clock, QObject* parent)
    : QObject(parent), m_filePath(std::move(filePath)), m_clock(clock),
      m_journalClock(std::make_unique<JournalClock>(clock)), m_idStamps(std::make_unique<IdStamps>(clock))
{
    m_worker = std::make_unique<DatabaseWorker>(
        m_filePath, [this](SqliteConnection& connection) { openOnWorker(connection); },
        [this](QSet<QString> tables) {
            // The queued call emits the signal from this object's own thread, not from the worker.
            // Naming this object as the context also drops a call still waiting when the object is
            // destroyed.
            QMetaObject::invokeMethod(
                this, [this, tables = std::move(tables)] { emit tablesChanged(tables); }, Qt::QueuedConnection);
        });
}

AppDatabase::~AppDatabase()
{
    // The worker's callbacks hold a pointer to this object, so the worker is closed while the
    // members are still alive.
    close();
}

QString AppDatabase::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("quillmere.sqlite"));
}

void AppDatabase::openOnWorker(SqliteConnection& connection)
{
    SchemaMigrator::open(connection, m_clock.nowMs());
}

QCoro::Task<qint64> AppDatabase::customStatement(QString sql, QList<SqlValue> args, QSet<QString> updates,
    DbContext context)
{
    return run([sql = std::move(sql), args = std::move(args), updates = std::move(updates)](SqliteConnection& c) {
        const qint64 changes = c.execute(sql, args);
        // The tables are announced whatever the count is, so a statement that changed 0 rows still
        // wakes their listeners.
        for (const QString& table : updates)
            c.markChanged(table);
        return changes;
    }, context);
}

QCoro::Task<ResultSet> AppDatabase::customSelect(QString sql, QList<SqlValue> args, DbContext context)
{
    return run([sql = std::move(sql), args = std::move(args)](SqliteConnection& c) { return c.query(sql, args); },
        context);
}

QCoro::Task<qint64> AppDatabase::deleteWhere(const TableInfo& table, QString where, QList<SqlValue> args,
    DbContext context)
{
    // The table is captured by reference while the text and arguments move into the job, so the
    // table description must outlive the job.
    return run([&table, where = std::move(where), args = std::move(args)](SqliteConnection& c) {
        return c.deleteWhere(table, where, args);
    }, context);
}

QCoro::Task<void> AppDatabase::batch(WriteBatch writes, DbContext context)
{
    return run([writes = std::move(writes)](SqliteConnection& c) { c.runInTransaction([&] { writes.runOn(c); }); },
        context);
}

QCoro::Task<void> AppDatabase::batch(std::function<void(WriteBatch&)> fill, DbContext context)
{
    return run([fill = std::move(fill)](SqliteConnection& c) {
        c.runInTransaction([&] {
            // The batch is bound to the connection inside the transaction, so fill must capture
            // only what may be used on the worker thread.
            WriteBatch writes(c);
            fill(writes);
        });
    }, context);
}

QCoro::Task<void> AppDatabase::wipe(void (*body)(SqliteConnection&))
{
    // Deleting and reseeding share one transaction, so a failed seed does not leave the library
    // emptied.
    return run([body](SqliteConnection& c) { c.runInTransaction([&] { body(c); }); });
}

QCoro::Task<void> AppDatabase::deleteLocalRecipeData()
{
    return wipe(&wipeLocalRecipeData);
}

QCoro::Task<void> AppDatabase::deleteAllUserData()
{
    return wipe(&wipeAllUserData);
}

QCoro::Task<WriteAccess> AppDatabase::writeAccess()
{
    return run([](SqliteConnection& c) { return c.writeAccess(); });
}

RecipeDao AppDatabase::recipeDao()
{
    return RecipeDao(*this);
}

TagsDao& AppDatabase::tagsDao()
{
    // Created on first use without a lock, so calls must stay on one thread. The reference lasts
    // as long as this database.
    if (!m_tagsDao)
        m_tagsDao = std::make_unique<TagsDao>(*this);
    return *m_tagsDao;
}

void AppDatabase::close()
{
    // The closed worker is kept, not reset, because run() dereferences it without a check.
    if (m_worker)
        m_worker->close();
}

} // namespace quillmere

#include "moc_app_database.cpp"
