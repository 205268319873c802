/*
 * Lets the user add shopping items by typing, by choosing a suggestion or by pasting a list, and
 * keeps the latest additions at hand for renaming or removal. Each edit of the field searches the
 * ingredient index and picks one of three stacked pages: suggestions, recent additions or a hint.
 * Changes to the recent list are followed by a rebuild of its rows, whose handlers hold list
 * positions. Writes and dialogs are coroutines that can outlast the page, so they hold a QPointer
 * and test it after each wait before touching the page.
 */
#include "ui/screens/shopping/add_item_page.h"

#include "data/ingredient_images.h"
#include "database/shopping_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "services/ingredients/ingredient_suggestion_service.h"
#include "services/shopping/pasted_list_plan.h"
#include "services/shopping/typed_item_rules.h"
#include "theme/app_icons.h"
#include "ui/widgets/chrome_tones.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/screens/shopping/paste_list_dialog.h"
#include "ui/screens/shopping/paste_review_dialog.h"
#include "ui/screens/shopping/recent_entry_dialog.h"
#include "ui/screens/shopping/shopping_choice_sheet.h"
#include "ui/screens/shopping/suggestion_list_model.h"
#include "ui/screens/shopping/suggestion_tile_delegate.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/control_paint.h"
#include "utils/diagnostics.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

// Builds the resource path from a bare icon name: "close" becomes ":/icons/close.svg".
QString iconPath(const char* name)
{
    return QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg");
}

void logPageFailure(const QString& what)
{
    logLine(u"Shopping", what);
}

// Waits for a write and then runs the page's completion step, whether the write succeeded or not,
// so the count of pending writes also falls after a failure. It is a free function with parameters
// held by value, because the page can be deleted while it waits; done is then skipped, as it works
// on that page.
QCoro::Task<void> finishWrite(QPointer<AddItemPage> page, QCoro::Task<bool> write, std::function<void()> done)
{
    const bool ok = co_await std::move(write);
    if (!ok)
        logPageFailure(QStringLiteral("A write of the add page failed"));
    if (page)
        done();
}

// Turns an exception of the database call into false, which finishWrite expects. The strings are
// taken by value so they live in the coroutine for as long as the write runs; dao is a reference
// and must outlive it.
QCoro::Task<bool> renameItem(ShoppingDao& dao, QString id, QString name)
{
    try {
        auto writing = dao.updateItem(id, name);
        co_await std::move(writing);
    } catch (...) {
        logPageFailure(QStringLiteral("Renaming an added item failed"));
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> removeItem(ShoppingDao& dao, QString id)
{
    try {
        // Skips an id that is gone: a removal then writes no tombstone.
        auto deleting = dao.deleteItems({id});
        co_await std::move(deleting);
    } catch (...) {
        logPageFailure(QStringLiteral("Removing an added item failed"));
        co_return false;
    }
    co_return true;
}

} // namespace

// The widgets are built before anything else that uses them, since the first onTextChanged reads
// the field and sets the buttons, badge and pages.
AddItemPage::AddItemPage(AppContext& context, Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_inputs(std::move(inputs))
    , m_writer(context.database().database())
    , m_suggestions(std::make_unique<SuggestionListModel>())
{
    setObjectName(QStringLiteral("addItemPage"));
    if (const auto theme = themeOf(parent)) {
        setPalette(WidgetTheme::palette(*theme));
        setAutoFillBackground(true);
        setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(theme->colorScheme.onSurface.name()));
    }
    build();

    IngredientSuggestionService& index = m_context.ingredientSuggestions();
    // The present state is read and the signal connected before preload is called. An index that
    // is already loaded is thus usable at once, and a load that finishes during the call is not
    // missed.
    m_indexReady = index.isLoaded();
    connect(&index, &IngredientSuggestionService::loadFinished, this, [this] {
        m_indexReady = true;
        // What is typed meanwhile finds its suggestions now.
        onTextChanged();
    });
    index.preload();
    // Returning to the app puts the cursor back in the field, so typing can go on without a click.
    // A hidden page must not take the focus, hence the visibility test.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible())
            refocus();
    });
    // Brings the page to its starting state with an empty field: clear button hidden, send
    // disabled and the hint shown.
    onTextChanged();
}

