#pragma once

#include "database/schema_rows.h"

#include <QComboBox>
#include <QList>
#include <QString>

#include <functional>

namespace quillmere {

template <typename T>
class LiveQuery;

// The item editor's category picker over the live aisles: an id the aisles do not list comes
// first under its formatted name (and shows in the closed box with nothing marked), then every
// stored aisle but "other" in sort order with its emoji, then always "📦 Other". Choosing an
// entry, the shown one too, runs the change action. Rebuilt on every change of the aisles.
// Owned by the editor; GUI thread.
class ShoppingCategoryDropdown final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingCategoryDropdown)

public:
    ShoppingCategoryDropdown(LiveQuery<QList<ShoppingCategory>>& categories, QString selected,
        std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    // "grainsAndPasta" -> "Grains And Pasta", "shop_produce" -> "Shop_produce".
    static QString formatCategoryName(const QString& id);

    // The ids of the entries in their order.
    QStringList entryIds() const;

private:
    void rebuild();

    LiveQuery<QList<ShoppingCategory>>& m_categories;
    QString m_selected;
    std::function<void(const QString&)> m_onChanged;
};

} // namespace quillmere
