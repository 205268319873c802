/*
 * Edits one kind of recipe label, courses or categories, showing fixed built-in entries followed
 * by the selected cookbook's own. A TaxonomyPageKind picked at construction supplies the texts, id
 * prefix and default emoji, and small templates turn the run-time kind into the matching database
 * types. Nothing watches the database here: load rebuilds all rows on the first show and after
 * each successful change. The coroutines hold the screen by QPointer and read what they need from
 * it before they wait. The add button sits in the header or floats, depending on the window width.
 */
#include "ui/screens/settings/manage_taxonomy_screen.h"

#include "database/app_database.h"
#include "utils/id_stamps.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "services/recipes/taxonomy_translator.h"
#include "ui/screens/library/library_page_parts.h"
#include "ui/screens/library/selected_cookbook_recipes.h"
#include "ui/screens/settings/taxonomy_entry_delegate.h"
#include "ui/screens/settings/taxonomy_entry_dialog.h"
#include "ui/screens/settings/taxonomy_entry_model.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/wheel_forwarder.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Also the page indices in m_stack, so insertion follows this order.
enum TaxonomyPage { TaxonomyLoading, TaxonomyList };
constexpr int kTaxonomyFabMargin = 16;

// Valid only inside a catch block, where std::current_exception has a value. Logging happens with
// or without the screen; the toast only with it.
void reportTaxonomyFailure(const QPointer<ManageTaxonomyScreen>& self, QStringView step)
{
    const QString text = error_report::logged(self.data(), u"Taxonomy", step, std::current_exception());
    if (self)
        AppSnackbar::error(self, contextCatalogue(self.data())->somethingWentWrong(text));
}

// Each kind has its own row type, so the result is flattened into the shared TaxonomyEntryRow. The
// false marks the entry as not built in, which is what lets editEntry and deleteEntry accept it.
template <TaxonomyKind K>
QCoro::Task<QList<TaxonomyEntryRow>> customRows(const CustomTaxonomyDao& dao, QString cookbookId)
{
    // The named task lives through the whole loop; a temporary inside the range expression need
    // not.
    auto reading = dao.getEntries<K>(cookbookId);
    QList<TaxonomyEntryRow> rows;
    for (const TaxonomyRow<K>& entry : co_await std::move(reading))
        rows.append({entry.id, entry.name, entry.emoji, false});
    co_return rows;
}

// Turns the run-time kind into a template argument. Anything but Course is read as Category, as in
// the writes below.
QCoro::Task<QList<TaxonomyEntryRow>> readCustomRows(TaxonomyKind kind, const CustomTaxonomyDao& dao, QString cookbookId)
{
    return kind == TaxonomyKind::Course ? customRows<TaxonomyKind::Course>(dao, std::move(cookbookId))
                                        : customRows<TaxonomyKind::Category>(dao, std::move(cookbookId));
}

// Id, cookbook and name are needed to build the record; the emoji is set afterwards. The
// parameters are taken by value so that the coroutine owns them while it waits.
template <TaxonomyKind K>
QCoro::Task<void> insertOf(const CustomTaxonomyDao& dao, QString id, QString cookbookId, QString name, QString emoji)
{
    auto entry = TaxonomyCompanion<K>::insert(std::move(id), std::move(cookbookId), std::move(name));
    entry.emoji = std::move(emoji);
    co_await dao.insertEntry<K>(std::move(entry));
}

template <TaxonomyKind K>
QCoro::Task<void> updateOf(const CustomTaxonomyDao& dao, QString id, QString name, QString emoji)
{
    // Only name and emoji are given values; the entry's cookbook is not among the changes.
    TaxonomyCompanion<K> values;
    values.name = std::move(name);
    values.emoji = std::move(emoji);
    co_await dao.updateEntry<K>(std::move(id), std::move(values));
}

} // namespace