AddItemPage::~AddItemPage() = default;

// Opens the page through the router found from the caller, and gives null if there is none. The
// builder captures context by reference, so it must still be alive when the router runs the
// builder.
AddItemPage* AddItemPage::push(QWidget* caller, AppContext& context, Inputs inputs)
{
    const std::optional<Navigator> navigator = Navigator::of(caller);
    if (!navigator || !navigator->router) {
        logPageFailure(QStringLiteral("No router to open the add page in"));
        return nullptr;
    }
    QPointer<AppRouter> router = navigator->router;
    // The close function is made inside the builder, before pushPage has returned the key. Both
    // share this number, so the function reads the real key by the time the user closes the page.
    auto key = std::make_shared<quint64>(0);
    // Carries the page out of the builder. Being a QPointer, it gives null if the page was not
    // made or is already gone.
    auto made = std::make_shared<QPointer<AddItemPage>>();
    *key = router->pushPage([&context, inputs, router, key, made](QWidget* parent) -> QWidget* {
        // A copy is needed because the captured inputs are constant inside the builder. Any close
        // function the caller supplied is replaced by the one that closes this route.
        Inputs mine = inputs;
        // After the click that closed it has returned: the router deletes the page.
        mine.close = [router, key] {
            if (router)
                QTimer::singleShot(0, router.data(), [router, key] { router->closePage(*key); });
        };
        auto* page = new AddItemPage(context, std::move(mine), parent);
        *made = page;
        return page;
    });
    return made->data();
}

