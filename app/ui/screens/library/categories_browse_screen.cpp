/*
 * Builds the course and category browser and keeps it in step with the recipe watch, the selected
 * cookbook and the window width. Two paths meet in fillContent: new data goes through recount,
 * which makes m_sections anew and then the content, while a change of width goes through
 * chooseLayout, which makes the header and body anew and fills them from the m_sections already
 * held. The cookbook's custom entries arrive later from a coroutine and join through recount. Each
 * tile carries a location built with the cookbook id of that moment, and a click pushes it on the
 * router.
 */
#include "ui/screens/library/categories_browse_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "services/recipes/custom_taxonomy_lists.h"
#include "services/recipes/taxonomy_translator.h"
#include "ui/screens/library/browse_all_recipes_card.h"
#include "ui/screens/library/browse_tile.h"
#include "ui/screens/library/browse_tile_grid.h"
#include "ui/screens/library/library_page_parts.h"
#include "ui/screens/library/library_route_urls.h"
#include "ui/screens/library/selected_cookbook_recipes.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/group_label.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/touch_group.h"
#include "ui/widgets/touch_page_title.h"
#include "ui/widgets/touch_row.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kDesktopSide = 32;
constexpr int kSectionGap = 24;

} // namespace

// m_sections has to be filled before chooseLayout, which builds the first content from it. The
// custom entries are asked for last and join the grids when their read ends.
CategoriesBrowseScreen::CategoriesBrowseScreen(AppContext& context, BrowseMode mode, QWidget* parent)
    : QWidget(parent), m_context(context), m_mode(mode), m_cookbookId(selectedCookbookOrStarter(context))
{
    setObjectName(QStringLiteral("categoriesBrowseScreen"));
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // Read once, from the parent: whether the header gets a back button is settled when the page
    // is made and doesn't follow later navigation.
    if (const auto nav = Navigator::of(parent); nav && nav->router)
        m_pushed = nav->router->canGoBack();

    m_recipes = watchSelectedCookbookRecipes(context);
    // When latestRecipes gives no list, m_list becomes empty and m_hasList false, which also takes
    // the unfiled rows away.
    watch(*m_recipes, this, [this](const AsyncValue<QList<Recipe>>& value) {
        const std::optional<QList<Recipe>> list = latestRecipes(value);
        m_hasList = list.has_value();
        m_list = list.value_or(QList<Recipe>());
        recount();
    });
    watch(context.cookbooks().selectedCookbookId(), this, [this](const std::optional<QString>&) {
        // The id is renewed first, because loadCustomEntries reads by it and recount puts it into
        // the links. The old cookbook's entries are dropped at once instead of staying up until
        // the new read ends.
        m_cookbookId = selectedCookbookOrStarter(m_context);
        m_customCourses.clear();
        m_customCategories.clear();
        m_customLoaded = false;
        loadCustomEntries();
        recount();
    });
    // Takes a list the watch already holds, so the first content can show real counts without
    // waiting for an update.
    if (const std::optional<QList<Recipe>> list = latestRecipes(m_recipes->value())) {
        m_hasList = true;
        m_list = *list;
    }
    m_sections = browseSections(m_list, {}, {}, TaxonomyTranslator::of(parent ? parent : this));
    chooseLayout();
    loadCustomEntries();
}

CategoriesBrowseScreen::~CategoriesBrowseScreen() = default;

// Runs detached: callers drop the task, and the result reaches the page through recount. A read
// that gives nothing leaves m_customLoaded false.
QCoro::Task<> CategoriesBrowseScreen::loadCustomEntries()
{
    // Numbers this read so that a later one overtakes it. If the first cookbook's read is 1 and a
    // switch starts read 2, the first finds 2 in m_customGeneration when it resumes and stops,
    // however late it ends.
    const quint64 generation = ++m_customGeneration;
    // The page may be deleted during the await, so self is tested before any member is touched
    // again.
    QPointer<CategoriesBrowseScreen> self(this);
    auto reading = readCustomTaxonomy(m_context.database().customTaxonomyDao(), m_cookbookId);
    std::optional<CustomTaxonomyLists> lists = co_await std::move(reading);
    // Unread, only the built-in entries are shown.
    if (!self || self->m_customGeneration != generation || !lists)
        co_return;
    m_customCourses = std::move(lists->courses);
    m_customCategories = std::move(lists->categories);
    m_customLoaded = true;
    recount();
}

