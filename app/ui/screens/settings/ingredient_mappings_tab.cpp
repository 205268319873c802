/*
 * Shows ingredients with their categories and writes the user's changes to the database. Data
 * flows one way: m_overrides holds the user's mappings, rebuild() merges them into m_all, and
 * showFiltered() puts the rows that match the search into the model. A change is written first and
 * enters m_overrides only when the write succeeds, followed by a rebuild. The slow steps are
 * coroutines on an object that may be destroyed meanwhile, so each checks a QPointer after waiting
 * and before it touches a member.
 */
#include "ui/screens/settings/ingredient_mappings_tab.h"

#include "database/user_ingredient_mappings_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/shopping/shopping_categories.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/ingredient_mapping_delegate.h"
#include "ui/screens/settings/ingredient_mapping_dialog.h"
#include "ui/screens/settings/ingredient_mappings_model.h"
#include "ui/screens/settings/shopping_category_picker_sheet.h"
#include "ui/widgets/error_report.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr QStringView kMappingsTag = u"IngredientMappings";

} // namespace

IngredientMappingsTab::IngredientMappingsTab(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("ingredientMappingsTab"));
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(8);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("ingredientMappingsSearch"));
    m_search->setPlaceholderText(l10n->shoppingSearchIngredients());
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(40);
    m_search->addAction(AppIcons::icon(QStringLiteral(":/icons/search.svg"), colors.inkSecondary), QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textChanged, this, &IngredientMappingsTab::setQuery);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 0, 16, 0);
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);

    auto* infoRow = new QHBoxLayout;
    infoRow->setContentsMargins(16, 0, 8, 0);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("ingredientMappingsInfo"));
    m_info->setTextFormat(Qt::PlainText);
    m_info->setWordWrap(true);
    m_info->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(colors.inkMuted.name()));
    infoRow->addWidget(m_info, 1);
    m_add = new QPushButton(l10n->shoppingAddIngredient(), this);
    m_add->setObjectName(QStringLiteral("ingredientMappingsAdd"));
    m_add->setProperty("variant", QStringLiteral("text"));
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setIcon(AppIcons::icon(QStringLiteral(":/icons/add.svg"), colors.accent));
    connect(m_add, &QPushButton::clicked, this, [this] { addIngredient(); });
    infoRow->addWidget(m_add);
    column->addLayout(infoRow);

    m_model = new IngredientMappingsModel(this);
    // The delegate gets its naming as a function built on formatCategoryDisplayName(), which the
    // add dialog uses too, so a category reads the same in both places.
    m_delegate = new IngredientMappingDelegate(
        {[l10n](const QString& id) { return formatCategoryDisplayName(id, *l10n); }, l10n->shoppingMappingCustom()}, this);
    connect(m_delegate, &IngredientMappingDelegate::pillClicked, this, [this](int row) { chooseCategory(row); });
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("ingredientMappingsList"));
    m_list->setFrameShape(QFrame::NoFrame);
    // The delegate returns one fixed size for its rows, which is what lets the view skip measuring
    // them singly.
    m_list->setUniformItemSizes(true);
    // Mouse moves then arrive without a button held, so the hover fill can follow the pointer.
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    // Activating a row, for instance with Enter, opens the same picker as a click on its pill, so
    // the keyboard can reach it.
    connect(m_list, &QListView::activated, this, [this](const QModelIndex& index) { chooseCategory(index.row()); });
    column->addWidget(m_list, 1);

    // Both calls need the search field, the label and the model, so they come last. The first
    // fills the list with no user mappings yet; load() rebuilds it once they are read.
    rebuild();
    load();
}