// Creates the bar, the field and the three stacked pages once; later updates change their contents
// and visibility. Texts and colours are taken from the parent widget where there is one.
void AddItemPage::build()
{
    const auto l10n = contextCatalogue(parentWidget() ? static_cast<QObject*>(parentWidget()) : this);
    const AppColors colors = appColors(parentWidget());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("addItemTopBar"));
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 12, 0);
    barRow->setSpacing(8);
    // The close function is looked up at the click and may be empty, in which case the button does
    // nothing.
    m_close = new ToolbarIconButton(iconPath("close"), l10n->closeLabel(), [this] {
        if (m_inputs.close)
            m_inputs.close();
    }, {{}, false, 40, 22}, bar);
    m_close->setObjectName(QStringLiteral("addItemClose"));
    barRow->addWidget(m_close);
    auto* title = new QLabel(l10n->shoppingAddItems(), bar);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    barRow->addWidget(title);
    barRow->addStretch(1);
    m_badge = new QLabel(bar);
    m_badge->setObjectName(QStringLiteral("addItemBadge"));
    m_badge->setTextFormat(Qt::PlainText);
    m_badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 10px; padding: 2px 8px; "
                                          "font-size: 12px; font-weight: 600; }")
                               .arg(colors.accent.name(QColor::HexArgb), withOpacity(colors.accent, 0.12).name(QColor::HexArgb)));
    m_badge->hide();
    barRow->addWidget(m_badge, 0, Qt::AlignVCenter);
    m_import = new QPushButton(AppIcons::icon(iconPath("download"), colors.accent), l10n->importTitle(), bar);
    m_import->setObjectName(QStringLiteral("addItemImport"));
    m_import->setFlat(true);
    m_import->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 6px 8px; "
                                           "font-weight: 600; }").arg(colors.accent.name(QColor::HexArgb)));
    barRow->addWidget(m_import);
    page->addWidget(bar);

    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("addItemColumn"));
    m_column = column;
    // The alignment keeps the column centred but stops it from filling the width by itself, so
    // resizeEvent has to give it one.
    page->addWidget(column, 1, Qt::AlignHCenter);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 4, 0, 0);
    columnLayout->setSpacing(0);

    auto* frame = new QFrame(column);
    frame->setObjectName(QStringLiteral("addItemFieldFrame"));
    frame->setStyleSheet(QStringLiteral("#addItemFieldFrame { border: 1.5px solid %1; border-radius: 14px; background: %2; }")
                             .arg(colors.accent.name(QColor::HexArgb), colors.surface.name(QColor::HexArgb)));
    frame->setMinimumHeight(52);
    auto* fieldRow = new QHBoxLayout(frame);
    fieldRow->setContentsMargins(12, 2, 6, 2);
    fieldRow->setSpacing(6);
    fieldRow->addWidget(new IconView(iconPath("shopping_cart_outlined"), 20, [](const AppColors& c) { return c.inkMuted; }, frame));
    m_field = new QLineEdit(frame);
    m_field->setObjectName(QStringLiteral("addItemField"));
    m_field->setPlaceholderText(l10n->shoppingAddItemHintLong());
    m_field->setFrame(false);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; font-size: 16px; color: %1; }")
                               .arg(colors.ink.name(QColor::HexArgb)));
    m_field->setAccessibleName(l10n->shoppingAddItem());
    fieldRow->addWidget(m_field, 1);
    m_clear = new ToolbarIconButton(iconPath("close"), l10n->actionClear(), [this] { clearField(); }, {}, frame);
    m_clear->setObjectName(QStringLiteral("addItemClear"));
    fieldRow->addWidget(m_clear);
    m_send = new ToolbarIconButton(iconPath("arrow_upward"), l10n->shoppingAddItem(), [this] { addItem(); },
        {{}, false, 36, 20}, frame);
    m_send->setObjectName(QStringLiteral("addItemSend"));
    fieldRow->addWidget(m_send);
    auto* fieldBox = new QVBoxLayout;
    fieldBox->setContentsMargins(16, 8, 16, 4);
    fieldBox->setSpacing(6);
    fieldBox->addWidget(frame);
    auto* help = new ElidedLabel(l10n->shoppingAddHint(), {12, 400}, [](const AppColors& c) { return c.inkMuted; }, 2, column);
    help->setObjectName(QStringLiteral("addItemHelp"));
    fieldBox->addWidget(help);
    columnLayout->addLayout(fieldBox);

    // The pages are added in a fixed order: suggestions at 0, recent at 1 and the hint at 2.
    // refreshContent selects the recent page by its number, so another page put in front of it
    // would break that choice.
    m_content = new QStackedWidget(column);
    m_suggestionView = new QListView(m_content);
    m_suggestionView->setObjectName(QStringLiteral("addItemSuggestions"));
    // A view does not take ownership of its model, so the page keeps it in m_suggestions. The
    // delegate on the next line is owned through its parent, the view.
    m_suggestionView->setModel(m_suggestions.get());
    m_suggestionView->setItemDelegate(new SuggestionTileDelegate(l10n->addToList(), m_suggestionView));
    // Lets the view measure one row and use that size for all, so the delegate has to give each
    // row the same height.
    m_suggestionView->setUniformItemSizes(true);
    m_suggestionView->setFrameShape(QFrame::NoFrame);
    m_suggestionView->setMouseTracking(true);
    // Clicking or scrolling a suggestion leaves the keyboard focus in the text field, so typing
    // continues. The recent list's scroll area is set the same way.
    m_suggestionView->setFocusPolicy(Qt::NoFocus);
    m_suggestionView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_suggestionView->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    connect(m_suggestionView, &QListView::clicked, this, [this](const QModelIndex& index) { chooseSuggestion(index.row()); });
    m_content->addWidget(m_suggestionView);

    auto* recentScroll = new QScrollArea(m_content);
    recentScroll->setObjectName(QStringLiteral("addItemRecent"));
    recentScroll->setWidgetResizable(true);
    recentScroll->setFrameShape(QFrame::NoFrame);
    recentScroll->setFocusPolicy(Qt::NoFocus);
    m_recentPage = new QWidget(recentScroll);
    auto* recentColumn = new QVBoxLayout(m_recentPage);
    recentColumn->setContentsMargins(16, 12, 16, 16);
    recentColumn->setSpacing(4);
    auto* recentHeader = new QHBoxLayout;
    recentHeader->setSpacing(6);
    recentHeader->addWidget(new IconView(iconPath("check_circle"), 18, [](const AppColors& c) { return c.accent; }, m_recentPage));
    recentHeader->addWidget(new ElidedLabel(l10n->shoppingJustAdded(), {14, 600}, [](const AppColors& c) { return c.inkSecondary; },
        1, m_recentPage), 1);
    recentColumn->addLayout(recentHeader);
    // The rows have a layout of their own inside the column, so a rebuild can replace them without
    // touching the header above or the stretch below.
    m_recentRowsLayout = new QVBoxLayout;
    m_recentRowsLayout->setSpacing(0);
    recentColumn->addLayout(m_recentRowsLayout);
    recentColumn->addStretch(1);
    recentScroll->setWidget(m_recentPage);
    m_content->addWidget(recentScroll);

    m_hintPage = new QWidget(m_content);
    m_hintPage->setObjectName(QStringLiteral("addItemHint"));
    auto* hint = new QVBoxLayout(m_hintPage);
    hint->setContentsMargins(24, 48, 24, 24);
    hint->setSpacing(10);
    hint->addWidget(new IconView(iconPath("search"), 48, [](const AppColors& c) { return c.inkMuted; }, m_hintPage), 0, Qt::AlignHCenter);
    auto* start = new ElidedLabel(l10n->shoppingStartTyping(), {15, 500}, [](const AppColors& c) { return c.inkSecondary; }, 2, m_hintPage);
    start->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    hint->addWidget(start);
    // Starts without text: the number of ingredients is filled in by refreshContent once the index
    // is ready.
    m_available = new ElidedLabel({}, {13, 400}, [](const AppColors& c) { return c.inkMuted; }, 1, m_hintPage);
    m_available->setObjectName(QStringLiteral("addItemAvailable"));
    m_available->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    hint->addWidget(m_available);
    hint->addStretch(1);
    m_content->addWidget(m_hintPage);
    columnLayout->addWidget(m_content, 1);

    // Connected after all the pages exist, because onTextChanged reaches the buttons, the stack,
    // the badge and the hint.
    connect(m_field, &QLineEdit::textChanged, this, &AddItemPage::onTextChanged);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { addItem(); });
    connect(m_import, &QPushButton::clicked, this, [this] { showImportOptions(); });
}

