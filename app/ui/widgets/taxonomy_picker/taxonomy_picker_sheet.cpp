/*
 * Runs the sheet for picking one course or several categories, and the two functions at the end
 * that open it and await its result. loadItems() joins the built-in and custom entries into
 * m_allItems, the search narrows them to m_filteredItems, and showState() brings the widgets in
 * line with the fields, so changes of state end in a call to it. A course is answered on the first
 * click, while categories gather in m_selected until Done. The result leaves as a QVariant through
 * answer(), where an invalid one stands for a dismissed sheet.
 */
#include "ui/widgets/taxonomy_picker/taxonomy_picker_sheet.h"

#include "database/custom_taxonomy_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/recipes/taxonomy_translator.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/create_row.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/taxonomy_picker/taxonomy_list_model.h"
#include "ui/widgets/taxonomy_picker/taxonomy_row_delegate.h"
#include "ui/widgets/toolbar_search_field.h"
#include "utils/js_string.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The kind is a template argument because each kind has its own row type; the result is the common
// item type that the rest of the sheet works with.
template <TaxonomyKind K>
QCoro::Task<QList<TaxonomyItem>> customItems(CustomTaxonomyDao& dao, QString cookbook)
{
    const QList<TaxonomyRow<K>> rows = co_await dao.getEntries<K>(cookbook);
    QList<TaxonomyItem> items;
    for (const TaxonomyRow<K>& row : rows)
        items << TaxonomyChoices::customItem<K>(row);
    co_return items;
}

// Writes the row unless the cookbook has the name; the new id, or none when it exists.
template <TaxonomyKind K>
QCoro::Task<std::optional<QString>> insertUnlessNamed(TaxonomySource source, QString name)
{
    if (co_await source.dao->nameExists<K>(source.cookbook(), name))
        co_return std::nullopt;
    // The generator behind source.ids is dereferenced here, so callers must have checked it and
    // the dao for null, as create() does.
    TaxonomyCompanion<K> row = TaxonomyChoices::newRow<K>(name, source.cookbookId,
        *source.ids);
    // The id is copied out first, because the next line moves the row away.
    const QString id = row.id.value();
    co_await source.dao->insertEntry<K>(std::move(row));
    co_return id;
}

} // namespace

// Only the two texts that depend on the kind are set; the others keep the defaults of Texts.
TaxonomyPickerSheet::Texts TaxonomyPickerSheet::englishTexts(TaxonomyKind kind)
{
    Texts texts;
    texts.title = kind == TaxonomyKind::Course ? QStringLiteral("Select Course") : QStringLiteral("Select categories");
    texts.addAsNew = kind == TaxonomyKind::Course ? QStringLiteral("Add as new course")
                                                  : QStringLiteral("Add as new category");
    return texts;
}

