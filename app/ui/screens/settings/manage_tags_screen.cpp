/*
 * Lists the tags from a database watch and writes changes back through static coroutines. The
 * watch drives the display: each list it delivers goes through showTags into the model and picks
 * the empty or the list page, so saving, deleting and seeding only write and leave the refresh to
 * it. Reordering differs, since the model has already moved the row and a failed write must be
 * undone by reading the stored order. The coroutines hold the screen by QPointer, because it can
 * be closed while they wait.
 */
#include "ui/screens/settings/manage_tags_screen.h"

#include "database/app_database.h"
#include "database/tags_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "ui/screens/library/library_page_parts.h"
#include "ui/screens/settings/tag_card_delegate.h"
#include "ui/screens/settings/tag_edit_dialog.h"
#include "ui/screens/settings/tag_order_model.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/wheel_forwarder.h"
#include "utils/id_stamps.h"

#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The values are also the indices in m_stack, so the constructor inserts the pages in this order.
enum TagsPage { TagsLoading, TagsEmpty, TagsList };

// Call it only from a catch block, since std::current_exception is empty elsewhere. The failure is
// logged even when the screen is gone; the toast needs a living screen.
void reportTagsFailure(const QPointer<ManageTagsScreen>& self, QStringView step)
{
    const QString text = error_report::logged(self.data(), u"Tags", step, std::current_exception());
    if (self)
        AppSnackbar::error(self, contextCatalogue(self.data())->somethingWentWrong(text));
}

} // namespace

