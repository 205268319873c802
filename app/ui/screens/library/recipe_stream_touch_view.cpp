/*
 * Builds the narrow layout of a recipe stream page: a bar with the title and search above a body
 * that fills the rest. Margins and grid are fixed at construction from the rail state, so the
 * screen replaces the whole view when that state changes. Card taps, hearts and search are passed
 * to the screen, which knows the navigation rules and outlives the view.
 */
#include "ui/screens/library/recipe_stream_touch_view.h"

#include "l10n/app_localizations.h"
#include "providers/app_context.h"
#include "ui/screens/library/recipe_stream_body.h"
#include "ui/screens/library/recipe_stream_screen.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/touch_page_title.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillmere {

RecipeStreamTouchView::RecipeStreamTouchView(RecipeStreamScreen& screen, QWidget* parent)
    : QWidget(parent), m_screen(screen)
{
    const auto l10n = AppLocalizations::of(&screen);
    RecipeStreamController& controller = screen.controller();
    const bool rail = screen.usesNavRail();
    // The bar's side margin is 24 px at rail width and 16 px below it.
    const int side = rail ? 24 : 16;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(side, 8, side, 4);
    row->setSpacing(8);
    if (screen.wasPushed())
        row->addWidget(new HeaderBackButton(guardedBackFrom, bar));
    const bool favorites = controller.kind() == RecipeStreamKind::favorites;
    // The stretch of 1 gives the title the spare width and pushes the search button to the right
    // edge.
    row->addWidget(new TouchPageTitle(favorites ? l10n->favoritesTitle() : l10n->recentTitle(), bar), 1);
    m_search = new ToolbarIconButton(QStringLiteral(":/icons/search.svg"), l10n->searchTitle(),
        [this] { m_screen.openSearch(); }, {}, bar);
    m_search->setObjectName(QStringLiteral("recipeStreamSearch"));
    row->addWidget(m_search);
    column->addWidget(bar);

    // The false stands for the touch layout, where the desktop view passes true. The rail flag
    // then picks between the touch grids.
    const RecipeStreamGrid grid = RecipeStreamController::gridFor(controller.kind(), false, rail);
    m_body = new RecipeStreamBody(controller, screen.thumbnails(), screen.context().settings().state(),
        screen.offsets(), grid, true, [this](const QString& id) { m_screen.open(id); },
        [this](const QString& id) { m_screen.heart(id); }, this);
    column->addWidget(m_body, 1);
}

void RecipeStreamTouchView::refresh()
{
    // Only the body depends on the stream's values; the bar shows no count, so it can stay as
    // built.
    m_body->refresh();
}

} // namespace quillmere

#include "moc_recipe_stream_touch_view.cpp"
