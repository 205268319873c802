/*
 * Turns a stored list of category ids into chips and lets the user pick a new list. Each new text
 * raises m_generation and starts resolve(), which gathers the items and hands them to showItems()
 * only if no newer text has come since. pick() does not touch the stored ids or the chips: it
 * emits changed(), and the owner must call setCategoryIds() for the field to follow.
 */
#include "ui/widgets/taxonomy_picker/category_picker.h"

#include "data/category_data.h"
#include "database/custom_taxonomy_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/recipes/taxonomy_translator.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/taxonomy_picker/taxonomy_field_box.h"
#include "ui/widgets/taxonomy_picker/taxonomy_picker_sheet.h"

#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

namespace {
const QString kLabelIcon = QStringLiteral("\U0001F3F7\uFE0F");
} // namespace

CategoryPicker::CategoryPicker(TaxonomySource source, std::optional<QString> categoryIds, QWidget* parent)
    : QWidget(parent), m_source(std::move(source)), m_categoryIds(std::move(categoryIds))
{
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_box = new TaxonomyFieldBox(l10n->bulkCategory(), l10n->selectCategories(), this);
    column->addWidget(m_box);
    connect(m_box, &QPushButton::clicked, this, [this] { pick(QPointer<CategoryPicker>(this)); });
    showItems();
    // The task starts at once and suspends only for a database read, so with built-in ids alone
    // the chips are in place when the constructor returns.
    resolve(QPointer<CategoryPicker>(this), ++m_generation, TaxonomyChoices::readCategoryIds(m_categoryIds));
}

void CategoryPicker::setCategoryIds(const std::optional<QString>& categoryIds)
{
    // The raw texts are compared, so none and an empty text count as different and resolve again.
    if (categoryIds == m_categoryIds)
        return;
    m_categoryIds = categoryIds;
    resolve(QPointer<CategoryPicker>(this), ++m_generation, TaxonomyChoices::readCategoryIds(categoryIds));
}

// Callers pass a live self, but the widget can be destroyed during any co_await; self must be
// tested after each one before it is used.
QCoro::Task<void> CategoryPicker::resolve(QPointer<CategoryPicker> self, quint64 generation, QStringList ids)
{
    CustomTaxonomyDao* dao = self->m_source.dao;
    QList<TaxonomyItem> items;
    for (const QString& id : ids) {
        std::optional<TaxonomyItem> custom;
        // Only an id that is not built in costs a database read. Reads run one after another,
        // which keeps the items in the order of the ids.
        if (!CategoryData::getById(id) && dao) {
            // One id that cannot be read does not stop the others.
            try {
                const auto row = co_await dao->getEntryById<TaxonomyKind::Category>(id);
                if (row)
                    custom = TaxonomyChoices::customItem<TaxonomyKind::Category>(*row);
            } catch (...) {
                error_report::log(u"Taxonomy", u"Reading a custom category failed", std::current_exception());
            }
            if (!self)
                co_return;
        }
        if (const auto item = TaxonomyChoices::resolve(TaxonomyKind::Category, id, custom))
            items << TaxonomyChoices::shown(TaxonomyKind::Category, *item, TaxonomyTranslator::of(self));
    }
    // If texts 2 and 3 are set in quick succession and the answer for 2 comes last, 2 differs from
    // m_generation and is dropped.
    if (!self || generation != self->m_generation)
        co_return;
    self->m_items = items;
    self->m_resolvedGeneration = generation;
    self->showItems();
}

QCoro::Task<void> CategoryPicker::pick(QPointer<CategoryPicker> self)
{
    const std::optional<QStringList> chosen = co_await showMultiCategoryPickerDialog(self, self->m_source,
        TaxonomyChoices::readCategoryIds(self->m_categoryIds));
    // An empty list is still an answer and is emitted; only a missing one means the sheet was
    // dismissed.
    if (!self || !chosen)
        co_return;
    emit self->changed(TaxonomyChoices::joinCategoryIds(*chosen));
}

void CategoryPicker::showItems()
{
    QStringList names;
    for (const TaxonomyItem& item : m_items)
        names << item.name;
    // Only the first category lends its emoji to the box; the others show by name alone.
    m_box->showValue(m_items.isEmpty() ? QString() : m_items.first().emoji, kLabelIcon, names, true);
}

} // namespace quillmere

#include "moc_category_picker.cpp"