TaxonomyPickerSheet::TaxonomyPickerSheet(TaxonomyKind kind, TaxonomySource source, QStringList selected,
    Texts texts, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_source(std::move(source)), m_texts(std::move(texts))
{
    // Drops repeated ids but keeps their order: a, b, a becomes a, b. activateRow() relies on
    // this, as it removes a single occurrence to untick an entry.
    for (const QString& id : selected) {
        if (!m_selected.contains(id))
            m_selected << id;
    }
    const bool multi = m_kind == TaxonomyKind::Category;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->addWidget(new SheetHandle(0, 8, this));

    auto* header = new QHBoxLayout;
    auto* title = new ElidedLabel(m_texts.title, TextLook(18, 700), [](const AppColors& c) { return c.ink; }, 1, this);
    title->setObjectName(QStringLiteral("taxonomySheetTitle"));
    title->setMinimumWidth(40);
    header->addWidget(title, 1);
    // The Clear and Done buttons exist only for categories and the None button only for courses;
    // the pointers of the other kind must not be used without checking m_kind.
    if (multi) {
        m_clear = new QPushButton(m_texts.clear, this);
        m_clear->setFlat(true);
        header->addWidget(m_clear);
        m_done = new QPushButton(this);
        m_done->setDefault(true);
        header->addWidget(m_done);
        connect(m_clear, &QPushButton::clicked, this, [this] {
            m_selected.clear();
            showState();
        });
        connect(m_done, &QPushButton::clicked, this, [this] { answer(m_selected); });
    } else {
        m_none = new QPushButton(m_texts.none, this);
        m_none->setFlat(true);
        header->addWidget(m_none);
        // An empty string is a valid QVariant, which lets the caller tell "None" from a dismissed
        // sheet.
        connect(m_none, &QPushButton::clicked, this, [this] { answer(QString()); });
    }
    column->addLayout(header);

    if (multi) {
        m_chips = new QWidget(this);
        m_chipFlow = new FlowLayout(6, 6, m_chips);
        m_chipFlow->setContentsMargins(0, 4, 0, 4);
        column->addWidget(m_chips);
    }

    m_search = new ToolbarSearchField(m_texts.searchHint, {}, {}, this);
    m_search->setFixedHeight(40);
    column->addWidget(m_search);

    m_createRow = new CreateRow({32, false}, m_texts.addAsNew, this);
    column->addWidget(m_createRow);
    connect(m_createRow, &QAbstractButton::clicked, this, &TaxonomyPickerSheet::create);

    auto* body = new QWidget(this);
    // The order of adding fixes the page numbers that showState() uses: 0 is the spinner, 1 the
    // no-matches text, 2 the list.
    auto* stack = new QStackedLayout(body);
    auto* spinnerBox = new QWidget(body);
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    m_spinner = new ProgressRing(32, [](const AppColors& c) { return c.accent; }, spinnerBox);
    spinnerLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    stack->addWidget(spinnerBox);
    m_noMatches = new QLabel(m_texts.noMatches, body);
    m_noMatches->setAlignment(Qt::AlignCenter);
    QPalette noMatchesPalette = m_noMatches->palette();
    noMatchesPalette.setColor(QPalette::WindowText, appColors(parent ? parent : this).inkMuted);
    m_noMatches->setPalette(noMatchesPalette);
    stack->addWidget(m_noMatches);
    m_list = new QListView(body);
    m_model = new TaxonomyListModel(m_list);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TaxonomyRowDelegate(m_texts.custom, m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    // The view measures one row and takes that height for all of them, so the delegate must give
    // each row the same size.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->viewport()->setAutoFillBackground(false);
    stack->addWidget(m_list);
    body->setMinimumHeight(320);
    column->addWidget(body, 1);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { activateRow(index.row()); });
    // Filtering has to come first, since showState() chooses the page and fills the model from
    // m_filteredItems.
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        filterItems();
        showState();
    });
    // Return creates an entry only while the create row is on offer; otherwise the key does
    // nothing here.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_createRow->isVisible())
            create();
    });

    // Both calls need the finished widgets and so come last. Without a dao loadItems() never
    // suspends, and the built-in entries are listed before the constructor returns.
    showState();
    loadItems(QPointer<TaxonomyPickerSheet>(this));
}

TaxonomyPickerSheet::~TaxonomyPickerSheet() = default;

// Fills m_allItems, first from the constructor and again after a category has been created. What
// it needs from self is read before the wait, since the sheet may be closed while the database
// answers.
QCoro::Task<void> TaxonomyPickerSheet::loadItems(QPointer<TaxonomyPickerSheet> self)
{
    const TaxonomyKind kind = self->m_kind;
    QList<TaxonomyItem> items;
    const TaxonomyTranslator translator = TaxonomyTranslator::of(self);
    // Built-in entries go first and pass through the translator; custom ones are appended as they
    // are stored.
    for (const TaxonomyItem& item : TaxonomyChoices::builtInItems(kind))
        items << TaxonomyChoices::shown(kind, item, translator);
    if (CustomTaxonomyDao* dao = self->m_source.dao) {
        // Custom entries that cannot be read leave the built-in ones, without a word.
        try {
            const QString cookbook = self->m_source.cookbook();
            if (kind == TaxonomyKind::Course)
                items += co_await customItems<TaxonomyKind::Course>(*dao, cookbook);
            else
                items += co_await customItems<TaxonomyKind::Category>(*dao, cookbook);
        } catch (...) {
            error_report::log(u"Taxonomy", u"Reading the custom entries failed", std::current_exception());
        }
    }
    // The sheet was closed during the read; there is nothing left to fill.
    if (!self)
        co_return;
    self->m_allItems = items;
    self->m_filteredItems = items;
    self->m_loading = false;
    self->showState();
}

void TaxonomyPickerSheet::filterItems()
{
    // Starts from the full list each time, so deleting a letter brings back the entries it had
    // hidden.
    m_filteredItems = TaxonomyChoices::filter(m_allItems, m_search->text());
}

