#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include "database/schema_rows.h"
#include "services/craving/craving_options.h"
#include "services/craving/craving_result.h"

namespace quillmere {

class AppDatabase;
class CommunityService;

// Turns moods, categories and a source into at most 50 shuffled suggestions from the library
// and the community feed. Holds nothing between searches: the wizard makes one per search and
// awaits findRecipes once. The random generator is the caller's, so tests can seed it. UI
// thread; the reads run on the database worker.
class CravingService {
public:
    static constexpr int kMaxResults = 50;

    // `community` may be null: the community part then finds nothing.
    CravingService(AppDatabase& database, const CommunityService* community, QRandomGenerator random);

    // A failing library read ends the search with its error; a failing community request only
    // leaves the community part empty.
    QCoro::Task<QList<CravingResult>> findRecipes(QList<CravingMood> moods, QSet<QString> categoryIds,
        CravingSource source);

    // At least one mood accepts the recipe (every recipe without moods).
    static bool matchesMoods(const Recipe& recipe, const QList<CravingMood>& moods);
    // At least one id accepts the recipe; "__5ings" asks for 1 to 5 ingredients that are no
    // heading, counted beforehand.
    static bool matchesSelectedCategories(const Recipe& recipe, const QSet<QString>& categoryIds, int ingredientCount);
    static bool communityMatchesMoods(const CommunityRecipeFeedItem& item, const QList<CravingMood>& moods);
    // Local and community in turns, 25 of each, topped up to 50 from the longer one.
    static QList<CravingResult> interleave(const QList<CravingResult>& local, const QList<CravingResult>& community);

    static CravingResult fromCommunity(const CommunityRecipeFeedItem& item);

private:
    QCoro::Task<QList<CravingResult>> findLocalRecipes(QList<CravingMood> moods, QSet<QString> categoryIds);
    QCoro::Task<QList<CravingResult>> findCommunityRecipes(QList<CravingMood> moods);

    AppDatabase& m_database;
    const CommunityService* m_community = nullptr;
    QRandomGenerator m_random;
};

} // namespace quillmere
