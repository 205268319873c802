#pragma once

#include "database/schema_rows.h"
#include "services/import/lookup/book_info.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// The fields of the cookbook a printed book becomes.
struct BookCookbookDraft {
    QString name;
    QString description;
    std::optional<QString> imagePath;
};

// How a printed book becomes a cookbook, and how the library tells that it holds one already:
// by the first "ISBN <13 digits>" of a live cookbook's description, the line the book's own
// description ends with. Pure; any thread.
namespace book_cookbook {

// The typed authors split at ",", each part trimmed, empty ones dropped.
QStringList splitAuthors(const QString& typed);

// The first cookbook of the list (name order) that is not deleted and whose description's
// first ISBN is this one.
std::optional<Cookbook> cookbookHolding(const QList<Cookbook>& byName, const QString& isbn13);

// The typed title trimmed; the description of a book made of the ISBN, the typed title and
// authors and what the catalogue answered (nothing when not found); the cover only as an https
// address, since a cookbook's picture is shown from the network as it is.
BookCookbookDraft draft(const QString& isbn13, const QString& typedTitle, const QString& typedAuthors,
    const std::optional<BookInfo>& found);

} // namespace book_cookbook

} // namespace quillmere
