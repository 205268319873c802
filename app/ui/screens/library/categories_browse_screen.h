#pragma once

#include "database/custom_taxonomy_dao.h"
#include "database/schema_rows.h"
#include "providers/live_query.h"
#include "services/recipes/browse_entries.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace quillmere {

class AppContext;
class BrowseTile;
class BrowseTileGrid;
class CentredScrollColumn;
class TouchRow;

// Which section the browser puts first, and its title.
enum class BrowseMode { courses, categories };

// "/courses" and "/categories": the selected cookbook's recipes by course and by category. The
// all-recipes card, then both sections in the mode's order, each a grid of the built-in
// entries and the cookbook's own, sorted by count, and a tile for the recipes its triage list
// shows. One watch of the cookbook's recipes feeds every count; the custom entries are read
// again whenever the selected cookbook changes, so entries and counts describe one cookbook.
// The desktop layout from 900 px of window width, the touch layout below, chosen again on a
// resize. Owned by the router view; UI thread.
class CategoriesBrowseScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoriesBrowseScreen)

public:
    CategoriesBrowseScreen(AppContext& context, BrowseMode mode, QWidget* parent = nullptr);
    ~CategoriesBrowseScreen() override;

    BrowseMode mode() const { return m_mode; }
    // The cookbook the counts and the links are of.
    const QString& cookbookId() const { return m_cookbookId; }
    const BrowseSections& sections() const { return m_sections; }
    // Whether a recipe list has arrived (until then every count is 0).
    bool hasList() const { return m_hasList; }
    // Whether the custom entries of the current cookbook have been read.
    bool hasCustomEntries() const { return m_customLoaded; }

    void setWindowWidthOverride(std::optional<double> width);
    bool isDesktop() const;

    // The views shown now, for tests.
    QString title() const;
    QList<TaxonomyKind> sectionOrder() const;
    QList<BrowseTile*> tiles(TaxonomyKind kind) const;
    BrowseTileGrid* grid(TaxonomyKind kind) const;
    // Null while the section has no unfiled recipes.
    TouchRow* unfiledRow(TaxonomyKind kind) const;
    QWidget* allRecipesView() const { return m_allRecipes; }
    QString allRecipesTotal() const;

    // Where the tiles lead.
    QString tileLocation(TaxonomyKind kind, const BrowseEntry& entry) const;
    QString unfiledLocation(TaxonomyKind kind) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    double windowWidth() const;
    void chooseLayout();
    void recount();
    void fillContent();
    QWidget* sectionHeader(TaxonomyKind kind, QWidget* parent) const;
    QWidget* unfiledTile(TaxonomyKind kind, int count, QWidget* parent);
    void open(const QString& location);
    QCoro::Task<> loadCustomEntries();

    AppContext& m_context;
    BrowseMode m_mode;
    std::unique_ptr<LiveQuery<QList<Recipe>>> m_recipes;
    QList<Recipe> m_list;
    bool m_hasList = false;
    QString m_cookbookId;
    QList<CustomCourse> m_customCourses;
    QList<CustomCategory> m_customCategories;
    bool m_customLoaded = false;
    quint64 m_customGeneration = 0;
    BrowseSections m_sections;

    bool m_pushed = false;
    std::optional<double> m_windowWidthOverride;
    std::optional<bool> m_desktopShown;
    std::optional<bool> m_railShown;
    QVBoxLayout* m_root = nullptr;
    QWidget* m_header = nullptr;
    CentredScrollColumn* m_body = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_allRecipes = nullptr;
    BrowseTileGrid* m_courseGrid = nullptr;
    BrowseTileGrid* m_categoryGrid = nullptr;
    TouchRow* m_noCourseRow = nullptr;
    TouchRow* m_uncategorizedRow = nullptr;
};

} // namespace quillmere