ManageTagsScreen::ManageTagsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("manageTagsScreen"));
    const auto l10n = contextCatalogue(parent);
    m_add = new ToolbarIconButton(QStringLiteral(":/icons/add.svg"), l10n->actionAdd(), [this] { addTag(); }, {}, this);
    m_add->setObjectName(QStringLiteral("tagsAdd"));
    PageHeader::Parts parts;
    parts.title = l10n->settingsManageTags();
    parts.backButton = new HeaderBackButton(guardedBackFrom, this);
    parts.actions = {m_add};
    auto* header = new PageHeader(std::move(parts), this);

    m_stack = new QStackedWidget(this);
    m_stack->insertWidget(TagsLoading, loadingPage(m_stack));
    m_empty = new EmptyState(QStringLiteral(":/icons/label_outlined.svg"), l10n->tagsEmptyTitle(), l10n->tagsEmptySubtitle(),
        l10n->tagsLoadDefaults(), [this] { loadDefaultTags(); }, m_stack);
    m_empty->setObjectName(QStringLiteral("tagsEmptyState"));
    m_stack->insertWidget(TagsEmpty, m_empty);

    m_model = new TagOrderModel(this);
    m_list = new QListView(m_stack);
    m_list->setObjectName(QStringLiteral("tagsList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    // The view measures one row and applies its size to all, so the delegate must give every tag
    // the same height.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setDragEnabled(true);
    m_list->setAcceptDrops(true);
    m_list->setDropIndicatorShown(true);
    // Not InternalMove: that mode drops only from the view's own live drag, and the model
    // refuses every drag but its own anyway.
    m_list->setDragDropMode(QAbstractItemView::DragDrop);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setModel(m_model);
    m_delegate = new TagCardDelegate(this);
    m_list->setItemDelegate(m_delegate);
    connect(m_delegate, &TagCardDelegate::editClicked, this, &ManageTagsScreen::editTag);
    connect(m_delegate, &TagCardDelegate::deleteClicked, this, &ManageTagsScreen::confirmDeleteTag);
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
    // without an owner.
    connect(m_model, &TagOrderModel::reordered, this, [this](const QStringList& ids) { reorder(QPointer(this), ids); });
    m_stack->insertWidget(TagsList, m_list);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(header);
    page->addWidget(constrainWidth({}, m_stack, kMaxContentWidth), 1);

    // Subscribed last, so that the model and all three pages exist whenever the first list
    // arrives.
    m_stream = context.database().tagsDao().watchAllTags();
    // The stream is a member of the screen, so its callbacks capture plain this, unlike the
    // coroutines.
    m_stream->listen([this](const QList<Tag>& tags) { showTags(tags); },
        [this](const std::exception_ptr& error) {
            AppSnackbar::error(this, contextCatalogue(this)->somethingWentWrong(
                error_report::logged(this, u"Tags", u"Reading the tags failed", error)));
        });
}

ManageTagsScreen::~ManageTagsScreen() = default;

// Runs for each list of the watch and once more after a failed reorder; both add to the count. The
// loading page never comes back after the first call.
void ManageTagsScreen::showTags(const QList<Tag>& tags)
{
    ++m_listsReceived;
    m_delivered = true;
    m_model->setTags(tags);
    m_stack->setCurrentIndex(tags.isEmpty() ? TagsEmpty : TagsList);
}

void ManageTagsScreen::addTag()
{
    openDialog(std::nullopt);
}

void ManageTagsScreen::editTag(int row)
{
    // The row comes from a click in the view or from an outside caller, so it is checked against
    // the current list before at().
    if (row >= 0 && row < m_model->tags().size())
        openDialog(m_model->tags().at(row));
}

void ManageTagsScreen::openDialog(const std::optional<Tag>& tag)
{
    const auto l10n = contextCatalogue(this);
    QPointer<ManageTagsScreen> self(this);
    // An absent tag means a new one and opens the dialog with empty fields; a missing icon or
    // colour also becomes an empty string. The callback keeps its own copy of the tag, so a list
    // delivered while the dialog is open does not change what is edited.
    TagEditDialog::open(this, tag ? l10n->tagsEdit() : l10n->tagsAddNew(), tag ? tag->name : QString(),
        tag ? tag->icon.value_or(QString()) : QString(), tag ? tag->color.value_or(QString()) : QString(),
        [self, tag](QString name, std::optional<QString> icon, QString color) {
            return save(self, tag, std::move(name), std::move(icon), std::move(color));
        });
}

void ManageTagsScreen::confirmDeleteTag(int row)
{
    if (row < 0 || row >= m_model->tags().size())
        return;
    // The lambda captures nothing on purpose. The closure is gone once this statement ends, while
    // the coroutine still waits for the answer; parameters are copied into its frame and stay
    // valid. The id is passed rather than the row, because rows can shift in the meantime.
    [](QPointer<ManageTagsScreen> self, QString id, QString name) -> QCoro::Task<void> {
        const auto l10n = contextCatalogue(self.data());
        ChoiceDialogParts parts{l10n->tagsDelete(), l10n->tagsDeleteConfirm(name), l10n->actionCancel(), l10n->actionDelete(), true,
            QStringLiteral(":/icons/delete_outlined.svg")};
        const std::optional<bool> answer = co_await askChoice(self, std::move(parts));
        // A dialog closed without an answer gives nullopt, which also differs from true, so only
        // an explicit yes deletes.
        if (!self || answer != true)
            co_return;
        co_await remove(self, id);
    }(QPointer(this), m_model->tags().at(row).id, m_model->tags().at(row).name);
}

void ManageTagsScreen::loadDefaultTags()
{
    seed(QPointer(this));
}

QCoro::Task<bool> ManageTagsScreen::save(QPointer<ManageTagsScreen> self, std::optional<Tag> tag, QString name,
    std::optional<QString> icon, QString color)
{
    if (!self)
        co_return false;
    // Taken through self before the first await. The steps after an await use dao and local
    // values, so a save already begun finishes even when the screen has closed.
    const TagsDao& dao = self->m_context.database().tagsDao();
    try {
        if (tag) {
            // Starts from the full tag so that fields the dialog does not edit, such as sortOrder,
            // keep their values.
            Tag edited = *tag;
            edited.name = name;
            edited.icon = icon;
            edited.color = color;
            co_await dao.updateTag(edited);
        } else {
            const QString id = self->m_context.database().database().idStamps().nextId(QStringLiteral("tag_"));
            const QList<Tag> all = co_await dao.getAllTags();
            // A new tag goes last: one more than the highest order in use. Stored orders 0, 1 and
            // 4 give 5, leaving the gap alone, and an empty table gives 0.
            qint64 order = 0;
            for (const Tag& each : all)
                order = std::max(order, each.sortOrder + 1);
            auto row = TagsCompanion::insert(id, name);
            row.icon = icon;
            row.color = std::optional(color);
            row.sortOrder = order;
            row.isBuiltIn = false;
            co_await dao.insertTag(row);
        }
    } catch (...) {
        // False goes back to the dialog's callback as the result of the save; a success returns
        // true even if the screen has closed meanwhile.
        reportTagsFailure(self, u"Saving the tag failed");
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> ManageTagsScreen::reorder(QPointer<ManageTagsScreen> self, QStringList orderedIds)
{
    // Self needs no check here: the coroutine starts inside the signal handler of a living screen
    // and runs straight to its first await.
    const TagsDao& dao = self->m_context.database().tagsDao();
    try {
        co_await dao.reorderTags(orderedIds);
        // On success there is nothing to redraw, since the model already shows the new order.
        co_return;
    } catch (...) {
        reportTagsFailure(self, u"Reordering the tags failed");
    }
    // The stored order comes back.
    try {
        // C++ forbids co_await inside a catch handler, so the read-back stands after it and is
        // reached only when the write failed.
        const QList<Tag> stored = co_await dao.getAllTags();
        if (self)
            self->showTags(stored);
    } catch (...) {
        // Logged without a second toast, as the user has already been told of the failed reorder.
        // The model then keeps the dropped order.
        error_report::logged(self.data(), u"Tags", u"Reading the tags failed", std::current_exception());
    }
}

QCoro::Task<void> ManageTagsScreen::remove(QPointer<ManageTagsScreen> self, QString id)
{
    try {
        // The caller has just checked self, and nothing suspends between that check and this use.
        co_await self->m_context.database().tagsDao().deleteTag(id);
    } catch (...) {
        reportTagsFailure(self, u"Deleting the tag failed");
    }
}

QCoro::Task<void> ManageTagsScreen::seed(QPointer<ManageTagsScreen> self)
{
    try {
        co_await self->m_context.database().tagsDao().seedDefaultTags();
    } catch (...) {
        reportTagsFailure(self, u"Loading the default tags failed");
    }
}

} // namespace quillmere

#include "moc_manage_tags_screen.cpp"
