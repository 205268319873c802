/*
 * Takes an item by typing or by a suggestion, writes it to one shopping list and keeps a history
 * from which an add can be taken back. Typing fills the suggestion model; content() derives the
 * page to show from the field, the model and the history, so a change to one of these has to be
 * followed by refreshContent(). addName() and remove() are coroutines that can outlast the panel,
 * so they check a QPointer after waiting and before touching members. After a successful write
 * they rebuild the history rows from m_history.
 */
#include "ui/screens/shopping/quick_add_panel.h"

#include "data/ingredient_images.h"
#include "database/shopping_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/ingredients/ingredient_suggestion_service.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/quick_item_add.h"
#include "ui/screens/shopping/suggestion_list_model.h"
#include "ui/screens/shopping/suggestion_tile_delegate.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "utils/diagnostics.h"
#include "utils/responsive.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScroller>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Turns a bare name into a resource path: "close" becomes ":/icons/close.svg".
QString panelIcon(const char* name)
{
    return QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg");
}

// Kept out of the coroutines: GCC 12 mishandles string literals in their frames.
void logRemoveFailure()
{
    logLine(u"Shopping", QStringLiteral("Taking back a quick add failed"));
}

} // namespace

QuickAddPanel::QuickAddPanel(AppContext& context, Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_inputs(std::move(inputs))
    , m_writer(context.database().database())
    , m_suggestions(std::make_unique<SuggestionListModel>())
{
    setObjectName(QStringLiteral("quickAddPanel"));
    build();
    IngredientSuggestionService& index = m_context.ingredientSuggestions();
    // Connected before preload() so that the end of the load cannot be missed. Running the query
    // again then gives results for text typed while the index was still loading.
    connect(&index, &IngredientSuggestionService::loadFinished, this, &QuickAddPanel::onQueryChanged);
    index.preload();
    // A stacked widget starts on its first page, here the suggestions; this moves it to the hint
    // while field and history are empty.
    refreshContent();
}

QuickAddPanel::~QuickAddPanel() = default;

int QuickAddPanel::widthFor(double windowWidth)
{
    // The limit itself counts as expanded: a window exactly that wide gets 400, anything narrower
    // 340.
    return windowWidth >= Responsive::kExpandedSidebarWidth ? kExpandedWidth : kWidth;
}

void QuickAddPanel::build()
{
    const auto l10n = contextCatalogue(parentWidget() ? parentWidget() : this);
    const AppColors colors = appColors(parentWidget() ? parentWidget() : this);
    auto* page = new QVBoxLayout(this);
    // The left margin of 1 px keeps the children off the line that paintEvent() draws there.
    page->setContentsMargins(1, 0, 0, 0);
    page->setSpacing(0);

    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(16, 12, 8, 8);
    auto* title = new ElidedLabel(l10n->addItem(), {16, 700}, [](const AppColors& c) { return c.ink; }, 1, this);
    title->setObjectName(QStringLiteral("quickAddTitle"));
    headerRow->addWidget(title, 1);
    m_close = new ToolbarIconButton(panelIcon("close"), l10n->closeLabel(), [this] {
        if (m_inputs.onClose)
            m_inputs.onClose();
    }, {}, this);
    m_close->setObjectName(QStringLiteral("quickAddClose"));
    headerRow->addWidget(m_close);
    page->addLayout(headerRow);

    auto* fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(16, 0, 12, 12);
    fieldRow->setSpacing(8);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("quickAddField"));
    m_field->setPlaceholderText(l10n->quickAddHint());
    m_field->setAccessibleName(l10n->quickAddHint());
    m_field->setMinimumHeight(40);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 10px; padding: 0 10px; "
                                          "background: %2; color: %3; font-size: 15px; } QLineEdit:focus { border-color: %4; }")
                               .arg(colors.border.name(QColor::HexArgb), colors.surface.name(QColor::HexArgb),
                                   colors.ink.name(QColor::HexArgb), colors.accent.name(QColor::HexArgb)));
    fieldRow->addWidget(m_field, 1);
    // The returned task is dropped on purpose of nothing waiting for it: a QCoro task starts at
    // once and runs on without its handle.
    m_add = new ToolbarIconButton(panelIcon("add"), l10n->addItem(), [this] { addName(m_field->text()); },
        {{}, true, 40, 22}, this);
    m_add->setObjectName(QStringLiteral("quickAddButton"));
    fieldRow->addWidget(m_add);
    page->addLayout(fieldRow);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("QFrame { border: none; background: %1; }").arg(ChromeTones::of(colors).hairline.name(QColor::HexArgb)));
    page->addWidget(divider);

    m_content = new QStackedWidget(this);
    m_suggestionView = new QListView(m_content);
    m_suggestionView->setObjectName(QStringLiteral("quickAddSuggestions"));
    // The view does not take ownership of the model; m_suggestions keeps it.
    m_suggestionView->setModel(m_suggestions.get());
    // setItemDelegate() does not take ownership either, so the delegate is given the view as its
    // parent.
    m_suggestionView->setItemDelegate(new SuggestionTileDelegate(l10n->addToList(), m_suggestionView));
    // Lets the view measure one row and use that size for the others, so the delegate must give
    // every row the same size.
    m_suggestionView->setUniformItemSizes(true);
    m_suggestionView->setFrameShape(QFrame::NoFrame);
    m_suggestionView->setMouseTracking(true);
    // Without focus of its own, the view leaves the keyboard in the field when a suggestion is
    // clicked.
    m_suggestionView->setFocusPolicy(Qt::NoFocus);
    m_suggestionView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_suggestionView->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // Adds the suggestion's name and not the typed text: with "mil" in the field, a click on
    // "milk" adds "milk". The row is checked against the current results before it is used as an
    // index.
    connect(m_suggestionView, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < m_suggestions->results().size())
            addName(m_suggestions->results().at(index.row()).name);
    });
    m_content->addWidget(m_suggestionView);

    auto* scroll = new QScrollArea(m_content);
    scroll->setObjectName(QStringLiteral("quickAddHistory"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_historyPage = new QWidget(scroll);
    m_historyPage->setObjectName(QStringLiteral("quickAddHistoryPage"));
    m_historyPage->setStyleSheet(QStringLiteral("#quickAddHistoryPage { background: transparent; }"));
    m_historyLayout = new QVBoxLayout(m_historyPage);
    m_historyLayout->setContentsMargins(8, 10, 8, 10);
    m_historyLayout->setSpacing(0);
    auto* heading = new ElidedLabel(l10n->recentlyAdded().toUpper(), {11, 700, 0.6},
        [](const AppColors& c) { return c.inkMuted; }, 1, m_historyPage);
    heading->setObjectName(QStringLiteral("quickAddHistoryHeading"));
    heading->setContentsMargins(8, 0, 8, 6);
    m_historyLayout->addWidget(heading);
    // The heading sits at layout index 0 and the stretch stays last; rebuildHistory() puts its
    // rows between them.
    m_historyLayout->addStretch(1);
    scroll->setWidget(m_historyPage);
    // Has to be the second page added: refreshContent() reaches the history by index 1, as the
    // scroll area is not kept in a member.
    m_content->addWidget(scroll);

    m_hintPage = new QWidget(m_content);
    auto* hint = new QVBoxLayout(m_hintPage);
    auto* hintText = new ElidedLabel(l10n->quickAddHint(), {14, 400}, [](const AppColors& c) { return c.inkMuted; }, 2, m_hintPage);
    hintText->setObjectName(QStringLiteral("quickAddHint"));
    hintText->setAlignment(Qt::AlignCenter);
    hint->addStretch(1);
    hint->addWidget(hintText);
    hint->addStretch(1);
    m_content->addWidget(m_hintPage);
    page->addWidget(m_content, 1);

    // textEdited reports only the user's edits, not clear() or setText(). Code that changes the
    // field itself must therefore update the suggestions and the page, as addName() does.
    connect(m_field, &QLineEdit::textEdited, this, &QuickAddPanel::onQueryChanged);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { addName(m_field->text()); });
}

void QuickAddPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show moves the focus to the field; when the panel is hidden and shown again
    // the focus is left alone.
    if (m_started)
        return;
    m_started = true;
    QPointer<QuickAddPanel> self(this);
    // Put off to the event loop so that the show has finished before the field asks for focus.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_field->setFocus(Qt::OtherFocusReason);
    });
}

void QuickAddPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Colours are looked up at each paint and not stored, unlike those written into the style
    // sheets in build().
    const AppColors colors = appColors(this);
    painter.fillRect(rect(), colors.surface);
    painter.fillRect(QRect(0, 0, 1, height()), ChromeTones::of(colors).hairline);
}

void QuickAddPanel::onQueryChanged()
{
    const QString text = m_field->text().trimmed();
    // The search gets the trimmed text while the model is handed the field's text as typed: "  mil
    // " is searched as "mil". A blank field searches nothing and empties the model if it holds
    // results.
    if (!text.isEmpty())
        m_suggestions->setResults(m_context.ingredientSuggestions().search(text, kSuggestionLimit), m_field->text());
    else if (!m_suggestions->results().isEmpty())
        m_suggestions->clear();
    refreshContent();
}

QuickAddPanel::Content QuickAddPanel::content() const
{
    // Suggestions need both text and results. Text that matches nothing falls through to the
    // history, or to the hint when nothing has been added yet.
    if (!m_field->text().trimmed().isEmpty() && !m_suggestions->results().isEmpty())
        return Content::suggestions;
    return m_history.isEmpty() ? Content::hint : Content::history;
}