// The entry point for changed data. The sections come first because fillContent only reads them.
void CategoriesBrowseScreen::recount()
{
    m_sections = browseSections(m_list, m_customCourses, m_customCategories, TaxonomyTranslator::of(this));
    fillContent();
}

// An empty width goes back to the real window's width. The views are rebuilt only if the new width
// changes the layout.
void CategoriesBrowseScreen::setWindowWidthOverride(std::optional<double> width)
{
    m_windowWidthOverride = width;
    chooseLayout();
}

double CategoriesBrowseScreen::windowWidth() const
{
    return pageWindowWidth(this, m_windowWidthOverride);
}

// Worked out from the width now, not from m_desktopShown, which tells what was last built.
bool CategoriesBrowseScreen::isDesktop() const
{
    return Responsive::useExpandedSidebar(ResponsiveContext{windowWidth(), 0, std::nullopt});
}

QString CategoriesBrowseScreen::title() const
{
    const auto l10n = contextCatalogue(this);
    return m_mode == BrowseMode::courses ? l10n->coursesTitle() : l10n->categoriesTitle();
}

QList<TaxonomyKind> CategoriesBrowseScreen::sectionOrder() const
{
    if (m_mode == BrowseMode::courses)
        return {TaxonomyKind::Course, TaxonomyKind::Category};
    return {TaxonomyKind::Category, TaxonomyKind::Course};
}

// The grid of the latest fillContent. Don't keep the pointer, since the next count replaces the
// grid and deletes the old one.
BrowseTileGrid* CategoriesBrowseScreen::grid(TaxonomyKind kind) const
{
    return kind == TaxonomyKind::Course ? m_courseGrid : m_categoryGrid;
}

QList<BrowseTile*> CategoriesBrowseScreen::tiles(TaxonomyKind kind) const
{
    const BrowseTileGrid* shown = grid(kind);
    return shown ? shown->tiles() : QList<BrowseTile*>();
}

TouchRow* CategoriesBrowseScreen::unfiledRow(TaxonomyKind kind) const
{
    return kind == TaxonomyKind::Course ? m_noCourseRow : m_uncategorizedRow;
}

QString CategoriesBrowseScreen::allRecipesTotal() const
{
    return contextCatalogue(this)->recipesTotal(m_sections.total);
}

QString CategoriesBrowseScreen::tileLocation(TaxonomyKind kind, const BrowseEntry& entry) const
{
    return narrowedListLocation(m_cookbookId, kind, entry.id, entry.name);
}

QString CategoriesBrowseScreen::unfiledLocation(TaxonomyKind kind) const
{
    return uncategorizedLocation(m_cookbookId, kind == TaxonomyKind::Course ? TriageMode::course : TriageMode::category);
}

// Does nothing when the page has no navigator or the navigator has no router.
void CategoriesBrowseScreen::open(const QString& location)
{
    if (const auto nav = Navigator::of(this); nav && nav->router)
        nav->router->push(location);
}

void CategoriesBrowseScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    chooseLayout();
}

// The width comes from the top-level window, which may differ from the one at construction once
// the page sits in its place, so the choice is made again on show.
void CategoriesBrowseScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    chooseLayout();
}

