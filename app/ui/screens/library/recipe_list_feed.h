#pragma once

#include "database/summary_rows_watch.h"
#include "database/tags_dao.h"

#include <QObject>
#include <QString>

#include <memory>

namespace quillmere {

class AppDatabase;
class RecipeListController;
class SearchCorpusCache;

// Feeds a recipe list from the database: the one summary watch its narrowing calls for over
// the effective cookbook (a new one, and a reset list, when that cookbook changes), read whole
// once (after a first page, for a whole cookbook in a title order) and then row by row from
// the change notices, from the
// first selected tag on the watch of the cookbook's tag map, and for a query the search's
// matches over the cookbook (the same fields as the search page's), asked again on every new
// list. Owned by its screen; UI thread. The database, the DAO and the corpora must outlive it.
class RecipeListFeed final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeListFeed)

public:
    // Enough cards for a full screen of the smallest cards on a large display.
    static constexpr int kFirstPageRows = 120;

    RecipeListFeed(AppDatabase& database, const TagsDao& tags, SearchCorpusCache& corpora,
        RecipeListController& controller, QObject* parent = nullptr);

    // Follows the controller's effective cookbook; the first call starts the feed.
    void sync();
    const QString& cookbookId() const { return m_cookbookId; }
    bool isReadingTags() const { return m_tagStream != nullptr; }
    // How many summary rows the list's reads have made; for tests of what a write costs.
    qint64 rowsRead() const { return m_recipeStream ? m_recipeStream->rowsRead() : 0; }
    // The last read error of either watch; empty when none.
    const QString& lastError() const { return m_lastError; }

private:
    void startRecipes();
    void startTags();
    void search();

    AppDatabase& m_database;
    const TagsDao& m_tags;
    SearchCorpusCache& m_corpora;
    RecipeListController& m_controller;
    quint64 m_searchGeneration = 0;
    QString m_cookbookId;
    bool m_started = false;
    std::unique_ptr<SummaryRowsWatch> m_recipeStream;
    std::unique_ptr<WatchStream<TagsDao::TagIdsByRecipe>> m_tagStream;
    QString m_lastError;
};

} // namespace quillmere