// Runs the opening step on the first show alone, so hiding and showing the page again does not
// reopen the import dialog. The zero timer lets the show event finish before a dialog opens or the
// focus moves.
void AddItemPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    QPointer<AddItemPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        if (self->m_inputs.openImportOnStart)
            self->importFromText();
        else
            self->refocus();
    });
}

// Fixes the column to the page width up to the limit, which the centred alignment needs: a page
// narrower than the limit is filled, a wider one gets equal margins.
void AddItemPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Centred, at most 720 wide.
    m_column->setFixedWidth(std::min(kMaxWidth, width()));
}

// Decides by precedence: suggestions when there is text and a match, else recent additions, else
// the hint. Text that matches nothing therefore falls back to one of the other two pages, and
// spaces alone count as no text.
AddItemPage::Content AddItemPage::content() const
{
    if (!m_field->text().trimmed().isEmpty() && m_suggestions->rowCount() > 0)
        return Content::suggestions;
    return m_recent.isEmpty() ? Content::hint : Content::recent;
}

// Runs on each edit, once at construction and again when the index finishes loading, so it must
// work from the field's present text. The suggestions have to be updated before refreshContent,
// which counts them.
void AddItemPage::onTextChanged()
{
    const QString text = m_field->text();
    if (!text.trimmed().isEmpty())
        m_suggestions->setResults(m_context.ingredientSuggestions().search(text, kSuggestionLimit), text);
    else
        m_suggestions->clear();
    // The two buttons use different tests. With just spaces in the field there is something to
    // clear but nothing to add, so clear is visible while send stays disabled.
    m_clear->setVisible(!text.isEmpty());
    m_send->setEnabled(!text.trimmed().isEmpty());
    refreshContent();
}