// The header and the scrolling body are made again only when the layout changes; the body's
// content follows every count.
void CategoriesBrowseScreen::chooseLayout()
{
    const ResponsiveContext where{windowWidth(), 0, std::nullopt};
    const bool desktop = Responsive::useExpandedSidebar(where);
    const bool rail = Responsive::useNavRail(where);
    // Most resizes end here: as long as the desktop and rail answers both stay the same, the views
    // are kept. The test of m_body lets the first call through.
    if (m_body && m_desktopShown == desktop && m_railShown == rail)
        return;
    m_desktopShown = desktop;
    m_railShown = rail;
    for (QWidget* old : {m_header, static_cast<QWidget*>(m_body)}) {
        if (!old)
            continue;
        // deleteLater leaves the old views in m_root until the event loop runs, and hiding them
        // stops them taking up room beside the new ones meanwhile.
        old->hide();
        old->deleteLater();
    }
    // The old content goes with the old body. Were the pointer kept, fillContent would try to swap
    // it out of the new body's column, where it never was.
    m_content = nullptr;

    if (desktop) {
        PageHeader::Parts parts;
        parts.title = title();
        if (m_pushed)
            parts.backButton = new HeaderBackButton(guardedBackFrom);
        m_header = new PageHeader(std::move(parts), this);
    } else {
        m_header = new QWidget(this);
        auto* row = new QHBoxLayout(m_header);
        const int side = rail ? 24 : 16;
        row->setContentsMargins(side, 8, side, 4);
        row->setSpacing(8);
        if (m_pushed)
            row->addWidget(new HeaderBackButton(guardedBackFrom, m_header));
        row->addWidget(new TouchPageTitle(title(), m_header), 1);
    }
    // Matches the header's side margin on the touch layouts, 24 with the rail and 16 without, so
    // title and content line up.
    const int side = desktop ? kDesktopSide : rail ? 24 : 16;
    m_body = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(side, 8, side, 32), this);
    m_body->setObjectName(QStringLiteral("categoriesBrowseBody"));
    m_root->addWidget(m_header);
    m_root->addWidget(m_body, 1);
    m_header->show();
    m_body->show();
    // Fills the new body at once from the current m_sections; no recount is needed, as the width
    // doesn't change the counts.
    fillContent();
}

// Reads m_desktopShown without a test, so it may be called only after chooseLayout has set it, as
// fillContent does.
QWidget* CategoriesBrowseScreen::sectionHeader(TaxonomyKind kind, QWidget* parent) const
{
    const auto l10n = contextCatalogue(this);
    const bool courses = kind == TaxonomyKind::Course;
    const QString text = courses ? l10n->coursesTitle() : l10n->categoriesTitle();
    if (!*m_desktopShown) {
        // The group labels of the touch lists, set in from the groups' edge.
        return new GroupLabel(text, QMargins(16, 0, 16, 8), parent);
    }
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 4);
    row->setSpacing(8);
    row->addWidget(new IconView(courses ? QStringLiteral(":/icons/restaurant_menu.svg") : QStringLiteral(":/icons/category.svg"),
        20, [](const AppColors& c) { return c.accent; }, header));
    row->addWidget(new ElidedLabel(text, TextLook(17, 700), [](const AppColors& c) { return c.ink; }, 1, header), 1);
    return header;
}

// Besides returning the group to lay out, it records the row for unfiledRow. Call it only for a
// count above 0, since a null row stands for a section without unfiled recipes.
QWidget* CategoriesBrowseScreen::unfiledTile(TaxonomyKind kind, int count, QWidget* parent)
{
    const auto l10n = contextCatalogue(this);
    const bool courses = kind == TaxonomyKind::Course;
    const QString location = unfiledLocation(kind);
    auto* row = new TouchRow({QStringLiteral(":/icons/help_outlined.svg"),
                                 courses ? l10n->browseNoCourse() : l10n->browseUncategorized(),
                                 l10n->countRecipes(count), nullptr, true},
        [this, location] { open(location); });
    row->setObjectName(courses ? QStringLiteral("browseNoCourse") : QStringLiteral("browseUncategorized"));
    (courses ? m_noCourseRow : m_uncategorizedRow) = row;
    return new TouchGroup({row}, QMargins(0, 10, 0, 0), parent);
}