void QuickAddPanel::refreshContent()
{
    switch (content()) {
    case Content::suggestions:
        m_content->setCurrentWidget(m_suggestionView);
        break;
    case Content::history:
        m_content->setCurrentIndex(1);
        break;
    case Content::hint:
        m_content->setCurrentWidget(m_hintPage);
        break;
    }
}

// The text is taken by value because the coroutine still needs it after the caller's string may be
// gone.
QCoro::Task<void> QuickAddPanel::addName(QString text)
{
    QPointer<QuickAddPanel> self(this);
    ++m_pendingWrites;
    auto adding = addQuickItem(m_writer, m_context.collab(), m_inputs.listId, text, m_inputs.userMappings,
        m_inputs.onMappingsChanged);
    const std::optional<TypedItemAdd> added = co_await std::move(adding);
    // If the panel was deleted during the write, its members are gone too, so neither the counter
    // nor the signal may be touched.
    if (!self)
        co_return;
    --m_pendingWrites;
    // No value means that the add was refused or its write failed; the typed text and the history
    // then stay as they are.
    if (added) {
        // Newest goes first, so the cut drops the oldest: a 31st record brings the list to 31 and
        // the resize takes it back to 30.
        m_history.prepend({added->id, added->name});
        if (m_history.size() > kHistoryLimit)
            m_history.resize(kHistoryLimit);
        // Field and model are emptied before refreshContent(), so that content() finds no query
        // and chooses the history.
        m_field->clear();
        m_suggestions->clear();
        m_field->setFocus(Qt::OtherFocusReason);
        rebuildHistory();
        refreshContent();
    }
    // Emitted for refused and failed adds as well, so it tells that the attempt is over, not that
    // an item was added.
    emit writeFinished();
}

// The id is a copy, since the row whose button supplied it is deleted by rebuildHistory() before
// this coroutine ends.
QCoro::Task<void> QuickAddPanel::remove(QString id)
{
    QPointer<QuickAddPanel> self(this);
    ShoppingDao& dao = m_context.database().shoppingDao();
    ++m_pendingWrites;
    bool ok = true;
    // A failure is caught here because the row's button drops the task and would never see the
    // exception. The record then stays, and the user can try again.
    try {
        auto deleting = dao.deleteItem(id);
        co_await std::move(deleting);
    } catch (...) {
        ok = false;
        logRemoveFailure();
    }
    if (!self)
        co_return;
    --m_pendingWrites;
    if (ok) {
        // Drops each record with this id, not just the first, so no row is left pointing at the
        // deleted item.
        m_history.removeIf([&id](const Record& record) { return record.id == id; });
        rebuildHistory();
        refreshContent();
    }
    emit writeFinished();
}

void QuickAddPanel::rebuildHistory()
{
    // Deletes the rows at once, which also takes them out of the layout and leaves the heading and
    // the stretch. It must not be called from inside a row's own click handler, as the button
    // would be destroyed while still in use.
    for (QWidget* row : std::as_const(m_historyRows))
        delete row;
    m_historyRows.clear();
    const auto l10n = contextCatalogue(this);
    for (qsizetype i = 0; i < m_history.size(); ++i) {
        const Record record = m_history.at(i);
        auto* row = new QWidget(m_historyPage);
        row->setObjectName(QStringLiteral("quickAddHistoryRow"));
        row->setMinimumHeight(40);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(8, 0, 4, 0);
        layout->setSpacing(10);
        auto* emoji = new QLabel(IngredientImages::getEmoji(record.name), row);
        emoji->setStyleSheet(QStringLiteral("QLabel { font-size: 18px; }"));
        layout->addWidget(emoji);
        auto* name = new ElidedLabel(record.name, {14, 400}, [](const AppColors& c) { return c.ink; }, 1, row);
        layout->addWidget(name, 1);
        // The button keeps the record's id and not its index, so it still names the right item
        // when newer records shift the list.
        auto* remove = new ToolbarIconButton(panelIcon("close"), l10n->shoppingRemoveFromList(), [this, id = record.id] {
            // After the click has returned: the row goes with the rebuild.
            QTimer::singleShot(0, this, [this, id] { this->remove(id); });
        }, {{}, false, 28, 16}, row);
        remove->setObjectName(QStringLiteral("quickAddHistoryRemove"));
        layout->addWidget(remove);
        // The offset skips the heading: record 0 goes to index 1 and record 29 to index 30, with
        // the stretch pushed down behind them.
        m_historyLayout->insertWidget(int(i) + 1, row);
        m_historyRows.append(row);
    }
}

} // namespace quillmere

#include "moc_quick_add_panel.cpp"
