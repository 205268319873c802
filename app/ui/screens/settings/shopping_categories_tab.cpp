/*
 * Shows the categories in a list and runs each edit as a coroutine: ask in a dialog where needed,
 * write through the DAO, then read everything back. Signals from the model, the delegate and the
 * list start these coroutines, and the writes all pass through writeThenReload, which ends in
 * reload. The database is therefore the source of what is shown, and the model is changed ahead of
 * it only by a move. The tab can be destroyed while a coroutine waits, so a coroutine that touches
 * the tab after a co_await first checks a QPointer to it.
 */
#include "ui/screens/settings/shopping_categories_tab.h"

#include "database/app_database.h"
#include "database/shopping_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/shopping/shopping_categories.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/shopping_categories_model.h"
#include "ui/screens/settings/shopping_category_delegate.h"
#include "ui/widgets/name_dialog.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/progress_ring.h"
#include "utils/id_stamps.h"

#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

constexpr QStringView kCategoriesTag = u"ShoppingCategories";

} // namespace

ShoppingCategoriesTab::ShoppingCategoriesTab(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("shoppingCategoriesTab"));
    // The model and delegate callbacks capture this by value because they run long after the
    // constructor. Their wording stays with this catalogue, while the dialogs look theirs up when
    // they open.
    const auto l10n = contextCatalogue(parent);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    auto* loading = new QWidget(m_stack);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ProgressRing(36, [](const AppColors& colors) { return colors.accent; }, loading), 0,
        Qt::AlignCenter);
    // Must be added first: isLoading takes page 0 for the progress page, and reload switches to
    // page 1.
    m_stack->addWidget(loading);

    auto* listPage = new QWidget(m_stack);
    auto* column = new QVBoxLayout(listPage);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(12);
    m_model = new ShoppingCategoriesModel(
        [l10n](const QString& id, const QString& name) { return shoppingCategoryTitle(id, name, *l10n); }, this);
    m_delegate = new ShoppingCategoryDelegate({[l10n](int position) { return l10n->shoppingPriority(position); }}, this);
    m_list = new QListView(listPage);
    m_list->setObjectName(QStringLiteral("shoppingCategoriesList"));
    m_list->setFrameShape(QFrame::NoFrame);
    // Holds because the delegate gives the same size hint for every row.
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setDropIndicatorShown(true);
    // Has to come after setDragDropMode, which turns dragging on for InternalMove. The event
    // filter enables it again for a press on a handle.
    m_list->setDragEnabled(false);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    // Mouse presses arrive at the viewport and key presses at the list itself, so the filter is
    // installed on both.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    // Enter renames the current row, as a tap does.
    connect(m_list, &QListView::activated, this, [this](const QModelIndex& index) { renameCategory(index.row()); });
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    column->addWidget(m_list, 1);

    m_add = new QPushButton(l10n->shoppingAddCategory(), listPage);
    m_add->setObjectName(QStringLiteral("shoppingAddCategory"));
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setIcon(AppIcons::icon(QStringLiteral(":/icons/add.svg"), appColors(parent).onAccent));
    connect(m_add, &QPushButton::clicked, this, [this] { addCategory(); });
    column->addWidget(m_add, 0, Qt::AlignHCenter);
    m_stack->addWidget(listPage);

    // The tasks returned in these handlers are dropped. A QCoro task starts at once and runs to
    // its end without its owner.
    connect(m_model, &ShoppingCategoriesModel::reordered, this, [this](const QStringList& ids) { storeOrder(ids); });
    connect(m_delegate, &ShoppingCategoryDelegate::renameClicked, this, [this](int row) { renameCategory(row); });
    connect(m_delegate, &ShoppingCategoryDelegate::deleteClicked, this, [this](int row) { deleteCategory(row); });
    // Comes last because it runs at once up to its first suspension and uses the stack, list and
    // model made above.
    reload();
}

bool ShoppingCategoriesTab::isLoading() const
{
    // True only until the first load ends, since later reloads leave the list page showing.
    return m_stack->currentIndex() == 0;
}