void AddItemPage::refreshContent()
{
    const auto l10n = contextCatalogue(this);
    switch (content()) {
    case Content::suggestions:
        m_content->setCurrentWidget(m_suggestionView);
        break;
    case Content::recent:
        // Selected by number because the stack holds the scroll area around m_recentPage, not
        // m_recentPage itself, and build keeps no member for that scroll area.
        m_content->setCurrentIndex(1);
        break;
    case Content::hint:
        m_content->setCurrentWidget(m_hintPage);
        break;
    }
    m_badge->setVisible(!m_recent.isEmpty());
    m_badge->setText(l10n->shoppingCountAdded(int(m_recent.size())));
    m_available->setVisible(m_indexReady);
    if (m_indexReady)
        m_available->setText(l10n->shoppingIngredientsAvailable(int(m_context.ingredientSuggestions().entries().size())));
}

// Deletes all rows and makes new ones, so that the position each row captured matches m_recent
// again. Every method that changes the list must end up here. The rows are deleted at once, so it
// must not run inside a click handler of one of them.
void AddItemPage::rebuildRecent()
{
    for (QWidget* row : std::as_const(m_recentRows))
        delete row;
    m_recentRows.clear();
    const auto l10n = contextCatalogue(this);
    for (qsizetype i = 0; i < m_recent.size(); ++i) {
        const int index = int(i);
        const RecentEntry& entry = m_recent.at(i);
        // Made before its row because the row's layout needs it; until then the recent page is its
        // parent. It moves to the row below and is deleted with it.
        auto* remove = new ToolbarIconButton(iconPath("close"), l10n->shoppingRemoveFromList(), [this, index] {
            // After the click has returned: the row goes with the rebuild.
            QTimer::singleShot(0, this, [this, index] { removeRecent(index); });
        }, {}, m_recentPage);
        remove->setObjectName(QStringLiteral("addItemRecentRemove"));
        // The emoji and text are looked up once here and copied into the paint function, so
        // painting neither repeats the lookup nor refers to an entry of a list that may have
        // changed.
        const QString emoji = IngredientImages::getEmoji(entry.text);
        const QString text = entry.text;
        QPointer<QWidget> page(this);
        auto* row = new Clickable([page, emoji, text](QPainter& painter, const QRect& rect, bool highlighted) {
            if (!page)
                return;
            const AppColors colors = appColors(page);
            if (highlighted)
                painter.fillRect(rect, withOpacity(colors.ink, 0.05));
            painter.setFont(controlFont(page, {20, 400}));
            painter.setPen(colors.ink);
            painter.drawText(QRect(rect.left() + 4, rect.top(), 32, rect.height()), Qt::AlignCenter, emoji);
            const QFont font = controlFont(page, {15, 400});
            painter.setFont(font);
            // Leaves 48 on the left for the emoji and 44 on the right for the remove button. In a
            // row 400 wide the text gets 400 - 48 - 44 = 308 pixels and is elided beyond that.
            const QRect textRect(rect.left() + 48, rect.top(), rect.width() - 48 - 44, rect.height());
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width()));
        }, [this, index] { editRecent(index); }, text, m_recentPage);
        row->setObjectName(QStringLiteral("addItemRecentRow"));
        row->setFixedHeight(48);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 4, 0);
        rowLayout->addStretch(1);
        remove->setParent(row);
        rowLayout->addWidget(remove);
        m_recentRowsLayout->addWidget(row);
        m_recentRows.append(row);
    }
    refreshContent();
}

void AddItemPage::refocus()
{
    if (!m_field->hasFocus())
        m_field->setFocus(Qt::OtherFocusReason);
}

