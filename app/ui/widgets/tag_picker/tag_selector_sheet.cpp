/*
 * Builds the sheet in which tags are searched, ticked and created, and reports what the user does
 * through callbacks. open() collects the texts and places the sheet in an adaptive host. After
 * that, typing and list changes both lead to showState(), which filters the tags, picks the page
 * and refreshes the model. A click on a row goes through toggleRow(), which updates the sheet's
 * own m_selected before it tells the owner. New tags are not written here: the dialog's draft is
 * passed on to onCreate.
 */
#include "ui/widgets/plain_text.h"
#include "ui/widgets/tag_picker/tag_selector_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/editor/tag_choices.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/create_row.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/tag_picker/seeded_tag_list.h"
#include "ui/widgets/tag_picker/tag_list_model.h"
#include "ui/widgets/tag_picker/tag_row_delegate.h"
#include "ui/widgets/toolbar_search_field.h"
#include "utils/js_string.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

QLabel* inkLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& ink, QWidget* parent)
{
    QLabel* label = plainTextLabel(text, pixelSize, weight, ink, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Read once from the opener's context, so the sheet itself needs no catalogue and works from the
// texts it is given.
TagSelectorSheet::Texts selectorSheetTexts(QWidget* context)
{
    const auto l10n = contextCatalogue(context);
    TagSelectorSheet::Texts texts;
    texts.title = l10n->tagsSelect();
    texts.createNew = l10n->tagsCreateNew();
    texts.searchHint = l10n->tagsSearchOrCreate();
    texts.create = l10n->tagsCreate();
    texts.noTags = l10n->tagsNoTags();
    texts.organize = l10n->tagPickerOrganize();
    texts.loadDefaults = l10n->tagPickerLoadDefaults();
    return texts;
}

} // namespace

TagSelectorSheet::TagSelectorSheet(TagsDao& tags, QStringList selectedTagIds, Callbacks callbacks, Texts texts,
    QWidget* parent)
    : QWidget(parent), m_texts(std::move(texts)), m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("tagSelectorSheet"));
    // Drops repeated ids and keeps the first place of each: a, b, a becomes a, b.
    for (const QString& id : selectedTagIds) {
        if (!m_selected.contains(id))
            m_selected << id;
    }
    // The theme is looked up from the parent when there is one. The colours read here are fixed
    // into the icons, palettes and style sheets below, while TagRowDelegate looks them up at each
    // paint.
    const auto theme = themeOf(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    const QColor primary = theme ? theme->colorScheme.primary : colors.accent;
    // The scroll area that holds the sheet fills it with the palette's window colour.
    QPalette surface = palette();
    surface.setColor(QPalette::Window, colors.surface);
    setPalette(surface);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(10);
    column->addWidget(new SheetHandle(0, 8, this));

    auto* header = new QHBoxLayout;
    auto* title = new ElidedLabel(m_texts.title, TextLook(18, 700), [](const AppColors& c) { return c.ink; }, 1, this);
    header->addWidget(title, 1);
    m_createNew = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/add.svg"), primary, 18), m_texts.createNew, this);
    m_createNew->setProperty("variant", QStringLiteral("text"));
    m_createNew->setFlat(true);
    m_createNew->setCursor(Qt::PointingHandCursor);
    m_createNew->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                              " padding: 6px 8px; }")
            .arg(primary.name()));
    header->addWidget(m_createNew);
    column->addLayout(header);
    connect(m_createNew, &QPushButton::clicked, this, [this] { openCreateDialog(); });

    m_search = new ToolbarSearchField(m_texts.searchHint, {}, {}, this);
    m_search->setFixedHeight(40);
    column->addWidget(m_search);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The list is filtered by what searchQuery() makes of the text. The create row and the
        // dialog take the trimmed text of the field instead, so the name is offered as it was
        // typed.
        m_query = TagChoices::searchQuery(text);
        showState();
    });

    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette dividerPalette = divider->palette();
    dividerPalette.setColor(QPalette::Window, theme ? theme->colorScheme.outlineVariant : colors.border);
    divider->setPalette(dividerPalette);
    column->addWidget(divider);

    // showState() uses the state's number as the page index, so the pages must be added in the
    // order of the State values: spinner, failed, empty, list.
    auto* body = new QWidget(this);
    m_pages = new QVBoxLayout(body);
    m_pages->setContentsMargins(0, 0, 0, 0);

    auto* spinnerPage = new QWidget(body);
    auto* spinnerLayout = new QVBoxLayout(spinnerPage);
    m_spinner = new ProgressRing(32, [](const AppColors& c) { return c.accent; }, spinnerPage);
    spinnerLayout->addWidget(m_spinner, 0, Qt::AlignHCenter | Qt::AlignTop);
    spinnerLayout->addStretch(1);
    m_pages->addWidget(spinnerPage);

    m_pages->addWidget(new QWidget(body)); // a failed list shows nothing

    m_empty = new QWidget(body);
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(16, 32, 16, 16);
    emptyColumn->setSpacing(8);
    auto* emptyIcon = new QLabel(m_empty);
    emptyIcon->setAlignment(Qt::AlignCenter);
    // Rendered for the screen's pixel ratio, so the icon stays sharp on a scaled display.
    emptyIcon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/label.svg"), 64, colors.inkMuted, devicePixelRatioF()));
    emptyColumn->addWidget(emptyIcon);
    emptyColumn->addWidget(inkLabel(m_texts.noTags, 17, QFont::DemiBold, colors.ink, m_empty));
    emptyColumn->addWidget(inkLabel(m_texts.organize, 13, QFont::Normal, colors.inkMuted, m_empty));
    m_loadDefaults = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/refresh.svg"),
                                         theme ? theme->colorScheme.onPrimary : colors.onAccent, 18),
        m_texts.loadDefaults, m_empty);
    m_loadDefaults->setCursor(Qt::PointingHandCursor);
    m_loadDefaults->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                                                 " border-radius: 18px; padding: 8px 18px; }")
            .arg(primary.name(), (theme ? theme->colorScheme.onPrimary : colors.onAccent).name()));
    emptyColumn->addSpacing(8);
    emptyColumn->addWidget(m_loadDefaults, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    m_pages->addWidget(m_empty);
    // m_tags is made further down; the lambda captures the sheet and reads the member when
    // clicked, by which time it is set.
    connect(m_loadDefaults, &QPushButton::clicked, this, [this] { m_tags->reseed(); });

    auto* listPage = new QWidget(body);
    auto* listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    m_createRow = new CreateRow({40, true}, {}, listPage);
    listColumn->addWidget(m_createRow);
    // The search text is read at the click, not when the row was labelled, and becomes the
    // dialog's initial name.
    connect(m_createRow, &QAbstractButton::clicked, this, [this] { openCreateDialog(jsTrim(m_search->text())); });
    m_list = new QListView(listPage);
    m_model = new TagListModel(m_list);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TagRowDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    // The sheet scrolls as a whole; the list shows every row.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    // Lets the view measure one row for the whole list, which holds because the delegate gives the
    // same height for each index.
    m_list->setUniformItemSizes(true);
    // The ticks live in the model, not in the view's selection; clicks reach them through
    // toggleRow().
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // Lets the sheet's surface colour show behind the rows.
    m_list->viewport()->setAutoFillBackground(false);
    listColumn->addWidget(m_list);
    listColumn->addStretch(1);
    m_pages->addWidget(listPage);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { toggleRow(index.row()); });
    column->addWidget(body, 1);

    // Made last, since showState() touches the pages, the spinner, the create row, the model and
    // the list. The direct call fills the sheet without waiting for the first signal.
    m_tags = new SeededTagList(tags, this);
    connect(m_tags, &SeededTagList::changed, this, &TagSelectorSheet::showState);
    showState();
}

