/*
 * Builds the substitution page and keeps its search field, chips and card list in step. Typing
 * leads to search() and a chip to selectCategory(); both settle m_category and the chips, then
 * pass a list of entries to showEntries(), which fills the model and picks the list or the
 * no-results page. Clicks from the delegate, Enter and Space meet in toggleEntry(), which changes
 * the model and then tells the delegate that the card's size changed.
 */
#include "ui/screens/substitutions/ingredient_substitutions_screen.h"

#include "data/ingredient_substitutions.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/screens/substitutions/substitution_card_delegate.h"
#include "ui/screens/substitutions/substitution_categories.h"
#include "ui/screens/substitutions/substitution_chip_row.h"
#include "ui/screens/substitutions/substitution_list_model.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/touch_search_field.h"
#include "ui/widgets/wheel_forwarder.h"

#include <QKeyEvent>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Indexes into m_results. The two widgets must be inserted in this order, as showEntries() and
// showsNoResults() go by these numbers.
enum ResultsPage { ResultsList, ResultsNone };
// Given to the search row only; the chip row and the list get the column's full width.
constexpr int kColumnInset = 16;

} // namespace

IngredientSubstitutionsScreen::IngredientSubstitutionsScreen(const std::optional<QString>& initialQuery, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ingredientSubstitutionsScreen"));
    const auto l10n = contextCatalogue(parent);

    PageHeader::Parts parts;
    parts.title = l10n->ingredientSubstitutionsTitle();
    parts.backButton = new HeaderBackButton(guardedBackFrom, this);
    auto* header = new PageHeader(std::move(parts), this);

    auto* column = new QWidget(this);
    auto* body = new QVBoxLayout(column);
    body->setContentsMargins(0, 4, 0, 0);
    body->setSpacing(12);

    m_search = new TouchSearchField(l10n->ingredientSubstitutionsSearch(), [this](const QString& text) { search(text); }, {}, column);
    m_search->setObjectName(QStringLiteral("substitutionSearch"));
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(kColumnInset, 0, kColumnInset, 0);
    searchRow->addWidget(m_search);
    body->addLayout(searchRow);

    m_chips = new SubstitutionChipRow(l10n->substitutionsAll(), [this](const std::optional<QString>& category) {
        selectCategory(category);
    }, column);
    body->addWidget(m_chips);

    m_results = new QStackedWidget(column);
    m_model = new SubstitutionListModel(this);
    m_list = new QListView(m_results);
    m_list->setObjectName(QStringLiteral("substitutionList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    // Cards are not selected, yet the list still has a current index, which Enter and Space act
    // on.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Card heights follow the width, as their texts wrap.
    m_list->setResizeMode(QListView::Adjust);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setModel(m_model);
    // A view does not take ownership of the model or delegate set on it, so the page is the parent
    // of both.
    m_delegate = new SubstitutionCardDelegate(this);
    m_list->setItemDelegate(m_delegate);
    m_list->installEventFilter(this);
    connect(m_delegate, &SubstitutionCardDelegate::toggleClicked, this, &IngredientSubstitutionsScreen::toggleEntry);
    // Enter on the current card; clicks are taken by the delegate and never activate.
    connect(m_list, &QAbstractItemView::activated, this, [this](const QModelIndex& index) { toggleEntry(index.row()); });
    m_results->insertWidget(ResultsList, m_list);
    m_empty = new EmptyState(QStringLiteral(":/icons/search_off.svg"), l10n->ingredientSubstitutionsNoResults(),
        l10n->ingredientSubstitutionsTryDifferent(), {}, {}, m_results);
    m_empty->setObjectName(QStringLiteral("substitutionsNoResults"));
    m_results->insertWidget(ResultsNone, m_empty);
    body->addWidget(m_results, 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(header);
    page->addWidget(constrainWidth({}, column, kMaxContentWidth), 1);

    // Comes last, because showEntries() needs the model, the list and the stack. An empty query
    // counts as none and shows the whole table.
    if (initialQuery && !initialQuery->isEmpty()) {
        m_search->setText(*initialQuery);
        search(*initialQuery);
    } else {
        showEntries(ingredientSubstitutions());
    }
}

bool IngredientSubstitutionsScreen::showsNoResults() const
{
    return m_results->currentIndex() == ResultsNone;
}

void IngredientSubstitutionsScreen::search(const QString& text)
{
    m_category.reset();
    m_chips->setSelected(m_category);
    // The chips give way while there is text and return when the field is emptied.
    m_chips->setVisible(text.isEmpty());
    showEntries(searchSubstitutions(text));
}

void IngredientSubstitutionsScreen::selectCategory(const std::optional<QString>& category)
{
    m_category = category;
    m_chips->setSelected(m_category);
    // Cleared without a search of its own: the group decides the list.
    m_search->clear();
    // search() hides the chips while there is text, and clear() does not run it again, so they are
    // brought back here.
    m_chips->setVisible(true);
    showEntries(category ? substitutionsInCategory(*category) : ingredientSubstitutions());
}

void IngredientSubstitutionsScreen::toggleEntry(int row)
{
    // An invalid index has row -1, and a row can lie past the end once a shorter result has
    // replaced the list.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Toggled first: the delegate's sizeHint() reads the expanded state from the model, so an
    // earlier notice could measure the old height.
    m_model->toggleExpanded(row);
    m_delegate->sizeChanged(m_model->index(row));
}

void IngredientSubstitutionsScreen::showEntries(QList<IngredientSubEntry> entries)
{
    // Asked before the move below, after which the content of entries can no longer be relied on.
    const bool none = entries.isEmpty();
    m_model->setEntries(std::move(entries));
    // A new result starts at its first card, wherever the previous one was scrolled to.
    m_list->scrollToTop();
    m_results->setCurrentIndex(none ? ResultsNone : ResultsList);
}

bool IngredientSubstitutionsScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Space with a modifier, or with no current card, goes on to the list as usual. Returning
        // true keeps the handled key from the view.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && m_list->currentIndex().isValid()) {
            toggleEntry(m_list->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_ingredient_substitutions_screen.cpp"
