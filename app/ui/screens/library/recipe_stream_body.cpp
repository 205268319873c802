/*
 * Stacks four pages, for loading, error, empty and the card grid, and shows the one that matches
 * the controller's phase. The cards reach the grid through the controller's model, so refresh()
 * switches pages without handling recipes. Nothing here listens to the controller's changed(), so
 * the owner has to call refresh() after it.
 */
#include "ui/screens/library/recipe_stream_body.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/screens/library/library_page_parts.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/recipe_cards/recipe_card_grid.h"

#include <QLabel>
#include <QStackedLayout>

namespace quillmere {

RecipeStreamBody::RecipeStreamBody(RecipeStreamController& controller, RecipeThumbnailCache& thumbnails,
    const ValueSource<AppSettings>& settings, ScrollOffsets& offsets, const RecipeStreamGrid& grid, bool showsErrors,
    Pick onTap, Pick onHeart, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_showsErrors(showsErrors)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_loading = loadingPage(this);
    m_stack->addWidget(m_loading);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("recipeStreamError"));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    m_errorPage = centredPage(m_error, this);
    m_stack->addWidget(m_errorPage);

    const auto l10n = AppLocalizations::of(this);
    // The kind is fixed for the controller's life, so the empty page is chosen once.
    if (controller.kind() == RecipeStreamKind::favorites)
        m_empty = new EmptyState(QStringLiteral(":/icons/favorite_outlined.svg"), l10n->favoritesEmpty(),
            l10n->favoritesEmptySubtitle(), {}, {}, this);
    else
        m_empty = new EmptyState(QStringLiteral(":/icons/history.svg"), l10n->recentEmpty(),
            l10n->recentEmptySubtitle(), {}, {}, this);
    m_stack->addWidget(m_empty);

    m_grid = new RecipeCardGrid(thumbnails, settings, this);
    // The grid works on the controller's own model, so the controller has to outlive this body.
    m_grid->setRecipeModel(&controller.model());
    m_grid->setMaxTileWidth(grid.maxTileWidth);
    m_grid->setSpacing(grid.spacing);
    m_grid->setGridPadding(grid.padding);
    m_grid->setStorageKey(&offsets, grid.storageKey);
    // Both callbacks are called without a check, so neither may be an empty function.
    connect(m_grid, &RecipeCardGrid::tapped, this, [onTap](const QString& id) { onTap(id); });
    connect(m_grid, &RecipeCardGrid::favoriteToggled, this, [onHeart](const QString& id) { onHeart(id); });
    m_stack->addWidget(m_grid);
    // The stream may already have a value, and its signal has then passed, so the first page is
    // picked here.
    refresh();
}

QWidget* RecipeStreamBody::currentPage() const
{
    return m_stack->currentWidget();
}

void RecipeStreamBody::refresh()
{
    using Phase = RecipeStreamController::Phase;
    switch (m_controller.phase()) {
    case Phase::loading:
        m_stack->setCurrentWidget(m_loading);
        return;
    case Phase::error:
        // Without error display a failed stream looks like an empty one. With it, the text is set
        // anew each time, as the cause may differ from the last failure.
        if (m_showsErrors) {
            setPlainText(*m_error, error_report::userText(*contextCatalogue(this), m_controller.errorCause()));
            m_stack->setCurrentWidget(m_errorPage);
        } else {
            m_stack->setCurrentWidget(m_empty);
        }
        return;
    case Phase::empty:
        m_stack->setCurrentWidget(m_empty);
        return;
    case Phase::list:
        m_stack->setCurrentWidget(m_grid);
        return;
    }
}

} // namespace quillmere

#include "moc_recipe_stream_body.cpp"
