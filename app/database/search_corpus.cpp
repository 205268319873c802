/*
 * Builds an in-memory snapshot of one cookbook's live recipes, folded for matching, from two
 * selects on one connection. The recipes select fills the entries in rowid order, the names select
 * then adds ingredient names to their recipe's buffer through an id-to-index map, and titles are
 * ranked last, once every entry is in. After a change, patchedOn rereads only the given rows into
 * a copy and returns nothing when the set of recipes differs. Positions in entries are the keys of
 * namesHoldingSeparator, so the entries must keep their order.
 */
#include "database/search_corpus.h"

#include "database/app_database.h"
#include "database/sql_value.h"
#include "utils/accent_folding.h"

#include <algorithm>
#include <numeric>

namespace quillmere {

namespace {

// A null or non-text value reads as an empty string. The static gives that case something to refer
// to after the call; otherwise the reference points into the row and lasts no longer than it.
const QString& textAt(const ResultRow& row, int index)
{
    static const QString empty;
    const QString* text = std::get_if<QString>(&row.at(index));
    return text ? *text : empty;
}

// The fold of an already lower-cased text, sharing it when folding changes nothing.
QString foldedFrom(const QString& lower)
{
    QString folded = foldAccents(lower);
    return folded == lower ? lower : folded;
}

// Sorts indexes, not the entries, because namesHoldingSeparator refers to entries by position.
// Equal titles share a rank and the next title takes the following number: apple, bread, bread,
// cake get 0, 1, 1, 2.
void rankTitles(std::vector<SearchCorpusEntry>& entries)
{
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
        [&](int a, int b) { return entries[size_t(a)].lowerTitle < entries[size_t(b)].lowerTitle; });
    int rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && entries[size_t(order[i - 1])].lowerTitle != entries[size_t(order[i])].lowerTitle)
            ++rank;
        entries[size_t(order[i])].titleRank = rank;
    }
}

} // namespace

QString SearchCorpus::recipesSql()
{
    // The Part's "SELECT *" reads only what a result row carries: no notes, no nutrition.
    // The rowid last, so the summary's columns keep their places.
    return QStringLiteral("SELECT ") + RecipeSummary::selectList()
        + QStringLiteral(", rowid AS row_id FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL ORDER BY rowid");
}

QString SearchCorpus::namesSql()
{
    return QStringLiteral("SELECT i.recipe_id AS rid, i.name AS iname FROM ingredients i "
                          "INNER JOIN recipes r ON r.id = i.recipe_id "
                          "WHERE r.cookbook_id = ? AND r.deleted_at IS NULL");
}

// Leaves foldedNames and titleRank at their defaults: both depend on more than this row, so the
// caller fills them.
SearchCorpusEntry entryOf(const ResultRow& row, const RecipeSummary::Indexes& indexes, int rowIdAt)
{
    SearchCorpusEntry entry;
    entry.recipe = RecipeSummary::fromRow(row, indexes);
    entry.rowId = std::get<qint64>(row.at(rowIdAt));
    entry.lowerTitle = entry.recipe.title.toLower();
    entry.foldedTitle = foldedFrom(entry.lowerTitle);
    entry.foldedDescription = foldAccents(entry.recipe.description.value_or(QString()));
    if (entry.recipe.lastViewedAt)
        entry.viewedMs = entry.recipe.lastViewedAt->toMSecsSinceEpoch();
    return entry;
}