ManageTaxonomyScreen::ManageTaxonomyScreen(AppContext& context, TaxonomyKind kind, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_kind(TaxonomyPageKind::of(kind))
{
    setObjectName(QString::fromLatin1(m_kind.objectName) + QStringLiteral("Screen"));
    const auto l10n = contextCatalogue(parent);

    auto* actions = new QWidget(this);
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(4);
    // The kind stores pointers to catalogue methods. The inner brackets are required, because a
    // call binds tighter than .* does.
    m_add = new ToolbarIconButton(QStringLiteral(":/icons/add.svg"), ((*l10n).*m_kind.addTooltip)(), [this] { addEntry(); }, {}, actions);
    m_add->setObjectName(QStringLiteral("taxonomyAdd"));
    QPointer<ManageTaxonomyScreen> self(this);
    m_menu = new ToolbarIconButton(QStringLiteral(":/icons/more_vert.svg"), l10n->taxonomyRestoreDefaults(), [self] {
        if (!self)
            return;
        // The item is chosen some time after the menu opens, so self is checked twice: once to
        // open the menu and again to act on the choice.
        ContextMenuItem restore{QStringLiteral(":/icons/delete_sweep.svg"), contextCatalogue(self.data())->taxonomyRestoreDefaults(),
            [self] {
                if (self)
                    self->restoreDefaults();
            }};
        restore.destructive = true;
        // The point (0, height) is the button's lower left corner, so the menu hangs directly
        // below it.
        showAppContextMenu(self, self->m_menu->mapToGlobal(QPoint(0, self->m_menu->height())), {std::move(restore)});
    }, {}, actions);
    m_menu->setObjectName(QStringLiteral("taxonomyMenu"));
    actionRow->addWidget(m_add);
    actionRow->addWidget(m_menu);

    PageHeader::Parts parts;
    parts.title = ((*l10n).*m_kind.title)();
    parts.backButton = new HeaderBackButton(guardedBackFrom, this);
    parts.actions = {actions};
    auto* header = new PageHeader(std::move(parts), this);

    m_stack = new QStackedWidget(this);
    m_stack->insertWidget(TaxonomyLoading, loadingPage(m_stack));
    m_model = new TaxonomyEntryModel(this);
    m_list = new QListView(m_stack);
    m_list->setObjectName(QStringLiteral("taxonomyList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    // Nothing can be selected; rows are acted on only through the delegate's edit and delete
    // signals.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setModel(m_model);
    m_delegate = new TaxonomyEntryDelegate(this);
    m_list->setItemDelegate(m_delegate);
    connect(m_delegate, &TaxonomyEntryDelegate::editClicked, this, &ManageTaxonomyScreen::editEntry);
    connect(m_delegate, &TaxonomyEntryDelegate::deleteClicked, this, &ManageTaxonomyScreen::deleteEntry);
    m_stack->insertWidget(TaxonomyList, m_list);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(header);
    page->addWidget(constrainWidth({}, m_stack, kMaxContentWidth), 1);

    // A child of the screen but in no layout, so chooseAddControl has to size and place it by
    // hand.
    m_fab = new AccentFab(QStringLiteral(":/icons/add.svg"), ((*l10n).*m_kind.addLabel)(), true, [this] { addEntry(); }, this);
    m_fab->setObjectName(QStringLiteral("taxonomyAddFab"));
    // Comes last because it uses both add controls. Loading is left to the first showEvent.
    chooseAddControl();
}

void ManageTaxonomyScreen::setWindowWidthOverride(std::optional<double> width)
{
    m_windowWidthOverride = width;
    // Applied at once, without waiting for a resize.
    chooseAddControl();
}

void ManageTaxonomyScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The floating button is placed from the screen's size, so each resize has to move it.
    chooseAddControl();
}

void ManageTaxonomyScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    chooseAddControl();
    // The exchange sets the flag and returns its old value, so only the first show loads. Later
    // shows keep the rows already there.
    if (!std::exchange(m_started, true))
        reload();
}

void ManageTaxonomyScreen::chooseAddControl()
{
    const bool rail = Responsive::useNavRail(ResponsiveContext{pageWindowWidth(this, m_windowWidthOverride), 0, std::nullopt});
    // Exactly one of the two add controls is visible at a time; both call addEntry.
    m_add->setVisible(rail);
    m_fab->setVisible(!rail);
    if (!rail) {
        const QSize size = m_fab->sizeHint();
        m_fab->resize(size);
        // Keeps the margin to the right and bottom edges. In a 400 by 600 screen, a 120 by 56
        // button lands at (400 - 120 - 16, 600 - 56 - 16), which is (264, 528).
        m_fab->move(width() - size.width() - kTaxonomyFabMargin, height() - size.height() - kTaxonomyFabMargin);
        // Lifts it above the list, which fills the same area.
        m_fab->raise();
    }
}

QString ManageTaxonomyScreen::newEntryId() const
{
    return m_context.database().database().idStamps().nextId(QString::fromLatin1(m_kind.idPrefix));
}

QString ManageTaxonomyScreen::emojiOrDefault(const QString& typed) const
{
    // Outer spaces are dropped first, so an entry of blanks alone also takes the kind's default
    // emoji.
    const QString trimmed = typed.trimmed();
    return trimmed.isEmpty() ? QString::fromUtf8(m_kind.defaultEmoji) : trimmed;
}

void ManageTaxonomyScreen::reload()
{
    load(QPointer(this));
}

void ManageTaxonomyScreen::addEntry()
{
    const auto l10n = contextCatalogue(this);
    TaxonomyEntryDialog::Texts texts{((*l10n).*m_kind.addLabel)(), ((*l10n).*m_kind.nameLabel)(), ((*l10n).*m_kind.nameHint)(),
        l10n->taxonomyEmojiHint(), l10n->actionAdd()};
    QPointer<ManageTaxonomyScreen> self(this);
    // The dialog gets the default emoji and an empty name, and its callback returns the insert
    // task, whose bool tells whether the entry was stored.
    TaxonomyEntryDialog::open(this, texts, QString::fromUtf8(m_kind.defaultEmoji), {},
        [self](QString name, QString emoji) { return insert(self, std::move(name), std::move(emoji)); });
}

void ManageTaxonomyScreen::editEntry(int row)
{
    // Built-in and custom entries share the list, but only custom ones can be changed. The bounds
    // are tested first, since at() needs a valid row.
    if (row < 0 || row >= m_model->rows().size() || m_model->rows().at(row).builtIn)
        return;
    // A copy, because a reload can replace the model's rows while the dialog is open.
    const TaxonomyEntryRow entry = m_model->rows().at(row);
    const auto l10n = contextCatalogue(this);
    // Same field order as in addEntry; the two empty texts are the name and emoji hints.
    TaxonomyEntryDialog::Texts texts{((*l10n).*m_kind.editTitle)(), ((*l10n).*m_kind.nameLabel)(), {}, {}, l10n->actionSave()};
    QPointer<ManageTaxonomyScreen> self(this);
    TaxonomyEntryDialog::open(this, texts, entry.emoji, entry.name, [self, id = entry.id](QString name, QString emoji) {
        return update(self, id, std::move(name), std::move(emoji));
    });
}

void ManageTaxonomyScreen::deleteEntry(int row)
{
    if (row < 0 || row >= m_model->rows().size() || m_model->rows().at(row).builtIn)
        return;
    const TaxonomyEntryRow entry = m_model->rows().at(row);
    // The coroutine lambda has parameters instead of captures: they are copied into its frame,
    // whereas captures would vanish with the closure at the end of this statement.
    [](QPointer<ManageTaxonomyScreen> self, QString id, QString name) -> QCoro::Task<void> {
        const auto l10n = contextCatalogue(self.data());
        // Refers into the screen, so it is used only before the await; afterwards the screen may
        // be gone.
        const TaxonomyPageKind& kind = self->m_kind;
        ChoiceDialogParts parts{((*l10n).*kind.deleteTitle)(), ((*l10n).*kind.deleteMessage)(name), l10n->actionCancel(),
            l10n->actionDelete(), true, QStringLiteral(":/icons/delete_outlined.svg")};
        const std::optional<bool> answer = co_await askChoice(self, std::move(parts));
        // Both a refusal and a dialog closed without an answer stop here.
        if (!self || answer != true)
            co_return;
        co_await remove(self, id, name);
    }(QPointer(this), entry.id, entry.name);
}

void ManageTaxonomyScreen::restoreDefaults()
{
    restore(QPointer(this));
}

// Every coroutine here catches for itself: a failure is logged and shown, never thrown into the
// event loop. `self` is checked after each await; the work already started goes on.
QCoro::Task<void> ManageTaxonomyScreen::load(QPointer<ManageTaxonomyScreen> self)
{
    // Everything that depends on the screen is gathered before the read. The reload callers ensure
    // it is alive at this point.
    const TaxonomyKind kind = self->m_kind.kind;
    const QString cookbookId = selectedCookbookOrStarter(self->m_context);
    // Built-ins come first and custom rows are appended. With 8 built-ins and 2 custom entries,
    // the custom ones are rows 8 and 9.
    QList<TaxonomyEntryRow> rows = self->m_kind.builtIns(TaxonomyTranslator::of(self.data()));
    try {
        auto reading = readCustomRows(kind, self->m_context.database().customTaxonomyDao(), cookbookId);
        rows.append(co_await std::move(reading));
    } catch (...) {
        reportTaxonomyFailure(self, u"Reading the custom entries failed");
        // If the first load fails, it goes on and shows the built-ins alone, so the page does not
        // stay on its loading view. A later failure returns and leaves the rows already shown.
        if (!self || !self->m_loading)
            co_return;
    }
    if (!self)
        co_return;
    // The whole list is replaced, so row numbers from before a reload may no longer fit.
    self->m_model->setRows(std::move(rows));
    self->m_loading = false;
    self->m_stack->setCurrentIndex(TaxonomyList);
}

QCoro::Task<bool> ManageTaxonomyScreen::insert(QPointer<ManageTaxonomyScreen> self, QString name, QString emoji)
{
    if (!self)
        co_return false;
    // The id, cookbook and emoji are all fixed before the first await, so the write does not need
    // the screen to stay open.
    const CustomTaxonomyDao& dao = self->m_context.database().customTaxonomyDao();
    const QString id = self->newEntryId();
    const QString cookbookId = selectedCookbookOrStarter(self->m_context);
    const QString stored = self->emojiOrDefault(emoji);
    try {
        if (self->m_kind.kind == TaxonomyKind::Course)
            co_await insertOf<TaxonomyKind::Course>(dao, id, cookbookId, name, stored);
        else
            co_await insertOf<TaxonomyKind::Category>(dao, id, cookbookId, name, stored);
    } catch (...) {
        reportTaxonomyFailure(self, u"Adding failed");
        co_return false;
    }
    // The reload is started but not awaited, so the dialog hears of the success without waiting
    // for the list.
    if (self)
        self->reload();
    co_return true;
}

QCoro::Task<bool> ManageTaxonomyScreen::update(QPointer<ManageTaxonomyScreen> self, QString id, QString name, QString emoji)
{
    if (!self)
        co_return false;
    const CustomTaxonomyDao& dao = self->m_context.database().customTaxonomyDao();
    // Clearing the emoji while editing stores the kind's default, not an empty string.
    const QString stored = self->emojiOrDefault(emoji);
    try {
        if (self->m_kind.kind == TaxonomyKind::Course)
            co_await updateOf<TaxonomyKind::Course>(dao, id, name, stored);
        else
            co_await updateOf<TaxonomyKind::Category>(dao, id, name, stored);
    } catch (...) {
        reportTaxonomyFailure(self, u"Saving failed");
        co_return false;
    }
    // With no watch on the table, the edit shows only after this reload. If the screen has closed,
    // the write still counts as a success.
    if (self)
        self->reload();
    co_return true;
}

QCoro::Task<void> ManageTaxonomyScreen::remove(QPointer<ManageTaxonomyScreen> self, QString id, QString name)
{
    Q_UNUSED(name);
    const CustomTaxonomyDao& dao = self->m_context.database().customTaxonomyDao();
    try {
        if (self->m_kind.kind == TaxonomyKind::Course)
            co_await dao.deleteEntry<TaxonomyKind::Course>(id);
        else
            co_await dao.deleteEntry<TaxonomyKind::Category>(id);
    } catch (...) {
        reportTaxonomyFailure(self, u"Deleting failed");
        // After a failed delete the rows stay as they are, since they still match what is stored.
        co_return;
    }
    if (self)
        self->reload();
}

// Asks first, naming how many entries go; with none there is nothing to ask or delete.
QCoro::Task<void> ManageTaxonomyScreen::restore(QPointer<ManageTaxonomyScreen> self)
{
    const TaxonomyKind kind = self->m_kind.kind;
    const CustomTaxonomyDao& dao = self->m_context.database().customTaxonomyDao();
    // Fixed once for both the count and the delete. Were another cookbook selected while the
    // dialog is open, the entries removed would still be those of the cookbook that was counted.
    const QString cookbookId = selectedCookbookOrStarter(self->m_context);
    qsizetype count = 0;
    try {
        auto reading = readCustomRows(kind, dao, cookbookId);
        // The rows are read only for their number, which goes into the confirmation text.
        count = (co_await std::move(reading)).size();
    } catch (...) {
        reportTaxonomyFailure(self, u"Reading the custom entries failed");
        co_return;
    }
    if (!self)
        co_return;
    if (count > 0) {
        const auto l10n = contextCatalogue(self.data());
        ChoiceDialogParts parts{l10n->taxonomyRestoreDefaults(), l10n->taxonomyRestoreDefaultsConfirm(count), l10n->actionCancel(),
            l10n->actionDelete(), true, QStringLiteral(":/icons/delete_sweep.svg")};
        const std::optional<bool> answer = co_await askChoice(self, std::move(parts));
        // Declining ends the whole action, so no message of restored defaults appears.
        if (!self || answer != true)
            co_return;
        try {
            if (kind == TaxonomyKind::Course)
                co_await dao.deleteEntriesOfCookbook<TaxonomyKind::Course>(cookbookId);
            else
                co_await dao.deleteEntriesOfCookbook<TaxonomyKind::Category>(cookbookId);
        } catch (...) {
            reportTaxonomyFailure(self, u"Restoring the defaults failed");
            co_return;
        }
    }
    // The delete may have outlasted the screen, so self is checked again before it is used.
    if (!self)
        co_return;
    // Also reached with a count of 0: the list is read again and the message shown although
    // nothing was deleted.
    self->reload();
    AppSnackbar::info(self, contextCatalogue(self.data())->taxonomyDefaultsRestored());
}

} // namespace quillmere

#include "moc_manage_taxonomy_screen.cpp"