// Counts a write as pending until finishWrite reports its end. The count rises before the wait
// starts, since a write that is already complete runs the completion step straight away. It falls
// before writeFinished is emitted, so a listener sees the updated state.
void AddItemPage::track(QCoro::Task<bool> write)
{
    ++m_pendingWrites;
    finishWrite(QPointer<AddItemPage>(this), std::move(write), [this] {
        --m_pendingWrites;
        emit writeFinished();
    });
}

// Each entry goes to the front in turn, so the last one given ends on top: adding A then B to a
// list holding C gives B, A, C. The oldest entries are dropped from the end down to the limit, and
// the rows are rebuilt once for the whole batch.
void AddItemPage::pushRecent(QList<RecentEntry> entries, int limit)
{
    for (RecentEntry& entry : entries)
        m_recent.prepend(std::move(entry));
    while (m_recent.size() > limit)
        m_recent.removeLast();
    rebuildRecent();
}

// Takes the given text, or the field's text when there is none. If the writer finds nothing to
// add, it returns with the field and list unchanged. Otherwise the write is started and the recent
// entry appears at once, without waiting for the database.
void AddItemPage::addItem(std::optional<QString> text)
{
    const std::optional<TypedItemAdd> add = m_writer.prepareTyped(m_inputs.listId, text.value_or(m_field->text()),
        m_inputs.userMappings);
    if (!add)
        return;
    track(m_writer.addTyped(*add));
    if (add->learnsMapping && m_inputs.onMappingsChanged)
        m_inputs.onMappingsChanged();
    // One entry per add: a list an import left longer loses only its last entry.
    m_recent.prepend({add->name, add->id});
    if (m_recent.size() > kRecentAfterAdd)
        m_recent.removeLast();
    rebuildRecent();
    // Clearing comes after the rebuild: the change signal runs onTextChanged, which drops the old
    // suggestions and so lets the recent page show the new entry.
    m_field->clear();
    refocus();
}

// The row is checked against the current results before use. The typed text is passed along with
// the ingredient's name, and chosenText makes from both what is added.
void AddItemPage::chooseSuggestion(int row)
{
    const QList<IngredientResult>& results = m_suggestions->results();
    if (row < 0 || row >= results.size())
        return;
    addItem(TypedItemRules::chosenText(m_field->text(), results.at(row).name));
}

// Asks for a new name and applies it if the entry is still listed. Cancelling, or an entry that
// has gone meanwhile, changes nothing and just returns the focus to the field.
QCoro::Task<void> AddItemPage::editRecent(int index)
{
    if (index < 0 || index >= m_recent.size())
        co_return;
    QPointer<AddItemPage> self(this);
    // Copied, not referenced, because the list can change while the dialog is open. The copy is
    // then used to find the entry's present position.
    const RecentEntry entry = m_recent.at(index);
    auto asking = RecentEntryDialog::ask(this, entry.text);
    const std::optional<QString> answer = co_await std::move(asking);
    if (!self)
        co_return;
    // The entry may have moved while the dialog was open.
    const qsizetype now = self->m_recent.indexOf(entry);
    if (answer && now >= 0)
        self->applyRecentEdit(int(now), *answer);
    self->refocus();
}

// A name that is blank after trimming is ignored. Otherwise the write starts under the entry's
// item id and the shown text changes right away, with the rebuild renewing the row's copy of it.
void AddItemPage::applyRecentEdit(int index, const QString& text)
{
    const QString name = text.trimmed();
    if (name.isEmpty() || index < 0 || index >= m_recent.size())
        return;
    RecentEntry& entry = m_recent[index];
    track(renameItem(m_context.database().shoppingDao(), entry.itemId, name));
    entry.text = name;
    rebuildRecent();
    refocus();
}

void AddItemPage::removeRecent(int index)
{
    if (index < 0 || index >= m_recent.size())
        return;
    // The item id is read before the entry is removed from the list. The range check above matters
    // because the call arrives through a timer, when the captured position may no longer exist.
    track(removeItem(m_context.database().shoppingDao(), m_recent.at(index).itemId));
    m_recent.removeAt(index);
    rebuildRecent();
    refocus();
}

