/*
 * Builds the wide search page and keeps it in step with the SearchScreen, which holds the query
 * text, the results and the chosen recipe. Typing, tapping a row and closing the detail all call
 * the screen; refresh() then reads the state back and updates the count, the visible page and the
 * detail pane. The view decides nothing about the search itself, so it can be replaced while the
 * screen lives on.
 */
#include "ui/screens/search/search_desktop_view.h"

#include "l10n/app_localizations.h"
#include "providers/app_context.h"
#include "ui/layouts/master_detail_layout.h"
#include "ui/screens/library/library_page_parts.h"
#include "ui/screens/library/recipe_row_list.h"
#include "ui/screens/recipe/recipe_screen.h"
#include "ui/screens/search/search_hint_state.h"
#include "ui/screens/search/search_screen.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "ui/widgets/recipe_cards/recipe_list_row.h"
#include "ui/widgets/toolbar_search_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quillmere {

namespace {

const TextLook k_title{24.0, 600};
const TextLook k_count{14.0, 400};

} // namespace

SearchDesktopView::SearchDesktopView(SearchScreen& screen, bool twoPane, QWidget* parent)
    : QWidget(parent), m_screen(screen)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_column = buildColumn();
    if (twoPane) {
        m_split = new MasterDetailLayout(screen.context().preferences(), QStringLiteral("search"), m_column, this,
            MasterDetailWidths{340, 260, 560, 440});
        layout->addWidget(m_split);
        // A recipe may already be chosen when the view is made, so the pane is filled at once
        // instead of waiting for refresh().
        showDetail();
    } else {
        layout->addWidget(m_column);
    }
}

QWidget* SearchDesktopView::buildColumn()
{
    const auto l10n = AppLocalizations::of(&m_screen);
    // Parented at once so that its parts find the catalogue; the split takes it over after.
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("searchColumn"));
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(20, 18, 20, 0);
    header->setSpacing(12);
    header->addWidget(new ElidedLabel(l10n->searchTitle(), k_title, [](const AppColors& c) { return c.ink; }), 1);
    m_count = new ElidedLabel(QString(), k_count, [](const AppColors& c) { return c.inkSecondary; });
    m_count->setObjectName(QStringLiteral("searchCount"));
    header->addWidget(m_count, 0, Qt::AlignRight | Qt::AlignVCenter);
    v->addLayout(header);

    // The callbacks hold the screen rather than this view, because the screen keeps the state they
    // change and outlives the view it owns.
    SearchScreen* screen = &m_screen;
    m_field = new ToolbarSearchField(l10n->searchHint(), [screen](const QString& text) { screen->setText(text); },
        {.onSubmit = {}, .autofocus = true, .width = -1});
    m_field->setObjectName(QStringLiteral("searchField"));
    // Puts back the text the screen already holds, so a newly made view goes on with the same
    // query.
    m_field->setText(m_screen.fieldText());
    auto* fieldRow = new QHBoxLayout();
    fieldRow->setContentsMargins(20, 12, 20, 8);
    fieldRow->addWidget(m_field);
    v->addLayout(fieldRow);

    auto* body = new QWidget(column);
    // Holds one page for each kind of body. refresh() selects pages by pointer, so the order in
    // which they are added carries no meaning.
    m_stack = new QStackedLayout(body);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_hint = new SearchHintState(body);
    m_stack->addWidget(m_hint);
    m_loading = loadingPage(body);
    m_stack->addWidget(m_loading);
    m_error = new QLabel(body);
    m_error->setObjectName(QStringLiteral("searchError"));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    // The label is wrapped in a page: refresh() writes the text to m_error but must show
    // m_errorPage, which is the widget the stack knows.
    m_errorPage = centredPage(m_error, body);
    m_stack->addWidget(m_errorPage);
    m_noResults = new EmptyState(QStringLiteral(":/icons/search_off.svg"), l10n->searchNoResults(), l10n->searchHint(),
        {}, {}, body);
    m_stack->addWidget(m_noResults);

    m_rows = new RecipeRowList(RecipeRowList::Margins{0, 12}, body);
    m_rows->setObjectName(QStringLiteral("searchRows"));
    // The rows show the screen's own model, so the view keeps no copy of the results.
    m_rows->setModel(&m_screen.results());
    m_rows->setContentsMargins(0, 0, 0, 48);
    // The list is the delegate's parent, so the delegate is deleted with it.
    m_rowDelegate = new RecipeListRow(m_screen.thumbnails(), m_screen.context().settings().state(), m_rows);
    m_rowDelegate->attach(m_rows);
    m_rowDelegate->setContextMenuBuilder([screen](const RecipeSummary& recipe) { return screen->contextItems(recipe); });
    connect(m_rowDelegate, &RecipeListRow::tapped, this, [screen](const QString& id) { screen->open(id); });
    m_stack->addWidget(m_rows);
    v->addWidget(body, 1);
    return column;
}