// A failed read is reported and leaves the list without stored mappings, but the tab still counts
// as loaded. The exception is kept until after the alive check, so the toast is not raised on a
// destroyed tab.
QCoro::Task<> IngredientMappingsTab::load()
{
    QPointer<IngredientMappingsTab> alive(this);
    QList<UserIngredientMapping> stored;
    std::exception_ptr failure;
    try {
        auto reading = m_context.database().userIngredientMappingsDao().getAllMappings();
        stored = co_await std::move(reading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    if (failure)
        error_report::toast(this, kMappingsTag, u"load", failure);
    for (const UserIngredientMapping& mapping : stored)
        m_overrides.insert(mapping.ingredient, mapping.shoppingCategoryId);
    m_loaded = true;
    rebuild();
}

// Has to run after a change to m_overrides; the model shows the old rows until then.
void IngredientMappingsTab::rebuild()
{
    m_all = IngredientMappingRows::build(m_overrides);
    showFiltered();
}

void IngredientMappingsTab::setQuery(const QString&)
{
    showFiltered();
}

// Takes the search text from the field itself, so a rebuild after a write keeps the current
// search. The number in the info line is that of the rows shown, not of all mappings: with 3
// matches out of 200 it is 3.
void IngredientMappingsTab::showFiltered()
{
    m_model->setRows(IngredientMappingRows::filter(m_all, m_search->text()));
    m_info->setText(contextCatalogue(this)->shoppingMappingsInfo(m_model->rowCount()));
}

// The row counts within the filtered model, not within m_all, and one out of range is ignored.
QCoro::Task<> IngredientMappingsTab::chooseCategory(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        co_return;
    QPointer<IngredientMappingsTab> alive(this);
    // A copy, because the model's rows may be replaced while the picker is open and a reference
    // would then dangle.
    const IngredientMappingRow mapping = m_model->rows().at(row);
    const auto l10n = contextCatalogue(this);
    // Only a row with the user's own mapping passes a reset label; a built-in row has nothing to
    // go back to.
    ShoppingCategoryPickerSheet::Parts parts{l10n->shoppingCategoryFor(mapping.ingredient),
        IngredientMappingRows::pickerCategoryIds(), mapping.categoryId, mapping.isDefault ? QString() : l10n->actionReset()};
    auto asking = ShoppingCategoryPickerSheet::ask(this, std::move(parts));
    const std::optional<QString> chosen = co_await std::move(asking);
    if (!alive || !chosen)
        co_return;
    // The answer has three forms: none when the picker was closed, handled above; an empty string
    // for a reset; otherwise the id of the new category.
    auto writing = chosen->isEmpty() ? resetMapping(mapping.ingredient) : setMapping(mapping.ingredient, *chosen);
    co_await std::move(writing);
}

QCoro::Task<> IngredientMappingsTab::addIngredient()
{
    QPointer<IngredientMappingsTab> alive(this);
    auto asking = IngredientMappingDialog::ask(this);
    const std::optional<IngredientMappingChoice> choice = co_await std::move(asking);
    if (!alive || !choice)
        co_return;
    auto writing = setMapping(choice->ingredient, choice->categoryId);
    co_await std::move(writing);
}

// The strings are taken by value so that they live in the coroutine's frame; references could
// outlive the caller's arguments once the write suspends.
QCoro::Task<> IngredientMappingsTab::setMapping(QString ingredient, QString categoryId)
{
    QPointer<IngredientMappingsTab> alive(this);
    // The same key goes to the database and into m_overrides, so a mapping set now matches what a
    // later load returns. An ingredient with an empty key is dropped without a message.
    const QString key = UserIngredientMappingsDao::mappingKey(ingredient);
    if (key.isEmpty())
        co_return;
    std::exception_ptr failure;
    try {
        auto writing = m_context.database().userIngredientMappingsDao().setMapping(key, categoryId);
        co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    // On failure m_overrides stays untouched, so the list goes on showing the mapping from before
    // the attempt.
    if (failure) {
        error_report::toast(this, kMappingsTag, u"set", failure);
        co_return;
    }
    m_overrides.insert(key, categoryId);
    rebuild();
}

QCoro::Task<> IngredientMappingsTab::resetMapping(QString ingredient)
{
    QPointer<IngredientMappingsTab> alive(this);
    const QString key = UserIngredientMappingsDao::mappingKey(ingredient);
    std::exception_ptr failure;
    try {
        auto removing = m_context.database().userIngredientMappingsDao().removeMapping(key);
        co_await std::move(removing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive)
        co_return;
    if (failure) {
        error_report::toast(this, kMappingsTag, u"reset", failure);
        co_return;
    }
    // Without the user's entry, the rebuild takes the row from the built-in table again, or leaves
    // it out if that table does not have the ingredient.
    m_overrides.remove(key);
    rebuild();
}

} // namespace quillmere

#include "moc_ingredient_mappings_tab.cpp"
