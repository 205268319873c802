#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// A printed book as the public catalogues describe it, or as the cookbook flow rebuilds it with
// an edited title and authors. A plain value; any thread. Every derived value works for any
// field values, empty texts included.
struct BookInfo {
    BookInfo(QString isbn, QString title, QStringList authors, std::optional<QString> publisher,
             std::optional<QString> year, std::optional<qint64> pageCount,
             std::optional<QString> coverUrl);

    bool operator==(const BookInfo&) const = default;

    // The authors joined with ", "; empty without authors.
    QString authorLine() const;
    // The cookbook description that names this book: "By <authors>", then publisher and year
    // joined with " · ", then "ISBN <isbn>"; the first two lines only when they have text.
    QString cookbookDescription() const;

    // Thirteen digits, no separators.
    QString isbn;
    // Trimmed; never empty when the record comes from a catalogue.
    QString title;
    QStringList authors;
    std::optional<QString> publisher;
    // Four digits from 1500 to 2099.
    std::optional<QString> year;
    std::optional<qint64> pageCount;
    std::optional<QString> coverUrl;
};

} // namespace quillmere
