/*
 * Builds the wide quick access page, a header holding the toolbar over a stack of three pages, and
 * picks the page to show. The pages are made once in the constructor; refresh then reads the
 * screen's controller and switches between spinner, empty state and list. A click on an entry goes
 * from the list through the callback given here to the screen's open.
 */
#include "ui/screens/library/quick_access_desktop_view.h"

#include "l10n/app_localizations.h"
#include "providers/app_context.h"
#include "ui/screens/library/quick_access_desktop_list.h"
#include "ui/screens/library/library_page_parts.h"
#include "ui/screens/library/quick_access_empty_state.h"
#include "ui/screens/library/quick_access_screen.h"
#include "ui/screens/library/quick_access_toolbar.h"
#include "ui/widgets/page_header.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace quillmere {

QuickAccessDesktopView::QuickAccessDesktopView(QuickAccessScreen& screen, QWidget* parent)
    : QWidget(parent), m_screen(screen)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_toolbar = new QuickAccessToolbar(screen);
    PageHeader::Parts parts;
    parts.title = AppLocalizations::of(&screen)->settingsQuickAccess();
    parts.actions.push_back(m_toolbar);
    m_header = new PageHeader(std::move(parts), this);
    column->addWidget(m_header);

    auto* body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_loading = loadingPage(body);
    m_stack->addWidget(m_loading);
    m_empty = new QuickAccessEmptyState(body);
    m_stack->addWidget(m_empty);
    m_list = new QuickAccessDesktopList(screen.thumbnails(), screen.context().settings().state(),
        [this](const QString& id) { m_screen.open(id); }, body);
    m_stack->addWidget(m_list);
    // The stretch gives the body the height that the header leaves.
    column->addWidget(body, 1);
}

QWidget* QuickAccessDesktopView::currentPage() const
{
    return m_stack->currentWidget();
}

void QuickAccessDesktopView::refresh(const QList<QuickAccessItem>& shown)
{
    const QuickAccessController& state = m_screen.controller();
    m_toolbar->refresh();
    // Loading is tested before emptiness, or a list still on its way would show as an empty one.
    // The list page keeps its old entries meanwhile.
    if (state.isLoading()) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    if (shown.isEmpty()) {
        // The message and icon are set before the page is raised, so it does not appear with those
        // of an earlier filter.
        m_empty->setFilter(state.filter());
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    m_list->setItems(shown, state.viewSize());
    m_stack->setCurrentWidget(m_list);
}

} // namespace quillmere

#include "moc_quick_access_desktop_view.cpp"