void CategoriesBrowseScreen::fillContent()
{
    // No layout has been chosen yet, so there is nothing to fill; chooseLayout calls again once
    // the body is there.
    if (!m_body)
        return;
    const auto l10n = contextCatalogue(this);
    const bool desktop = *m_desktopShown;
    // The scroll position stays over a new content of the same height.
    const int scrolled = m_body->verticalScrollBar()->value();
    auto* content = new QWidget(m_body->columnWidget());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Cleared because a section without unfiled recipes makes no row, and the pointer would
    // otherwise still name a row of the old content. The grids and the all-recipes view need no
    // clearing, as each pass sets them.
    m_noCourseRow = nullptr;
    m_uncategorizedRow = nullptr;

    const QString allLocation = allRecipesLocation(m_cookbookId);
    const auto openAll = [this, allLocation] { open(allLocation); };
    if (desktop) {
        m_allRecipes = new BrowseAllRecipesCard(l10n->viewAllRecipes(), allRecipesTotal(), openAll, content);
        column->addWidget(m_allRecipes);
    } else {
        auto* row = new TouchRow(
            {QStringLiteral(":/icons/auto_stories_outlined.svg"), l10n->viewAllRecipes(), allRecipesTotal(), nullptr, true},
            openAll);
        m_allRecipes = row;
        column->addWidget(new TouchGroup({row}, QMargins(0, 8, 0, 0), content));
    }

    const BrowseTileGrid::Shape shape = desktop ? BrowseTileGrid::desktopShape() : BrowseTileGrid::touchShape();
    // In courses mode this runs Course, then Category; in categories mode the other way round.
    // Both sections are built either way.
    for (const TaxonomyKind kind : sectionOrder()) {
        const bool courses = kind == TaxonomyKind::Course;
        column->addSpacing(kSectionGap);
        column->addWidget(sectionHeader(kind, content));
        column->addSpacing(desktop ? 8 : 0);
        const QList<BrowseEntry>& entries = courses ? m_sections.courses : m_sections.categories;
        const QHash<QString, int>& counts = courses ? m_sections.tally.courses : m_sections.tally.categories;
        QList<BrowseTile*> tiles;
        for (const BrowseEntry& entry : entries) {
            // The location is captured by value, so a click needs neither the entry nor
            // m_sections, which a recount may have replaced.
            const QString location = tileLocation(kind, entry);
            // An id missing from the tally counts 0, so a custom entry without recipes still gets
            // a tile.
            auto* tile = new BrowseTile({entry.emoji, entry.name, counts.value(entry.id), !desktop},
                [this, location] { open(location); });
            tile->setObjectName(entry.id);
            tiles.append(tile);
        }
        auto* grid = new BrowseTileGrid(shape, std::move(tiles), content);
        grid->setObjectName(courses ? QStringLiteral("browseCourseGrid") : QStringLiteral("browseCategoryGrid"));
        (courses ? m_courseGrid : m_categoryGrid) = grid;
        column->addWidget(grid);
        // Until a list has arrived the number is held at 0. With a list and 3 recipes without a
        // course, the course section ends in a row for those 3 and the category section goes by
        // its own number.
        const int unfiled = m_hasList ? (courses ? m_sections.withoutCourse : m_sections.uncategorized) : 0;
        if (unfiled > 0)
            column->addWidget(unfiledTile(kind, unfiled, content));
    }
    // Takes up the spare height, so short content stays at the top.
    column->addStretch(1);

    QVBoxLayout* holder = m_body->column();
    if (m_content) {
        holder->replaceWidget(m_content, content);
        m_content->hide();
        // Deleted later, not now, because a rebuild may start inside a handler of one of the old
        // content's own widgets.
        m_content->deleteLater();
    } else {
        holder->addWidget(content);
    }
    m_content = content;
    content->show();
    // Qt clamps the value to the scroll bar's current range, so a position past the end is
    // harmless.
    m_body->verticalScrollBar()->setValue(scrolled);
}

} // namespace quillmere

#include "moc_categories_browse_screen.cpp"