TagSelectorSheet::~TagSelectorSheet() = default;

// Returns the sheet that was put into the host, or null when no host was shown. The host is built
// by nested functions, so the sheet is handed out through a local variable.
TagSelectorSheet* TagSelectorSheet::open(QWidget* context, TagsDao& tags, QStringList selectedTagIds,
    Callbacks callbacks)
{
    const Texts texts = selectorSheetTexts(context);
    TagSelectorSheet* made = nullptr;
    // Both lambdas capture locals and parameters by reference, so they may run only while open()
    // is still running.
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [&](QWidget* host) {
        return new AdaptiveDraggableSheet({0.7, 0.4, 0.9, false},
            [&](QScrollArea* scroller) {
                made = new TagSelectorSheet(tags, selectedTagIds, callbacks, texts, scroller);
                return made;
            },
            host);
    });
    return sheet ? made : nullptr;
}

// Derives the page, the create row, the rows and the list's height from the tag list, the query
// and the ticks. Call it after a change to one of these.
void TagSelectorSheet::showState()
{
    const AsyncValue<QList<Tag>> value = m_tags->value();
    const QList<Tag>* tags = m_tags->tags();
    // Without a list, nothing is shown and creating is not offered; the null check also keeps both
    // helpers from reading a missing list.
    const QList<Tag> shown = tags ? TagChoices::filter(*tags, m_query) : QList<Tag>();
    const bool offersCreate = tags && TagChoices::offersCreate(*tags, m_query);
    // An error wins over a list that is still at hand. A search without matches counts as listed
    // while a new tag can be created, because the create row sits on the list page; the empty page
    // needs both to be missing.
    if (value.hasError())
        m_state = State::failed;
    else if (!tags)
        m_state = State::loading;
    else if (shown.isEmpty() && !offersCreate)
        m_state = State::empty;
    else
        m_state = State::listed;
    // Only the current page takes room, so the empty area keeps its own height.
    for (int i = 0; i < m_pages->count(); ++i) {
        if (QWidget* page = m_pages->itemAt(i)->widget())
            page->setVisible(i == int(m_state));
    }
    m_spinner->setVisible(m_state == State::loading);

    m_createRow->setVisible(offersCreate);
    // With the create text "Create" and soup in the field, the row reads Create "soup".
    if (offersCreate)
        m_createRow->setLine(m_texts.create + QStringLiteral(" \"") + jsTrim(m_search->text()) + u'"');
    // An unchanged list is left alone, so typing that filters nothing away does not touch the
    // rows.
    if (m_model->tags() != shown)
        m_model->setTags(shown);
    // Set after the rows, so the change signal spans the rows now in the model.
    m_model->setTickedIds(m_selected);
    // The list has no scroll bars, so it must be tall enough for its rows: five tags give 5 * 48 +
    // 2 = 242 px. This relies on the delegate's height being kRowHeight.
    m_list->setFixedHeight(int(shown.size()) * TagRowDelegate::kRowHeight + 2);
}

