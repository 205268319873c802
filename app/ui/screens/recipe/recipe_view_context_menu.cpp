/*
 * Offers copying and selecting all on a painted recipe list, working on its text surface and
 * leaving the repaint to the caller's callback.
 */
#include "ui/screens/recipe/recipe_view_context_menu.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/clipboard_text.h"
#include "ui/screens/recipe/recipe_text_surface.h"
#include "ui/widgets/context_menu.h"

#include <QPointer>
#include <QWidget>

namespace quillmere {

void showRecipeViewContextMenu(QWidget* view, const QPoint& globalPos, RecipeTextSurface& text, std::function<void()> changed)
{
    const auto l10n = contextCatalogue(view);
    // The text is fixed while the menu is built, so a relayout or a new selection before the click
    // does not alter what is copied.
    const QString copied = text.hasSelection() ? text.selectedText() : text.lines().join(u'\n');
    QPointer<QWidget> guard(view);
    RecipeTextSurface* surface = &text;
    std::vector<ContextMenuItem> items;
    items.push_back({QString(), l10n->copyLabel(), [copied] { ClipboardText::write(copied); }});
    items.push_back({QString(), l10n->selectAll(), [guard, surface, changed] {
                         // The surface is owned by the view, so once the view is gone the raw
                         // pointer must not be followed.
                         if (!guard)
                             return;
                         surface->selectAll();
                         if (changed)
                             changed();
                     }});
    showAppContextMenu(view, globalPos, items);
}

} // namespace quillmere
