#pragma once

#include "providers/async_source.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "utils/responsive.h"

#include <QObject>
#include <QString>

#include <exception>
#include <optional>

namespace quillmere {

struct Recipe;

// The two read-only library pages over a live list of recipes.
enum class RecipeStreamKind { favorites, recent };

// How one page and layout lays out its card grid.
struct RecipeStreamGrid {
    QString storageKey;
    double maxTileWidth = 250;
    double spacing = 16;
    EdgePadding padding;

    bool operator==(const RecipeStreamGrid&) const = default;
};

// The state of the favourites or recently viewed page without its widgets: it follows its
// stream (loading, failed, empty or a list) into a card model by diff, and holds the page's
// rules: the grid of each layout, what a tap does and what the card's heart does. The page keeps
// nothing else; it rebuilds from the stream. Owned by its screen; UI thread.
class RecipeStreamController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeStreamController)

public:
    enum class Phase { loading, error, empty, list };
    enum class HeartAction { toggle, undoableRemoval };

    RecipeStreamController(RecipeStreamKind kind, const AsyncSource<QList<Recipe>>& source, QObject* parent = nullptr);

    RecipeStreamKind kind() const { return m_kind; }
    Phase phase() const;
    // The failed stream's exception, for the page to explain; follow() has logged it.
    const std::exception_ptr& errorCause() const { return m_source.value().errorCause(); }
    // How many recipes the stream gave; none before its first value.
    std::optional<qsizetype> count() const;
    RecipeListModel& model() { return m_model; }

    static RecipeStreamGrid gridFor(RecipeStreamKind kind, bool desktop, bool navRail);
    // Whether a tap marks the recipe viewed before opening it (the desktop recent grid opens it
    // straight away: the recipe screen marks it itself).
    static bool marksViewedOnTap(RecipeStreamKind kind, bool desktop);
    static HeartAction heartAction(RecipeStreamKind kind, bool desktop);

signals:
    void changed();

private:
    void follow();

    RecipeStreamKind m_kind;
    const AsyncSource<QList<Recipe>>& m_source;
    RecipeListModel m_model;
    std::exception_ptr m_loggedError;
};

} // namespace quillmere
