#pragma once

#include "ui/screens/library/quick_access_items.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class Clock;
class MealPlanDao;
class RecipeDao;

// What quick access reads and writes, as calls a test can slow down or fail. `of` gives the
// app's own: the DAOs, and the first result of the recently-viewed watch (read once, the
// subscription dropped at once). Each call may throw the database's error. A plain value.
struct QuickAccessStore {
    std::function<QCoro::Task<QList<MealPlan>>(QDateTime start, QDateTime end)> mealsInRange;
    std::function<QCoro::Task<std::optional<Recipe>>(QString id)> recipeById;
    std::function<QCoro::Task<QList<Recipe>>(QString cookbookId)> pinned;
    std::function<QCoro::Task<QList<Recipe>>(QString cookbookId, qint64 limit)> recentlyViewed;
    std::function<QCoro::Task<void>(QString id, bool favorite)> setFavorite;

    static QuickAccessStore of(RecipeDao& recipes, MealPlanDao& meals);
};

// The state of the quick access screen without its widgets: the loaded items (today's planned
// meals, then the cookbook's pinned recipes, then its 20 most recently viewed, each recipe once,
// the first source winning), the loading flag, and the filter, sort and view size, none of them
// stored. A reload keeps the shown list until it finishes; a reload overtaken by a newer one is
// dropped, whichever finishes last. Owned by its screen; UI thread.
class QuickAccessController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickAccessController)

public:
    static constexpr qint64 kRecentLimit = 20;

    // `cookbookId` is asked at the start of each load: the selected cookbook's id, else "starter".
    QuickAccessController(QuickAccessStore store, const Clock& clock, std::function<QString()> cookbookId,
        QObject* parent = nullptr);

    // Starts a load; the items change when it finishes, unless a newer load started meanwhile.
    void reload();
    // The same, finishing when this load is done (tests and benchmarks await it).
    QCoro::Task<void> load();

    bool isLoading() const { return m_loading; }
    const QList<QuickAccessItem>& items() const { return m_items; }
    // The items the filter keeps, in the sort's order, made again on every call.
    QList<QuickAccessItem> shown() const;

    QuickAccessFilter filter() const { return m_filter; }
    QuickAccessSort sort() const { return m_sort; }
    QuickAccessViewSize viewSize() const { return m_viewSize; }
    void setFilter(QuickAccessFilter filter);
    void setSort(QuickAccessSort sort);
    void setViewSize(QuickAccessViewSize size);

    // The touch grid's heart: writes the opposite flag, then loads again.
    void toggleFavorite(const QString& recipeId);

signals:
    void changed();

private:
    QCoro::Task<void> toggleAndReload(QString recipeId, bool favorite);

    QuickAccessStore m_store;
    const Clock& m_clock;
    std::function<QString()> m_cookbookId;
    quint64 m_generation = 0;
    bool m_loading = true;
    QList<QuickAccessItem> m_items;
    QuickAccessFilter m_filter = QuickAccessFilter::all;
    QuickAccessSort m_sort = QuickAccessSort::priority;
    QuickAccessViewSize m_viewSize = QuickAccessViewSize::medium;
};

} // namespace quillmere
