/*
 * Lays out the touch form of quick access as a title bar over a stack of four pages: spinner,
 * empty state, rows and card grid. Rows and grid share the screen's touch model, so the screen
 * fills that model first and then calls refresh, which only chooses the page and adjusts the grid.
 * Taps and favourite toggles go back to the screen and its controller.
 */
#include "ui/screens/library/quick_access_touch_view.h"

#include "database/recipe_summary.h"
#include "l10n/app_localizations.h"
#include "providers/app_context.h"
#include "theme/theme_context.h"
#include "ui/screens/library/library_page_parts.h"
#include "ui/screens/library/quick_access_empty_state.h"
#include "ui/screens/library/quick_access_screen.h"
#include "ui/screens/library/quick_access_toolbar.h"
#include "ui/screens/library/recipe_row_list.h"
#include "ui/widgets/recipe_cards/recipe_card_grid.h"
#include "ui/widgets/recipe_cards/recipe_list_row.h"
#include "ui/widgets/touch_page_title.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kBadgeGap = 8;

} // namespace

QuickAccessTouchView::QuickAccessTouchView(QuickAccessScreen& screen, QWidget* parent)
    : QWidget(parent), m_screen(screen)
{
    // Read once: the side margin is 24 with the rail and 16 without, and the screen makes a new
    // view when the rail comes or goes.
    const bool rail = screen.usesNavRail();
    m_side = rail ? 24 : 16;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(m_side, 8, m_side, 4);
    row->addWidget(new TouchPageTitle(AppLocalizations::of(&screen)->settingsQuickAccess(), bar), 1);
    m_toolbar = new QuickAccessToolbar(screen, bar);
    row->addWidget(m_toolbar);
    column->addWidget(bar);

    auto* body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_loading = loadingPage(body);
    m_stack->addWidget(m_loading);
    m_empty = new QuickAccessEmptyState(body);
    m_stack->addWidget(m_empty);

    const ValueSource<AppSettings>& settings = screen.context().settings().state();
    m_grid = new RecipeCardGrid(screen.thumbnails(), settings, body);
    m_grid->setRecipeModel(&screen.touchModel());
    m_grid->setSpacing(rail ? 16 : 12);
    m_grid->setGridPadding(EdgePadding{double(m_side), 4, double(m_side), 104});
    connect(m_grid, &RecipeCardGrid::tapped, this, [this](const QString& id) { m_screen.open(id); });
    connect(m_grid, &RecipeCardGrid::favoriteToggled, this,
        [this](const QString& id) { m_screen.controller().toggleFavorite(id); });
    m_stack->addWidget(m_grid);

    m_rows = new RecipeRowList({0, m_side - 8}, body);
    m_rows->setModel(&screen.touchModel());
    m_rowDelegate = new RecipeListRow(screen.thumbnails(), settings, m_rows);
    m_rowDelegate->attach(m_rows);
    // Planned and pinned rows end with their badge.
    m_rowDelegate->setTrailing([this](QPainter& painter, const QRectF& box, const RecipeSummary& recipe) {
        // The painter is handed only the summary, so the badge is looked up in the model by recipe
        // id. A recipe that isn't in the model, or has no badge, leaves the space blank.
        const int row = m_screen.touchModel().rowOf(recipe.id);
        const QVariant badge = row >= 0 ? m_screen.touchModel().index(row).data(RecipeListModel::BadgeRole) : QVariant();
        if (!badge.isValid())
            return;
        // The badge sits at the right edge, centred in height: were d 24, a box ending at x 300
        // with its centre at y 40 would put the top left corner at (276, 28).
        const double d = RecipeCardBadge::kDiameter;
        badge.value<RecipeCardBadge>().paint(painter, m_rows,
            QPointF(box.right() - d, box.center().y() - d / 2), appColors(m_rows));
    }, int(RecipeCardBadge::kDiameter) + kBadgeGap);
    connect(m_rowDelegate, &RecipeListRow::tapped, this, [this](const QString& id) { m_screen.open(id); });
    m_stack->addWidget(m_rows);
    column->addWidget(body, 1);
}

QWidget* QuickAccessTouchView::currentPage() const
{
    return m_stack->currentWidget();
}

void QuickAccessTouchView::refresh()
{
    const QuickAccessController& state = m_screen.controller();
    // Comes before the early returns, so the buttons follow the state on the spinner and the empty
    // page too.
    m_toolbar->refresh();
    // Tested before the row count, or a model still empty during loading would show as an empty
    // list.
    if (state.isLoading()) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    if (m_screen.touchModel().rowCount() == 0) {
        m_empty->setFilter(state.filter());
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    if (state.viewSize() == QuickAccessViewSize::small) {
        m_stack->setCurrentWidget(m_rows);
        return;
    }
    const bool large = state.viewSize() == QuickAccessViewSize::large;
    // m_side tells here whether the rail is shown: medium cards are at most 230 wide with it
    // (m_side 24) and 250 without, large ones 440 either way.
    m_grid->setMaxTileWidth(large ? 440 : (m_side == 24 ? 230 : 250));
    const QString key = large ? QStringLiteral("quick_access_large") : QStringLiteral("quick_access_grid");
    // Medium and large store their scroll offset under separate keys. The key is set only when it
    // differs, so a refresh at the same size, or a detour through the small rows, leaves it alone.
    if (key != m_gridKey) {
        m_gridKey = key;
        m_grid->setStorageKey(&m_screen.offsets(), key);
    }
    m_stack->setCurrentWidget(m_grid);
}

} // namespace quillmere

#include "moc_quick_access_touch_view.cpp"
