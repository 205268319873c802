/*
 * Builds the wide layout of a recipe stream page as one column: a header on top and a recipe body
 * that takes the remaining height. The screen owns the controller, thumbnails and scroll offsets,
 * and the view only borrows them, so the screen has to outlive it. When the controller changes,
 * the screen calls refresh(), which settles the header first and then refreshes the body. Taps and
 * hearts go back to the screen by recipe id.
 */
#include "ui/screens/library/recipe_stream_desktop_view.h"

#include "l10n/app_localizations.h"
#include "providers/app_context.h"
#include "ui/screens/library/recipe_stream_body.h"
#include "ui/screens/library/recipe_stream_screen.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"

#include <QVBoxLayout>

namespace quillmere {

RecipeStreamDesktopView::RecipeStreamDesktopView(RecipeStreamScreen& screen, QWidget* parent)
    : QWidget(parent), m_screen(screen)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    placeHeader();
    RecipeStreamController& controller = screen.controller();
    const RecipeStreamGrid grid = RecipeStreamController::gridFor(controller.kind(), true, true);
    m_body = new RecipeStreamBody(controller, screen.thumbnails(), screen.context().settings().state(),
        screen.offsets(), grid, false, [this](const QString& id) { m_screen.open(id); },
        [this](const QString& id) { m_screen.heart(id); }, this);
    m_column->addWidget(m_body, 1);
}

QString RecipeStreamDesktopView::subtitle() const
{
    RecipeStreamController& controller = m_screen.controller();
    // Only favourites show a count, so the recent page has an empty subtitle and keeps its first
    // header.
    if (controller.kind() != RecipeStreamKind::favorites)
        return {};
    const std::optional<qsizetype> count = controller.count();
    // No count yet gives an empty string, while a count of 0 still gives a text.
    return count ? AppLocalizations::of(&m_screen)->countRecipes(*count) : QString();
}

// The header's height follows whether it has a subtitle, so it is made again when that changes.
void RecipeStreamDesktopView::placeHeader()
{
    const QString text = subtitle();
    // A mere change of number, say 4 to 5 recipes, reuses the label and keeps the header widget.
    if (m_header && m_header->subtitleLabel() && !text.isEmpty()) {
        m_header->subtitleLabel()->setText(text);
        return;
    }
    if (m_header && !m_header->subtitleLabel() && text.isEmpty())
        return;
    const auto l10n = AppLocalizations::of(&m_screen);
    PageHeader::Parts parts;
    const bool favorites = m_screen.controller().kind() == RecipeStreamKind::favorites;
    parts.title = favorites ? l10n->favoritesTitle() : l10n->recentTitle();
    parts.subtitle = text;
    if (!favorites && m_screen.wasPushed())
        parts.backButton = new HeaderBackButton(guardedBackFrom);
    auto* next = new PageHeader(std::move(parts), this);
    if (m_header) {
        m_column->replaceWidget(m_header, next);
        m_header->deleteLater();
    } else {
        m_column->addWidget(next);
    }
    m_header = next;
}

void RecipeStreamDesktopView::refresh()
{
    placeHeader();
    m_body->refresh();
}

} // namespace quillmere

#include "moc_recipe_stream_desktop_view.cpp"
