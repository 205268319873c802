/*
 * Feeds the controller from the database: one stream for the recipe rows, one for the tag map, and
 * a search run for each new query or row update. sync() starts the streams and restarts them when
 * the effective cookbook changes; before its first call nothing is read. Tags are read only once
 * one is selected. Results that arrive late are recognised by a generation number and dropped.
 */
#include "ui/screens/library/recipe_list_feed.h"

#include "services/search/search_corpus_cache.h"
#include "services/search/search_ranking.h"
#include "ui/screens/library/recipe_list_controller.h"
#include "ui/widgets/error_report.h"
#include "utils/exception_message.h"

#include "utils/async.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace quillmere {

RecipeListFeed::RecipeListFeed(AppDatabase& database, const TagsDao& tags, SearchCorpusCache& corpora,
    RecipeListController& controller, QObject* parent)
    : QObject(parent), m_database(database), m_tags(tags), m_corpora(corpora), m_controller(controller)
{
    connect(&m_controller, &RecipeListController::queryChanged, this, &RecipeListFeed::search);
    connect(&m_controller, &RecipeListController::changed, this, [this] {
        // A missing stream is the cue to start one, so the many other change notices pass through
        // without effect.
        if (!m_controller.selectedTags().isEmpty() && !m_tagStream && m_started)
            startTags();
    });
}

void RecipeListFeed::sync()
{
    const QString cookbook = m_controller.effectiveCookbookId();
    // Repeated calls for the same cookbook cost nothing and leave the running streams alone.
    if (m_started && cookbook == m_cookbookId)
        return;
    const bool switching = m_started;
    m_started = true;
    m_cookbookId = cookbook;
    startRecipes();
    // A switch drops the old cookbook's tag stream. With no tag selected it stays empty, and the
    // handler in the constructor starts it later.
    if (switching || !m_controller.selectedTags().isEmpty()) {
        m_tagStream.reset();
        if (!m_controller.selectedTags().isEmpty())
            startTags();
    }
}

void RecipeListFeed::startRecipes()
{
    const RecipeListParams& p = m_controller.params();
    std::optional<QString> categoryId;
    std::optional<QString> courseId;
    switch (m_controller.source()) {
    case RecipeListSource::filtered:
        categoryId = p.categoryId;
        courseId = p.courseId;
        break;
    case RecipeListSource::byCourse:
        courseId = p.courseId;
        break;
    case RecipeListSource::byCategory:
        categoryId = p.categoryId;
        break;
    case RecipeListSource::forCookbook:
        break;
    }
    m_recipeStream = watchSummaryRowsFiltered(m_database, m_cookbookId, categoryId, courseId);
    // A whole cookbook in a title order paints a first screen from the title index before the
    // whole list is read; the first list of a new stream replaces the old one whole; later
    // ones are diffed or patched.
    std::optional<SummaryRowsWatch::FirstPage> page;
    // The order is kept with the stream, so if the user sorts anew before the page arrives,
    // setFirstPage() sees the mismatch and drops it.
    const RecipeSortMode mode = m_controller.sortMode();
    if (m_controller.source() == RecipeListSource::forCookbook && !m_controller.isFiltered()
        && (mode == RecipeSortMode::aToZ || mode == RecipeSortMode::zToA))
        page = SummaryRowsWatch::FirstPage{kFirstPageRows, mode == RecipeSortMode::zToA};
    // Shared with the callback, which outlives this method. A first page uses it up too: the whole
    // list then comes with newSource false and is diffed below the page, while a dropped page has
    // left its own reset pending in the controller.
    auto first = std::make_shared<bool>(true);
    QPointer<RecipeListFeed> self(this);
    m_recipeStream->listen(
        [self, first, mode](const SummaryRowsWatch::Update& update) {
            if (!self)
                return;
            if (update.firstPage)
                self->m_controller.setFirstPage(update.recipes, mode);
            else if (update.whole)
                self->m_controller.setRecipes(update.recipes, *first);
            else
                self->m_controller.patchRecipes(update.recipes, update.removedIds);
            *first = false;
            // A write that brought this list may have changed what the query finds.
            self->search();
        },
        [self](const std::exception_ptr& error) {
            if (!self)
                return;
            // The rows already shown stay; the error is just kept and logged.
            self->m_lastError = exceptionMessage(error);
            error_report::log(u"RecipeList", u"Read failed", error);
        },
        page);
}

void RecipeListFeed::startTags()
{
    // The stream is in place before the restart, whose change notice brings the caller back here.
    m_tagStream = m_tags.watchTagIdsByRecipe(m_cookbookId);
    // Each map carries the number of its restart, so one from a replaced stream no longer matches
    // and is ignored.
    const int generation = m_controller.restartTags();
    QPointer<RecipeListFeed> self(this);
    m_tagStream->listen(
        [self, generation](const TagsDao::TagIdsByRecipe& tagIds) {
            if (self)
                self->m_controller.setTagIds(generation, tagIds);
        },
        [self](const std::exception_ptr& error) {
            if (!self)
                return;
            self->m_lastError = exceptionMessage(error);
            error_report::log(u"RecipeList", u"Tag read failed", error);
        });
}

void RecipeListFeed::search()
{
    const QString key = m_controller.searchKey();
    if (key.isEmpty() || !m_started)
        return;
    // Typing "pi" and then "pie" gives 1 and 2; when the answer for 1 arrives, it differs from the
    // current 2 and is dropped.
    const quint64 generation = ++m_searchGeneration;
    // The lambda captures nothing on purpose: a coroutine keeps copies of its parameters, but
    // captures would vanish with the temporary lambda at the first suspension.
    [](QPointer<RecipeListFeed> self, SearchCorpusCache* corpora, QString cookbookId, QString key,
        quint64 generation) -> QCoro::Task<> {
        const SearchCorpusRead read = co_await corpora->corpus(cookbookId);
        // The feed may be gone or a newer search begun after any co_await, so both are checked
        // before members are touched, here and after the worker.
        if (!self || generation != self->m_searchGeneration)
            co_return;
        if (!read.corpus) {
            self->m_lastError = read.error;
            error_report::log(u"RecipeList", u"Search read failed", read.failure);
            co_return;
        }
        // The worker gets its own copies of the corpus handle and the key, and so never reads the
        // feed from another thread.
        auto matching = [corpus = read.corpus, key] { return SearchRanking::matchingIds(*corpus, key); };
        QSet<QString> ids = co_await runOnWorker(std::move(matching));
        if (self && generation == self->m_searchGeneration)
            self->m_controller.setSearchMatches(key, std::move(ids));
    }(QPointer(this), &m_corpora, m_cookbookId, key, generation);
}

} // namespace quillmere

#include "moc_recipe_list_feed.cpp"
