#pragma once

#include "services/shopping/shopping_categories.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace quillmere {

class AppLocalizations;

// The default shopping categories as the user's language names them. A small value bound to one
// catalogue, made where a screen needs it and dropped with it; the catalogue must outlive it.
// UI thread, like the catalogue.
class LocalizedDefaults {
public:
    explicit LocalizedDefaults(const AppLocalizations& catalogue);

    // The catalogue text for one of the 23 default ids, compared exactly (older ids are not
    // mapped here); any other id unchanged.
    QString getShoppingCategoryDisplayName(QStringView id) const;

    // A new list of the 23 default categories by ascending sort order.
    static QList<ShoppingCategoryData> sortedShoppingCategories();

private:
    const AppLocalizations* m_catalogue = nullptr;
};

} // namespace quillmere