// Derives what the sheet shows from its fields. It can be called at any time once the widgets
// exist, and repeated calls do no harm.
void TaxonomyPickerSheet::showState()
{
    const QString name = jsTrim(m_search->text());
    // Nothing is offered while loading, because a name cannot be compared with entries that are
    // not there yet.
    const bool offers = !m_loading && TaxonomyChoices::offersCreate(m_allItems, m_search->text());
    m_createRow->setVisible(offers);
    // For the text " Brunch " the line is built from the suggested emoji, a space and "Brunch".
    if (offers)
        m_createRow->setLine(m_texts.create(TaxonomyChoices::suggestedEmoji(name) + u' ' + name));
    m_spinner->setVisible(m_loading);
    // The list sits directly in the body widget, whose layout is the stack made in the
    // constructor; wrapping the list in another widget would break this cast.
    auto* stack = static_cast<QStackedLayout*>(m_list->parentWidget()->layout());
    if (m_loading)
        stack->setCurrentIndex(0);
    else
        stack->setCurrentIndex(m_filteredItems.isEmpty() ? 1 : 2);
    // When only a tick has changed the items are equal, and the model is spared a reset;
    // setMarkedIds() below repaints the marks.
    if (m_model->items() != m_filteredItems)
        m_model->setItems(m_filteredItems);
    m_model->setMarkedIds(m_selected);
    if (m_kind == TaxonomyKind::Category) {
        m_clear->setVisible(!m_selected.isEmpty());
        // With two categories selected the button reads doneWithCount(2); with none it shows the
        // plain text and answers with an empty list.
        m_done->setText(m_selected.isEmpty() ? m_texts.done : m_texts.doneWithCount(m_selected.size()));
        rebuildChips();
    }
}

// Gives the chip texts in selection order, without the cross that rebuildChips() appends.
QStringList TaxonomyPickerSheet::chipLabels() const
{
    QStringList labels;
    for (const QString& id : m_selected)
        labels << TaxonomyChoices::categoryChipLabel(m_allItems, id);
    return labels;
}

// Makes all chips anew from m_selected, in the order in which the categories were picked, and
// hides the row when there are none.
void TaxonomyPickerSheet::rebuildChips()
{
    m_chipFlow->clear();
    m_chips->setVisible(!m_selected.isEmpty());
    const auto theme = themeOf(this);
    const AppColors colors = appColors(this);
    const QColor errorColor = theme ? theme->colorScheme.error : colors.error;
    const QColor fill = theme ? theme->colorScheme.secondaryContainer : colors.surfaceHigh;
    const QColor ink = theme ? theme->colorScheme.onSecondaryContainer : colors.ink;
    for (const QString& id : m_selected) {
        auto* chip = new QToolButton(m_chips);
        chip->setText(TaxonomyChoices::categoryChipLabel(m_allItems, id) + QStringLiteral("  \u2715"));
        chip->setObjectName(QStringLiteral("categoryChip"));
        chip->setStyleSheet(QStringLiteral("#categoryChip { background: %1; color: %2; border: 1px solid %3;"
                                           " border-radius: 8px; padding: 2px 8px; } #categoryChip:hover { color: %4; }")
                                .arg(fill.name(), ink.name(), colors.border.name(), errorColor.name()));
        chip->setToolTip(m_texts.clear);
        // The lambda holds its own copy of the id, because removeChip() takes the entry out of
        // m_selected and then rebuilds the chips.
        connect(chip, &QToolButton::clicked, this, [this, id] { removeChip(id); });
        m_chipFlow->addWidget(chip);
        chip->show(); // the sheet is on screen; a chip added now would wait for the next event turn
    }
}

// Works on the selection alone, so a chip can also be removed when its id matches no row of the
// list.
void TaxonomyPickerSheet::removeChip(const QString& id)
{
    m_selected.removeAll(id);
    showState();
}

// The row counts within m_filteredItems, the same list that showState() gives the model, and not
// within m_allItems.
void TaxonomyPickerSheet::activateRow(int row)
{
    if (row < 0 || row >= m_filteredItems.size())
        return;
    const QString id = m_filteredItems[row].id;
    if (m_kind == TaxonomyKind::Course) {
        answer(id);
        return;
    }
    // Toggles the category: if nothing was removed it was not selected and goes to the end. From
    // a, b, clicking a leaves b, and clicking it again gives b, a.
    if (!m_selected.removeOne(id))
        m_selected << id;
    showState();
}

// Reached from the create row and from Return, so it tests the conditions itself. Without a dao or
// an id generator nothing can be stored and the call has no effect.
void TaxonomyPickerSheet::create()
{
    const QString name = jsTrim(m_search->text());
    if (m_loading || m_creating || !TaxonomyChoices::offersCreate(m_allItems, name) || !m_source.dao || !m_source.ids)
        return;
    // Set before the coroutine starts, so a second click or Return during the insert does not
    // start another one.
    m_creating = true;
    addNew(QPointer<TaxonomyPickerSheet>(this), name);
}

