#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quillmere {

class CustomTaxonomyDao;

// The courses and categories a user added to one cookbook, read together for the pages that
// show them beside the built-in ones.
struct CustomTaxonomyLists {
    QList<CustomCourse> courses;
    QList<CustomCategory> categories;
};

// Both lists of the cookbook, name ascending; none when the library could not be read (logged),
// and the page then knows only the built-in entries. The DAO is used only while the call
// starts, so it may go before the read ends. UI thread.
QCoro::Task<std::optional<CustomTaxonomyLists>> readCustomTaxonomy(const CustomTaxonomyDao& dao, QString cookbookId);

} // namespace quillmere
