#pragma once

#include "database/schema_rows.h"
#include "providers/live_query.h"
#include "services/recipes/taxonomy_matching.h"
#include "ui/screens/library/bulk_recipe_actions.h"
#include "ui/screens/library/uncategorized_selection.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace quillmere {

class AppContext;
class CentredScrollColumn;
class ElidedLabel;
class PaintedButton;
class ToolbarIconButton;
class UncategorizedBulkBar;
class UncategorizedRecipeTile;

// "/recipes/uncategorized": the triage list of the selected cookbook's recipes without a known
// course (type "course") or without a known course and category (any other type). The
// "cookbook" parameter is not read: the list is always of the selected cookbook. Recipes
// appear in the stream's order; a long press starts a selection that the list's own bar
// files, favourites or deletes in one go (BulkRecipeActions' uncategorized members). The
// custom ids are read again when the selected cookbook changes. Owned by the router view; UI
// thread.
class UncategorizedRecipesScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UncategorizedRecipesScreen)

public:
    UncategorizedRecipesScreen(AppContext& context, const std::optional<QString>& type, QWidget* parent = nullptr);
    ~UncategorizedRecipesScreen() override;

    // Course mode for exactly "course", category mode for anything else or nothing.
    static TriageMode modeOf(const std::optional<QString>& type);

    TriageMode mode() const { return m_mode; }
    // Whether the first list is still awaited.
    bool isLoading() const { return !m_hasList; }
    const QList<Recipe>& listed() const { return m_listed; }
    QStringList listedIds() const;
    const UncategorizedSelection& selection() const { return m_selection; }
    bool hasCustomIds() const { return m_customLoaded; }

    void setWindowWidthOverride(std::optional<double> width);
    bool isDesktop() const;

    // What a tile, the strip, the title bar and the bar do.
    void tap(const QString& recipeId);
    void longPress(const QString& recipeId);
    void selectAllListed();
    void exitSelection();
    QCoro::Task<BulkActionOutcome> runBulkAction(BulkAction action);

    // The views shown now, for tests; null when not shown.
    QString titleText() const;
    QList<UncategorizedRecipeTile*> tiles() const { return m_tiles; }
    UncategorizedRecipeTile* tile(const QString& recipeId) const;
    QWidget* loadingView() const { return m_loading; }
    QWidget* doneView() const { return m_done; }
    ElidedLabel* doneLine() const { return m_doneLine; }
    QWidget* strip() const { return m_strip; }
    ElidedLabel* stripLabel() const { return m_stripLabel; }
    PaintedButton* stripSelectAll() const { return m_stripSelectAll; }
    PaintedButton* headerSelectAll() const { return m_headerSelectAll; }
    ToolbarIconButton* closeButton() const { return m_close; }
    UncategorizedBulkBar* bulkBar() const { return m_bar; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    double windowWidth() const;
    void chooseLayout();
    void refresh();
    void placeHeader();
    void fillTiles();
    void open(const QString& recipeId);
    QCoro::Task<> loadCustomIds();

    AppContext& m_context;
    TriageMode m_mode;
    std::unique_ptr<LiveQuery<QList<Recipe>>> m_recipes;
    QList<Recipe> m_list;
    QList<Recipe> m_listed;
    bool m_hasList = false;
    QSet<QString> m_customCourseIds;
    QSet<QString> m_customCategoryIds;
    bool m_customLoaded = false;
    quint64 m_customGeneration = 0;
    UncategorizedSelection m_selection;

    bool m_pushed = false;
    std::optional<double> m_windowWidthOverride;
    std::optional<bool> m_desktopShown;
    std::optional<bool> m_railShown;
    QVBoxLayout* m_root = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_done = nullptr;
    ElidedLabel* m_doneLine = nullptr;
    QWidget* m_listPage = nullptr;
    QWidget* m_strip = nullptr;
    ElidedLabel* m_stripLabel = nullptr;
    PaintedButton* m_stripSelectAll = nullptr;
    PaintedButton* m_headerSelectAll = nullptr;
    ToolbarIconButton* m_close = nullptr;
    CentredScrollColumn* m_scroll = nullptr;
    QList<UncategorizedRecipeTile*> m_tiles;
    UncategorizedBulkBar* m_bar = nullptr;
};

} // namespace quillmere
