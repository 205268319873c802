/*
 * Stores a book's fields as given, without checking them, and composes display text from them on
 * each call, so an edited field shows at once.
 */
#include "services/import/lookup/book_info.h"

namespace quillmere {

BookInfo::BookInfo(QString isbn, QString title, QStringList authors, std::optional<QString> publisher,
                   std::optional<QString> year, std::optional<qint64> pageCount,
                   std::optional<QString> coverUrl)
    : isbn(std::move(isbn))
    , title(std::move(title))
    , authors(std::move(authors))
    , publisher(std::move(publisher))
    , year(std::move(year))
    , pageCount(pageCount)
    , coverUrl(std::move(coverUrl))
{
}

QString BookInfo::authorLine() const
{
    return authors.join(QStringLiteral(", "));
}

QString BookInfo::cookbookDescription() const
{
    QStringList lines;
    if (!authors.isEmpty())
        lines.append(QStringLiteral("By ") + authorLine());
    // Collected apart so that the separator appears only between two texts: without a publisher,
    // "1998" stands alone.
    QStringList imprint;
    if (publisher && !publisher->isEmpty())
        imprint.append(*publisher);
    if (year && !year->isEmpty())
        imprint.append(*year);
    if (!imprint.isEmpty())
        lines.append(imprint.join(QStringLiteral(" \u00B7 ")));
    // Added without a condition, so the description has at least this line.
    lines.append(QStringLiteral("ISBN ") + isbn);
    return lines.join(u'\n');
}

} // namespace quillmere