bool ShoppingCategoriesTab::eventFilter(QObject* watched, QEvent* event)
{
    // Alt+Up and Alt+Down move the current row, for a reorder without the mouse.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = m_list->currentIndex().row();
        if (key->modifiers() == Qt::AltModifier && row >= 0 && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const bool up = key->key() == Qt::Key_Up;
            // The target is a gap between rows, counted before the move. Row 2 going down is sent
            // to gap 4 and lands at 3; gap 3 would leave it in place, and moveRows refuses that.
            if (up ? row > 0 : row + 1 < m_model->rowCount())
                m_model->moveRow({}, row, {}, up ? row - 1 : row + 2);
            // The key is consumed at either end of the list too, so the view does not act on it.
            return true;
        }
    }
    // Only the handle starts a drag; the rest of the row is a tap.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = m_list->indexAt(at);
        // The filter sees the press before the view does, so the setting already applies to this
        // press. The event is then passed on for the view to handle.
        m_list->setDragEnabled(index.isValid() && ShoppingCategoryDelegate::handleRect(m_list->visualRect(index)).contains(at));
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<> ShoppingCategoriesTab::reload()
{
    QPointer<ShoppingCategoriesTab> alive(this);
    ShoppingDao& dao = m_context.database().shoppingDao();
    QList<ShoppingCategory> categories;
    std::exception_ptr failure;
    try {
        auto reading = dao.getAllShoppingCategories();
        categories = co_await std::move(reading);
    } catch (...) {
        // Kept for later, because reporting needs the tab and its existence is checked only after
        // the try block.
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    if (failure) {
        reportFailure(u"load", failure);
    } else {
        // Stable, so categories with equal sortOrder keep the order in which the DAO returned
        // them.
        std::stable_sort(categories.begin(), categories.end(),
            [](const ShoppingCategory& a, const ShoppingCategory& b) { return a.sortOrder < b.sortOrder; });
        // The row the keyboard stands on stays current across the reload.
        const QString current = m_list->currentIndex().data(ShoppingCategoriesModel::IdRole).toString();
        // The reset clears the current index, which is why the id was read before it. The row is
        // then found by id, since its position may have changed; if it was deleted, indexOf gives
        // -1 and no row is made current.
        m_model->setCategories(std::move(categories));
        const qsizetype row = m_model->ids().indexOf(current);
        if (!current.isEmpty() && row >= 0)
            m_list->setCurrentIndex(m_model->index(int(row)));
    }
    // Done after a failure as well, so the progress ring does not stay up; the model then keeps
    // the rows it had.
    m_stack->setCurrentIndex(1);
    ++m_loadsFinished;
}

// Both parameters are taken by value so that they live in this coroutine's frame. A lambda
// coroutine reads its captures through the lambda object, so `write` must outlive the awaited
// task.
QCoro::Task<> ShoppingCategoriesTab::writeThenReload(QString step, std::function<QCoro::Task<>(ShoppingDao&)> write)
{
    QPointer<ShoppingCategoriesTab> alive(this);
    std::exception_ptr failure;
    try {
        auto writing = write(m_context.database().shoppingDao());
        co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    if (failure)
        reportFailure(step, failure);
    // Reading back after a failed write also undoes a move that the model already shows but the
    // database did not take.
    co_await reload();
}

QCoro::Task<> ShoppingCategoriesTab::storeOrder(QStringList idsInOrder)
{
    auto written = writeThenReload(QStringLiteral("reorder"), [idsInOrder](ShoppingDao& dao) -> QCoro::Task<> {
        auto writing = dao.reorderShoppingCategories(idsInOrder);
        co_await std::move(writing);
    });
    co_await std::move(written);
}

QCoro::Task<> ShoppingCategoriesTab::addCategory()
{
    QPointer<ShoppingCategoriesTab> alive(this);
    const auto l10n = contextCatalogue(this);
    auto asking = NameDialog::ask(this, {l10n->shoppingAddCategory(), {}, {}, l10n->actionAdd(), l10n->shoppingCategoryName()});
    const std::optional<QString> name = co_await std::move(asking);
    // An empty result means that no name was given, and nothing is written.
    if (!alive || !name)
        co_return;
    AppDatabase& database = m_context.database().database();
    auto category = ShoppingCategoriesCompanion::insert(database.idStamps().nextId(QStringLiteral("shop_")), *name);
    category.isDefault = false;
    // The row count puts the new category last when the stored orders run from 0: with five rows
    // at 0 to 4 it gets 5.
    category.sortOrder = qint64(m_model->rowCount());
    auto written = writeThenReload(QStringLiteral("add"), [category](ShoppingDao& dao) -> QCoro::Task<> {
        auto inserting = dao.insertShoppingCategory(category);
        co_await std::move(inserting);
    });
    co_await std::move(written);
}

QCoro::Task<> ShoppingCategoriesTab::renameCategory(int row)
{
    // An invalid index from the list arrives here as row -1.
    if (row < 0 || row >= m_model->rowCount())
        co_return;
    QPointer<ShoppingCategoriesTab> alive(this);
    // A copy, because a reload may replace the model's list while the dialog is open. The write
    // goes by id for the same reason, as the row number may be out of date by then.
    const ShoppingCategory category = m_model->categories().at(row);
    const auto l10n = contextCatalogue(this);
    auto asking = NameDialog::ask(this, {l10n->shoppingEditCategory(), category.name, {}, l10n->actionSave(), l10n->shoppingCategoryName()});
    const std::optional<QString> name = co_await std::move(asking);
    if (!alive || !name)
        co_return;
    auto written = writeThenReload(QStringLiteral("rename"), [id = category.id, name = *name](ShoppingDao& dao) -> QCoro::Task<> {
        auto writing = dao.updateShoppingCategoryName(id, name);
        co_await std::move(writing);
    });
    co_await std::move(written);
}

QCoro::Task<> ShoppingCategoriesTab::deleteCategory(int row)
{
    // Default categories are refused here too, whoever calls, although the delegate offers no
    // delete button for them.
    if (row < 0 || row >= m_model->rowCount() || m_model->categories().at(row).isDefault)
        co_return;
    QPointer<ShoppingCategoriesTab> alive(this);
    const ShoppingCategory category = m_model->categories().at(row);
    const auto l10n = contextCatalogue(this);
    ChoiceDialogParts parts{l10n->shoppingDeleteCategory(), l10n->shoppingDeleteCategoryMessage(category.name),
        l10n->actionCancel(), l10n->actionDelete(), true};
    auto asking = askChoice(this, std::move(parts));
    const std::optional<bool> answer = co_await std::move(asking);
    // Stops on a refusal and also on an empty answer, since an empty optional does not equal true.
    if (!alive || answer != true)
        co_return;
    auto written = writeThenReload(QStringLiteral("delete"), [id = category.id](ShoppingDao& dao) -> QCoro::Task<> {
        auto deleting = dao.deleteShoppingCategoryAndUses(id);
        co_await std::move(deleting);
    });
    co_await std::move(written);
}

void ShoppingCategoriesTab::reportFailure(QStringView step, const std::exception_ptr& error)
{
    error_report::toast(this, kCategoriesTag, step, error);
}

} // namespace quillmere

#include "moc_shopping_categories_tab.cpp"