// Without the pane the column is centred, at most kColumnMaxWidth wide.
void SearchDesktopView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The split fills the whole width and divides it itself, so the margins stay at zero.
    if (m_split)
        return;
    // At a width of 1000 each side gets (1000 - 760) / 2 = 120; at 700 the result would be
    // negative and is held at 0, so the column takes the full width.
    const int side = std::max(0, (width() - kColumnMaxWidth) / 2);
    layout()->setContentsMargins(side, 0, side, 0);
}

QLineEdit* SearchDesktopView::field() const
{
    return m_field;
}

RecipeScreen* SearchDesktopView::detail() const
{
    return m_detail;
}

QWidget* SearchDesktopView::currentPage() const
{
    return m_stack->currentWidget();
}

// Brings the pane in line with the screen's chosen recipe: clears it, keeps it or replaces it. It
// does nothing without a split, and repeated calls are cheap, which lets refresh() call it every
// time.
void SearchDesktopView::showDetail()
{
    if (!m_split)
        return;
    const std::optional<QString>& chosen = m_screen.chosenId();
    if (!chosen) {
        if (m_detail)
            m_split->setDetail(nullptr);
        m_detail = nullptr;
        return;
    }
    // The same recipe keeps its open page; rebuilding it on every refresh would throw away
    // whatever state that page holds.
    if (m_detail && m_detail->recipeId() == *chosen)
        return;
    RecipeScreen::Options options;
    options.embedded = true;
    SearchScreen* screen = &m_screen;
    // Closing goes through the screen; the pane itself is emptied by a later showDetail() that
    // finds no chosen recipe.
    options.onClose = [screen] { screen->closeDetail(); };
    // Made without a parent and handed to the split at once. m_detail is a QPointer, so it turns
    // null if the page is deleted elsewhere.
    m_detail = new RecipeScreen(m_screen.context(), *chosen, options);
    m_split->setDetail(m_detail);
}

void SearchDesktopView::refresh()
{
    // No count and a count of zero differ: the first hides the label, the second still shows it
    // with the text for zero recipes.
    const std::optional<qsizetype> count = m_screen.resultCount();
    m_count->setText(count ? AppLocalizations::of(&m_screen)->countRecipes(qint64(*count)) : QString());
    m_count->setVisible(count.has_value());
    using Body = SearchScreen::Body;
    switch (m_screen.body()) {
    case Body::hint:
    // This layout has no page of its own for the recent state, so it shows the hint.
    case Body::recent: m_stack->setCurrentWidget(m_hint); break;
    case Body::loading: m_stack->setCurrentWidget(m_loading); break;
    case Body::error:
        setPlainText(*m_error, m_screen.errorText());
        m_stack->setCurrentWidget(m_errorPage);
        break;
    case Body::noResults: m_stack->setCurrentWidget(m_noResults); break;
    case Body::results: m_stack->setCurrentWidget(m_rows); break;
    }
    // Runs on every refresh, whatever the body, because the chosen recipe can change without the
    // body changing.
    showDetail();
}

} // namespace quillmere

#include "moc_search_desktop_view.cpp"
