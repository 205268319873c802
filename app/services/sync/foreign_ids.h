#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace quillmere {

// Rows that exist here but belong to another account, per payload table key ("cookbooks",
// "shoppingLists"); each list holds its ids once, in the order they were added.
using ForeignIds = std::map<QString, QStringList>;

} // namespace quillmere