// Stores the new entry, then answers with it (course) or selects it and reloads (category).
QCoro::Task<void> TaxonomyPickerSheet::addNew(QPointer<TaxonomyPickerSheet> self, QString name)
{
    const TaxonomyKind kind = self->m_kind;
    // A copy, since the insert goes on when the sheet is closed meanwhile and must not read from
    // self.
    const TaxonomySource source = self->m_source;
    std::optional<QString> created;
    std::exception_ptr failure;
    try {
        if (kind == TaxonomyKind::Course)
            created = co_await insertUnlessNamed<TaxonomyKind::Course>(source, name);
        else
            created = co_await insertUnlessNamed<TaxonomyKind::Category>(source, name);
    } catch (...) {
        failure = std::current_exception();
    }
    // After a failure the typed name stays in the search field, and clearing m_creating lets the
    // user try again.
    if (failure) {
        error_report::toast(self, u"Taxonomy", u"Creating an entry failed", failure);
        if (self)
            self->m_creating = false;
        co_return;
    }
    if (!self)
        co_return;
    self->m_creating = false;
    // No id means that the cookbook already has the name; the user is told and the sheet stays
    // open with the text unchanged.
    if (!created) {
        AppSnackbar::info(self, TaxonomyChoices::alreadyExistsMessage(kind, name));
        co_return;
    }
    if (kind == TaxonomyKind::Course) {
        self->answer(*created);
        co_return;
    }
    // Selected before the list is read again, so the chip and the count are there during the
    // reload and the new row appears ticked.
    self->m_selected << *created;
    // Emptying the search filters the old items first; the reload then ends with the full list,
    // which matches the empty field.
    self->m_search->clear();
    // Brings back the spinner and blocks create() until loadItems() has ended.
    self->m_loading = true;
    self->showState();
    co_await loadItems(self);
}

// The way out for each button and row: a string for a course, a string list for categories. The
// signal goes out first; in a widget without an AdaptiveSheet around it, the signal is the only
// result.
void TaxonomyPickerSheet::answer(const QVariant& result)
{
    emit answered(result);
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(result);
}

namespace {

TaxonomyPickerSheet::Texts catalogueTexts(QWidget* context, TaxonomyKind kind)
{
    const auto l10n = contextCatalogue(context);
    TaxonomyPickerSheet::Texts texts;
    texts.title = kind == TaxonomyKind::Course ? l10n->selectCourse() : l10n->selectCategories();
    texts.none = l10n->taxonomyNone();
    texts.clear = l10n->actionClear();
    texts.done = l10n->actionDone();
    // The catalogue is captured by value, because the sheet calls this function long after
    // catalogueTexts() has returned.
    texts.doneWithCount = [l10n](qint64 n) { return l10n->doneWithCount(n); };
    texts.searchHint = l10n->searchOrCreateNew();
    texts.create = [l10n](const QString& name) { return l10n->createTaxonomy(name); };
    texts.addAsNew = kind == TaxonomyKind::Course ? l10n->addAsNewCourse() : l10n->addAsNewCategory();
    texts.noMatches = l10n->noMatchesFound();
    texts.custom = l10n->taxonomyCustom();
    return texts;
}

AdaptiveSheet* openSheet(QWidget* context, TaxonomyKind kind, const TaxonomySource& source, const QStringList& selected)
{
    const TaxonomyPickerSheet::Texts texts = catalogueTexts(context, kind);
    // The factory holds copies of its inputs and so does not depend on how long the caller's
    // arguments live.
    return showAdaptiveSheet(context, [kind, source, selected, texts](QWidget* host) {
        return new TaxonomyPickerSheet(kind, source, selected, texts, host);
    });
}

} // namespace

QCoro::Task<std::optional<QString>> showCoursePickerDialog(QWidget* context, TaxonomySource source,
    std::optional<QString> selectedId)
{
    QStringList selected;
    // With no id or an empty one the sheet opens without a marked course.
    if (selectedId && !selectedId->isEmpty())
        selected << *selectedId;
    const QVariant result = co_await sheetResult(openSheet(context, TaxonomyKind::Course, source, selected));
    // An invalid result is a dismissed sheet and gives no value; "None" arrives as a valid empty
    // string and is passed on as such.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

QCoro::Task<std::optional<QStringList>> showMultiCategoryPickerDialog(QWidget* context, TaxonomySource source,
    QStringList initialIds)
{
    const QVariant result = co_await sheetResult(openSheet(context, TaxonomyKind::Category, source, initialIds));
    // No value means dismissed, so the caller keeps its categories; an empty list means that Done
    // was pressed with nothing selected.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toStringList();
}

} // namespace quillmere

#include "moc_taxonomy_picker_sheet.cpp"
