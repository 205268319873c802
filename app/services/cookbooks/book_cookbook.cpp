/*
 * Turns typed book fields and an optional catalogue answer into a cookbook draft, and looks up a
 * live cookbook by ISBN. The two sides meet in the description text: the draft takes it from the
 * book, and the lookup reads the ISBN back out of it. A change to that text's form therefore
 * affects both.
 */
#include "services/cookbooks/book_cookbook.h"

#include "services/import/lookup/isbn_lookup_service.h"

namespace quillmere::book_cookbook {

QStringList splitAuthors(const QString& typed)
{
    QStringList authors;
    for (const QString& part : typed.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            authors.append(name);
    }
    return authors;
}

std::optional<Cookbook> cookbookHolding(const QList<Cookbook>& byName, const QString& isbn13)
{
    for (const Cookbook& cookbook : byName) {
        // A deleted match does not end the search, so a later live cookbook with the same ISBN is
        // still found.
        if (cookbook.deletedAt)
            continue;
        if (IsbnLookupService::isbnFromDescription(cookbook.description) == isbn13)
            return cookbook;
    }
    return std::nullopt;
}

BookCookbookDraft draft(const QString& isbn13, const QString& typedTitle, const QString& typedAuthors,
    const std::optional<BookInfo>& found)
{
    const QString title = typedTitle.trimmed();
    // The typed title and authors stand even when the catalogue answered with others.
    const BookInfo book(isbn13, title, splitAuthors(typedAuthors), found ? found->publisher : std::nullopt,
        found ? found->year : std::nullopt, found ? found->pageCount : std::nullopt,
        found ? found->coverUrl : std::nullopt);
    std::optional<QString> cover;
    if (book.coverUrl && book.coverUrl->startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        cover = book.coverUrl;
    return {title, book.cookbookDescription(), cover};
}

} // namespace quillmere::book_cookbook
