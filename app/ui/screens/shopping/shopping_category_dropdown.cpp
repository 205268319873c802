/*
 * Fills a combo box from the live aisles and reports the user's choice by id. Every change of the
 * aisles runs rebuild(), which empties the box, adds the entries again and restores the mark for
 * m_selected. The visible texts are for display; the id stored with each entry is what gets
 * compared and passed on.
 */
#include "ui/screens/shopping/shopping_category_dropdown.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/live_query.h"
#include "services/shopping/shopping_aisle_order.h"

#include <QSet>

namespace quillmere {

namespace {

// addItem() stores its user data under Qt::UserRole, so the reads and findData() have to use the
// same role.
constexpr int kIdRole = Qt::UserRole;
const QString kOther = QStringLiteral("other");

} // namespace

ShoppingCategoryDropdown::ShoppingCategoryDropdown(LiveQuery<QList<ShoppingCategory>>& categories, QString selected,
    std::function<void(const QString&)> onChanged, QWidget* parent)
    : QComboBox(parent), m_categories(categories), m_selected(std::move(selected)), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("shoppingCategoryDropdown"));
    setMinimumHeight(48);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setStyleSheet(QStringLiteral("QComboBox { border: 1px solid palette(mid); border-radius: 12px; padding: 6px 12px; }"
                                 "QComboBox::drop-down { border: none; width: 28px; }"
                                 "QComboBox::down-arrow { image: url(:/icons/arrow_drop_down.svg); width: 20px; height: 20px; }"));
    connect(&m_categories, &ChangeNotifier::changed, this, &ShoppingCategoryDropdown::rebuild);
    // QComboBox emits activated for a choice by the user but not for setCurrentIndex(), so a
    // rebuild does not call the change action.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_onChanged && index >= 0)
            m_onChanged(itemData(index, kIdRole).toString());
    });
    rebuild();
}

// A space goes in only where an ASCII capital follows an ASCII small letter, so a run of capitals
// stays together: "aBC" becomes "A BC".
QString ShoppingCategoryDropdown::formatCategoryName(const QString& id)
{
    QString out;
    out.reserve(id.size() + 4);
    for (qsizetype i = 0; i < id.size(); ++i) {
        const QChar c = id.at(i);
        if (i > 0 && c >= u'A' && c <= u'Z' && id.at(i - 1) >= u'a' && id.at(i - 1) <= u'z')
            out.append(u' ');
        out.append(c);
    }
    if (!out.isEmpty())
        out[0] = out.at(0).toUpper();
    return out;
}

QStringList ShoppingCategoryDropdown::entryIds() const
{
    QStringList ids;
    for (int i = 0; i < count(); ++i)
        ids.append(itemData(i, kIdRole).toString());
    return ids;
}

void ShoppingCategoryDropdown::rebuild()
{
    const auto l10n = contextCatalogue(this);
    const QList<ShoppingCategory>* stored = m_categories.value().valueOrNull();
    // While there is no value the list counts as empty, and the box then offers "other", after the
    // selected id if that is a different one.
    const QList<ShoppingCategory> categories = stored ? *stored : QList<ShoppingCategory>();
    QSet<QString> known{kOther};
    for (const ShoppingCategory& category : categories)
        known.insert(category.id);
    const bool unlisted = !m_selected.isEmpty() && !known.contains(m_selected);

    clear();
    if (unlisted)
        addItem(formatCategoryName(m_selected), m_selected);
    for (const ShoppingCategory& category : categories) {
        // A stored "other" is skipped because the entry added after the loop stands for it;
        // otherwise it would appear twice.
        if (category.id != kOther)
            addItem(ShoppingAisleOrder::categoryEmoji(category.id) + QStringLiteral("  ") + category.name, category.id);
    }
    addItem(QStringLiteral("📦  ") + l10n->shoppingOther(), kOther);

    // No entry is marked for an empty or unlisted id; the closed box then names it.
    setPlaceholderText(unlisted ? formatCategoryName(m_selected) : l10n->shoppingSelectCategory());
    const int shown = m_selected.isEmpty() || unlisted ? -1 : findData(m_selected, kIdRole);
    // The call is needed for -1 too: a combo box marks its first entry by itself once entries are
    // added to an empty box.
    setCurrentIndex(shown);
}

} // namespace quillmere

#include "moc_shopping_category_dropdown.cpp"