SearchCorpus SearchCorpus::readOn(SqliteConnection& connection, const QString& cookbookId)
{
    SearchCorpus corpus;
    corpus.cookbookId = cookbookId;
    QHash<QString, int> indexOf;
    std::optional<RecipeSummary::Indexes> indexes;
    int rowIdAt = -1;
    connection.forEachRow(recipesSql(), {cookbookId}, [&](const ResultRow& row) {
        if (!indexes) {
            indexes = RecipeSummary::indexesIn(*row.columns());
            rowIdAt = row.columns()->indexOf("row_id");
        }
        SearchCorpusEntry entry = entryOf(row, *indexes, rowIdAt);
        // The id is the table's key: a recipe comes once, so a score is never bumped.
        if (indexOf.contains(entry.recipe.id))
            return;
        indexOf.insert(entry.recipe.id, int(corpus.entries.size()));
        corpus.entries.push_back(std::move(entry));
    });
    const QChar separator(kNameSeparator);
    QString lastId;
    int last = -1;
    connection.forEachRow(namesSql(), {cookbookId}, [&](const ResultRow& row) {
        const QString& id = textAt(row, 0);
        // The select has no ORDER BY, so one recipe's rows may come apart. A run of equal ids
        // costs one lookup, and a return to an earlier id is looked up again.
        if (last < 0 || id != lastId) {
            last = indexOf.value(id, -1);
            lastId = id;
        }
        if (last < 0)
            return;
        const QString name = foldAccents(textAt(row, 1));
        SearchCorpusEntry& entry = corpus.entries[size_t(last)];
        // The split must come before this name joins the buffer: no earlier name held the
        // separator, so egg and salt still come apart correctly. Later names of the recipe then go
        // to both places.
        if (name.contains(separator)) {
            QStringList& names = corpus.namesHoldingSeparator[last];
            if (names.isEmpty() && !entry.foldedNames.isEmpty())
                names = entry.foldedNames.split(separator);
            names.append(name);
        } else if (const auto found = corpus.namesHoldingSeparator.find(last); found != corpus.namesHoldingSeparator.end()) {
            found->append(name);
        }
        if (!entry.foldedNames.isEmpty())
            entry.foldedNames += separator;
        entry.foldedNames += name;
    });
    for (SearchCorpusEntry& entry : corpus.entries)
        entry.foldedNames.squeeze();
    rankTitles(corpus.entries);
    return corpus;
}

std::optional<SearchCorpus> SearchCorpus::patchedOn(SqliteConnection& connection, const SearchCorpus& corpus,
    const QSet<qint64>& rows)
{
    QString sql = recipesSql();
    // Works only while recipesSql() ends with exactly this text. The added condition must precede
    // any ordering, and the order is not needed because the rows go into a hash.
    sql.chop(QStringLiteral(" ORDER BY rowid").size());
    sql += QStringLiteral(" AND rowid IN (");
    QList<SqlValue> args{corpus.cookbookId};
    for (const qint64 rowId : rows) {
        sql += args.size() == 1 ? QStringLiteral("?") : QStringLiteral(",?");
        args << rowId;
    }
    sql += QLatin1Char(')');
    QHash<qint64, SearchCorpusEntry> fresh;
    std::optional<RecipeSummary::Indexes> indexes;
    int rowIdAt = -1;
    connection.forEachRow(sql, args, [&](const ResultRow& row) {
        if (!indexes) {
            indexes = RecipeSummary::indexesIn(*row.columns());
            rowIdAt = row.columns()->indexOf("row_id");
        }
        SearchCorpusEntry entry = entryOf(row, *indexes, rowIdAt);
        fresh.insert(entry.rowId, std::move(entry));
    });
    // The given corpus may be shared with a scoring thread, so the changes go into a copy.
    SearchCorpus patched = corpus;
    bool retitled = false;
    qsizetype found = 0;
    for (SearchCorpusEntry& entry : patched.entries) {
        if (!rows.contains(entry.rowId))
            continue;
        const auto now = fresh.find(entry.rowId);
        if (now == fresh.end() || now->recipe.id != entry.recipe.id)
            return std::nullopt; // left the cookbook or the library, or another recipe now
        // Compared before the entry is overwritten. The names and the rank are not in this select,
        // so they are carried over from the old entry.
        retitled = retitled || now->lowerTitle != entry.lowerTitle;
        now->foldedNames = std::move(entry.foldedNames);
        now->titleRank = entry.titleRank;
        entry = std::move(*now);
        ++found;
    }
    // Every matched row was counted, so a surplus in fresh is a row the old corpus did not have:
    // three read and two found means one joined.
    if (found != fresh.size())
        return std::nullopt; // a row joined the cookbook
    if (retitled)
        rankTitles(patched.entries);
    return patched;
}

QCoro::Task<std::shared_ptr<const SearchCorpus>> SearchCorpus::read(AppDatabase& database, QString cookbookId)
{
    auto job = database.run([cookbookId = std::move(cookbookId)](SqliteConnection& connection) {
        return std::make_shared<const SearchCorpus>(readOn(connection, cookbookId));
    });
    co_return co_await job;
}

} // namespace quillmere
