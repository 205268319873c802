/*
 * Builds the touch result list between two controls that appear with the selection. User input
 * leaves through lambdas that call the screen: taps, long presses, header buttons and bulk actions
 * all end there. The screen changes its selection and calls back into refreshSelection(), which
 * reads that state again. The view therefore keeps no copy of the selection or the counts.
 */
#include "ui/screens/search/search_results_view.h"

#include "providers/app_context.h"
#include "ui/screens/library/recipe_row_list.h"
#include "ui/screens/search/search_bulk_bar.h"
#include "ui/screens/search/search_result_card.h"
#include "ui/screens/search/search_screen.h"
#include "ui/screens/search/search_selection_header.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "ui/widgets/recipe_cards/recipe_list_row.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// A row holding `widget` across the width up to its maximum, centred beyond it.
QHBoxLayout* centred(QWidget* widget)
{
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    // The 1 : 1000 : 1 stretches give nearly the whole row to the widget until its maximum stops
    // it. With a maximum of 720 in a row of 1000, the remaining 280 become 140 on each side.
    row->addWidget(widget, 1000);
    row->addStretch(1);
    return row;
}

} // namespace

SearchResultsView::SearchResultsView(SearchScreen& screen, QWidget* parent) : QWidget(parent), m_screen(screen)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    SearchScreen* owner = &screen;
    m_header = new SearchSelectionHeader([owner] { owner->exitSelection(); }, [owner] { owner->selectAll(); },
        [owner] { owner->exitSelection(); }, this);
    column->addLayout(centred(m_header));

    m_list = new RecipeRowList(RecipeRowList::Margins{kMaxWidth, 0}, this);
    m_list->setObjectName(QStringLiteral("searchCards"));
    m_list->setModel(&screen.results());
    m_list->setContentsMargins(0, 8, 0, 8);
    // The row reads the pointer (tap, long press); the card paints.
    m_pointer = new RecipeListRow(screen.thumbnails(), screen.context().settings().state(), m_list);
    m_pointer->attach(m_list);
    m_card = new SearchResultCard(screen.thumbnails(), screen.context().settings().state(), m_list);
    m_list->setItemDelegate(m_card);
    connect(m_pointer, &RecipeListRow::tapped, this, [owner](const QString& id) { owner->tapResult(id); });
    connect(m_pointer, &RecipeListRow::longPressed, this, [owner](const QString& id) { owner->longPressResult(id); });
    column->addWidget(m_list, 1);

    m_bar = new SearchBulkBar([owner](BulkAction action) { owner->startBulkAction(action); }, this);
    column->addLayout(centred(m_bar));
    // The view can be built while a selection is already running, so the header and bar take their
    // visibility from the screen at once.
    refreshSelection();
}

void SearchResultsView::refreshSelection()
{
    const SearchSelection& selection = m_screen.selection();
    m_header->setVisible(selection.isSelecting());
    // An absent count, as while results load, is shown as 0.
    m_header->setCounts(selection.count(), m_screen.resultCount().value_or(0));
    m_bar->setVisible(selection.isSelecting() && selection.count() > 0);
}

} // namespace quillmere

#include "moc_search_results_view.cpp"