// Flips one row's tick in the sheet's copy, shows it, then reports the id with its new state. The
// owner is told last, so the sheet is already up to date when the callback runs.
void TagSelectorSheet::toggleRow(int row)
{
    // The row counts within the filtered rows of the model, not within the full tag list.
    if (row < 0 || row >= m_model->tags().size())
        return;
    // A copy rather than a reference into the model, so the id stays valid even if the rows are
    // replaced during the callback.
    const QString id = m_model->tags().at(row).id;
    const bool selected = !m_selected.contains(id);
    if (selected)
        m_selected << id;
    else
        m_selected.removeAll(id);
    m_model->setTickedIds(m_selected);
    // The callback is optional; calling an empty std::function would throw.
    if (m_callbacks.onToggle)
        m_callbacks.onToggle(id, selected);
}

// Opens the create dialog over the sheet and returns it, or null if none was opened. The header
// button gives no name, the create row gives the trimmed search text.
TagCreateDialog* TagSelectorSheet::openCreateDialog(const QString& initialName)
{
    m_dialog = TagCreateDialog::open(this, initialName);
    if (m_dialog) {
        // The sheet is the connection's context, so the link ends with it and the lambda can't run
        // on a destroyed sheet.
        connect(m_dialog, &TagCreateDialog::added, this, [this](const TagDraft& draft) {
            if (m_callbacks.onCreate)
                m_callbacks.onCreate(draft);
            showState();
        });
    }
    return m_dialog;
}

} // namespace quillmere

#include "moc_tag_selector_sheet.cpp"
