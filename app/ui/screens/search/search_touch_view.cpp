/*
 * Lays out the narrow search page as a fixed top bar over a stack of pages, one for each body the
 * screen can report. Typed text goes to the screen, and the screen later calls refresh(), which
 * asks for the body and brings the matching page forward. The pages are built once in the
 * constructor and kept, so switching between them loses no widget state. Selection changes take
 * the shorter path through refreshSelection().
 */
#include "ui/screens/search/search_touch_view.h"

#include "l10n/app_localizations.h"
#include "providers/app_context.h"
#include "ui/screens/library/library_page_parts.h"
#include "ui/screens/library/recipe_row_list.h"
#include "ui/screens/search/search_hint_state.h"
#include "ui/screens/search/search_results_view.h"
#include "ui/screens/search/search_screen.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/group_label.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "ui/widgets/recipe_cards/recipe_list_row.h"
#include "ui/widgets/touch_search_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kBarHeight = 64;
constexpr int kRecentMaxWidth = 720;

} // namespace

SearchTouchView::SearchTouchView(SearchScreen& screen, QWidget* parent) : QWidget(parent), m_screen(screen)
{
    const auto l10n = AppLocalizations::of(&screen);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("searchTopBar"));
    m_bar->setFixedHeight(kBarHeight);
    auto* row = new QHBoxLayout(m_bar);
    // The left margin shrinks from 16 to 4 when a back button takes the first place in the bar.
    row->setContentsMargins(screen.wasPushed() ? 4 : 16, 8, 16, 8);
    row->setSpacing(4);
    if (screen.wasPushed())
        row->addWidget(new HeaderBackButton(guardedBackFrom, m_bar));
    SearchScreen* owner = &screen;
    m_field = new TouchSearchField(l10n->searchHint(), [owner](const QString& text) { owner->setText(text); }, {},
        m_bar);
    m_field->setObjectName(QStringLiteral("searchField"));
    // The text comes from the screen, so what was typed in a previous layout reappears after a
    // swap.
    m_field->setText(screen.fieldText());
    row->addWidget(m_field, 1);
    column->addWidget(m_bar);

    auto* body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The first page added becomes the stack's current one, so the recent list is in front until
    // refresh() picks the right page.
    m_stack->addWidget(buildRecent(body));
    m_hint = new SearchHintState(body);
    m_stack->addWidget(m_hint);
    m_loading = loadingPage(body);
    m_stack->addWidget(m_loading);
    m_error = new QLabel(body);
    m_error->setObjectName(QStringLiteral("searchError"));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    // The stack holds the wrapping page and not the label, so refresh() has to select m_errorPage;
    // m_error is kept for changing its text.
    m_errorPage = centredPage(m_error, body);
    m_stack->addWidget(m_errorPage);
    m_noResults = new EmptyState(QStringLiteral(":/icons/search_off.svg"), l10n->searchNoResults(), l10n->searchHint(),
        {}, {}, body);
    m_stack->addWidget(m_noResults);
    m_results = new SearchResultsView(screen, body);
    m_stack->addWidget(m_results);
    column->addWidget(body, 1);
}

// The group label and one row per recipe, not active, never selected and without a menu.
QWidget* SearchTouchView::buildRecent(QWidget* parent)
{
    const auto l10n = AppLocalizations::of(&m_screen);
    m_recentPage = new CentredScrollColumn(kRecentMaxWidth, QMargins(8, 8, 8, 32), parent);
    m_recentPage->setObjectName(QStringLiteral("searchRecent"));
    m_recentPage->column()->addWidget(new GroupLabel(l10n->homeRecentRecipes(), QMargins(8, 8, 8, 4)));
    m_recentList = new RecipeRowList(RecipeRowList::Margins{}, m_recentPage->columnWidget());
    // The model belongs to the screen, so the rows survive when this view is replaced.
    m_recentList->setModel(&m_screen.recent());
    // refresh() gives the list the height of its rows, and scrolling is left to the surrounding
    // column.
    m_recentList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_recentRow = new RecipeListRow(m_screen.thumbnails(), m_screen.context().settings().state(), m_recentList);
    m_recentRow->attach(m_recentList);
    SearchScreen* owner = &m_screen;
    connect(m_recentRow, &RecipeListRow::tapped, this, [owner](const QString& id) { owner->openRecent(id); });
    m_recentPage->column()->addWidget(m_recentList);
    // The stretch takes the spare height, keeping a short list at the top.
    m_recentPage->column()->addStretch(1);
    return m_recentPage;
}

QLineEdit* SearchTouchView::field() const
{
    return m_field;
}

QWidget* SearchTouchView::currentPage() const
{
    return m_stack->currentWidget();
}

void SearchTouchView::refresh()
{
    // The fixed height must follow the model, or rows would be cut off or a gap left. Three rows
    // need 3 × kRowHeight plus 6 × kOuterV, as each has the outer space above and below; no rows
    // give height 0.
    m_recentList->setFixedHeight(m_screen.recent().rowCount() * (RecipeListRow::kRowHeight + 2 * RecipeListRow::kOuterV));
    using Body = SearchScreen::Body;
    switch (m_screen.body()) {
    case Body::recent: m_stack->setCurrentWidget(m_recentPage); break;
    case Body::hint: m_stack->setCurrentWidget(m_hint); break;
    case Body::loading: m_stack->setCurrentWidget(m_loading); break;
    case Body::error:
        // The text is fetched on each refresh, because one error can follow another without the
        // page changing.
        setPlainText(*m_error, m_screen.errorText());
        m_stack->setCurrentWidget(m_errorPage);
        break;
    case Body::noResults: m_stack->setCurrentWidget(m_noResults); break;
    case Body::results: m_stack->setCurrentWidget(m_results); break;
    }
    // This stands outside the switch because the header's total depends on the results, which can
    // change while the selection does not.
    m_results->refreshSelection();
}

void SearchTouchView::refreshSelection()
{
    // A selection change leaves the body and the recent rows as they are, so the page choice and
    // height calculation are skipped.
    m_results->refreshSelection();
}

} // namespace quillmere

#include "moc_search_touch_view.cpp"