void AddItemPage::clearField()
{
    m_field->clear();
    refocus();
}

// Offers the import sources in a sheet. Text is the one choice in the list, so an answer of any
// value leads to the text import; cancelling ends here.
QCoro::Task<void> AddItemPage::showImportOptions()
{
    QPointer<AddItemPage> self(this);
    const auto l10n = contextCatalogue(this);
    QList<ShoppingChoice> choices{{iconPath("text_snippet_outlined"), l10n->shoppingFromText(), QStringLiteral("text"),
        l10n->importFromTextShoppingSubtitle()}};
    auto asking = ShoppingChoiceSheet::ask(this, l10n->shoppingImportItems(), choices);
    const std::optional<QString> chosen = co_await std::move(asking);
    if (!self || !chosen)
        co_return;
    auto importing = self->importFromText();
    co_await std::move(importing);
}

// Reached from the import sheet and, if the inputs ask for it, when the page first opens. An
// abandoned dialog gives the focus back to the field, as the page does not focus it itself in that
// opening case.
QCoro::Task<void> AddItemPage::importFromText()
{
    QPointer<AddItemPage> self(this);
    auto asking = PasteListDialog::ask(this);
    const std::optional<QString> text = co_await std::move(asking);
    if (!self)
        co_return;
    if (!text) {
        self->refocus();
        co_return;
    }
    auto processing = self->processImportedText(*text);
    co_await std::move(processing);
}

// Splits the pasted text into lines and lets the user tick which to add. Text without usable lines
// ends in a warning and opens no review.
QCoro::Task<void> AddItemPage::processImportedText(QString text)
{
    QPointer<AddItemPage> self(this);
    const QStringList lines = PastedListPlan::parseTextToLines(text);
    if (lines.isEmpty()) {
        AppSnackbar::warning(this, contextCatalogue(this)->noItemsFoundInText());
        refocus();
        co_return;
    }
    auto asking = PasteReviewDialog::ask(this, lines);
    const std::optional<QStringList> ticked = co_await std::move(asking);
    if (!self)
        co_return;
    if (!ticked) {
        self->refocus();
        co_return;
    }
    auto adding = self->bulkAdd(*ticked);
    co_await std::move(adding);
}

// Adds the ticked lines in one write. It counts the pending write itself instead of using track,
// because it needs the whole outcome for the recent list and the message, not just success or
// failure.
QCoro::Task<void> AddItemPage::bulkAdd(QStringList lines)
{
    if (lines.isEmpty())
        co_return;
    QPointer<AddItemPage> self(this);
    // Copied before the wait so it can be called after the page is gone: a successful import may
    // have changed the mappings, and their owner still has to hear of it. That is why the call
    // comes before the test of self.
    const std::function<void()> mappingsChanged = m_inputs.onMappingsChanged;
    ++m_pendingWrites;
    auto writing = m_writer.addPasted(m_inputs.listId, lines, m_inputs.userMappings);
    const PastedListOutcome outcome = co_await std::move(writing);
    if (outcome.ok && mappingsChanged)
        mappingsChanged();
    if (!self)
        co_return;
    // Lowered before the outcome is examined, so failure and success both leave the count right
    // when writeFinished is emitted.
    --self->m_pendingWrites;
    if (!outcome.ok) {
        AppSnackbar::error(self, contextCatalogue(self)->errorGeneric());
        emit self->writeFinished();
        co_return;
    }
    QList<RecentEntry> entries;
    for (const PastedEntry& entry : outcome.entries)
        entries.append({entry.name, entry.itemId});
    self->pushRecent(entries, kRecentAfterImport);
    // Lines merged into existing items count as well: 5 added and 2 merged are reported as 7.
    AppSnackbar::info(self, contextCatalogue(self)->shoppingItemsAddedCount(outcome.added + outcome.merged));
    self->refocus();
    emit self->writeFinished();
}

} // namespace quillmere

#include "moc_add_item_page.cpp"
