#pragma once

#include "ui/screens/library/recipe_stream_controller.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;

namespace quillmere {

class EmptyState;
class RecipeCardGrid;
class RecipeThumbnailCache;
class ScrollOffsets;
struct AppSettings;
template <typename T>
class ValueSource;

// The body of the favourites and recently viewed pages: a spinner until the stream's first
// value, the error line (touch layouts) or the page's empty state, or the card grid over the
// controller's model. Owned by its layout view; UI thread.
class RecipeStreamBody final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeStreamBody)

public:
    using Pick = std::function<void(const QString& recipeId)>;

    RecipeStreamBody(RecipeStreamController& controller, RecipeThumbnailCache& thumbnails,
        const ValueSource<AppSettings>& settings, ScrollOffsets& offsets, const RecipeStreamGrid& grid,
        bool showsErrors, Pick onTap, Pick onHeart, QWidget* parent = nullptr);

    void refresh();

    RecipeCardGrid* grid() const { return m_grid; }
    EmptyState* emptyState() const { return m_empty; }
    QLabel* errorLabel() const { return m_error; }
    QWidget* currentPage() const;

private:
    RecipeStreamController& m_controller;
    bool m_showsErrors = false;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_errorPage = nullptr;
    QLabel* m_error = nullptr;
    EmptyState* m_empty = nullptr;
    RecipeCardGrid* m_grid = nullptr;
};

} // namespace quillmere
